// What takes several records: a string in chunks, a collection between markers, a child that is
// announced again.

#include "HandPeer.h"

namespace Routing::Msdp::Test {
namespace {

// Plays the other end by hand: the tests feed raw records to the adapter of a config and look at
// its answers. The order of the members matters, since adapter and reactor are initialised from
// config; HandPeer, as a base, is ready before them.
struct Transfer : testing::Test, HandPeer {
  Qor::Ptr<Config> config = configFactory("blue");
  Qor::Ptr<Adapter> adapter = mount(config);
  Qor::Ptr<Recorder<Config>> reactor = record(config);
};

Record originatorChunk(std::uint32_t length, std::uint32_t offset, std::string_view part) {
  return {root, 265, Bytes().chunk(length, offset, part)};
}

TEST_F(Transfer, AStringIsStoredWithItsLastChunk) {
  // While a string is under way, the record without a payload changes nothing. Once the string is
  // complete, as further down, the same record empties it.
  send({originatorChunk(6, 0, "ab"), {root, 265, {}}, originatorChunk(6, 2, "cd")});
  EXPECT_THAT(reactor->take(), IsEmpty());
  send({originatorChunk(6, 4, "ef")});
  EXPECT_EQ(config->originatorId(), "abcdef");
  EXPECT_FALSE(demuxer().flowIn(root));

  send({{root, 265, {}}});
  EXPECT_EQ(config->originatorId(), "");
  EXPECT_THAT(answers(), IsEmpty());
}

TEST_F(Transfer, OnlyAStringsOwnAbortOrCommitDropsThePartThatHasArrived) {
  for (Record const& end : {abortOf(265), commitOf(265)}) {
    send({originatorChunk(6, 0, "old"), end});
    EXPECT_FALSE(demuxer().flowIn(root));
    EXPECT_THAT(reactor->take(), IsEmpty());
  }
  // Markers for other attributes, and even a begin for the string itself, may fall between its two
  // halves without harm.
  send({originatorChunk(6, 0, "abc"), beginOf(265), beginOf(276), abortOf(275), commitOf(276),
        originatorChunk(6, 3, "def")});
  EXPECT_EQ(config->originatorId(), "abcdef");
}

TEST_F(Transfer, ACommitDeletesWhatWasNotSentAgainWithoutEcho) {
  send({cliRpAdd(peerA), cliRpAdd(peerB), peerAdd(peerA, "", child),
        peerAdd(peerB, "", otherChild)});
  reactor->take();

  // An abort leaves the marks.
  send({beginOf(276), beginOf(268), cliRpAdd(peerA), peerAdd(peerA, "", child), abortOf(276),
        abortOf(268)});
  EXPECT_THAT(reactor->take(), IsEmpty());
  // The begins marked both peers, and sending peerA again took its mark off. The aborts left peerB
  // marked, so that is what these commits delete in the two collections.
  send({commitOf(276), commitOf(268)});
  EXPECT_THAT(reactor->take(), ElementsAre("onCliRp 10.0.0.2", "onPeerConfig 10.0.0.2"));
  EXPECT_FALSE(config->cliRp(peerB));
  EXPECT_FALSE(config->peerConfig(peerB));
  EXPECT_THAT(answers(), IsEmpty());
}

TEST_F(Transfer, ACommitAloneDeletesOnlyTheChildrenWithoutAnAdapter) {
  send({peerAdd(peerA, "", child), cliRpAdd(rp)});
  // Unlike peerA, which was announced with an id, this child gets no adapter. Without a begin
  // there are no marks, so the plain cliRp member stays, and for children the adapter decides.
  config->newPeerConfig(peerB, "");
  send({commitOf(268), commitOf(276)});
  EXPECT_TRUE(config->peerConfig(peerA));
  EXPECT_FALSE(config->peerConfig(peerB));
  EXPECT_TRUE(config->cliRp(rp));
}

TEST_F(Transfer, ACommitKeepsAChildThatThisEndHasYetToAnnounce) {
  // With deferral on, the child made between begin and commit is still unannounced. The other end
  // cannot have sent it again, so its absence from the transfer says nothing.
  adapter->flagIs(Flag::alwaysDefer, true);
  send({beginOf(268)});
  config->peerConfigIs(peerA, "");
  send({commitOf(268)});
  EXPECT_TRUE(config->peerConfig(peerA));
}

TEST_F(Transfer, ACommitEndsEvenIfAReactorKeepsSmugglingChildrenIn) {
  config->newPeerConfig(peerA, "");
  // Each deletion brings the child back, so sweeping until the collection is empty would not end.
  // The commit gives up with an error that names the collection.
  reactor->reaction = [&] { config->newPeerConfig(peerA, ""); };
  EXPECT_THAT(errorOf([&] { send({commitOf(268)}); }), HasSubstr("peerConfig"));
  reactor->reaction = nullptr;
}

TEST_F(Transfer, AMemberThatAReactorDeletesAtOnceSavesNoOtherFromTheCommit) {
  for (std::uint32_t n = 1; n <= 20; ++n) config->cliRpIs(Velmo::IpAddr::fromHost(n), true);
  config->defaultPeerIs(5, {peerB, "stale"});
  // Removes an arriving member from within its own notification. At the commit the collection then
  // holds none of the members just sent, and the stale ones must go all the same. The record that
  // follows the child finds no entity, which is the one unknown counted below.
  reactor->reaction = [&] {
    config->cliRpDel(rp);
    config->defaultPeerDel(3);
    config->peerConfigDel(peerA);
  };
  send({beginOf(276), cliRpAdd(rp), commitOf(276)});
  send({beginOf(275), {root, 275, Bytes().u8(3).address(peerA).text("")}, commitOf(275)});
  send({beginOf(268), peerAdd(peerA, "", child), plainRecord(child, 271, Bytes().u8(1)),
        commitOf(268)});

  EXPECT_TRUE(config->cliRp().empty());
  EXPECT_TRUE(config->defaultPeer().empty());
  EXPECT_TRUE(config->peerConfig().empty());
  EXPECT_EQ(demuxer().unknownEntities(), 1U);
}

TEST_F(Transfer, OnlyAWholeTransferIsExemptFromTheQueuesSpaceTest) {
  auto const member = [](int index) {
    return Record{root, 275, Bytes().u8(index).address(peerA).text("")};
  };
  // Indices 0 to 254 leave one of 256 free. In the transfer, 255 takes it while the old members
  // are still there until the commit.
  for (int index = 0; index < 255; ++index) send({member(index)});
  send({beginOf(275), member(255), member(0), commitOf(275)});
  EXPECT_THAT(queueOrder(*config), ElementsAre(255, 0));

  send({{root, 274, Bytes().u32(255).u32(1)}});
  // Together with 255 and 0, the members 1 to 253 make 255. Member 254 would be the 256th and
  // comes outside a transfer, so it is refused.
  for (int index = 1; index < 254; ++index) send({member(index)});
  EXPECT_THAT(errorOf([&] { send({member(254)}); }), HasSubstr("linkqueue index space full"));
}

TEST_F(Transfer, AChildUnderANewIdGivesUpTheOldOneAndItsPartialString) {
  send({peerAdd(peerA, "old", child), {child, 258, Bytes().chunk(6, 0, "abc")}});
  auto const peer = config->peerConfig(peerA);
  // The new id takes over the existing entity. The second half of the description comes under the
  // old id, which is now unknown, so it is counted and not stored, and the first half is dropped.
  send({peerAdd(peerA, "new", otherChild),
        {child, 258, Bytes().chunk(6, 3, "def")},
        {otherChild, 267, Bytes().chunk(2, 0, "in")}});

  EXPECT_EQ(config->peerConfig(peerA), peer);
  EXPECT_EQ(peer->connSrc(), "new");
  EXPECT_EQ(peer->description(), "");
  EXPECT_EQ(peer->saFilterIn(), "in");
  EXPECT_EQ(demuxer().unknownEntities(), 1U);
  EXPECT_FALSE(demuxer().flowIn(child));
  EXPECT_THAT(answers(), IsEmpty());

  peer->shutdownIs(true);
  EXPECT_THAT(answers(), ElementsAre(plainRecord(otherChild, 271, Bytes().u8(1))));
}

TEST_F(Transfer, AChildThatIsAnnouncedAgainSendsOnlyWhatItsReactorChanges) {
  send({peerAdd(peerA, "old", child)});
  auto const peer = config->peerConfig(peerA);
  auto const onPeer = record(peer);
  // The value that arrives is not sent back, but the reactor's own is, although it is set while
  // the record is still being handled.
  onPeer->reaction = [&] { peer->connSrcIs("ours"); };
  send({beginOf(268), peerAdd(peerA, "theirs", child), commitOf(268)});
  EXPECT_THAT(answers(), ElementsAre(Record{child, 260, Bytes().chunk(4, 0, "ours")}));
}

TEST_F(Transfer, AChildMayComeAndGoInAnEnvelope) {
  auto const add = [](Velmo::IpAddr remote) {
    return Bytes().u32(0xdead).address(remote).text("lo");
  };
  // The first word that names a collection of children counts.
  send({enveloped(144, 20, 0, {999, 276, 268, 269}, add(peerA).u64(child)),
        enveloped(144, 8, 25, {268}, add(peerB).raw("pad").u64(otherChild)),
        plainRecord(child, 261, Bytes().u16(1)), plainRecord(otherChild, 261, Bytes().u16(2))});
  // The ports show that the ids in the envelopes were bound to the right children.
  EXPECT_EQ(config->peerConfig(peerA)->connPort(), 1);
  EXPECT_EQ(config->peerConfig(peerB)->connPort(), 2);
  EXPECT_EQ(config->peerConfig(peerB)->connSrc(), "lo");

  send({enveloped(-144, 8, 0, {-268}, Bytes().address(peerA))});
  EXPECT_FALSE(config->peerConfig(peerA));
  EXPECT_THAT(answers(), IsEmpty());
}

TEST(ImpliedTransfer, BeforeFormatVersion2TheSyncModeStandsForTheMarkers) {
  for (unsigned const version : {0, 1, 2}) {
    SCOPED_TRACE(version);
    auto const config = configFactory("blue");
    HandPeer peer;
    peer.demuxer().formatVersionIs(version);
    auto const adapter = peer.mount(config);
    peer.send({peerAdd(peerA, "", child),
               peerAdd(peerB, "", otherChild),
               childAddRecord(root, 269, Bytes().text("core"), 9),
               {root, 275, Bytes().u8(0).address(peerA).text("")},
               cliRpAdd(peerA),
               cliRpAdd(peerB),
               {root, 277, Bytes().address(peerA).u8(32).u32(1)}});
    auto const reactor = record(config);

    // Not when this end changes the mode.
    adapter->syncModeIs(SyncMode::syncing);
    adapter->syncModeIs(SyncMode::synced);
    peer.send({syncModeRecord(2)});
    EXPECT_FALSE(peer.demuxer().flowIn(root));
    peer.send({peerAdd(peerA, "", child), cliRpAdd(peerA)});
    EXPECT_THAT(reactor->take(), IsEmpty());

    // Mode 2 above acted as a begin and mode 1 acts as the commit. Between them just the two
    // entries for peerA were sent again, so before version 2 the others are swept, while version 2
    // leaves them alone.
    peer.send({syncModeRecord(1)});
    Calls const swept = {"onPeerConfig 10.0.0.2", "onMeshGroup core", "onDefaultPeer 0",
                         "onCliRp 10.0.0.2", "onSourceSALimit 10.0.0.1/32"};
    EXPECT_EQ(reactor->take(), version < 2 ? swept : Calls());
    EXPECT_THAT(peer.answers(), IsEmpty());
  }
}

TEST(ImpliedTransfer, AnAdapterThatIsMadeDuringAWriteBackStartsWithOne) {
  for (unsigned const version : {1, 2}) {
    auto const config = configFactory("blue");
    config->cliRpIs(rp, true);
    config->meshGroupIs("core");
    HandPeer beginning, committing;
    beginning.demuxer().formatVersionIs(version);
    committing.demuxer().formatVersionIs(version);

    // An adapter created in mode 2 marks the existing members straight away, without waiting for a
    // record. Created in mode 1, as below, it leaves the collections empty at once.
    config->qorNboAttrLogSaIs(Flag::entityReactorActive, 2, beginning.demuxer().out(), nullptr);
    EXPECT_EQ(config->cliRp()[rp]->qorMarkedForDeletion(), version < 2);
    EXPECT_TRUE(config->meshGroup("core"));
    config->qorNboAttrLogSaIs(Flag::entityReactorActive, 1, committing.demuxer().out(), nullptr);
    EXPECT_EQ(config->cliRp().empty(), version < 2);
    EXPECT_EQ(config->meshGroup().empty(), version < 2);
  }
}

}  // namespace
}  // namespace Routing::Msdp::Test
