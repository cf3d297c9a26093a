/*
 * Checks an intrusive list and the snapshot iterator that walks it while members come and go. The
 * list only links its members; the fixture's map owns them, one pointer per name. A member unlinks
 * itself as it dies, so erasing a name from the map also takes it off the list unless a snapshot
 * still holds it.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>

#include "msdp/collections/Ptr.h"
#include "msdp/collections/SnapshotIterator.h"

namespace {

struct Member : Qor::PtrInterface, Qor::ListRawMember<Member> {
  Member(Qor::ListRaw<Member>& list, char name) : list(list), name(name) {}
  ~Member() override { list.unlink(*this); }

  Qor::ListRaw<Member>& list;
  char name;
};
using Snapshot = Qor::SnapshotIterator<Qor::ListRaw<Member>>;

struct NotifieeList : testing::Test {
  Member& make(char name) { return *(held[name] = Qor::makePtr<Member>(list, name)); }
  void append(std::string_view names) {
    for (char const name : names) list.linkAtTail(make(name));
  }
  std::string linked() const {
    std::string names;
    for (Member const& member : list) names += member.name;
    EXPECT_EQ(list.size(), names.size());
    return names;
  }
  static std::string rest(Snapshot& snapshot) {
    std::string names;
    for (; snapshot; ++snapshot) names += snapshot->name;
    return names;
  }

  // Must outlive the map below, because each dying member unlinks itself from this list.
  Qor::ListRaw<Member> list;
  std::map<char, Qor::Ptr<Member>> held;
};

TEST_F(NotifieeList, KeepsBothEndsRightWhicheverMemberLeaves) {
  for (auto const& [leaving, expected] :
       {std::pair("a", "<bc>"), {"b", "<ac>"}, {"c", "<ab>"}, {"cab", "<>"}}) {
    append("abc");
    for (char const name : std::string_view(leaving)) list.unlink(*held[name]);
    // New members at both ends show a stale head or tail left by the unlinking.
    list.linkAtHead(make('<'));
    append(">");
    EXPECT_EQ(linked(), expected);
    list.deleteAll();
    EXPECT_EQ(linked(), "");
  }
}

TEST_F(NotifieeList, IsNotChangedByUnlinkingAStranger) {
  append("ab");
  auto const version = list.version();
  list.unlink(make('x'));
  EXPECT_EQ(linked(), "ab");
  EXPECT_EQ(list.version(), version);
}

TEST_F(NotifieeList, ASnapshotSkipsOnlyThoseThatEverybodyElseHasReleased) {
  append("abcde");
  Snapshot snapshot(list);
  for (char const released : {'a', 'b', 'e'}) held.erase(released);
  list.unlink(*held['c']);
  // The snapshot alone now holds a, b and e. It passes over b and e, still gives c, which is
  // unlinked but held, and does not know f.
  append("f");
  // The first is called even so: the test is made only in stepping on.
  EXPECT_EQ(rest(snapshot), "acd");
  EXPECT_EQ(linked(), "df");
}

TEST_F(NotifieeList, ASnapshotOfAnyLengthIsWholeAndGivesItsReferencesBack) {
  std::string names;
  for (char name = 'a'; name <= 'z'; ++name) {
    Snapshot walked(list);
    EXPECT_EQ(rest(walked), names);
    { Snapshot const abandoned(list); }
    // The finished walk is still in scope here, so it must have given its references back on
    // reaching the end.
    for (Member const& member : list) EXPECT_EQ(member.references(), 1U);
    append({&name, 1});
    names += name;
  }
}

}  // namespace
