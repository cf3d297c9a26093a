// The descriptors of the types that cannot have an accessor of their own.
#pragma once

#include <concepts>

#include "msdp/collections/String8.h"

namespace Qor {

/// T is bool, double, int, long long, String8, or unsigned char, short, int or long long.
template <class T>
struct QOR_EXPORT Builtin {
  static QorType const* _fwkType();
};

/// The descriptor of any type that has one. An enumeration specialises this.
template <class T>
QorType const* typeOf() {
  if constexpr (requires { T::_fwkType(); }) {
    return T::_fwkType();
  } else if constexpr (std::same_as<T, std::int64_t>) {
    return Builtin<long long>::_fwkType();
  } else if constexpr (std::same_as<T, std::uint64_t>) {
    return Builtin<unsigned long long>::_fwkType();
  } else {
    return Builtin<T>::_fwkType();
  }
}

}  // namespace Qor
