// When a change is written and when it is owed, what a flow holds, and how flows are flushed.

#include "Wire.h"
#include "msdp/attrlog/Adapters.h"

namespace Routing::Msdp::Test {
namespace {

class Flow : public Sending {
 protected:
  /// One for each kind of writer.
  static void change(Config& config, int kind) {
    // In order: a plain value, a keyed collection, a queue, a collection of children and a string.
    // `kinds` and the names in the read-only test must follow this switch.
    switch (kind) {
      case 0: return config.saHoldtimeIs(1);
      case 1: return config.cliRpIs(rp, true);
      case 2: return config.defaultPeerEnq({peerA, ""});
      // The cast discards the returned child, so that all branches return void.
      case 3: return void(config.meshGroupIs("mesh"));
      default: return config.originatorIdIs("lo0");
    }
  }
  static constexpr int kinds = 5;

  // Must stay declared before `own`, because members are initialised in order and `own` needs the
  // adapter that `synced` attaches.
  Qor::Ptr<Config> const config = synced(configFactory("blue"));
  Config::QorNboAttrLogSa& own = *adapter(config);
};

TEST_F(Flow, ExistsOnlyWhileSomethingIsOwed) {
  // Room for one message lets the first change out at once; the second finds none and creates the
  // flow.
  roomIs(roomForOne);
  config->saHoldtimeIs(1);
  // This bit is the reverse of having a flow: set while nothing is owed, cleared as soon as
  // something is.
  EXPECT_TRUE(own.hasFlag(0x100000));
  EXPECT_FALSE(own.flowOut());

  config->saAdvPeriodIs(2);
  ASSERT_TRUE(own.flowOut());
  EXPECT_FALSE(own.hasFlag(0x100000));
  // The flow starts at the attribute that was the first to be owed.
  EXPECT_EQ(own.flowOut()->attrId(), 263);
  EXPECT_THAT(take(), ElementsAre(secondsRecord(259, 1)));

  // One byte short of a whole message, so `pending` must leave the change owed.
  roomIs(roomForOne - 1);
  link.pending();
  EXPECT_THAT(take(), IsEmpty()) << "a flush needs room for a whole message";
  EXPECT_THAT(step(), ElementsAre(secondsRecord(263, 2)));
  EXPECT_TRUE(own.hasFlag(0x100000));
  EXPECT_FALSE(own.flowOut());
}

TEST_F(Flow, IsFlushedFromItsCurrentAttributeAndThenFromTheTop) {
  stall();
  // The first change owed makes 263 the current attribute.
  config->saAdvPeriodIs(1);
  config->saHoldtimeIs(2);
  config->saAdvLoopQuantumIs(3);
  config->saAdvPeriodIs(4);
  config->connRetryPeriodIs(5);
  // Makes room again but flushes nothing, so the next change is written ahead of those still owed.
  take();
  config->connRetryPeriodIs(6);  // Written at once, so no longer owed.
  // The flush runs from 263 up to 286 and then wraps round to 259. Attribute 263 carries 4, since
  // the 1 was replaced before it was sent, and 261 does not come a second time.
  EXPECT_THAT(drain(), ElementsAre(secondsRecord(261, 6), secondsRecord(263, 4),
                                   secondsRecord(286, 3), secondsRecord(259, 2)));
}

TEST_F(Flow, AdaptersAreFlushedInTurn) {
  auto const other = synced(configFactory("red"));
  stall();
  for (auto const& each : {config, other}) {
    each->saHoldtimeIs(1);
    each->saAdvPeriodIs(2);
  }
  take();
  // Each step writes one record and passes the turn on, so 259 of both adapters precedes 263 of
  // either. The second root has entity id 5.
  EXPECT_THAT(step(), ElementsAre(secondsRecord(259, 1)));
  EXPECT_THAT(step(), ElementsAre(secondsRecord(259, 1, 5)));
  EXPECT_THAT(step(), ElementsAre(secondsRecord(263, 2)));
  EXPECT_THAT(step(), ElementsAre(secondsRecord(263, 2, 5)));
}

TEST_F(Flow, OfAMutedAdapterWaitsWithoutSpinningOrHoldingOthersUp) {
  auto const other = synced(configFactory("red"));
  stall();
  config->saHoldtimeIs(1);
  config->cliRpIs(rp, true);
  other->saHoldtimeIs(2);
  // Muted only after its changes are owed, so it is the flush that is held back here and not the
  // setters.
  own.flagIs(Flag::muted, true);
  EXPECT_THAT(drain(), ElementsAre(secondsRecord(259, 2, 5)));
  // Clearing the flag is enough for both changes to go out; no further change is needed to wake
  // the flow.
  own.flagIs(Flag::muted, false);
  EXPECT_EQ(outline(drain()), "259, 276");
}

TEST_F(Flow, LeavesTheQueueWithItsAdapterThoughSomebodyKeepsIt) {
  auto const peer = config->peerConfigIs(peerA, "");
  take();
  // The child's state is still owed, so there is a flow to keep hold of.
  auto const kept = adapter(peer)->flowOut();
  ASSERT_TRUE(kept);
  peer->qorNboAttrLogSaDel(out());
  // An assertion, so that `drain` does not run with a flow in the queue whose adapter is gone.
  ASSERT_TRUE(demuxer().owesNothing());
  EXPECT_THAT(drain(), IsEmpty());
}

TEST_F(Flow, TwoOutputsOfOneEntityAreIndependent) {
  Wire slow;
  slow.synced(config);
  slow.stall();
  config->saHoldtimeIs(1);
  config->saHoldtimeIs(2);
  config->meshGroupIs("mesh");
  config->meshGroupDel("mesh");
  // The fast output writes each change, while the stalled one keeps the last value and the mere
  // fact that the mesh group has gone.
  EXPECT_EQ(outline(take()), "259, 259, 269, -269");
  EXPECT_FALSE(own.flowOut());
  EXPECT_THAT(slow.drain(),
              ElementsAre(secondsRecord(259, 2), Record{root, -269, Bytes().text("mesh")}));

  config->peerConfigIs(peerA, "");
  Bytes const arguments = Bytes().address(peerA).text("");
  // The ids differ because the mesh group took `child` on this link, while the stalled one never
  // announced it and has `child` still to give.
  EXPECT_THAT(take(), ElementsAre(childAddRecord(root, 268, arguments, otherChild)));
  EXPECT_THAT(slow.take(), ElementsAre(childAddRecord(root, 268, arguments, child)));
}

TEST_F(Flow, TheFlagsGateEveryKindOfWriter) {
  struct Case {
    std::uint32_t toggled, left;
  };
  // Only the echo flag is used up, and not while the sync mode is changing.
  Case const cases[] = {{0x10, 0},        {0x20, 0x20},     {0x100, 0x100},        {0x110, 0x100},
                        {0x2000, 0x2000}, {0x2010, 0x2010}, {0x4000000, 0x4000000}};
  // `toggled` flips bits of the usual flags, and `left` names those still flipped after the
  // change. With 0x110 the echo bit 0x10 is used up and 0x100 stays; with 0x2010 both stay.
  for (auto const [toggled, left] : cases) {
    for (int kind = 0; kind < kinds; ++kind) {
      SCOPED_TRACE(printed("flags ", std::hex, toggled, ", kind ", kind));
      Wire wire;
      auto const entity = wire.synced(configFactory("blue"));
      Adapter& gated = *wire.adapter(entity);
      std::uint32_t const usual = gated.qor_bitSet().value();
      gated.qor_bitSetIs(usual ^ toggled);
      change(*entity, kind);
      EXPECT_EQ(gated.qor_bitSet().value(), usual ^ left);
      // The flags are restored before draining, so a change that had been owed rather than dropped
      // would show up.
      gated.qor_bitSetIs(usual);
      EXPECT_THAT(wire.drain(), IsEmpty());
    }
  }
}

TEST_F(Flow, EveryKindOfWriterRefusesOnAReadOnlyAdapterAndNamesItsAttribute) {
  char const* const names[kinds] = {"saHoldtime", "cliRp", "defaultPeer", "meshGroup",
                                    "originatorId"};
  for (int kind = 0; kind < kinds; ++kind) {
    Wire wire;
    auto const entity = wire.synced(configFactory("blue"));
    wire.adapter(entity)->flagIs(0x4, true);
    change(*entity, kind);
    // The setter itself returns normally and writes nothing; the refusal is reported by the next
    // `pending`.
    EXPECT_THAT(wire.take(), IsEmpty());
    EXPECT_THAT([&] { wire.link.pending(); },
                ThrowsMessage<Qor::Exception>(HasSubstr(names[kind])));
  }
  own.flagIs(0x4, true);
  EXPECT_THROW(own.onDefaultPeerMetadata(), Qor::Exception) << "it has no attribute record";
}

TEST_F(Flow, AnAdapterThatAlwaysDefersLeavesItsChangeToTheFlush) {
  // There is room in the buffer, so only this bit keeps the change from being written at once.
  own.flagIs(0x8000000, true);
  config->saHoldtimeIs(1);
  EXPECT_THAT(take(), IsEmpty());
  EXPECT_THAT(drain(), ElementsAre(secondsRecord(259, 1)));
}

TEST_F(Flow, AFlushSaysWhereToGoOn) {
  auto const sa = synced(remoteSAMsgFactory(sg, rp, peerA));
  struct Case {
    Adapter& adapter;
    Qor::AttributeId from;
    std::size_t room;
    char const* written;
    // The attribute to continue with, or 0 when none follows.
    Qor::AttributeId next;
  };
  // Without room nothing is written, and start 3 is rounded up to 6, the next attribute there is.
  // With room for one, start 266 writes 266 and names 268. An empty collection's begin and commit
  // go out together. Start 7 ends a Config's flush, but takes the SA message on to 386, the
  // attribute of its derived type.
  Case const cases[] = {
      {own, 3, 0, "", 6},
      {own, 0, roomForOne, "6", 259},
      {own, 266, roomForOne, "266", 268},
      {own, 268, roomForOne, "begin 268, commit 268", 269},
      {own, 286, roomForOne, "286", 0},
      {own, 7, roomForOne, "", 0},
      {own, 300, roomForOne, "", 0},
      {*adapter(sa), 262, roomForOne, "262", 386},
      {*adapter(sa), 7, roomForOne, "386", 0},
      {*adapter(sa), 387, roomForOne, "", 0},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.from);
    each.adapter.doThis();
    roomIs(each.room);
    EXPECT_EQ(each.adapter.handleAttrFlowOut(each.from), each.next);
    EXPECT_EQ(outline(take()), each.written);
    EXPECT_FALSE(each.adapter.hasFlag(0x400000));
  }
}

TEST(Flush, ThatAnExceptionEndsRestoresItsFlagAndKeepsTheKeyOwed) {
  Wire wire(Side::initiator, highWater);
  auto const config = wire.synced(configFactory("blue"));
  wire.stall();
  // The text is too long for this wire's limit. The output is stalled, so the child becomes owed
  // and the failure waits for the flush.
  config->peerConfigIs(peerA, textOfChunks(4));
  wire.take();
  // The demuxer is drained directly, so the record exception itself arrives here.
  EXPECT_THROW(wire.demuxer().drain(), Qor::AttrLogRecordException);
  EXPECT_FALSE(wire.adapter(config)->hasFlag(0x400000));
  // The call removes the key and returns whether it was there, so the failed flush had not dropped
  // it.
  EXPECT_TRUE(wire.adapter(config)->flowOut()->qorIsPeerConfigDirtyDel(peerA));
  wire.stall();
  EXPECT_FALSE(wire.out()->hasSufficientBuffer());
}

template <class X>
auto flowFrom(Wire& wire, Qor::Ptr<X> const& entity, Qor::AttributeId start) {
  // The cast to the entity's own flow type gives access to its dirty bits.
  return Qor::dynamicCast<typename X::QorNboAttrLogSa::FlowOut>(
      wire.adapter(entity)->flowOutIs(wire.out(), Qor::ConnectDesc(), false, start));
}

TEST_F(Flow, OwesTheAttributesFromItsStartOnButNoConstructorArgument) {
  // A keyed collection's bit (6, 7, 12 and 13) is set when it is not owed.
  std::pair<Qor::AttributeId, std::uint32_t> const words[] = {
      {0, 0x7cf3f}, {6, 0x7cf3f}, {7, 0x7cf3e}, {269, 0x7cf40}, {0x7fffffff, 0x30c0}, {-1, 0x30c0}};
  // Bits follow the order of the attributes. Start 7 clears bit 0, which is attribute 6. Start 269
  // also clears bits 1 to 5 and sets bit 6, as peerConfig (268) is no longer owed. In 0x30c0 only
  // the four collection bits are set, so nothing is owed, and a start of -1 gives the same.
  for (auto const& [start, word] : words) {
    auto const flow = flowFrom(*this, config, start);
    EXPECT_EQ(flow->qorDirtyBitSet0().value(), word) << start;
    EXPECT_EQ(flow->hasDirtyAttributes(), word != 0x30c0) << start;
  }
  EXPECT_FALSE(own.flowOut()) << "the factory keeps nothing";

  auto const peer = synced(Qor::makePtr<PeerConfig>(peerA, ""));
  // Bit 2 is clear: it is attribute 260, the `connSrc` given to the constructor.
  EXPECT_EQ(flowFrom(*this, peer, 0)->qorDirtyBitSet0().value(), 0x3fbU);
  auto const sa = synced(remoteSAMsgFactory(sg, rp, peerA));
  // Bit 1 is clear: it is attribute 259, the RP address given to the constructor.
  EXPECT_EQ(flowFrom(*this, sa, 0)->qorDirtyBitSet0().value(), 0x1dU);
  auto const late = flowFrom(*this, sa, 300);
  EXPECT_EQ(late->qorDirtyBitSet0().value(), 0U);
  // The derived type keeps its own attribute, 386, in a second word, and a flow owes something
  // while either word does.
  EXPECT_EQ(late->qorDirtyBitSet1().value(), 1U);
  EXPECT_TRUE(late->hasDirtyAttributes());
  late->qorDirtyBitSet1()->qorIsInSAsDirtyIs(false);
  EXPECT_FALSE(late->hasDirtyAttributes());
}

TEST_F(Flow, HasASetOfOwedKeysForEachCollection) {
  // A start beyond the last attribute gives a flow that owes nothing yet.
  auto const flow = flowFrom(*this, synced(statusFactory("blue")), 0x7fffffff);
  flow->qorIsSaMsgDirtyIs(sg, true);
  // Adding a key twice is the same as adding it once, since a single deletion empties the set
  // below.
  flow->qorIsSaMsgDirtyIs(sg, true);
  EXPECT_FALSE(flow->qorIsRejectedSAMsgDirtyDel(sg));
  EXPECT_TRUE(flow->hasDirtyAttributes());
  EXPECT_TRUE(flow->qorIsSaMsgDirtyDel(sg));
  EXPECT_FALSE(flow->hasDirtyAttributes());

  flow->newQorIsRpDirty(rp, true);
  flow->qorIsRpDirtyIs(rp, false);
  EXPECT_TRUE(flow->hasDirtyAttributes()) << "the key counts, not its flag";
  // Returns the flag stored with the key, which is false here, but removes the key all the same.
  EXPECT_FALSE(flow->qorIsRpDirtyDel(rp));
  EXPECT_FALSE(flow->hasDirtyAttributes());
}

}  // namespace
}  // namespace Routing::Msdp::Test
