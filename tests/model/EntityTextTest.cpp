// References to entities as text.
#include <gmock/gmock.h>

#include "support/Recorder.h"

namespace Routing::Msdp::Test {
namespace {

using testing::StartsWith;

// The null pointer only tells the overloads which type is wanted.
template <class X>
Qor::Ptr<X> parsed(Qor::String8 const& text) {
  return Qor::strepToValue(text, static_cast<Qor::Ptr<X>*>(nullptr));
}

TEST(EntityText, ReadsBackAsTheSameEntityOrAsNull) {
  auto const blue = configFactory("blue");
  auto const twin = configFactory("blue");
  Qor::String8 const text = valueToStrep(blue);
  EXPECT_EQ(valueToStrep(blue), text);
  // The text does not count as a reference, so it cannot keep the entity alive.
  EXPECT_EQ(blue->references(), 1U);
  // Equal contents do not matter: the text of the twin leads to the twin.
  EXPECT_EQ(parsed<Config>(valueToStrep(twin)), twin);
  EXPECT_EQ(parsed<Config>(text), blue);
  EXPECT_FALSE(parsed<Config>(valueToStrep(Qor::Ptr<Config>())));
}

TEST(EntityText, MustNameTheWantedTypeOrOneDerivedFromIt) {
  auto const remoteSa = remoteSAMsgFactory(sg, rp, peerA);
  auto const plainSa = sAMsgFactory(sg, rp);
  EXPECT_EQ(parsed<SAMsg>(valueToStrep(remoteSa)), remoteSa);
  // A plain message is not a remote one, so the conversion is refused. The count checked below
  // shows that the refusal leaves no reference behind.
  EXPECT_THAT(rangeErrorOf([&] { parsed<RemoteSAMsg>(valueToStrep(plainSa)); }),
              StartsWith("cannot convert"));
  EXPECT_EQ(plainSa->references(), 1U);
}

TEST(EntityText, DiesWithItsEntityEvenWhenTheMemoryIsUsedAgain) {
  // The entity is a temporary and has gone by the end of this line. The next one may get the same
  // memory, so the text must not be built from the address alone.
  Qor::String8 const stale = valueToStrep(configFactory("blue"));
  auto const successor = configFactory("blue");
  EXPECT_NE(valueToStrep(successor), stale);
  EXPECT_THROW(parsed<Config>(stale), Qor::RangeException);
}

TEST(EntityText, NamesNothingWhileItsEntityIsBeingDestroyed) {
  auto config = configFactory("blue");
  config->meshGroupIs("core");
  Qor::String8 const text = valueToStrep(config);
  auto const log = record(config);
  // Runs while the destructor reports the mesh group. A pointer read from the text now would refer
  // to an entity that cannot be saved by it.
  log->reaction = [&] { EXPECT_THROW(parsed<Config>(text), Qor::RangeException); };
  config = nullptr;
  EXPECT_EQ(log->take(), Calls{"onMeshGroup core"});
}

TEST(EntityText, AnyOtherTextIsRefused) {
  auto const config = configFactory("blue");
  Qor::String8 const good = valueToStrep(config);
  // The number in the text is not the address, so an address put in its place must be refused. The
  // other texts cover missing, zero, negative and oversized numbers, a lost bracket and trailing
  // characters.
  auto const address = reinterpret_cast<std::uintptr_t>(config.get());
  for (Qor::String8 const& text : std::initializer_list<Qor::String8>{
           "", "Entity()", "Entity(0)", "Entity(-1)", "Entity(99999999999999999999999)",
           printed("Entity(", address, ")").c_str(), good.substr(0, good.size() - 1), good + " ",
           "nullx"}) {
    EXPECT_THROW(parsed<Config>(text), Qor::RangeException) << text;
  }
}

}  // namespace
}  // namespace Routing::Msdp::Test
