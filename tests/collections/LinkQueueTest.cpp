/*
 * Tests a queue ordered by 8-bit indices, which run on from 255 to 0. Members go in through
 * doMemberIs, and a walk reads the order back. Small cases fix the rules for a full index space,
 * for placing, for removing and for walkers whose member is gone. The random test then plays the
 * same steps on the queue and on a model that counts positions without wrapping, and compares the
 * two after each step.
 */
#include "msdp/collections/LinkQueue.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <vector>

#include "support/ErrorOf.h"

namespace {

using Indices = std::vector<int>;
using Testing::rangeErrorOf;

// The same message answers an append that would use the last free index and one at an index
// already taken.
constexpr char const* full = "linkqueue index space full";

struct Queue : Qor::ValueQueue<std::uint8_t, int> {
  explicit Queue(Indices const& indices = {}) {
    for (int const index : indices) put(index);
  }
  void put(int index, int value = 0) { doMemberIs(index, Qor::makePtr<Member>(index, value)); }

  Indices indices() const { return rest(begin()); }
  // Takes the walker by value, so the caller's own stays where it is.
  static Indices rest(IteratorConst walker) {
    Indices result;
    for (; walker; ++walker) result.push_back(walker.key());
    return result;
  }
};

TEST(LinkQueue, AnAppendLeavesOneIndexFreeBeforeTheHead) {
  Queue queue;
  for (int index = 0; index < 255; ++index) queue.put(index);
  // Taking 255 would move the next index on to 0, the head's own, and a full queue would then look
  // like one about to start.
  EXPECT_EQ(rangeErrorOf([&] { queue.put(255); }), full);
  EXPECT_EQ(queue.size(), 255U);

  // With 0 gone the head is 1, so 255 fits. Index 0 is now the last free one and is refused in its
  // turn.
  queue._memberDel(0);
  queue.put(255);
  EXPECT_EQ(queue.nextIndex(), 0);
  EXPECT_EQ(rangeErrorOf([&] { queue.put(0); }), full);
}

TEST(LinkQueue, AnAppendAtAMembersIndexChangesNothing) {
  Queue queue;
  queue.put(0, 7);
  // The next index was 1, so this is a placement and not an append. It moves the next index on to
  // 0, where the head is.
  queue.put(255);
  ASSERT_EQ(queue.nextIndex(), 0);
  auto const version = queue.version();
  // Index 0 is both the next index and a member's. It counts as an append, so it is refused and
  // does not replace the value 7.
  EXPECT_EQ(rangeErrorOf([&] { queue.put(0, 8); }), full);
  EXPECT_EQ(queue.indices(), (Indices{0, 255}));
  EXPECT_EQ(queue[0]->value(), 7);
  EXPECT_EQ(queue.version(), version);
}

TEST(LinkQueue, PlacesByIndexAndOnceWrappedByDistanceFromTheHead) {
  // While the queue does not wrap, the plain index decides: 1 goes before {254, 255}. In {254,
  // 255, 0, 2} the distance from the head does: 1 is 3 behind 254 and 2 is 4 behind, so 1 goes
  // between 0 and 2.
  struct {
    Indices before;
    int index;
    Indices after;
    int next;
  } const cases[] = {
      {{3, 5}, 4, {3, 4, 5}, 6},
      {{3, 5}, 1, {1, 3, 5}, 6},
      {{3, 5}, 9, {3, 5, 9}, 10},
      {{3, 5}, 5, {3, 5}, 6},
      {{254, 255}, 1, {1, 254, 255}, 0},
      {{254, 255, 0, 2}, 1, {254, 255, 0, 1, 2}, 3},
      {{254, 255, 0, 2}, 0, {254, 255, 0, 2}, 3},
      {{254, 255, 0, 2}, 9, {254, 255, 0, 2, 9}, 10},
      {{253, 255, 0}, 254, {253, 254, 255, 0}, 1},
  };
  for (auto const& [before, index, after, next] : cases) {
    SCOPED_TRACE(testing::PrintToString(before) + " and " + std::to_string(index));
    Queue queue(before);
    auto const version = queue.version();
    queue.put(index, 7);
    EXPECT_EQ(queue.indices(), after);
    EXPECT_EQ(queue[index]->value(), 7);
    EXPECT_EQ(queue.nextIndex(), next);
    // Replacing a member counts as one change, just as inserting one does.
    EXPECT_EQ(queue.version(), version + 1);
  }
}

TEST(LinkQueue, RemovesByTheMembersOwnIndexWhateverTheStoredHeadIndex) {
  Queue queue({3, 4, 5});
  // No member has index 9, so the removal must find nothing, although the stored head index says
  // 9.
  queue.indicesIs(9, 6);
  EXPECT_FALSE(queue._memberDel(9));
  // The stored head index now names the second member. Removing 4 must take that one and leave 3
  // in place.
  queue.indicesIs(4, 6);
  EXPECT_EQ(queue._memberDel(4)->qor_index(), 4);
  EXPECT_EQ(queue._memberDel(3)->qor_index(), 3);
  EXPECT_EQ(queue.indices(), Indices{5});
  EXPECT_EQ(queue.headIndex(), 5);
}

TEST(LinkQueue, AWalkGoesOnBehindARemovedMemberAndNeverBack) {
  struct {
    Indices members;
    int removed;
    Indices rest;
  } const cases[] = {
      {{254, 255, 0}, 254, {255, 0}},
      {{254, 255, 0}, 0, {}},
      {{255, 0, 1}, 255, {0, 1}},
      {{254, 255, 0, 1}, 0, {1}},
  };
  for (auto const& [members, removed, rest] : cases) {
    Queue queue(members);
    Queue::IteratorConst walker(&queue, removed);
    // Index 0 is the default key and so gives no bookmark, yet the walk must go on correctly from
    // there as well.
    EXPECT_EQ(walker.hasBookmark(), removed != 0);
    queue._memberDel(removed);
    // After 255 is removed the walk goes on to 0 and 1, although they are smaller. After a removed
    // tail it ends and does not start again at the head.
    EXPECT_EQ(Queue::rest(++walker), rest) << testing::PrintToString(members) << removed;
  }
}

TEST(LinkQueue, RotatingAndPlacingBringItIntoAnotherQueuesOrder) {
  Queue queue({1, 7, 250});
  // This gives 250, 1, 7. Index 3 is then 9 behind the head, between 1 at 7 and 7 at 13.
  queue.rotateTo(250);
  queue.placeBehindHead(3, Qor::makePtr<Queue::Member>(3, 0));
  EXPECT_EQ(queue.indices(), (Indices{250, 1, 3, 7}));
  EXPECT_EQ(queue.headIndex(), 250);
  EXPECT_EQ(queue.nextIndex(), 8);
}

/// The queue's rules on a sorted map, whose keys are positions: indices that count on past 255.
struct Model {
  std::map<int, int> members;
  std::uint8_t next = 0;

