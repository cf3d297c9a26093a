// The base of the state adapters: the rules by which the attribute log lets one write and read.
#pragma once

#include <cstdlib>

#include "msdp/platform/qor/attrlog/StreamAdapter.h"

namespace Qor {

class QOR_EXPORT Entity::QorNboAttrLogSa : public StreamAdapter {
 public:
  bool isStreamAdapter() const final { return true; }

  /// The start-up step of an adapter that this end announces.
  virtual void qorOnInit() { doAssignEntityId(); }

  /// Whether a read-only adapter or proxy may be written after all.
  virtual bool convertedToWritable(bool /*force*/) { return false; }
  /// Throws "write-update from readonly proxy" unless the peer may write the attribute.
  void requirePeerMayWrite(AttributeId id) {
    if (hasFlag(AdapterFlag::readOnlyProxy)) refuseUnlessWritable(id);
  }

  /// Asked by a writer that has a flow: may this change go out at once? Inside a flush always.
  /// Outside, never for what is sent whole, whose transfer is given up if it is under way, or the
  /// change would be lost; for the rest, unless `mustWait`.
  bool prepareImmediateTransmission(AttributeId id, bool mustWait) {
    if (hasFlag(AdapterFlag::flushing)) return true;
    if (!isSentWhole(id)) return !mustWait;
    giveUpTransfer(id);
    return false;
  }

  void sendTransactionMarker(AttributeId id, AttrTransactionType type, unsigned count);
  /// Overrides call this last. It closes the attribute's inbound flow at a commit or an abort.
  virtual void handleAttrTransaction(AttributeId id, AttrTransactionType type, unsigned count);

  /// Hands the adapter one record, and reports its attribute as being handled meanwhile.
  void deliver(AttributeId id, unsigned size, Ptr<NboAttrLog::In> const& in = nullptr);
  /// True until the adapter has heard the change that an incoming record makes to this attribute,
  /// and no longer: what a reactor changes after that must be sent. A re-send makes no change, so
  /// there it is true throughout.
  bool handlingFlowInFor(AttributeId id) const noexcept {
    return handling_.id == id && (handling_.resend || hasFlag(AdapterFlag::entityReactorActive));
  }

  /// The entity takes those constructor arguments of `announced`, an entity of its own type, that
  /// have setters. Nothing is echoed.
  virtual void doAdoptArguments(Entity const& announced) = 0;

  class HandlingFlowInAnchor;
  class HandlingScheduledFlowOutAnchor;
  class FlagAnchor;

 protected:
  using StreamAdapter::StreamAdapter;

  /// Strings and queues: a change while one is owed makes all of it owed again.
  virtual bool isSentWhole(AttributeId id) const = 0;

 private:
  struct Handling {
    AttributeId id = 0;
    bool resend = false;
  };

  void refuseUnlessWritable(AttributeId id);

  Handling handling_;
};

/// Reports an attribute as being handled for the length of a scope.
class Entity::QorNboAttrLogSa::HandlingFlowInAnchor {
 public:
  HandlingFlowInAnchor(QorNboAttrLogSa& adapter, AttributeId id, bool resend)
      : adapter_(&adapter), outer_(std::exchange(adapter.handling_, {std::abs(id), resend})) {}
  HandlingFlowInAnchor(HandlingFlowInAnchor const&) = delete;
  HandlingFlowInAnchor& operator=(HandlingFlowInAnchor const&) = delete;
  ~HandlingFlowInAnchor() { adapter_->handling_ = outer_; }

 private:
  Ptr<QorNboAttrLogSa> adapter_;
  Handling outer_;
};

/// Sets a flag for the length of a scope, and leaves it clear.
class Entity::QorNboAttrLogSa::FlagAnchor {
 public:
  FlagAnchor(StreamAdapter& adapter, std::uint32_t flag) : adapter_(&adapter), flag_(flag) {
    adapter_->flagIs(flag_, true);
  }
  FlagAnchor(FlagAnchor const&) = delete;
  FlagAnchor& operator=(FlagAnchor const&) = delete;
  ~FlagAnchor() { adapter_->flagIs(flag_, false); }

 private:
  Ptr<StreamAdapter> adapter_;
  std::uint32_t flag_;
};

/// The scope of a flush. While an adapter with a flow is in it, every writer writes at once.
class Entity::QorNboAttrLogSa::HandlingScheduledFlowOutAnchor {
 public:
  explicit HandlingScheduledFlowOutAnchor(QorNboAttrLogSa& adapter)
      : adapter_(&adapter),
        out_(adapter.nboAttrLogOut()),
        wasFlushing_(adapter.hasFlag(AdapterFlag::flushing)) {
    flushingIs(static_cast<bool>(adapter.flowOut()));
  }
  HandlingScheduledFlowOutAnchor(HandlingScheduledFlowOutAnchor const&) = delete;
  HandlingScheduledFlowOutAnchor& operator=(HandlingScheduledFlowOutAnchor const&) = delete;
  ~HandlingScheduledFlowOutAnchor() { flushingIs(wasFlushing_); }

 private:
  void flushingIs(bool flushing) noexcept {
    adapter_->flagIs(AdapterFlag::flushing, flushing);
    if (out_) out_->flushingIs(flushing);
  }

  Ptr<QorNboAttrLogSa> adapter_;
  Ptr<NboAttrLog::Out> out_;
  bool wasFlushing_;
};

}  // namespace Qor
