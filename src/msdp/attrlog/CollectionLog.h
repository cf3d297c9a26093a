// What the collections share: the whole transfer between two markers, which can stop after any
// member and go on from a bookmark; the owed keys; and the receiver's mark and sweep.
//
// Nothing here copies a collection. `Log` is the kind's own class, which supplies
//   writeMember(adapter, key, member)   one member, or with null its deletion
//   mark(adapter, member)               at a begin
//   isStale(adapter, member)            at a commit
#pragma once

#include "msdp/attrlog/IncomingRecord.h"

namespace Routing::Msdp {

template <class A, class Log>
struct CollectionLog {
  using Collection = ValueOf<A>;
  using Key = typename Collection::Key;
  using Member = typename Collection::Member;
  using Gate = StateAdapter::Gate;
  using Marker = Qor::StreamAdapter::AttrTransactionType;

  /// The change handler: sends the key's state as it is now.
  static void write(StateAdapter& adapter, Key const& key) {
    Log::writeMember(adapter, key, adapter.qorNotifierEntity() ? members(adapter)[key] : nullptr);
  }

  /// For a keyed collection: all its members if that is owed, then the owed keys.
  static bool transfer(StateAdapter& adapter) {
    Gate const gate = adapter.gate(tagOf<A>);
    if (gate != Gate::open) return gate != Gate::busy;
    OutputFlow* const flow = adapter.flow();
    if (!flow) return sendWithoutMarkers(adapter);

    bool const hasSynced = flow->bit(dirtyBit<A>);
    bool stopped = false;
    if (!hasSynced && (flow->qorDataBits() & Qor::FlowBit::noFullTransfer) == 0) {
      Progress const progress = sendMembers(adapter);
      if (progress == Progress::interrupted) return false;
      stopped = progress == Progress::stoppedAfterLast;
    }
    if (!stopped && flow->attrId() != A::id) return true;
    if (!hasSynced) {
      flow->bitIs(dirtyBit<A>, true);
      adapter.sendTransactionMarker(A::id, Marker::commit, 0);
    }

    auto& owed = dirtyKeysIn<A>(*flow);
    if (stopped) return owed.empty();
    // The attribute's turn ends with the set. Keys that became owed behind the walk wait for the
    // next round, or a storm of them would starve the later keys and attributes.
    auto at = owed.resumeWalk();
    for (; at && adapter.continueFlowOut(); ++at) {
      write(adapter, at.key());
      if (flow->isPaused()) break;
    }
    if (at) owed.interruptWalkAt(at.key());
    return !at;
  }

  static void transact(StateAdapter& adapter, Marker type) {
    if (type == Marker::begin) {
      for (Member& member : members(adapter)) Log::mark(adapter, member);
    } else if (type == Marker::commit) {
      sweep(adapter);
    }
  }

 protected:
  enum class Progress { interrupted, stoppedAfterLast, ranToEnd };

  static Collection const& members(StateAdapter const& adapter) {
    return A::get(entityOf<A>(adapter));
  }

  static Qor::NboAttrLog::MsgHeader header(StateAdapter const& adapter, bool isDeletion) {
    return {.entityId = adapter.entityId(), .attrId = isDeletion ? -A::id : A::id};
  }

  // Only a member's own writer changes the owed keys, so none is forgotten before it has gone out.

  static void owe(StateAdapter const& adapter, Key const& key) {
    if (adapter.flow()) dirtyKeysIn<A>(*adapter.flow()).mark(key);
  }
  static void forget(StateAdapter const& adapter, Key const& key) {
    if (adapter.flow()) dirtyKeysIn<A>(*adapter.flow()).forget(key);
  }

  static bool sendWithoutMarkers(StateAdapter& adapter) {
    for (auto at = members(adapter).begin(); at; ++at)
      Log::writeMember(adapter, at.key(), at.ptr());
    return true;
  }

  /// The begin marker and the members, or the rest of them. The commit marker is the caller's.
  static Progress sendMembers(StateAdapter& adapter) {
    OutputFlow& flow = *adapter.flow();
    typename Collection::IteratorConst at;
    if (flow.hasBookmarkOf(A::id)) {
      at = {&members(adapter), Qor::NboAttrLog::qorFlowOutBookmarkDeq<Key>(&flow)};
    } else {
      adapter.sendTransactionMarker(A::id, Marker::begin, 0);
      at = members(adapter).begin();
    }

    bool stopped = false;
    while (at && !stopped) {
      Key const key = at.key();
      Log::writeMember(adapter, key, at.ptr());
      stopped = flow.isPaused() || !adapter.continueFlowOut();
      // Of members with equal keys only the first can be looked up, here and in a mirror.
      while (!flow.isPaused() && at && at.key() == key) ++at;
    }
    if (!at) return stopped ? Progress::stoppedAfterLast : Progress::ranToEnd;

    if (auto const* other = flow.bookmark()) adapter.giveUpTransfer(other->attrId);
    qorFlowOutBookmarkEnq(adapter.flowOut(), at.key(), A::id);
    return Progress::interrupted;
  }

  static void readDeletion(StateAdapter& adapter, IncomingRecord const& record) {
    auto const key = record.next<Key>();
    if (record.isToBeApplied()) {
      A::del(entityOf<A>(adapter), key);
    } else {
      callHandler<A>(adapter, key);
    }
  }

 private:
  /// Deletes what the transfer has not renewed, without echo. Reactors may change the collection
  /// meanwhile, so it is walked until a pass leaves it alone.
  static void sweep(StateAdapter& adapter) {
    constexpr int maxPasses = 100;
    auto& entity = entityOf<A>(adapter);
    Collection const& collection = A::get(entity);
    for (int pass = 0; pass < maxPasses; ++pass) {
      std::uint32_t const version = collection.version();
      for (auto at = collection.begin(); at; ++at) {
        // A reactor has ended the link; without its adapters every child would look stale.
        if (!adapter.nboAttrLogOut()) return;
        if (!Log::isStale(adapter, *at)) continue;
        StateAdapter::FlagAnchor const silent(adapter, Qor::AdapterFlag::entityReactorActive);
        A::del(entity, at);
      }
      if (collection.version() == version) return;
    }
    Qor::throwInternalException("a reactor keeps adding to " + entity.fullName() + "/" + A::name +
                                " what the peer has deleted");
  }
};

}  // namespace Routing::Msdp
