// Builds all four trees by name, and works every attribute that the descriptors list.
#include <map>
#include <set>

#include "generic/Reflection.h"

namespace Reflection {
namespace {

/// A value of the type that no attribute has by default, and a different one for each n.
Wrapper sample(Qor::QorType const* of, int n) {
  // The number n takes the place of the # sign. A type that is not listed uses "10#", which gives
  // 101 to 103 for n from 1 to 3 and so fits even eight bits.
  static std::map<Qor::String8, std::string> const patterns = {
      {"double", "#.5"},
      {"IpAddr", "'10.0.0.#'"},
      {"Prefix", "'10.#.0.0/16'"},
      {"String", "'text #'"},
      {"Name", "'name#'"},
      {"VrfName", "'vrf#'"},
      {"SGPair", "Value('Routing::Msdp::SGPair', ** {'sAddr': '1.1.1.#', 'gAddr': '239.1.1.1'})"},
      {"DefaultPeer", "Value('Routing::Msdp::DefaultPeer', ** {'ip': '2.2.2.#', 'prefix': 'p'})"},
  };
  // A bool has only two values, so n = 1 and n = 3 give the same one. The keys of a collection
  // must differ, but its values need not.
  if (of->name() == "bool") return box(n % 2 == 1);
  if (of->name() == "State") return of->genericIf(n == 1 ? "'listen'" : "'disabled'", false);
  auto const found = patterns.find(of->name());
  std::string form = found == patterns.end() ? "10#" : found->second;
  // Every pattern needs a # sign: without one, find returns npos and replace throws.
  form.replace(form.find('#'), 1, std::to_string(n));
  return of->genericIf(form.c_str(), false);
}

// Visiting an entity fills its collections, and filling a collection of entities visits its first
// member, so one call on a root works down through the tree. The set gathers the name of each type
// met on the way.
class Tour {
 public:
  void visit(Wrapper const& entity) {
    types.insert(entity->type()->name().charPtr());
    // A second wrapper with its own observer and its own gate. The first one hears each change at
    // once, while this one is held and hears of it afterwards.
    Wrapper const late = entity->clone();
    Log log(entity);
    Log lateLog(late);
    for (auto const& record : entity->type()->attributeQ()) {
      // Lower identifiers are left out here; some of those framework attributes are checked by
      // name in a later test.
      if (record->id() < firstOwnId) continue;
      SCOPED_TRACE((entity->type()->name() + "." + record->name()).charPtr());
      EXPECT_EQ(entity->attributeId(record->name()), record->id());
      EXPECT_EQ(entity->attributeString(record->id()), record->name());

      // The gate is closed anew for each attribute, so the replay has at most one line. It carries
      // no key: a single attribute has none, and a collection changes four times, with three
      // additions and one deletion.
      late->notificationsHeldIs(true);
      Strings const changes =
          record->keyType() ? fillCollection(entity, *record) : changeSingle(entity, *record);
      EXPECT_EQ(log.take(), changes);
      EXPECT_EQ(lateLog.take(), Strings());
      late->notificationsHeldIs(false);
      EXPECT_EQ(lateLog.take(),
                changes.empty() ? Strings() : Strings{std::to_string(record->id())});
    }
    entity->observerIs(nullptr);
  }

  std::set<std::string> types;

 private:
  static constexpr Qor::AttributeId firstOwnId = 258;
  static constexpr std::uint32_t changeableFlag = 0x2;

  // Returns the lines that the log should now hold, which is none if the attribute refused the
  // write.
  static Strings changeSingle(Wrapper const& entity, Qor::QorAttr const& record) {
    Qor::Name const name = record.name();
    Wrapper const before = get(entity, name.charPtr());
    EXPECT_EQ(before->type(), record.valueType());
    Wrapper value = sample(record.valueType(), 1);
    // If the attribute already has the first sample value, the second is used, so that the write
    // is a real change.
    if (text(value) == text(before)) value = sample(record.valueType(), 2);

    if ((record.flags().low & changeableFlag) == 0) {
      EXPECT_FAILURE(set(entity, name.charPtr(), value),
                     fails<Qor::OpNotSupportedException>(name.charPtr()));
      return {};
    }
    EXPECT_FALSE(set(entity, name.charPtr(), value));
    EXPECT_EQ(text(get(entity, name.charPtr())), text(value));
    return {Log::line(record.id(), nullptr)};
  }

