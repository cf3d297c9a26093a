// The input side of an attribute log: received bytes, and the readers of plain values.
//
// Nothing is ever read past the limit, which is the end of the record in hand; a value that would
// reach past it is a RangeException. No reader allocates for bytes that have not arrived.
#pragma once

#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "msdp/collections/Bits.h"
#include "msdp/collections/Ptr.h"
#include "msdp/platform/qor/attrlog/Record.h"

namespace Qor::NboAttrLog {

class Demuxer;

/// A RangeException whose message starts with "malformed record: ".
[[noreturn]] QOR_EXPORT void throwMalformed(String8 const& why);

class QOR_EXPORT In : public PtrInterface {
 public:
  explicit In(Limits const& limits = {}) : maxValue_(limits.maxValue) {}

  /// Adds a copy of the bytes and drops those that have been read. Not while a record is in hand.
  void append(std::span<std::byte const> bytes);

  std::size_t bytesLeft() const noexcept { return limit_ - position_; }
  std::size_t readPosition() const noexcept { return position_; }
  /// Goes back to a position that readPosition gave for the record in hand.
  void readPositionIs(std::size_t position) noexcept { position_ = position; }

  /// Skips `count` bytes.
  std::size_t nextBytes(std::size_t count) {
    take(count);
    return count;
  }
  /// The next `count` bytes, valid until the next append.
  std::string_view nextView(std::size_t count) {
    return {reinterpret_cast<char const*>(take(count)), count};
  }

  std::uint8_t nextU8() { return next<std::uint8_t>(); }
  std::uint16_t nextU16() { return next<std::uint16_t>(); }
  std::uint32_t nextU32() { return next<std::uint32_t>(); }
  std::int32_t nextS32() { return static_cast<std::int32_t>(nextU32()); }
  int nextint() { return nextS32(); }
  bool nextbool();
  double nextSeconds() { return std::bit_cast<double>(next<std::uint64_t>()); }
  EntityId nextEntityId() { return next<std::uint64_t>(); }
  String8 nextString();

  /// Reads a record's header, and its payload's length into `length`.
  MsgHeader nextHeader(std::size_t& length);
  /// Reads the start of the given section of a creation record and gives the section's length.
  std::size_t nextSection(PayloadSection expected);

  /// A reader calls this before it applies anything, so that only whole records count.
  void requireEnd() const {
    if (bytesLeft() != 0) throwMalformed(format("%zu bytes too long", bytesLeft()));
  }
  /// Throws when a string or record of this length is over Limits::maxValue.
  void requireWithinMaxValue(std::size_t length) const {
    if (length > maxValue_) throwOverMaxValue(length);
  }

  /// Stores an id, as it is held in memory, over the one that nextEntityId has just read.
  void lastEntityIdIs(EntityId id) noexcept {
    std::memcpy(&buffer_[position_ - sizeof id], &id, sizeof id);
  }

  /// The demultiplexer that reads this input; null when there is none, or none any more.
  Demuxer* demuxer() const noexcept { return demuxer_; }
  void demuxerIs(Demuxer* demuxer) noexcept { demuxer_ = demuxer; }
  /// Whether records can still arrive.
  bool isConnected() const noexcept { return demuxer_ != nullptr; }

  /// Limits the input to its next `count` bytes for the length of a scope.
  class SizeAnchor {
   public:
    SizeAnchor(Ptr<In> in, std::size_t count) : in_(std::move(in)), outerLimit_(in_->limit_) {
      in_->require(count);
      in_->limit_ = in_->position_ + count;
    }
    SizeAnchor(SizeAnchor const&) = delete;
    SizeAnchor& operator=(SizeAnchor const&) = delete;
    ~SizeAnchor() { in_->limit_ = outerLimit_; }

   private:
    Ptr<In> in_;
    std::size_t outerLimit_;
  };

 private:
  [[noreturn]] void throwOverMaxValue(std::size_t length) const;
  [[noreturn]] void throwTooShort(std::size_t wanted) const;

  void require(std::size_t count) const {
    if (count > bytesLeft()) [[unlikely]] {
      throwTooShort(count);
    }
  }
  std::byte const* take(std::size_t count) {
    require(count);
    return buffer_.data() + std::exchange(position_, position_ + count);
  }
  template <class T>
  T next() {
    T value;
    std::memcpy(&value, take(sizeof value), sizeof value);
    return networkOrder(value);
  }

  std::vector<std::byte> buffer_;
  std::size_t position_ = 0;
  std::size_t limit_ = 0;
  std::size_t maxValue_;
  Demuxer* demuxer_ = nullptr;
};

/// The next value of type T. Types of other libraries have a constructor (In*, StreamBogon).
template <class T>
T nextValue(In& in) {
  if constexpr (std::same_as<T, bool>) {
    return in.nextbool();
  } else if constexpr (std::same_as<T, std::uint8_t>) {
    return in.nextU8();
  } else if constexpr (std::same_as<T, std::uint16_t>) {
    return in.nextU16();
  } else if constexpr (std::same_as<T, std::uint32_t>) {
    return in.nextU32();
  } else if constexpr (std::same_as<T, std::int32_t>) {
    return in.nextS32();
  } else if constexpr (std::same_as<T, double>) {
    return in.nextSeconds();
  } else if constexpr (std::derived_from<T, String8>) {
    return in.nextString();
  } else {
    return T(&in, StreamBogon());
  }
}

}  // namespace Qor::NboAttrLog

namespace Qor {

namespace Connection {
using In = NboAttrLog::In;
}
namespace ByteConnection = Connection;
using ConnectionInSizeAnchor = NboAttrLog::In::SizeAnchor;

inline NboAttrLog::Demuxer* demuxFor(Ptr<NboAttrLog::In const> const& in) {
  return in ? in->demuxer() : nullptr;
}

}  // namespace Qor
