// Records as plain bytes: built by hand, and split from a stream. Nothing here uses the library's
// own writers or readers, so the tests notice when those drift from the wire format together.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "msdp/platform/velmo/IpAddr.h"

namespace Testing {

/// Bytes, and the encodings of values to append to them: Bytes().u16(1).text("a").
struct Bytes : std::vector<std::byte> {
  using vector::vector;

  Bytes& u8(std::uint8_t value) { return number(value, 1); }
  Bytes& u16(std::uint16_t value) { return number(value, 2); }
  Bytes& u32(std::uint32_t value) { return number(value, 4); }
  Bytes& s32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
  Bytes& u64(std::uint64_t value) { return number(value, 8); }
  Bytes& seconds(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return u64(bits);
  }
  Bytes& address(Velmo::IpAddr value) { return u32(value.toHost()); }
  /// A string with its length in front.
  Bytes& text(std::string_view value) { return u32(value.size()).raw(value); }
  /// The part of a string attribute's value that starts at `offset`.
  Bytes& chunk(std::uint32_t wholeLength, std::uint32_t offset, std::string_view part) {
    return u32(wholeLength).u32(offset).raw(part);
  }
  Bytes& raw(std::string_view bytes) { return raw(std::as_bytes(std::span(bytes))); }
  Bytes& raw(std::span<std::byte const> bytes) {
    for (std::byte const byte : bytes) push_back(byte);
    return *this;
  }

 private:
  Bytes& number(std::uint64_t value, int width) {
    while (width-- > 0) push_back(static_cast<std::byte>(value >> 8 * width));
    return *this;
  }
};

struct Record {
  enum Kind : std::uint8_t { attribute = 0, childAdd = 151, marker = 152 };
  enum Marker : std::uint8_t { begin = 0, abort = 1, commit = 2 };
  static constexpr std::size_t headerSize = 16;
  /// The encoding of every payload but a single integer or boolean, whose encoding is its width.
  static constexpr std::uint8_t encoded = 0x80;

  std::uint64_t entityId = 0;
  int attrId = 0;
  Bytes payload = {};
  std::uint8_t kind = attribute;
  std::uint8_t encoding = encoded;

  Bytes bytes() const {
    return Bytes().u32(payload.size()).u64(entityId).u16(attrId).u8(kind).u8(encoding).raw(payload);
  }
  bool operator==(Record const&) const = default;
};

inline std::ostream& operator<<(std::ostream& stream, Record const& record) {
  stream << "{entity " << record.entityId << ", attribute " << record.attrId << ", kind "
         << +record.kind << ", encoding " << +record.encoding << ", payload" << std::hex;
  constexpr std::size_t shown = 48;
  for (std::size_t at = 0; at < record.payload.size() && at < shown; ++at) {
    stream << ' ' << std::to_integer<int>(record.payload[at]);
  }
  return stream << std::dec << (record.payload.size() > shown ? " ...}" : "}");
}

/// A record whose payload is a single integer or boolean.
inline Record plainRecord(std::uint64_t entityId, int attrId, Bytes const& value) {
  return {entityId, attrId, value, Record::attribute, static_cast<std::uint8_t>(value.size())};
}

inline Record markerRecord(std::uint64_t entityId, int attrId, std::uint8_t marker) {
  return {entityId, attrId, Bytes().u8(marker).u32(0), Record::marker};
}

inline Record childAddRecord(std::uint64_t parentId, int attrId, Bytes arguments,
                             std::uint64_t childId) {
  return {parentId, attrId, arguments.u64(childId), Record::childAdd};
}

/// `types` are qualified names, the entity's own first.
inline Record creationRecord(std::vector<std::string_view> const& types, Bytes const& arguments,
                             std::uint64_t entityId) {
  Bytes names;
  for (auto const type : types) names.text(type);
  Bytes payload;
  payload.u8(1).u32(names.size()).raw(names);
  payload.u8(3).u32(arguments.size()).raw(arguments);
  payload.u8(4).u32(8).u64(entityId);
  return {1, 136, payload};
}

/// The stream must end with the end of a record.
inline std::vector<Record> splitRecords(std::span<std::byte const> stream) {
  auto const take = [&](std::size_t count) {
    if (count > stream.size()) throw std::runtime_error("the stream ends inside a record");
    auto const taken = stream.first(count);
    stream = stream.subspan(count);
    return taken;
  };
  auto const number = [&](std::size_t width) {
    std::uint64_t value = 0;
    for (std::byte const byte : take(width)) value = value << 8 | std::to_integer<unsigned>(byte);
    return value;
  };

  std::vector<Record> records;
  while (!stream.empty()) {
    Record& record = records.emplace_back();
    auto const length = static_cast<std::size_t>(number(4));
    record.entityId = number(8);
    record.attrId = static_cast<std::int16_t>(number(2));
    record.kind = static_cast<std::uint8_t>(number(1));
    record.encoding = static_cast<std::uint8_t>(number(1));
    record.payload.raw(take(length));
  }
  return records;
}

}  // namespace Testing
