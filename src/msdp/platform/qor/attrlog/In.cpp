/*
 * Decodes record headers, strings and booleans from a buffer that grows as bytes arrive. The
 * header reader hands back the payload's length, with which the caller narrows the limit before it
 * reads the payload. Input that breaks a rule ends in a RangeException, by which time the read
 * position may have moved.
 */
#include "msdp/platform/qor/attrlog/In.h"

namespace Qor::NboAttrLog {

void throwMalformed(String8 const& why) { throwRangeException("malformed record: " + why); }

void In::append(std::span<std::byte const> bytes) {
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_));
  // One huge record should not set the buffer's size for the life of the link.
  constexpr std::size_t keptCapacity = 1 << 20;
  // With nothing read, a large record may still be arriving, and copying it at each append would
  // be wasteful. The copy is sized for the unread bytes alone.
  if (position_ != 0 && buffer_.capacity() > keptCapacity && bytes.size() < keptCapacity / 2) {
    buffer_ = std::vector(buffer_);
  }
  position_ = limit_ = 0;
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  limit_ = buffer_.size();
}

bool In::nextbool() {
  std::uint8_t const byte = nextU8();
  if (byte > 1) throwMalformed(format("%d is no boolean", byte));
  return byte == 1;
}

String8 In::nextString() {
  std::size_t const length = nextU32();
  requireWithinMaxValue(length);
  return nextView(length);
}

MsgHeader In::nextHeader(std::size_t& length) {
  MsgHeader header;
  length = nextU32();
  header.entityId = nextEntityId();
  header.attrId = static_cast<std::int16_t>(nextU16());
  header.kindCode = nextU8();
  std::uint8_t const encoding = nextU8();
  header.encodedValue = (encoding & MsgHeader::encodedBit) != 0 ? 1 : 0;
  header.valueWidth = encoding & ~MsgHeader::encodedBit;

  if (!header.entityId.isAssigned()) throwMalformed("its entity id is even");
  // A plain value of 4 bytes must state width 4, an encoded one width 0.
  if (header.valueWidth != (header.encodedValue != 0 ? 0 : length)) {
    throwMalformed(format("a value width of %u with %zu bytes", header.valueWidth, length));
  }
  // Refused on the header alone, before the caller waits for the payload.
  requireWithinMaxValue(length);
  return header;
}

std::size_t In::nextSection(PayloadSection expected) {
  if (nextU8() != static_cast<std::uint8_t>(expected)) {
    throwMalformed(format("section %d is missing", static_cast<int>(expected)));
  }
  return nextU32();
}

void In::throwOverMaxValue(std::size_t length) const {
  throwRangeException(format("a value of %zu bytes is over maxValue, %zu", length, maxValue_));
}

void In::throwTooShort(std::size_t wanted) const {
  throwMalformed(format("too short, with %zu bytes left of %zu wanted", bytesLeft(), wanted));
}

}  // namespace Qor::NboAttrLog
