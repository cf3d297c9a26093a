// A child has an adapter of its own on its parent's output. The parent announces it with a
// child-add record, its constructor arguments and its entity id, and its removal with its key.
#pragma once

#include "msdp/attrlog/Arguments.h"
#include "msdp/attrlog/CollectionLog.h"

namespace Routing::Msdp {

/// Only a root's sync mode is ever sent.
inline constexpr auto childSyncMode = static_cast<unsigned>(Qor::StreamAdapter::SyncMode::synced);

/// Mounts the child's adapter under the entity id of the child-add record that is being applied.
QOR_EXPORT void attachToRecord(StateAdapter const& parent, Qor::Entity& child);

/// The entity id that ends a child-add record, checked, and left unread for attachToRecord.
/// `existing` is the child that has the record's key already, or null.
QOR_EXPORT Qor::EntityId peekEntityId(StateAdapter const& parent, IncomingRecord const& record,
                                      Qor::Entity const* existing);

template <class A>
struct ChildLog : CollectionLog<A, ChildLog<A>> {
  using Base = CollectionLog<A, ChildLog>;
  using Key = KeyOf<A>;
  using Child = typename ValueOf<A>::Member;
  using ChildAdapter = typename Child::QorNboAttrLogSa;
  using Qor_BitSet = Qor::Entity::Qor_BitSet;
  using Out = Qor::NboAttrLog::Out;

  /// Finds or makes the child's adapter on the parent's output, and writes the child-add record.
  static Qor::Ptr<ChildAdapter> adapterIs(StateAdapter const& parent, Qor_BitSet flags,
                                          Child& child, unsigned syncMode,
                                          Qor::PtrInterface* entry) {
    Qor::ValidPtr<Out> const out = parent.nboAttrLogOut();
    Qor::Ptr<ChildAdapter> adapter = adapterOn(child, out);
    if (adapter) {
      adapter->notificationFlagsIs(flags);
      if (adapter->hasFlag(Qor::AdapterFlag::announced)) return adapter;
    } else {
      adapter = Qor::makePtr<ChildAdapter>(flags, &child, syncMode, out, entry);
    }
    adapter->qorOnInit();

    auto header = Base::header(parent, false);
    header.kindCode = Qor::NboAttrLog::RecordKind::childAdd;
    out->nextHeaderIs(header);
    out << Out::TransactToken::begin;
    writeArguments(out, child);
    out << adapter->entityId() << Out::TransactToken::commit;
    return adapter;
  }

  /// Takes the child's adapter off the output, and gives it. Writes nothing.
  static Qor::Ptr<ChildAdapter> adapterDel(Child const* child, Qor::Ptr<Out> const& out) {
    // With a null output the lookup would find the adapter of some other link.
    Qor::Ptr<ChildAdapter> adapter = child && out ? adapterOn(*child, out) : nullptr;
    if (adapter) adapter->doRemountSelf(nullptr);
    return adapter;
  }

  static void detachChildren(StateAdapter& parent, Qor::Ptr<Out> const& out) {
    for (Child const& child : Base::members(parent)) adapterDel(&child, out);
  }

  static void attachChild(StateAdapter& parent, Qor::Entity& entity) {
    auto* const child = dynamic_cast<Child*>(&entity);
    if (!child) Qor::throwRangeException(entity.fullName() + " is no member for " + A::name);
    Qor_BitSet flags = parent.qor_bitSet() & Qor_BitSet::notificationBitMask();
    flags.bitsIs(Qor::AdapterFlag::root, false);
    adapterIs(parent, flags, *child, childSyncMode, parent.msgChannel())->doThis();
  }

  static void writeMember(StateAdapter& parent, Key const& key, Child* child) {
    StateAdapter::Gate const gate = parent.gateChange(tagOf<A>);
    if (gate == StateAdapter::Gate::fromPeer && child) attachToRecord(parent, *child);
    if (gate != StateAdapter::Gate::open) return;
    if (!parent.mayWriteNow(tagOf<A>)) return Base::owe(parent, key);

    if (!child) {
      writeRecord(parent.nboAttrLogOut(), Base::header(parent, true), key);
    } else if (Qor::Ptr<Qor::StreamAdapter> const adapter = announce(parent, *child)) {
      parent.doFixChildFlags(adapter);
      if (parent.startsChildren()) adapter->doThis();
    } else {
      parent.flowFor(A::id)->isPausedIs(true);
      return Base::owe(parent, key);
    }
    Base::forget(parent, key);
  }

