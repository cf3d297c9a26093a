// Attribute identifiers. They are part of the record format and never change.
#pragma once

#include <cstdint>

namespace Qor {

/// Names an attribute within its type. A type's own attributes count from 258; the negated
/// identifier of a collection names the deletion of one member.
using AttributeId = std::int32_t;

/// The identifiers below 256, which mean the same in every type.
namespace FwkAttr {
inline constexpr AttributeId fwkKey = 0;
inline constexpr AttributeId zeroReferences = 5;
inline constexpr AttributeId isNondestructing = 6;
inline constexpr AttributeId syncMode = 135;
inline constexpr AttributeId creation = 136;
inline constexpr AttributeId memberEnvelope = 144;
inline constexpr AttributeId qorHasAttrLogInterface = 154;
}  // namespace FwkAttr

}  // namespace Qor
