#include "msdp/platform/qor/attrlog/Out.h"

namespace Qor::NboAttrLog {

Out::Out(String8 peerName, Limits const& limits, Ptr<In> reverseLog)
    : highWater_(limits.highWater),
      maxValue_(limits.maxValue),
      peerName_(std::move(peerName)),
      reverseLog_(std::move(reverseLog)) {
  // Below this the writers would never find the room that they wait for.
  constexpr std::size_t lowestHighWater = 64 << 10;
  if (highWater_ < lowestHighWater) throwRangeException("highWater is below 64 KiB");
  reallocate(usualCapacity());
}

/// Twice what can be pending, so that moving that to the front is rare. A mark that is set very
/// high is taken to mean "no limit", and the buffer grows as it is needed.
std::size_t Out::usualCapacity() const noexcept {
  constexpr std::size_t mostAtOnce = 4 << 20;
  return 2 * std::min(highWater_, mostAtOnce);
}

void Out::sent(std::size_t count) {
  if (count > pending().size()) {
    throwRangeException(format("%zu bytes sent of %zu pending", count, pending().size()));
  }
  first_ += count;
  if (first_ != committed_) return;
  cursor_ = committed_;
  if (capacity() > usualCapacity()) {
    reallocate(usualCapacity());
  } else {
    moveTo(buffer_.get());
  }
}

void Out::makeSpace(std::size_t count) {
  std::size_t const needed = pending().size() + recordSize() + count;
  if (needed <= capacity() / 4 * 3) {
    moveTo(buffer_.get());
  } else {
    reallocate(std::max(needed, 2 * capacity()));
  }
}

void Out::moveTo(std::byte* start) noexcept {
  std::size_t const pendingSize = pending().size();
  std::size_t const size = pendingSize + recordSize();
  if (size != 0) std::memmove(start, first_, size);
  first_ = start;
  committed_ = start + pendingSize;
  cursor_ = start + size;
}

void Out::reallocate(std::size_t capacity) {
  auto buffer = std::make_unique_for_overwrite<std::byte[]>(capacity);
  moveTo(buffer.get());
  end_ = buffer.get() + capacity;
  buffer_ = std::move(buffer);
}

void Out::currentPayloadSectionIs(PayloadSection section) {
  if (sectionStart_ != 0) endSection();
  put(static_cast<std::uint8_t>(section));
  put(std::uint32_t{0});
  sectionStart_ = recordSize();
}

void Out::endSection() noexcept {
  auto const length = static_cast<std::uint32_t>(recordSize() - sectionStart_);
  store(committed_ + sectionStart_ - sizeof length, length);
}

void Out::throwOverMaxValue(std::size_t length) const {
  throw AttrLogRecordException(
      format("cannot send a value of %zu bytes: it is over maxValue, %zu", length, maxValue_));
}

}  // namespace Qor::NboAttrLog
