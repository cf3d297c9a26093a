// The keyed collections: the rules that all fifteen follow, then what is particular to some.
#include <algorithm>
#include <array>
#include <limits>

#include "support/Recorder.h"

namespace Routing::Msdp::Test {
namespace {

using Velmo::IpAddr;

/// One collection's operations, with the key chosen by a number from 0 to 2.
struct Collection {
  // The owner must give back `name` for this id, and a call that reports a handler's exception
  // ends in it.
  Qor::AttributeId id;
  char const* name;
  /// The handler call that names a key.
  std::function<std::string(int)> call;
  std::function<std::size_t()> size;
  /// These say whether they gave the member, or its value, rather than null or zero.
  std::function<bool(int)> lookUp;
  // Looks for the key and removes one member, so with equal keys the others stay.
  std::function<bool(int)> del;
  // Deletes twice through one iterator, and is true only if the first deletion gave a member and
  // the second gave nothing.
  std::function<bool()> delFirstTwice;
  // Finds or makes the member, and is heard only if that changes something.
  std::function<void(int)> is;
  // Makes a further member without looking for the key, so it can create duplicates, and tells no
  // reactor.
  std::function<void(int)> addSilently;
  // Reports the key whether or not a member has it.
  std::function<void(int)> notify;
  std::function<void()> delAll;
};

// Compares with a default-made value of the same type, which is null for a pointer, 0 for a number
// and false for a flag. A stored zero would pass for a missing member, so the collections here are
// given values such as true, 100 or -5.
bool isSomething(auto const& value) { return value != std::remove_cvref_t<decltype(value)>(); }

// Takes one collection from empty to empty, and each step builds on the members that the last one
// left. The collection must be empty and the log without calls at the start. Key 1 stays in while
// key 0 comes and goes, and key 2 is first reported without being a member.
void checkCollection(Qor::Entity const& owner, CallLog& log, Collection const& x) {
  SCOPED_TRACE(x.name);
  EXPECT_EQ(owner.attributeString(x.id), x.name);
  EXPECT_EQ(x.size(), 0U);
  EXPECT_FALSE(x.lookUp(0));
  EXPECT_FALSE(x.del(0));
  // This and the two lines after it must stay silent: emptying an empty collection, adding through
  // `new`, and setting key 1 to the arguments it already has. The take below covers them together
  // with the failed lookup and deletion above.
  x.delAll();
  x.addSilently(1);
  x.is(1);
  EXPECT_EQ(log.take(), Calls());

  // Looking the key up from inside the handler shows that a new member is already in place when it
  // is reported.
  log.reaction = [&] { EXPECT_TRUE(x.lookUp(0)); };
  x.is(0);
  EXPECT_EQ(log.take(), Calls{x.call(0)});
  EXPECT_EQ(x.size(), 2U);

  // A removal is likewise complete before it is reported, so a handler that looks for the key
  // finds nothing.
  log.reaction = [&] { EXPECT_FALSE(x.lookUp(0)); };
  EXPECT_TRUE(x.del(0));
  EXPECT_EQ(log.take(), Calls{x.call(0)});

  // The exception must not leave `notify`. It comes back to the reactor as a second call, which
  // carries the attribute's id.
  log.throwFromHandlers();
  x.notify(2);
  EXPECT_EQ(log.take(), (Calls{x.call(2), printed("exception ", x.id)}));
  log.reaction = nullptr;

  // Only key 1 is left, so the iterator stands on it. The second deletion finds that member gone
  // and must be silent, which is why the log holds one call for two deletions.
  EXPECT_TRUE(x.delFirstTwice());
  EXPECT_EQ(log.take(), Calls{x.call(1)});

  // Members with equal keys all go, one at a time.
  for (int const key : {0, 1, 1, 1, 2}) x.addSilently(key);
  std::vector<std::size_t> sizes;
  // The size is read inside the handler, after the member has gone. Five members therefore give 4
  // at the first call and 0 at the last, where a collection emptied in one go would give 0 five
  // times.
  log.reaction = [&] { sizes.push_back(x.size()); };
  x.delAll();
  log.reaction = nullptr;
  EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 3, 2, 1, 0}));
  // Key 1 was added three times, and each of those members has its own call.
  EXPECT_EQ(std::ranges::count(log.take(), x.call(1)), 3);
}

