/*
 * Checks a queue whose members sit at 8-bit indices, described by a pair: the index of the head
 * and the index that the next append takes. Both wrap from 255 to 0, and equal indices mean an
 * empty queue. The fixture joins a config to a recorder, and the tests arrange a queue, clear the
 * log, then compare calls, members and pair. Some tests set the pair so that it disagrees with the
 * members, because removals and appends must then still go by the members.
 */
#include <random>
#include <set>

#include "support/Recorder.h"

namespace Routing::Msdp::Test {
namespace {

using Indices = std::vector<int>;
using Metadata = Config::DefaultPeerMetadata;

class DefaultPeerQueue : public testing::Test {
 protected:
  static DefaultPeer peer(int number) {
    return {Velmo::IpAddr::fromHost(0x0a000000 + number), Qor::format("list%d", number)};
  }

  static Calls callsFor(Indices const& indices) {
    Calls calls;
    for (int const index : indices) calls.push_back(printed("onDefaultPeer ", index));
    return calls;
  }

  /// Appends peer(index) at `count` indices from `first` on, and forgets the notifications.
  void fill(int first, int count) {
    // Moves the empty queue so that the first append lands on `first`. With 254 and 4 the appends
    // take 254, 255, 0 and 1, and the remainder below gives the peers the same numbers. The queue
    // must be empty when this is called.
    config->defaultPeerMetadataIs(Metadata(first, first));
    for (int i = 0; i < count; ++i) config->defaultPeerEnq(peer((first + i) % 256));
    log->take();
  }

  // Reads the indices from the members in queue order, and not from the pair, which may disagree
  // with them.
  Indices indices() const {
    Indices result;
    for (auto& member : config->defaultPeer()) result.push_back(member.qor_index());
    return result;
  }

  std::string errorOfAppend() {
    return rangeErrorOf([&] { config->defaultPeerEnq(peer(0)); });
  }

