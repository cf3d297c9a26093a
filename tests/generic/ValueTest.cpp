// Boxes, the wrappers of the schema's values, and argument lists.
#include "generic/Reflection.h"

namespace Reflection {
namespace {

// The pointer's type selects the overload that takes a value; a bare nullptr would fit several
// kinds of pointer.
constexpr void const* noValue = nullptr;

// Each form is both the input and the expected output, so it has to be written exactly as the type
// prints it, quotes and spacing included.
TEST(GenericValues, PrintWhatTheyParse) {
  std::pair<Qor::QorType const*, char const*> const cases[] = {
      {Qor::typeOf<bool>(), "true"},
      {Qor::typeOf<bool>(), "false"},
      {Qor::typeOf<double>(), "0.1"},
      {Qor::typeOf<double>(), "-1.7976931348623157e+308"},
      {Qor::typeOf<std::uint8_t>(), "255"},
      {Qor::typeOf<std::int32_t>(), "-2147483648"},
      {Qor::typeOf<std::uint64_t>(), "18446744073709551615"},
      {Qor::typeOf<Qor::String8>(), R"('it\'s')"},
      {Qor::typeOf<Qor::Name>(), "''"},
      {Qor::typeOf<Velmo::Prefix>(), "'10.0.0.0/8'"},
      {Qor::typeOf<L3::VrfName>(), "'blue'"},
      {type("PeerStatus::State"), "'established'"},
      {type("SGPair"),
       "Value('Routing::Msdp::SGPair', ** {'sAddr': '10.0.0.1', 'gAddr': '239.1.1.1'})"},
      {type("DefaultPeer"),
       "Value('Routing::Msdp::DefaultPeer', ** {'ip': '10.0.0.1', 'prefix': 'list'})"},
  };
  for (auto const& [of, form] : cases) {
    // Testing the clone of a const box also shows that clone keeps the value, the type and the
    // constness.
    Wrapper const copy = of->genericIf(form, true)->clone();
    EXPECT_EQ(text(copy), form);
    EXPECT_EQ(copy->type(), of);
    EXPECT_TRUE(copy->isConst());
    // The parser must use up the whole text, so one trailing letter spoils a valid form. Empty
    // text is refused even for a Name, whose empty value is written as two quotes.
    EXPECT_THROW(of->genericIf(Qor::String8(form) + "x", false), Qor::RangeException) << form;
    EXPECT_THROW(of->genericIf("", false), Qor::RangeException) << form;
  }
  // One above the largest value, one below the smallest, and a fraction: none is cut down to fit.
  for (char const* form : {"256", "-1", "1.5"}) {
    EXPECT_THROW(Qor::typeOf<std::uint8_t>()->genericIf(form, false), Qor::RangeException) << form;
  }
}

TEST(GenericValues, NoValueAndNoArgumentsGiveTheZero) {
  for (char const* name : {"SGPair", "DefaultPeer"}) {
    // Const is asked for here, but a value built from an argument list comes out writable.
    Wrapper const fromList = type(name)->genericIf(list({}).get(), true);
    EXPECT_FALSE(fromList->isConst());
    for (Wrapper const& zero : {fromList, type(name)->genericIf(noValue, false)}) {
      // Attribute 2 is an address in both types, so one expected text serves for both.
      EXPECT_EQ(text(zero->attributeOp({2, Op::OpRead}, {}, {})), "'0.0.0.0'");
      // Attribute 0 stands for the whole value. The default test takes no operand, so a string of
      // the wrong type does no harm here.
      EXPECT_TRUE(unbox<bool>(zero->attributeOp({0, Op::OpIsDefault}, str("ignored"), {})));
    }
  }
  // Zero has no name among the states, so it prints as the type and the number.
  EXPECT_EQ(text(type("PeerStatus::State")->genericIf(noValue, false)), "'PeerStatus::State(0)'");
}

TEST(GenericValues, CompareWithTheHeldValueOnTheLeft) {
  // Collects the names of the operations that answer true. The names must stay in the order of the
  // operation numbers, which count up from 256 to 262.
  auto const results = [](Wrapper const& held, Wrapper const& operand) {
    std::string names;
    int op = 256;
    for (char const* name : {"== ", "!= ", "> ", "< ", ">= ", "<= ", "default "}) {
      if (unbox<bool>(held->attributeOp({0, Op::OpId(op++)}, operand, {}))) names += name;
    }
    return names;
  };
  Wrapper const a = make("DefaultPeer", {ip("10.0.0.1"), str("a")});
  Wrapper const b = make("DefaultPeer", {ip("10.0.0.1"), str("b")});
  // The addresses are equal, so the second field decides: "a" is less than "b".
  EXPECT_EQ(results(a, b), "!= < <= ");
  EXPECT_EQ(results(asConst(b), a), "!= > >= ");
  EXPECT_EQ(results(a, a->clone()), "== >= <= ");
  Wrapper const pair = sg("1.0.0.2", "239.0.0.9");
  EXPECT_EQ(results(pair, sg("2.0.0.1", "239.0.0.1")), "!= < <= ");

  EXPECT_FAILURE(results(a, nullptr), typeError("qorOpArg"));
  EXPECT_FAILURE(results(a, pair), typeError("SGPair"));
}

TEST(GenericValues, FieldsAreReadOnly) {
  Wrapper const pair = sg("10.0.0.1", "239.1.1.1");
  EXPECT_EQ(text(get(pair, "gAddr")), "'239.1.1.1'");
  EXPECT_EQ(get(pair, "hash")->type(), Qor::typeOf<unsigned>());
  // A field's box takes its constness from the wrapper it was read through.
  EXPECT_FALSE(get(pair, "sAddr")->isConst());
  EXPECT_TRUE(get(asConst(pair), "sAddr")->isConst());

  EXPECT_FAILURE(set(pair, "sAddr", ip("1.1.1.1")), fails<Qor::OpNotSupportedException>("sAddr"));
  // The unwanted index is reported rather than the write. In the same way, a write through a const
  // wrapper below reports the constness and not the missing support.
  EXPECT_FAILURE(run(pair, "hash", Op::OpWrite, pair), fails<Qor::BadIndexAttrException>("hash"));
  EXPECT_THROW(set(asConst(pair), "sAddr", ip("1.1.1.1")), Qor::ConstException);
  // Attribute 0 takes comparisons but not reads, 1 can't be compared, and 5 is no field of the
  // pair.
  for (Op const op : {Op{0, Op::OpRead}, Op{1, Op::OpEqual}, Op{5, Op::OpRead}}) {
    EXPECT_THROW(pair->attributeOp(op, pair, {}), Qor::UnknownAttrException);
  }
}

TEST(GenericValues, StateAnswersEveryOperationOnItsValueWithACopy) {
  Wrapper const state = type("PeerStatus::State")->genericIf("'listen'", true);
  EXPECT_EQ(state->attributeId("value"), 1);
  // Even a write with an index and a value acts as a read here: both operands are ignored and the
  // state is left alone.
  Wrapper const copy = run(state, "value", Op::OpWrite, str("ignored"), str("ignored"));
  EXPECT_EQ(text(copy), "'listen'");
  // The copy is writable although the state itself is const.
  EXPECT_FALSE(copy->isConst());
  EXPECT_FAILURE(state->attributeOp({2, Op::OpRead}, {}, {}),
                 fails<Qor::UnknownAttrException>("State"));
  EXPECT_THROW(state->attributeId("listen"), Qor::UnknownAttrException);
  // An enumeration is a type of its own and does not unbox as a plain number.
  EXPECT_FAILURE(unbox<unsigned>(state), typeError("State"));
}

TEST(GenericValues, AStateOutOfRangeIsWrittenAsItIs) {
  // Writing the collection with a list of constructor arguments creates the peer and returns its
  // wrapper.
  Wrapper const peer = set(make("Status", {vrf("blue")}), "peerStatus", list({ip("10.0.0.1")}));
  set(peer, "state", type("PeerStatus::State")->genericIf(noValue, false));
  EXPECT_EQ(text(get(peer, "state")), "'PeerStatus::State(0)'");
}

TEST(GenericList, CopiesShareTheValuesAndCountTheirOwnVersions) {
  Wrapper const one = box(1);
  Wrapper const source = list({one, nullptr, str("x")});
  EXPECT_EQ(text(source), "[1, null, 'x']");

  auto copy = unbox<Qor::GenericIf::List>(source).genericIf();
  EXPECT_EQ(copy.size(), 3U);
  EXPECT_EQ(copy.version(), 0U);
  // The same pointer, not an equal value: copying a list shares its elements.
  EXPECT_EQ(copy.begin()->value(), one);

  Qor::GenericIf::List::Queue other;
  // Gives the target a history of seven changes before it is assigned to.
  for (int i = 0; i < 7; ++i) other.enq(nullptr);
  other = copy;
  // Self-assignment has to keep the elements; clearing the target before copying would lose them.
  other = std::as_const(other);
  EXPECT_EQ(other.size(), 3U);
  // Seven enqueues and one assignment make 8. The target goes on with its own count, and assigning
  // it to itself adds nothing.
  EXPECT_EQ(other.version(), 8U);

  // The four holders are one, source, copy and other. Emptying other gives back just its share.
  EXPECT_EQ(one->references(), 4U);
  other.deleteAll();
  EXPECT_EQ(one->references(), 3U);
}

TEST(GenericList, TakesTheValueOfAListThatOnlyItHolds) {
  auto outer = unbox<Qor::GenericIf::List>(list({list({box(1), box(2)})}));
  // A plain reference that owns nothing: the inner list is held only by the element of outer.
  auto const& inner = dynamic_cast<Qor::GenericIf::List_&>(*outer.genericIf().begin()->value());
  // Replacing outer's elements releases the list being read, so the assignment must take the new
  // value before it lets go of the old one. The reference inner must not be used afterwards.
  outer = inner.val();
  EXPECT_EQ(text(box(outer)), "[1, 2]");
}

TEST(GenericList, ALongOneIsReleasedWithoutRecursion) {
  Qor::GenericIf::List::Queue queue;
  // If each element released the next one by a nested call, half a million of them could exhaust
  // the stack.
  for (int i = 0; i < 500'000; ++i) queue.enq(nullptr);
  queue.deleteAll();
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace Reflection
