// What a link does with bytes that no sound peer sends, and with records that it does not know.

#include <fstream>

#include "HandPeer.h"

namespace Routing::Msdp::Test {
namespace {

// Creation records that are meant to fail on their arguments or their id carry this type, so that
// the type itself gives no cause for refusal.
constexpr std::string_view configType = "Routing::Msdp::Config";

/// A link that mirrors a configuration with one peer, whose description has partly arrived.
struct Victim : HandPeer {
  // The acceptor takes whatever is announced, so creation records get as far as their own checks
  // instead of being skipped as unwanted.
  Victim() : HandPeer({.maxValue = 1000}) {
    link.acceptorIs([](auto const& announced) { return Mount{announced}; });
    mount(config);
    // The description has 3 of its 6 characters, so the one chunk that can follow starts at 3 and
    // brings no more than 3. A chunk of "defg" at 3 would end at 7, one at 4 would leave a gap,
    // and one that claims a length of 5 contradicts the first.
    send({peerAdd(peerA, "Loopback0", child),
          cliRpAdd(rp),
          {child, 258, Bytes().chunk(6, 0, "abc")}});
  }
  Qor::Ptr<Config> config = configFactory("blue");
};

// A frame's head without its payload, so a length that is too great has to be refused on the claim
// alone. With a maxValue of 1000, 1001 is the smallest such length.
Bytes header(std::uint32_t length) { return Bytes().u32(length).u64(root).u16(265).u8(0).u8(0x80); }

struct BadInput {
  // Takes bytes as they are, for input that is no whole record.
  BadInput(char const* what, Bytes bytes, char const* error)
      : what(what), bytes(std::move(bytes)), error(error) {}
  BadInput(char const* what, Record const& record, char const* error)
      : BadInput(what, record.bytes(), error) {}

