// The value types: order, hash, text forms and record encodings.
#include <gmock/gmock.h>

#include <iomanip>

#include "support/Recorder.h"

namespace Routing::Msdp::Test {
namespace {

using testing::StartsWith;
using Velmo::IpAddr;
using State = PeerStatus::State;

template <class T>
T parsed(std::string const& text) {
  // The null pointer carries only the type, by which the overload is chosen.
  return Qor::strepToValue(std::string_view(text), static_cast<T*>(nullptr));
}

template <class T>
std::string parseError(std::string const& text) {
  return rangeErrorOf([&] { parsed<T>(text); });
}

// The values must be given in strictly ascending order without duplicates, because their indices
// are the yardstick. Each pair is compared both ways, and each value with itself. For i = 0 and j
// = 1 the six results must be false, true, true, true, false, false.
template <class T>
void expectAscending(std::vector<T> const& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t j = 0; j < values.size(); ++j) {
      T const& a = values[i];
      T const& b = values[j];
      EXPECT_EQ(std::tuple(a == b, a != b, a < b, a <= b, b < a, a >= b),
                std::tuple(i == j, i != j, i < j, i <= j, j < i, i >= j))
          << a << " and " << b;
    }
  }
}

TEST(Values, AreOrderedFieldByField) {
  // As words in memory, these two would compare the other way round.
  IpAddr const low("9.0.0.2");
  IpAddr const high("10.0.0.1");
  // The source decides first and the group breaks ties, so {low, high} comes before {high, low}.
  // For a default peer, the address outweighs the prefix in the same way: {low, "b"} precedes
  // {high, ""}.
  expectAscending<SGPair>({{}, {low, low}, {low, high}, {high, low}});
  expectAscending<DefaultPeer>({{}, {low, ""}, {low, "a"}, {low, "b"}, {high, ""}});

  // Two indices are equal only if both parts are, so each part is varied alone.
  Config::DefaultPeerMetadata const indices(3, 7);
  EXPECT_NE(indices, Config::DefaultPeerMetadata(3, 8));
  EXPECT_NE(indices, Config::DefaultPeerMetadata(4, 7));
}

TEST(Values, SGPairHash) {
  // The exact numbers are pinned, so a different hash function fails here even if it is consistent
  // in itself. Swapping source and group gives another hash.
  EXPECT_EQ(SGPair().hash(), 0U);
  EXPECT_EQ(SGPair(peerA, group).hash(), 0xEF55FEF4);
  EXPECT_EQ(SGPair(group, peerA).hash(), 0x72832A95U);
}

TEST(Values, StatesHaveNumbersAndNames) {
  unsigned number = 0;
  for (auto const& [state, name] : {std::pair(PeerStatus::inactive, "inactive"),
                                    {PeerStatus::listen, "listen"},
                                    {PeerStatus::connecting, "connecting"},
                                    {PeerStatus::established, "established"},
                                    {PeerStatus::disabled, "disabled"}}) {
    // The counter is raised before its use, so the states are numbered from 1 for inactive to 5
    // for disabled. A state is found by number or by bare name; its strep form has the name in
    // single quotes.
    EXPECT_EQ(PeerStatus::StateInstance(++number), state);
    EXPECT_EQ(PeerStatus::StateInstance(name), state);
    EXPECT_EQ(printed(state), name);
    EXPECT_EQ(valueToStrep(state).view(), printed("'", name, "'"));
    EXPECT_EQ(parsed<State>(printed("'", name, "'")), state);
  }
}

