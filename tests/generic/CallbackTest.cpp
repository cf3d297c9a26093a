// Change callbacks: at once, held back and replayed.
#include "generic/Reflection.h"
#include "msdp/Msdp.h"

namespace Reflection {
namespace {

using namespace Routing::Msdp;

// The members build on each other: the wrapper needs the config, and the log needs the wrapper, so
// their order of declaration matters.
class GenericCallbacks : public testing::Test {
 protected:
  /// Logs as before, and then runs `action` at each callback for `when`.
  void onCallback(Qor::AttributeId when, std::function<void()> const& action) {
    // The closure keeps its own copy of the action, so the caller's function may go away before a
    // callback comes.
    wrapper->observerIs([=, this](Qor::AttributeId id, ConstWrapper const& key) {
      log.add(id, key);
      if (id == when) action();
    });
  }
  Strings release() {
    // The replay runs inside this call, so the log is complete when it is taken. If nothing is
    // pending, the result is empty.
    wrapper->notificationsHeldIs(false);
    return log.take();
  }

  Velmo::IpAddr const a{"10.0.0.1"};
  Velmo::IpAddr const b{"10.0.0.2"};
  Qor::Ptr<Config> const config = configFactory("blue");
  Wrapper wrapper = Qor::QorType::genericIf(config.get(), false);
  Log log{wrapper};
};

TEST_F(GenericCallbacks, ReplayGivesOneCallbackPerAttributeInIdentifierOrder) {
  wrapper->notificationsHeldIs(true);
  config->cliRpIs(a, true);
  config->peerConfigIs(a, "lo0");
  config->peerConfigIs(b, "lo0");
  config->meshGroupIs("mesh");
  config->saHoldtimeIs(1);
  config->saHoldtimeIs(2);
  EXPECT_EQ(log.take(), Strings());
  // Attribute 276 changed first but comes last. A single change keeps its key, as in 276, while
  // the two changes of 268 leave only the identifier.
  EXPECT_EQ(release(), (Strings{"259", "268", "269 'mesh'", "276 '10.0.0.1'"}));
  EXPECT_EQ(release(), Strings());

  wrapper->notificationsHeldIs(true);
  config->peerConfigDel(a);
  EXPECT_EQ(release(), Strings{"268 '10.0.0.1'"});
}

TEST_F(GenericCallbacks, TheChangeCountDoesNotWrap) {
  // A count held in one byte would be back at 0 after 256 changes, which looks like no change, and
  // at 1 after 257, which would bring the key back. The key is dropped for repeated changes even
  // when they all name the same one.
  for (int const changes : {255, 256, 257}) {
    wrapper->notificationsHeldIs(true);
    for (int i = 0; i < changes; ++i) config->cliRpNotify(a);
    EXPECT_EQ(release(), Strings{"276"}) << changes;
  }
}

TEST_F(GenericCallbacks, IsNondestructingAndTheQueueIndicesRaiseNone) {
  // The second pass also sets the config back to destructible, so it can be freed afterwards.
  for (bool const held : {true, false}) {
    wrapper->notificationsHeldIs(held);
    config->isNondestructingIs(held);
    config->defaultPeerMetadataIs({3, 3});
    EXPECT_EQ(release(), Strings());
  }
}

TEST_F(GenericCallbacks, AKeylessCollectionHandlerPassesTheGate) {
  wrapper->notificationsHeldIs(true);
  // The handler is called directly on the config's first notifiee, which must be the wrapper's.
  // With no key given, the callback comes at once although the gate is closed.
  dynamic_cast<Config::NotifieeConst&>(*config->notifiees().begin()).onCliRp();
  EXPECT_EQ(log.take(), Strings{"276"});
}

TEST_F(GenericCallbacks, KeysAreAsConstAsTheWrapper) {
  for (Wrapper const& observed : {wrapper, asConst(wrapper)}) {
    ConstWrapper heard;
    observed->observerIs([&](Qor::AttributeId, ConstWrapper const& key) { heard = key; });
    config->cliRpNotify(a);
    EXPECT_EQ(heard->isConst(), observed != wrapper);
    // The observer refers to a variable that ends with this pass, while the wrapper lives on.
    observed->observerIs(nullptr);
  }
}

TEST_F(GenericCallbacks, AnExceptionLeavesTheRestHeld) {
  onCallback(259, [] { throw std::runtime_error("observer"); });
  // When a change is reported at once, the observer's exception does not reach the code that made
  // the change. In a replay, below, it reaches whoever opened the gate.
  EXPECT_NO_THROW(config->saHoldtimeIs(1));
  EXPECT_EQ(log.take(), Strings{"259"});

  wrapper->notificationsHeldIs(true);
  config->saHoldtimeIs(2);
  config->meshGroupIs("mesh");
  config->cliRpIs(a, true);
  EXPECT_THROW(wrapper->notificationsHeldIs(false), std::runtime_error);
  EXPECT_EQ(log.take(), Strings{"259"});

  // The gate is open, and this change takes the place of the held one's key.
  config->cliRpIs(b, true);
  EXPECT_EQ(log.take(), Strings{"276 '10.0.0.2'"});
  EXPECT_EQ(release(), (Strings{"269 'mesh'", "276"}));
}

TEST_F(GenericCallbacks, AnObserverMayCloseTheGateDuringAReplay) {
  // The replay stops as soon as 259 has closed the gate, so 276 stays pending with its key. The
  // second release has no 259 left to close it again.
  onCallback(259, [&] { wrapper->notificationsHeldIs(true); });
  wrapper->notificationsHeldIs(true);
  config->saHoldtimeIs(1);
  config->cliRpIs(a, true);
  EXPECT_EQ(release(), Strings{"259"});
  EXPECT_EQ(release(), Strings{"276 '10.0.0.1'"});
}

TEST_F(GenericCallbacks, AnObserverMayReleaseItsWrapper) {
  // Each way raises 276 by another path: a direct change, a write, a delete and a replay. Their
  // order matters, as the delete needs the entry that the write left; deleting an absent one calls
  // nobody.
  std::function<void(Qor::GenericIf&)> const ways[] = {
      [&](Qor::GenericIf&) { config->cliRpNotify(a); },
      [&](Qor::GenericIf& self) {
        self.attributeOp({276, Op::OpWrite}, box(a), box(true));
      },
      [&](Qor::GenericIf& self) {
        self.attributeOp({276, Op::OpDelete}, box(a), nullptr);
      },
      [&](Qor::GenericIf& self) {
        self.notificationsHeldIs(true);
        config->cliRpNotify(a);
        config->maxSACacheSizeIs(1);
        self.notificationsHeldIs(false);
      },
  };
  for (auto const& change : ways) {
    wrapper = Qor::QorType::genericIf(config.get(), false);
    onCallback(276, [&] { wrapper = nullptr; });
    // A bare reference is passed, so the argument does not keep the wrapper alive when the
    // callback drops its pointer.
    change(*wrapper);
    EXPECT_FALSE(wrapper);
    EXPECT_TRUE(config->notifiees().empty());
  }
}

TEST_F(GenericCallbacks, AnObserverMayReplaceItself) {
  // Clearing the observer from within must not destroy the closure while it runs. The captured
  // string is read afterwards, and is long enough to have its storage on the heap.
  onCallback(259, [&, name = std::string(100, 'x')] {
    wrapper->observerIs(nullptr);
    EXPECT_EQ(name, std::string(100, 'x'));
  });
  config->saHoldtimeIs(1);
  config->saHoldtimeIs(2);
  EXPECT_EQ(log.take(), Strings{"259"});
}

TEST(GenericReplay, WhatIsPendingDecidesWhatIsReplayed) {
  Wrapper const status = make("Status", {vrf("blue")});
  Wrapper const sa =
      make("RemoteSAMsg", {sg("1.1.1.1", "239.1.1.1"), ip("2.2.2.2"), ip("3.3.3.3")});
  // On Status, -1 replays only 263 and -2 replays 259 to 263, while a plain 259 replays nothing.
  // On RemoteSAMsg, -1 replays 259 to 262 and 386.
  std::tuple<Wrapper, Qor::AttributeId, Strings> const cases[] = {
      {status, -1, {"263"}},
      {status, -2, {"259", "260", "261", "262", "263"}},
      {status, 258, {}},
      {status, 259, {}},
      {status, -259, {}},
      {sa, 386, {"386"}},
      {sa, -1, {"259", "260", "261", "262", "386"}},
  };
  for (auto const& [wrapper, pending, expected] : cases) {
    Log log(wrapper);
    wrapper->pendingAttributeIdIs(pending);
    // No attribute is changed here; the pending identifier alone drives the replay. It must be
    // back at 0 afterwards, even when nothing was replayed.
    wrapper->handleNotification(nullptr);
    EXPECT_EQ(log.take(), expected) << pending;
    EXPECT_EQ(wrapper->pendingAttributeId(), 0);
  }
}

}  // namespace
}  // namespace Reflection
