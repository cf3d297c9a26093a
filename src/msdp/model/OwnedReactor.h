// How a state adapter and a generic wrapper hear their entity.
//
// Neither is in the entity's notifiee list itself. Each owns a reactor that is: a weak, registered
// notifiee with a plain pointer back. The two are switched on and off together, whichever is told.
#pragma once

#include "msdp/model/ForwardedHandlers.h"

namespace Routing::Msdp {

/// The reactor's side. `Derived` supplies heard and heardWhole (see ForwardedHandlers), and tests
/// owner() first: a notification walk may keep a reactor for a moment after its owner has gone.
template <class X, class Owner, class Derived>
class OwnedReactor : public ForwardedHandlers<X, Derived, typename X::Notifiee> {
  using Base = ForwardedHandlers<X, Derived, typename X::Notifiee>;
  using AnyNotifiee = Qor::PtrInterface::NotifieeConst;

 public:
  OwnedReactor(Qor::Ptr<X> const& entity, Qor::Ptr<Owner> const& owner) : owner_(owner.get()) {
    this->isWeakReferenceIs(true);
    this->isRegisteredNotifieeIs(true);
    this->entityIs(entity.get());
  }

  AnyNotifiee* qorRawReactor() const final { return owner_; }
  Qor::Ptr<Owner> qorReactorAdapter() const { return owner_; }
  void qorReactorAdapterIs(Qor::Ptr<AnyNotifiee> const& owner) final {
    owner_ = dynamic_cast<Owner*>(owner.get());
  }

  /// Takes an X only, not its base type: the owner reads X's attributes.
  void notifierIs(Qor::Ptr<Qor::PtrInterface const> const& notifier) final {
    this->entityIs(dynamic_cast<X const*>(notifier.get()));
  }

  void hasNotificationActiveIs(bool active) final {
    if (active == this->hasNotificationActive()) return;
    Base::hasNotificationActiveIs(active);
    if (owner_ && !this->qorMarkedForDeletion()) owner_->hasNotificationActiveIs(active);
  }

  /// The mark changes last, so becoming a zombie switches the owner off, but reviving leaves it.
  void qorDoZombieReactors(bool zombie) final {
    if (zombie == this->qorMarkedForDeletion()) return;
    if (this->entity()) hasNotificationActiveIs(!zombie);
    this->qorMarkedForDeletionIs(zombie);
  }

  void onZeroReferences() final {
    if (Qor::Ptr<Owner> const owner = owner_) owner->onZeroReferences();
    hasNotificationActiveIs(false);
  }

  using Base::onNotificationException;
  void onNotificationException(Qor::AttributeId id) final {
    if (Qor::Ptr<AnyNotifiee> const owner = owner_) owner->onNotificationException(id);
  }

 protected:
  Owner* owner() const { return owner_; }

 private:
  Owner* owner_;
};

/// The owner's side. `Base` is a Qor::PtrInterface::NotifieeConst.
template <class Base>
class ReactorOwner : public Base {
 public:
  using Base::Base;
  ~ReactorOwner() override {
    if (!reactor_) return;
    reactor_->isRegisteredNotifieeIs(false);
    reactor_->notifierIs(nullptr);
    reactor_->qorReactorAdapterIs(nullptr);
  }

  /// An object that is not of the owner's entity type counts as null.
  void notifierIs(Qor::Ptr<Qor::PtrInterface const> const& notifier) override {
    reactor_->notifierIs(notifier);
    this->storeNotifier(reactor_->notifier().get());
    this->isRegisteredNotifieeIs(false);
  }

  void hasNotificationActiveIs(bool active) override {
    if (active == this->hasNotificationActive()) return;
    Base::hasNotificationActiveIs(active);
    if (reactor_) reactor_->hasNotificationActiveIs(active);
  }

  void qorDoZombieReactors(bool zombie) override {
    if (zombie == this->qorMarkedForDeletion()) return;
    if (reactor_) reactor_->qorDoZombieReactors(zombie);
    this->qorMarkedForDeletionIs(zombie);
  }

  Qor::Entity::NotifieeConst* reactor() const { return reactor_.get(); }

 protected:
  /// For the constructor of the most derived class, with a reactor that hears `entity`.
  void listenThrough(Qor::Ptr<Qor::Entity::NotifieeConst> reactor, Qor::Entity const* entity) {
    reactor_ = std::move(reactor);
    this->storeNotifier(entity);
  }

 private:
  Qor::Ptr<Qor::Entity::NotifieeConst> reactor_;
};

}  // namespace Routing::Msdp
