// A new link over an old mirror, several links on one tree, and mirrors that are published on.

#include "Mirroring.h"

namespace Routing::Msdp::Test {
namespace {

/// A mirror whose link has gone.
template <class X>
Qor::Ptr<X> oldMirrorOf(Qor::Ptr<X> const& owner) {
  // The link pair is a temporary, destroyed as soon as the mirror has been returned. What remains
  // is a filled mirror that hears nothing of the owner's later changes.
  return LinkPair().mirror(owner);
}

/// Gives the queue these indices, in this order, by appending and then deleting the others.
void queueIs(Config& config, std::vector<int> const& indices) {
  config.defaultPeerDelAll();
  if (indices.empty()) return;
  auto index = static_cast<std::uint8_t>(indices.front());
  // With both metadata fields at the first wanted index, the first append lands there. The index
  // has eight bits so that it wraps with the ring: for {254, 0, 1} the loop appends at 254, 255, 0
  // and 1, and the deletion afterwards takes out 255.
  config.defaultPeerMetadataIs({index, index});
  do {
    config.defaultPeerEnq({Velmo::IpAddr::fromHost(index), "list"});
  } while (index++ != indices.back());
  // queueOrder returns a vector of its own, so deleting from the config does not disturb this
  // loop.
  for (int const present : queueOrder(config)) {
    if (std::ranges::count(indices, present) == 0) config.defaultPeerDel(present);
  }
  ASSERT_EQ(queueOrder(config), indices);
}

TEST(Reconnect, MembersKeepTheirIdentityAndReactorsHearOnlyWhatDiffers) {
  auto const owner = statusFactory("blue");
  for (unsigned n = 0; n < 3; ++n) owner->saMsgIs(nthPair(n), rp, peerA);
  owner->peerStatusIs(peerA)->stateIs(PeerStatus::established);
  owner->peerStatusIs(peerB);
  for (auto const address : {peerA, peerB, peerC}) owner->rpIs(address, 1);
  owner->lastGrpClearTimeIs(1);

  for (Access const access : {Access::ownerWrites, Access::bothWrite}) {
    auto const mirror = oldMirrorOf(owner);
    auto const same = mirror->saMsg(nthPair(0));
    // For this pair the owner has rp, peerA and an untouched inSAs. The existing entity gets three
    // differences here, hence the three calls expected from onDiffering, one of them for the
    // return of inSAs to its initial value.
    auto const differing = mirror->saMsgIs(nthPair(1), peerC, peerC);
    differing->inSAsIs(9);
    // The collections drift too. In peerStatus one member is missing and one is surplus; in rp one
    // has the value 2 instead of 1, one is missing and one is surplus. These are the five calls
    // expected from onStatus.
    mirror->peerStatusDel(peerB);
    auto const stale = mirror->peerStatusIs(peerC);
    mirror->rpIs(peerB, 2);
    mirror->rpDel(peerC);
    mirror->rpIs(rp, 1);
    auto const onStatus = record(mirror);
    auto const onSame = record(same);
    auto const onDiffering = record(differing);
    auto const onPeer = record(mirror->peerStatus(peerA));

    LinkPair links;
    links.far.acceptorIs([&](auto const&) { return Mount{mirror, access}; });
    links.near.publish(owner, access);
    // One carry towards the mirror has to be enough. Repairs that the mirror took for changes of
    // its own would now be waiting at the far end.
    carry(links.near, links.far);

    EXPECT_THAT(links.far.pending(), IsEmpty()) << "echo";
    EXPECT_TRUE(links.far.synced(mirror));
    EXPECT_EQ(treeText(mirror), treeText(owner));
    EXPECT_EQ(mirror->saMsg(nthPair(0)), same);
    EXPECT_EQ(mirror->saMsg(nthPair(1)), differing);
    // The pointer keeps the surplus entity alive after its removal, and the missing parent shows
    // that it is detached.
    EXPECT_FALSE(stale->parent());
    EXPECT_THAT(onStatus->take(),
                UnorderedElementsAre("onPeerStatus 10.0.0.2", "onPeerStatus 10.0.0.3",
                                     "onRp 10.0.0.2", "onRp 10.0.0.3", "onRp 192.0.2.1"));
    EXPECT_THAT(onDiffering->take(), ElementsAre("onRpAddr", "onRemote", "onInSAs"));
    EXPECT_THAT(onSame->take(), IsEmpty());
    EXPECT_THAT(onPeer->take(), IsEmpty());
  }
}

TEST(Reconnect, RepairsAMirrorWhoseLinkWasCutAtAnyPoint) {
  auto const version = [](Velmo::IpAddr own, std::vector<int> const& queue) {
    auto const config = configFactory("blue");
    for (auto const address : {peerA, own}) {
      config->peerConfigIs(address, own.dotted());
      config->meshGroupIs("core")->memberIs(address, true);
      config->cliRpIs(address, true);
    }
    queueIs(*config, queue);
    return config;
  };
  // The versions share peerA and differ in the other peer. Both queues hold 0 and 254, but in
  // opposite order, so a repair has to reorder members as well as add and delete them.
  auto const first = version(peerB, {254, 0, 1});
  auto const second = version(peerC, {0, 2, 254});

  bool cut = true;
  for (std::size_t bytes = 0; cut; bytes += 16) {
    auto const mirror = oldMirrorOf(first);
    {
      LinkPair links;
      links.far.acceptorIs([&](auto const&) { return Mount{mirror}; });
      links.near.publish(second);
      // carry returns how much it moved. As long as that equals the limit, there may be more, and
      // the next round allows 16 bytes more. The first round that falls short of its limit has
      // delivered the whole stream and is the last. At limit 0 nothing moves, 0 equals 0, and the
      // loop goes on.
      cut = carry(links.near, links.far, bytes) == bytes;
    }
    // The cut link went with the block above, perhaps between a begin and its commit, so the
    // mirror may now be a mixture of both versions.
    LinkPair().mirror(first, Access::ownerWrites, mirror);
    ASSERT_EQ(treeText(mirror), treeText(first)) << bytes;
  }
}

TEST(Reconnect, TheEarlierOfTwoLinksOfAMirrorFailsAndItsLateRecordsDoNoHarm) {
  // What each of the two links carries: the whole tree, or the VRF in it.
  struct Case {
    bool lostHasAll, newHasAll;
  };
  for (auto const [lostHasAll, newHasAll] :
       {Case{false, false}, Case{true, false}, Case{false, true}}) {
    for (Access const access : {Access::ownerWrites, Access::bothWrite}) {
      for (bool const announcedInTime : {true, false}) {
        SCOPED_TRACE(printed("lost has all ", lostHasAll, ", new has all ", newHasAll, ", access ",
                             static_cast<int>(access), ", in time ", announcedInTime));
        auto const owner = statusCollFactory("status");
        auto const blue = owner->vrfStatusIs("blue");
        blue->rpIs(peerA, 1);
        blue->rpIs(peerB, 1);
        auto const mirror = oldMirrorOf(owner);
        auto const mirrorBlue = mirror->vrfStatus("blue");
        auto const connect = [&](LinkPair& links, bool all) {
          auto const tree = all ? Qor::Ptr<Qor::Entity>(mirror) : mirrorBlue;
          links.far.acceptorIs([=](auto const&) { return Mount{tree, access}; });
          links.near.publish(all ? Qor::Ptr<Qor::Entity>(owner) : blue, access);
        };
        LinkPair lost;
        connect(lost, lostHasAll);
        // Without this pump the announcement itself is among the late bytes, and they reach a far
        // end that has mounted nothing yet.
        if (announcedInTime) lost.pump();
        blue->rpIs(peerA, 2);
        auto const pending = lost.near.pending();
        std::vector<std::byte> const inSocket(pending.begin(), pending.end());

        // The late bytes still set peerA to 2. If they took effect, they would bring back the
        // entry that is deleted here.
        blue->rpDel(peerA);
        blue->rpIs(peerB, 3);
        std::string const expected = treeText(owner);
        LinkPair links;
        connect(links, newHasAll);
        // To between the begin and the commit.
        while (mirrorBlue->rp(peerB) != 3) ASSERT_EQ(carry(links.near, links.far, 1), 1U);
        EXPECT_THAT(errorOf([&] { lost.far.receive(inSocket); }),
                    AllOf(HasSubstr("has been replaced"), EndsWith("near")));

        // The new link completes its transfer after the old one has failed. The owner is compared
        // too, because with bothWrite a late record that was applied could travel back to it.
        links.pump();
        EXPECT_EQ(treeText(mirror), expected);
        EXPECT_EQ(treeText(owner), expected);
      }
    }
  }
}

TEST(Reconnect, AReactorMayChangeTheParentWhileAChildTakesItsArguments) {
  auto const owner = configFactory("blue");
  owner->peerConfigIs(peerA, "old");
  auto const mirror = oldMirrorOf(owner);
  auto const peer = mirror->peerConfig(peerA);
  auto const reactor = record(peer);
  reactor->reaction = [&] {
    mirror->listenPortIs(1);
    mirror->peerConfigIs(peerB, "added by the reactor");
  };
  owner->peerConfigIs(peerA, "new");

  LinkPair links;
  links.mirror(owner, Access::bothWrite, mirror);
  // The reactor's edits of the parent and its collection must not make the child's argument arrive
  // twice. As both ends may write, the edits also reach the owner.
  EXPECT_THAT(reactor->take(), ElementsAre("onConnSrc"));
  EXPECT_EQ(mirror->peerConfig(peerA), peer);
  EXPECT_EQ(owner->listenPort(), 1);
  EXPECT_TRUE(owner->peerConfig(peerB));
  EXPECT_EQ(treeText(mirror), treeText(owner));
}

TEST(Reconnect, TheQueueEndsUpInTheOwnersOrderWithTheOwnersIndices) {
  std::vector<int> full;
  // Gives 100 to 255 and then 0 to 98: 255 of the 256 possible indices, with 99 left out.
  for (int index = 100; index < 355; ++index) full.push_back(index % 256);
  std::vector<int> const queues[] = {{},          {0},          {254, 0, 1}, {0, 1, 254},
                                     {2, 254, 0}, {99, 255, 3}, full};

  for (auto const& before : queues) {
    for (auto const& after : queues) {
      auto const mirror = configFactory("blue");
      auto const owner = configFactory("blue");
      queueIs(*mirror, before);
      queueIs(*owner, after);
      SCOPED_TRACE(printed("from queue ", &before - queues, " to ", &after - queues));
      LinkPair links;
      links.mirror(owner, Access::ownerWrites, mirror);
      EXPECT_EQ(queueOrder(*mirror), after);
      EXPECT_TRUE(mirror->defaultPeerMetadata() == owner->defaultPeerMetadata());

      // Taking one member off first makes room in the full queue. The pump then shows that
      // ordinary changes work on top of the repaired metadata.
      owner->defaultPeerDeq();
      owner->defaultPeerEnq({peerA, "appended"});
      links.pump();
      EXPECT_EQ(treeText(mirror), treeText(owner));
    }
  }
}

TEST(SeveralLinks, AStalledLinkHoldsNoOtherBack) {
  auto const owner = statusFactory("blue");
  // The quick link is emptied in each round and the stalled one not until the end, so the latter's
  // backlog can reach the mark of 65536 bytes.
  LinkPair quick(lowMark), stalled(lowMark);
  auto const quickMirror = quick.mirror(owner);
  auto const stalledMirror = stalled.mirror(owner);

  for (unsigned n = 0; n < 2000; ++n) {
    owner->saMsgIs(nthPair(n), rp, peerA);
    // Deletes a pair added earlier, such as nthPair(4) in round 9, so that what the stalled link
    // has yet to deliver can be obsolete by then.
    if (n % 3 == 0) owner->saMsgDel(nthPair(n / 2));
    quick.pump();
  }
  EXPECT_TRUE(treeText(quickMirror) == treeText(owner));
  stalled.pump();
  EXPECT_TRUE(treeText(stalledMirror) == treeText(owner));
}

TEST(SeveralLinks, OneWritersChangeReachesTheOthersThroughTheOwner) {
  auto const owner = configFactory("blue");
  LinkPair left, right;
  auto const writer = left.mirror(owner, Access::bothWrite);
  auto const reader = right.mirror(owner);

  writer->peerConfigIs(peerA, "Loopback0")->descriptionIs("from the left");
  // The pumps follow the path of the change: the right link has nothing to carry until the left
  // one has brought it to the owner.
  left.pump();
  right.pump();
  EXPECT_EQ(treeText(reader), treeText(writer));

  // The child's adapter on the other link must outlive this one's.
  left = LinkPair();
  owner->peerConfig(peerA)->shutdownIs(true);
  right.pump();
  EXPECT_TRUE(reader->peerConfig(peerA)->shutdown());
}

TEST(Relay, PassesOnChangesAndWhatAReconnectHasRepaired) {
  auto const owner = configCollFactory("config");
  auto const blue = owner->vrfConfigIs("blue");
  blue->peerConfigIs(peerA, "old");
  blue->cliRpIs(rp, true);
  owner->vrfConfigIs("red");
  LinkPair up, down;
  auto const relay = up.mirror(owner);
  auto const leaf = down.mirror(relay);

  blue->meshGroupIs("core")->memberIs(peerA, true);
  blue->defaultPeerEnq({peerA, "list"});
  up.pump();
  down.pump();
  EXPECT_EQ(treeText(leaf), treeText(owner));

  // The upper link goes while the lower one stays. The relay learns of the deletions made
  // meanwhile through the repair, and has to pass them down like ordinary changes.
  up = LinkPair();
  owner->vrfConfigDel("red");
  blue->peerConfigIs(peerA, "new");
  blue->cliRpDel(rp);
  up.mirror(owner, Access::ownerWrites, relay);
  down.pump();
  EXPECT_EQ(treeText(leaf), treeText(owner));
}

TEST(Relay, PassesOnAQueueThatArrivesWholeOnlyAfterItsCommit) {
  auto const owner = configFactory("blue");
  queueIs(*owner, {0, 1, 7, 254});
  auto const relay = oldMirrorOf(owner);
  LinkPair up, down;
  auto const leaf = down.mirror(relay);
  queueIs(*owner, {254, 0, 1, 2});

  // Connected by hand instead of through mirror(), so that the loop below can move the transfer
  // byte by byte and catch a half-built queue at the leaf.
  up.far.acceptorIs([&](auto const&) { return Mount{relay}; });
  up.near.publish(owner);
  std::vector<std::vector<int>> seen{queueOrder(*leaf)};
  while (carry(up.near, up.far, 1) != 0) {
    down.pump();
    if (queueOrder(*leaf) != seen.back()) seen.push_back(queueOrder(*leaf));
  }
  EXPECT_THAT(seen, ElementsAre(ElementsAre(0, 1, 7, 254), ElementsAre(254, 0, 1, 2)));
  EXPECT_EQ(treeText(leaf), treeText(owner));
}

TEST(Relay, DoesNotWaitForALostLinksQueueOnceAnotherLinkBringsIt) {
  for (bool const relayPublishes : {false, true}) {
    SCOPED_TRACE(relayPublishes);
    auto const writer = configFactory("blue");
    auto const relay = configFactory("blue");
    LinkPair lost(lowMark), up(lowMark), down;
    auto const leaf = down.mirror(relay);
    // Behind a long string, the queue is owed and goes whole. The writer is at the near end.
    auto const connectAndWrite = [&](LinkPair& links, std::vector<int> const& queue) {
      // The first argument publishes and the third is mounted at the other end. When the relay
      // publishes, the ends are swapped afterwards, so that near to far leads from the writer to
      // the relay in both cases.
      links.mirror(relayPublishes ? relay : writer, Access::bothWrite,
                   relayPublishes ? writer : relay);
      if (relayPublishes) std::swap(links.near, links.far);
      // The texts have 100002 and then 100003 characters. Both exceed the mark of 65536, and the
      // differing length makes the second a new value.
      writer->originatorIdIs(longText(100'000 + queue.size()));
      queueIs(*writer, queue);
    };
    connectAndWrite(lost, {1, 2});
    while (relay->defaultPeer().empty()) ASSERT_NE(carry(lost.near, lost.far, 16), 0U);

    // The first link stays in place but is carried no further, so the commit of its half-delivered
    // queue does not come.
    connectAndWrite(up, {3, 4, 5});
    up.pump();
    down.pump();
    EXPECT_THAT(queueOrder(*leaf), ElementsAre(3, 4, 5));
  }
}

}  // namespace
}  // namespace Routing::Msdp::Test
