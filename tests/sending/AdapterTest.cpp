// How an entity finds and makes its adapters, and how they are switched and end.

#include "Wire.h"
#include "msdp/attrlog/Adapters.h"

namespace Routing::Msdp::Test {
namespace {

class Adapters : public Sending {
 protected:
  // Goes through the two steps an adapter needs: the entity finds or makes it for this output,
  // then qorOnInit starts it. Tests that need the state in between call the two themselves.
  Qor::Ptr<Adapter> mount(Qor::Ptr<Qor::Entity> const& entity, std::uint32_t flags = Flag::weak) {
    Qor::Ptr<Adapter> const made = entity->qorNboAttrLogSaIs(flags, 1, out(), nullptr);
    made->qorOnInit();
    return made;
  }

  Qor::Ptr<Config> config = configFactory("blue");
};

// A second request for the same output returns the adapter that is there, with some of its flags
// updated, while another output gets its own. Deleting one leaves the reactor on the other output
// in place.
TEST_F(Adapters, AreOnePerOutputAndTakeOnlyTheNotificationFlagsAgain) {
  EXPECT_FALSE(adapter(config));
  EXPECT_EQ(rangeErrorOf([&] { config->qorNboAttrLogSaIs(0, 1, nullptr, nullptr); }),
            "null ValidPtr");

  auto const first = mount(config, 0x48);
  Wire other;
  other.synced(config);
  EXPECT_EQ(adapter(config), first.get());
  EXPECT_NE(other.adapter(config), first.get());
  EXPECT_EQ(mount(config, 0x400140), first);
  EXPECT_EQ(first->qor_bitSet().value(), 0x4100140U);

  EXPECT_EQ(config->qorNboAttrLogSaDel(out()), first);
  EXPECT_FALSE(demuxer().reactor(root));
  EXPECT_TRUE(other.demuxer().reactor(root));
}

TEST_F(Adapters, OfTheBaseTypeAreReplaced) {
  auto const sa = remoteSAMsgFactory(sg, rp, peerA);
  // The adapter is made directly from the base class, since the entity itself would make one of
  // its own type.
  Qor::makePtr<SAMsg::QorNboAttrLogSa>(Flag::weak, sa, 1, out(), nullptr)->qorOnInit();
  ASSERT_TRUE(demuxer().reactor(root));
  mount(sa);
  EXPECT_FALSE(demuxer().reactor(root));
  sa->lastHeardIs(1);
  sa->inSAsIs(2);
  // Each attribute appears once: 262 comes from the base type and 386 from the derived one. Had
  // the base adapter stayed, there would be two to report 262.
  EXPECT_EQ(outline(take()), "262, 386");
}

// The asking adapter is not given itself but the sibling that shares its channel entry. The third
// wire has no entry in common and is not found.
TEST_F(Adapters, AreFoundByTheirMessageChannel) {
  Wire second, third;
  auto const entry = Qor::makePtr<Qor::MsgChannel::Constrainer::QorEntry>();
  Qor::Ptr<Adapter> const asking = config->qorNboAttrLogSaIs(Flag::weak, 1, out(), entry.get());
  asking->qorOnInit();
  Qor::Ptr<Adapter> const sibling =
      config->qorNboAttrLogSaIs(Flag::weak, 1, second.out(), entry.get());
  third.synced(config);
  EXPECT_FALSE(config->qorNboAttrLogSaForMsgChannel(asking)) << "the sibling has no id yet";
  sibling->qorOnInit();
  EXPECT_EQ(config->qorNboAttrLogSaForMsgChannel(asking), sibling);
}

// With a null output the entity looks for the adapter that has been given an entity id as its
// mirror. One that merely sends to another wire does not count.
TEST_F(Adapters, WithoutAnOutputGivenAreThoseThatMirrorTheEntityHere) {
  Wire other;
  other.synced(config);
  EXPECT_FALSE(config->qorNboAttrLogSa(nullptr));
  auto const mirroring = mount(config);
  mirroring->doEntityIdIs(0x8000'0000'0000'0003, &demuxer(), true);
  EXPECT_EQ(config->qorNboAttrLogSa(nullptr), mirroring);
}

TEST_F(Adapters, HoldTheirEntityUnlessTheyAreWeak) {
  // The temporary entity has no other owner. A weak adapter lets it end with the statement, after
  // which both getters give null; with flags of 0 the adapter keeps it.
  for (std::uint32_t const flags : {0x40U, 0U}) {
    auto const held = mount(configFactory("red"), flags);
    EXPECT_EQ(held->qorNotifierEntity() != nullptr, flags == 0);
    EXPECT_EQ(held->nboAttrLogOut() != nullptr, flags == 0);
  }
}

// The reactor is registered first and changes saAdvPeriod from within the notification for
// saHoldtime. The adapter must still write 259 before 263, or the receiver would see the
// consequence ahead of its cause.
TEST_F(Adapters, HearAChangeBeforeAnEarlierReactorCanMakeAnother) {
  auto const reactor = record(config);
  reactor->reaction = [&] { config->saAdvPeriodIs(2); };
  mount(config);
  config->saHoldtimeIs(1);
  EXPECT_THAT(take(), ElementsAre(secondsRecord(259, 1), secondsRecord(263, 2)));
}

// Changes made while the adapter is off or a zombie are lost, not sent later: 259 and 261 are
// missing from the output, and 263 and 286 arrive.
TEST_F(Adapters, NeitherSendNorOweWhileSwitchedOffOrZombies) {
  auto const own = mount(config);
  own->hasNotificationActiveIs(false);
  config->saHoldtimeIs(1);
  own->hasNotificationActiveIs(true);
  config->saAdvPeriodIs(2);

  own->qorDoZombieReactors(true);
  EXPECT_TRUE(own->qorMarkedForDeletion());
  config->connRetryPeriodIs(3);
  own->qorDoZombieReactors(false);
  EXPECT_FALSE(own->qorMarkedForDeletion());
  EXPECT_FALSE(own->hasNotificationActive()) << "reviving switches only the reactor on";
  config->saAdvLoopQuantumIs(4);
  EXPECT_THAT(drain(), ElementsAre(secondsRecord(263, 2), secondsRecord(286, 4)));
}

TEST_F(Adapters, FollowANewNotifier) {
  auto const other = configFactory("red");
  // The adapter leaves its former entity, so the change to config writes nothing and the value 2
  // from the new one is all that is sent.
  mount(config)->notifierIs(other);
  config->saHoldtimeIs(1);
  other->saHoldtimeIs(2);
  EXPECT_THAT(take(), ElementsAre(secondsRecord(259, 2)));
}

// An adapter that has lost its output or its entity ignores changes quietly, but asking it to
// announce itself throws. Nothing reaches the wire in either case.
TEST_F(Adapters, WithoutAnOutputOrAnEntityWriteNothingAndCannotAnnounceThemselves) {
  auto const withoutOutput = mount(config);
  withoutOutput->doRemountSelf(nullptr);
  config->saHoldtimeIs(1);
  EXPECT_FALSE(withoutOutput->flowOut());
  EXPECT_THROW(withoutOutput->doSerializeOrphan(), Qor::Exception);

  auto const withoutEntity = mount(config);
  withoutEntity->notifierIs(nullptr);
  EXPECT_THROW(withoutEntity->doSerializeOrphan(), Qor::Exception);
  EXPECT_THAT(drain(), IsEmpty());
}

}  // namespace
}  // namespace Routing::Msdp::Test
