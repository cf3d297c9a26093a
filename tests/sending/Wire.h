// A real link with the lowest high-water mark, whose room a test sets and whose records it reads.
#pragma once

#include <gmock/gmock.h>

#include "msdp/platform/qor/attrlog/Link.h"
#include "support/HandRecords.h"
#include "support/Recorder.h"

namespace Routing::Msdp::Test {

using Qor::NboAttrLog::Out;
using Qor::NboAttrLog::Side;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

inline constexpr std::size_t highWater = 64 << 10;
/// The least room in which a record is started.
inline constexpr std::size_t roomForOne = 32 << 10;
/// What a full chunk record holds of a string.
inline constexpr std::size_t chunkSize = roomForOne - Record::headerSize - 8;

class Wire {
 public:
  explicit Wire(Side side = Side::initiator, std::size_t maxValue = 1 << 20)
      : link(side, "the peer", {.highWater = highWater, .maxValue = maxValue}) {}

  Qor::NboAttrLog::Demuxer& demuxer() const { return link.demuxer(); }
  Qor::Ptr<Out> const& out() const { return demuxer().out(); }

  /// The entity's adapter on this link, or null. The link holds it.
  template <class X>
  typename X::QorNboAttrLogSa* adapter(Qor::Ptr<X> const& entity) const {
    return static_cast<typename X::QorNboAttrLogSa*>(entity->qorNboAttrLogSa(out()).get());
  }

  /// Publishes the entity and drops its first transfer.
  template <class X>
  Qor::Ptr<X> synced(Qor::Ptr<X> entity) {
    link.publish(entity);
    drain();
    return entity;
  }

  /// Publishes the entity and drops its creation record, so that everything is owed.
  template <class X>
  Qor::Ptr<X> announced(Qor::Ptr<X> entity) {
    link.publish(entity);
    take();
    return entity;
  }

  /// Fills the output, until the next take, with a record that take leaves out.
  void roomIs(std::size_t room) {
    out()->nextHeaderIs({.entityId = filler});
    out()->putBytes(std::string(out()->room() - room - Record::headerSize, ' '));
    out() << Out::TransactToken::commit;
  }
  void stall() { roomIs(0); }

  /// Empties the output and flushes nothing.
  Records take() {
    Records records = Testing::splitRecords(out()->pending());
    out()->sent(out()->pending().size());
    std::erase_if(records, [](Record const& each) { return each.entityId == filler; });
    return records;
  }

  /// Flushes until one record has used up the room.
  Records step() {
    roomIs(roomForOne);
    demuxer().drain();
    return take();
  }

  /// What has been written, and all that is owed.
  Records drain() {
    Records all;
    while (!link.pending().empty()) {
      for (Record& each : take()) all.push_back(std::move(each));
    }
    return all;
  }

  Qor::NboAttrLog::Link link;

 private:
  static constexpr std::uint64_t filler = 0x7fff'ffff'ffff'ffff;
};

class Sending : public testing::Test, public Wire {};

inline Record const inSync = {root, 135, Bytes().u32(1)};

inline Record secondsRecord(int attrId, double value, std::uint64_t id = root) {
  return {id, attrId, Bytes().seconds(value)};
}

/// The `n`th chunk of a string.
inline Record chunkRecord(int attrId, Qor::String8 const& whole, std::size_t n = 0) {
  return {
      root, attrId,
      Bytes().chunk(whole.size(), n * chunkSize, whole.view().substr(n * chunkSize, chunkSize))};
}

/// A text of `chunks` chunks, the last a short one, no two of which are alike.
inline Qor::String8 textOfChunks(std::size_t chunks, char first = 'a') {
  std::string text;
  while (--chunks > 0) text.append(chunkSize, first++);
  return std::string_view(text + first);
}

/// The records' attribute ids; a marker's comes with its kind, as in "begin 258".
inline std::string outline(Records const& records) {
  constexpr char const* markers[] = {"begin ", "abort ", "commit "};
  std::string text;
  for (Record const& each : records) {
    if (!text.empty()) text += ", ";
    if (each.kind == Record::marker) text += markers[std::to_integer<int>(each.payload.at(0))];
    text += std::to_string(each.attrId);
  }
  return text;
}

inline Records recordsOf(std::uint64_t id, Records records) {
  std::erase_if(records, [&](Record const& each) { return each.entityId != id; });
  return records;
}

inline Velmo::IpAddr nthAddress(std::uint32_t n) { return Velmo::IpAddr::fromHost(0x0b000000 + n); }

}  // namespace Routing::Msdp::Test
