// The header and the payload of every kind of record.

#include <fstream>

#include "Wire.h"

namespace Routing::Msdp::Test {
namespace {

using RecordFormat = Sending;

/// The bytes of the page's example: hexadecimal digits and quoted texts, up to a line's comment.
Bytes documentedExample() {
  std::ifstream page(WIRE_FORMAT_PAGE);
  std::string line;
  // Skips to the opening fence. If the page cannot be read, both loops end at once and the result
  // is empty, which fails the comparison.
  while (std::getline(page, line) && line != "```hex") {
  }
  Bytes bytes;
  while (std::getline(page, line) && line != "```") {
    std::istringstream words(line);
    // Words end at blanks, so a quoted text must not contain one, and the `#` of a comment must
    // stand apart.
    for (std::string word; words >> word && word != "#";) {
      if (word.front() == '"') {
        // Drops both quotes: a quoted `blue` has six characters, of which four are kept.
        bytes.raw(word.substr(1, word.size() - 2));
        continue;
      }
      // Two digits make a byte, so `0102` gives 1 and 2.
      for (std::size_t at = 0; at < word.size(); at += 2) {
        bytes.u8(std::stoi(word.substr(at, 2), nullptr, 16));
      }
    }
  }
  return bytes;
}

TEST_F(RecordFormat, IsTheOneOfTheDocumentedExample) {
  auto const clear = clearConfigCollFactory("clear");
  auto const blue = clear->vrfConfigIs("blue");
  blue->gAddrToClearIs(Velmo::IpAddr("239.1.1.1"));
  // Both values are set before publishing, so they travel as the child's state and not as later
  // changes.
  blue->clearGrpRequestTimeIs(1.5);
  link.publish(clear);
  // Writes the whole transfer but sends nothing, so the next `pending` still starts at the first
  // byte. Without this call `blue` would be deleted before it was ever announced.
  link.pending();
  clear->vrfConfigDel("blue");
  EXPECT_EQ(Bytes().raw(link.pending()), documentedExample());
}

Record u16Record(int attrId, std::uint16_t value) {
  return plainRecord(root, attrId, Bytes().u16(value));
}
Record u32Record(int attrId, std::uint32_t value) {
  return plainRecord(root, attrId, Bytes().u32(value));
}
// A boolean takes one byte and, like the integers, goes through `plainRecord`, which adds the
// width.
Record boolRecord(int attrId, bool value) { return plainRecord(root, attrId, Bytes().u8(value)); }
// Built without `plainRecord`, because an address has no width in front of it.
Record addressRecord(int attrId, Velmo::IpAddr value) {
  return {root, attrId, Bytes().address(value)};
}

TEST_F(RecordFormat, OfAScalarHasAWidthOnlyForIntegersAndBooleans) {
  auto const peer = synced(Qor::makePtr<PeerConfig>(peerA, ""));
  peer->connPortIs(0x1234);
  // Negative zero differs from zero only in its sign bit, so this shows that the bits of the
  // double are sent as they are.
  peer->keepaliveIs(-0.0);
  // Sent as its 32-bit two's complement, 0xfffffffe.
  peer->peerSALimitIs(-2);
  peer->shutdownIs(true);
  peer->isNondestructingIs(true);
  // Both changes appear in the output: with room in the buffer each is written at once and none
  // are merged.
  peer->isNondestructingIs(false);
  EXPECT_THAT(take(), ElementsAre(u16Record(261, 0x1234),
                                  Record{root, 263, Bytes().u64(0x8000'0000'0000'0000)},
                                  u32Record(270, 0xfffffffe), boolRecord(271, true),
                                  boolRecord(6, true), boolRecord(6, false)));

  Wire second;
  auto const status = second.synced(Qor::makePtr<PeerStatus>(peerA));
  status->connSrcIs(Velmo::IpAddr("1.2.3.4"));
  // An enumerator goes out as four bytes, here with the value 4, and without a width.
  status->stateIs(PeerStatus::State::established);
  // The count starts at zero, and its four bytes all differ, so a wrong byte order would show.
  status->rpfFailuresInc(0x01020304);
  EXPECT_THAT(second.take(),
              ElementsAre(Record{root, 259, Bytes().u8(1).u8(2).u8(3).u8(4)},
                          Record{root, 260, Bytes().u32(4)}, u32Record(263, 0x01020304)));
}

TEST_F(RecordFormat, OfAnInheritedAttributeIsTheBaseTypesAndIsWrittenOnce) {
  auto const sa = synced(remoteSAMsgFactory(sg, rp, peerA));
  sa->rpAddrIs(peerB);
  sa->remoteIs(peerC);
  sa->lastHeardIs(2.5);
  sa->inSAsIs(7);
  // The first three attributes belong to the base type and 386 to the derived one. All carry the
  // same entity id, and a change to an inherited attribute gives one record, not one for each
  // type.
  EXPECT_THAT(take(), ElementsAre(addressRecord(259, peerB), addressRecord(260, peerC),
                                  secondsRecord(262, 2.5), u32Record(386, 7)));
}

TEST_F(RecordFormat, OfAStringIsAChunkEvenWhenItIsEmpty) {
  auto const peer = synced(Qor::makePtr<PeerConfig>(peerA, "lo0"));
  peer->descriptionIs("core");
  peer->connSrcIs("");
  peer->saFilterInIs("in");
  peer->saFilterOutIs("out");
  // Two 32-bit numbers precede the text: its length, 4 for `core`, and a zero. An empty string
  // consists of two zeros and nothing more.
  EXPECT_THAT(take(), ElementsAre(Record{root, 258, Bytes().u32(4).u32(0).raw("core")},
                                  Record{root, 260, Bytes().u32(0).u32(0)}, chunkRecord(267, "in"),
                                  chunkRecord(268, "out")));

  // Exactly one chunk long, the edge at which a second, empty chunk might be sent. `drain` is used
  // so that a chunk still owed would appear too.
  Qor::String8 const full = textOfChunks(2).substr(0, chunkSize);
  peer->descriptionIs(full);
  EXPECT_THAT(drain(), ElementsAre(chunkRecord(258, full))) << "no empty chunk follows a full one";
}

/// The record of a member, then that of its deletion.
Records addedAndDeleted(int attrId, Bytes const& key, Bytes const& value) {
  // The value is appended to a copy of the key, and the deletion has the negated id with the key
  // alone.
  return {{root, attrId, Bytes(key).raw(value)}, {root, -attrId, key}};
}

TEST_F(RecordFormat, OfAMemberIsKeyAndValueAndOfItsDeletionTheKey) {
  Bytes const key = Bytes().address(peerA);
  auto const config = synced(configFactory("blue"));
  config->cliRpIs(peerA, true);
  config->cliRpDel(peerA);
  // A member's value has no width, unlike a scalar boolean: the address is followed by the single
  // byte 1.
  EXPECT_EQ(take(), addedAndDeleted(276, key, Bytes().u8(1)));
  config->sourceSALimitIs({peerA, 32}, 9);
  config->sourceSALimitDel({peerA, 32});
  // A prefix as key is its address and then one byte for its length.
  EXPECT_EQ(take(), addedAndDeleted(277, Bytes(key).u8(32), Bytes().u32(9)));
  config->defaultPeerIs(200, {peerB, "list"});
  // Takes the only entry from the queue, so the deletion must name its index, 200, which is
  // written as one unsigned byte.
  config->defaultPeerDeq();
  EXPECT_EQ(take(), addedAndDeleted(275, Bytes().u8(200), Bytes().address(peerB).text("list")));
  config->defaultPeerMetadataIs({4, 9});
  // The metadata is two 32-bit numbers, with neither key nor width.
  EXPECT_THAT(take(), ElementsAre(Record{root, 274, Bytes().u32(4).u32(9)}));

  // A wire for each entity, so that each is the first root on its link and its records carry the
  // id `root`.
  Wire forMesh, forStatus, forPim;
  auto const mesh = forMesh.synced(Qor::makePtr<MeshGroup>("mesh"));
  mesh->memberIs(peerA, false);
  mesh->memberDel(peerA);
  EXPECT_EQ(forMesh.take(), addedAndDeleted(258, key, Bytes().u8(0)));
  auto const status = forStatus.synced(statusFactory("blue"));
  status->rpIs(peerA, -3);
  status->rpDel(peerA);
  EXPECT_EQ(forStatus.take(), addedAndDeleted(262, key, Bytes().s32(-3)));
  auto const pim = forPim.synced(pimStatusFactory("blue"));
  pim->rpfMapIs(peerA, peerB);
  pim->rpfMapDel(peerA);
  EXPECT_EQ(forPim.take(), addedAndDeleted(261, key, Bytes().address(peerB)));
}

struct TypeCase {
  Qor::Ptr<Qor::Entity> entity;
  // The entity's own type comes first, followed by its base type where it has one.
  std::vector<std::string_view> types;
  Bytes arguments;
  /// The outline of what follows the creation record, between isNondestructing and the sync mode.
  char const* state;
};

TEST(FirstTransfer, IsTheCreationRecordAndThenEveryAttributeButTheArgumentsInOrder) {
  Bytes const name = Bytes().text("blue");
  Bytes const sa = Bytes().address(peerA).address(group).address(rp);
  // clang-format off
  TypeCase const cases[] = {
      {sAMsgFactory(sg, rp), {"Routing::Msdp::SAMsg"}, sa, "260, 261, 262"},
      {remoteSAMsgFactory(sg, rp, peerB), {"Routing::Msdp::RemoteSAMsg", "Routing::Msdp::SAMsg"},
       Bytes(sa).address(peerB), "260, 261, 262, 386"},
      {Qor::makePtr<MeshGroup>("blue"), {"Routing::Msdp::MeshGroup"}, name,
       "begin 258, commit 258"},
      {Qor::makePtr<PeerConfig>(peerA, ""), {"Routing::Msdp::PeerConfig"},
       Bytes().address(peerA).text(""), "258, 261, 263, 265, 267, 268, 270, 271"},
      {Qor::makePtr<PeerStatus>(peerA), {"Routing::Msdp::PeerStatus"}, Bytes().address(peerA),
       "259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276"},
      {configFactory("blue"), {"Routing::Msdp::Config"}, name,
       "259, 261, 263, 265, 266, begin 268, commit 268, begin 269, commit 269, 270, 272, 274, "
       "begin 275, commit 275, 274, begin 276, commit 276, begin 277, commit 277, "
       "278, 280, 282, 284, 286"},
      {configCollFactory(""), {"Routing::Msdp::ConfigColl"}, Bytes().text(""),
       "begin 258, commit 258, 259"},
      {clearConfigFactory("blue"), {"Routing::Msdp::ClearConfig"}, name, "259, 260"},
      {clearConfigCollFactory("blue"), {"Routing::Msdp::ClearConfigColl"}, name,
       "begin 258, commit 258"},
      {statusFactory("blue"), {"Routing::Msdp::Status"}, name,
       "begin 259, commit 259, begin 260, commit 260, begin 261, commit 261, "
       "begin 262, commit 262, 263"},
      {statusCollFactory("blue"), {"Routing::Msdp::StatusColl"}, name, "begin 258, commit 258"},
      {pimStatusFactory("blue"), {"Routing::Msdp::PimStatus"}, name,
       "259, begin 260, commit 260, begin 261, commit 261"},
      {pimStatusCollFactory("blue"), {"Routing::Msdp::PimStatusColl"}, name,
       "begin 258, commit 258"},
  };
  // clang-format on
  for (auto const& [entity, types, arguments, state] : cases) {
    // Names the entity's own type when a case fails.
    SCOPED_TRACE(types.front());
    Wire wire;
    wire.stall();  // The creation record does not wait for room.
    wire.link.publish(entity);
    EXPECT_THAT(wire.take(), ElementsAre(Testing::creationRecord(types, arguments, root)));
    // The gaps are the constructor arguments: PeerConfig skips 260, and the SA messages skip 259.
    // In Config, 274 stands both before and after the entries of 275, since the queue's metadata
    // is sent on either side of them.
    EXPECT_EQ(outline(wire.drain()), printed("6, ", state, ", 135"));
  }
}

TEST(Output, ARecordThatAnExceptionCutsShortLeavesNoByte) {
  // The second argument is the limit that the long texts below exceed.
  Wire wire(Side::initiator, 100);
  auto const config = wire.synced(configFactory("blue"));
  config->saHoldtimeIs(1);
  config->defaultPeerEnq({peerA, std::string_view(std::string(101, 'x'))});
  config->defaultPeerEnq({peerA, std::string_view(std::string(99, 'x'))});  // With its key: over.
  // The two queue entries that failed left nothing behind, neither a header nor part of a text, so
  // the record before them still reads correctly.
  EXPECT_THAT(wire.take(), ElementsAre(secondsRecord(259, 1)));

  config->meshGroupIs(std::string_view(std::string(101, 'x')));
  // A failure does not block the output: this change is written after it as usual.
  config->saHoldtimeIs(2);
  EXPECT_THAT(wire.take(), ElementsAre(secondsRecord(259, 2)));
  // The failures were kept until now; `take` does not report them, but `pending` does.
  EXPECT_THAT([&] { wire.link.pending(); }, ThrowsMessage<Qor::Exception>(HasSubstr("maxValue")));
}

TEST(Output, KeepsItsBytesWhileItIsSentInPartsAndGrows) {
  Wire wire;
  Bytes written, sent;
  for (std::size_t const size : {10, 50'000, 70'000, 3, 40'000, 900'000, 60'000, 5}) {
    // The fill character is the low byte of the size, which differs for each of these sizes, so
    // bytes from the wrong record would not compare equal.
    std::string const text(size, static_cast<char>(size));
    writeRecord(wire.out(), {.entityId = root, .attrId = 258},
                Qor::String8(std::string_view(text)));
    written.raw(Record{root, 258, Bytes().text(text)}.bytes());
    // Seven bytes always stay behind, so each later record is added to an output that still holds
    // part of the one before, also when the buffer has to grow.
    auto const most = wire.out()->pending().first(wire.out()->pending().size() - 7);
    // `most` is only a view of the output's bytes, so they are copied before `sent` releases them.
    sent.raw(most);
    wire.out()->sent(most.size());
  }
  // Only seven bytes are left, so eight is one too many. The refused call must leave them in
  // place, as the next line relies on them.
  EXPECT_THROW(wire.out()->sent(8), Qor::RangeException);
  // Compared as a plain boolean, so a failure does not print more than a million bytes.
  EXPECT_TRUE(sent.raw(wire.out()->pending()) == written);
}

}  // namespace
}  // namespace Routing::Msdp::Test
