// Entities and reactors may go in any order. Much of this is checked by the address sanitizer.
#include <algorithm>
#include <array>

#include "msdp/platform/qor/Dir.h"
#include "support/Recorder.h"

namespace Routing::Msdp::Test {
namespace {

enum class Step { releaseEntity, releaseReactor, flipWeak, flipRegistered, switchOff, mark, move };

/// A reactor that names one of two entities, beside what should be true of them.
class Scene {
 public:
  // Puts the reactor in its starting state, with the same two flags kept here as the expectation.
  Scene(bool weak, bool registered) : weak_(weak), registered_(registered) {
    reactor_->isWeakReferenceIs(weak);
    reactor_->notifierIs(first_);
    reactor_->isRegisteredNotifieeIs(registered);
  }

  // Performs a step and updates the expectation with it. Steps on a reactor that has been released
  // do nothing.
  void take(Step step) {
    // Stands before the check for the reactor, because the entity can also be released after the
    // reactor.
    if (step == Step::releaseEntity) first_ = nullptr;
    if (!reactor_) return;
    switch (step) {
      case Step::releaseEntity: break;
      case Step::releaseReactor: reactor_ = nullptr; break;
      case Step::flipWeak: reactor_->isWeakReferenceIs(weak_ = !weak_); break;
      case Step::flipRegistered:
        reactor_->isRegisteredNotifieeIs(registered_ = !registered_);
        break;
      case Step::switchOff:
        reactor_->hasNotificationActiveIs(false);
        // Switching off also counts as unregistering, so a later `flipRegistered` turns the calls
        // on again.
        registered_ = false;
        break;
      case Step::mark: reactor_->qorMarkedForDeletionIs(true); break;
      case Step::move:
        reactor_->notifierIs(second_);
        moved_ = true;
        break;
    }
  }

  /// Changes whichever entities are alive, and sees who hears it.
  bool isAsItShouldBe() {
    // The first entity lives while the scene holds it or a strong reactor still names it. Once
    // dead it stays dead, hence the old value in the condition: after the release, flipping a
    // strong reactor to weak destroys it, and flipping back must not revive it.
    firstLives_ = firstLives_ && (first_ || (reactor_ && !weak_ && !moved_));
    // The witness is weak, so it shows whether the entity lives without keeping it alive. The
    // pointer taken here lasts only for this check.
    Qor::Ptr<Config> const first = witness_->notifier();
    if (static_cast<bool>(first) != firstLives_) return false;
    if (first) first->cliRpNotify(peerA);
    second_->cliRpNotify(peerB);
    if (!reactor_) return true;

    Qor::Ptr<Config> const named = moved_ ? second_ : first;
    // Both entities have been changed with different addresses, so a call from one that the
    // reactor has left would show up here. The list has one call, or none if the reactor is
    // unregistered or its entity is dead.
    Calls const expected(named && registered_ ? 1 : 0, printed("onCliRp ", moved_ ? peerB : peerA));
    return reactor_->notifier() == named && reactor_->take() == expected;
  }

