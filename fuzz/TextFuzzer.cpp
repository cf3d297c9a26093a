// Any text, into every parser. It is refused with a RangeException, or gives a value that prints
// and parses back equal.

#include "Require.h"
#include "Samples.h"

namespace Fuzz {
namespace {

using namespace Routing::Msdp;

template <class T>
void requireRoundTrip(Qor::String8 const& text) {
  std::optional<T> value;
  try {
    value = Qor::strepToValue<T>(text);
  } catch (Qor::RangeException const&) {
    return;
  }
  Qor::String8 const printed = valueToStrep(*value);
  requireEqual(Qor::strepToValue<T>(printed) == *value, true, printed.charPtr());
}

/// Through a descriptor, which is the only way to the parsers of numbers.
void requireRoundTrip(Qor::QorType const* type, Qor::String8 const& text) {
  Qor::String8 printed;
  try {
    printed = type->genericIf(text, true)->strRep();
  } catch (Qor::RangeException const&) {
    return;
  }
  requireEqual(type->genericIf(printed, true)->strRep(), printed, "a text form reads back");
}

void requireOneSpelling(Qor::String8 const& dotted) {
  try {
    requireEqual(Velmo::IpAddr(dotted.view()).dotted(), dotted, "an address has one spelling");
  } catch (Qor::RangeException const&) {
  }
}

/// Makes Entity(1) to Entity(4) live, and Entity(5) dead.
Samples numberedEntities() {
  Samples const samples;
  for (auto const& root : samples.roots()) valueToStrep(root);
  valueToStrep(configFactory("gone"));
  return samples;
}

void run(Qor::String8 const& text) {
  static Samples const live = numberedEntities();
  List<Qor::String8, L3::VrfName, Velmo::IpAddr, Velmo::Prefix, SGPair, DefaultPeer,
       PeerStatus::State, Qor::Ptr<Qor::Entity>, Qor::Ptr<ConfigColl>>::forEach([&]<class T>() {
    requireRoundTrip<T>(text);
  });
  List<bool, double, std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t, std::int32_t,
       std::int64_t, Qor::Name, SGPair, PeerStatus::State, StatusColl>::forEach([&]<class T>() {
    requireRoundTrip(Qor::typeOf<T>(), text);
  });
  requireOneSpelling(text);
}

}  // namespace
}  // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Fuzz::run(std::string_view(reinterpret_cast<char const*>(data), size));
  return 0;
}
