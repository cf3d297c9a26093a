// A state adapter mirrors one entity onto one output, and applies what comes back.
//
// This base is all that is the same for the thirteen types; it works on the type's table of logged
// attributes. Its life cycle and the write gating are in this folder. The flush, the reader and the
// transactions are in attrlog/, as are the writers for each kind of attribute.
#pragma once

#include <span>

#include "msdp/model/OwnedReactor.h"
#include "msdp/platform/qor/attrlog/Demuxer.h"
#include "msdp/stateadapter/LoggedAttribute.h"

namespace Routing::Msdp {

class QOR_EXPORT StateAdapter : public ReactorOwner<Qor::Entity::QorNboAttrLogSa> {
 public:
  using FlowOut = OutputFlow;
  using Out = Qor::NboAttrLog::Out;

  virtual std::span<LoggedAttribute const> attributes() const = 0;
  /// The attribute that a record with this identifier is for, or null.
  LoggedAttribute const* attribute(Qor::AttributeId id) const {
    for (LoggedAttribute const& row : attributes()) {
      if (row.isNamedBy(id)) return &row;
    }
    return nullptr;
  }

  OutputFlow* flow() const { return static_cast<OutputFlow*>(flowOut().get()); }

  virtual void onIsNondestructing();

  void syncModeIs(SyncMode mode) override;
  /// Also takes the children's adapters off the output that this one was on.
  void doRemountSelf(Qor::Ptr<Out> const& out) override;
  void freeResyncState(Qor::Ptr<Qor::NboAttrLog::FlowOut> const& flow) override;
  void doNotification(Qor::AttributeId id, void* key) override;

  Qor::AttributeId handleAttrFlowOut(Qor::AttributeId from) override;
  void qorInstantiateSerialize() override;
  void handleAttrDeserialization(Qor::AttributeId id, DeserializationOptions options, unsigned size,
                                 Qor::Ptr<Qor::NboAttrLog::In> const& in) override;
  void handleAttrTransaction(Qor::AttributeId id, AttrTransactionType type,
                             unsigned count) override;

  // The write gating, through which every writer goes.

  enum class Gate {
    busy,      ///< Nothing may be written now, but what is owed stays owed.
    fromPeer,  ///< This change came from the peer; sending it back would echo it for ever.
    muted,     ///< Nothing is written and nothing is owed.
    open,
  };

  /// Throws when the adapter is read-only and would be open otherwise.
  Gate gate(AttributeTag const& attribute) {
    namespace Flag = Qor::AdapterFlag;
    if (hasFlag(Flag::changingSyncMode)) return Gate::busy;
    if (hasFlag(Flag::entityReactorActive)) return Gate::fromPeer;
    if (handlingFlowInFor(attribute.id)) return Gate::busy;
    if (hasFlag(Flag::markedForSweep | Flag::muted) || !hasFlag(Flag::enabled)) return Gate::muted;
    if (!nboAttrLogOut() || !qorNotifierEntity()) return Gate::muted;
    if (hasFlag(Flag::readOnly)) refuseLocalChange(attribute);
    return Gate::open;
  }

  /// The gate for one change. The peer's own is silent once, so the next change is sent.
  Gate gateChange(AttributeTag const& attribute) {
    Gate const result = gate(attribute);
    if (result == Gate::fromPeer) flagIs(Qor::AdapterFlag::entityReactorActive, false);
    return result;
  }

  /// Behind an open gate: whether to write at once. If not, there is a flow to owe the change in.
  bool mayWriteNow(AttributeTag const& attribute) {
    bool const room = nboAttrLogOut()->hasSufficientBuffer();
    if (flow()) return prepareImmediateTransmission(attribute.id, !room);
    if (room && !hasFlag(Qor::AdapterFlag::alwaysDefer)) return true;
    flowFor(attribute.id);
    return false;
  }

  /// The flow, made with `id` as its current attribute if there is none. Null only on an output
  /// that has no demultiplexer, where nothing can be owed.
  OutputFlow* flowFor(Qor::AttributeId id);

  /// Sets or clears a dirty bit, if there is a flow.
  void dirtyIs(AttributeTag const& attribute, bool dirty) const {
    if (flow()) flow()->bitIs(attribute.bit, dirty);
  }

  /// The flags for a child's adapter.
  Qor_BitSet inheritedFlags() const {
    return qor_bitSet() & inheritedFlagsMask() & Qor_BitSet::notificationBitMask();
  }

  // A queue that arrives whole is put in order as it comes. The entity's other adapters cannot pass
  // that on member by member, so they wait and send it whole too.

  enum class QueueTransfer : std::uint8_t { none, awaitingHead, underWay };
  QueueTransfer incomingQueue() const { return incomingQueue_; }
  void incomingQueueIs(QueueTransfer state);
  /// For a writer: true while the queue arrives on another adapter. It is then owed afterwards.
  bool holdsBackQueue() const;
  /// Writes the queue's two indices.
  void sendQueueIndices();

 protected:
  StateAdapter(Qor_BitSet flags, unsigned syncMode, Qor::Ptr<Out> const& out,
               Qor::PtrInterface* entry)
      : ReactorOwner(flags, syncMode, out, entry) {}

  /// For the constructor of the most derived class.
  void start(Qor::Ptr<Qor::Entity::NotifieeConst> reactor, Qor::Entity const* entity);

  bool isSentWhole(Qor::AttributeId id) const override;
  void onInputGivenUp() override { incomingQueueIs(QueueTransfer::none); }

 private:
  void refuseLocalChange(AttributeTag const& attribute);
  void runImpliedTransactions();
  void oweQueue();

  QueueTransfer incomingQueue_ = QueueTransfer::none;
};

/// The entity of an adapter of A's type.
template <class A>
typename A::Owner& entityOf(StateAdapter const& adapter) {
  return static_cast<typename A::Owner&>(*adapter.qorNotifierEntity());
}

/// Calls the adapter's virtual change handler for A.
template <class A>
void callHandler(StateAdapter& adapter, auto const&... key) {
  A::handle(static_cast<typename A::Owner::QorNboAttrLogSa&>(adapter), key...);
}

/// The entity's adapter on the output, if it is one of X's own.
template <class X>
Qor::Ptr<typename X::QorNboAttrLogSa> adapterOn(X const& entity,
                                                Qor::Ptr<Qor::NboAttrLog::Out const> const& out) {
  return Qor::dynamicCast<typename X::QorNboAttrLogSa>(entity.qorNboAttrLogSa(out));
}

}  // namespace Routing::Msdp
