/*
 * Walks the collections of a Config through its generic wrapper, where a record holds the position
 * and the wrapper's attributeIterator calls read or step it. The fixture fills one Config with
 * eight peers and notes their keys by typed iteration, so a generic walk can be compared with that
 * list or with its tail. The tests then change what lies under a record, by deleting, dequeuing or
 * dropping the entity, and expect the walk to go on as before. The last two check which records,
 * keys and attributes are refused.
 */
#include "generic/Reflection.h"
#include "msdp/Msdp.h"

namespace Reflection {
namespace {

using namespace Routing::Msdp;
using Record = Qor::GenericIf::AttributeIteratorConst;

class GenericIterators : public testing::Test {
 protected:
  static constexpr Qor::AttributeId peerConfig = 268;
  static constexpr Qor::AttributeId defaultPeer = 275;
  static constexpr Qor::AttributeId cliRp = 276;

  GenericIterators() {
    for (std::uint32_t n = 1; n <= 8; ++n) config->peerConfigIs(Velmo::IpAddr::fromHost(n), "lo0");
    // The order is read from the map and not taken to be 1 to 8, so the tests hold for whatever
    // order the map keeps.
    for (auto const& peer : config->peerConfig()) peers.push_back(text(box(peer.remote())));
  }

  /// The keys from the record on. The record is a copy, so the caller's stays where it is.
  Strings keysFrom(Record at) const {
    Strings keys;
    for (; wrapper->attributeIterator_nonNull(at); wrapper->attributeIterator_iterInc(at)) {
      keys.push_back(text(wrapper->attributeIterator_iterKey(at)));
    }
    return keys;
  }
  void expectAtEnd(Record const& at) const {
    // Stepping comes first, so the checks after it also show that a failed step leaves the record
    // at the end.
    EXPECT_FALSE(wrapper->attributeIterator_iterInc(at));
    EXPECT_FALSE(wrapper->attributeIterator_nonNull(at));
    EXPECT_FALSE(wrapper->attributeIterator_iterKey(at));
    EXPECT_FALSE(wrapper->attributeIterator_iterObj(at));
    EXPECT_EQ(keysFrom(at), Strings());
  }

