// The queue. Where a member lands depends on all the others, so single changes are sent only while
// the mirror has seen every earlier one; once anything is owed, the queue is sent whole.
#pragma once

#include "msdp/attrlog/ValueLog.h"

namespace Routing::Msdp {

template <class A>
struct QueueLog : ElementLog<A, QueueLog<A>> {
  using Base = ElementLog<A, QueueLog>;
  using Index = KeyOf<A>;
  using Value = typename Base::Value;
  using Gate = StateAdapter::Gate;
  using Marker = Qor::StreamAdapter::AttrTransactionType;
  using Transfer = StateAdapter::QueueTransfer;

  static void writeElement(StateAdapter& adapter, Index index, Value const& value,
                           bool isDeletion) {
    if (adapter.gateChange(tagOf<A>) != Gate::open || adapter.holdsBackQueue()) return;
    if (!adapter.mayWriteNow(tagOf<A>)) return adapter.dirtyIs(tagOf<A>, true);
    Base::send(adapter, index, value, isDeletion);

    // An emptied queue falls back on a next index that was overwritten with a lower one. The mirror
    // was only ever told the index that an append would have used.
    auto const& queue = Base::members(adapter);
    bool const fellBack =
        queue.headIndex() <= index && queue.headIndex() != static_cast<Index>(index + 1);
    if (isDeletion && queue.empty() && fellBack) adapter.sendQueueIndices();
  }

  static bool transfer(StateAdapter& adapter) {
    Gate const gate = adapter.gate(tagOf<A>);
    if (gate != Gate::open) return gate != Gate::busy;
    if (adapter.holdsBackQueue()) {
      adapter.giveUpTransfer(A::id);
      return true;
    }
    if (!adapter.flow()) return Base::sendWithoutMarkers(adapter);

    auto const progress = Base::sendMembers(adapter);
    if (progress == Base::Progress::interrupted) return false;
    if (progress == Base::Progress::stoppedAfterLast || adapter.flow()->attrId() == A::id) {
      adapter.sendTransactionMarker(A::id, Marker::commit, 0);
      // Placing and sweeping the members has moved the mirror's indices.
      adapter.sendQueueIndices();
    }
    return true;
  }

  static void apply(StateAdapter& adapter, Index index, Value const& value) {
    Transfer const transfer = adapter.incomingQueue();
    if (transfer == Transfer::none) return A::set(entityOf<A>(adapter), index, value);
    adapter.incomingQueueIs(Transfer::underWay);
    A::restore(entityOf<A>(adapter), index, value, transfer == Transfer::awaitingHead);
  }

  /// The other side of the fall back above: here the next index was overwritten, and the peer, who
  /// knew only the one that an append would have used, has emptied the queue.
  static void readDeletion(StateAdapter& adapter, IncomingRecord const& record) {
    auto& owner = entityOf<A>(adapter);
    auto const& queue = A::get(owner);
    Index const next = queue.nextIndex();
    std::uint32_t const version = queue.version();
    Base::readDeletion(adapter, record);
    bool const emptied = queue.empty() && queue.version() == version + 1;
    if (!emptied || queue.nextIndex() == next) return;

    StateAdapter::FlagAnchor const silent(adapter, Qor::AdapterFlag::entityReactorActive);
    A::Owner::Attr::Own::forEach([&]<class Row>() {
      if constexpr (Row::kind == Kind::QueueIndices) Row::set(owner, ValueOf<Row>(next, next));
    });
  }

  static void transact(StateAdapter& adapter, Marker type) {
    Base::transact(adapter, type);
    adapter.incomingQueueIs(type == Marker::begin ? Transfer::awaitingHead : Transfer::none);
  }
};

}  // namespace Routing::Msdp
