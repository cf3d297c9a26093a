// Bit and byte arithmetic shared by the hashes and the record format. All of it is constant time.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

namespace Qor {

/// Bit i becomes bit 31 - i.
constexpr std::uint32_t bitReverse(std::uint32_t x) noexcept {
  x = (x & 0x55555555) << 1 | (x >> 1 & 0x55555555);
  x = (x & 0x33333333) << 2 | (x >> 2 & 0x33333333);
  x = (x & 0x0f0f0f0f) << 4 | (x >> 4 & 0x0f0f0f0f);
  return __builtin_bswap32(x);
}

/// A one-to-one scramble in which every bit of the argument reaches every bit of the result.
constexpr std::uint32_t mixBits(std::uint32_t x) noexcept {
  x = (x ^ x >> 16) * 0x85ebca6b;
  x = (x ^ x >> 13) * 0xc2b2ae35;
  return x ^ x >> 16;
}

/// From host to network byte order, or back.
template <std::unsigned_integral T>
constexpr T networkOrder(T x) noexcept {
  if constexpr (std::endian::native == std::endian::big || sizeof(T) == 1) {
    return x;
  } else if constexpr (sizeof(T) == 2) {
    return __builtin_bswap16(x);
  } else if constexpr (sizeof(T) == 4) {
    return __builtin_bswap32(x);
  } else {
    return __builtin_bswap64(x);
  }
}

}  // namespace Qor
