// The sixteen types of the schema, as the registry walks them.
#pragma once

#include <array>
#include <string_view>

#include "msdp/model/Schema.h"

namespace Routing::Msdp {

using ValueTypes = List<DefaultPeer, SGPair>;

/// In the order in which they are bound to their names.
using SchemaTypes = decltype(List<PeerStatus::State>() + ValueTypes() + EntityTypes());

/// What follows namespacePrefix in the type's qualified name.
template <class T>
constexpr std::string_view localName() {
  return T::Attr::typeName;
}
template <>
constexpr std::string_view localName<PeerStatus::State>() {
  return "PeerStatus::State";
}

}  // namespace Routing::Msdp