  static void read(StateAdapter& parent, IncomingRecord const& record) {
    if (record.isDeletion) return Base::readDeletion(parent, record);
    auto const arguments = nextArguments<Child>(*record.in);
    Key const& key = std::get<0>(arguments);
    if (record.entityIdPosition) record.skipTo(*record.entityIdPosition);

    auto& owner = entityOf<A>(parent);
    std::size_t const idPosition = record.in->readPosition();
    Qor::Ptr<Child> child;
    try {
      Qor::Expect const expected(Qor::Exception::nameInUseId);
      if (!record.writeBack) return callHandler<A>(parent, key);
      child = apply(parent, record, arguments);
    } catch (Qor::NameInUseException const&) {
      record.in->readPositionIs(idPosition);
      silently(parent, [&] { A::del(owner, key); });
      silently(parent, [&] { child = create(owner, arguments); });
    }
    child->qorMarkedForDeletionIs(false);
    parent.msgChannelModeIs(Qor::MsgChannel::Mode::receiving);
  }

  static void mark(StateAdapter const& parent, Child const& child) {
    if (auto const adapter = adapterOn(child, parent.nboAttrLogOut())) {
      adapter->flagIs(Qor::AdapterFlag::markedForSweep, true);
    }
  }

  static bool isStale(StateAdapter const& parent, Child const& child) {
    if (auto const adapter = adapterOn(child, parent.nboAttrLogOut())) {
      return adapter->hasFlag(Qor::AdapterFlag::markedForSweep);
    }
    // One that this end has added, and has had no room to announce, is new rather than stale.
    return !parent.flow() || !dirtyKeysIn<A>(*parent.flow())[child.fwkKey()];
  }

 private:
  /// Null when there is no entity id for the child now.
  static Qor::Ptr<ChildAdapter> announce(StateAdapter const& parent, Child& child) {
    constexpr int maxAttempts = 3;
    for (int attempt = 1;; ++attempt) {
      try {
        Qor::Expect const expected(Qor::Exception::entityIdUnavailableId);
        return adapterIs(parent, parent.inheritedFlags(), child, childSyncMode,
                         parent.msgChannel());
      } catch (Qor::EntityIdUnavailableException const&) {
        return nullptr;
      } catch (Qor::AttrLogRecordException const&) {
        if (attempt == maxAttempts) throw;
      }
    }
  }

  static Qor::Ptr<Child> create(typename A::Owner& owner, auto const& arguments) {
    return std::apply([&](auto const&... value) { return A::set(owner, value...); }, arguments);
  }

  static void silently(StateAdapter& parent, auto const& change) {
    StateAdapter::FlagAnchor const silent(parent, Qor::AdapterFlag::entityReactorActive);
    change();
  }

  /// The parent's own handler attaches the child: for a new one it is the first to be notified. An
  /// existing one is attached before it takes its arguments, so that whatever its reactors change
  /// then, in it or in the parent, is sent like any other change.
  static Qor::Ptr<Child> apply(StateAdapter& parent, IncomingRecord const& record,
                               auto const& arguments) {
    auto& owner = entityOf<A>(parent);
    Key const& key = std::get<0>(arguments);
    Qor::Ptr<Child> const existing = A::get(owner, key);
    Qor::MsgChannel::DeserializingEidAnchor const anchor(
        peekEntityId(parent, record, existing.get()), &owner);

    Qor::Ptr<Child> child = existing ? existing : create(owner, arguments);
    if (parent.hasFlag(Qor::AdapterFlag::entityReactorActive)) callHandler<A>(parent, key);
    if (existing) {
      auto const adapter = existing->qorNboAttrLogSa(parent.nboAttrLogOut());
      adoptArguments(*existing, *Qor::ValidPtr(adapter), arguments);
    }
    return child;
  }
};

}  // namespace Routing::Msdp
