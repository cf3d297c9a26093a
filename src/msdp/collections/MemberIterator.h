// What the iterators of HashMap and LinkQueue have in common: a counted reference to the member
// they stand on, which therefore stays readable after it has left its collection.
#pragma once

#include <iterator>

#include "msdp/collections/Ptr.h"

namespace Qor {

/// `Derived` supplies advance().
template <class Derived, class T>
class MemberIterator {
 public:
  /// The current member; null at the end.
  T* ptr() const noexcept { return current_.get(); }
  T& operator*() const noexcept { return *current_; }
  T* operator->() const noexcept { return current_.get(); }
  explicit operator bool() const noexcept { return static_cast<bool>(current_); }
  bool operator==(std::default_sentinel_t) const noexcept { return !current_; }

  Derived& operator++() {
    auto& self = static_cast<Derived&>(*this);
    self.advance();
    return self;
  }

 protected:
  Ptr<T> current_;
};

}  // namespace Qor