  Qor::Ptr<Config> config = configFactory("blue");
  // Declared after config because its initializer reads it. The peers are added later, in the
  // constructor's body, so the wrapper has to see members that came after it.
  Wrapper wrapper = Qor::QorType::genericIf(config.get(), false);
  /// Their keys, in map order.
  Strings peers;
};

TEST_F(GenericIterators, StartAtExactlyTheKeyOrAtTheEnd) {
  for (auto key = peers.begin(); key != peers.end(); ++key) {
    // The key is parsed back from its printed form, and a const box serves as a key.
    Wrapper const boxed = Qor::typeOf<Velmo::IpAddr>()->genericIf(key->c_str(), true);
    // From the third key on, for example, six of the eight keys are expected.
    EXPECT_EQ(keysFrom(wrapper->attributeIteratorKeyConst(peerConfig, boxed)),
              Strings(key, peers.end()));
  }
  // Hosts 9 to 19 were not added. A missing key gives the end, not the next key in map order.
  for (std::uint32_t n = 9; n < 20; ++n) {
    expectAtEnd(wrapper->attributeIteratorKeyConst(peerConfig, box(Velmo::IpAddr::fromHost(n))));
  }
  // The only member sits at index 5, so asking for 4 must not slide forward to it.
  config->defaultPeerIs(5, {});
  expectAtEnd(wrapper->attributeIteratorKeyConst(defaultPeer, box<std::uint8_t>(4)));
  expectAtEnd(wrapper->attributeIteratorConst(cliRp));
}

TEST_F(GenericIterators, GoOnFromAMemberThatWasDeleted) {
  Record const at = wrapper->attributeIteratorConst(peerConfig);
  // The record supplies the key of its own member, which is then deleted under it.
  run(wrapper, "peerConfig", Op::OpDelete, wrapper->attributeIterator_iterKey(at));
  EXPECT_EQ(text(get(wrapper->attributeIterator_iterObj(at), "remote")), peers.front());
  // The deleted member still comes first, followed by the seven that remain.
  EXPECT_EQ(keysFrom(at), peers);
}

TEST_F(GenericIterators, GoOnFromTheDequeuedHeadOfAQueueThatWraps) {
  // Indices start at 254 and have eight bits, so four entries get 254, 255, 0 and 1.
  config->defaultPeerMetadataIs({254, 254});
  for (int i = 0; i < 4; ++i) config->defaultPeerEnq({});
  Record const at = wrapper->attributeIteratorConst(defaultPeer);
  // The record was taken before this and still starts at the removed 254, then crosses the wrap.
  config->defaultPeerDeq();
  EXPECT_EQ(keysFrom(at), (Strings{"254", "255", "0", "1"}));
}

TEST_F(GenericIterators, AClonedHandleOutlivesItsRecordAndTheEntitysOtherHolders) {
  Qor::GenericIf::IteratorHandle handle;
  {
    Record const at = wrapper->attributeIteratorConst(peerConfig);
    handle = wrapper->attributeIterator_iterClone(at);
    // Deleting twice is allowed: both calls return false and the record then behaves as one at the
    // end.
    EXPECT_FALSE(wrapper->attributeIterator_iterDel(at));
    EXPECT_FALSE(wrapper->attributeIterator_iterDel(at));
    expectAtEnd(at);
  }
  // With config and the old wrapper gone, the cloned handle has to keep the peers reachable by
  // itself.
  config = nullptr;
  wrapper = make("Config", {vrf("red")});
  // The new wrapper is of another Config, "red", yet the walk lists the peers of "blue": the
  // handle decides what is walked, and the wrapper only has to match in type.
  EXPECT_EQ(keysFrom(Record(wrapper, peerConfig, std::move(handle))), peers);
}

TEST_F(GenericIterators, ARecordForAnotherTypeOrAttributeIsRefused) {
  Wrapper const root = make("ConfigColl", {box(Qor::Name("root"))});
  Wrapper const statusRoot = make("StatusColl", {box(Qor::Name("root"))});
  Record const ofPeers = wrapper->attributeIteratorConst(peerConfig);
  Record const ofRoot = root->attributeIteratorConst(258);
  // In order: a record of another type with the same attribute number, the same handle relabelled
  // with the asking wrapper, a handle of another attribute of the same entity, and a box that has
  // no collections. The second and third show that the handle itself is checked, not only the
  // record's label.
  std::pair<Wrapper, Record> const cases[] = {
      {statusRoot, ofRoot},
      {statusRoot, Record(statusRoot, 258, root->attributeIterator_iterClone(ofRoot))},
      {wrapper, Record(wrapper, cliRp, wrapper->attributeIterator_iterClone(ofPeers))},
      {box(1), ofPeers},
  };
  for (auto const& [asked, record] : cases) {
    EXPECT_THROW(asked->attributeIterator_nonNull(record), Qor::TypeException);
    EXPECT_THROW(asked->attributeIterator_iterKey(record), Qor::TypeException);
    EXPECT_THROW(asked->attributeIterator_iterObj(record), Qor::TypeException);
    EXPECT_THROW(asked->attributeIterator_iterInc(record), Qor::TypeException);
    EXPECT_THROW(asked->attributeIterator_iterClone(record), Qor::TypeException);
    EXPECT_THROW(asked->attributeIterator_iterDel(record), Qor::TypeException);
  }
}

TEST_F(GenericIterators, NeedACollectionAndAKeyOfItsType) {
  // For a missing key the message ends with the key's name; for a key of the wrong type it ends
  // with the type that was given.
  EXPECT_FAILURE(wrapper->attributeIteratorKeyConst(peerConfig, nullptr), typeError("remote"));
  EXPECT_FAILURE(wrapper->attributeIteratorKeyConst(defaultPeer, nullptr), typeError("qor_index"));
  EXPECT_FAILURE(wrapper->attributeIteratorKeyConst(cliRp, vrf("red")), typeError("VrfName"));
  // 259 is the scalar saHoldtime, so it is not enough that the number belongs to an attribute.
  for (Qor::AttributeId const id : {6, 259, 274, 999}) {
    EXPECT_THROW(wrapper->attributeIteratorConst(id), Qor::UnknownAttrException);
    EXPECT_THROW(wrapper->attributeIteratorKeyConst(id, box(1)), Qor::UnknownAttrException);
  }
}

}  // namespace
}  // namespace Reflection
