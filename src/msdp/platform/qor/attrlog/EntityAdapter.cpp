/*
 * Holds what the state adapters share: refusing the peer's writes, sending and handling transfer
 * markers, and delivering a record. The demultiplexer calls deliver for values, and for markers
 * handleAttrTransaction, once requirePeerMayWrite has passed. The Entity defaults at the end serve
 * types without an adapter.
 */
#include "msdp/platform/qor/attrlog/EntityAdapter.h"

#include "msdp/platform/qor/attrlog/Demuxer.h"

namespace Qor {

void Entity::QorNboAttrLogSa::refuseUnlessWritable(AttributeId id) {
  if (readOnlyRemoteOk(id) || convertedToWritable(false)) return;
  // The message reads both the entity and the output, so the adapter must still have them here.
  throwInternalException("write-update from readonly proxy: " + qorNotifierEntity()->fullName() +
                         " peerName: " + nboAttrLogOut()->peerName());
}

void Entity::QorNboAttrLogSa::sendTransactionMarker(AttributeId id, AttrTransactionType type,
                                                    unsigned count) {
  if (!nboAttrLogOut()) return;
  // The payload is one byte of type and then a 32-bit count, the order in which dispatchMarker
  // reads them.
  writeRecord(
      nboAttrLogOut(),
      {.entityId = entityId(), .attrId = id, .kindCode = NboAttrLog::RecordKind::transactionMarker},
      static_cast<std::uint8_t>(type), static_cast<std::uint32_t>(count));
}

void Entity::QorNboAttrLogSa::handleAttrTransaction(AttributeId id, AttrTransactionType type,
                                                    unsigned) {
  NboAttrLog::Demuxer* const demuxer = streamDemuxer();
  auto const flow = demuxer ? demuxer->flowIn(entityId()) : nullptr;
  if (!flow || flow->aid() != id) return;
  // A commit is not tested for by type: the flow's flag decides, and must be set before this runs.
  // A begin on an unflagged flow leaves it open.
  if (flow->handlingTransaction() || type == AttrTransactionType::abort) {
    demuxer->flowInDel(entityId());
  }
}

void Entity::QorNboAttrLogSa::deliver(AttributeId id, unsigned size,
                                      Ptr<NboAttrLog::In> const& in) {
  // Passing an input of its own marks the record as a re-send. The anchor restores the outer state
  // even if reading throws.
  HandlingFlowInAnchor const anchor(*this, id, static_cast<bool>(in));
  handleAttrDeserialization(id, 0, size, in);
}

// The entities that cannot be mirrored.

Ptr<Entity::QorNboAttrLogSa> Entity::qorNboAttrLogSa(Ptr<NboAttrLog::Out const> const&) const {
  return nullptr;
}

Ptr<Entity::QorNboAttrLogSa> Entity::qorNboAttrLogSaForMsgChannel(
    Ptr<QorNboAttrLogSa> const&) const {
  return nullptr;
}

ValidPtr<Entity::QorNboAttrLogSa> Entity::qorNboAttrLogSaIs(Qor_BitSet, unsigned,
                                                            Ptr<NboAttrLog::Out> const&,
                                                            PtrInterface*) {
  // Lookup and deletion answer null for such an entity, but making an adapter throws, so no caller
  // can go on as if it were mirrored.
  throwRangeException(fullName() + " cannot be mirrored");
}

Ptr<Entity::QorNboAttrLogSa> Entity::qorNboAttrLogSaDel(Ptr<NboAttrLog::Out const> const&) {
  return nullptr;
}

}  // namespace Qor
