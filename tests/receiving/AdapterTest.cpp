// The ways into a state adapter that a link does not use.

#include "HandPeer.h"
#include "msdp/attrlog/Adapters.h"

namespace Routing::Msdp::Test {
namespace {

using Qor::MountMode;
using ChannelEntry = Qor::MsgChannel::Constrainer::QorEntry;

// A fresh input holds this one record, apart from the link's stream, so what is left in it after a
// call can be counted for that call alone.
Qor::Ptr<Qor::NboAttrLog::In> inputOf(Bytes const& bytes) {
  auto in = Qor::makePtr<Qor::NboAttrLog::In>();
  in->append(bytes);
  return in;
}

/// Hands the adapter the record with an input of its own, and gives how much was left unread.
std::size_t resend(Adapter& adapter, Record const& record) {
  // The record's entity id plays no part here, since the call goes straight to the given adapter.
  // Its length is the whole payload, so a handler that stops early shows up as a count above 0.
  auto const in = inputOf(record.payload);
  adapter.handleAttrDeserialization(record.attrId, 0, record.payload.size(), in);
  return in->bytesLeft();
}

/// A Config's adapter whose operations a test can interfere with.
class HookedAdapter : public Config::QorNboAttrLogSa {
  using Base = Config::QorNboAttrLogSa;

 public:
  // Built directly instead of through HandPeer::mount(), so that the overrides below are in place,
  // and then bound to `root` in the same way. The peer's demuxer must exist before this runs.
  HookedAdapter(Qor::Ptr<Config> const& config, HandPeer& peer)
      : Base(Flag::weak, config, 0, peer.demuxer().out(), nullptr) {
    doEntityIdIs(root, &peer.demuxer(), true);
  }

  // The hook runs ahead of the base, so a hook that throws keeps the base's handling from taking
  // place.
  void onPeerConfig(Velmo::IpAddr remote) override {
    hook();
    Base::onPeerConfig(remote);
  }
  void syncModeIs(SyncMode mode) override {
    hook();
    Base::syncModeIs(mode);
  }
  // Consents to remote writes of 266 alone. While the adapter is a read-only proxy, a write of
  // another attribute depends on convertedToWritable().
  bool readOnlyRemoteOk(Qor::AttributeId id) const override { return id == 266; }
  bool convertedToWritable(bool) override { return converts; }

  // An empty lambda rather than an empty std::function, which would throw when called before a
  // test has set it.
  std::function<void()> hook = [] {};
  bool converts = false;
};

// HandPeer is a base, so the link exists before `config` and `adapter` are made and outlives them.
// The constructor's body runs last, when the adapter is bound to `root` and can take the records.
struct ConfigAdapter : testing::Test, HandPeer {
  ConfigAdapter() {
    send({peerAdd(peerA, "ours", child),
          cliRpAdd(rp),
          {root, 265, Bytes().chunk(4, 0, "ours")},
          {root, 275, Bytes().u8(0).address(peerA).text("ours")}});
  }

