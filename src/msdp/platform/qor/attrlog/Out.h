// The output side of an attribute log: a buffer of records that wait to be sent.
//
// A record is nextHeaderIs, the token `begin`, its values, and the token `commit`. It becomes part
// of the output only then, so one that an exception cuts short leaves no byte. The buffer takes any
// record; it is the writers who hold back when there is no room below the high-water mark.
#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <span>

#include "msdp/collections/Assert.h"
#include "msdp/platform/qor/attrlog/In.h"

namespace Qor::NboAttrLog {

class QOR_EXPORT Out : public PtrInterface {
 public:
  enum class TransactToken { begin = 1, commit = 3 };

  /// `reverseLog` is the input side of the same connection.
  explicit Out(String8 peerName = {}, Limits const& limits = {}, Ptr<In> reverseLog = nullptr);

  String8 const& peerName() const noexcept { return peerName_; }
  Ptr<In> const& reverseLog() const noexcept { return reverseLog_; }
  Demuxer* demuxer() const noexcept { return reverseLog_ ? reverseLog_->demuxer() : nullptr; }

  /// The whole records that have not been sent. The next record may move them.
  std::span<std::byte const> pending() const noexcept { return {first_, committed_}; }
  /// Drops the first `count` bytes of pending().
  void sent(std::size_t count);
  /// How many records have been completed.
  std::uint64_t records() const noexcept { return records_; }

  /// What is left below the high-water mark.
  std::size_t room() const noexcept { return highWater_ - std::min(highWater_, pending().size()); }
  /// The room that a writer wants before it starts a record; no chunk record is longer.
  std::uint32_t maxMessageSize() const noexcept { return 0x8000; }
  bool hasRoomForMessage() const noexcept { return room() >= maxMessageSize(); }
  /// Whether a change may be written at once. Outside a flush this asks for as much room as a flush
  /// does, or a stream of changes could keep every flush from starting.
  bool hasSufficientBuffer() const noexcept { return flushing_ || hasRoomForMessage(); }
  void flushingIs(bool flushing) noexcept { flushing_ = flushing; }

  std::size_t maxValue() const noexcept { return maxValue_; }
  /// Throws AttrLogRecordException when a string or record this long is over Limits::maxValue.
  void requireWithinMaxValue(std::size_t length) const {
    if (length > maxValue_) throwOverMaxValue(length);
  }

  /// Starts a record, in place of any that was not completed.
  void nextHeaderIs(MsgHeader const& header) {
    cursor_ = committed_;
    sectionStart_ = 0;
    std::byte* const at = extend(MsgHeader::size);
    store(at + 4, header.entityId.value());
    store(at + 12, static_cast<std::uint16_t>(header.attrId));
    store(at + 14, static_cast<std::uint8_t>(header.kindCode));
    store(at + 15, static_cast<std::uint8_t>(header.encodedValue != 0 ? MsgHeader::encodedBit
                                                                      : header.valueWidth));
  }
  /// Ends the section before, if any, and starts the next.
  void currentPayloadSectionIs(PayloadSection section);

  void tokenIs(TransactToken token) {
    QOR_ASSERT(recordSize() >= MsgHeader::size, "a record starts with its header");
    if (token != TransactToken::commit) return;
    std::size_t const length = recordSize() - MsgHeader::size;
    requireWithinMaxValue(length);
    if (sectionStart_ != 0) endSection();
    store(committed_, static_cast<std::uint32_t>(length));
    committed_ = cursor_;
    ++records_;
  }

  template <std::unsigned_integral T>
  void put(T value) {
    store(extend(sizeof value), value);
  }
  void putBytes(std::string_view bytes) {
    std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
  }

 private:
  template <class T>
  static void store(std::byte* at, T value) noexcept {
    value = networkOrder(value);
    std::memcpy(at, &value, sizeof value);
  }

  std::size_t recordSize() const noexcept { return static_cast<std::size_t>(cursor_ - committed_); }
  std::byte* extend(std::size_t count) {
    if (count > static_cast<std::size_t>(end_ - cursor_)) [[unlikely]] {
      makeSpace(count);
    }
    return std::exchange(cursor_, cursor_ + count);
  }
  void makeSpace(std::size_t count);
  void moveTo(std::byte* start) noexcept;
  void reallocate(std::size_t capacity);
  std::size_t capacity() const noexcept { return static_cast<std::size_t>(end_ - buffer_.get()); }
  std::size_t usualCapacity() const noexcept;
  void endSection() noexcept;
  [[noreturn]] void throwOverMaxValue(std::size_t length) const;

  bool flushing_ = false;
  // buffer_ <= first_ <= committed_ <= cursor_ <= end_: sent, pending, the open record, free.
  std::byte* first_ = nullptr;
  std::byte* committed_ = nullptr;
  std::byte* cursor_ = nullptr;
  std::byte* end_ = nullptr;
  /// Where in the open record the open section's content starts; 0 when there is none.
  std::size_t sectionStart_ = 0;
  std::size_t highWater_;
  std::size_t maxValue_;
  std::uint64_t records_ = 0;
  std::unique_ptr<std::byte[]> buffer_;
  String8 peerName_;
  Ptr<In> reverseLog_;
};

// The writers of plain values. Each appends to the open record.

inline Ptr<Out> const& operator<<(Ptr<Out> const& out, Out::TransactToken token) {
  out->tokenIs(token);
  return out;
}

template <std::integral T>
Ptr<Out> const& operator<<(Ptr<Out> const& out, T value) {
  if constexpr (std::same_as<T, bool>) {
    out->put<std::uint8_t>(value ? 1 : 0);
  } else {
    out->put(static_cast<std::make_unsigned_t<T>>(value));
  }
  return out;
}

inline Ptr<Out> const& operator<<(Ptr<Out> const& out, double const& value) {
  return out << std::bit_cast<std::uint64_t>(value);
}

inline Ptr<Out> const& operator<<(Ptr<Out> const& out, EntityId const& id) {
  return out << id.value();
}

inline Ptr<Out> const& operator<<(Ptr<Out> const& out, String8 const& string) {
  out->requireWithinMaxValue(string.size());
  out << static_cast<std::uint32_t>(string.size());
  out->putBytes(string.view());
  return out;
}

inline Ptr<Out> const& operator<<(Ptr<Out> const& out, TypeId const& type) {
  return out << type.name;
}

/// Writes one whole record.
void writeRecord(Ptr<Out> const& out, MsgHeader const& header, auto&&... values) {
  out->nextHeaderIs(header);
  ((out << Out::TransactToken::begin) << ... << values) << Out::TransactToken::commit;
}

}  // namespace Qor::NboAttrLog

namespace Qor::Connection {
using Out = NboAttrLog::Out;
}
