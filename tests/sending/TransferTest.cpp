// Strings and collections that do not fit at once: where they stop, and how they go on.

#include <map>

#include "Wire.h"
#include "msdp/attrlog/Adapters.h"

namespace Routing::Msdp::Test {
namespace {

// Splits a stream by entity and keeps the order within each one. How entities interleave may
// depend on where a stream is cut, so it is left out of the comparison.
std::map<std::uint64_t, Records> byEntity(Records const& records) {
  std::map<std::uint64_t, Records> streams;
  for (Record const& each : records) streams[each.entityId].push_back(each);
  return streams;
}

// Publishes one entity on two wires, empties one freely and the other a record at a time, and
// expects the same records for each entity. The steps never bring the sync record, only the final
// drain does, so it is appended to the cut stream by hand.
void expectTheSameRecordsWhenCutAfterEach(Qor::Ptr<Qor::Entity> const& entity) {
  SCOPED_TRACE(entity->fwkType()->name());
  Wire roomy, tight;
  roomy.announced(entity);
  tight.announced(entity);
  Records const whole = roomy.drain();

  Records cut;
  for (Records step = tight.step(); !step.empty(); step = tight.step()) {
    // Markers go with their member, and the queue's indices with its commit.
    auto const isValue = [](Record const& r) {
      return r.kind != Record::marker && r.attrId != 274;
    };
    // Shows that each step really was cut: with two values in one step, resuming between them
    // would go untested.
    EXPECT_LE(std::ranges::count_if(step, isValue), 1) << outline(step);
    cut.insert(cut.end(), step.begin(), step.end());
  }
  EXPECT_THAT(tight.drain(), ElementsAre(inSync));
  cut.push_back(inSync);
  EXPECT_EQ(byEntity(cut), byEntity(whole));
}

TEST(CutTransfer, ResumesAfterEveryMemberAndChunk) {
  auto const config = configFactory("blue");
  auto const status = statusFactory("blue");
  auto const pim = pimStatusFactory("blue");
  auto const vrfs = clearConfigCollFactory("clear");
  config->originatorIdIs(textOfChunks(4));
  // The queue starts at 253, so the six entries of the loop run past the end of the eight-bit
  // index: 253, 254, 255, 0, 1, 2. Deleting 255 afterwards leaves a hole in the middle.
  config->defaultPeerMetadataIs({253, 253});
  // Each key type's zero is a key like any other.
  for (std::uint32_t n = 0; n < 6; ++n) {
    Velmo::IpAddr const address = Velmo::IpAddr::fromHost(n);
    // The first n letters, so the names are distinct and the one for 0 is the empty key.
    Qor::String8 const name = std::string_view("abcde", n);
    config->peerConfigIs(address, name)->saFilterInIs(textOfChunks(n + 1));
    config->meshGroupIs(name)->memberIs(address, true);
    config->defaultPeerEnq({address, name});
    config->cliRpIs(address, true);
    config->sourceSALimitIs({address, n == 0 ? 0 : 32}, n);
    status->saMsgIs({address, address}, rp, peerA);
    status->rejectedSAMsgIs({address, group}, rp, peerA);
    status->peerStatusIs(address);
    status->rpIs(address, 1);
    pim->saMsgIs({address, group}, rp);
    pim->rpfMapIs(address, peerA);
    vrfs->vrfConfigIs(L3::VrfName(name));
  }
  config->defaultPeerDel(255);
  for (auto const& entity : std::vector<Qor::Ptr<Qor::Entity>>{config, status, pim, vrfs}) {
    expectTheSameRecordsWhenCutAfterEach(entity);
  }
}

Record memberRecord(Velmo::IpAddr key, bool value = true) {
  return {root, 258, Bytes().address(key).u8(value)};
}
Record deletionRecord(Velmo::IpAddr key) { return {root, -258, Bytes().address(key)}; }

/// A mesh group whose five members are owed whole.
class KeyedTransfer : public Sending {
 protected:
  // The members are set before the entity is published, so that they are owed as one transfer. The
  // keys are read back because the collection's order need not be that of insertion.
  KeyedTransfer() {
    for (std::uint32_t n = 0; n < 5; ++n) mesh->memberIs(nthAddress(n), true);
    for (auto const& member : mesh->member()) keys.push_back(member.key());
    announced(mesh);
    step();  // isNondestructing
  }

