/*
 * Converts a peer's connection state to and from its name, its quoted text and its number. Both
 * StateInstance overloads refuse what is not one of the five states, and the text parser relies on
 * that, while the output functions also take numbers without a name.
 */
#include "msdp/model/PeerStatus.h"

#include <algorithm>

namespace Routing::Msdp {

PeerStatus::State PeerStatus::StateInstance(unsigned number) {
  auto const state = static_cast<State>(number);
  if (!isEnumerator(state)) Qor::throwRangeException("PeerStatus::State");
  return state;
}

PeerStatus::State PeerStatus::StateInstance(Qor::String8 const& name) {
  auto const* const found = std::find(stateNames.begin(), stateNames.end(), name.view());
  if (found == stateNames.end()) Qor::throwRangeException("State");
  // The names start at `inactive`, which is 1, so "connecting" at index 2 gives 3.
  return static_cast<State>(inactive + (found - stateNames.begin()));
}

Qor::String8 stringValue(PeerStatus::State state) {
  // Must come before the lookup: for 0 the index 0 - 1 would wrap to 4294967295.
  if (!isEnumerator(state)) return Qor::format("PeerStatus::State(%d)", static_cast<int>(state));
  return PeerStatus::stateNames[state - PeerStatus::inactive];
}

Qor::String8 valueToStrep(PeerStatus::State const& state) { return "'" + stringValue(state) + "'"; }

PeerStatus::State sequenceToValue(Qor::String8::IteratorConst& it,
                                  Qor::String8::IteratorConst const& end, PeerStatus::State*) {
  // A string that names no state throws here too.
  return PeerStatus::StateInstance(
      Qor::sequenceToValue(it, end, static_cast<Qor::String8*>(nullptr)));
}

std::ostream& operator<<(std::ostream& stream, PeerStatus::State const& state) {
  return stream << stringValue(state);
}

Qor::Ptr<Qor::NboAttrLog::Out> const& operator<<(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
                                                 PeerStatus::State state) {
  return out << static_cast<std::int32_t>(state);
}

}  // namespace Routing::Msdp
