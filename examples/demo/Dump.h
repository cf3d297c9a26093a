// The whole state of a tree as text, for comparing trees that live in different processes. It goes
// by the attribute tables, so it names no attribute itself.
#pragma once

#include <ostream>

#include "msdp/Msdp.h"

template <class X>
void dump(std::ostream& out, X const& entity) {
  using Routing::Msdp::Kind;
  X::Attr::All::forEach([&]<class A>() {
    auto const& value = A::get(entity);
    out << A::name << ' ' << std::hexfloat;
    if constexpr (A::kind == Kind::Children) {
      for (auto const& child : value) dump(out << child.name() << '\n', child);
    } else if constexpr (isCollection(A::kind)) {
      for (auto at = value.begin(); at; ++at) out << at.key() << '=' << at->value() << ' ';
    } else if constexpr (A::kind == Kind::QueueIndices) {
      out << value.headIndex() << ' ' << value.nextIndex();
    } else {
      out << value;
    }
    out << '\n';
  });
}