TEST(Values, OtherStatesPrintButDoNotConvert) {
  EXPECT_EQ(stringValue(State(0)), "PeerStatus::State(0)");
  EXPECT_EQ(valueToStrep(State(7)), "'PeerStatus::State(7)'");
  // 0 and 6 lie just outside the valid range 1 to 5. The message tells the two lookups apart: a
  // bad number reports PeerStatus::State, a bad name just State.
  EXPECT_EQ(rangeErrorOf([] { PeerStatus::StateInstance(0U); }), "PeerStatus::State");
  EXPECT_EQ(rangeErrorOf([] { PeerStatus::StateInstance(6U); }), "PeerStatus::State");
  EXPECT_EQ(rangeErrorOf([] { PeerStatus::StateInstance(""); }), "State");
  // Names are matched with their case, so Listen is not listen.
  EXPECT_EQ(parseError<State>("'Listen'"), "State");
  // Columns count from 0: 'listen' with its quotes fills columns 0 to 7, and the x stands at 8.
  EXPECT_EQ(parseError<State>("'listen'x"), "junk at column 8 deserializing 'listen'x");
}

// These strings are built from one another while the program starts, in the order they stand here,
// so the two beginnings must stay above the texts that use them. The beginnings also serve to
// compose broken input further down.
std::string const pairStart = "Value('Routing::Msdp::SGPair', ** {";
std::string const peerStart = "Value('Routing::Msdp::DefaultPeer', ** {";
std::string const pairText = pairStart + "'sAddr': '10.0.0.1', 'gAddr': '239.1.1.1'})";
std::string const peerText = peerStart + "'ip': '10.0.0.1', 'prefix': 'list'})";

TEST(Values, TextForms) {
  EXPECT_EQ(valueToStrep(sg).view(), pairText);
  EXPECT_EQ(valueToStrep(DefaultPeer(peerA, "list")).view(), peerText);
  // They are written as they stand, whatever the stream's field width.
  EXPECT_EQ(printed(std::setw(100), sg), pairText);
  EXPECT_EQ(printed(std::setw(100), DefaultPeer(peerA, "list")), peerText);
  EXPECT_EQ(printed(sAMsgFactory(sg, rp).get()), "[ ( S:10.0.0.1, G:239.1.1.1 ), RP:192.0.2.1 ]");
  // The peer an SA came from does not show in its text.
  EXPECT_EQ(printed(remoteSAMsgFactory(sg, rp, peerB).get()),
            "[ ( S:10.0.0.1, G:239.1.1.1 ), RP:192.0.2.1 ]");
}

TEST(Values, ParsersTakeAnySpacingAndAnyOrderOfFields) {
  for (std::string const& text : std::initializer_list<std::string>{
           pairText, "Value('Routing::Msdp::SGPair',**{'sAddr':'10.0.0.1','gAddr':'239.1.1.1'})",
           " Value\t( 'Routing::Msdp::SGPair' , ** {\n'sAddr' : '10.0.0.1' , 'gAddr' : "
           "'239.1.1.1' } ) ",
           pairStart + "'gAddr': '239.1.1.1', 'sAddr': '1.1.1.1', 'sAddr': '10.0.0.1'})"}) {
    EXPECT_EQ(parsed<SGPair>(text), sg) << text;
  }
  // A field that is left out keeps its default, down to a value with no fields at all.
  EXPECT_EQ(parsed<SGPair>(pairStart + "})"), SGPair());
  EXPECT_EQ(parsed<DefaultPeer>(peerStart + "'prefix': 'list'})"), DefaultPeer({}, "list"));

  // The length 8 is given because the text has a zero byte inside, at which a plain C string would
  // end. The quote, the closing brackets, the backslash, the byte 0xff and the percent sign must
  // all survive printing and parsing.
  DefaultPeer const awkward(peerA, std::string_view("'})\\\0\xff%s", 8));
  EXPECT_EQ(parsed<DefaultPeer>(printed(awkward)), awkward);
}

TEST(Values, AParserStopsBehindItsValueAndBeforeItsEnd) {
  Qor::String8 const text = std::string_view(pairText + peerText);
  Qor::String8::IteratorConst it(text);
  auto const end = Qor::String8::IteratorConst::endOf(text);
  // The constructor moves the iterator it is given, so the second value is read from where the
  // first one stopped, with nothing between them.
  EXPECT_EQ(SGPair(it, end), sg);
  EXPECT_EQ(DefaultPeer(it, end), DefaultPeer(peerA, "list"));
  EXPECT_EQ(it, end);

  // Cuts the text at each length from 0 to one short of a whole value. The missing characters are
  // still there in memory behind the given end, so a parser that looked past it would succeed. A
  // fresh iterator is needed each time since parsing moves it.
  for (std::int32_t length = 0; length < std::ssize(pairText); ++length) {
    Qor::String8::IteratorConst from(text);
    EXPECT_THROW(SGPair(from, Qor::String8::IteratorConst(text, length)), Qor::RangeException);
  }
}