  char const* what;
  Bytes bytes;
  // A part of the expected message, matched as a substring. Like `what` it is a borrowed pointer,
  // which the string literals in the table satisfy.
  char const* error;
};

// Each row is meant for a fresh Victim and leans on its state: `peerA` is bound to `child`,
// `otherChild` is free, and a string is open in 258.
std::vector<BadInput> badInputs() {
  Bytes const blue = Bytes().text("blue");
  // What follows the envelope in the cases at the end of the table. A sound envelope with one word
  // is 8 long: two u16 for its length and the id's offset, then a word of 4. So 2 ends inside the
  // head and 6 inside the word.
  Bytes const peerAndId = Bytes().u32(0).address(peerB).text("").u64(otherChild);
  // clang-format off
  return {
    // The frame.
    {"a length that is only claimed", header(0xffffffff), "over maxValue"},
    {"a record just over maxValue", header(1001), "over maxValue"},
    {"an even entity id", Record{4, 266, Bytes().u16(1)}, "even"},
    {"an unknown kind", Record{root, 266, Bytes().u16(1), 150}, "kind of record"},
    {"a width that is not the length", Record{root, 266, Bytes().u16(1), 0, 4}, "width"},
    // Values.
    {"a boolean of 2", plainRecord(child, 271, Bytes().u8(2)), "boolean"},
    {"a prefix of 33 bits", Record{root, 277, Bytes().address(peerA).u8(33).u32(1)}, "33"},
    {"a string past the record", Record{root, 275, Bytes().u8(0).address(peerA).u32(900)}, "too short"},
    {"a huge string", Record{root, 275, Bytes().u8(0).address(peerA).u32(0xffffffff)}, "over maxValue"},
    {"an unknown sync mode", syncModeRecord(3), "sync mode"},
    {"an unknown marker", markerRecord(root, 276, 3), "kind of marker"},
    // Chunks.
    {"a chunk of a huge string", Record{root, 265, Bytes().chunk(1001, 0, "a")}, "over maxValue"},
    {"a chunk without a start", Record{root, 265, Bytes().chunk(6, 3, "def")}, "chunk"},
    {"a chunk past its string", Record{child, 258, Bytes().chunk(6, 3, "defg")}, "chunk"},
    {"a chunk after a gap", Record{child, 258, Bytes().chunk(6, 4, "ef")}, "chunk"},
    {"a chunk of another length", Record{child, 258, Bytes().chunk(5, 3, "de")}, "chunk"},
    {"a chunk of another attribute", Record{child, 267, Bytes().chunk(6, 3, "def")}, "another attribute"},
    // Announced ids.
    {"an even child id", peerAdd(peerB, "", 8), "even"},
    {"an even id for an old child", peerAdd(peerA, "changed", 8), "even"},
    {"a child id of 1", peerAdd(peerB, "", 1), "is 1"},
    {"a sibling's id", peerAdd(peerB, "", child), "bound to another entity"},
    {"the parent's id", peerAdd(peerA, "changed", root), "bound to another entity"},
    {"an id that we may yet draw", peerAdd(peerB, "", 0x8000000000000003), "for this side"},
    {"an even root id", creationRecord({configType}, blue, 8), "even"},
    {"a root id of 1", creationRecord({configType}, blue, 1), "is 1"},
    {"a root id in use", creationRecord({configType}, blue, child), "bound to another entity"},
    // Creation records.
    {"an unknown type", creationRecord({"Routing::Msdp::Novel"}, blue, 9), "Routing::Msdp::Novel"},
    {"a value type", creationRecord({"Routing::Msdp::SGPair"}, Bytes().u64(0), 9), "SGPair"},
    {"no type", creationRecord({}, blue, 9), "malformed"},
    {"an argument too many", creationRecord({configType}, Bytes(blue).u8(0), 9), "malformed"},
    {"a section out of place", Record{1, 136, Bytes().u8(3).u32(0)}, "section"},
    {"a long VRF name", creationRecord({configType}, Bytes().text(std::string(101, 'v')), 9),
     "VrfName::bytes > 100 not allowed"},
    // Envelopes.
    {"an envelope shorter than its head", enveloped(144, 2, 0, {268}, peerAndId), "backwards"},
    {"an envelope that ends in its word", enveloped(144, 6, 0, {268}, peerAndId), "backwards"},
    {"an envelope past the record", enveloped(144, 900, 0, {268}, peerAndId), "malformed"},
    {"an id among the arguments", enveloped(144, 8, 16, {268}, peerAndId), "backwards"},
    {"an id past the record", enveloped(144, 8, 900, {268}, peerAndId), "malformed"},
  };
  // clang-format on
}

/// The bytes fail the link for good, change nothing, and leave the entities without adapters.
void expectRefusal(Bytes const& bytes, char const* expected) {
  // A new victim for each call, because a refusal ends its link for good.
  Victim victim;
  std::string const before = treeText(victim.config);
  // A reader that ran on past the record would find more.
  Bytes const sound = plainRecord(root, 266, Bytes().u16(1)).bytes();
  // The bad bytes and the sound record arrive in one call, so the reader has the sound one at hand
  // when it refuses.
  std::string const error = errorOf([&] { victim.link.receive(Bytes(bytes).raw(sound)); });

  EXPECT_THAT(error, AllOf(HasSubstr(expected), EndsWith(" peerName: the peer")));
  // The first error sticks: sound input and a request for output both throw the same text again.
  EXPECT_EQ(errorOf([&] { victim.link.receive(sound); }), error);
  EXPECT_EQ(errorOf([&] { victim.link.pending(); }), error);
  EXPECT_EQ(treeText(victim.config), before);
  // The failed link has taken its adapters off the config, which remains usable without it.
  EXPECT_TRUE(victim.config->notifiees().empty());
}

TEST(BadInput, FailsTheLinkSaysWhyAndChangesNothing) {
  for (BadInput const& input : badInputs()) {
    SCOPED_TRACE(input.what);
    expectRefusal(input.bytes, input.error);
  }
}

// A record is first applied whole to a victim of its own, which shows that its size is the sole
// cause of the refusals that follow.
TEST(BadInput, ARecordThatIsTooShortOrTooLongIsNotApplied) {
  Records const sound = {
      {root, 6, Bytes().u8(1)},
      {root, 259, Bytes().seconds(1)},
      {root, 274, Bytes().u32(1).u32(2)},
      {root, 275, Bytes().u8(0).address(peerA).text("list")},
      cliRpAdd(peerB),
      {root, -276, Bytes().address(rp)},
      peerAdd(peerB, "new", otherChild),
      peerAdd(peerA, "changed", otherChild),
      {root, -268, Bytes().address(peerA)},
      enveloped(-144, 8, 0, {-268}, Bytes().address(peerA)),
      commitOf(268),
      syncModeRecord(1),
      creationRecord({configType}, Bytes().text("red"), 9),
  };
  for (Record const& whole : sound) {
    Victim victim;
    EXPECT_NO_THROW(victim.send({whole})) << whole;
    victim.config->isNondestructingIs(false);

    // Runs from an empty payload to one byte too many and leaves out the right size. For the
    // one-byte payload of attribute 6 that means sizes 0 and 2.
    for (std::size_t size = 0; size <= whole.payload.size() + 1; ++size) {
      if (size == whole.payload.size()) continue;
      Record resized = whole;
      resized.payload.resize(size);
      SCOPED_TRACE(resized);
      expectRefusal(resized.bytes(), "malformed");
    }
  }
}

// One byte short, the record has no effect at all. The last byte arrives alone and completes it,
// so the link must keep the earlier part between calls.
TEST(BadInput, ARecordWaitsForItsLastByte) {
  Victim victim;
  Bytes const bytes = peerAdd(peerB, "Loopback1", otherChild).bytes();
  victim.link.receive(std::span(bytes).first(bytes.size() - 1));
  EXPECT_FALSE(victim.config->peerConfig(peerB));
  victim.link.receive(std::span(bytes).last(1));
  EXPECT_TRUE(victim.config->peerConfig(peerB));
}

/// The most address space that the process has ever had, in kilobytes.
std::uint64_t peakAddressSpace() {
  // The peak does not fall when memory is given back, so even a short-lived allocation shows. It
  // counts address space, and so includes memory that was reserved but never touched.
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmPeak:") {
  }
  // The word after the label is the number; the unit behind it is left unread.
  status >> word;
  return std::stoull(word);
}

TEST(BadInput, NothingIsAllocatedForALengthThatIsOnlyClaimed) {
  // The claim equals maxValue, so the limit does not refuse it and the code that handles the value
  // itself is reached.
  constexpr std::uint32_t claimed = 1 << 30;
  auto const config = configFactory("blue");
  HandPeer waiting({.maxValue = claimed}), refusing({.maxValue = claimed});
  waiting.mount(config);
  refusing.mount(config);

  // Measured after the links and their mounts are made, so their own memory does not count.
  std::uint64_t const before = peakAddressSpace();
  // Two waits for bytes that do not come: a string with 1 character of its claimed length, then a
  // frame with 1 byte of payload. Neither is an error.
  waiting.send({{root, 265, Bytes().chunk(claimed, 0, "a")}});
  waiting.link.receive(header(claimed).raw("a"));
  EXPECT_THAT(errorOf([&] {
                refusing.send({{root, -269, Bytes().u32(claimed).raw("a")}});
              }),
              HasSubstr("too short"));
  // 1 << 30 bytes are 1048576 kilobytes, and a tenth of that is 104857. A single buffer of the
  // claimed size would exceed this about ten times.
  EXPECT_LT(peakAddressSpace() - before, claimed / 1024 / 10);
}

// Markers carry no value, but they count as writes and must meet the same refusal. A begin that
// got through would show as a mark on the RP, a commit as a missing mesh group.
TEST(BadInput, APeerThatMayNotWriteCannotEmptyACollectionWithMarkers) {
  for (Record const& marker : {beginOf(276), commitOf(269)}) {
    auto const owner = configFactory("blue");
    owner->cliRpIs(rp, true);
    owner->meshGroupIs("core");
    HandPeer peer;
    peer.mount(owner, Flag::readOnlyProxy);

    EXPECT_EQ(errorOf([&] { peer.send({marker}); }),
              "write-update from readonly proxy: /['blue'] peerName: the peer");
    EXPECT_FALSE(owner->cliRp()[rp]->qorMarkedForDeletion());
    EXPECT_TRUE(owner->meshGroup("core"));
  }
}

TEST(NewerPeer, UnknownAttributesAreSkippedAndCounted) {
  Bytes const anything = Bytes().text("anything");
  // -32768 is the lowest 16-bit number, and its positive counterpart does not fit in 16 bits. The
  // envelope lengths are sound: 12 is the head of 4 with two words of 4, and 4 is the head with no
  // words.
  Records const unknown = {
      {root, 999, anything},
      {root, 258, anything},   // the key
      {root, 260, anything},   // a default
      {root, -259, anything},  // the deletion of a scalar
      {root, -274, anything},
      {root, -32768, {}},
      {root, 136, anything},
      {child, 144, anything},  // an envelope, for a type without children
      enveloped(144, 12, 0, {276, 999}, anything),
      enveloped(-144, 4, 0, {}, {}),
      {1, 999, anything},
      beginOf(999),
      commitOf(999),
  };
  Victim victim;
  std::string const before = treeText(victim.config);
  victim.send(unknown);
  // One count for each record, including those that are addressed to the child or to id 1.
  EXPECT_EQ(victim.demuxer().unknownAttributes(), unknown.size());
  EXPECT_EQ(treeText(victim.config), before);

  // The string that was open before the unknown records goes on at 3, so skipping them has not
  // disturbed it.
  victim.send({{child, 258, Bytes().chunk(6, 3, "def")}});
  EXPECT_EQ(victim.config->peerConfig(peerA)->description(), "abcdef");
}

// Two of the four states are unknown to the demuxer, yet each is stored as it came. An unknown
// number is counted and is no error, unlike the unknown sync mode that fails a link.
TEST(NewerPeer, AnUnknownStateIsCountedAndStored) {
  auto const status = Qor::makePtr<PeerStatus>(peerA);
  HandPeer peer;
  peer.mount(status);
  for (std::uint32_t const state : {0, 1, 5, 6}) {
    peer.send({{root, 260, Bytes().u32(state)}});
    EXPECT_EQ(status->state(), state);
  }
  EXPECT_EQ(peer.demuxer().unknownEnums(), 2U);
}

}  // namespace
}  // namespace Routing::Msdp::Test
