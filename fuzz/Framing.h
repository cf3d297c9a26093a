#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "msdp/platform/qor/attrlog/Record.h"

namespace Fuzz {

inline constexpr std::size_t headerSize = Qor::NboAttrLog::MsgHeader::size;
/// A header starts with the payload's length.
inline constexpr std::size_t lengthSize = 4;

/// Cuts a stream behind each record. The last piece may be less than one.
inline std::vector<std::string> splitRecords(std::string_view stream) {
  std::vector<std::string> records;
  while (!stream.empty()) {
    std::size_t length = 0;
    for (unsigned char const byte : stream.substr(0, lengthSize)) length = length << 8 | byte;
    records.emplace_back(stream.substr(0, headerSize + length));
    stream.remove_prefix(records.back().size());
  }
  return records;
}

}  // namespace Fuzz
