// Who may write, and what becomes of the changes that reactors make while a record is applied.

#include "Mirroring.h"

namespace Routing::Msdp::Test {
namespace {

/// A configuration with one member in each collection, and its mirror.
struct Mirrored {
  // The owner is filled before the link exists, so the mirror gets these members by the first
  // transfer and not as single changes.
  explicit Mirrored(Access access, Limits limits = {}) : links(limits) {
    owner->peerConfigIs(peerA, "Loopback0");
    owner->meshGroupIs("core")->memberIs(peerA, true);
    owner->defaultPeerEnq({peerA, "list"});
    owner->cliRpIs(rp, true);
    mirror = links.mirror(owner, access);
  }

  Qor::Ptr<Config> owner = configFactory("blue");
  Qor::Ptr<Config> mirror;
  // Declared last, so it is destroyed first, while both configurations are still there.
  LinkPair links;
};

using Change = void (*)(Config&);
// Each change does something to a Mirrored configuration: peerA, rp, the group core and one
// default peer exist there, and peerB does not. Between them they set attributes, add, remove and
// replace members, and reach into a child.
Change const changeOfEachKind[] = {
    [](Config& config) { config.listenPortIs(1); },
    [](Config& config) { config.originatorIdIs("Ethernet1"); },
    [](Config& config) { config.cliRpDel(rp); },
    [](Config& config) { config.defaultPeerDeq(); },
    [](Config& config) { config.peerConfigIs(peerB, "Loopback1"); },
    [](Config& config) { config.peerConfigDel(peerA); },
    [](Config& config) { config.peerConfigIs(peerA, "Loopback1"); },
    [](Config& config) { config.meshGroup("core")->memberIs(peerB, true); },
};

TEST(OwnerWrites, ALocalChangeOnTheMirrorFailsTheLinkAndANewLinkRepairsIt) {
  for (Change const& change : changeOfEachKind) {
    // The loop variable must be a reference, for its address gives the index of the case.
    SCOPED_TRACE(&change - changeOfEachKind);
    auto [owner, mirror, links] = Mirrored(Access::ownerWrites);
    // A second mirror of the same owner, to show that the failure stays on the one link.
    LinkPair otherLinks;
    auto const otherMirror = otherLinks.mirror(owner);

    change(*mirror);
    // The local change itself does not throw. The error comes out when the far end is asked for
    // its output, and names the near end as the peer.
    std::string const error = errorOf([&far = links.far] { far.pending(); });
    EXPECT_THAT(error, AllOf(HasSubstr("read-only"), HasSubstr("'blue'"), EndsWith("near")));
    owner->saHoldtimeIs(1);
    // A failed link stays failed with the same error, so the owner's new hold time does not arrive
    // and the mirror keeps 90.
    EXPECT_EQ(errorOf([&pair = links] { carry(pair.near, pair.far); }), error);
    EXPECT_EQ(mirror->saHoldtime(), 90);

    otherLinks.pump();
    EXPECT_EQ(treeText(otherMirror), treeText(owner));
    LinkPair repair;
    // The new link takes over the existing mirror object, and its first transfer also undoes the
    // change made there.
    repair.mirror(owner, Access::ownerWrites, mirror);
    EXPECT_EQ(treeText(mirror), treeText(owner));
  }
}

TEST(OwnerWrites, TheOwnerRefusesAPeerThatTakesItselfForAWriter) {
  for (Change const& change : changeOfEachKind) {
    SCOPED_TRACE(&change - changeOfEachKind);
    Mirrored source(Access::ownerWrites);
    std::string const before = treeText(source.owner);
    auto const mirror = configFactory("blue");
    LinkPair links;
    // The link is set up by hand because the two ends have to disagree: this one mounts its copy
    // as a writer, so it sends its change instead of failing by itself.
    links.far.acceptorIs([&](auto const&) { return Mount{mirror, Access::bothWrite}; });
    links.near.publish(source.owner);
    links.pump();

    change(*mirror);
    EXPECT_THAT(errorOf([&] { links.pump(); }),
                AllOf(testing::StartsWith("write-update from readonly proxy: /['blue']"),
                      EndsWith(" peerName: far")));
    // The update is refused before it touches anything in the owner.
    EXPECT_EQ(treeText(source.owner), before);
  }
}

TEST(OwnerWrites, AReactorThatChangesTheRecordsOwnAttributeFailsTheLink) {
  Mirrored test(Access::ownerWrites);
  auto const reactor = record(test.mirror);
  // Runs while the record that sets listenPort to 1 is being applied, and leaves 2 in its place.
  // The link fails there, so the hold time behind it in the same transfer is not applied.
  reactor->reaction = [&] { test.mirror->listenPortIs(2); };
  test.owner->listenPortIs(1);
  test.owner->saHoldtimeIs(1);
  EXPECT_THAT(errorOf([&] { carry(test.links.near, test.links.far); }), HasSubstr("listenPort"));
  EXPECT_EQ(test.mirror->saHoldtime(), 90);
}

TEST(Failure, AValueOverMaxValueFailsTheWritersLinkButNotItsSetter) {
  // The long text goes out as an attribute, as part of a new child, and as a value in the queue.
  Change const changes[] = {
      [](Config& config) { config.originatorIdIs(longText(1001)); },
      [](Config& config) { config.peerConfigIs(peerB, longText(1001)); },
      [](Config& config) {
        config.defaultPeerEnq({peerB, longText(1001)});
      },
  };
  for (Change const change : changes) {
    Mirrored test(Access::ownerWrites, {.maxValue = 1000});
    // A text of 1000 still passes, so it is the one byte more that fails below.
    test.owner->peerConfig(peerA)->descriptionIs(longText(1000));
    test.links.pump();
    EXPECT_EQ(treeText(test.mirror), treeText(test.owner));

    change(*test.owner);
    // The setter has returned normally by now; the error waits for the next use of the link and is
    // the same on each later one, even with no data to receive.
    std::string const error = errorOf([&] { test.links.near.pending(); });
    EXPECT_THAT(error, AllOf(HasSubstr("maxValue"), EndsWith("far")));
    EXPECT_EQ(errorOf([&] { test.links.near.receive({}); }), error);

    LinkPair first({.maxValue = 1000});
    // The long value is in the owner already, so here it is the first transfer that fails.
    EXPECT_THAT(errorOf([&] { first.mirror(test.owner); }), HasSubstr("maxValue")) << "in a flush";
  }
}

TEST(BothWrite, WhatAReactorChangesIsSentEvenInTheRecordsOwnAttribute) {
  struct Case {
    // The owner makes the change, and the mirror's reactor answers with the reaction.
    Change change, reaction;
  } const cases[] = {
      {[](Config& c) { c.listenPortIs(1); }, [](Config& c) { c.saHoldtimeIs(2); }},
      {[](Config& c) { c.listenPortIs(1); }, [](Config& c) { c.listenPortIs(2); }},
      {[](Config& c) { c.originatorIdIs("a"); }, [](Config& c) { c.originatorIdIs("b"); }},
      {[](Config& c) { c.cliRpDel(rp); }, [](Config& c) { c.cliRpIs(rp, false); }},
      {[](Config& c) { c.cliRpIs(peerB, true); }, [](Config& c) { c.cliRpDel(peerB); }},
      {[](Config& c) { c.defaultPeerEnq({}); }, [](Config& c) { c.defaultPeerDel(1); }},
      {[](Config& c) { c.defaultPeerDeq(); },
       [](Config& c) {
         c.defaultPeerMetadataIs({7, 7});
       }},
      {[](Config& c) { c.meshGroupIs("edge"); }, [](Config& c) { c.meshGroupDel("edge"); }},
      {[](Config& c) { c.meshGroupIs("edge"); }, [](Config& c) { c.meshGroupIs("other"); }},
      {[](Config& c) { c.meshGroupDel("core"); }, [](Config& c) { c.meshGroupIs("core"); }},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(&each - cases);
    // Works out the expected result by applying change and reaction in turn to one configuration,
    // with nothing carried over its link. Both ends of the real pair must come to the same tree.
    Mirrored alone(Access::bothWrite);
    each.change(*alone.owner);
    each.reaction(*alone.owner);

    Mirrored test(Access::bothWrite);
    auto const reactor = record(test.mirror);
    bool reacted = false;
    reactor->reaction = [&] {
      // The reaction notifies this reactor again. The flag is set before the reaction runs, so the
      // inner call finds it set and does nothing.
      if (!std::exchange(reacted, true)) each.reaction(*test.mirror);
    };
    each.change(*test.owner);
    test.links.pump();
    EXPECT_EQ(treeText(test.mirror), treeText(alone.owner));
    EXPECT_EQ(treeText(test.owner), treeText(alone.owner));
  }
}

TEST(BothWrite, WhatAReactorChangesIsOwedWhenThereIsNoRoom) {
  Mirrored test(Access::bothWrite, lowMark);
  auto const reactor = record(test.mirror);
  // Fills the far end's output, so there is no room for what the reactor changes next.
  test.mirror->peerConfig(peerA)->descriptionIs(longText(200'000));
  std::size_t const full = test.links.far.pending().size();
  reactor->reaction = [&] { test.mirror->listenPortIs(2); };

  test.owner->listenPortIs(1);
  carry(test.links.near, test.links.far);
  // The reaction has run, but its change is not queued: the output is as long as before. It is
  // sent once pump() has made room, and the owner ends with 2, not its own 1.
  EXPECT_EQ(test.links.far.pending().size(), full);
  test.links.pump();
  EXPECT_EQ(test.owner->listenPort(), 2);
}

TEST(BothWrite, BothEndsMayAddOneKeyAtOnce) {
  Mirrored test(Access::bothWrite);
  auto const here = test.owner->peerConfigIs(peerB, "Loopback0");
  auto const there = test.mirror->peerConfigIs(peerB, "Loopback0");
  // Both first transfers are on their way, and then a change under each end's own id.
  test.links.near.pending();
  test.links.far.pending();
  // The owner changes its child before it has seen the mirror's, so this goes out under the id the
  // owner gave. The mirror must apply it to the child it made itself.
  here->connPortIs(1);
  carry(test.links.near, test.links.far);
  carry(test.links.far, test.links.near);
  EXPECT_EQ(there->connPort(), 1);

  here->keepaliveIs(2);
  there->holdtimeIs(3);
  test.links.pump();
  // Each end keeps the object it created, and changes still pass in both directions.
  EXPECT_EQ(test.owner->peerConfig(peerB), here);
  EXPECT_EQ(test.mirror->peerConfig(peerB), there);
  EXPECT_EQ(there->keepalive(), 2);
  EXPECT_EQ(here->holdtime(), 3);

  // Each end knows the child under two ids, and frees both.
  test.owner->peerConfigDel(peerB);
  test.links.pump();
  // No notifiees are left on either child, so nothing of the link still listens to them.
  EXPECT_TRUE(here->notifiees().empty());
  EXPECT_TRUE(there->notifiees().empty());
}

TEST(BothWrite, ARemovedChildStopsWritingAtBothEnds) {
  Mirrored test(Access::bothWrite);
  // Both pointers keep the removed children alive, so that they can still be changed below.
  auto const there = test.mirror->peerConfig(peerA);
  auto const here = test.owner->peerConfigDel(peerA);
  // Carries the removal itself. After it, changes to the two detached children must give the link
  // nothing to send.
  test.links.pump();
  here->connPortIs(1);
  there->connPortIs(2);
  EXPECT_EQ(test.links.pump(), 0U);
}

}  // namespace
}  // namespace Routing::Msdp::Test
