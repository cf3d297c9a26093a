// The descriptors of value types.
#pragma once

#include "msdp/platform/qor/generic/Box.h"

namespace Qor {

/// Puts a T, given by its address or as a text, into a `Wrapper`.
template <class T, class Wrapper>
class BoxingType : public QorType {
 public:
  using QorType::genericIf;
  Ptr<GenericIf> genericIf(void const* value, bool isConst) const final {
    return makePtr<Wrapper>(valueAt<T>(value), isConst);
  }
  Ptr<GenericIf> genericIf(String8 const& text, bool isConst) const final {
    if constexpr (std::same_as<T, GenericIf::List>) {
      return QorType::genericIf(text, isConst);
    } else {
      return makePtr<Wrapper>(strepToValue<T>(text), isConst);
    }
  }

 protected:
  explicit BoxingType(Name const& name) : QorType(name, nullptr, nullptr, {}) {}
};

/// The descriptor of a plain value without attributes: a number, a string, an address.
template <class T, class Wrapper = Box<T>>
class ValueType final : public BoxingType<T, Wrapper> {
 public:
  /// For T's accessor, and nobody else: makes and binds the descriptor at the first call.
  static QorType const* instance(std::string_view qualifiedName) {
    static QorType const* const type = new ValueType(qualifiedName);
    return type;
  }

 private:
  explicit ValueType(std::string_view qualifiedName)
      : BoxingType<T, Wrapper>(qualifiedName.substr(qualifiedName.rfind(':') + 1)) {
    this->sizeIs(sizeof(T));
    this->isValueIs(true);
    this->hasGenericIfSupportIs(true);
    QorType::typeNodeIs(this, qualifiedName);
  }
};

}  // namespace Qor
