/*
 * Enforces the size limit of a VRF name and hands its text and stream forms on to the string
 * inside.
 */
#include "msdp/platform/obu/VrfName.h"

#include <ostream>

namespace L3 {

VrfName::VrfName(Qor::String8 bytes) : bytes_(std::move(bytes)) {
  constexpr std::size_t maxSize = 100;
  // The member is measured because the parameter has been moved from. A name of 100 bytes passes
  // and one of 101 throws.
  if (bytes_.size() > maxSize) Qor::throwRangeException("VrfName::bytes > 100 not allowed");
}

Qor::String8 valueToStrep(VrfName const& name) { return Qor::valueToStrep(name.bytes()); }

VrfName sequenceToValue(Qor::String8::IteratorConst& it, Qor::String8::IteratorConst const& end,
                        VrfName*) {
  // The string converts through the VrfName constructor, so parsed text meets the same limit.
  return Qor::sequenceToValue(it, end, static_cast<Qor::String8*>(nullptr));
}

std::ostream& operator<<(std::ostream& stream, VrfName const& name) {
  return stream << name.bytes();
}

}  // namespace L3
