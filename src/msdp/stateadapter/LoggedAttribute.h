// One changeable attribute as a state adapter sees it. Each type has a constant table of these, in
// identifier order, which the flush, the reader and the transactions walk.
#pragma once

#include "msdp/stateadapter/OutputFlow.h"

namespace Routing::Msdp {

struct IncomingRecord;

/// What the write gating needs to know of an attribute.
struct AttributeTag {
  Qor::AttributeId id;
  char const* name;
  std::uint64_t bit;
};

template <class A>
inline constexpr AttributeTag tagOf = {A::id, A::name, dirtyBit<A>};

struct LoggedAttribute : AttributeTag {
  Kind kind;
  /// The record that announces the entity carries it.
  bool isArgument;

  /// Calls the adapter's change handler; `key` points to a collection's key.
  void (*handle)(StateAdapter& adapter, void const* key);
  /// Reads the payload of one of its records.
  void (*read)(StateAdapter& adapter, IncomingRecord const& record);

  /// Strings and collections: writes what is owed, and says whether its turn is over.
  bool (*transfer)(StateAdapter& adapter) = nullptr;
  /// Collections: marks the members at a begin, and sweeps them at a commit.
  void (*transact)(StateAdapter& adapter, Qor::StreamAdapter::AttrTransactionType type) = nullptr;
  /// Children: takes their adapters off the output.
  void (*detachChildren)(StateAdapter& adapter,
                         Qor::Ptr<Qor::NboAttrLog::Out> const& out) = nullptr;
  /// Children: announces one; a child of another type is an exception.
  void (*attachChild)(StateAdapter& adapter, Qor::Entity& child) = nullptr;

  /// By its identifier or, for a collection, by the negated one.
  bool isNamedBy(Qor::AttributeId other) const {
    return other == id || (other == -id && isCollection(kind));
  }
};

}  // namespace Routing::Msdp
