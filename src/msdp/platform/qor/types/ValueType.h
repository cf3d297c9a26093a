// The descriptor of a plain value without attributes: a number, a string, an address.
#pragma once

#include "msdp/platform/qor/types/QorType.h"

namespace Qor {

template <class T>
class ValueType final : public QorType {
 public:
  /// For T's accessor, and nobody else: makes and binds the descriptor at the first call.
  static QorType const* instance(std::string_view qualifiedName) {
    static QorType const* const type = new ValueType(qualifiedName);
    return type;
  }

 private:
  explicit ValueType(std::string_view qualifiedName)
      : QorType(qualifiedName.substr(qualifiedName.rfind(':') + 1), nullptr, nullptr, {}) {
    sizeIs(sizeof(T));
    isValueIs(true);
    hasGenericIfSupportIs(true);
    typeNodeIs(this, qualifiedName);
  }
};

}  // namespace Qor
