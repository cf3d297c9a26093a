// An entity: a counted object with a name, a place in a tree, and notifiees that hear its changes.
//
// A parent holds its children; a child's link to its parent is not counted, and the parent clears
// it before it goes. An entity, its tree and their notifiees are used by one thread at a time.
#pragma once

#include "msdp/collections/ListRaw.h"
#include "msdp/collections/Notifiee.h"
#include "msdp/collections/ValidPtr.h"

namespace Qor {

namespace NboAttrLog {
class Out;
}

class QOR_EXPORT Entity : public PtrInterface {
 public:
  class NotifieeConst;
  /// The state adapter, which mirrors an entity onto one attribute-log output.
  class QorNboAttrLogSa;
  using Qor_BitSet = PtrInterface::NotifieeConst::Qor_BitSet;

  static QorType const* _fwkType();
  QorType const* fwkType() const override { return _fwkType(); }

  virtual Name name() const { return name_; }
  /// For messages: the way down from the root, such as /status/vrfStatus['blue'].
  String8 fullName() const;

  /// Null for a root, and for a member that has been removed.
  Ptr<Entity> parent() const { return parent_; }
  /// For the collection that takes or gives up this entity. Notifies nobody.
  void parentIs(Ptr<Entity> const& parent);
  /// The parent's collection that this entity was made for.
  AttributeId parentAttrId() const { return parentAttrId_; }
  void parentAttrIdIs(AttributeId id) { parentAttrId_ = id; }

  /// The attribute's name; "attribute N" for an identifier that has none.
  virtual String8 attributeString(AttributeId id) const;

  void isNondestructingIs(bool nondestructing) override;
  void zeroReferencesIs(bool) override;

  /// The registered notifiees in the order in which they hear a change: the state adapters'
  /// reactors, newest first, then all others, oldest first.
  ListRaw<NotifieeConst> const& notifiees() const { return notifiees_; }

  // An entity has at most one state adapter on each output. A Link makes and removes them; by
  // default an entity cannot have any.

  virtual bool qorHasAttrLogInterface() const { return false; }
  /// The adapter on `out`, or null.
  virtual Ptr<QorNboAttrLogSa> qorNboAttrLogSa(Ptr<NboAttrLog::Out const> const& out) const;
  /// Another adapter of this entity that serves the same message channel, or null.
  virtual Ptr<QorNboAttrLogSa> qorNboAttrLogSaForMsgChannel(
      Ptr<QorNboAttrLogSa> const& adapter) const;
  /// Gives the adapter on `out` these notification flags, making it first if need be. A new one
  /// has no entity id yet, so nothing but the result keeps it alive.
  virtual ValidPtr<QorNboAttrLogSa> qorNboAttrLogSaIs(Qor_BitSet flags, unsigned syncMode,
                                                      Ptr<NboAttrLog::Out> const& out,
                                                      PtrInterface* entry);
  /// Takes the adapter on `out` out of its demultiplexer and gives it; null when there is none.
  virtual Ptr<QorNboAttrLogSa> qorNboAttrLogSaDel(Ptr<NboAttrLog::Out const> const& out);

 protected:
  explicit Entity(Name name = {}) : name_(std::move(name)) {}
  ~Entity() override;

  Name const& storedName() const { return name_; }
  /// The text form of this entity's key in its parent's collection, for fullName.
  virtual String8 keyText() const { return {}; }
  virtual void handleParent(Ptr<Entity> const& /*parent*/) {}
  /// Called once the last reference has gone and the adapters have left. The destructor would be
  /// too late: the handlers that run here may keep the entity.
  virtual void releaseChildren() {}

  /// The notification walk: calls `handler(notifiee)` for each notifiee that is registered now. An
  /// exception goes to that notifiee's onNotificationException(id), and the walk goes on.
  template <class Handler>
  void notifyAll(AttributeId id, Handler const& handler) const {
    if (notifiees_.empty()) return;
    walkNotifiees(id, &handler, [](void const* context, NotifieeConst& notifiee) {
      (*static_cast<Handler const*>(context))(notifiee);
    });
  }

 private:
  void walkNotifiees(AttributeId id, void const* context,
                     void (*call)(void const*, NotifieeConst&)) const;
  PtrInterface::NotifieeConst** weakNotifiees() const override { return &weakNotifiees_; }

  AttributeId parentAttrId_ = FwkAttr::creation;
  Name name_;
  Entity* parent_ = nullptr;
  mutable ListRaw<NotifieeConst> notifiees_;
  mutable PtrInterface::NotifieeConst* weakNotifiees_ = nullptr;
};

/// Hears an entity while it both names it, notifierIs, and is registered, isRegisteredNotifieeIs.
/// A handler may change entities, and may register, unregister and release notifiees.
class QOR_EXPORT Entity::NotifieeConst : public PtrInterface::NotifieeConst,
                                         public ListRawMember<Entity::NotifieeConst> {
 public:
  ~NotifieeConst() override;

  /// An object that is no entity counts as null.
  void notifierIs(Ptr<PtrInterface const> const& notifier) override;
  void isRegisteredNotifieeIs(bool registered) const override;
  /// The notifier's name.
  String8 name() const override;

  virtual void onIsNondestructing() {}
  /// These two are never called, not even when the parent changes.
  virtual void onParent() {}
  virtual void onVersion() {}

  /// For a reactor that listens on behalf of an owner: names the owner, without holding it.
  virtual void qorReactorAdapterIs(Ptr<PtrInterface::NotifieeConst> const& /*owner*/) {}

 protected:
  Entity const* entity() const { return static_cast<Entity const*>(rawNotifier()); }
  /// notifierIs for a caller that has checked the type.
  void entityIs(Entity const* entity);
  /// True in the notifiee class of an entity type, whose notifierIs takes only that type. Any other
  /// notifiee may name an entity but never joins its list: the walk would call handlers it lacks.
  virtual bool hasChangeHandlers() const { return false; }

 private:
  void link() const;
  void unlink() const;
};

}  // namespace Qor
