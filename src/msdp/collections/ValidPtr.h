// A counted pointer that is checked to be non-null when it is made.
#pragma once

#include "msdp/collections/Exception.h"
#include "msdp/collections/Ptr.h"

namespace Qor {

template <class T>
class ValidPtr : public Ptr<T> {
 public:
  ValidPtr(Ptr<T> pointer) : Ptr<T>(std::move(pointer)) {
    if (!*this) throwRangeException("null ValidPtr");
  }
};

}  // namespace Qor
