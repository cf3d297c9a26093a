// Chooses an attribute's writers and reader by its kind, and makes a type's table of them.
#pragma once

#include <array>

#include "msdp/attrlog/ChildLog.h"
#include "msdp/attrlog/QueueLog.h"
#include "msdp/attrlog/ScalarLog.h"
#include "msdp/attrlog/StringLog.h"

namespace Routing::Msdp {

// Any kind without a specialization below is logged as a scalar, so a new kind that needs more
// must get its own here.
template <class A, Kind = A::kind>
struct AttributeLog : ScalarLog<A> {};
template <class A>
struct AttributeLog<A, Kind::String> : StringLog<A> {};
template <class A>
struct AttributeLog<A, Kind::Queue> : QueueLog<A> {};
template <class A>
struct AttributeLog<A, Kind::Values> : ValueLog<A> {};
template <class A>
struct AttributeLog<A, Kind::Children> : ChildLog<A> {};

template <class A>
constexpr LoggedAttribute describeLogged() {
  using Log = AttributeLog<A>;
  // The key's type is erased to fit one table. A collection's caller must pass a pointer to a
  // KeyOf<A>; for the others the flush passes null.
  auto const handle = [](StateAdapter& adapter, [[maybe_unused]] void const* key) {
    if constexpr (isCollection(A::kind)) {
      callHandler<A>(adapter, *static_cast<KeyOf<A> const*>(key));
    } else {
      callHandler<A>(adapter);
    }
  };
  LoggedAttribute row{tagOf<A>, A::kind, isArgument<A>, handle, Log::read};
  // A missing transfer is a signal: flushAttribute then calls the handler if the dirty bit is set.
  if constexpr (A::kind == Kind::String || isCollection(A::kind)) row.transfer = Log::transfer;
  if constexpr (isCollection(A::kind)) row.transact = Log::transact;
  if constexpr (A::kind == Kind::Children) {
    row.detachChildren = Log::detachChildren;
    row.attachChild = Log::attachChild;
  }
  return row;
}

/// X's changeable attributes, with the inherited ones.
template <class X>
inline constexpr auto loggedAttributes = X::Attr::All::apply([]<class... Rows>() {
  // Counts the changeable rows, so that kinds changeable, fixed, changeable give 1 + 0 + 1 = 2
  // entries, just as many as the loop below fills.
  std::array<LoggedAttribute, (std::size_t{isChangeable(Rows::kind)} + ...)> table{};
  std::size_t next = 0;
  X::Attr::All::forEach([&]<class A>() {
    if constexpr (isChangeable(A::kind)) table[next++] = describeLogged<A>();
  });
  return table;
});

}  // namespace Routing::Msdp
