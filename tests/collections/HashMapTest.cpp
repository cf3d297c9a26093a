/*
 * Tests the hash map's lookup, order, removal and walkers, along with the bit reversal on which
 * its order rests. Members are expected in the order of their reversed hash, then of their key,
 * then of their arrival. The random test holds the map against a std::map sorted that way, while
 * the short ones pin down equal keys, bookmarks and members that outlive their map.
 */
#include "msdp/collections/HashMap.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <vector>

namespace {

using testing::ElementsAre;

/// Four keys share each hash, so that the key's own order has to break ties.
struct Key {
  std::uint32_t number = 0;
  // Keys 0 to 3 have hash 0, and keys 4 to 7 have hash 1.
  std::uint32_t hash() const { return number / 4; }
  auto operator<=>(Key const&) const = default;
};
using Map = Qor::ValueMap<Key, int>;

// Does not look for an equal key, so adding a key twice leaves two members.
Qor::Ptr<Map::Member> add(Map& map, std::uint32_t key, int value) {
  auto member = Qor::makePtr<Map::Member>(Key{key}, value);
  map.newMember(member);
  return member;
}

std::vector<int> values(auto const& members) {
  std::vector<int> result;
  for (auto const& member : members) result.push_back(member.value());
  return result;
}

TEST(Bits, Reverse) {
  // The last pair is not symmetric: its low byte 0x78, or 01111000, has to come out on top as
  // 0x1e, or 00011110.
  constexpr std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0, 0}, {0xffffffff, 0xffffffff}, {1, 0x80000000}, {0x80000000, 1}, {0x12345678, 0x1e6a2c48}};
  for (auto const& [bits, reversed] : cases) EXPECT_EQ(Qor::bitReverse(bits), reversed);
}

// The model is sorted in map order and has no buckets, so agreeing with it at every size shows that
// the order does not depend on growth.
TEST(HashMap, AgreesWithASortedMapUnderRandomOperations) {
  using Place = std::pair<std::uint32_t, std::uint32_t>;
  // Key 4 has hash 1, reversed 0x80000000, and key 8 has hash 2, reversed 0x40000000, so key 8
  // comes before key 4.
  auto const placeOf = [](Key key) { return Place(Qor::bitReverse(key.hash()), key.number); };

  // Three keys all share one hash, 20 keys have five hashes, and 600 have 150, enough to make the
  // map grow.
  for (std::uint32_t const keys : {3, 20, 600}) {
    SCOPED_TRACE(keys);
    std::mt19937 random(keys);
    Map map;
    std::map<Place, int> model;
    // The walkers live on while members come and go around them.
    Map::IteratorConst walkers[3];
    auto const standsOn = [&](Map::IteratorConst const& walker, auto expected) {
      if (expected == model.end()) return !walker;
      return walker && placeOf(walker.key()) == expected->first &&
             walker->value() == expected->second;
    };

    for (int step = 0; step < 12'000; ++step) {
      auto& walker = walkers[random() % std::size(walkers)];
      // With a walker on a member, one step in four picks that member's key, so that members are
      // often removed from under a walker.
      bool const underWalker = walker && random() % 4 == 0;
      Key const key = underWalker ? walker.key() : Key{std::uint32_t(random() % keys)};
      bool const present = model.contains(placeOf(key));
      // Steps 0 to 2999 and 6000 to 8999 fill: four in five of their changes try to add. In the
      // other phases four in five try to remove.
      bool const filling = step / 3000 % 2 == 0;
      ASSERT_EQ(map[key] != nullptr, present) << step;

      if (random() % 2 == 0) {
        if (walker) {
          // Found before the walker moves, from its key alone, since its member may be gone by
          // now.
          auto const expected = model.upper_bound(placeOf(walker.key()));
          walker.advance();
          ASSERT_TRUE(standsOn(walker, expected)) << step;
        } else {
          // A walker made for an absent key starts at the next member in map order.
          walker = Map::IteratorConst(&map, key);
          ASSERT_TRUE(standsOn(walker, model.lower_bound(placeOf(key)))) << step;
        }
      } else if ((random() % 5 != 0) != filling) {
        ASSERT_EQ(map.memberDel(key) != nullptr, present) << step;
        model.erase(placeOf(key));
      } else if (!present) {
        add(map, key.number, step);
        model[placeOf(key)] = step;
      }

      ASSERT_EQ(map.size(), model.size()) << step;
      // Comparing the whole contents is slow, so it is done at one step in 50.
      if (step % 50 != 0) continue;
      std::vector<int> expected;
      for (auto const& [place, value] : model) expected.push_back(value);
      ASSERT_EQ(values(map), expected) << step;
    }
    EXPECT_GE(map.bucketCount(), keys / 4);
  }
}

TEST(HashMap, EqualKeysStayInTheOrderOfTheirArrival) {
  Map map;
  for (int const value : {1, 2, 3}) add(map, 8, value);
  EXPECT_EQ(map[Key{8}]->value(), 1);
  EXPECT_EQ(map.count(Key{8}), 3U);

  auto walker = map.begin();
  // Key 0 sorts before key 8, so this member lands behind the walker, which must still go on to
  // value 2.
  add(map, 0, 0);
  EXPECT_EQ((++walker)->value(), 2);
  // Given a walker, the map removes the very member it stands on, not the first with an equal key.
  // A second attempt finds that member gone.
  EXPECT_EQ(map.memberDel(walker)->value(), 2);
  EXPECT_FALSE(map.memberDel(walker));
  EXPECT_THAT(values(map), ElementsAre(0, 1, 3));
}

TEST(HashMap, OnlyAKeyOtherThanTheDefaultIsABookmark) {
  Map map;
  add(map, 0, 0);
  add(map, 1, 0);
  auto walker = map.begin();
  // The walker does stand on a member here, but its key equals a default Key, which cannot be told
  // from having no bookmark.
  EXPECT_FALSE(walker.hasBookmark());
  EXPECT_TRUE((++walker).hasBookmark());
  EXPECT_FALSE((++walker).hasBookmark());
}

TEST(HashMap, AMemberThatOutlivesItsMapHoldsNoOtherAndCanJoinAnother) {
  Qor::Ptr<Map::Member> first, second;
  {
    Map map;
    first = add(map, 0, 1);
    second = add(map, 1, 2);
    // The first member still links to the second, and a linked member must not enter another map.
    EXPECT_DEATH(Map().newMember(first), "t->fwkHmNext\\(\\) == 0");
  }
  // Only the test's own pointer is left: the dying map has also cut the link from the first member
  // to the second.
  EXPECT_EQ(first->references(), 1U);
  EXPECT_EQ(second->references(), 1U);
  Map other;
  other.newMember(first);
  EXPECT_THAT(values(other), ElementsAre(1));
}

}  // namespace
