// Every attribute of every type reaches the mirror.

#include <bit>

#include "Mirroring.h"

namespace Routing::Msdp::Test {
namespace {

Velmo::IpAddr address(unsigned n) { return Velmo::IpAddr::fromHost(0xc6336400 + n); }
Qor::String8 text(char const* stem, unsigned n) { return std::string_view(printed(stem, n)); }

// fill gives each attribute a value that is not its default, not that of a neighbour, and another
// in each round. Of a collection's members, one stays and changes, one comes and one goes.

void fill(SAMsg& sa, unsigned round) {
  sa.rpAddrIs(address(10 + round));
  sa.remoteIs(address(20 + round));
  sa.firstHeardIs(1.25 + round);
  sa.lastHeardIs(100.5 + round);
}

void fill(RemoteSAMsg& sa, unsigned round) {
  // The cast selects the overload for the base class. Without it this function would call itself
  // without end.
  fill(static_cast<SAMsg&>(sa), round);
  sa.inSAsIs(0xf0000000 + round);
}

void fill(MeshGroup& mesh, unsigned round) {
  mesh.memberIs(peerA, round % 2 == 0);
  // Round 2, for example, adds address(2) and deletes address(1) from round 1, while peerA stays
  // and changes its value. In round 1 there is no address(0) to delete.
  mesh.memberIs(address(round), true);
  mesh.memberDel(address(round - 1));
}

void fill(PeerConfig& peer, unsigned round) {
  peer.descriptionIs(text("description", round));
  peer.connSrcIs(text("Loopback", round));
  // The top bit of the 16 is set, so a value that was sign-extended or cut short on the way would
  // show. The counters of other types do the same with 32 bits.
  peer.connPortIs(0xf000 + round);
  peer.keepaliveIs(0.1 + round);
  peer.holdtimeIs(0.2 + round);
  peer.saFilterInIs(text("in", round));
  // A string that was set and becomes empty again has to travel too.
  peer.saFilterOutIs(round == 2 ? "" : text("out", round));
  // The cast keeps the product signed; with an unsigned round, -100000 would be converted to a
  // large positive number first.
  peer.peerSALimitIs(-100000 * static_cast<int>(round));
  peer.shutdownIs(round % 2 == 1);
}

void fill(PeerStatus& peer, unsigned round) {
  peer.connSrcIs(address(30 + round));
  peer.stateIs(PeerStatus::StateInstance(1 + round));
  peer.rejectCountIs(0xf100 + round);
  peer.sentCountIs(0xf200 + round);
  peer.rpfFailuresIs(0xf1000000 + round);
  peer.inSAsIs(0xf2000000 + round);
  peer.outSAsIs(0xf3000000 + round);
  peer.inControlMessagesIs(0xf4000000 + round);
  peer.outControlMessagesIs(0xf5000000 + round);
  peer.fsmEstablishedTransitionsIs(0xf6000000 + round);
  peer.fsmResetTransitionsIs(0xf7000000 + round);
  peer.connectionAttemptsIs(0xf8000000 + round);
  peer.fsmEstablishedTimeIs(0.1 + round);
  peer.inMessageTimeIs(0.2 + round);
  peer.localAddressIs(address(40 + round));
  peer.localPortIs(0xf300 + round);
  peer.remotePortIs(0xf400 + round);
  peer.discontinuityTimeIs(0.3 + round);
}

void fill(Config& config, unsigned round) {
  config.saHoldtimeIs(0.1 + round);
  config.connRetryPeriodIs(0.2 + round);
  config.saAdvPeriodIs(0.3 + round);
  config.originatorIdIs(text("Ethernet", round));
  config.listenPortIs(0xf100 + round);
  // From the second round on, this call sets connSrc of the existing peer back to "first" before
  // fill gives it the value of the round.
  fill(*config.peerConfigIs(peerA, "first"), round);
  config.peerConfigIs(address(round), "untouched");
  config.peerConfigDel(address(round - 1));
  fill(*config.meshGroupIs("core"), round);
  config.meshGroupIs(text("edge", round));
  config.meshGroupDel(text("edge", round - 1));
  config.rpfPeerPollIntervalIs(0.4 + round);
  config.pendingPktExpiryPeriodIs(0.5 + round);
  // Keeps the head and moves the other field on to 10, 20 and so on, which leaves gaps between the
  // indices that the appended members get.
  config.defaultPeerMetadataIs({config.defaultPeerMetadata().headIndex(), 10 * round});
  for (unsigned n = 0; n < 3; ++n) config.defaultPeerEnq({address(n), text("list", round)});
  config.defaultPeerDeq();
  config.defaultPeerIs(12, {peerB, text("replaced", round)});
  config.cliRpIs(rp, round % 2 == 0);
  config.cliRpIs(address(round), true);
  config.cliRpDel(address(round - 1));
  config.sourceSALimitIs({peerA, 8}, 0xf1000000 + round);
  // Zero is the value here, yet the member exists and must arrive as such.
  config.sourceSALimitIs({address(round), 32}, 0);
  config.sourceSALimitDel({address(round - 1), 32});
  config.maxSACacheSizeIs(0xf2000000 + round);
  config.rejectedSALimitIs(0xf3000000 + round);
  config.pendingPktLimitIs(0xf200 + round);
  config.saAdvBatchSizeIs(0xf300 + round);
  config.saAdvLoopQuantumIs(0.6 + round);
}

void fill(ClearConfig& request, unsigned round) {
  request.gAddrToClearIs(address(round));
  request.clearGrpRequestTimeIs(0.1 + round);
}

void fill(Status& status, unsigned round) {
  fill(*status.saMsgIs(sg, rp, peerA), round);
  status.saMsgIs(nthPair(round), rp, peerB);
  status.saMsgDel(nthPair(round - 1));
  // The offset of 5 keeps these values apart from those of the saMsg entry with the same key.
  fill(*status.rejectedSAMsgIs(sg, rp, peerA), round + 5);
  status.rejectedSAMsgIs(nthPair(round), rp, peerC);
  status.rejectedSAMsgDel(nthPair(round - 1));
  fill(*status.peerStatusIs(peerA), round);
  status.peerStatusIs(address(round));
  status.peerStatusDel(address(round - 1));
  status.rpDec(rp, 70000);
  status.rpIs(address(round), 1);
  status.rpDel(address(round - 1));
  status.lastGrpClearTimeIs(0.1 + round);
}

void fill(PimStatus& status, unsigned round) {
  status.originatorIdIs(address(50 + round));
  fill(*status.saMsgIs(sg, rp), round);
  status.saMsgIs(nthPair(round), rp);
  status.saMsgDel(nthPair(round - 1));
  status.rpfMapIs(rp, address(60 + round));
  status.rpfMapIs(address(round), peerA);
  status.rpfMapDel(address(round - 1));
}

void fillVrfs(auto& root, unsigned round) {
  // The parameter type makes this a template, so the branch not taken is not instantiated. In an
  // ordinary function both would have to compile, and no root would need to have both collections.
  if constexpr (requires { root.vrfConfig(); }) {
    fill(*root.vrfConfigIs("blue"), round);
    root.vrfConfigIs(text("vrf", round));
    root.vrfConfigDel(text("vrf", round - 1));
  } else {
    fill(*root.vrfStatusIs("blue"), round);
    root.vrfStatusIs(text("vrf", round));
    root.vrfStatusDel(text("vrf", round - 1));
  }
}

void fill(ConfigColl& root, unsigned round) {
  fillVrfs(root, round);
  root.legacyConfigIs(round % 2 == 0);
}
void fill(ClearConfigColl& root, unsigned round) { fillVrfs(root, round); }
void fill(StatusColl& root, unsigned round) { fillVrfs(root, round); }
void fill(PimStatusColl& root, unsigned round) { fillVrfs(root, round); }

// Takes one type through four rounds of fill: before the owner is published, by the owner over a
// live link, by the mirror in the other direction, and by the owner while no link exists. Each
// round leaves members for the next to change or delete.
template <class X>
void expectEveryTrip(auto const&... arguments) {
  SCOPED_TRACE(X::_fwkType()->qualifiedName());
  auto const owner = Qor::makePtr<X>(arguments...);
  fill(*owner, 1);
  owner->isNondestructingIs(true);
  Qor::Ptr<X> mirror;
  {
    LinkPair links;
    mirror = links.mirror(owner, Access::bothWrite);
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->fwkType(), X::_fwkType());
    EXPECT_EQ(mirror->fullName(), owner->fullName());
    EXPECT_TRUE(mirror->isNondestructing());
    EXPECT_EQ(treeText(mirror), treeText(owner)) << "set before publish";

    fill(*owner, 2);
    owner->isNondestructingIs(false);
    // Taken before anything is carried, so the mirror is compared with what the owner held when
    // the changes were made.
    std::string const changed = treeText(owner);
    // Steps of 7 bytes split the records, and looking at the far end after each step catches an
    // echo as soon as it arises.
    while (carry(links.near, links.far, 7) != 0)
      EXPECT_THAT(links.far.pending(), IsEmpty()) << "echo";
    EXPECT_FALSE(mirror->isNondestructing());
    EXPECT_EQ(treeText(mirror), changed) << "set after publish";

    fill(*mirror, 3);
    std::string const changedBack = treeText(mirror);
    while (carry(links.far, links.near) != 0)
      EXPECT_THAT(links.near.pending(), IsEmpty()) << "echo";
    EXPECT_EQ(treeText(owner), changedBack) << "set at the far end";
  }

