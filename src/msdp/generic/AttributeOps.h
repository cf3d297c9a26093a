// The generic operations on an attribute: one rule for each kind.
//
// A rule reads all that it was given before it touches the entity, so a failed call changes
// nothing.
#pragma once

#include <tuple>

#include "msdp/model/Attribute.h"
#include "msdp/platform/qor/Entity.h"
#include "msdp/platform/qor/generic/List.h"

namespace Routing::Msdp {

using Op = Qor::GenericIf::AttributeOp;
using Boxed = Qor::Ptr<Qor::GenericIf>;
using BoxedConst = Qor::Ptr<Qor::GenericIf const>;

/// One call of attributeOp on one attribute.
struct Request {
  void needNoIndex() const {
    if (index) Qor::GenericIf::throwBadIndexAttrException(name);
  }
  [[noreturn]] void refuse() const {
    Qor::GenericIf::throwOpNotSupportedException(name, op, false);
  }

  char const* name;
  Op::OpId op;
  BoxedConst index;
  BoxedConst value;
  bool isConst;
};

/// The wrapper of a value or of a child entity; null for no child.
template <class T>
Boxed wrap(T const& value, bool isConst) {
  return Qor::box(value, isConst);
}
template <class X>
Boxed wrap(Qor::Ptr<X> const& child, bool isConst) {
  return Qor::QorType::genericIf(static_cast<Qor::PtrInterface*>(child.get()), isConst);
}

/// The arguments of X's constructor, as a tuple. `name` is for the error of one too many.
template <class X>
auto readArguments(Qor::ArgumentReader& reader, char const* name) {
  auto arguments = X::Attr::Arguments::apply([&]<class... Arguments>() {
    return std::tuple<ValueOf<Arguments>...>{reader.next<ValueOf<Arguments>>(Arguments::name)...};
  });
  reader.needEnd(name);
  return arguments;
}

/// A key of collection A. A missing one goes by the name of the child's first argument.
template <class A>
KeyOf<A> unboxKey(BoxedConst const& key) {
  char const* name = "qor_index";
  if constexpr (A::kind == Kind::Children) name = keyNameOf<typename ValueOf<A>::Member>;
  return Qor::unbox<KeyOf<A>>(key, name);
}

/// An entity's scalar, key or default, or a value's field.
template <class A>
Boxed singleOp(auto& owner, Request const& request) {
  request.needNoIndex();
  if (request.op == Op::OpRead) return wrap(A::get(owner), request.isConst);
  if constexpr (isChangeable(A::kind)) {
    if (request.op == Op::OpWrite) {
      A::set(owner, Qor::unbox<ValueOf<A>>(request.value, A::name));
      return nullptr;
    }
  }
  request.refuse();
}

/// What every collection answers.
template <class A>
Boxed collectionOp(typename A::Owner& owner, Request const& request) {
  auto const& collection = A::get(owner);
  auto const key = [&] { return unboxKey<A>(request.index); };
  switch (request.op) {
    case Op::OpRead: return wrap(A::get(owner, key()), request.isConst);
    case Op::OpCount: return wrap(static_cast<std::uint32_t>(collection.size()), request.isConst);
    case Op::OpVersion: return wrap(collection.version(), request.isConst);
    case Op::OpContains: return wrap(collection[key()] != nullptr, request.isConst);
    case Op::OpDelete: return wrap(A::del(owner, key()), request.isConst);
    default: request.refuse();
  }
}

template <class A>
Boxed childrenOp(typename A::Owner& owner, Request const& request) {
  if (request.op != Op::OpWrite) return collectionOp<A>(owner, request);
  request.needNoIndex();
  Qor::ArgumentReader reader(request.value);
  auto const childIs = [&](auto const&... arguments) { return A::set(owner, arguments...); };
  return wrap(std::apply(childIs, readArguments<typename ValueOf<A>::Member>(reader, A::name)),
              request.isConst);
}

template <class A>
Boxed valuesOp(typename A::Owner& owner, Request const& request) {
  if (request.op != Op::OpWrite) return collectionOp<A>(owner, request);
  auto const key = unboxKey<A>(request.index);
  A::set(owner, key, Qor::unbox<typename ValueOf<A>::Value>(request.value, A::name));
  return nullptr;
}

template <class A>
Boxed queueOp(typename A::Owner& owner, Request const& request) {
  if (request.op == Op::OpDequeue) return wrap(A::deq(owner), request.isConst);
  if (request.op != Op::OpEnqueue) return valuesOp<A>(owner, request);
  A::enq(owner, Qor::unbox<typename ValueOf<A>::Value>(request.value, A::name));
  return nullptr;
}

/// The rule for A's kind, on an entity that has A.
template <class A>
Boxed entityOp(Qor::Entity& entity, Request const& request) {
  auto& owner = static_cast<typename A::Owner&>(entity);
  if constexpr (A::kind == Kind::Children) {
    return childrenOp<A>(owner, request);
  } else if constexpr (A::kind == Kind::Values) {
    return valuesOp<A>(owner, request);
  } else if constexpr (A::kind == Kind::Queue) {
    return queueOp<A>(owner, request);
  } else {
    return singleOp<A>(owner, request);
  }
}

}  // namespace Routing::Msdp