  // Must stay above `log`, which is built from it, as members are initialised in the order they
  // are declared.
  Qor::Ptr<Config> const config = configFactory("blue");
  Qor::Ptr<Recorder<Config>> const log = record(config);
};

TEST_F(DefaultPeerQueue, IsFirstInFirstOut) {
  EXPECT_EQ(config->defaultPeerMetadata(), Metadata(0, 0));
  for (int const number : {7, 8, 9}) config->defaultPeerEnq(peer(number));
  EXPECT_EQ(log->take(), callsFor({0, 1, 2}));
  EXPECT_EQ(config->defaultPeerMetadata(), Metadata(0, 3));
  EXPECT_EQ(config->defaultPeer(1), peer(8));

  for (int const number : {7, 8, 9}) EXPECT_EQ(config->defaultPeerDeq(), peer(number));
  // Taking from an empty queue gives a default value, makes no call and leaves the pair alone.
  EXPECT_EQ(config->defaultPeerDeq(), DefaultPeer());
  EXPECT_EQ(log->take(), callsFor({0, 1, 2}));
  EXPECT_EQ(config->defaultPeerMetadata(), Metadata(3, 3));
}

TEST_F(DefaultPeerQueue, HoldsAtMost255) {
  // Indices 0 to 254 are now in use. One more append would take 255 and wrap the next index to 0,
  // equal to the head, and a full queue would look empty.
  fill(0, 255);
  EXPECT_EQ(errorOfAppend(), "linkqueue index space full");
  EXPECT_EQ(rangeErrorOf([&] { config->defaultPeerIs(255, peer(0)); }),
            "linkqueue index space full");
  EXPECT_EQ(log->take(), Calls());

  // Removing the head frees one place, so the append takes 255 and the queue is full again. After
  // the next removal the append wraps to 0.
  config->defaultPeerDeq();
  config->defaultPeerEnq(peer(255));
  EXPECT_EQ(errorOfAppend(), "linkqueue index space full");
  config->defaultPeerDeq();
  config->defaultPeerEnq(peer(0));
  EXPECT_EQ(log->take(), callsFor({0, 255, 1, 0}));
}

TEST_F(DefaultPeerQueue, RemovingTheTailFreesItsIndexAndRemovingTheMiddleDoesNot) {
  fill(0, 4);
  // The gap at 1 stays, as the pair still ends in 4. Removing 3, the last member, moves the end
  // back, so the next append takes 3 again.
  EXPECT_EQ(config->defaultPeerDel(1), peer(1));
  EXPECT_EQ(config->defaultPeerMetadata(), Metadata(0, 4));
  EXPECT_EQ(config->defaultPeerDel(1), DefaultPeer());
  EXPECT_EQ(config->defaultPeer(1), DefaultPeer());
  EXPECT_EQ(config->defaultPeerDel(3), peer(3));
  config->defaultPeerEnq(peer(9));
  EXPECT_EQ(log->take(), callsFor({1, 3, 3}));
}

TEST_F(DefaultPeerQueue, AnEqualValueIsSilentOnlyBelowTheMemberCount) {
  // The three members have indices 2, 3 and 4. Setting 2 to its own value is silent because 2 is
  // below the count of 3, but doing the same at 3 is reported.
  fill(2, 3);
  config->defaultPeerIs(2, peer(2));
  config->defaultPeerIs(3, peer(3));
  config->defaultPeerIs(2, peer(9));
  config->newDefaultPeer(0, peer(0));
  EXPECT_EQ(log->take(), callsFor({3, 2}));
  EXPECT_EQ(config->defaultPeer(2), peer(9));
  EXPECT_EQ(indices(), (Indices{0, 2, 3, 4}));
}

TEST_F(DefaultPeerQueue, TheIndexPairIsTruncatedAndAlwaysNotified) {
  // 300 does not fit in 8 bits and becomes 300 - 256 = 44. Setting the same pair again below is
  // still reported.
  config->defaultPeerMetadataIs(Metadata(300, 5));
  EXPECT_EQ(config->defaultPeerMetadata(), Metadata(44, 5));
  log->throwFromHandlers();
  config->defaultPeerMetadataIs(Metadata(44, 5));
  config->defaultPeerNotify(9);
  EXPECT_EQ(log->take(), (Calls{"onDefaultPeerMetadata", "onDefaultPeerMetadata", "exception 274",
                                "onDefaultPeer 9", "exception 275"}));
  EXPECT_EQ(config->attributeString(275), "defaultPeer");
}

TEST_F(DefaultPeerQueue, DelAllGoesOnPastTheWrap) {
  // The members are at 254, 255, 0 and 1, so emptying must follow queue order and not numeric
  // order. The pair ends at 2, just past the last.
  fill(254, 4);
  config->defaultPeerDelAll();
  EXPECT_EQ(log->take(), callsFor({254, 255, 0, 1}));
  EXPECT_EQ(config->defaultPeer().size(), 0U);
  EXPECT_EQ(config->defaultPeerMetadata(), Metadata(2, 2));
}

TEST_F(DefaultPeerQueue, RemovalsGoByTheMembersOwnIndices) {
  fill(0, 4);
  // Makes the pair name a head that need not be the first member. Taking the head still gives the
  // first member, 0, and deleting 9, which no member has, does nothing.
  auto const claimHead = [&](int index) {
    config->defaultPeerMetadataIs(Metadata(index, 4));
    log->take();
  };
  claimHead(2);
  EXPECT_EQ(config->defaultPeerDeq(), peer(0));
  EXPECT_EQ(log->take(), callsFor({0}));
  claimHead(2);
  EXPECT_EQ(config->defaultPeerDel(2), peer(2));
  EXPECT_EQ(log->take(), callsFor({2}));
  claimHead(9);
  EXPECT_EQ(config->defaultPeerDel(9), DefaultPeer());
  EXPECT_EQ(log->take(), Calls());
  EXPECT_EQ(indices(), (Indices{1, 3}));
}

TEST_F(DefaultPeerQueue, AnAppendNeverTakesAMembersIndex) {
  config->defaultPeerEnq(peer(0));
  // The index after 255 is 0, which is taken. The append must fail although the queue holds only
  // two members.
  config->defaultPeerIs(255, peer(255));
  log->take();
  EXPECT_EQ(errorOfAppend(), "linkqueue index space full");
  EXPECT_EQ(indices(), (Indices{0, 255}));
  EXPECT_EQ(log->take(), Calls());
}

TEST_F(DefaultPeerQueue, AWrappedQueuePlacesByDistanceFromItsHead) {
  fill(254, 5);
  config->defaultPeerDel(1);
  // Counted from the head at 254, index 1 is 3 steps away and index 2 is 4, so the member goes
  // back between 0 and 2.
  config->defaultPeerIs(1, peer(1));
  // Index 0 is already held, so this replaces the value there and adds no second member.
  config->newDefaultPeer(0, peer(9));
  EXPECT_EQ(indices(), (Indices{254, 255, 0, 1, 2}));
  EXPECT_EQ(config->defaultPeer(0), peer(9));
}

TEST_F(DefaultPeerQueue, AnIteratorRemovesOnlyTheVeryMemberItStandsOn) {
  fill(0, 2);
  auto at = config->defaultPeerIterator();
  EXPECT_EQ(config->defaultPeerDel(at), peer(0));
  // The new member has the index of the one the iterator stood on, yet must survive the deletion
  // below. The second call in the log comes from this line.
  config->defaultPeerIs(0, peer(9));
  EXPECT_EQ(config->defaultPeerDel(at), DefaultPeer());
  EXPECT_EQ(log->take(), callsFor({0, 0}));
  EXPECT_EQ(indices(), (Indices{0, 1}));
}

TEST_F(DefaultPeerQueue, DelAllLeavesTheFallbackThatAReactorAppends) {
  fill(0, 2);
  int fallbacks = 0;
  log->reaction = [&] {
    // The append is reported too, but the queue is not empty then, so the handler does not repeat
    // itself. The limit lets the test fail, and not hang, if emptying keeps removing the fallback.
    if (config->defaultPeer().empty() && ++fallbacks < 1000) config->defaultPeerEnq(peer(9));
  };
  config->defaultPeerDelAll();
  EXPECT_EQ(fallbacks, 1);
  EXPECT_EQ(indices(), Indices{2});
}

TEST_F(DefaultPeerQueue, AfterAnyChangesIndicesAreDistinctAndDelAllReportsThemInOrder) {
  // A fixed seed gives the same sequence in each run, so a failure can be repeated.
  std::mt19937 random(1);
  // Gives 250 to 261, which the cast turns into 250 to 255 and 0 to 5, so the changes crowd around
  // the wrap.
  auto const nearTheWrap = [&] { return static_cast<std::uint8_t>(250 + random() % 12); };
  for (int round = 0; round < 2000; ++round) {
    for (int step = 0; step < 12; ++step) {
      // A full index space is one of the outcomes.
      rangeErrorOf([&] {
        switch (random() % 6) {
          case 0: config->defaultPeerDeq(); break;
          case 1: config->defaultPeerDel(nearTheWrap()); break;
          case 2: config->defaultPeerIs(nearTheWrap(), peer(step)); break;
          case 3: config->defaultPeerMetadataIs({nearTheWrap(), nearTheWrap()}); break;
          // Takes two of the six outcomes, so that appends keep up with the removals.
          default: config->defaultPeerEnq(peer(step));
        }
      });
    }
    // Must be read before emptying, as it is the order in which the calls are then expected.
    Indices const held = indices();
    ASSERT_EQ(std::set(held.begin(), held.end()).size(), config->defaultPeer().size()) << round;
    log->take();
    config->defaultPeerDelAll();
    ASSERT_EQ(log->take(), callsFor(held)) << round;
    ASSERT_EQ(config->defaultPeer().size(), 0U) << round;
  }
}

}  // namespace
}  // namespace Routing::Msdp::Test