TEST(Values, ParseErrorsSayWhatIsWrong) {
  std::string const source = "'sAddr': '10.0.0.1'";
  // In turn: input that ends too soon; names that are not attributes, even hash, which is a
  // method; a bad address; a comma in front, missing or left over; another type's name; and text
  // behind the value. The whole pair text is 78 characters long, so an x after it stands at column
  // 78.
  for (auto const& [text, message] : std::initializer_list<std::pair<std::string, char const*>>{
           {pairStart, "premature end of value type SGPair"},
           {pairStart + source + " ", "premature end of value type SGPair"},
           {pairStart + "'ip': '10.0.0.1'})", "SGPair has no such attribute: ip"},
           {pairStart + "'hash': '1'})", "SGPair has no such attribute: hash"},
           {pairStart + "'gAddr': '1.2.3'})", "bad value for attribute gAddr"},
           {pairStart + ", " + source + "})", "expected"},
           {pairStart + source + " " + source + "})", "expected"},
           {pairStart + source + ", })", "expected"},
           {peerText, "expected"},
           {pairText + "x", "junk at column 78 deserializing Value("}}) {
    EXPECT_THAT(parseError<SGPair>(text), StartsWith(message)) << text;
  }
  EXPECT_EQ(parseError<DefaultPeer>(peerStart), "premature end of value type DefaultPeer");
  // This text also ends too soon, but the unknown name is met first and is what gets reported.
  EXPECT_EQ(parseError<DefaultPeer>(peerStart + source),
            "DefaultPeer has no such attribute: sAddr");
  // The value lacks its quotes.
  EXPECT_THAT(parseError<DefaultPeer>(peerStart + "'prefix': list})"),
              StartsWith("bad value for attribute prefix"));
}

using Bytes = std::vector<std::uint8_t>;

// The payload of a record alone: the value is written under an empty header, whose bytes are then
// skipped.
Bytes encoded(auto const& value) {
  auto const out = Qor::makePtr<Qor::NboAttrLog::Out>();
  Qor::NboAttrLog::writeRecord(out, {}, value);
  Bytes bytes;
  for (std::byte const byte : out->pending().subspan(Qor::NboAttrLog::MsgHeader::size)) {
    bytes.push_back(std::to_integer<std::uint8_t>(byte));
  }
  return bytes;
}

template <class T>
void expectEncoding(T const& value, Bytes const& bytes) {
  EXPECT_EQ(encoded(value), bytes);
  auto const in = Qor::makePtr<Qor::NboAttrLog::In>();
  in->append(std::as_bytes(std::span(bytes)));
  // Reads the same bytes back without a header. Nothing may be left over, so reading must consume
  // exactly as much as writing produced.
  EXPECT_EQ(T(in.get(), Qor::StreamBogon()), value);
  EXPECT_EQ(in->bytesLeft(), 0U);
}

TEST(Values, RecordEncodings) {
  expectEncoding(sg, {0x0A, 0, 0, 0x01, 0xEF, 0x01, 0x01, 0x01});
  expectEncoding(DefaultPeer(peerA, "ab"), {0x0A, 0, 0, 0x01, 0, 0, 0, 2, 'a', 'b'});
  expectEncoding(Config::DefaultPeerMetadata(3, 7), {0, 0, 0, 3, 0, 0, 0, 7});
  // A state travels as its number in four bytes, and established is 4.
  EXPECT_EQ(encoded(PeerStatus::established), (Bytes{0, 0, 0, 4}));
}

}  // namespace
}  // namespace Routing::Msdp::Test
