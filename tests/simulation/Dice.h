// Seeded choices and values. Only the engine comes from the standard library, whose distributions
// differ between builds: a seed means the same everywhere.
#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#include "msdp/Msdp.h"

namespace Testing {

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}

  std::uint32_t word() { return static_cast<std::uint32_t>(engine_()); }
  std::uint32_t below(std::size_t bound) { return word() % static_cast<std::uint32_t>(bound); }
  bool oneIn(std::uint32_t times) { return below(times) == 0; }
  /// From 1 to 2^bits, with every magnitude as likely as the next.
  std::uint32_t size(std::uint32_t bits) { return 1 + below(1U << below(bits + 1)); }
  template <class T>
  T oneOf(std::initializer_list<T> choices) {
    return choices.begin()[below(choices.size())];
  }

  /// One of `count` keys, so that the same ones come again.
  template <class T>
  T key(std::uint32_t count) {
    std::uint32_t const n = below(count);
    if constexpr (std::same_as<T, Velmo::IpAddr>) {
      return address(n);
    } else if constexpr (std::same_as<T, Velmo::Prefix>) {
      return {address(n / 3), static_cast<int>(n % 3 * 16)};
    } else if constexpr (std::same_as<T, Routing::Msdp::SGPair>) {
      return {address(n / 3), address(n % 3)};
    } else {
      return Qor::String8(std::string(n, 'k'));
    }
  }

  /// Often one of a few, so that values are set again and set back.
  template <class T>
  T value() {
    if constexpr (std::same_as<T, bool>) {
      return oneIn(2);
    } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
      return static_cast<T>(oneIn(2) ? below(4) : word());
    } else if constexpr (std::same_as<T, double>) {
      using Limits = std::numeric_limits<double>;
      return oneIn(2) ? word() / 7.0
                      : oneOf({0.0, -0.0, 60.0, Limits::quiet_NaN(), -Limits::infinity(),
                               Limits::denorm_min()});
    } else if constexpr (std::same_as<T, Velmo::IpAddr>) {
      return T::fromHost(value<std::uint32_t>());
    } else if constexpr (std::same_as<T, Routing::Msdp::DefaultPeer>) {
      return T{value<Velmo::IpAddr>(), value<Qor::String8>()};
    } else {
      return bytes(oneIn(4) ? 0 : oneIn(5) ? longSize() : size(5));
    }
  }

  Qor::String8 bytes(std::size_t count) {
    static std::string const noise = [] {
      std::mt19937 engine;
      std::string all(256 << 10, 0);
      for (char& byte : all) byte = static_cast<char>(engine());
      return all;
    }();
    return std::string_view(noise).substr(below(noise.size() - count), count);
  }

 private:
  static Velmo::IpAddr address(std::uint32_t n) { return Velmo::IpAddr::fromHost(n * 0x01000193); }

  /// Up to four chunks, and often close to a whole number of them.
  std::size_t longSize() {
    constexpr std::size_t chunk = 32 << 10;
    std::size_t const most = size(2) * chunk;
    return most - below(oneIn(2) ? 100 : most);
  }

  std::mt19937_64 engine_;
};

}  // namespace Testing
