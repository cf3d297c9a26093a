// The sixteen types of the schema, as the registry walks them.
#pragma once

#include <array>
#include <string_view>

#include "msdp/model/Schema.h"

namespace Routing::Msdp {

using ValueTypes = List<DefaultPeer, SGPair>;

/// In the order in which they are bound to their names.
using SchemaTypes = decltype(List<PeerStatus::State>() + ValueTypes() + EntityTypes());

/// What stands before each type's localName in its qualified name.
inline constexpr std::string_view namespacePrefix = "Routing::Msdp::";

template <class T>
constexpr std::string_view localName() {
  return T::Attr::typeName;
}
template <>
constexpr std::string_view localName<PeerStatus::State>() {
  return "PeerStatus::State";
}

/// An entity type that is no root.
template <class X>
concept CollectionMember = requires(X const& entity) {
  entity.fwkKey();
};

}  // namespace Routing::Msdp
