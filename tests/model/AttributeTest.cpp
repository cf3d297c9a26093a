// Every attribute's identifier, name, type, default and handler. The figures are written out here
// and never taken from the library's tables. Collections have theirs in CollectionTest.cpp.
#include <cmath>
#include <limits>

#include "support/Recorder.h"

namespace Routing::Msdp::Test {
namespace {

using U16 = unsigned short;
using Text = Qor::String8;
using Velmo::IpAddr;

/// One entity goes through all its rows, so that two attributes that share a field are noticed.
struct Subject {
  // Both are borrowed, so the test's own pointers must outlive the checks.
  Qor::Entity& entity;
  CallLog& log;
};

struct Row {
  Qor::AttributeId id;
  char const* name;
  // Stays null for fixed attributes, which have no setter and so no notification.
  char const* handler = nullptr;
};

template <class T>
void checkFixed(Subject subject, Row row, T expected, T actual) {
  // Ties the number to the name, while the comparison below ties the getter to its value.
  EXPECT_EQ(subject.entity.attributeString(row.id), row.name);
  EXPECT_EQ(actual, expected) << row.name;
}

template <class T>
void checkScalar(Subject subject, Row row, T initial, T other, std::function<T()> const& get,
                 std::function<void(T)> const& set) {
  // Runs one attribute through four writes: the same value, a new one, the old one with throwing
  // handlers, and the new one again. The two values must differ, or the second write would notify
  // nobody.
  SCOPED_TRACE(row.name);
  checkFixed(subject, row, initial, get());
  set(initial);
  // Writing the value that is already there notifies nobody.
  EXPECT_EQ(subject.log.take(), Calls());

  // Runs inside the handler, so it shows that the new value is stored before the handlers are
  // called.
  subject.log.reaction = [&] { EXPECT_EQ(get(), other); };
  set(other);
  EXPECT_EQ(subject.log.take(), Calls{row.handler});

  subject.log.throwFromHandlers();
  set(initial);
  // The exception does not reach the caller of the setter. It is logged with the attribute's
  // number, and the new value stays.
  EXPECT_EQ(subject.log.take(), (Calls{row.handler, printed("exception ", row.id)}));
  EXPECT_EQ(get(), initial);

  // Leaves the attribute at the other value on purpose: a later row that shared its field would
  // then not find its own default. The log is emptied so that the next row starts clean.
  subject.log.reaction = nullptr;
  set(other);
  subject.log.take();
}

/// The counter stands at 7.
template <class T>
void checkCounter(Subject subject, Row row, std::function<T()> const& get,
                  std::function<T(T)> const& inc) {
  SCOPED_TRACE(row.name);
  // Adding 0 returns the current value and, as nothing changed, notifies nobody.
  EXPECT_EQ(inc(0), 7U);
  EXPECT_EQ(subject.log.take(), Calls());
  // Adding the largest value wraps and so takes one away: with 16 bits, 7 + 65535 = 65542, which
  // is 6 modulo 65536. The result is the value after the addition.
  EXPECT_EQ(inc(std::numeric_limits<T>::max()), 6U);
  EXPECT_EQ(get(), 6U);
  EXPECT_EQ(subject.log.take(), Calls{row.handler});
}

// These use the test's `entity` and `log`.
#define FIXED(id, name, Type, value)                             \
  static_assert(std::is_same_v<decltype(entity->name()), Type>); \
  checkFixed<Type>({*entity, *log}, {id, #name}, value, entity->name())
// The type is compared exactly, because a getter of a wider or narrower type would still pass the
// comparison of values. The setter's name is made by adding Is to the attribute's name.
#define SCALAR(id, name, handler, Type, initial, other)                                       \
  static_assert(std::is_same_v<decltype(entity->name()), Type>);                              \
  checkScalar<Type>(                                                                          \
      {*entity, *log}, {id, #name, #handler}, initial, other, [&] { return entity->name(); }, \
      [&](Type value) { entity->name##Is(value); })
// Uses 7 as the other value, which checkScalar leaves in place; checkCounter depends on that. The
// two must therefore stay in this order.
#define COUNTER(id, name, handler, Type, initial)                             \
  SCALAR(id, name, handler, Type, initial, 7);                                \
  checkCounter<Type>(                                                         \
      {*entity, *log}, {id, #name, #handler}, [&] { return entity->name(); }, \
      [&](Type delta) { return entity->name##Inc(delta); })

// clang-format off
TEST(Attributes, Config) {
  auto const entity = configFactory("blue");
  auto const log = record(entity);
  FIXED (258, vrfName, L3::VrfName, "blue");
  // The negative value is stored as given; the setter does not check the range, here or in the
  // rows with infinity and 0.
  SCALAR(259, saHoldtime, onSaHoldtime, double, 90.0, -1.5);
  FIXED (260, saHoldtimeDefault, double, 90.0);
  SCALAR(261, connRetryPeriod, onConnRetryPeriod, double, 30.0, 0.0);
  FIXED (262, connRetryPeriodDefault, double, 30.0);
  SCALAR(263, saAdvPeriod, onSaAdvPeriod, double, 60.0, HUGE_VAL);
  FIXED (264, saAdvPeriodDefault, double, 60.0);
  SCALAR(265, originatorId, onOriginatorId, Text, "", "Loopback0");
  SCALAR(266, listenPort, onListenPort, U16, 639, 0);
  FIXED (267, listenPortDefault, U16, 639);
  SCALAR(270, rpfPeerPollInterval, onRpfPeerPollInterval, double, 30.0, 1.0);
  FIXED (271, rpfPeerPollIntervalDefault, double, 30.0);
  SCALAR(272, pendingPktExpiryPeriod, onPendingPktExpiryPeriod, double, 60.0, 2.0);
  FIXED (273, pendingPktExpiryPeriodDefault, double, 60.0);
  SCALAR(278, maxSACacheSize, onMaxSACacheSize, unsigned, 40000, 0xffffffff);
  FIXED (279, rejectedSALimitDefault, unsigned, 40000);
  SCALAR(280, rejectedSALimit, onRejectedSALimit, unsigned, 40000, 0);
  // The default is 64 bits wide while the limit itself has 16, so each type is stated separately.
  // The same holds for the two advertising defaults below.
  FIXED (281, pendingPktDefaultLimit, std::uint64_t, 4000);
  SCALAR(282, pendingPktLimit, onPendingPktLimit, U16, 4000, 65535);
  FIXED (283, saAdvBatchSizeDefault, std::uint64_t, 10000);
  SCALAR(284, saAdvBatchSize, onSaAdvBatchSize, U16, 10000, 1);
  FIXED (285, saAdvLoopQuantumDefault, std::uint64_t, 10);
  SCALAR(286, saAdvLoopQuantum, onSaAdvLoopQuantum, double, 10.0, 0.25);
}

TEST(Attributes, PeerConfig) {
  // The test keeps only the peer and lets go of the config, so the peer's attributes have to work
  // without the test holding its parent.
  auto const entity = configFactory("blue")->peerConfigIs(peerA, "Ethernet1");
  auto const log = record(entity);
  SCALAR(258, description, onDescription, Text, "", "upstream");
  FIXED (259, remote, IpAddr, peerA);
  // The initial value is the interface given at creation, not a fixed default.
  SCALAR(260, connSrc, onConnSrc, Text, "Ethernet1", "Ethernet2");
  SCALAR(261, connPort, onConnPort, U16, 639, 640);
  FIXED (262, connPortDefault, U16, 639);
  SCALAR(263, keepalive, onKeepalive, double, 60.0, 1.0);
  FIXED (264, keepaliveDefault, double, 60.0);
  SCALAR(265, holdtime, onHoldtime, double, 75.0, 3.0);
  FIXED (266, holdtimeDefault, double, 75.0);
  SCALAR(267, saFilterIn, onSaFilterIn, Text, "", "in");
  SCALAR(268, saFilterOut, onSaFilterOut, Text, "", "out");
  // The default is 64 bits wide and the limit below is an int; both must give -1.
  FIXED (269, peerSALimitDefault, std::int64_t, -1);
  SCALAR(270, peerSALimit, onPeerSALimit, int, -1, 0);
  SCALAR(271, shutdown, onShutdown, bool, false, true);
  FIXED (272, shutdownDefault, bool, false);
}

TEST(Attributes, ConfigColl) {
  auto const entity = configCollFactory("config");
  auto const log = record(entity);
  SCALAR(259, legacyConfig, onLegacyConfig, bool, true, false);
  FIXED (260, legacyConfigDefault, bool, true);
}

TEST(Attributes, ClearConfig) {
  auto const entity = clearConfigFactory("blue");
  auto const log = record(entity);
  FIXED (258, vrfName, L3::VrfName, "blue");
  SCALAR(259, gAddrToClear, onGAddrToClear, IpAddr, IpAddr(), group);
  SCALAR(260, clearGrpRequestTime, onClearGrpRequestTime, double, 0.0, 12.5);
}

TEST(Attributes, Status) {
  auto const entity = statusFactory("blue");
  auto const log = record(entity);
  FIXED (258, vrfName, L3::VrfName, "blue");
  SCALAR(263, lastGrpClearTime, onLastGrpClearTime, double, 0.0, 12.5);
}

TEST(Attributes, PimStatus) {
  auto const entity = pimStatusFactory("blue");
  auto const log = record(entity);
  FIXED (258, vrfName, L3::VrfName, "blue");
  SCALAR(259, originatorId, onOriginatorId, IpAddr, IpAddr(), rp);
}

TEST(Attributes, PeerStatus) {
  double const before = Qor::now();
  auto const entity = statusFactory("blue")->peerStatusIs(peerA);
  // The start value is the time of creation, which can't be written down beforehand. It is checked
  // against two clock readings and then used as the initial value in the last row.
  double const born = entity->discontinuityTime();
  EXPECT_LE(before, born);
  EXPECT_LE(born, Qor::now());

  auto const log = record(entity);
  FIXED  (258, remote, IpAddr, peerA);
  SCALAR (259, connSrc, onConnSrc, IpAddr, IpAddr(), peerB);
  // A number from outside the list of names is kept as it is.
  SCALAR (260, state, onState, PeerStatus::State, PeerStatus::inactive, PeerStatus::State(77));
  // This counter and the next wrap at 65536, the unsigned ones below at the limit of their wider
  // type.
  COUNTER(261, rejectCount, onRejectCount, U16, 0);
  COUNTER(262, sentCount, onSentCount, U16, 0);
  COUNTER(263, rpfFailures, onRpfFailures, unsigned, 0);
  COUNTER(264, inSAs, onInSAs, unsigned, 0);
  COUNTER(265, outSAs, onOutSAs, unsigned, 0);
  COUNTER(266, inControlMessages, onInControlMessages, unsigned, 0);
  COUNTER(267, outControlMessages, onOutControlMessages, unsigned, 0);
  COUNTER(268, fsmEstablishedTransitions, onFsmEstablishedTransitions, unsigned, 0);
  COUNTER(269, fsmResetTransitions, onFsmResetTransitions, unsigned, 0);
  COUNTER(270, connectionAttempts, onConnectionAttempts, unsigned, 0);
  SCALAR (271, fsmEstablishedTime, onFsmEstablishedTime, double, 0.0, 1.0);
  SCALAR (272, inMessageTime, onInMessageTime, double, 0.0, 2.0);
  SCALAR (273, localAddress, onLocalAddress, IpAddr, IpAddr(), peerC);
  SCALAR (274, localPort, onLocalPort, U16, 0, 40001);
  // Starts at 639, unlike the local port, which starts at 0.
  SCALAR (275, remotePort, onRemotePort, U16, 639, 40002);
  SCALAR (276, discontinuityTime, onDiscontinuityTime, double, born, -1.0);
}

// A template, so that the macros see the real type and the inherited attributes are also checked
// on a RemoteSAMsg. The caller must read the clock before it creates the entity, or the first
// comparison means nothing.
template <class X>
void checkSaAttributes(Qor::Ptr<X> const& entity, double before, IpAddr remote) {
  double const first = entity->firstHeard();
  double const last = entity->lastHeard();
  EXPECT_LE(before, first);
  EXPECT_LE(first, last);
  EXPECT_LE(last, Qor::now());

  auto const log = record(entity);
  // The first sg is the attribute's name, the second the pair that the entity was made with.
  FIXED (258, sg, SGPair, sg);
  SCALAR(259, rpAddr, onRpAddr, IpAddr, rp, peerC);
  // The initial value must not be peerA: an empty address for a plain SAMsg, peerB for a remote
  // one.
  SCALAR(260, remote, onRemote, IpAddr, remote, peerA);
  SCALAR(261, firstHeard, onFirstHeard, double, first, -1.0);
  SCALAR(262, lastHeard, onLastHeard, double, last, -2.0);
}
// clang-format on

TEST(Attributes, SAMsg) {
  double const before = Qor::now();
  checkSaAttributes(sAMsgFactory(sg, rp), before, IpAddr());
}

TEST(Attributes, RemoteSAMsg) {
  double const before = Qor::now();
  auto const entity = remoteSAMsgFactory(sg, rp, peerB);
  checkSaAttributes(entity, before, peerB);
  // A new recorder, since the one in checkSaAttributes ended with that call.
  auto const log = record(entity);
  // The count starts at 1 and not at 0, so a new message already counts once.
  COUNTER(386, inSAs, onInSAs, unsigned, 1);
}

TEST(Attributes, OtherIdentifiersGetTheFrameworksName) {
  auto const config = configFactory("blue");
  // One number from well below Config's own, one just below them, a gap, one just past the last,
  // and 386, which belongs to RemoteSAMsg.
  for (Qor::AttributeId const id : {6, 257, 274, 287, 386}) {
    // The qualified call skips the override and gives the framework's own answer for comparison.
    EXPECT_EQ(config->attributeString(id), config->Qor::Entity::attributeString(id)) << id;
  }
  // The base type must not know the name that its derived type gives to 386.
  EXPECT_NE(sAMsgFactory(sg, rp)->attributeString(386), "inSAs");
}

TEST(Attributes, NaNAlwaysNotifiesAndTheTwoZerosAreEqual) {
  auto const status = statusFactory("blue");
  auto const log = record(status);
  // -0.0 equals the stored 0.0, so the setter treats it as no change: nobody is notified and the
  // sign bit stays clear.
  status->lastGrpClearTimeIs(-0.0);
  EXPECT_EQ(log->take(), Calls());
  EXPECT_FALSE(std::signbit(status->lastGrpClearTime()));

  status->lastGrpClearTimeIs(std::nan(""));
  // NaN is not equal even to itself, so the second identical write counts as a change and notifies
  // again.
  status->lastGrpClearTimeIs(std::nan(""));
  EXPECT_EQ(log->take(), Calls(2, "onLastGrpClearTime"));
}

TEST(Attributes, OnlyRootsAndMeshGroupsHaveAName) {
  EXPECT_EQ(configCollFactory("a")->name(), "a");
  EXPECT_EQ(clearConfigCollFactory("b")->name(), "b");
  EXPECT_EQ(statusCollFactory("c")->name(), "c");
  EXPECT_EQ(pimStatusCollFactory("d")->name(), "d");
  EXPECT_EQ(configFactory("blue")->meshGroupIs("core")->name(), "core");
  // A Config is known by its vrfName, and its name stays empty.
  EXPECT_EQ(configFactory("blue")->name(), "");
}

TEST(Attributes, NamespaceDefaults) {
  // These are free functions of the namespace. Their figures have to agree with the defaults that
  // the entities show above: 40000 for both cache sizes and 639 for the ports.
  EXPECT_EQ(maxSACacheSizeDefault(), 40000U);
  EXPECT_EQ(maxRejectedSACacheSizeDefault(), 40000U);
  EXPECT_EQ(portDefault(), 639);
}

}  // namespace
}  // namespace Routing::Msdp::Test
