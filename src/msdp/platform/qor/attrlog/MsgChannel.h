// Message channels let a process watch what its attribute logs are doing. They are optional: a Link
// gives its adapters no entry, and there is no constrainer until the process sets one.
#pragma once

#include "msdp/platform/qor/Dir.h"
#include "msdp/platform/qor/attrlog/Record.h"

namespace Qor::MsgChannel {

using Mode = MountMode;

/// Tells which child a child-add record is creating at this moment.
class QOR_EXPORT Constrainer : public PtrInterface {
 public:
  /// Shared by the adapters of one tree, whose readers keep its mode.
  class QorEntry : public PtrInterface {
   public:
    Mode mode() const { return mode_; }
    void modeIs(Mode mode) { mode_ = mode; }

   private:
    Mode mode_ = Mode::none;
  };

  EntityId deserializingEid() const { return eid_; }
  void deserializingEidIs(EntityId id) { eid_ = id; }
  Entity* deserializingInParent() const { return parent_; }
  void deserializingInParentIs(Entity* parent) { parent_ = parent; }

 private:
  EntityId eid_;
  Entity* parent_ = nullptr;
};

/// The process's constrainer, or null.
QOR_EXPORT Ptr<Constrainer> const& constrainer();
QOR_EXPORT void constrainerIs(Ptr<Constrainer> constrainer);

/// Names a child and its parent to the constrainer, if there is one, for the length of a scope.
class QOR_EXPORT DeserializingEidAnchor {
 public:
  DeserializingEidAnchor(EntityId const& eid, Entity* parent);
  DeserializingEidAnchor(DeserializingEidAnchor const&) = delete;
  DeserializingEidAnchor& operator=(DeserializingEidAnchor const&) = delete;
  ~DeserializingEidAnchor() { swapWithConstrainer(); }

 private:
  void swapWithConstrainer() noexcept;

  Ptr<Constrainer> constrainer_;
  EntityId eid_;
  Entity* parent_;
};

}  // namespace Qor::MsgChannel