  /// Adds three members, walks them, and deletes one.
  Strings fillCollection(Wrapper const& entity, Qor::QorAttr const& record) {
    auto const op = [&](Op::OpId code, ConstWrapper const& key, Wrapper const& value = nullptr) {
      return entity->attributeOp({record.id(), code}, key, value);
    };
    Strings changes;
    std::map<std::string, std::string> members;
    Wrapper key;
    for (int n = 1; n <= 3; ++n) {
      key = sample(record.keyType(), n);
      // Read before the write, to show below that adding a member raises the version.
      auto const version = unbox<std::uint32_t>(op(Op::OpVersion, nullptr));
      EXPECT_FALSE(unbox<bool>(op(Op::OpContains, key)));
      Wrapper member;
      // Members that are entities are built by the collection from a list of constructor
      // arguments, and the write returns them. Other members are written under a key, and the
      // write returns null.
      if (record.valueType()->isEntity()) {
        std::vector<Wrapper> arguments;
        for (auto const& typeName : record.constructorArgTypeQ()) {
          arguments.push_back(sample(Qor::QorType::typeNode(typeName), n));
        }
        member = op(Op::OpWrite, nullptr, list(arguments));
        // The key was not passed on its own. It comes out of the arguments, which were made with
        // the same n and so give the same value.
        EXPECT_EQ(text(get(member, "fwkKey")), text(key));
        // One member is enough to reach the types below. It is the first, because the third is
        // deleted at the end. Changes inside it must not show up in the log of its parent.
        if (n == 1) visit(member);
      } else {
        member = sample(record.valueType(), n);
        EXPECT_FALSE(op(Op::OpWrite, key, member));
      }
      EXPECT_EQ(member->type(), record.valueType());
      EXPECT_EQ(text(op(Op::OpRead, key)), text(member));
      EXPECT_TRUE(unbox<bool>(op(Op::OpContains, key)));
      EXPECT_GT(unbox<std::uint32_t>(op(Op::OpVersion, nullptr)), version);
      members[text(key)] = text(member);
      changes.push_back(Log::line(record.id(), key));
    }

    // A multimap keeps a member that the walk gives twice, which a map would hide. It also sorts,
    // so the order of the walk does not matter.
    std::multimap<std::string, std::string> walked;
    for (auto at = entity->attributeIteratorConst(record.id());
         entity->attributeIterator_nonNull(at); entity->attributeIterator_iterInc(at)) {
      walked.emplace(text(entity->attributeIterator_iterKey(at)),
                     text(entity->attributeIterator_iterObj(at)));
    }
    EXPECT_THAT(walked, testing::ElementsAreArray(members));
    // The key is still that of the third member, which is also the one deleted below.
    auto const atKey = entity->attributeIteratorKeyConst(record.id(), key);
    EXPECT_EQ(text(entity->attributeIterator_iterKey(atKey)), text(key));

    // Deleting returns the member that was removed, and two are left.
    EXPECT_EQ(text(op(Op::OpDelete, key)), members[text(key)]);
    changes.push_back(Log::line(record.id(), key));
    EXPECT_EQ(unbox<std::uint32_t>(op(Op::OpCount, nullptr)), 2U);
    return changes;
  }
};

TEST(GenericClient, WritesReadsWalksAndHearsEveryAttributeOfEveryType) {
  Tour tour;
  for (char const* root : {"ConfigColl", "ClearConfigColl", "StatusColl", "PimStatusColl"}) {
    tour.visit(make(root, {box(Qor::Name("root"))}));
  }
  // A set counts each type once, however many of the four trees it occurs in.
  EXPECT_EQ(tour.types.size(), 13U);
}

TEST(GenericClient, DefaultsHaveTheirOwnTypes) {
  Wrapper const config = make("Config", {vrf("blue")});
  Wrapper const peer = set(config, "peerConfig", list({ip("10.0.0.1"), str("lo0")}));
  EXPECT_EQ(unbox<double>(get(config, "saHoldtimeDefault")), 90.0);
  EXPECT_EQ(unbox<unsigned>(get(config, "rejectedSALimitDefault")), 40000U);
  EXPECT_EQ(unbox<unsigned long long>(get(config, "pendingPktDefaultLimit")), 4000U);
  EXPECT_EQ(unbox<unsigned short>(get(peer, "connPortDefault")), 639);
  // This default is -1, so it has to be read as a signed type, unlike the other limits.
  EXPECT_EQ(unbox<long long>(get(peer, "peerSALimitDefault")), -1);
}

TEST(GenericClient, WritingAChildAgainAppliesItsOtherArguments) {
  Wrapper const status = make("Status", {vrf("blue")});
  Wrapper const key = sg("10.0.0.1", "239.1.1.1");
  Wrapper const first = set(status, "saMsg", list({key, ip("1.1.1.1"), ip("2.2.2.2")}));
  // The key is the same, so no second child is made: the existing one is returned with its two
  // addresses replaced, and the earlier wrapper sees them.
  Wrapper const again = set(status, "saMsg", list({key, ip("3.3.3.3"), ip("4.4.4.4")}));
  EXPECT_EQ(text(again), text(first));
  EXPECT_EQ(text(get(first, "rpAddr")), "'3.3.3.3'");
  EXPECT_EQ(text(get(first, "remote")), "'4.4.4.4'");
}

TEST(GenericClient, WhatIsAbsentIsNullOrZeroAndNotifiesNobody) {
  Wrapper const config = make("Config", {vrf("blue")});
  Log log(config);
  std::string const noPeer = text(make("DefaultPeer", {}));
  // Deleting what is absent answers just as reading it does: null for an entity, and false, 0 or a
  // default-made value for the rest.
  for (Op::OpId const op : {Op::OpRead, Op::OpDelete}) {
    EXPECT_FALSE(run(config, "peerConfig", op, ip("10.0.0.1")));
    EXPECT_FALSE(unbox<bool>(run(config, "cliRp", op, ip("10.0.0.1"))));
    EXPECT_EQ(unbox<unsigned>(run(config, "sourceSALimit", op, box(Velmo::Prefix()))), 0U);
    EXPECT_EQ(text(run(config, "defaultPeer", op, box<std::uint8_t>(7))), noPeer);
  }
  EXPECT_EQ(text(run(config, "defaultPeer", Op::OpDequeue)), noPeer);
  EXPECT_EQ(log.take(), Strings());
}

TEST(GenericClient, QueueIsFirstInFirstOutAndIgnoresTheIndex) {
  Wrapper const config = make("Config", {vrf("blue")});
  // The peer with the higher address goes in first, so a queue ordered by address would give them
  // back the wrong way round.
  std::vector const peers = {make("DefaultPeer", {ip("10.0.0.2"), str("a")}),
                             make("DefaultPeer", {ip("10.0.0.1"), str("b")})};
  for (auto const& peer : peers) {
    EXPECT_FALSE(run(config, "defaultPeer", Op::OpEnqueue, str("ignored"), peer));
  }
  for (auto const& peer : peers) {
    EXPECT_EQ(text(run(config, "defaultPeer", Op::OpDequeue, str("ignored"))), text(peer));
  }
}

TEST(GenericClient, FrameworkAttributesAreAnswered) {
  Wrapper const sa =
      make("RemoteSAMsg", {sg("1.1.1.1", "239.1.1.1"), ip("2.2.2.2"), ip("3.3.3.3")});
  EXPECT_TRUE(unbox<bool>(get(sa, "qorHasAttrLogInterface")));
  // Ends with the flag off, so that the message can be freed when its wrappers are gone.
  for (bool const on : {true, false}) {
    EXPECT_FALSE(set(sa, "isNondestructing", box(on)));
    EXPECT_EQ(unbox<bool>(get(sa, "isNondestructing")), on);
  }
  // Refused even though the value written is the key that the message already has.
  EXPECT_FAILURE(set(sa, "fwkKey", get(sa, "sg")), fails<Qor::OpNotSupportedException>("fwkKey"));
  EXPECT_THROW(make("ConfigColl", {box(Qor::Name("root"))})->attributeOp({0, Op::OpRead}, {}, {}),
               Qor::UnknownAttrException);
}

TEST(GenericClient, ResultsAreAsConstAsTheWrapper) {
  Wrapper const writable = make("Config", {vrf("blue")});
  set(writable, "peerConfig", list({ip("10.0.0.1"), str("lo0")}));
  // The peer was added first because the results below are asked whether they are const, and a
  // missing peer would give null.
  for (Wrapper const& config : {writable, asConst(writable)}) {
    bool const isConst = config != writable;
    EXPECT_EQ(config->clone()->isConst(), isConst);
    EXPECT_EQ(get(config, "saHoldtime")->isConst(), isConst);
    EXPECT_EQ(get(config, "fwkKey")->isConst(), isConst);
    EXPECT_EQ(get(config, "peerConfig", ip("10.0.0.1"))->isConst(), isConst);
    EXPECT_EQ(run(config, "peerConfig", Op::OpCount)->isConst(), isConst);

    auto const at = config->attributeIteratorConst(config->attributeId("peerConfig"));
    EXPECT_EQ(config->attributeIterator_iterObj(at)->isConst(), isConst);
    // Calling through a const reference changes nothing: what counts is whether the wrapper itself
    // was made const.
    EXPECT_EQ(std::as_const(*config).attributeIterator_iterObj(at)->isConst(), isConst);
    // Keys are the exception, as they are const even when the wrapper is writable.
    EXPECT_TRUE(config->attributeIterator_iterKey(at)->isConst());
  }
}

}  // namespace
}  // namespace Reflection