  // Must stay above `adapter`, whose initialiser uses it.
  Qor::Ptr<Config> config = configFactory("blue");
  Qor::Ptr<HookedAdapter> adapter = Qor::makePtr<HookedAdapter>(config, *this);
};

// Each given record names an attribute or a key, and the answer is what our tree holds for it,
// whatever value or sign was given. Deleting `rp`, which is there, is answered by its addition;
// adding `peerB`, which is not, is answered by its deletion. For that addition 8 bytes stay
// unread: the child id, a u64 at the end of the payload.
TEST_F(ConfigAdapter, AResendDropsTheValueAndSendsOurOwn) {
  struct Case {
    Record given, answer;
    std::size_t unread = 0;
  } const cases[] = {
      {{root, 6, Bytes().u8(1)}, plainRecord(root, 6, Bytes().u8(0))},
      {{root, 266, Bytes().u16(1)}, plainRecord(root, 266, Bytes().u16(639))},
      {{root, 265, Bytes().chunk(1, 0, "x")}, {root, 265, Bytes().chunk(4, 0, "ours")}, 9},
      {{root, 274, Bytes().u32(7).u32(7)}, {root, 274, Bytes().u32(0).u32(1)}},
      {{root, -275, Bytes().u8(0)}, {root, 275, Bytes().u8(0).address(peerA).text("ours")}},
      {{root, -276, Bytes().address(rp)}, cliRpAdd(rp)},
      {cliRpAdd(peerB), {root, -276, Bytes().address(peerB)}},
      {peerAdd(peerB, "", otherChild), {root, -268, Bytes().address(peerB)}, 8},
      {{root, -268, Bytes().address(peerA)}, peerAdd(peerA, "ours", child)},
      {enveloped(-144, 8, 0, {-268}, Bytes().address(peerA)), peerAdd(peerA, "ours", child)},
  };
  std::string const before = treeText(config);
  // A re-send is no write.
  adapter->flagIs(Flag::readOnlyProxy, true);
  for (Case const& each : cases) {
    SCOPED_TRACE(each.given);
    EXPECT_EQ(resend(*adapter, each.given), each.unread);
    // Taking the answers also marks them as sent, so the next case starts with an empty output.
    Records const written = answers();
    ASSERT_THAT(written, testing::Not(IsEmpty()));
    // Comparing the first record leaves room for others after it.
    EXPECT_EQ(written.front(), each.answer);
    EXPECT_EQ(treeText(config), before);
  }
}

TEST_F(ConfigAdapter, AResendIsSilentWhileItsRecordIsReportedAsBeingHandled) {
  // The length of 2 is that of the u16. Nothing is answered during this call, and the change made
  // below by our own side does go out, so the silence ends with the call.
  adapter->deliver(266, 2, inputOf(Bytes().u16(1)));
  EXPECT_THAT(answers(), IsEmpty());
  config->listenPortIs(2);
  EXPECT_THAT(answers(), ElementsAre(plainRecord(root, 266, Bytes().u16(2))));
}

// In this entity 259 is the attribute without an answer. Its payload is still read to the end,
// hence 0 bytes left. 260 is the contrast: it is answered with our own `peerA`, not with the
// `peerC` that was given.
TEST(SaAdapter, NeitherAResendNorANotificationSendsTheRp) {
  auto const sa = remoteSAMsgFactory(sg, rp, peerA);
  HandPeer peer;
  auto const adapter = peer.mount(sa);
  EXPECT_EQ(resend(*adapter, {root, 259, Bytes().address(peerC)}), 0U);
  adapter->doNotification(259, nullptr);
  EXPECT_THAT(peer.answers(), IsEmpty());

  resend(*adapter, {root, 260, Bytes().address(peerC)});
  adapter->doNotification(386, nullptr);
  EXPECT_THAT(peer.answers(), ElementsAre(Record{root, 260, Bytes().address(peerA)},
                                          plainRecord(root, 386, Bytes().u32(1))));
}

// Scalars are notified with a null pointer, entries of a collection with a pointer to their key,
// whose type must fit the attribute: an address for 276, a std::uint8_t for 275, a Name for 269.
// The sign of the id does not decide what is written. -276 with a key that is there gives an
// addition, and 276 with one that is not gives a deletion.
TEST_F(ConfigAdapter, DoNotificationRunsTheHandlerOfTheAttribute) {
  auto present = rp;
  auto absent = peerB;
  std::uint8_t index = 0;
  Qor::Name name("gone");
  adapter->doNotification(266, nullptr);
  adapter->doNotification(265, nullptr);
  adapter->doNotification(-276, &present);
  adapter->doNotification(276, &absent);
  adapter->doNotification(275, &index);
  adapter->doNotification(269, &name);
  // These ids write nothing. The comparison below takes in the whole output, so a stray record
  // from one of them would fail it.
  for (int const without : {0, 135, 258, 260, -266, -274, 999})
    adapter->doNotification(without, nullptr);
  demuxer().reactor(child)->doNotification(260, nullptr);

  EXPECT_EQ(answers(), (Records{plainRecord(root, 266, Bytes().u16(639)),
                                {root, 265, Bytes().chunk(4, 0, "ours")},
                                cliRpAdd(rp),
                                {root, -276, Bytes().address(peerB)},
                                {root, 275, Bytes().u8(0).address(peerA).text("ours")},
                                {root, -269, Bytes().text("gone")}}));
}

// The flag set by hand stands for a write that is already under way. The input is null, so the
// refusal has to come before the payload is touched, and it must leave the flag to the outer write
// that owns it.
TEST_F(ConfigAdapter, AWriteBackCannotNest) {
  adapter->flagIs(Flag::entityReactorActive, true);
  EXPECT_EQ(errorOf([&] { adapter->handleAttrDeserialization(266, 0, 0, nullptr); }),
            "entity reactor is already active");
  EXPECT_TRUE(adapter->hasFlag(Flag::entityReactorActive));
}

// 639 is the port that the config has already, so the write causes no change. Anything that waited
// for a change in order to mute its echo would still be waiting, and would swallow the port of 1
// set next.
TEST_F(ConfigAdapter, ARecordThatChangesNothingDoesNotSilenceTheNextChange) {
  send({plainRecord(root, 266, Bytes().u16(639))});
  config->listenPortIs(1);
  EXPECT_THAT(answers(), ElementsAre(plainRecord(root, 266, Bytes().u16(1))));
}

// 266 passes through readOnlyRemoteOk() while `converts` is false. 282 needs
// convertedToWritable(), and its second write is refused, so an earlier consent does not carry
// over. The values stay at 1 and 2, and the refusal leaves no active flag behind.
TEST_F(ConfigAdapter, AReadOnlyProxyMayConsentToAWrite) {
  adapter->flagIs(Flag::readOnlyProxy, true);
  send({plainRecord(root, 266, Bytes().u16(1))});
  adapter->converts = true;
  send({plainRecord(root, 282, Bytes().u16(2))});
  adapter->converts = false;
  EXPECT_THAT(errorOf([&] { send({plainRecord(root, 282, Bytes().u16(3))}); }),
              HasSubstr("write-update from readonly proxy"));
  EXPECT_EQ(config->listenPort(), 1);
  EXPECT_EQ(config->pendingPktLimit(), 2);
  EXPECT_FALSE(adapter->hasFlag(Flag::entityReactorActive));
}

TEST_F(ConfigAdapter, AChildWhoseNameIsInUseIsDeletedAndMadeAgainWithoutEcho) {
  // Held here so that the old child can still be looked at once it has left the tree.
  auto const old = config->peerConfig(peerA);
  auto const reactor = record(config);
  adapter->hook = [] {
    EXPECT_EQ(Qor::Expect::current()->id(), 16U);
    throw Qor::NameInUseException("in use");
  };
  send({peerAdd(peerA, "theirs", otherChild), plainRecord(otherChild, 261, Bytes().u16(1))});

  // The old child is detached with its "ours" intact, and a new object takes its key. The record
  // sent to `otherChild` reaches the new one, whose port becomes 1. The reactor hears of the key
  // twice, for the deletion and for the new child.
  EXPECT_FALSE(old->parent());
  EXPECT_EQ(old->connSrc(), "ours");
  EXPECT_EQ(config->peerConfig(peerA)->connSrc(), "theirs");
  EXPECT_EQ(config->peerConfig(peerA)->connPort(), 1);
  EXPECT_THAT(reactor->take(), ElementsAre("onPeerConfig 10.0.0.1", "onPeerConfig 10.0.0.1"));

  // Unlike the re-sends in the table above, this one does change the tree. The check for answers
  // below covers the link's records as well, as nothing has been taken from the output in between.
  resend(*adapter, peerAdd(peerA, "in a re-send too", 9));
  EXPECT_EQ(config->peerConfig(peerA)->connSrc(), "in a re-send too");
  EXPECT_THAT(answers(), IsEmpty());
}

// The string is announced with 2 characters and 1 has come, so the demuxer holds an unfinished
// flow for the child. The deletion arrives under `root`, not under the child's own id, and has to
// drop that flow too. The assertion in the middle keeps the last check from passing for want of a
// flow.
TEST_F(ConfigAdapter, AChildThatIsDeletedInMidStringLeavesNoPartOfIt) {
  send({{child, 258, Bytes().chunk(2, 0, "a")}});
  ASSERT_TRUE(demuxer().flowIn(child));
  send({{root, -268, Bytes().address(peerA)}});
  EXPECT_FALSE(demuxer().flowIn(child));
}

// The hook throws before the base sees the mode. The exception reaches the caller unchanged,
// because resend() goes round the link, which would add its peer name. A later change of our own
// must still be written.
TEST_F(ConfigAdapter, AnExceptionFromSyncModeIsDoesNotLeaveItMute) {
  adapter->hook = [] { throw Qor::Exception("no"); };
  EXPECT_EQ(errorOf([&] { resend(*adapter, syncModeRecord(1)); }), "no");
  config->listenPortIs(1);
  EXPECT_THAT(answers(), ElementsAre(plainRecord(root, 266, Bytes().u16(1))));
}

// `namesake` serves the same config on another link and follows the mode. `stranger` is also bound
// to `root` on its link, but it serves another entity, so a matching entity id is not enough.
TEST_F(ConfigAdapter, ASyncModeReachesTheEntitysAdaptersOfTheSameIdOnEveryLink) {
  HandPeer second, third;
  auto const namesake = second.mount(config);
  auto const otherEntity = configFactory("red");
  auto const stranger = third.mount(otherEntity);

  send({syncModeRecord(2)});
  EXPECT_EQ(adapter->syncMode(), SyncMode::syncing);
  EXPECT_EQ(namesake->syncMode(), SyncMode::syncing);
  EXPECT_EQ(stranger->syncMode(), SyncMode::unknown);
}

// The reaction reads the constrainer from inside the creation, the one moment when the id and the
// parent are set. Afterwards they are back to 0 and null.
TEST_F(ConfigAdapter, TheConstrainerNamesAChildWhileItIsBeingMade) {
  auto const constrainer = Qor::makePtr<Qor::MsgChannel::Constrainer>();
  auto const reactor = record(config);
  std::pair<Qor::EntityId, Qor::Entity*> named;
  reactor->reaction = [&] {
    named = {constrainer->deserializingEid(), constrainer->deserializingInParent()};
  };
  Qor::MsgChannel::constrainerIs(constrainer);
  send({peerAdd(peerB, "", otherChild)});
  // The constrainer is set through a static call and would otherwise stay in force after this
  // test.
  Qor::MsgChannel::constrainerIs(nullptr);

  EXPECT_EQ(named.first.value(), otherChild);
  EXPECT_EQ(named.second, config.get());
  EXPECT_EQ(constrainer->deserializingEid().value(), 0U);
  EXPECT_EQ(constrainer->deserializingInParent(), nullptr);
}

// The rows build on each other, since one peer and one entry serve them all. The last row is
// addressed to the child and brings 1 of 2 characters, and it still takes the root's entry from 3
// back to 1.
TEST(MessageChannel, TheEntryFollowsTheRecordsOfTheWholeTree) {
  auto const config = configFactory("blue");
  auto const entry = Qor::makePtr<ChannelEntry>();
  HandPeer peer;
  peer.mount(config, 0, entry.get());
  std::pair<Record, unsigned> const modeAfter[] = {
      {plainRecord(root, 266, Bytes().u16(1)), 0},
      {peerAdd(peerA, "", child), 1},
      {syncModeRecord(2), 3},
      {cliRpAdd(rp), 3},
      {{child, 258, Bytes().chunk(2, 0, "a")}, 1},
  };
  for (auto const& [sent, mode] : modeAfter) {
    peer.send({sent});
    EXPECT_EQ(static_cast<unsigned>(entry->mode()), mode) << sent;
  }
}

// The impostor has the same name and the same parent as the entry's entity, so neither is enough
// to reach the entry. Its mode 1 and the real entity's mode 2 leave the entry at none; mode 1 from
// the real entity sets it to 3.
TEST(Directory, AnEntryIsToldWhenItsOwnEntityIsSynced) {
  auto const directory = Qor::makePtr<Qor::Dir>(Qor::Name("msdp"));
  auto const entry = directory->entryIs(configCollFactory("config"));
  auto const impostor = configCollFactory("config");
  impostor->parentIs(directory);
  HandPeer peer, impostorsPeer;
  peer.mount(entry->entity());
  impostorsPeer.mount(impostor);

  impostorsPeer.send({syncModeRecord(1)});
  peer.send({syncModeRecord(2)});
  EXPECT_EQ(entry->mode(), MountMode::none);
  peer.send({syncModeRecord(1)});
  EXPECT_EQ(static_cast<unsigned>(entry->mode()), 3U);
}

// `relay` has one adapter towards `staying` and another towards `leaving`. After the remount,
// changes to a peer and to a mesh group below the VRF still reach it from the owner but are not
// passed on, so the whole subtree is off that one output.
TEST(Remount, TakesTheSubtreeOffItsOwnOutputOnly) {
  auto const owner = configCollFactory("config");
  auto const peer = owner->vrfConfigIs("blue")->peerConfigIs(peerA, "");
  auto const mesh = owner->vrfConfig("blue")->meshGroupIs("core");
  // An adapter with an id of the peer's is what a lookup without an output would find.
  LinkPair staying, leaving;
  auto const relay = staying.mirror(owner, Access::bothWrite);
  leaving.mirror(relay);
  // With nothing left to carry at this point, the count of 0 at the end speaks for the later
  // changes alone.
  ASSERT_EQ(leaving.pump(), 0U);

  relay->qorNboAttrLogSa(leaving.near.demuxer().out())->doRemountSelf(nullptr);
  peer->shutdownIs(true);
  mesh->memberIs(peerA, true);
  staying.pump();
  EXPECT_EQ(treeText(relay), treeText(owner));
  EXPECT_EQ(leaving.pump(), 0U);
}

}  // namespace
}  // namespace Routing::Msdp::Test