  int head() const { return members.begin()->first; }
  int tail() const { return members.rbegin()->first; }
  // Positions 254 and 257 lie in different blocks of 256, so a queue from index 254 to index 1
  // wraps.
  bool wraps() const { return !members.empty() && head() / 256 != tail() / 256; }
  // The conversion takes the distance modulo 256: index 1 behind head 254 gives 254 + 3 = 257.
  int behindHead(int index) const { return head() + std::uint8_t(index - head()); }
  // An empty map has no head to measure from, so any key will do to get the end.
  auto find(int index) const { return members.find(members.empty() ? 0 : behindHead(index)); }

  /// False when there is no space.
  bool put(int index, int value) {
    bool const append = index == next;
    if (append && !members.empty() &&
        (find(index) != members.end() || (index + 1) % 256 == head() % 256)) {
      return false;
    }
    // A placement in a queue that does not wrap stays in the head's block, where a smaller index
    // comes before the head. An append goes behind the head even if that starts a new block.
    int const position = members.empty()     ? index
                         : append || wraps() ? behindHead(index)
                                             : head() / 256 * 256 + index;
    members[position] = value;
    // A new tail moves the next index only forward: with 10 as the next index, putting 3 into an
    // empty queue leaves it at 10. Behind 255 it becomes 0.
    if (position == tail() && next <= index) next = index + 1;
    return true;
  }

  void remove(int index) {
    auto const member = find(index);
    if (member == members.end()) return;
    bool const wasTail = member->first == tail();
    members.erase(member);
    // Removing the tail frees its index for the next append, but a queue that runs empty keeps its
    // next index.
    if (wasTail && !members.empty()) next = tail() + 1;
  }
};

TEST(LinkQueue, AgreesWithASortedMapUnderRandomOperations) {
  int wrapped = 0;
  int refused = 0;
  // A reach of 128 can pick any of the 256 indices, while a reach of 2 stays from two before the
  // next index to one after it.
  for (int const reach : {2, 12, 128}) {
    SCOPED_TRACE(reach);
    std::mt19937 random(reach);
    Queue queue;
    Model model;
    Queue::IteratorConst walker;
    int walkerPosition = 0;

    for (int step = 0; step < 8000; ++step) {
      auto const choice = random() % 8;
      int index = std::uint8_t(model.next + random() % (2 * reach) - reach);
      // Of eight choices three put, three remove and two walk. Two of the three puts are appends,
      // and two of the three removals prefer the head, so the queue moves through the index space
      // and wraps.
      if (choice <= 2) {
        if (choice != 0) index = model.next;
        ASSERT_EQ(rangeErrorOf([&] { queue.put(index, step); }) == Testing::noException,
                  model.put(index, step));
        // Each step puts its own number as the value, so another value, or none, at the index
        // means that the put was refused.
        refused += queue[index] == nullptr || queue[index]->value() != step;
      } else if (choice <= 5) {
        if (choice != 3 && !queue.empty()) index = queue.headIndex();
        if (choice == 5 && walker && random() % 2 == 0) index = walker.key();
        // A null member means removal, and an index without a member is left alone.
        queue.doMemberIs(index, nullptr);
        model.remove(index);
        // The model's positions start afresh when it runs empty.
        if (model.members.empty()) walker = {};
      } else {
        // The walker's last position is kept without wrapping, so its successor can be found even
        // after its member has been removed.
        auto const expected =
            walker ? model.members.upper_bound(walkerPosition) : model.members.begin();
        walker = walker ? ++walker : queue.begin();
        ASSERT_EQ(walker ? walker->value() : -1,
                  expected != model.members.end() ? expected->second : -1)
            << step;
        if (walker) walkerPosition = expected->first;
      }

      Indices expected;
      for (auto const& [position, value] : model.members) expected.push_back(position % 256);
      ASSERT_EQ(queue.indices(), expected) << step;
      ASSERT_EQ(queue.size(), expected.size()) << step;
      ASSERT_EQ(queue.nextIndex(), model.next) << step;
      // An empty queue gives its next index as the head index.
      ASSERT_EQ(queue.headIndex(), expected.empty() ? model.next : expected.front()) << step;
      wrapped += model.wraps();
    }
  }
  // These two make sure that the random steps did reach wrapped queues and refused appends.
  EXPECT_GT(wrapped, 100);
  EXPECT_GT(refused, 0);
}

}  // namespace
