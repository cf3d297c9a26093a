/*
 * Hands out entity ids, maps ids to adapters, sends what the adapters owe and routes incoming
 * records to them. An adapter that owes something gets a flow, which waits in a ring until drain
 * flushes it; it is then dropped if nothing is left, or put at the back of the queued or the stuck
 * ring. Incoming records go from dispatch, by entity id, to the adapter's deliver or to its marker
 * handler.
 */
#include "msdp/platform/qor/attrlog/Demuxer.h"

namespace Qor {

NboAttrLog::DemuxerManager* globalNboAttrLogDemuxerManager() {
  // Never destroyed: links may outlive every other static.
  static auto* const manager = new NboAttrLog::DemuxerManager;
  return manager;
}

namespace NboAttrLog {
namespace {

/// Set in the ids that the acceptor draws.
constexpr std::uint64_t acceptorBit = std::uint64_t{1} << 63;
/// The odd numbers of a half, less the link's own id.
constexpr std::uint64_t idsPerSide = acceptorBit / 2 - 1;

String8 describe(EntityId id) {
  return format("entity id %#llx", static_cast<unsigned long long>(id.value()));
}

}  // namespace

// The link's own id is 1, so an initiator draws 3, 5, 7 and so on, and an acceptor the same
// numbers with the top bit set. The manager and the input get a plain pointer to this object,
// which close must take back before it is gone.
Demuxer::Demuxer(Side side, String8 peerName, Limits const& limits)
    : in_(makePtr<In>(limits)),
      out_(makePtr<Out>(std::move(peerName), limits, in_)),
      firstId_((side == Side::acceptor ? acceptorBit : 0) + EntityId::link().value() + 2),
      idLimit_(idsPerSide) {
  globalNboAttrLogDemuxerManager()->open_.push_back(this);
  in_->demuxerIs(this);
}

Demuxer::~Demuxer() { close(); }

void Demuxer::close() {
  std::erase(globalNboAttrLogDemuxerManager()->open_, this);
  in_->demuxerIs(nullptr);
  flowsIn_.clear();
  // The map is emptied before the loop, so an adapter that unbinds itself while it is unmounted
  // cannot disturb the iteration. An adapter bound under two ids is visited twice.
  for (auto& [id, adapter] : std::exchange(adapters_, {})) {
    adapter->unmount();
    adapter->notifierIs(nullptr);
  }
}

void Demuxer::fail(std::exception_ptr const& error) {
  if (failure_ || !error) return;
  String8 const peer = " peerName: " + out_->peerName();
  try {
    std::rethrow_exception(error);
  } catch (Exception& own) {
    // Some errors, such as the one from refuseUnlessWritable, end with the peer's name already and
    // must not get it twice.
    if (!own.message().view().ends_with(peer.view())) own.messageIs(own.message() + peer);
    failure_ = std::current_exception();
  } catch (std::exception const& other) {
    failure_ = std::make_exception_ptr(Exception(other.what() + peer));
  } catch (...) {
    failure_ = std::make_exception_ptr(Exception("unknown exception" + peer));
  }
}

EntityId Demuxer::drawEntityId() {
  if (idsDrawn_ == idLimit_) throw EntityIdUnavailableException();
  return firstId_ + 2 * idsDrawn_++;
}

void Demuxer::entityIdsLeftIs(std::uint64_t count) noexcept {
  // The count is cut to what is left of the half, so the sum can neither overflow nor pass
  // idsPerSide. After 10 draws, a count of 5 gives a limit of 15.
  idLimit_ = idsDrawn_ + std::min(count, idsPerSide - idsDrawn_);
}

void Demuxer::checkEphemeralEntityDeletion(Entity const* entity, EntityId const& id, bool) const {
  if (!id.isAssigned()) throwMalformed("the announced " + describe(id) + " is even");
  if (id == EntityId::link()) throwMalformed("the announced entity id is 1, the link's own");
  // The peer may name a child by the id that we gave it, but we must never draw one twice.
  bool const inOurHalf = ((id.value() ^ firstId_) & acceptorBit) == 0;
  // If an initiator has drawn 3 and 5, then 5 passes, as (5 - 3) / 2 = 1 is below 2, but 7 gives 2
  // and is refused. The lower bound keeps the subtraction from wrapping for an id such as
  // acceptorBit + 1.
  if (inOurHalf && id.value() >= firstId_ && (id.value() - firstId_) / 2 >= idsDrawn_) {
    throwMalformed("the announced " + describe(id) + " is for this side to draw");
  }
  Adapter const* const bound = reactor(id);
  // With a null entity, any binding whose entity still exists is a conflict.
  if (bound && bound->qorNotifierEntity() != entity) {
    throwMalformed("the announced " + describe(id) + " is bound to another entity");
  }
}

Demuxer::Adapter* Demuxer::reactor(EntityId id) const {
  auto const found = adapters_.find(id.value());
  return found == adapters_.end() ? nullptr : found->second.get();
}

void Demuxer::reactorIs(EntityId id, StreamAdapter* adapter) {
  if (adapter) {
    // The cast is unchecked, so the caller must pass an adapter of the derived type.
    adapters_[id.value()] = static_cast<Adapter*>(adapter);
  } else {
    adapters_.erase(id.value());
  }
}

Ptr<Demuxer::Adapter> Demuxer::reactorDel(EntityId id) {
  // The local reference keeps the adapter alive while its bindings go. It may be bound under both
  // its current and its drawn id, and leaving either would keep it reachable.
  Ptr<Adapter> adapter = reactor(id);
  if (adapter) {
    flowInDel(adapter->entityId());
    adapters_.erase(adapter->entityId().value());
    adapters_.erase(adapter->drawnEntityId().value());
  }
  return adapter;
}

std::vector<Ptr<Entity>> Demuxer::acceptedRoots() const {
  std::vector<Ptr<Entity>> roots;
  for (auto const& [id, adapter] : adapters_) {
    Entity* const entity = adapter->qorNotifierEntity();
    if (entity && adapter->hasFlag(AdapterFlag::root) && adapter->hasUnifiedEntityId()) {
      roots.emplace_back(entity);
    }
  }
  return roots;
}

void Demuxer::createFlowOut(Ptr<StreamAdapter> const& adapter, ConnectDesc const& desc, bool option,
                            AttributeId start) {
  if (adapter->flowOut()) return;
  adapter->currentFlowIs(adapter->flowOutIs(out_, desc, option, start));
  queued_.moveToBack(*adapter->flowOut());
}

void Demuxer::drain() {
  while (!stuck_.empty()) queued_.moveToBack(stuck_.front());
  while (!queued_.empty() && out_->hasRoomForMessage()) {
    // The cast holds because only createFlowOut and flush put places into this ring, and both put
    // in flows.
    flush(static_cast<FlowOut&>(queued_.front()));
  }
}

void Demuxer::flush(FlowOut& flow) {
  Ptr<StreamAdapter> const adapter = flow.streamAdapter();
  AttributeId const from = flow.attrId();
  std::uint64_t const recordsBefore = out_->records();
  // 0 also starts the flow over, for what became owed behind the place where this flush began.
  flow.attrIdIs(adapter->handleAttrFlowOut(from));

  // Clearing the current flow can destroy `flow`, so nothing may use it after this.
  if (!flow.hasDirtyAttributes()) return adapter->currentFlowIs(nullptr);
  // A flush from attribute 5 that writes nothing and returns 0 is queued again, since the
  // attributes before 5 have not had their turn. If the pass from 0 writes nothing either, the
  // flow is stuck.
  bool const gotNowhere = out_->records() == recordsBefore && (from == 0 || from == flow.attrId());
  (gotNowhere || flow.isPaused() ? stuck_ : queued_).moveToBack(flow);
}

void Demuxer::dispatch(MsgHeader const& header) {
  bool const isMarker = header.kindCode == RecordKind::transactionMarker;
  // The kind is checked before the entity is looked up, so a malformed record fails even when its
  // entity is unknown.
  if (!isMarker && header.kindCode != RecordKind::attribute &&
      header.kindCode != RecordKind::childAdd) {
    throwMalformed(format("%u is no kind of record", header.kindCode));
  }

  // Held by reference, because handling the record may unbind the adapter.
  Ptr<Adapter> const adapter = reactor(header.entityId);
  if (!adapter || !adapter->qorNotifierEntity()) {
    // No error: a removed child may live on at the peer, and go on writing.
    ++(header.entityId == EntityId::link() ? unknownAttributes_ : unknownEntities_);
  } else if (isMarker) {
    dispatchMarker(*adapter, header.attrId);
  } else {
    adapter->deliver(header.attrId, static_cast<unsigned>(in_->bytesLeft()));
  }
}

void Demuxer::dispatchMarker(Adapter& adapter, AttributeId id) {
  using Type = StreamAdapter::AttrTransactionType;
  // A begin and a commit would empty a collection.
  adapter.requirePeerMayWrite(id);
  auto const type = static_cast<Type>(in_->nextU8());
  unsigned const count = in_->nextU32();
  in_->requireEnd();
  if (type > Type::commit)
    throwMalformed(format("%d is no kind of marker", static_cast<int>(type)));
  adapter.handleAttrTransaction(id, type, count);
}

Ptr<FlowIn> Demuxer::flowIn(EntityId const& id) const {
  auto const found = flowsIn_.find(id.value());
  return found == flowsIn_.end() ? nullptr : found->second;
}

Ptr<FlowIn> Demuxer::flowInIs(EntityId const& id) {
  // Gives the flow that is already open for this id, if there is one; the new one is then
  // discarded.
  return flowsIn_.try_emplace(id.value(), makePtr<FlowIn>()).first->second;
}

Ptr<FlowIn> Demuxer::flowInDel(EntityId const& id) {
  auto const node = flowsIn_.extract(id.value());
  return node ? node.mapped() : nullptr;
}

}  // namespace NboAttrLog
}  // namespace Qor
