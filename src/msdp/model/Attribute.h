// Attribute tables, and the descriptors that are made from them.
//
// Each type's header states its attributes once, as rows of a macro:
//
//   ROW(kind, identifier, name, Name)
//
// The rows become descriptors, Type::Attr::Name, over which registration, mirroring and reflection
// are written once per kind. A row says no more than that: the value's type follows from the
// reader, and whether the attribute is a constructor argument from the type's argument list.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "msdp/collections/AttributeId.h"

namespace Routing::Msdp {

enum class Kind {
  Key,            ///< Given to the constructor and never changed.
  Default,        ///< A constant of the type.
  Computed,       ///< Follows from the other fields of a value.
  Scalar,         ///< One value with a setter.
  VirtualScalar,  ///< A Scalar whose setter is virtual.
  String,         ///< A Scalar that may be long, and so travels in chunks.
  QueueIndices,   ///< The two indices of the type's queue. Mirrored, but not reflected.
  Queue,          ///< Values in order, by index.
  Values,         ///< Values by key.
  Children,       ///< Entities by key, owned by this one.
};

/// Its changes are notified and mirrored.
constexpr bool isChangeable(Kind kind) {
  return kind != Kind::Key && kind != Kind::Default && kind != Kind::Computed;
}
/// It is a hash map.
constexpr bool isKeyed(Kind kind) { return kind == Kind::Values || kind == Kind::Children; }
constexpr bool isCollection(Kind kind) { return kind == Kind::Queue || isKeyed(kind); }
/// It has a name by which reflection finds it.
constexpr bool isRegistered(Kind kind) { return kind != Kind::QueueIndices; }

/// A list of descriptors, or of types.
template <class... Items>
struct List {
  static constexpr std::size_t size = sizeof...(Items);
  template <class Item>
  static constexpr bool contains = (std::is_same_v<Item, Items> || ...);

  /// Calls `visit.template operator()<Item>()` for each item, in order.
  static constexpr void forEach([[maybe_unused]] auto&& visit) {
    (visit.template operator()<Items>(), ...);
  }
  /// Gives `visit.template operator()<Items...>()`.
  static constexpr decltype(auto) apply(auto&& visit) {
    return visit.template operator()<Items...>();
  }

  template <class... More>
  constexpr List<Items..., More...> operator+(List<More...>) const {
    return {};
  }
};

/// What every descriptor has, beside the names that MSDP_ATTRIBUTE_DESCRIPTOR spells.
template <class OwnerType, Kind rowKind, Qor::AttributeId rowId>
struct Attribute {
  /// The type whose table has the row.
  using Owner = OwnerType;
  static constexpr Kind kind = rowKind;
  static constexpr Qor::AttributeId id = rowId;
};

/// Gives the rows back. Of two with one identifier, the second would never reach a mirror.
template <class... Rows>
constexpr auto inIdentifierOrder(List<Rows...> rows) {
  static_assert(
      [last = -1]() mutable { return ((std::exchange(last, Rows::id) < Rows::id) && ...); }(),
      "a table's identifiers must strictly increase, inherited rows included");
  return rows;
}

/// What the attribute's reader gives. A collection has the types Key, Value and Member.
template <class A>
using ValueOf = std::remove_cvref_t<decltype(A::get(std::declval<typename A::Owner const&>()))>;

template <class A>
using KeyOf = typename ValueOf<A>::Key;

/// Whether the type that declares the attribute takes it in its constructor.
template <class A>
inline constexpr bool isArgument = A::Owner::Attr::Arguments::template contains<A>;

/// An entity type that is no root.
template <class X>
concept CollectionMember = requires(X const& entity) {
  entity.fwkKey();
};

/// The name of the key of such a type, which is its first constructor argument.
template <class X>
inline constexpr char const* keyNameOf = X::Attr::Arguments::apply([]<class Key, class...>() {
  return Key::name;
});

}  // namespace Routing::Msdp

/// One row's descriptor. Its operations are templates, so only those that suit its kind are used.
#define MSDP_ATTRIBUTE_DESCRIPTOR(kind, id, attr, Name)                                      \
  struct Name : ::Routing::Msdp::Attribute<Owner, ::Routing::Msdp::Kind::kind, id> {         \
    static constexpr char const* name = #attr;                                               \
    static decltype(auto) get(auto const& owner, auto const&... key) {                       \
      return owner.attr(key...);                                                             \
    }                                                                                        \
    static decltype(auto) set(auto& owner, auto const&... args) {                            \
      return owner.attr##Is(args...);                                                        \
    }                                                                                        \
    static decltype(auto) del(auto& owner, auto const& key) { return owner.attr##Del(key); } \
    static void enq(auto& owner, auto const& value) { owner.attr##Enq(value); }              \
    static decltype(auto) deq(auto& owner) { return owner.attr##Deq(); }                     \
    static void restore(auto& owner, auto const&... args) { owner.attr##Restore(args...); }  \
    static void handle(auto& reactor, auto const&... key) { reactor.on##Name(key...); }      \
  };

#define MSDP_ATTRIBUTE_LIST_ITEM(kind, id, attr, Name) +::Routing::Msdp::List<Name>()

/// The inside of a type's `Attr`: the descriptors, their list Own, and the constructor's Arguments.
#define MSDP_ATTRIBUTE_DESCRIPTORS(Type, TABLE, ...)                                          \
  using Owner = Type;                                                                         \
  static constexpr char const* typeName = #Type;                                              \
  TABLE(MSDP_ATTRIBUTE_DESCRIPTOR)                                                            \
  using Own =                                                                                 \
      decltype(inIdentifierOrder(::Routing::Msdp::List<>() TABLE(MSDP_ATTRIBUTE_LIST_ITEM))); \
  using Arguments = ::Routing::Msdp::List<__VA_ARGS__>;

// Where a row must be spelled differently by kind:
//   MSDP_FOR_##kind(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN)
// gives the one of the six macro names that applies.
#define MSDP_FOR_Key(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) FIXED
#define MSDP_FOR_Default(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) FIXED
#define MSDP_FOR_Scalar(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) SINGLE
#define MSDP_FOR_VirtualScalar(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) SINGLE
#define MSDP_FOR_QueueIndices(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) SINGLE
#define MSDP_FOR_String(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) STRING
#define MSDP_FOR_Queue(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) QUEUE
#define MSDP_FOR_Values(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) VALUES
#define MSDP_FOR_Children(FIXED, SINGLE, STRING, QUEUE, VALUES, CHILDREN) CHILDREN
#define MSDP_NOTHING(...)
