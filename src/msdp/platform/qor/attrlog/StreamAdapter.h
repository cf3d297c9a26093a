// An adapter's place on an attribute log: its output, its entity id and its output flow.
//
// An adapter is mounted once it has an entity id; from then on the demultiplexer holds it. The
// virtual operations are those through which the log drives it.
#pragma once

#include "msdp/platform/qor/attrlog/FlowOut.h"
#include "msdp/platform/qor/attrlog/MsgChannel.h"

namespace Qor {

class QorAttr;

class QOR_EXPORT StreamAdapter : public PtrInterface::NotifieeConst {
 public:
  enum class SyncMode : std::uint8_t { unknown = 0, synced = 1, syncing = 2 };
  /// Any other number is a RangeException.
  static SyncMode SyncModeInstance(unsigned number);

  enum class AttrTransactionType : std::uint8_t { begin = 0, abort = 1, commit = 2 };
  /// None are defined.
  using DeserializationOptions = std::uint32_t;

  /// The flags that a child's adapter takes from its parent's.
  static constexpr Qor_BitSet inheritedFlagsMask() noexcept { return 0xffffc3cf; }

  /// The flow leaves the link's queue, even if somebody else keeps it.
  ~StreamAdapter() override { currentFlowIs(nullptr); }

  /// Null after the adapter has been taken off its output.
  Ptr<NboAttrLog::Out> const& nboAttrLogOut() const noexcept { return out_; }
  NboAttrLog::Demuxer* streamDemuxer() const noexcept { return out_ ? out_->demuxer() : nullptr; }

  PtrInterface* msgChannel() const noexcept { return msgChannel_.get(); }
  /// Sets the mode of the message-channel entry, if there is one.
  void msgChannelModeIs(MsgChannel::Mode mode) const;

  SyncMode syncMode() const noexcept { return syncMode_; }
  virtual void syncModeIs(SyncMode mode) { syncMode_ = mode; }

  /// Null when the adapter has none, or a weak one's has gone.
  Entity* qorNotifierEntity() const {
    return const_cast<Entity*>(static_cast<Entity const*>(rawNotifier()));
  }

  // The entity id.

  /// The id under which this adapter writes.
  EntityId entityId() const noexcept { return entityId_; }
  /// The id that this end drew, if it did. It stays valid for incoming records beside a peer's id,
  /// because both ends may have added the same key at once.
  EntityId drawnEntityId() const noexcept { return drawnId_; }
  /// Whether the id was taken over from the peer.
  bool hasUnifiedEntityId() const noexcept { return unified_; }
  /// Draws an id and mounts the adapter, unless it has one. May throw EntityIdUnavailableException.
  void doAssignEntityId();
  /// Mounts the adapter under an id that the peer has announced. An earlier id of the peer's is
  /// given up, with whatever was under way in either direction.
  void doEntityIdIs(EntityId const& id, Ptr<NboAttrLog::Demuxer> const& demuxer, bool unified);
  /// Moves the adapter to another output under a new id, or with null takes it off its output.
  /// What it owed is forgotten.
  virtual void doRemountSelf(Ptr<NboAttrLog::Out> const& out);

  // Sending.

  Ptr<NboAttrLog::FlowOut> const& flowOut() const noexcept { return flow_; }
  /// For the demultiplexer, which makes and drops flows.
  void currentFlowIs(Ptr<NboAttrLog::FlowOut> flow) noexcept;
  /// Makes a flow of the adapter's type that owes the attributes from `start` on.
  virtual Ptr<NboAttrLog::FlowOut> flowOutIs(Ptr<NboAttrLog::Out> const& out,
                                             ConnectDesc const& desc, bool option,
                                             AttributeId start) = 0;

  /// Writes the creation record, and owes everything.
  virtual void doSerializeOrphan() = 0;
  /// Gives the adapter a flow that owes everything, in place of any it has. Writes nothing.
  void doThis();
  /// Whether a child that is announced now is started, with doThis, by the writer itself.
  bool startsChildren() const noexcept {
    return syncMode_ == SyncMode::syncing || hasFlag(AdapterFlag::flushing);
  }
  /// Starts a child that has just been announced where the writer does not: its whole state must
  /// always follow, since some of it comes from this end's clock.
  void doFixChildFlags(Ptr<StreamAdapter> const& child) const {
    if (!startsChildren()) child->doThis();
  }

  /// The flush: writes what is owed from `from` on, and gives the attribute at which to go on, or
  /// 0 when it has passed the last.
  virtual AttributeId handleAttrFlowOut(AttributeId from) = 0;
  /// Whether a flush may start another record.
  bool continueFlowOut() const noexcept { return out_ && out_->hasRoomForMessage(); }
  /// Announces the children, whether or not they are owed.
  virtual void qorInstantiateSerialize() = 0;
  /// Drops the bookmark or the parked string of the flow's current attribute.
  virtual void freeResyncState(Ptr<NboAttrLog::FlowOut> const& flow) = 0;
  /// If the attribute's transfer was interrupted, it will be aborted and start again.
  void giveUpTransfer(AttributeId id);
  /// Runs the adapter's change handler for the attribute; `key` points to a collection's key.
  virtual void doNotification(AttributeId id, void* key) = 0;

  /// Refuses a local change on a read-only adapter. The record may be null.
  [[noreturn]] void doThrowReadOnly(Ptr<QorAttr const> const& attribute) const;

  // Receiving.

  /// Reads one record's `size` bytes. Without `in` they are read from the reverse log and applied;
  /// with it they are dropped, and the entity's own value is sent again.
  virtual void handleAttrDeserialization(AttributeId id, DeserializationOptions options,
                                         unsigned size, Ptr<NboAttrLog::In> const& in) = 0;
  /// For an identifier that the type does not know: the record is counted, and stays unread.
  void doBaseQorNboAttrLogSaMsg(AttributeId id, DeserializationOptions options, unsigned size,
                                Ptr<NboAttrLog::In> const& in) const;
  /// Whether the peer may write this attribute of a read-only proxy all the same.
  virtual bool readOnlyRemoteOk(AttributeId /*id*/) const { return false; }

  /// An exception in a writer fails the link: the mirror would go stale in silence otherwise.
  using PtrInterface::NotifieeConst::onNotificationException;
  void onNotificationException(AttributeId id) override;
  void onZeroReferences() override { unmount(); }
  void qorOnNotifierRemoved() override;

  /// Takes this adapter alone off its output. The demultiplexer may have held its last reference.
  void unmount();

 protected:
  StreamAdapter(Qor_BitSet flags, unsigned syncMode, Ptr<NboAttrLog::Out> out, PtrInterface* entry);

  /// What the peer was sending under the adapter's id will not be finished.
  virtual void onInputGivenUp() {}
  void qorOnNotifierGone() noexcept override { unmount(); }

 private:
  void giveUpTransfers();

  SyncMode syncMode_;
  bool unified_ = false;
  EntityId entityId_;
  EntityId drawnId_;
  Ptr<NboAttrLog::Out> out_;
  Ptr<NboAttrLog::FlowOut> flow_;
  Ptr<PtrInterface> msgChannel_;
};

}  // namespace Qor
