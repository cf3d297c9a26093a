// The notification walk, and how a reactor joins and leaves it.
#include "support/Recorder.h"

namespace Routing::Msdp::Test {
namespace {

/// Reactors a, b, c and so on hear one entity, and sign their letter when they are called.
class Notification : public testing::Test {
 protected:
  // Adds a Recorder, or a type derived from it, to those that hear config. The caller must keep
  // the returned pointer: config does not hold its reactors, and one that is dropped falls out of
  // the walk.
  template <class Reactor = Recorder<Config>>
  Qor::Ptr<Reactor> reactor(char letter, std::function<void()> then = nullptr) {
    auto made = attach<Reactor>(config);
    made->reaction = [this, letter, then = std::move(then)] {
      // The letter is written before the extra action runs, so a notification started by that
      // action signs after it.
      signatures_ += letter;
      if (then) then();
    };
    return made;
  }

  /// Who hears a change, in order.
  std::string change() {
    signatures_.clear();
    // One more than the current value, since setting an attribute to what it already holds may
    // notify nobody.
    config->saHoldtimeIs(config->saHoldtime() + 1);
    return signatures_;
  }

  Qor::Ptr<Config> config = configFactory("blue");

 private:
  std::string signatures_;
};

TEST_F(Notification, GoesInOrderOfRegistration) {
  std::vector<Qor::Ptr<Recorder<Config>>> reactors;
  for (char letter = 'a'; letter <= 'l'; ++letter) reactors.push_back(reactor(letter));
  // Repeating a registration that already stands does not move a reactor: a and b keep their
  // places at the front.
  reactors[0]->isRegisteredNotifieeIs(true);
  reactors[1]->notifierIs(config);
  EXPECT_EQ(change(), "abcdefghijkl");

  // Shrinking the vector releases e to l, and with their last reference they leave the walk. Of
  // the four left, a is unregistered and b switched off, which silences both alike.
  reactors.resize(4);
  reactors[0]->isRegisteredNotifieeIs(false);
  reactors[1]->hasNotificationActiveIs(false);
  EXPECT_EQ(change(), "cd");
  // Whoever returns is put at the end. As b comes back before a, the order is now c, d, b, a.
  reactors[1]->hasNotificationActiveIs(true);
  reactors[0]->isRegisteredNotifieeIs(true);
  EXPECT_EQ(change(), "cdba");
}

TEST_F(Notification, ReachesStreamAdaptersFirstTheNewestOfThemAhead) {
  struct Adapter : Recorder<Config> {
    bool isStreamAdapter() const override { return true; }
  };
  // Plain reactors and adapters are attached in turn. The expected "yxab" has each adapter put in
  // front of what is there, while a and b keep their order behind them.
  auto const a = reactor('a');
  auto const x = reactor<Adapter>('x');
  auto const b = reactor('b');
  auto const y = reactor<Adapter>('y');
  EXPECT_EQ(change(), "yxab");
}

TEST_F(Notification, AReactorThatWasSwitchedOffUnregisteredStaysSo) {
  auto const a = reactor('a');
  a->isRegisteredNotifieeIs(false);
  // Switching off remembers whether the reactor was registered, and switching on restores just
  // that. Here it was not, so the last call brings nothing back.
  a->hasNotificationActiveIs(false);
  a->hasNotificationActiveIs(true);
  EXPECT_EQ(change(), "");
}

TEST_F(Notification, GoesOnAfterAHandlerThrows) {
  auto const a = reactor('a');
  // An int, so the walk must catch more than what derives from std::exception. Only b, which
  // threw, is told of the exception; c is called as usual.
  auto const b = reactor('b', [] { throw 42; });
  auto const c = reactor('c');
  EXPECT_EQ(change(), "abc");
  EXPECT_EQ(b->take(), (Calls{"onSaHoldtime", "exception 259"}));
  EXPECT_EQ(c->take(), Calls{"onSaHoldtime"});
}

TEST_F(Notification, EndsWhenTheExceptionHandlerThrowsToo) {
  struct Rethrower : Config::Notifiee {
    void onSaHoldtime() override { throw std::runtime_error("handler failed"); }
    // The bare throw passes on the exception being handled, so this must be called from within a
    // catch block. Nothing is left to stop the exception then, and it leaves through the setter.
    void onNotificationException(Qor::AttributeId) override { throw; }
    using Config::Notifiee::onNotificationException;
  };
  auto const first = attach<Rethrower>(config);
  auto const later = reactor('b');
  EXPECT_THROW(config->saHoldtimeIs(1.0), std::runtime_error);
  // The value is stored before the walk begins, so it stands although the setter threw.
  EXPECT_EQ(config->saHoldtime(), 1.0);
  EXPECT_EQ(later->take(), Calls());
  // One reference each: whatever the walk took while it ran was given back as the exception
  // unwound it.
  EXPECT_EQ(later->references(), 1U);
  EXPECT_EQ(config->references(), 1U);
}

TEST_F(Notification, ReachesThoseRegisteredAtItsStartWhoAreStillHeld) {
  Qor::Ptr<Recorder<Config>> released, unregistered, added;
  // While the first walk is at a, b loses its last reference, c is unregistered but still held,
  // and d joins. So b is skipped, c is still called, and d has to wait for the next walk, in which
  // c is missing.
  auto const a = reactor('a', [&] {
    released = nullptr;
    unregistered->isRegisteredNotifieeIs(false);
    if (!added) added = reactor('d');
  });
  released = reactor('b');
  unregistered = reactor('c');
  EXPECT_EQ(change(), "ac");
  EXPECT_EQ(change(), "ad");
}

TEST_F(Notification, OfAChangeInsideAHandlerEndsFirst) {
  // The inner walk calls a again, which sets the port to 1 a second time; that is no change, so
  // the recursion ends. The letters come as a (outer), a and b (inner), b (outer), and b hears of
  // the port first.
  auto const a = reactor('a', [&] { config->listenPortIs(1); });
  auto const b = reactor('b');
  EXPECT_EQ(change(), "aabb");
  EXPECT_EQ(b->take(), (Calls{"onListenPort", "onSaHoldtime"}));
}

TEST_F(Notification, ANotifierOfAnotherTypeCountsAsNone) {
  auto const a = reactor('a');
  EXPECT_EQ(a->notifier(), config);
  auto const status = statusFactory("blue");
  // The reactor leaves config but does not join status, so a change of either passes it by.
  a->notifierIs(status);
  EXPECT_FALSE(a->notifier());
  EXPECT_EQ(change(), "");
  status->lastGrpClearTimeIs(1.0);
  EXPECT_EQ(a->take(), Calls());
}

TEST_F(Notification, ANotifieeWithoutTheTypesHandlersIsNeverCalledAsIfItHadThem) {
  struct Plain : Qor::Entity::NotifieeConst {
    // The first virtual function that Plain adds to its base. Were the reactor cast unchecked to
    // Config's notifiee type, a call meant for a handler could land here and fail the test.
    virtual void ownOperation() { ADD_FAILURE(); }
  };
  auto const plain = attach<Plain>(config);
  auto const b = reactor('b');
  EXPECT_EQ(plain->notifier(), config);
  EXPECT_EQ(change(), "b");
}

TEST_F(Notification, AReactorGoesByItsNotifiersName) {
  auto const mesh = config->meshGroupIs("core");
  auto const log = record(mesh);
  EXPECT_EQ(log->name(), "core");
  log->notifierIs(nullptr);
  EXPECT_EQ(log->name(), "");
}

TEST_F(Notification, ReactorsOfBothSaTypesHearBothAsFarAsTheyCan) {
  auto const remoteSa = remoteSAMsgFactory(sg, rp, peerA);
  // A recorder for the base type, on an entity of the derived one. It has no handler for inSAs and
  // so hears just the change of remote, while the derived recorder hears both.
  auto const base = attach<Recorder<SAMsg>>(remoteSa);
  auto const derived = record(remoteSa);
  remoteSa->inSAsInc(1);
  remoteSa->remoteIs(peerB);
  EXPECT_EQ(base->take(), Calls{"onRemote"});
  EXPECT_EQ(derived->take(), (Calls{"onInSAs", "onRemote"}));

  auto const plainSa = sAMsgFactory(sg, rp);
  // The other way round: a reactor for the derived type on a plain SAMsg still hears what the base
  // type announces.
  derived->notifierIs(plainSa);
  plainSa->remoteIs(peerB);
  EXPECT_EQ(derived->take(), Calls{"onRemote"});
}

TEST_F(Notification, OfTheFrameworksAttributes) {
  struct Reactor : Recorder<Config> {
    void onZeroReferences() override { heard("onZeroReferences"); }
  };
  auto const log = attach<Reactor>(config);
  log->throwFromHandlers();
  // The flag is false already, so this call is not heard, and the first record below holds the
  // zero-references call alone. Likewise the second of the two calls with true adds nothing.
  config->isNondestructingIs(false);
  config->zeroReferencesIs(false);
  EXPECT_EQ(log->take(), (Calls{"onZeroReferences", "exception 5"}));
  config->isNondestructingIs(true);
  config->isNondestructingIs(true);
  EXPECT_EQ(log->take(), (Calls{"onIsNondestructing", "exception 6"}));

  log->reaction = nullptr;
  // With isNondestructing set, the entity outlives its last pointer, so the raw one stays good.
  // Clearing the flag at zero references is what ends it: both calls are heard, then the notifier
  // is null, and kept must not be used again.
  Config* const kept = config.get();
  config = nullptr;
  EXPECT_EQ(log->take(), Calls());
  kept->isNondestructingIs(false);
  EXPECT_EQ(log->take(), (Calls{"onIsNondestructing", "onZeroReferences"}));
  EXPECT_FALSE(log->notifier());
}

}  // namespace
}  // namespace Routing::Msdp::Test
