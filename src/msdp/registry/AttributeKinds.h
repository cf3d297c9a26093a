// The flags with which each kind of attribute is registered.
//
// Bits of the 64-bit word, low half first, that tell the kinds apart:
//   1, 6, 56  can be changed       23, 24  collection       36  constant
//   3         constructor argument 26      queue            53  enumerator
//   13        reached virtually    27, 60  child entities   62  has no setter
#pragma once

#include "msdp/model/Attribute.h"
#include "msdp/platform/qor/types/QorAttr.h"

namespace Routing::Msdp {

struct KindFlags {
  Qor::QorAttr::AttrFlags flags;
  Qor::QorAttr::QorAttrIntrospectionFlags introspection;
};

namespace Flags {
// clang-format off
//                                                low         high        introspection
inline constexpr KindFlags writable            {{0x00220143, 0x01000400}, 2};
inline constexpr KindFlags virtualWritable     {{0x00222143, 0x01000400}, 2};
inline constexpr KindFlags argument            {{0x0022014b, 0x01000400}, 2};
inline constexpr KindFlags virtualArgument     {{0x0022214b, 0x01000400}, 2};
inline constexpr KindFlags key                 {{0x00220109, 0x40000400}, 2};
inline constexpr KindFlags constant            {{0x00220001, 0x40000410}, 0};
inline constexpr KindFlags isNondestructing    {{0x00002043, 0x01000000}, 0};
inline constexpr KindFlags hasAttrLogInterface {{0x00022001, 0x00000400}, 8};
inline constexpr KindFlags fwkKey              {{0x00200001, 0x00000400}, 0};
inline constexpr KindFlags computed            {{0x00220001, 0x00000400}, 0};
inline constexpr KindFlags values              {{0x01a20143, 0x01000400}, 2};
inline constexpr KindFlags queue               {{0x05a20143, 0x01000400}, 2};
inline constexpr KindFlags children            {{0x09a20143, 0x11000400}, 0};
inline constexpr KindFlags enumerator          {{0x00020001, 0x40200400}, 0};
// clang-format on
}  // namespace Flags

/// The flags of a row of an attribute table.
template <class A>
requires(isRegistered(A::kind)) constexpr KindFlags flagsOf() {
  switch (A::kind) {
    case Kind::Key: return Flags::key;
    case Kind::Default: return Flags::constant;
    case Kind::Computed: return Flags::computed;
    case Kind::VirtualScalar:
      return isArgument<A> ? Flags::virtualArgument : Flags::virtualWritable;
    case Kind::Queue: return Flags::queue;
    case Kind::Values: return Flags::values;
    case Kind::Children: return Flags::children;
    default: return isArgument<A> ? Flags::argument : Flags::writable;
  }
}

}  // namespace Routing::Msdp
