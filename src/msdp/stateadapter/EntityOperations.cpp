#include "msdp/stateadapter/EntityOperations.h"

namespace Routing::Msdp {
namespace {

using Adapter = Qor::Entity::QorNboAttrLogSa;

bool isConnected(Adapter const& adapter) { return adapter.streamDemuxer() != nullptr; }

}  // namespace

/// For a null output: an adapter that has none, or one through which the entity is mirrored here.
Qor::Ptr<Adapter> SchemaEntity::qorNboAttrLogSa(
    Qor::Ptr<Qor::NboAttrLog::Out const> const& out) const {
  Adapter* found = nullptr;
  findAdapter(*this, [&](Adapter& candidate) {
    if (candidate.nboAttrLogOut() == out ||
        (!out && candidate.hasUnifiedEntityId() && isConnected(candidate))) {
      found = &candidate;
      return true;
    }
    if (!out) return false;
    if (!out->demuxer()) return true;
    // The output may know this entity under the candidate's id, through another adapter.
    Adapter* const namesake = out->demuxer()->reactor(candidate.entityId());
    if (namesake && namesake->qorNotifierEntity() == this) found = namesake;
    return found != nullptr;
  });
  return found;
}

Qor::Ptr<Adapter> SchemaEntity::qorNboAttrLogSaForMsgChannel(
    Qor::Ptr<Adapter> const& adapter) const {
  Qor::PtrInterface const* const entry = Qor::ValidPtr<Adapter>(adapter)->msgChannel();
  return findAdapter(*this, [&](Adapter const& candidate) {
    return candidate.entityId().isAssigned() && isConnected(candidate) && adapter != &candidate &&
           (candidate.msgChannel() == entry || (!entry && candidate.hasUnifiedEntityId()));
  });
}

Qor::Ptr<Adapter> SchemaEntity::qorNboAttrLogSaDel(
    Qor::Ptr<Qor::NboAttrLog::Out const> const& out) {
  Qor::NboAttrLog::Demuxer* const demuxer =
      Qor::ValidPtr<Qor::NboAttrLog::Out const>(out)->demuxer();
  if (!demuxer) return nullptr;
  Qor::Ptr<Adapter> adapter = qorNboAttrLogSa(out);
  if (adapter) demuxer->reactorDel(adapter->entityId());
  return adapter;
}

}  // namespace Routing::Msdp
