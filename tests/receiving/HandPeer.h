// A fixture that plays the peer of one link with records that are built by hand.
#pragma once

#include "Mirroring.h"
#include "support/HandRecords.h"

namespace Routing::Msdp::Test {

using SyncMode = Adapter::SyncMode;

class HandPeer {
 public:
  explicit HandPeer(Limits limits = {}) : link(Side::acceptor, "the peer", limits) {}

  Qor::NboAttrLog::Demuxer& demuxer() const { return link.demuxer(); }

  /// Puts the entity on the link under the id `root`; by default both ends may write it.
  Qor::Ptr<Adapter> mount(Qor::Ptr<Qor::Entity> const& entity, std::uint32_t flags = 0,
                          Qor::PtrInterface* entry = nullptr) {
    Qor::Ptr<Adapter> const adapter =
        entity->qorNboAttrLogSaIs(Flag::weak | flags, 0, demuxer().out(), entry);
    adapter->doEntityIdIs(root, &demuxer(), true);
    return adapter;
  }

  void send(Records const& records) {
    for (Record const& each : records) link.receive(each.bytes());
  }

  /// What the link has written since the last time.
  Records answers() {
    auto const pending = link.pending();
    Records const records = Testing::splitRecords(pending);
    link.sent(pending.size());
    return records;
  }

  Link link;
};

// Records for a Config that is mounted as `root`.

inline Record peerAdd(Velmo::IpAddr remote, std::string_view connSrc, std::uint64_t id) {
  return childAddRecord(root, 268, Bytes().address(remote).text(connSrc), id);
}
inline Record cliRpAdd(Velmo::IpAddr address) {
  return {root, 276, Bytes().address(address).u8(1)};
}

inline Record syncModeRecord(std::uint32_t mode) { return {root, 135, Bytes().u32(mode)}; }

/// A record under ±144: the envelope with these collection words, then `rest`.
inline Record enveloped(int attrId, std::uint16_t envelopeLength, std::uint16_t entityIdOffset,
                        std::vector<int> const& words, Bytes const& rest) {
  Bytes payload = Bytes().u16(envelopeLength).u16(entityIdOffset);
  for (int const word : words) payload.s32(word);
  return {root, attrId, payload.raw(rest)};
}

}  // namespace Routing::Msdp::Test
