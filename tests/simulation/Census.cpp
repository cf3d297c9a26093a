/*
 * Keeps a list of weak reactors, one for each watched entity, that grows with the trees. Watching
 * an entity registers a reactor of its type, whose callbacks hand new children back to the same
 * method, so a tree is followed downwards. Asking for the living first drops the reactors whose
 * entity is gone.
 */
#include "simulation/Census.h"

#include "msdp/collections/SnapshotIterator.h"

namespace Testing {

using namespace Routing::Msdp;

namespace {

struct Watching {
  Census* census = nullptr;
};

// The general case has no callbacks and does for types without children to follow; the
// specializations below add one for each collection of children.
template <class E>
struct Watcher : E::Notifiee, Watching {};

#define WATCH(attr, Name, Key) \
  void on##Name(Key key) override { census->watch(notifier()->attr(key)); }

template <>
struct Watcher<ConfigColl> : ConfigColl::Notifiee, Watching {
  WATCH(vrfConfig, VrfConfig, L3::VrfName)
};
template <>
struct Watcher<Config> : Config::Notifiee, Watching {
  WATCH(peerConfig, PeerConfig, Velmo::IpAddr)
  WATCH(meshGroup, MeshGroup, Qor::Name)
};
template <>
struct Watcher<ClearConfigColl> : ClearConfigColl::Notifiee, Watching {
  WATCH(vrfConfig, VrfConfig, L3::VrfName)
};
template <>
struct Watcher<StatusColl> : StatusColl::Notifiee, Watching {
  WATCH(vrfStatus, VrfStatus, L3::VrfName)
};
template <>
struct Watcher<Status> : Status::Notifiee, Watching {
  WATCH(saMsg, SaMsg, SGPair const&)
  WATCH(rejectedSAMsg, RejectedSAMsg, SGPair const&)
  WATCH(peerStatus, PeerStatus, Velmo::IpAddr)
};
template <>
struct Watcher<PimStatusColl> : PimStatusColl::Notifiee, Watching {
  WATCH(vrfStatus, VrfStatus, L3::VrfName)
};
template <>
struct Watcher<PimStatus> : PimStatus::Notifiee, Watching {
  WATCH(saMsg, SaMsg, SGPair const&)
};

#undef WATCH

// Asks the entity's own reactors instead of searching the census. Every watcher derives from
// Watching, so one cast recognizes them all, whatever their entity type.
bool isWatched(Qor::Entity const& entity) {
  using Notifiees = Qor::ListRaw<Qor::Entity::NotifieeConst>;
  for (Qor::SnapshotIterator<Notifiees> at(entity.notifiees()); at; ++at) {
    if (dynamic_cast<Watching const*>(&*at)) return true;
  }
  return false;
}

}  // namespace

void Census::watch(Qor::Ptr<Qor::Entity> const& entity) {
  if (!entity || isWatched(*entity)) return;
  EntityTypes::forEach([&]<class E>() {
    if (entity->fwkType() != E::_fwkType()) return;
    auto const watcher = Qor::makePtr<Watcher<E>>();
    watcher->census = this;
    // Weak before the notifier is set, so that the reactor does not hold the entity. Registration
    // comes last because the callbacks use the census pointer.
    watcher->isWeakReferenceIs(true);
    watcher->notifierIs(entity);
    watcher->isRegisteredNotifieeIs(true);
    watchers_.push_back(watcher);
  });
}

Entities Census::alive() {
  std::erase_if(watchers_, [](auto const& watcher) { return !watcher->notifier(); });
  Entities entities;
  for (auto const& watcher : watchers_) {
    auto const entity = Qor::dynamicCast<Qor::Entity const>(watcher->notifier());
    entities.push_back(const_cast<Qor::Entity*>(entity.get()));
  }
  return entities;
}

}  // namespace Testing
