/*
 * Ties an adapter to one output at a time. Mounting gives it an entity id and registers it under
 * that id with the output's demultiplexer; a flow then records what it owes, and unmounting takes
 * back id, flow and output together. The id drawn here and the id written under are kept apart,
 * because a peer's id can replace the second while the first stays registered. Whatever cuts a
 * transfer short goes through giveUpTransfers, which leaves an abort pending on the flow.
 */
#include "msdp/platform/qor/attrlog/StreamAdapter.h"

#include "msdp/platform/qor/attrlog/Demuxer.h"
#include "msdp/platform/qor/types/QorAttr.h"

namespace Qor {

using NboAttrLog::Demuxer;
using NboAttrLog::FlowOut;

StreamAdapter::StreamAdapter(Qor_BitSet flags, unsigned syncMode, Ptr<NboAttrLog::Out> out,
                             PtrInterface* entry)
    : syncMode_(static_cast<SyncMode>(syncMode)), out_(std::move(out)), msgChannel_(entry) {
  notificationFlagsIs(flags);
  // flow_ starts null, and currentFlowIs keeps this flag in step with it from here on.
  flagIs(AdapterFlag::noFlow, true);
  // Reads a flag, so it has to follow notificationFlagsIs.
  isWeakReferenceIs(hasFlag(AdapterFlag::weak));
}

StreamAdapter::SyncMode StreamAdapter::SyncModeInstance(unsigned number) {
  if (number > static_cast<unsigned>(SyncMode::syncing)) {
    throwRangeException(format("%u is no sync mode", number));
  }
  return static_cast<SyncMode>(number);
}

// An entry of another type, or none, is left alone: the cast gives null for both.
void StreamAdapter::msgChannelModeIs(MsgChannel::Mode mode) const {
  if (auto* entry = dynamic_cast<MsgChannel::Constrainer::QorEntry*>(msgChannel())) {
    entry->modeIs(mode);
  }
}

// The fields are set last, so if drawing or registering throws, the adapter still counts as
// unassigned.
void StreamAdapter::doAssignEntityId() {
  Demuxer* const demuxer = streamDemuxer();
  if (!demuxer || entityId_.isAssigned()) return;
  EntityId const id = demuxer->drawEntityId();
  demuxer->reactorIs(id, this);
  entityId_ = drawnId_ = id;
}

// A repeat of either known id changes nothing. Suppose this end drew 5 and the peer announces 9:
// the adapter then writes under 9 and stays registered under 5 too. If the peer goes on to
// announce 13, 9 is unregistered, but 5 is kept.
void StreamAdapter::doEntityIdIs(EntityId const& id, Ptr<Demuxer> const& demuxer, bool unified) {
  if (id.isAssigned() && (id == entityId_ || id == drawnId_)) return;
  demuxer->checkEphemeralEntityDeletion(qorNotifierEntity(), id, true);
  demuxer->reactorIs(id, this);
  if (entityId_.isAssigned()) {
    demuxer->flowInDel(entityId_);
    if (entityId_ != drawnId_) demuxer->reactorIs(entityId_, nullptr);
    onInputGivenUp();
    // The entity behind the new id may never have seen the start of what we were sending.
    giveUpTransfers();
  }
  entityId_ = id;
  unified_ = unified;
}

// With a null output there is no demultiplexer to draw from, so the adapter ends up without an id.
void StreamAdapter::doRemountSelf(Ptr<NboAttrLog::Out> const& out) {
  Ptr<StreamAdapter> const self(this);
  Ptr<NboAttrLog::Out> newOut = out;  // `out` may be our own field.
  unmount();
  out_ = std::move(newOut);
  doAssignEntityId();
}

// The demultiplexer is reached through out_ and told the current id, so both are cleared only
// after reactorDel.
void StreamAdapter::unmount() {
  Ptr<StreamAdapter> const self(this);
  if (Demuxer* const demuxer = streamDemuxer()) demuxer->reactorDel(entityId_);
  currentFlowIs(nullptr);
  entityId_ = drawnId_ = EntityId();
  unified_ = false;
  out_ = nullptr;
  onInputGivenUp();
}

void StreamAdapter::qorOnNotifierRemoved() {
  // A sole owner's removed child may go on writing: the peer skips an id that it has forgotten.
  // Where the peer writes too, the id must be free, and the child is nobody's mirror any more.
  if (!hasFlag(AdapterFlag::readOnlyProxy | AdapterFlag::root)) doRemountSelf(nullptr);
}

void StreamAdapter::currentFlowIs(Ptr<FlowOut> flow) noexcept {
  if (flow_) flow_->leave();
  flow_ = std::move(flow);
  flagIs(AdapterFlag::noFlow, !flow_);
}

// Transfers are given up while the old flow is still in place, since that is where their aborts
// are noted.
void StreamAdapter::doThis() {
  Demuxer* const demuxer = streamDemuxer();
  if (!demuxer) return;
  giveUpTransfers();
  Ptr<FlowOut> const old = flow_;
  currentFlowIs(nullptr);
  // The loop below writes to flow_, so this call has to have installed the new flow by the time it
  // returns.
  demuxer->createFlowOut(this, ConnectDesc(), false, FlowOut::owesEverything);
  if (!old) return;
  // Carried over because the new flow knows nothing of what the old one left half sent.
  for (auto const& abort : old->pendingAborts()) flow_->pendingAbortIs(abort.key(), true);
}

void StreamAdapter::giveUpTransfer(AttributeId id) {
  if (!flow_ || !(flow_->hasBookmarkOf(id) || flow_->hasValueOf(id))) return;
  flow_->pendingAbortIs(id, true);
  // freeResyncState works on the flow's current attribute, so the id is put in its place for the
  // call and the old one restored.
  AttributeId const current = flow_->attrId();
  flow_->attrIdIs(id);
  freeResyncState(flow_);
  flow_->attrIdIs(current);
}

void StreamAdapter::giveUpTransfers() {
  if (!flow_) return;
  if (flow_->bookmark()) giveUpTransfer(flow_->bookmark()->attrId);
  if (flow_->valueIter()) giveUpTransfer(flow_->valueIter()->attrId);
}

void StreamAdapter::doThrowReadOnly(Ptr<QorAttr const> const& attribute) const {
  throwInternalException("local change on a read-only mirror: " + qorNotifierEntity()->fullName() +
                         (attribute ? " attribute: " + attribute->name() : String8()));
}

void StreamAdapter::doBaseQorNboAttrLogSaMsg(AttributeId, DeserializationOptions, unsigned,
                                             Ptr<NboAttrLog::In> const&) const {
  if (Demuxer* const demuxer = streamDemuxer()) demuxer->unknownAttributesInc(1);
}

// Has to run inside a catch block; elsewhere current_exception gives null.
void StreamAdapter::onNotificationException(AttributeId) {
  if (Demuxer* const demuxer = streamDemuxer()) demuxer->fail(std::current_exception());
}

}  // namespace Qor
