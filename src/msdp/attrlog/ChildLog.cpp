/*
 * Handles the entity id that ends a child-add record in two steps. peekEntityId checks it before
 * the child is created or changed, and attachToRecord then consumes it to mount the child's
 * adapter. Both use the record's one read position, so the peek must put it back.
 */
#include "msdp/attrlog/ChildLog.h"

namespace Routing::Msdp {

void attachToRecord(StateAdapter const& parent, Qor::Entity& child) {
  Qor::NboAttrLog::Demuxer* const demuxer = parent.streamDemuxer();
  // Without a record in hand there is no id to take.
  if (!demuxer || demuxer->in()->bytesLeft() == 0) return;
  Qor::NboAttrLog::In& in = *demuxer->in();

  auto const adapter = child.qorNboAttrLogSaIs(parent.inheritedFlags(), childSyncMode,
                                               parent.nboAttrLogOut(), parent.msgChannel());
  adapter->doEntityIdIs(in.nextEntityId(), demuxer, true);
  if (!parent.entityId().isAssigned()) in.lastEntityIdIs(parent.entityId());
  // The peer has just renewed this child; with the mark left on, the sweep at the commit would
  // delete it.
  adapter->flagIs(Qor::AdapterFlag::markedForSweep, false);
}

Qor::EntityId peekEntityId(StateAdapter const& parent, IncomingRecord const& record,
                           Qor::Entity const* existing) {
  std::size_t const position = record.in->readPosition();
  Qor::EntityId const id = record.in->nextEntityId();
  record.in->requireEnd();
  record.in->readPositionIs(position);
  Qor::ValidPtr<Qor::NboAttrLog::Demuxer>(parent.streamDemuxer())
      ->checkEphemeralEntityDeletion(existing, id, true);
  return id;
}

}  // namespace Routing::Msdp
