/*
 * Carries changes of an entity to its notifiees and keeps their list in step with what they name
 * and whether they are registered. A change reaches walkNotifiees through notifyAll, which calls
 * the handlers one after another. Notifiees enter and leave the list through link and unlink, so
 * whatever decides membership may change only between the two.
 */
#include "msdp/platform/qor/Entity.h"

#include "msdp/collections/SnapshotIterator.h"

namespace Qor {

Entity::~Entity() {
  notifiees_.deleteAll();
  PtrInterface::NotifieeConst::releaseWeakNotifiees(weakNotifiees_);
}

String8 Entity::fullName() const {
  String8 const key = keyText().empty() ? String8() : "[" + keyText() + "]";
  if (!parent_) return "/" + (name().empty() ? key : name());
  // A keyed child is shown by its collection and key, as in vrfStatus['blue'], and one without a
  // key by its own name.
  return parent_->fullName() + "/" +
         (key.empty() ? name() : parent_->attributeString(parentAttrId_) + key);
}

void Entity::parentIs(Ptr<Entity> const& parent) {
  if (parent == parent_) return;
  parent_ = parent.get();
  if (!parent_) {
    // Only stream adapters are told of the removal. parentAttrId_ still names the collection that
    // was left.
    notifyAll(parentAttrId_, [](NotifieeConst& notifiee) {
      auto const reactor = notifiee.qorReactor();
      if (reactor && reactor->isStreamAdapter()) reactor->qorOnNotifierRemoved();
    });
  }
  handleParent(parent);
}

String8 Entity::attributeString(AttributeId id) const {
  switch (id) {
    case FwkAttr::fwkKey: return "fwkKey";
    case FwkAttr::isNondestructing: return "isNondestructing";
    case FwkAttr::qorHasAttrLogInterface: return "qorHasAttrLogInterface";
    default: return format("attribute %d", id);
  }
}

void Entity::isNondestructingIs(bool nondestructing) {
  if (nondestructing == isNondestructing()) return;
  Ptr<Entity> const self(this);
  PtrInterface::isNondestructingIs(nondestructing);
  notifyAll(FwkAttr::isNondestructing,
            [](NotifieeConst& notifiee) { notifiee.onIsNondestructing(); });
}

void Entity::zeroReferencesIs(bool) {
  notifyAll(FwkAttr::zeroReferences, [](NotifieeConst& notifiee) { notifiee.onZeroReferences(); });
  // A handler above may have taken a new reference; the entity is then no longer dying and keeps
  // its children.
  if (isDying()) releaseChildren();
}

void Entity::walkNotifiees(AttributeId id, void const* context,
                           void (*call)(void const*, NotifieeConst&)) const {
  // A handler may drop the last other reference; the remaining ones still find the entity.
  Ptr<Entity const> const self(this);
  // The walk runs over a snapshot because handlers may register, unregister or release notifiees.
  for (SnapshotIterator<ListRaw<NotifieeConst>> notifiee(notifiees_); notifiee; ++notifiee) {
    try {
      Expect const scope(Exception::anyId);
      call(context, *notifiee);
    } catch (...) {
      try {
        // If this throws too, the exception ends the walk and later notifiees miss the change,
        // unless the entity is dying.
        notifiee->onNotificationException(id);
      } catch (...) {
        // Dropping a reference has no caller to take it.
        if (!isDying()) throw;
      }
    }
  }
}

Entity::NotifieeConst::~NotifieeConst() { unlink(); }

void Entity::NotifieeConst::notifierIs(Ptr<PtrInterface const> const& notifier) {
  entityIs(dynamic_cast<Entity const*>(notifier.get()));
}

void Entity::NotifieeConst::entityIs(Entity const* newEntity) {
  if (newEntity == entity()) return;
  // Keeps the old entity, and so the list that unlink works on, alive until the switch is done.
  Ptr<Entity const> const old(entity());
  unlink();
  storeNotifier(newEntity);
  link();
}

void Entity::NotifieeConst::isRegisteredNotifieeIs(bool registered) const {
  if (registered == isRegisteredNotifiee()) return;
  // Both helpers test the flag, so unlink must run before it changes and link after.
  unlink();
  PtrInterface::NotifieeConst::isRegisteredNotifieeIs(registered);
  link();
}

String8 Entity::NotifieeConst::name() const { return entity() ? entity()->name() : Name(); }

void Entity::NotifieeConst::link() const {
  if (!entity() || !isRegisteredNotifiee() || !hasChangeHandlers()) return;
  // State adapters come first: they must hear a change before any handler can make another.
  auto& self = const_cast<NotifieeConst&>(*this);
  auto const reactor = qorReactor();
  if (reactor && reactor->isStreamAdapter()) {
    entity()->notifiees_.linkAtHead(self);
  } else {
    entity()->notifiees_.linkAtTail(self);
  }
}

void Entity::NotifieeConst::unlink() const {
  // hasChangeHandlers is not asked here: in the destructor the derived part has gone, and the call
  // would give this class's false.
  if (entity() && isRegisteredNotifiee()) entity()->notifiees_.unlink(*this);
}

}  // namespace Qor
