/*
 * Ties a notifiee to its notifier: by a counted reference when strong, by a place in the
 * notifier's chain, if it has one, when weak. Changes undo the old tie before making the new one.
 */
#include "msdp/collections/Notifiee.h"

namespace Qor {

PtrInterface::NotifieeConst::~NotifieeConst() { storeNotifier(nullptr); }

void PtrInterface::NotifieeConst::notifierIs(Ptr<PtrInterface const> const& notifier) {
  storeNotifier(notifier.get());
}

void PtrInterface::NotifieeConst::storeNotifier(PtrInterface const* notifier) noexcept {
  if (notifier == notifier_) return;
  // Holds any strong reference until return, so a notifier that dies of its release finds this
  // notifiee already moved on.
  auto const old = letGoOfNotifier();
  notifier_ = notifier;
  holdNotifier();
}

void PtrInterface::NotifieeConst::isWeakReferenceIs(bool weak) {
  if (weak == weak_) return;
  // Must precede the change of weak_, which decides what kind of tie is undone.
  auto const old = letGoOfNotifier();
  weak_ = weak;
  holdNotifier();
}

void PtrInterface::NotifieeConst::holdNotifier() noexcept {
  if (!notifier_) return;
  if (!weak_) {
    notifier_->referencesInc();
  } else if (NotifieeConst** chain = notifier_->weakNotifiees()) {
    nextWeak_ = std::exchange(*chain, this);
  }
}

Ptr<PtrInterface const> PtrInterface::NotifieeConst::letGoOfNotifier() noexcept {
  if (!weak_) return Ptr<PtrInterface const>::adopt(notifier_);
  if (NotifieeConst** link = notifier_ ? notifier_->weakNotifiees() : nullptr) {
    while (*link != this) link = &(*link)->nextWeak_;
    *link = nextWeak_;
  }
  return nullptr;
}

void PtrInterface::NotifieeConst::releaseWeakNotifiees(NotifieeConst*& chain) noexcept {
  while (NotifieeConst* notifiee = chain) {
    // Unlinked and cleared before the call, so the notifiee's destructor would find no notifier to
    // let go of.
    chain = notifiee->nextWeak_;
    notifiee->notifier_ = nullptr;
    notifiee->qorOnNotifierGone();
  }
}

void PtrInterface::NotifieeConst::hasNotificationActiveIs(bool active) {
  if (active == hasNotificationActive()) return;
  PtrInterface::hasNotificationActiveIs(active);
  if (!active) {
    // Saved first, because unregistering overwrites registered_.
    flagIs(Qor_BitSet::wasRegistered, registered_);
    isRegisteredNotifieeIs(false);
  } else if (hasFlag(Qor_BitSet::wasRegistered)) {
    isRegisteredNotifieeIs(true);
  }
}

}  // namespace Qor