 private:
  Qor::Ptr<Config> first_ = configFactory("first");
  Qor::Ptr<Config> second_ = configFactory("second");
  Qor::Ptr<Recorder<Config>> witness_ = record(first_);
  Qor::Ptr<Recorder<Config>> reactor_ = Qor::makePtr<Recorder<Config>>();
  bool weak_;
  bool registered_;
  bool moved_ = false;
  bool firstLives_ = true;
};

TEST(Lifetime, NoOrderOfStepsLeavesADanglingPointer) {
  using enum Step;
  // Must start in ascending order, because the loop ends when the permutations wrap round to it.
  // Seven steps give 5040 orders, each tried with four starting states.
  std::array steps = {releaseEntity, releaseReactor, flipWeak, flipRegistered,
                      switchOff,     mark,           move};
  do {
    for (bool const weak : {false, true}) {
      for (bool const registered : {false, true}) {
        Scene scene(weak, registered);
        // Taken by reference, so that the message can work out the position from the address of
        // the step.
        for (Step const& step : steps) {
          scene.take(step);
          ASSERT_TRUE(scene.isAsItShouldBe())
              << "weak " << weak << ", registered " << registered << ", at position "
              << &step - steps.data() << " of " << testing::PrintToString(steps);
        }
      }
    }
  } while (std::ranges::next_permutation(steps).found);
}

TEST(Lifetime, AReactorSwitchedOnAfterItsEntityHasGoneCanServeAnother) {
  auto config = configFactory("blue");
  auto const log = record(config);
  log->hasNotificationActiveIs(false);
  // The reactor is weak, so the first config dies here while the reactor is switched off.
  config = configFactory("red");
  log->hasNotificationActiveIs(true);
  EXPECT_FALSE(log->notifier());
  log->notifierIs(config);
  config->listenPortIs(1);
  EXPECT_EQ(log->take(), Calls{"onListenPort"});
}

TEST(Lifetime, ADestructorReportsChildrenButNotValues) {
  auto config = configFactory("blue");
  auto const mesh = record(config->meshGroupIs("core"));
  // The member is a value inside a child. It goes with the mesh group, whose own reactor hears
  // nothing.
  mesh->notifier()->newMember(peerA, true);
  auto const older = config->newPeerConfig(peerA, "");
  auto const newer = config->newPeerConfig(peerA, "");
  config->cliRpIs(rp, true);
  config->sourceSALimitIs({}, 1);
  config->defaultPeerEnq({});
  auto const log = record(config);
  // The pointer that this takes must not destroy the entity a second time.
  log->reaction = [&] { EXPECT_EQ(log->notifier()->vrfName(), "blue"); };
  config = nullptr;
  // Both peers are reported despite their equal keys, and then the mesh group. The RP, the limit
  // and the default peer are values and go silently.
  EXPECT_EQ(log->take(),
            (Calls{"onPeerConfig 10.0.0.1", "onPeerConfig 10.0.0.1", "onMeshGroup core"}));
  EXPECT_EQ(mesh->take(), Calls());
  EXPECT_FALSE(mesh->notifier());
  EXPECT_FALSE(older->parent());
  EXPECT_FALSE(newer->parent());
}

TEST(Lifetime, ReleasingARootTakesItsTreeApart) {
  auto statuses = statusCollFactory("status");
  auto const status = record(statuses->vrfStatusIs("blue"));
  status->notifier()->newRp(rp, 1);
  status->notifier()->newPeerStatus(peerA);
  status->notifier()->newRejectedSAMsg(sg, rp, peerA);
  auto const sa = status->notifier()->newSaMsg(sg, rp, peerA);
  auto const statusRoot = record(statuses);
  statuses = nullptr;
  EXPECT_EQ(statusRoot->take(), Calls{"onVrfStatus blue"});
  EXPECT_EQ(status->take(), (Calls{printed("onSaMsg ", sg), printed("onRejectedSAMsg ", sg),
                                   "onPeerStatus 10.0.0.1"}));
  EXPECT_FALSE(sa->parent());

  auto pims = pimStatusCollFactory("pim");
  auto const pim = record(pims->vrfStatusIs("blue"));
  pim->notifier()->newSaMsg(sg, rp);
  pim->notifier()->newRpfMap(rp, peerA);
  auto const pimRoot = record(pims);
  pims = nullptr;
  EXPECT_EQ(pimRoot->take(), Calls{"onVrfStatus blue"});
  EXPECT_EQ(pim->take(), Calls{printed("onSaMsg ", sg)});

  // The root is a temporary that dies at the end of this line. The returned child lives on and
  // must no longer point to it.
  auto const config = configCollFactory("config")->vrfConfigIs("blue");
  EXPECT_FALSE(config->parent());
  auto const request = clearConfigCollFactory("clear")->vrfConfigIs("blue");
  EXPECT_FALSE(request->parent());
  // This config is a plain temporary that no pointer counts, and its destructor must still release
  // its children from it.
  auto const ofAnUncounted = Config("blue").peerConfigIs(peerA, "");
  EXPECT_FALSE(ofAnUncounted->parent());
}

TEST(Lifetime, ChildrenThatAHandlerAddsToADyingEntityLoseTheirParentToo) {
  auto config = configFactory("blue");
  config->peerConfigIs(peerA, "");
  config->meshGroupIs("core");
  auto const log = record(config);
  std::vector<Qor::Ptr<PeerConfig>> added;
  log->reaction = [&] {
    // Each removal adds a peer, so a destructor that reported the added ones as well would go on
    // for ever. The limit stops the adding so that this would fail and not hang.
    ASSERT_LT(added.size(), 100U) << "the destructor does not end";
    added.push_back(log->notifier()->newPeerConfig(peerA, ""));
  };
  config = nullptr;
  // One was added for the peer's removal and one for the mesh group's.
  ASSERT_EQ(added.size(), 2U);
  for (auto const& peer : added) EXPECT_FALSE(peer->parent());
}

TEST(Lifetime, AnEntityThatAHandlerKeepsAsItDiesLivesOnEmptied) {
  for (bool const throughAChild : {false, true}) {
    SCOPED_TRACE(throughAChild);
    auto const vrfs = configCollFactory("config");
    vrfs->vrfConfigIs("blue")->peerConfigIs(peerA, "");
    auto const mesh = vrfs->vrfConfig("blue")->meshGroupIs("core");
    auto const log = record(vrfs->vrfConfig("blue"));
    Qor::Ptr<Qor::Entity> kept;
    log->reaction = [&] {
      // Takes a counted pointer to an entity that is already dying, either through a child or
      // through the reactor. The mesh group still has its parent at the first call, because peers
      // go first.
      if (!kept) kept = throughAChild ? mesh->parent() : log->notifier();
    };
    vrfs->vrfConfigDel("blue");
    EXPECT_EQ(log->take(), (Calls{"onPeerConfig 10.0.0.1", "onMeshGroup core"}));
    // The kept pointer must hold a real entity, emptied of its children, until it is released
    // below.
    ASSERT_EQ(log->notifier(), kept);
    EXPECT_TRUE(log->notifier()->peerConfig().empty());
    EXPECT_FALSE(mesh->parent());

    kept = nullptr;
    EXPECT_FALSE(log->notifier());
  }
}

TEST(Lifetime, ADirectoryThatAnEntrysHandlerKeepsAsItDiesLivesOnEmptied) {
  auto directory = Qor::makePtr<Qor::Dir>(Qor::Name("msdp"));
  auto const watcher = attach<Qor::Entity::NotifieeConst>(directory);
  auto const log =
      attach<Recorder<ConfigColl>>(directory->entryIs(configCollFactory("config"))->entity());
  // Gives the dying collection a child to report, which is what runs the handler while the
  // directory is being destroyed.
  log->notifier()->newVrfConfig("blue");
  Qor::Ptr<Qor::PtrInterface const> kept;
  log->reaction = [&] { kept = watcher->notifier(); };
  directory = nullptr;
  ASSERT_TRUE(watcher->notifier());
  EXPECT_FALSE(Qor::dynamicCast<Qor::Dir const>(kept)->entry("config"));
}

TEST(Lifetime, ADyingEntityReportsEveryRemovalThoughAnExceptionHandlerThrows) {
  struct Rethrowing : Recorder<Config> {
    void onZeroReferences() override { heard("onZeroReferences"); }
    using Recorder::onNotificationException;
    // Throws the handler's exception on, so it leaves the reactor entirely. The remaining
    // removals, and the second reactor's calls, must go on regardless. No exception shows in the
    // first log, since this replaces the recording.
    void onNotificationException(Qor::AttributeId) override { throw; }
  };
  auto config = configFactory("blue");
  config->peerConfigIs(peerA, "");
  config->meshGroupIs("core");
  auto const first = attach<Rethrowing>(config);
  first->throwFromHandlers();
  auto const second = record(config);
  config = nullptr;
  EXPECT_EQ(first->take(),
            (Calls{"onZeroReferences", "onPeerConfig 10.0.0.1", "onMeshGroup core"}));
  EXPECT_EQ(second->take(), (Calls{"onPeerConfig 10.0.0.1", "onMeshGroup core"}));
}

TEST(Lifetime, AHandlerMayReleaseTheEntityAndItsOwnReactor) {
  auto config = configFactory("blue");
  config->cliRpIs(peerA, true);
  config->cliRpIs(peerB, true);
  auto first = record(config);
  first->isWeakReferenceIs(false);
  auto const second = record(config);
  first->reaction = [&] { first = nullptr; };
  // After the next line only the strong reactor keeps the config alive, so this plain pointer is
  // good until that reactor goes.
  Config* const heldByFirst = config.get();
  config = nullptr;
  heldByFirst->cliRpDelAll();
  // The first handler drops its reactor and with it the last counted reference, in the middle of
  // the emptying. The config must last until both removals have been reported, and then go.
  EXPECT_EQ(second->take().size(), 2U);
  EXPECT_FALSE(second->notifier());
}

TEST(Lifetime, AReactorDoesNotHearTheChangesThatItsOwnDestructionMakes) {
  struct Parting : Recorder<Config> {
    // The entity must still be reachable here, but the call must not come back to this object,
    // whose derived part is already being destroyed.
    ~Parting() override { notifier()->listenPortIs(1); }
  };
  auto const config = configFactory("blue");
  auto parting = attach<Parting>(config);
  parting->reaction = [] { ADD_FAILURE(); };
  auto const other = record(config);
  parting = nullptr;
  EXPECT_EQ(other->take(), Calls{"onListenPort"});
}

}  // namespace
}  // namespace Routing::Msdp::Test
