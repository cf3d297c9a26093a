// Boxes: the wrappers of values. A box holds its own copy, and hears nothing.
#pragma once

#include <cstring>

#include "msdp/collections/TextForm.h"
#include "msdp/platform/qor/generic/GenericIf.h"
#include "msdp/platform/qor/types/Builtin.h"
#include "msdp/platform/qor/types/QorType.h"

namespace Qor {

/// The T at this address; the zero of T for null.
template <class T>
T valueAt(void const* address) {
  if (!address) return T();
  if constexpr (std::is_arithmetic_v<T>) {
    // long and long long may share a descriptor, but one must not be read as the other.
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
  } else {
    return *static_cast<T const*>(address);
  }
}

/// A new wrapper of a copy of the value.
template <class T>
Ptr<GenericIf> box(T const& value, bool isConst = false) {
  return typeOf<T>()->genericIf(static_cast<void const*>(&value), isConst);
}

/// The value in a box. A wrapper of another type is a TypeException with that type's name; null is
/// one with `name`.
template <class T>
T unbox(Ptr<GenericIf const> const& wrapper, char const* name = "value") {
  if (!wrapper) GenericIf::throwTypeException(name);
  return valueAt<T>(wrapper->voidPtrIs(typeOf<T>()));
}

/// The base of `Derived`, the box of a T.
template <class T, class Derived>
class BoxOf : public GenericIf {
 public:
  BoxOf(T value, bool isConst) : GenericIf(isConst), value_(std::move(value)) {
    GenericIf::isRegisteredNotifieeIs(true);
  }

  T const& val() const { return value_; }
  /// Also of a const box. Notifies nobody.
  void valIs(T value) { value_ = std::move(value); }

  QorType const* type() const final { return typeOf<T>(); }
  void const* voidPtrIs(Ptr<QorType const> const& wanted) const final {
    if (wanted != type()) throwNotOfType();
    return &value_;
  }
  String8 strRep() const final { return valueToStrep(value_); }
  using GenericIf::clone;
  Ptr<GenericIf> clone() final { return makePtr<Derived>(value_, isConst()); }

 private:
  T value_;
};

/// The box of a value that has no attributes.
template <class T>
class Box final : public BoxOf<T, Box<T>> {
 public:
  using BoxOf<T, Box>::BoxOf;
};

}  // namespace Qor
