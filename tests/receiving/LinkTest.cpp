// Publishing, accepting, and the life of a link.

#include <optional>

#include "Mirroring.h"

namespace Routing::Msdp::Test {
namespace {

// The accepted entities are collected in the order of their arrival, so at(0) is the root that was
// published first. The second pair of roots is published after a pump, on a link that is already
// in use in both directions. The children are added after publishing and have to follow their
// root.
TEST(Link, BothEndsPublishSeveralRoots) {
  auto const config = configCollFactory("config");
  auto const clear = clearConfigCollFactory("clear");
  auto const status = statusCollFactory("status");
  auto const pim = pimStatusCollFactory("pim");
  LinkPair links;
  std::vector<Qor::Ptr<Qor::Entity>> atNear, atFar;
  acceptAll(links.near, atNear);
  acceptAll(links.far, atFar);

  links.near.publish(config);
  links.far.publish(status);
  config->vrfConfigIs("blue")->peerConfigIs(peerA, "Loopback0");
  status->vrfStatusIs("blue")->peerStatusIs(peerA);
  links.pump();
  links.near.publish(clear);
  links.far.publish(pim);
  clear->vrfConfigIs("blue")->gAddrToClearIs(group);
  pim->vrfStatusIs("blue")->saMsgIs(sg, rp);
  links.pump();

  EXPECT_EQ(treeText(atFar.at(0)), treeText(config));
  EXPECT_EQ(treeText(atFar.at(1)), treeText(clear));
  EXPECT_EQ(treeText(atNear.at(0)), treeText(status));
  EXPECT_EQ(treeText(atNear.at(1)), treeText(pim));
}

TEST(Link, ATreeThatIsNotAcceptedIsSkipped) {
  auto const unwanted = configFactory("red");
  auto const wanted = configFactory("blue");
  unwanted->peerConfigIs(peerA, "Loopback0");
  LinkPair links;

  // With no acceptor set at the far end, the announced tree is skipped and its records are
  // counted.
  links.near.publish(configFactory("before any acceptor"));
  links.pump();
  auto const skippedWithoutAcceptor = links.far.demuxer().unknownEntities();
  EXPECT_GT(skippedWithoutAcceptor, 0U);

  // An empty Mount declines the tree. This must have the same effect as having no acceptor: the
  // count rises and the link goes on.
  links.far.acceptorIs([](auto const&) { return Mount(); });
  links.near.publish(unwanted);
  links.pump();
  EXPECT_GT(links.far.demuxer().unknownEntities(), skippedWithoutAcceptor);

  auto const mirror = links.mirror(wanted);
  // The declined tree goes on changing on the same link, which must not disturb the one that is
  // mirrored.
  unwanted->listenPortIs(1);
  wanted->saHoldtimeIs(2);
  links.pump();
  EXPECT_EQ(treeText(mirror), treeText(wanted));
}

// The entity starts with `peerC` in both places and ends with the announced `rp` and `peerA`, so
// the arguments are written into it and its reactors hear of them. With bothWrite the far end
// might send its changes back, which makes that the telling case for the echo.
TEST(Link, AnEntityThatIsThereAlreadyTakesTheAnnouncedArgumentsWithoutEcho) {
  for (Access const access : {Access::ownerWrites, Access::bothWrite}) {
    auto const own = remoteSAMsgFactory(sg, peerC, peerC);
    auto const heard = record(own);
    LinkPair links;
    links.far.acceptorIs([&](auto const&) { return Mount{own, access}; });
    links.near.publish(remoteSAMsgFactory(sg, rp, peerA), access);
    // Carries in one direction, so an echo would still be pending at the far end when it is
    // checked below.
    carry(links.near, links.far);

    EXPECT_EQ(own->rpAddr(), rp);
    EXPECT_EQ(own->remote(), peerA);
    EXPECT_THAT(heard->take(), testing::IsSupersetOf({"onRpAddr", "onRemote"}));
    EXPECT_THAT(links.far.pending(), IsEmpty());
  }
}

// The announced type and the type of the acceptor's answer differ. The message ends with "near",
// the far link's name for its peer, so it is the receiving end that fails.
TEST(Link, AnAnswerOfAnotherTypeFailsTheLink) {
  LinkPair links;
  links.far.acceptorIs([](auto const&) { return Mount{remoteSAMsgFactory(sg, rp, peerA)}; });
  links.near.publish(sAMsgFactory(sg, rp));
  EXPECT_THAT(errorOf([&] { links.pump(); }), AllOf(HasSubstr("another type"), EndsWith("near")));
}

// The second tree is refused, with a message that names the one already there. The mirror still
// equals `blue`, so the peer of `red` has not been mixed in.
TEST(Link, OneMirrorForTwoTreesFailsTheLink) {
  auto const blue = configFactory("blue");
  auto const red = configFactory("red");
  red->peerConfigIs(peerA, "Loopback0");
  LinkPair links;
  auto const mirror = links.mirror(blue);
  EXPECT_THAT(errorOf([&] { links.mirror(red, Access::ownerWrites, mirror); }),
              AllOf(HasSubstr("'blue'"), HasSubstr("on this link already"), EndsWith("near")));
  EXPECT_EQ(treeText(mirror), treeText(blue));
}

// An entity is taken up by being published itself, by being below a published one, or by being a
// mirror. The refusals leave the first link working, as the change at the end shows.
TEST(Link, AnEntityIsOnALinkOnceOnly) {
  auto const owner = configCollFactory("config");
  auto const vrf = owner->vrfConfigIs("blue");
  LinkPair links;
  auto const mirror = links.mirror(owner);
  EXPECT_THROW(links.near.publish(owner), Qor::RangeException);
  EXPECT_THROW(links.near.publish(vrf), Qor::RangeException);
  EXPECT_THROW(links.far.publish(mirror), Qor::RangeException);
  // A pair of its own, because the other order, child before parent, needs a link that does not
  // hold the parent yet.
  LinkPair childFirst;
  childFirst.near.publish(vrf);
  EXPECT_THROW(childFirst.near.publish(owner), Qor::RangeException);

  vrf->listenPortIs(1);
  links.pump();
  EXPECT_EQ(treeText(mirror), treeText(owner));
}

TEST(Link, IsSyncedOnlyWhenTheWholeTreeHasArrivedAndStaysSo) {
  auto const owner = statusFactory("blue");
  // With lowMark and 2000 entries, the far end takes the tree in many small pieces, which gives
  // the loop below many chances to catch a link that claims to be synced too soon.
  for (unsigned n = 0; n < 2000; ++n) owner->saMsgIs(nthPair(n), rp, peerA)->inSAsIs(n);
  auto const mirror = statusFactory("blue");
  LinkPair links(lowMark);
  links.far.acceptorIs([&](auto const&) { return Mount{mirror}; });
  links.near.publish(owner);

  while (!links.far.synced(mirror)) ASSERT_NE(carry(links.near, links.far, 100), 0U);
  // The comparison is made inside EXPECT_TRUE, so a failure does not print two texts of 2000
  // entries.
  EXPECT_TRUE(treeText(mirror) == treeText(owner));
  // Nothing is pending at the moment the mirror first counts as synced, so the report has not come
  // before the last bytes.
  EXPECT_THAT(links.near.pending(), IsEmpty());
  EXPECT_FALSE(links.far.synced(statusFactory("blue")));

  // Later additions are ordinary changes. While they are still arriving, the mirror has to remain
  // synced.
  for (unsigned n = 2000; n < 4000; ++n) owner->saMsgIs(nthPair(n), rp, peerA);
  while (carry(links.near, links.far, 5000) != 0) ASSERT_TRUE(links.far.synced(mirror));
}

// The 2000 entries are added once the mirror exists and are owed to it. There are 200 turns of
// 4000, or 800000 bytes in all, which is 400 for each entry, while 400 increments of one counter
// compete in every turn.
TEST(Link, ASteadyStreamOfChangesDoesNotStarveWhatIsOwed) {
  auto const owner = statusFactory("blue");
  auto const busy = owner->peerStatusIs(peerA);
  LinkPair links(lowMark);
  auto const mirror = links.mirror(owner);
  for (unsigned n = 0; n < 2000; ++n) owner->saMsgIs(nthPair(n), rp, peerA);

  // Each turn's changes would more than fill the room that the turn has freed.
  for (int turn = 0; turn < 200; ++turn) {
    carry(links.near, links.far, 4000);
    for (int change = 0; change < 400; ++change) busy->inSAsInc(1);
  }
  EXPECT_EQ(mirror->saMsg().size(), 2000U);
}

// Each change drops the oldest key and adds a new one, so 2000 stay alive while the writer runs
// further and further ahead of the reader.
TEST(Link, AStormOfNewKeysStarvesNeitherOtherAttributesNorOlderKeys) {
  constexpr unsigned live = 2000;
  auto const owner = statusFactory("blue");
  owner->peerStatusIs(peerA);
  for (unsigned n = 0; n < live; ++n) owner->saMsgIs(nthPair(n), rp, peerA);
  LinkPair links(lowMark);
  auto const mirror = links.mirror(owner);

  // Each turn's changes take more than twice what the reader takes.
  unsigned oldest = 0;
  // `oldest` is captured by reference, so a second storm goes on where the first stopped. The
  // first change deletes pair 0 and adds pair 2000.
  auto const storm = [&](int turns) {
    for (; turns > 0; --turns) {
      for (int change = 0; change < 60; ++change, ++oldest) {
        owner->saMsgDel(nthPair(oldest));
        owner->saMsgIs(nthPair(oldest + live), rp, peerA);
      }
      carry(links.near, links.far, 4000);
    }
  };
  storm(50);
  // 50 turns of 60 changes make 3000 deleted keys. Those deletions and the three changes below
  // must get through during the next 300 turns, although the storm does not let up.
  unsigned const deleted = oldest;
  owner->peerStatusDel(peerA);
  owner->rpIs(rp, 1);
  owner->lastGrpClearTimeIs(2);
  storm(300);

  EXPECT_FALSE(mirror->peerStatus(peerA));
  EXPECT_EQ(mirror->rp(rp), 1);
  EXPECT_EQ(mirror->lastGrpClearTime(), 2);
  // The mirror is not compared with the owner, since it may still be behind. What counts is that
  // the older deletions have arrived.
  for (unsigned n = 0; n < deleted; ++n) ASSERT_FALSE(mirror->saMsg(nthPair(n))) << n;
}

// The reaction runs while the far link is inside receive(), so its own call is refused even with
// no bytes. Two changes give two refusals, and the outer call goes on to apply both changes.
TEST(Link, ReceiveFromInsideReceiveIsAnExceptionThatDoesNoHarm) {
  auto const owner = configFactory("blue");
  LinkPair links;
  auto const mirror = links.mirror(owner);
  auto const reactor = record(mirror);
  Calls errors;
  reactor->reaction = [&] { errors.push_back(errorOf([&] { links.far.receive({}); })); };

  owner->listenPortIs(1);
  owner->saHoldtimeIs(2);
  links.pump();
  EXPECT_THAT(errors, ElementsAre(HasSubstr("inside"), HasSubstr("inside")));
  EXPECT_EQ(treeText(mirror), treeText(owner));
}

// The handler throws at the new peer, and the reactor is told so under attribute 268. The link
// goes on, and the shutdown of that peer still arrives.
TEST(Link, AReactorsExceptionStaysWithTheReactor) {
  auto const owner = configFactory("blue");
  LinkPair links;
  auto const mirror = links.mirror(owner);
  auto const reactor = record(mirror);
  reactor->throwFromHandlers();

  owner->peerConfigIs(peerA, "Loopback0")->shutdownIs(true);
  links.pump();
  EXPECT_THAT(reactor->take(), ElementsAre("onPeerConfig 10.0.0.1", "exception 268"));
  EXPECT_EQ(treeText(mirror), treeText(owner));
}

TEST(Link, TakesAllItsAdaptersWithItAndLeavesTheTreesUsable) {
  auto const owner = configCollFactory("config");
  auto const peer = owner->vrfConfigIs("blue")->peerConfigIs(peerA, "Loopback0");
  Qor::Ptr<ConfigColl> mirror;
  // The pointer keeps the mesh group alive after its deletion, so that its notifiees can be
  // checked once the link has gone.
  Qor::Ptr<MeshGroup> removed = owner->vrfConfig("blue")->meshGroupIs("core");
  {
    // The scope ends after a single carry, with no pump to finish what the deletion and the long
    // description have left to do. Both links are destroyed here.
    LinkPair links(lowMark);
    mirror = links.mirror(owner);
    owner->vrfConfig("blue")->meshGroupDel("core");
    peer->descriptionIs(longText(200'000));
    carry(links.near, links.far);
  }

  EXPECT_TRUE(removed->notifiees().empty());
  // Both trees must be free of adapters at each level, and deleting a peer must work with no link
  // there to hear of it.
  for (auto const& root : {owner, mirror}) {
    auto const vrf = root->vrfConfig("blue");
    EXPECT_TRUE(root->notifiees().empty());
    EXPECT_TRUE(vrf->notifiees().empty());
    EXPECT_TRUE(vrf->peerConfig(peerA)->notifiees().empty());
    vrf->peerConfigDel(peerA);
    EXPECT_TRUE(vrf->peerConfig().empty());
  }
}

// Each round destroys the far link one change later than the round before. The loop ends with the
// first round in which the link outlives all its changes, so each position has been tried by then.
TEST(Link, MayBeDestroyedByAReactorAtAnyChange) {
  auto const owner = configFactory("blue");
  owner->originatorIdIs("Ethernet1");
  owner->peerConfigIs(peerA, "new");
  owner->peerConfigIs(peerB, "new");
  owner->defaultPeerEnq({peerA, "list"});
  owner->cliRpIs(rp, true);

  bool destroyed = true;
  for (int fatalChange = 0; destroyed; ++fatalChange) {
    auto const mirror = configFactory("blue");
    // The mirror starts with an old peer and stale entries that the owner does not have, so that
    // the link has more to do than add things.
    auto const kept = mirror->peerConfigIs(peerA, "old");
    mirror->peerConfigIs(peerC, "stale");
    mirror->defaultPeerIs(7, {peerC, "stale"});
    mirror->cliRpIs(peerC, true);

    Link near(Side::initiator, "far");
    // Optional, so that the reaction can destroy the link while it is still receiving.
    std::optional<Link> far(std::in_place, Side::acceptor, "near");
    far->acceptorIs([&](auto const&) { return Mount{mirror}; });
    auto const onConfig = record(mirror);
    auto const onPeer = record(kept);
    int changes = 0;
    // Both reactors share one count. `changes` goes up even when the link is destroyed: with a
    // fatalChange of 0 the first change ends the link and the count stands at 1, which is what the
    // check below expects.
    onConfig->reaction = onPeer->reaction = [&] {
      if (changes++ == fatalChange) far.reset();
    };
    near.publish(owner);
    carry(near, *far);

    destroyed = !far;
    if (destroyed) {
      EXPECT_EQ(changes, fatalChange + 1) << "a link that has gone has made a change";
    }
    // The peer is updated in place, so in each round the mirror still holds the same object,
    // although its argument goes from "old" to "new".
    EXPECT_EQ(mirror->peerConfig(peerA), kept);
  }
}

// The old peer writes after its deletion, when the far end no longer knows its id, so one record
// is skipped. Its former mirror keeps port 639, and the new peer under the same address is not
// affected.
TEST(Link, ARemovedChildThatGoesOnWritingIsSkippedAndCounted) {
  auto const owner = configFactory("blue");
  auto const removed = owner->peerConfigIs(peerA, "old");
  LinkPair links;
  auto const mirror = links.mirror(owner);
  auto const removedMirror = mirror->peerConfig(peerA);

  owner->peerConfigDel(peerA);
  owner->peerConfigIs(peerA, "new");
  removed->connPortIs(1);
  links.pump();
  EXPECT_EQ(links.far.demuxer().unknownEntities(), 1U);
  EXPECT_EQ(removedMirror->connPort(), 639);
  EXPECT_EQ(treeText(mirror), treeText(owner));
}

// The VRF comes and goes without a pump in between. Its peer is then published as a root of its
// own, so having been below a mirrored tree must not keep it off the link.
TEST(Link, AChildOfARemovedVrfMayBePublished) {
  auto const owner = configCollFactory("config");
  LinkPair links;
  links.mirror(owner);
  auto const vrf = owner->vrfConfigIs("blue");
  auto const peer = vrf->peerConfigIs(peerA, "old");
  owner->vrfConfigDel("blue");

  std::vector<Qor::Ptr<Qor::Entity>> mirrors;
  // Set before publish(), so that the peer is taken and its mirror can be found at index 0.
  acceptAll(links.far, mirrors);
  links.near.publish(peer);
  peer->connSrcIs("new");
  links.pump();
  EXPECT_EQ(treeText(mirrors.at(0)), treeText(peer));
}

}  // namespace
}  // namespace Routing::Msdp::Test
