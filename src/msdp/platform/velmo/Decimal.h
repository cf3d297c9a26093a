#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmo {

/// A text that is a decimal number from 0 to 255 and nothing else. A leading zero is refused,
/// because other tools read it as octal.
inline std::optional<std::uint8_t> decimalOctet(std::string_view text) {
  std::uint8_t value = 0;
  char const* const end = text.data() + text.size();
  auto const [last, error] = std::from_chars(text.data(), end, value);
  bool const leadingZero = text.size() > 1 && text.front() == '0';
  if (error != std::errc() || last != end || leadingZero) return std::nullopt;
  return value;
}

}  // namespace Velmo
