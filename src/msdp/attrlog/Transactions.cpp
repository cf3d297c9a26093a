// Transaction markers: a begin marks a collection's members and a commit deletes those that have
// not been sent again; an abort or a commit drops the part of a string that has arrived.

#include <algorithm>

#include "msdp/stateadapter/StateAdapter.h"

namespace Routing::Msdp {
namespace {

using Marker = Qor::StreamAdapter::AttrTransactionType;

/// The entity's inbound flow, which a begin opens and its attribute's commit marks as ending.
Qor::Ptr<Qor::NboAttrLog::FlowIn> flowInFor(StateAdapter const& adapter, Qor::AttributeId id,
                                            Marker type) {
  Qor::NboAttrLog::Demuxer& demuxer = *adapter.streamDemuxer();
  auto flow = demuxer.flowIn(adapter.entityId());
  if (flow) {
    if (type == Marker::commit && flow->aid() == id) flow->handlingTransactionIs(true);
  } else if (type == Marker::begin && !adapter.hasFlag(Qor::AdapterFlag::changingSyncMode)) {
    flow = demuxer.flowInIs(adapter.entityId());
    flow->aidIs(id);
  }
  return flow;
}

}  // namespace

void StateAdapter::handleAttrTransaction(Qor::AttributeId id, Marker type, unsigned count) {
  // Reactors run below, and may let go of the entity or the adapter.
  Qor::Ptr<StateAdapter> const self(this);
  Qor::Ptr<Qor::Entity> const entity = qorNotifierEntity();
  if (!entity || !streamDemuxer()) return;

  bool const hasTransfers = std::ranges::any_of(
      attributes(), [](LoggedAttribute const& row) { return row.transfer != nullptr; });
  auto const flow = hasTransfers ? flowInFor(*this, id, type) : nullptr;

  LoggedAttribute const* const row = id > 0 ? attribute(id) : nullptr;
  if (!row) {
    streamDemuxer()->unknownAttributesInc(1);
  } else if (row->transact) {
    row->transact(*this, type);
  } else if (row->kind == Kind::String) {
    if (!flow || flow->aid() != id) return;
    if (type != Marker::begin) {
      qorFlowInIteratorDel(flow.get(), id);
      streamDemuxer()->flowInDel(entityId());
    }
  }
  ReactorOwner::handleAttrTransaction(id, type, count);
}

}  // namespace Routing::Msdp