/// Uses the test's `owner` and `log`. The last arguments follow the key when a member is made.
#define COLLECTION(identifier, x, X, keys, ...)                                          \
  checkCollection(                                                                       \
      *owner, *log,                                                                      \
      {.id = identifier,                                                                 \
       .name = #x,                                                                       \
       .call = [&](int i) { return printed("on" #X " ", keys[i]); },                     \
       .size = [&] { return owner->x().size(); },                                        \
       .lookUp = [&](int i) { return isSomething(owner->x(keys[i])); },                  \
       .del = [&](int i) { return isSomething(owner->x##Del(keys[i])); },                \
       .delFirstTwice =                                                                  \
           [&] {                                                                         \
             auto at = owner->x##Iterator();                                             \
             return isSomething(owner->x##Del(at)) && !isSomething(owner->x##Del(at));   \
           },                                                                            \
       .is = [&](int i) { owner->x##Is(keys[i] __VA_OPT__(, ) __VA_ARGS__); },           \
       .addSilently = [&](int i) { owner->new##X(keys[i] __VA_OPT__(, ) __VA_ARGS__); }, \
       .notify = [&](int i) { owner->x##Notify(keys[i]); },                              \
       .delAll = [&] { owner->x##DelAll(); }})

// A child must point back to its owner and know which of the owner's collections it is in.
void checkChild(Qor::Ptr<Qor::Entity> const& child, Qor::Entity const* owner, Qor::AttributeId id) {
  EXPECT_EQ(child->parent().get(), owner);
  EXPECT_EQ(child->parentAttrId(), id);
}

// For collections whose members are entities. The first check leaves the collection empty, so the
// child made here is the only one with its key. Deleting it must clear its parent, and the final
// take drops the call from that deletion so that the next check starts with an empty log. This
// expands to several statements and needs braces if it is put under a condition.
#define CHILDREN(identifier, x, X, keys, ...)                                             \
  COLLECTION(identifier, x, X, keys __VA_OPT__(, ) __VA_ARGS__);                          \
  checkChild(owner->new##X(keys[0] __VA_OPT__(, ) __VA_ARGS__), owner.get(), identifier); \
  EXPECT_FALSE(owner->x##Del(keys[0])->parent());                                         \
  log->take()

std::array const addresses = {peerA, peerB, peerC};
// The last pair is default-made, so such a key is tried as well.
std::array const pairs = {sg, SGPair(peerB, group), SGPair()};
// The first two differ only in length, so a key that ignored the length would mix them up.
std::array const prefixes = {Velmo::Prefix(peerA, 32), Velmo::Prefix(peerA, 8), Velmo::Prefix()};
std::array<Qor::Name, 3> const names = {"core", "edge", ""};
std::array<L3::VrfName, 3> const vrfs = {"blue", "red", ""};

// The numbers are attribute ids, which `checkCollection` compares with the names. The arguments
// after the keys are what a new member needs besides its key.
TEST(Collections, OfConfig) {
  auto const owner = configFactory("blue");
  auto const log = record(owner);
  CHILDREN(268, peerConfig, PeerConfig, addresses, "Ethernet1");
  CHILDREN(269, meshGroup, MeshGroup, names);
  COLLECTION(276, cliRp, CliRp, addresses, true);
  COLLECTION(277, sourceSALimit, SourceSALimit, prefixes, 100);
}

TEST(Collections, OfMeshGroup) {
  auto const owner = configFactory("blue")->meshGroupIs("core");
  auto const log = record(owner);
  COLLECTION(258, member, Member, addresses, true);
}

TEST(Collections, OfStatus) {
  auto const owner = statusFactory("blue");
  auto const log = record(owner);
  CHILDREN(259, saMsg, SaMsg, pairs, rp, peerA);
  CHILDREN(260, rejectedSAMsg, RejectedSAMsg, pairs, rp, peerA);
  CHILDREN(261, peerStatus, PeerStatus, addresses);
  // The count is negative to show that a lookup and a deletion hand back the sign as well.
  COLLECTION(262, rp, Rp, addresses, -5);
}

// Ids belong to a type and are not unique across types: 260 is `saMsg` here but `rejectedSAMsg` in
// the status.
TEST(Collections, OfPimStatus) {
  auto const owner = pimStatusFactory("blue");
  auto const log = record(owner);
  CHILDREN(260, saMsg, SaMsg, pairs, rp);
  COLLECTION(261, rpfMap, RpfMap, addresses, rp);
}

TEST(Collections, OfTheRoots) {
  // The macros need only something called `owner` with the right member names, so one generic
  // lambda serves two root types.
  auto const checkConfigs = [](auto const& owner) {
    auto const log = record(owner);
    CHILDREN(258, vrfConfig, VrfConfig, vrfs);
  };
  auto const checkStatuses = [](auto const& owner) {
    auto const log = record(owner);
    CHILDREN(258, vrfStatus, VrfStatus, vrfs);
  };
  checkConfigs(configCollFactory("config"));
  checkConfigs(clearConfigCollFactory("clear"));
  checkStatuses(statusCollFactory("status"));
  checkStatuses(pimStatusCollFactory("pim"));
}

// Setting a key that exists must keep the child and hand it the new arguments. The child's
// reactors hear this, while those of the collection do not, because its membership is unchanged.
TEST(Collections, AnExistingChildTakesTheArgumentsThroughItsSetters) {
  auto const status = statusFactory("blue");
  auto const sa = status->saMsgIs(sg, rp, peerA);
  auto const rejected = status->rejectedSAMsgIs(sg, rp, peerA);
  auto const statusLog = record(status);
  auto const saLog = record(sa);
  EXPECT_EQ(status->saMsgIs(sg, peerB, peerC), sa);
  EXPECT_EQ(saLog->take(), (Calls{"onRpAddr", "onRemote"}));
  EXPECT_EQ(statusLog->take(), Calls());
  EXPECT_EQ(sa->rpAddr(), peerB);
  EXPECT_EQ(sa->remote(), peerC);
  EXPECT_EQ(sa->inSAs(), 1U);
  // The rejected message has the same key but sits in another collection, so it keeps its old
  // address.
  EXPECT_EQ(rejected->rpAddr(), rp);

  auto const pim = pimStatusFactory("blue");
  auto const pimSa = pim->saMsgIs(sg, rp);
  pim->saMsgIs(sg, peerB);
  EXPECT_EQ(pimSa->rpAddr(), peerB);

  auto const config = configFactory("blue");
  auto const peer = config->peerConfigIs(peerA, "Ethernet1");
  config->peerConfigIs(peerA, "Ethernet2");
  EXPECT_EQ(peer->connSrc(), "Ethernet2");
}

// Membership does not depend on the value. The four calls are the creation with false, the change
// to true, the change back to false, and the deletion.
TEST(Collections, AValueThatIsZeroIsStillAMember) {
  auto const config = configFactory("blue");
  auto const log = record(config);
  config->cliRpIs(rp, false);
  config->cliRpIs(rp, true);
  config->cliRpIs(rp, false);
  EXPECT_EQ(config->cliRp().size(), 1U);
  // The deletion returns the removed value, which is false here and looks the same as finding
  // nothing. Only the fourth call tells the two apart.
  EXPECT_FALSE(config->cliRpDel(rp));
  EXPECT_EQ(log->take(), Calls(4, "onCliRp 192.0.2.1"));
}

TEST(Collections, AreWalkedAndEmptiedInMapOrder) {
  auto const config = configFactory("blue");
  config->sourceSALimitIs({IpAddr("0.0.0.0"), 0}, 4);
  config->sourceSALimitIs({IpAddr("10.0.0.0"), 8}, 2);
  config->sourceSALimitIs({IpAddr("192.168.1.0"), 24}, 3);
  config->sourceSALimitIs({IpAddr("10.1.0.0"), 16}, 1);
  std::string walked;
  for (auto& limit : config->sourceSALimit())
    walked += printed(limit.key(), "=", limit.value(), " ");
  EXPECT_EQ(walked, "10.1.0.0/16=1 10.0.0.0/8=2 192.168.1.0/24=3 0.0.0.0/0=4 ");

  auto const log = record(config);
  config->sourceSALimitDelAll();
  EXPECT_EQ(log->take(), (Calls{"onSourceSALimit 10.1.0.0/16", "onSourceSALimit 10.0.0.0/8",
                                "onSourceSALimit 192.168.1.0/24", "onSourceSALimit 0.0.0.0/0"}));
}

// `newPeerConfig` does not look for the key, so both peers become members. Lookup and deletion
// agree on the older, and the newer is found only once that has gone.
TEST(Collections, OfTwoEqualKeysTheOlderIsFound) {
  auto const config = configFactory("blue");
  auto const older = config->newPeerConfig(peerA, "older");
  auto const newer = config->newPeerConfig(peerA, "newer");
  EXPECT_EQ(config->peerConfig(peerA), older);
  EXPECT_EQ(config->peerConfigDel(peerA), older);
  EXPECT_EQ(config->peerConfig(peerA), newer);
}

TEST(Collections, AnIteratorRemovesOnlyTheVeryMemberItStandsOn) {
  auto const status = statusFactory("blue");
  status->saMsgIs(sg, rp, peerA);
  // This iterator stands on a member that is then deleted and replaced by one with the same key.
  // Comparing keys alone would remove the successor.
  auto stale = status->saMsgIterator();
  status->saMsgDel(sg);
  auto const successor = status->saMsgIs(sg, rp, peerA);
  status->rejectedSAMsgIs(sg, rp, peerA);
  // The same key again, but in the other collection. The deletion must notice that the member is
  // not its own, and leave it with its parent.
  auto foreign = status->rejectedSAMsgIterator();

  auto const log = record(status);
  EXPECT_FALSE(status->saMsgDel(stale));
  EXPECT_FALSE(status->saMsgDel(foreign));
  EXPECT_EQ(log->take(), Calls());
  EXPECT_EQ(status->saMsg(sg), successor);
  EXPECT_EQ(foreign->parent(), status);
}

TEST(Collections, DelAllEndsThoughAHandlerPutsEachMemberBack) {
  auto const config = configFactory("blue");
  config->cliRpIs(rp, true);
  auto const log = record(config);
  // `newCliRp` is silent, so the handler does not call itself. Emptying until nothing is left
  // would never end here, so only the member present at the start may go.
  log->reaction = [&] { config->newCliRp(rp, true); };
  config->cliRpDelAll();
  EXPECT_EQ(log->take(), Calls{"onCliRp 192.0.2.1"});
  EXPECT_EQ(config->cliRp().size(), 1U);
}

TEST(Collections, EveryReactorHearsTheNameThoughAHandlerOverwritesTheCallers) {
  auto const root = configCollFactory("config");
  auto const first = record(root);
  auto const second = record(root);
  L3::VrfName pending = "blue";
  // The setter is given `pending` itself, and this handler changes it while the reactors are being
  // told. The second reactor must still hear the name as it was when the call began, for the
  // setter and for the notification alike.
  first->reaction = [&] { pending = "red"; };
  root->vrfConfigIs(pending);
  pending = "green";
  root->vrfConfigNotify(pending);
  EXPECT_EQ(second->take(), (Calls{"onVrfConfig blue", "onVrfConfig green"}));
}

TEST(Collections, RpCountsWrapAndStayAtZero) {
  constexpr int most = std::numeric_limits<int>::max();
  constexpr int least = std::numeric_limits<int>::min();
  auto const status = statusFactory("blue");
  auto const log = record(status);
  // Adding 0 to a missing count makes a member with the value 0, and does so silently.
  EXPECT_EQ(status->rpInc(peerA, 0), 0);
  EXPECT_EQ(status->rp().size(), 1U);
  EXPECT_EQ(log->take(), Calls());

  EXPECT_EQ(status->rpDec(rp, 1), -1);
  // The count is back at 0 but stays a member, beside the one for `peerA`.
  EXPECT_EQ(status->rpInc(rp, 1), 0);
  EXPECT_EQ(status->rp().size(), 2U);
  // 0 minus the least int is one more than the greatest, and wraps to the least again. Taking 1
  // from that gives the greatest, and adding 1 returns to the least. Plain signed overflow is
  // undefined in C++, so the counts must not rely on it.
  EXPECT_EQ(status->rpDec(rp, least), least);
  EXPECT_EQ(status->rpDec(rp, 1), most);
  EXPECT_EQ(status->rpInc(rp, 1), least);
  EXPECT_EQ(status->rpDel(rp), least);
  // Three decrements, two increments and the deletion.
  EXPECT_EQ(log->take(), Calls(6, "onRp 192.0.2.1"));
}

}  // namespace
}  // namespace Routing::Msdp::Test