  Qor::Ptr<MeshGroup> const mesh = Qor::makePtr<MeshGroup>("mesh");
  /// In the order of the transfer.
  std::vector<Velmo::IpAddr> keys;
};

TEST_F(KeyedTransfer, IsNeverRestartedAndSendsWhatItMissedAfterItsCommit) {
  EXPECT_THAT(step(), ElementsAre(beginOf(258), memberRecord(keys[0])));
  EXPECT_THAT(step(), ElementsAre(memberRecord(keys[1])));
  mesh->memberIs(keys[1], false);
  EXPECT_THAT(take(), ElementsAre(memberRecord(keys[1], false))) << "with room, at once";

  // Without room the three changes are only noted. The next key was to be keys[2], and as it is
  // gone the walk goes on with keys[3].
  stall();
  mesh->memberIs(keys[0], false);  // Sent already.
  mesh->memberDel(keys[2]);        // The bookmark.
  mesh->memberIs(keys[4], false);  // Still to come, so not sent twice.
  EXPECT_THAT(take(), IsEmpty());
  EXPECT_THAT(step(), ElementsAre(memberRecord(keys[3])));
  EXPECT_THAT(step(), ElementsAre(memberRecord(keys[4], false), commitOf(258)));
  // After the commit come the changes to keys the walk had passed or no longer found. keys[4] is
  // not among them, since the transfer itself sent its latest value.
  EXPECT_THAT(step(), ElementsAre(memberRecord(keys[0], false)));
  EXPECT_THAT(drain(), ElementsAre(deletionRecord(keys[2]), inSync));
}

TEST_F(KeyedTransfer, CommitsWhenTheMembersThatWereLeftHaveGone) {
  step();
  for (std::size_t n = 1; n < keys.size(); ++n) mesh->memberDel(keys[n]);
  // The deletions found room and were written at once. Dropping them leaves the commit, which must
  // come although no member is left to send.
  take();
  EXPECT_THAT(drain(), ElementsAre(commitOf(258), inSync));
}

TEST_F(KeyedTransfer, AnOwedKeyGoesOutOnceInItsLatestStateUnlessItWasWrittenMeanwhile) {
  drain();
  stall();
  for (bool const value : {false, true, false}) mesh->memberIs(keys[0], value);
  mesh->memberIs(keys[1], false);
  mesh->memberDel(keys[1]);
  mesh->memberDel(keys[2]);
  mesh->memberIs(keys[2], true);
  mesh->memberDel(keys[3]);
  take();
  // There is room again, so this write goes out at once, ahead of all that is owed, and settles
  // the deletion owed for the same key.
  mesh->memberIs(keys[3], true);
  EXPECT_THAT(drain(), ElementsAre(memberRecord(keys[3]), memberRecord(keys[0], false),
                                   deletionRecord(keys[1]), memberRecord(keys[2])));
}

TEST_F(KeyedTransfer, AKeyThatBecomesOwedBehindTheWalkWaitsForTheNextRound) {
  drain();
  stall();
  for (int const n : {1, 2, 3}) mesh->memberDel(keys[n]);
  take();
  EXPECT_THAT(step(), ElementsAre(deletionRecord(keys[1])));

  mesh->memberIs(keys[2], true);  // Where the walk stopped. Written at once, so no longer owed.
  stall();
  // keys[4] lies ahead of the walk and still goes out in this round. keys[0] lies behind it and
  // follows only when the walk has come round again, after attribute 6, whose two writes leave one
  // record.
  for (int const n : {0, 4}) mesh->memberDel(keys[n]);
  mesh->isNondestructingIs(true);
  mesh->isNondestructingIs(false);
  EXPECT_THAT(drain(),
              ElementsAre(memberRecord(keys[2]), deletionRecord(keys[3]), deletionRecord(keys[4]),
                          plainRecord(root, 6, Bytes().u8(0)), deletionRecord(keys[0])));
}

TEST_F(KeyedTransfer, WithoutAFullTransferIsACommitAndTheOwedKeys) {
  // Sets the flow's state by hand. What follows is a bare commit and then the one key marked
  // dirty; the other four members are not sent.
  adapter(mesh)->flowOut()->qorDataBitsIs(0x04);
  adapter(mesh)->flowOut()->qorIsMemberDirtyIs(keys[3], true);
  EXPECT_THAT(drain(), ElementsAre(commitOf(258), memberRecord(keys[3]), inSync));
}

TEST_F(KeyedTransfer, DoThisGivesItUpAndOwesEverythingButWritesNothing) {
  step();
  // The step left a transfer open, so the next flush has to abort it before everything goes out
  // afresh, attribute 6 included. The second call adds neither an abort nor a transfer.
  adapter(mesh)->doThis();
  adapter(mesh)->doThis();
  EXPECT_THAT(take(), IsEmpty());
  EXPECT_EQ(outline(drain()), "abort 258, 6, begin 258, 258, 258, 258, 258, 258, commit 258, 135");
}

using QueueTransfer = Sending;

TEST_F(QueueTransfer, StandsForEveryChangeWhileAnythingIsOwedAndStartsAgainAfterOne) {
  auto const member = [](std::uint8_t index, Velmo::IpAddr peer) {
    return Record{root, 275, Bytes().u8(index).address(peer).text("")};
  };
  auto const config = synced(configFactory("blue"));
  config->defaultPeerEnq({peerA, ""});
  take();
  stall();
  config->saHoldtimeIs(1);
  take();
  // The hold time is still owed, so the queue's change is held back too, and the queue is then
  // owed whole: peerA, taken before, is sent again.
  config->defaultPeerEnq({peerB, ""});
  EXPECT_THAT(take(), IsEmpty()) << "although there is room";
  EXPECT_THAT(step(), ElementsAre(secondsRecord(259, 1)));
  std::uint8_t const first = config->defaultPeer().begin().key();
  EXPECT_THAT(step(), ElementsAre(beginOf(275), member(first, peerA)));

  // Changing the queue in mid-transfer aborts it. Were first 0, peerB would have index 1 and peerC
  // 2, so the new indices would be head 1 and next 3.
  config->defaultPeerDeq();
  config->defaultPeerEnq({peerC, ""});
  EXPECT_THAT(drain(), ElementsAre(abortOf(275), beginOf(275), member(first + 1, peerB),
                                   member(first + 2, peerC), commitOf(275),
                                   Record{root, 274, Bytes().u32(first + 1).u32(first + 3)}));
}

TEST_F(QueueTransfer, GoesOnAfterItsAdapterWasMuted) {
  auto const config = synced(configFactory("blue"));
  stall();
  config->defaultPeerEnq({peerA, ""});
  config->defaultPeerEnq({peerB, ""});
  take();
  EXPECT_EQ(outline(step()), "begin 275, 275");
  // Muting parks the transfer between its two entries. Afterwards it goes on with the second,
  // without an abort or a new begin.
  adapter(config)->flagIs(Flag::muted, true);
  EXPECT_THAT(drain(), IsEmpty());
  adapter(config)->flagIs(Flag::muted, false);
  EXPECT_EQ(outline(drain()), "275, commit 275, 274");
  EXPECT_TRUE(demuxer().owesNothing());
}

class StringTransfer : public Sending {
 protected:
  Qor::Ptr<PeerConfig> const peer = synced(Qor::makePtr<PeerConfig>(peerA, ""));
  Qor::String8 const text = textOfChunks(3);
};

TEST_F(StringTransfer, StartsAtOnceOnlyWithRoomToSpare) {
  // The bound is on the free room, not on the string's length: with 49152 bytes, three quarters of
  // the high-water mark, the string starts at once, and with one byte less even an empty one
  // waits.
  roomIs(49152);
  peer->descriptionIs("fits");
  EXPECT_THAT(take(), ElementsAre(chunkRecord(258, "fits")));
  EXPECT_FALSE(adapter(peer)->flowOut());

  roomIs(49151);
  peer->descriptionIs("");
  EXPECT_THAT(take(), IsEmpty());
  EXPECT_THAT(drain(), ElementsAre(chunkRecord(258, "")));
}

TEST_F(StringTransfer, IsFinishedBeforeAnEarlierAttributesStringStarts) {
  peer->saFilterInIs(text);
  peer->descriptionIs("later");
  EXPECT_THAT(take(), ElementsAre(chunkRecord(267, text, 0)));
  peer->keepaliveIs(1);
  EXPECT_THAT(drain(), ElementsAre(secondsRecord(263, 1), chunkRecord(267, text, 1),
                                   chunkRecord(267, text, 2), chunkRecord(258, "later")));
}

TEST_F(StringTransfer, IsAbortedAndStartsAgainWhenTheStringChanges) {
  peer->saFilterInIs(text);
  take();
  // Both changes come before the next flush, so there is one abort, and the first value is never
  // sent.
  peer->saFilterInIs("first");
  peer->saFilterInIs("second");
  EXPECT_THAT(drain(), ElementsAre(abortOf(267), chunkRecord(267, "second")));
}

TEST_F(StringTransfer, IsNeitherTakenNorInterruptedByAnotherAttributesWriter) {
  peer->saFilterInIs(text);
  take();
  // The flushes of a muted adapter pass the parked string by, and start over from the top.
  adapter(peer)->flagIs(Flag::muted, true);
  EXPECT_THAT(drain(), IsEmpty());
  adapter(peer)->flagIs(Flag::muted, false);

  peer->descriptionIs("other");
  EXPECT_THAT(drain(), ElementsAre(chunkRecord(267, text, 1), chunkRecord(267, text, 2),
                                   chunkRecord(258, "other")));
}

using Bookmark = Sending;

TEST_F(Bookmark, IsNotTakenByAnotherCollectionsWriter) {
  auto const status = statusFactory("blue");
  for (std::uint32_t n = 0; n < 3; ++n) {
    status->saMsgIs({nthAddress(n), group}, rp, peerA);
    status->rejectedSAMsgIs({nthAddress(n), group}, rp, peerA);
  }
  announced(status);
  auto const flushFrom = [&](Qor::AttributeId id) {
    roomIs(roomForOne);
    adapter(status)->flowOut()->attrIdIs(adapter(status)->handleAttrFlowOut(id));
    return outline(take());
  };
  EXPECT_EQ(flushFrom(259), "begin 259, 259");
  EXPECT_EQ(flushFrom(260), "begin 260, 260");
  // The second flush moved the flow on to 260 while 259 was half sent. So 259 is aborted, 260 goes
  // on with its two remaining members, and 259 is sent whole when the walk comes round to it.
  EXPECT_EQ(outline(recordsOf(root, drain())),
            "abort 259, 260, 260, commit 260, begin 261, commit 261, begin 262, commit 262, 263, "
            "6, begin 259, 259, 259, 259, commit 259, 135");
}

using Instantiation = Sending;

TEST_F(Instantiation, AnnouncesOnlyChildrenAndLeavesAnOwedTransferOwed) {
  auto const config = configFactory("blue");
  config->peerConfigIs(peerA, "");
  config->meshGroupIs("mesh");
  config->cliRpIs(rp, true);
  config->defaultPeerEnq({peerA, ""});
  announced(config);
  // Writes just the two children, each behind a begin since the full transfer is still owed. The
  // drain then sends both collections again, from begin to commit.
  adapter(config)->qorInstantiateSerialize();
  EXPECT_EQ(outline(take()), "begin 268, 268, begin 269, 269");
  EXPECT_THAT(outline(drain()),
              HasSubstr("begin 268, 268, commit 268, begin 269, 269, commit 269"));

  adapter(config)->qorInstantiateSerialize();
  EXPECT_EQ(outline(take()), "268, 269") << "without a flow there are no markers";
}

}  // namespace
}  // namespace Routing::Msdp::Test
