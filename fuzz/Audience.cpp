/*
 * Puts a reactor on each entity of a tree, counts what the reactors hear and, in the meddling
 * manner, undoes some of it. Audience::watch() finds the entity's type, and Reactor::watch() makes
 * the reactor and descends into the child collections. When a child is added later, heard() calls
 * back into the audience. The reactors share its counter and lists by reference.
 */
#include "Audience.h"

#include "msdp/model/ForwardedHandlers.h"

namespace Fuzz {

using namespace Routing::Msdp;

template <class X>
class Audience::Reactor : public ForwardedHandlers<X, Reactor<X>, typename X::Notifiee> {
 public:
  /// Weak, so that entities die when they would without it.
  Reactor(Audience& audience, X& entity) : audience_(audience) {
    this->isWeakReferenceIs(true);
    this->notifierIs(&entity);
    this->isRegisteredNotifieeIs(true);
  }

  static void watch(Audience& audience, X& entity) {
    // An entity that is watched already is skipped along with its children, so that no change
    // counts twice.
    for (auto const& reactor : audience.reactors_) {
      if (reactor->PtrInterface::NotifieeConst::notifier() == &entity) return;
    }
    audience.reactors_.push_back(Qor::makePtr<Reactor>(audience, entity));
    X::Attr::All::forEach([&]<class A>() {
      if constexpr (A::kind == Kind::Children) {
        for (auto& child : A::get(entity)) audience.watch(&child);
      }
    });
  }

  template <class A>
  void heard(auto const&... key) {
    Qor::Ptr<X> const entity = dynamic_cast<X*>(this->notifier().get());
    if constexpr (A::id == Qor::FwkAttr::isNondestructing) {
      // This strong reference keeps the entity until the destructor clears the flag.
      if (entity->isNondestructing()) audience_.nondestructing_.push_back(entity);
    } else if constexpr (A::kind == Kind::Children) {
      // After a deletion the lookup finds no child, and there is nothing to watch.
      if (auto const child = A::get(*entity, key...)) audience_.watch(child);
    }
    // Seldom enough that the answers to answers come to an end.
    constexpr std::size_t meddlingPeriod = 5;
    // The count goes up in either manner. A meddling audience answers changes 5, 10 and 15, except
    // where heardWhole() took that number.
    if (++audience_.changesHeard_ % meddlingPeriod == 0 && audience_.manner_ == Manner::meddling) {
      undo<A>(*entity, key...);
    }
  }

  template <class A>
  void heardWhole() {
    ++audience_.changesHeard_;
  }

 private:
  template <class A>
  static void undo(X& entity, auto const&... key) {
    if constexpr (isCollection(A::kind)) {
      A::del(entity, key...);
    } else {
      A::set(entity, ValueOf<A>());
    }
  }

  Audience& audience_;
};

// The reactors go first, so that none hears the flags being cleared.
Audience::~Audience() {
  reactors_.clear();
  for (auto const& entity : nondestructing_) entity->isNondestructingIs(false);
}

void Audience::watch(Qor::Ptr<Qor::Entity> const& root) {
  EntityTypes::forEach([&]<class X>() {
    if (root->fwkType() == X::_fwkType()) Reactor<X>::watch(*this, static_cast<X&>(*root));
  });
}

}  // namespace Fuzz
