/*
 * Carries a state adapter through its life cycle by walking its type's table of logged attributes.
 * Where the stream implies its transactions, both the start and a change of sync mode open or
 * commit one for each collection. A change of output detaches the children's adapters from the old
 * one. Notifications are handed to the attribute's row, whose handler writes through the gating in
 * the header, and that comes back here to refuse a change or to make a flow.
 */
#include "msdp/stateadapter/StateAdapter.h"

#include "msdp/model/AttributeRecords.h"
#include "msdp/platform/qor/types/QorAttr.h"

namespace Routing::Msdp {

void StateAdapter::start(Qor::Ptr<Qor::Entity::NotifieeConst> reactor, Qor::Entity const* entity) {
  listenThrough(std::move(reactor), entity);
  runImpliedTransactions();
}

void StateAdapter::syncModeIs(SyncMode mode) {
  ReactorOwner::syncModeIs(mode);
  runImpliedTransactions();
}

void StateAdapter::runImpliedTransactions() {
  if (!hasFlag(Qor::AdapterFlag::entityReactorActive)) return;
  if (!streamDemuxer() || !streamDemuxer()->impliesTransactions()) return;
  // Keeps a reference to this adapter, so that it lives to the end of the loop even if a
  // transaction lets go of it.
  Qor::Ptr<StateAdapter> const self(this);
  auto const type =
      syncMode() == SyncMode::syncing ? AttrTransactionType::begin : AttrTransactionType::commit;
  for (LoggedAttribute const& row : attributes()) {
    if (isCollection(row.kind)) StateAdapter::handleAttrTransaction(row.id, type, 0);
  }
}

void StateAdapter::doRemountSelf(Qor::Ptr<Out> const& out) {
  Qor::Ptr<StateAdapter> const self(this);
  // Must be read before the base class remounts, because the children have to leave the old
  // output.
  Qor::Ptr<Out> const before = nboAttrLogOut();
  ReactorOwner::doRemountSelf(out);
  if (!before || !qorNotifierEntity()) return;
  for (LoggedAttribute const& row : attributes()) {
    if (row.detachChildren) row.detachChildren(*this, before);
  }
}

void StateAdapter::freeResyncState(Qor::Ptr<Qor::NboAttrLog::FlowOut> const& flow) {
  if (flow->hasBookmarkOf(flow->attrId())) flow->bookmarkIs(nullptr);
  if (flow->hasValueOf(flow->attrId())) flow->valueIterIs(nullptr);
}

void StateAdapter::doNotification(Qor::AttributeId id, void* key) {
  LoggedAttribute const* const row = attribute(id);
  // A constructor argument travels in the record that announces the entity, so a notification for
  // one is dropped, like one for an unknown identifier.
  if (row && !row->isArgument) row->handle(*this, key);
}

bool StateAdapter::isSentWhole(Qor::AttributeId id) const {
  LoggedAttribute const* const row = attribute(id);
  return row && (row->kind == Kind::String || row->kind == Kind::Queue);
}

void StateAdapter::refuseLocalChange(AttributeTag const& attribute) {
  // Returning lets gate() carry on and report an open gate.
  if (convertedToWritable(false)) return;
  doThrowReadOnly(attributeRecord(qorNotifierEntity()->fwkType(), attribute.name));
}

OutputFlow* StateAdapter::flowFor(Qor::AttributeId id) {
  if (!flow() && streamDemuxer()) {
    // The flow starts out owing nothing, so the caller has to mark the change that it wants sent.
    streamDemuxer()->createFlowOut(this, Qor::ConnectDesc(), false, OutputFlow::owesNothing);
    flow()->attrIdIs(id);
  }
  return flow();
}

}  // namespace Routing::Msdp
