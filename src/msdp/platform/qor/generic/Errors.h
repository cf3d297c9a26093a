// What the generic interface throws. Each is raised before anything has been changed.
#pragma once

#include "msdp/collections/Exception.h"

namespace Qor {

/// A modifying operation on a const wrapper.
class QOR_EXPORT ConstException : public Exception {
 public:
  using Exception::Exception;
};

/// An index, a value or an argument that is missing or of another type.
class QOR_EXPORT TypeException : public Exception {
 public:
  using Exception::Exception;
};

/// An index where none is taken.
class QOR_EXPORT BadIndexAttrException : public Exception {
 public:
  using Exception::Exception;
};

/// More arguments than the constructor takes.
class QOR_EXPORT UnknownArgException : public Exception {
 public:
  using Exception::Exception;
};

/// An identifier or a name that the type does not have.
class QOR_EXPORT UnknownAttrException : public Exception {
 public:
  using Exception::Exception;
};

/// An operation that this kind of attribute does not have.
class QOR_EXPORT OpNotSupportedException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace Qor
