// The frame of an attribute-log record. docs/wire-format.md has the bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "msdp/collections/AttributeId.h"
#include "msdp/collections/Exception.h"

namespace Qor {

/// The name of an entity on one link. It is odd; an even one means that none is assigned yet.
class EntityId {
 public:
  constexpr EntityId(std::uint64_t value = 0) noexcept : value_(value) {}
  /// The link itself, to which creation records are addressed.
  static constexpr EntityId link() noexcept { return 1; }

  constexpr std::uint64_t value() const noexcept { return value_; }
  constexpr bool isAssigned() const noexcept { return (value_ & 1) != 0; }
  friend constexpr bool operator==(EntityId, EntityId) noexcept = default;

 private:
  std::uint64_t value_;
};

/// A type's qualified name, as a creation record carries it.
struct TypeId {
  String8 name;
};

/// Selects a value type's constructor that reads from a record.
struct StreamBogon {
  constexpr StreamBogon(int /*zero*/ = 0) noexcept {}
};

/// A record that cannot be written.
class QOR_EXPORT AttrLogRecordException : public Exception {
 public:
  using Exception::Exception;
};

namespace NboAttrLog {

/// The values of MsgHeader::kindCode.
namespace RecordKind {
inline constexpr std::uint32_t attribute = 0;
inline constexpr std::uint32_t childAdd = 151;
inline constexpr std::uint32_t transactionMarker = 152;
}  // namespace RecordKind

/// The sections of a creation record's payload.
enum class PayloadSection : std::uint8_t { types = 1, arguments = 3, identity = 4 };

struct MsgHeader {
  /// On the wire, with the payload's length.
  static constexpr std::size_t size = 16;
  /// encodedValue and valueWidth share a byte on the wire.
  static constexpr std::uint8_t encodedBit = 0x80;

  EntityId entityId;
  AttributeId attrId = 0;
  /// 0 when the payload is a single integer or boolean of valueWidth bytes.
  std::uint8_t encodedValue = 1;
  std::uint32_t valueWidth = 0;
  std::uint32_t kindCode = RecordKind::attribute;
  std::uint8_t reservedByte = 0;
};

struct Limits {
  /// Changes are owed, not written, while about this many bytes wait to be sent. It stops a slow
  /// reader from using up the writer's memory. At least 64 KiB.
  std::size_t highWater = 256 << 10;
  /// The longest string and the longest record payload, in either direction. It stops a peer from
  /// making the reader collect one value without end.
  std::size_t maxValue = 16 << 20;
};

}  // namespace NboAttrLog
}  // namespace Qor
