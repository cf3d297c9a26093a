// An entity's constructor arguments, as the creation record and the child-add record carry them.
#pragma once

#include <tuple>

#include "msdp/stateadapter/StateAdapter.h"

namespace Routing::Msdp {

/// A tuple of the values, the key first.
template <class X>
auto argumentsOf(X const& entity) {
  return X::Attr::Arguments::apply([&]<class... A>() { return std::tuple(A::get(entity)...); });
}

/// The same tuple, from a record.
template <class X>
auto nextArguments(Qor::NboAttrLog::In& in) {
  return X::Attr::Arguments::apply([&]<class... A>() {
    // Braces, because only they read from left to right.
    return std::tuple{Qor::NboAttrLog::nextValue<ValueOf<A>>(in)...};
  });
}

template <class X>
void writeArguments(Qor::Ptr<Qor::NboAttrLog::Out> const& out, X const& entity) {
  X::Attr::Arguments::forEach([&]<class A>() { out << A::get(entity); });
}

/// An entity that is there already takes the announced arguments that have setters. Its adapter on
/// the link that announced them hears each as the peer's change.
template <class X, class... Values>
void adoptArguments(X& entity, Qor::Entity::QorNboAttrLogSa& adapter,
                    std::tuple<Values...> const& arguments) {
  auto const adopt = [&]<class A>(A, auto const& value) {
    if constexpr (isChangeable(A::kind)) {
      StateAdapter::HandlingFlowInAnchor const handling(adapter, A::id, false);
      StateAdapter::FlagAnchor const silent(adapter, Qor::AdapterFlag::entityReactorActive);
      A::set(entity, value);
    }
  };
  X::Attr::Arguments::apply([&]<class... A>() {
    std::apply([&](auto const&... value) { (adopt(A(), value), ...); }, arguments);
  });
}

}  // namespace Routing::Msdp
