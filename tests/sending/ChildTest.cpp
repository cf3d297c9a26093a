// How children are announced and removed, and what happens when one cannot be.

#include <set>

#include "Wire.h"
#include "msdp/attrlog/Adapters.h"
#include "msdp/platform/qor/types/QorType.h"

namespace Routing::Msdp::Test {
namespace {

/// One of the ten collections of children, in a parent of its own.
struct Collection {
  char const* name;
  // The same number serves both directions: an announcement carries it as it is, a removal carries
  // it negated. It is unique only within one type of parent, since 260 is rejectedSAMsg below a
  // Status but saMsg below a PimStatus.
  int id;
  Qor::Ptr<Qor::Entity> parent;
  // Returns the child, so that a test can look up its adapter and compare its state; `remove`
  // deletes the same key from the same parent.
  std::function<Qor::Ptr<Qor::Entity>()> add;
  std::function<void()> remove;
  // A removal's payload is `key` alone. An announcement's payload is `key` followed by
  // `otherArguments`, in the order of the child's constructor arguments.
  Bytes key, otherArguments;

  Record addRecord() const {
    // `Bytes(key)` makes a copy to append to, so that `key` stays usable for the removal record.
    // The expected id is `child`, so this holds only for the first child announced on a wire.
    return childAddRecord(root, id, Bytes(key).raw(otherArguments), child);
  }
};

std::vector<Collection> allCollections() {
  Bytes const vrf = Bytes().text("blue"), peer = Bytes().address(peerA);
  // The order must match the arguments after the key: `rp` and then `peerB`, as the two Status
  // collections of SA messages pass them.
  Bytes const pair = Bytes(peer).address(group), heardFrom = Bytes().address(rp).address(peerB);
// Each use is a lambda called on the spot, which gives each collection a parent of its own. Both
// functions capture the parent's pointer by value. `__VA_OPT__` drops the comma when there is only
// a key, so meshGroup becomes `meshGroupIs("mesh")` and peerConfig becomes `peerConfigIs(peerA,
// "lo0")`.
#define COLLECTION(factory, name, id, keyBytes, otherBytes, key, ...)                  \
  [&] {                                                                                \
    auto const parent = factory("parent");                                             \
    auto const add = [=] { return parent->name##Is(key __VA_OPT__(, ) __VA_ARGS__); }; \
    auto const remove = [=] { parent->name##Del(key); };                               \
    return Collection{#name, id, parent, add, remove, keyBytes, otherBytes};           \
  }()
  return {
      COLLECTION(configFactory, peerConfig, 268, peer, Bytes().text("lo0"), peerA, "lo0"),
      COLLECTION(configFactory, meshGroup, 269, Bytes().text("mesh"), Bytes(), "mesh"),
      COLLECTION(statusFactory, saMsg, 259, pair, heardFrom, sg, rp, peerB),
      COLLECTION(statusFactory, rejectedSAMsg, 260, pair, heardFrom, sg, rp, peerB),
      COLLECTION(statusFactory, peerStatus, 261, peer, Bytes(), peerA),
      COLLECTION(pimStatusFactory, saMsg, 260, pair, Bytes().address(rp), sg, rp),
      COLLECTION(configCollFactory, vrfConfig, 258, vrf, Bytes(), "blue"),
      COLLECTION(clearConfigCollFactory, vrfConfig, 258, vrf, Bytes(), "blue"),
      COLLECTION(statusCollFactory, vrfStatus, 258, vrf, Bytes(), "blue"),
      COLLECTION(pimStatusCollFactory, vrfStatus, 258, vrf, Bytes(), "blue"),
  };
#undef COLLECTION
}

/// Runs `check` on each collection, with its parent in sync on a link of its own.
void forEachCollection(std::function<void(Wire&, Collection const&)> const& check) {
  // The collections are built anew for each call, so a child that one test leaves behind cannot
  // show up in another.
  for (Collection const& collection : allCollections()) {
    SCOPED_TRACE(printed(collection.parent->fwkType()->name(), "::", collection.name));
    Wire wire;
    // The parent has to be in sync before `check` runs, or its own first transfer would mix with
    // the records of the child.
    wire.synced(collection.parent);
    check(wire, collection);
  }
}

/// What an entity's first transfer holds, without its creation and sync-mode records.
Records wholeState(Qor::Ptr<Qor::Entity> const& entity, std::uint64_t id) {
  // A second wire makes the entity a root there, without using up an id or a record of the wire
  // under test. The ids are therefore rewritten to `id` at the end.
  Wire wire;
  wire.announced(entity);
  Records records = wire.drain();
  // The last record is the sync mode, which belongs to a root's transfer and is not sent for a
  // child.
  records.pop_back();
  for (Record& each : records) each.entityId = id;
  return records;
}

TEST(Child, IsAnnouncedWithItsArgumentsFollowedByItsWholeStateAndRemovedByItsKey) {
  forEachCollection([](Wire& wire, Collection const& collection) {
    auto const added = collection.add();
    // `take` shows what was written at once, which is the announcement alone. The state is still
    // owed and comes with `drain`.
    EXPECT_THAT(wire.take(), ElementsAre(collection.addRecord()));
    EXPECT_EQ(wire.drain(), wholeState(added, child));
    collection.remove();
    EXPECT_THAT(wire.drain(), ElementsAre(Record{root, -collection.id, collection.key}));
  });
}

TEST(Child, WithoutAnEntityIdStaysOwedUntilThereIsOne) {
  forEachCollection([](Wire& wire, Collection const& collection) {
    // With no id left the child can neither be announced nor get an adapter, but adding it to the
    // parent still succeeds.
    wire.demuxer().entityIdsLeftIs(0);
    auto const added = collection.add();
    EXPECT_THAT(wire.drain(), IsEmpty());
    EXPECT_FALSE(wire.adapter(added));

    wire.demuxer().entityIdsLeftIs(1);
    // The state is computed on another wire, so the one id allowed here is still there for the
    // child.
    Records expected = wholeState(added, child);
    // The announcement has to precede the state, since it is what ties the id to the child.
    expected.insert(expected.begin(), collection.addRecord());
    EXPECT_EQ(wire.drain(), expected);
  });
}

TEST(Child, IsAttachedByTheNameOfItsCollection) {
  forEachCollection([](Wire& wire, Collection const& collection) {
    Adapter& parent = *wire.adapter(collection.parent);
    // Muting the parent keeps `add` from announcing the child, so that the records below come from
    // `childAttrLogIs` alone.
    parent.flagIs(Flag::muted, true);
    auto const added = collection.add();
    parent.flagIs(Flag::muted, false);

    Qor::QorType const& type = *collection.parent->fwkType();
    // The second pass attaches a child that is attached already: the record is written again with
    // the same id, yet the state is sent only once, as the last expectation shows.
    for (int time = 0; time < 2; ++time) {
      type.childAttrLogIs(type.attr(collection.name), added, wire.out());
      EXPECT_THAT(wire.take(), ElementsAre(collection.addRecord()));
    }
    EXPECT_TRUE(wire.adapter(added)->hasFlag(Flag::readOnlyProxy));
    EXPECT_FALSE(wire.adapter(added)->hasFlag(Flag::root));
    EXPECT_EQ(wire.drain(), wholeState(added, child));
  });
}

using Children = Sending;

TEST_F(Children, ThatCannotBeAttachedAreAnException) {
  auto const config = synced(configFactory("blue"));
  auto const elsewhere = configFactory("red");
  auto const status = synced(statusFactory("blue"));
  // A child that could be attached, so the last two cases can fail only for their output or their
  // attribute.
  auto const peer = config->peerConfigIs(peerA, "");
  struct Case {
    char const* why;
    char const* collection;
    Qor::Ptr<Qor::PtrInterface> child;
    Qor::Ptr<Out> out;
  };
  // The type asked is Config's in every case. The child made with `makePtr` was never added to a
  // config, and `elsewhere` was never put in sync, so its child has no adapter to attach to.
  Case const cases[] = {
      {"no child", "peerConfig", nullptr, out()},
      {"no parent", "peerConfig", Qor::makePtr<PeerConfig>(peerA, ""), out()},
      {"another type of child", "peerConfig", config->meshGroupIs("mesh"), out()},
      {"another type of parent", "peerConfig", status->peerStatusIs(peerA), out()},
      {"no adapter", "peerConfig", elsewhere->peerConfigIs(peerA, ""), out()},
      {"no output", "peerConfig", peer, nullptr},
      {"no collection of children", "cliRp", peer, out()},
  };
  // Clears what the set-up still owes, so that the final check sees only what the refused calls
  // wrote: nothing.
  drain();
  Qor::QorType const& type = *Config::_fwkType();
  for (Case const& each : cases) {
    EXPECT_THROW(type.childAttrLogIs(type.attr(each.collection), each.child, each.out),
                 Qor::Exception)
        << each.why;
  }
  EXPECT_THAT(drain(), IsEmpty());
}

TEST_F(Children, PauseTheirTransferAtTheFirstThatGetsNoEntityId) {
  auto const vrfs = configCollFactory("config");
  for (char const* name : {"blue", "green", "red"}) vrfs->vrfConfigIs(name);
  Records adds;
  // The expected order is that in which the collection iterates, which need not be that of
  // insertion.
  for (Config const& each : vrfs->vrfConfig()) {
    Bytes const name = Bytes().text(each.vrfName().bytes().view());
    // `adds.size()` is read before the push, so the ids are `child`, `child + 2` and `child + 4`.
    adds.push_back(childAddRecord(root, 258, name, child + 2 * adds.size()));
  }
  announced(vrfs);
  step();  // isNondestructing

  // One id covers the first child. The second finds none, and the transfer stops inside the
  // collection, without its commit record.
  demuxer().entityIdsLeftIs(1);
  EXPECT_THAT(recordsOf(root, drain()), ElementsAre(beginOf(258), adds[0]));
  // The transfer resumes at the second child: neither the begin record nor the first announcement
  // is repeated. `recordsOf` leaves out the children's own state.
  demuxer().entityIdsLeftIs(2);
  EXPECT_THAT(recordsOf(root, drain()), ElementsAre(adds[1], adds[2], commitOf(258),
                                                    testing::Field(&Record::attrId, 259), inSync));
}

/// Its start-up step fails a number of times.
struct ReluctantAdapter : Config::QorNboAttrLogSa {
  ReluctantAdapter(Qor::Ptr<Config> const& config, Qor::Ptr<Out> const& out, int failures)
      : Config::QorNboAttrLogSa(Flag::weak, config, 1, out, nullptr), failuresLeft(failures) {}
  void qorOnInit() override {
    // The count drops on each call, so with 1 the first call throws and the second goes through to
    // the base class.
    if (failuresLeft-- > 0) throw Qor::AttrLogRecordException("not yet");
    Config::QorNboAttrLogSa::qorOnInit();
  }
  int failuresLeft;
};

TEST_F(Children, AreAnnouncedAgainAfterARecordExceptionButNotForEver) {
  auto const vrfs = synced(configCollFactory("config"));
  // The adapter must exist before the notification, because announcing the child is what runs its
  // start-up step.
  auto const once = Qor::makePtr<ReluctantAdapter>(vrfs->newVrfConfig("blue"), out(), 1);
  vrfs->vrfConfigNotify("blue");
  // One record only: the attempt that failed left none behind.
  EXPECT_THAT(recordsOf(root, drain()),
              ElementsAre(childAddRecord(root, 258, Bytes().text("blue"), child)));

  // Twenty failures outlast the retries, and the exception then comes out of `pending`, not out of
  // the notification.
  auto const always = Qor::makePtr<ReluctantAdapter>(vrfs->newVrfConfig("red"), out(), 20);
  vrfs->vrfConfigNotify("red");
  EXPECT_THAT([&] { link.pending(); }, ThrowsMessage<Qor::Exception>(HasSubstr("not yet")));
}

TEST_F(Children, ThatThePeerKnowsAreNotAnnouncedAgain) {
  auto const config = synced(configFactory("blue"));
  auto const peer = config->peerConfigIs(peerA, "");
  drain();
  // With this bit set on the parent's adapter a notification sends the child's state again, under
  // the same id, but no announcement.
  adapter(config)->flagIs(0x2000000, true);
  config->peerConfigNotify(peerA);
  EXPECT_EQ(drain(), wholeState(peer, child));
}

TEST_F(Children, AreDetachedWithoutARecord) {
  auto const config = synced(configFactory("blue"));
  auto const peer = config->peerConfigIs(peerA, "");
  // Takes the announcement only, so the child still owes its state when it is detached.
  take();
  Adapter const* const attached = adapter(peer);
  // The call hands the adapter over to the caller, and the temporary pointer ends with the
  // statement. `attached` may be compared here but not used afterwards.
  EXPECT_EQ(adapter(config)->peerConfigNboAttrLogAdapterDel(peer).get(), attached);
  EXPECT_FALSE(adapter(config)->peerConfigNboAttrLogAdapterDel(peer));
  EXPECT_FALSE(adapter(config)->peerConfigNboAttrLogAdapterDel(nullptr));
  // Neither this change nor the state owed from before is written once the adapter is gone.
  peer->shutdownIs(true);
  EXPECT_THAT(drain(), IsEmpty());
}

TEST_F(Children, OfADeletedVrfAreFreedWithTheirAdaptersForOneRecord) {
  auto const vrfs = synced(statusCollFactory("status"));
  // `blue` is created in the first round and found again in the others, so one VRF ends up with
  // 100 SA messages.
  for (std::uint32_t n = 0; n < 100; ++n) {
    vrfs->vrfStatusIs("blue")->saMsgIs({nthAddress(n), group}, rp, peerA);
  }
  // The reactor is held beyond the deletion; that its notifier is then null shows that the SA
  // message itself was freed.
  auto const reactor = record(vrfs->vrfStatus("blue")->saMsg({nthAddress(0), group}));
  take();  // The children still owe their state.

  vrfs->vrfStatusDel("blue");
  EXPECT_THAT(drain(), ElementsAre(Record{root, -258, Bytes().text("blue")}));
  EXPECT_FALSE(reactor->notifier());
  // The VRF has id `child` and its SA messages have `child + 2` to `child + 200`, which makes 101
  // ids to look up.
  for (std::uint64_t id = child; id <= child + 200; id += 2) EXPECT_FALSE(demuxer().reactor(id));
}

TEST(EntityIds, AreOddNeverReusedAndDifferBetweenTheEnds) {
  // The set is shared by both sides, so an id drawn at one end and again at the other fails. It
  // starts with 1, which no child may get.
  std::set<std::uint64_t> drawn = {1};
  for (Side const side : {Side::initiator, Side::acceptor}) {
    Wire wire(side);
    EXPECT_EQ(wire.demuxer().formatVersion(), 2U);
    auto const config = wire.synced(configFactory("blue"));
    for (int time = 0; time < 5; ++time) {
      std::uint64_t const id = wire.adapter(config->meshGroupIs("mesh"))->entityId().value();
      EXPECT_TRUE(id % 2 == 1 && drawn.insert(id).second) << id;
      // The next round adds the same name again, which must draw a new id although the old one is
      // free.
      config->meshGroupDel("mesh");
    }
  }
}

}  // namespace
}  // namespace Routing::Msdp::Test