  // The first link ended with the block above, so the changes of this round reach the mirror
  // through the second link's repair. The mirror was declared outside the block in order to
  // survive it.
  fill(*owner, 4);
  LinkPair links;
  links.mirror(owner, Access::ownerWrites, mirror);
  EXPECT_EQ(treeText(mirror), treeText(owner)) << "set between two links";
}

TEST(Trip, EveryAttributeOfEveryType) {
  // Types that are otherwise children, such as this one, are published here as roots of their own,
  // built from their constructor arguments.
  expectEveryTrip<SAMsg>(sg, rp);
  expectEveryTrip<RemoteSAMsg>(sg, rp, peerA);
  expectEveryTrip<MeshGroup>(Qor::Name("core"));
  expectEveryTrip<PeerConfig>(peerA, "Loopback0");
  expectEveryTrip<PeerStatus>(peerA);
  expectEveryTrip<Config>("blue");
  expectEveryTrip<ClearConfig>("blue");
  expectEveryTrip<Status>("blue");
  expectEveryTrip<PimStatus>("blue");
  expectEveryTrip<ConfigColl>(Qor::Name("config"));
  expectEveryTrip<ClearConfigColl>(Qor::Name("clear"));
  expectEveryTrip<StatusColl>(Qor::Name("status"));
  expectEveryTrip<PimStatusColl>(Qor::Name("pim"));
}

TEST(Trip, TheStreamMayBeSplitAnywhere) {
  auto const owner = configCollFactory("config");
  fill(*owner, 1);
  for (std::size_t const step : {1, 15, 16, 17, 1000}) {
    LinkPair links;
    std::vector<Qor::Ptr<Qor::Entity>> mirrors;
    acceptAll(links.far, mirrors);
    links.near.publish(owner);
    // An empty delivery before the first byte must have no effect.
    links.far.receive({});
    links.pump(step);
    EXPECT_EQ(treeText(mirrors.at(0)), treeText(owner)) << step;
  }
}

TEST(Trip, DoublesArriveBitForBitAndStringsByteForByte) {
  auto const owner = configFactory("blue");
  LinkPair links;
  auto const mirror = links.mirror(owner);
  // These are negative zero, a NaN with a payload and infinity. The bits are compared because ==
  // holds between -0.0 and 0.0 and fails between a NaN and itself.
  for (std::uint64_t const bits :
       {0x8000000000000000ULL, 0x7ff8000000000123ULL, 0x7ff0000000000000ULL}) {
    owner->saHoldtimeIs(std::bit_cast<double>(bits));
    links.pump();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(mirror->saHoldtime()), bits);
  }
  // The explicit length is needed, as the literal would otherwise end at its zero byte.
  owner->originatorIdIs(std::string_view("a\0\xff", 3));
  links.pump();
  EXPECT_EQ(mirror->originatorId().view(), std::string_view("a\0\xff", 3));
}

TEST(Trip, ValuesOfAMegabyteArrive) {
  auto const huge = longText(1 << 20);
  auto const owner = configFactory("blue");
  // Each text is at least 1048576 bytes long, 16 times the mark. It serves as a constructor
  // argument and an attribute before the link exists, and afterwards as a name, part of a queue
  // member and an attribute. The extra "!" tells the description from connSrc.
  owner->peerConfigIs(peerA, huge)->descriptionIs(huge + "!");
  LinkPair links(lowMark);
  auto const mirror = links.mirror(owner);
  owner->meshGroupIs(huge);
  owner->defaultPeerEnq({peerA, huge});
  owner->originatorIdIs(huge);
  links.pump(5000);

  // Not EXPECT_EQ, which would print them.
  EXPECT_TRUE(mirror->peerConfig(peerA)->connSrc() == huge);
  EXPECT_TRUE(mirror->peerConfig(peerA)->description() == huge + "!");
  EXPECT_TRUE(mirror->meshGroup(huge));
  EXPECT_TRUE(mirror->defaultPeer(0).prefix() == huge);
  EXPECT_TRUE(mirror->originatorId() == huge);
}

}  // namespace
}  // namespace Routing::Msdp::Test
