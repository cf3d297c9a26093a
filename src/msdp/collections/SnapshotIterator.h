// A walk over the members that a ListRaw had when the walk began.
//
// The snapshot holds a reference on each member until it has passed it, so whatever is called on
// the way may link, unlink and release members. It allocates only for a long list.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "msdp/collections/ListRaw.h"
#include "msdp/collections/PtrInterface.h"

namespace Qor {

template <class List>
class SnapshotIterator;

template <class T>
class SnapshotIterator<ListRaw<T>> {
 public:
  explicit SnapshotIterator(ListRaw<T> const& list) {
    if (list.size() > inline_.size()) {
      overflow_ = std::make_unique<T*[]>(list.size());
      current_ = end_ = overflow_.get();
    }
    for (T& member : list) {
      // A member stays linked until its base destructor runs, when it can no longer be called.
      if (member.isDying()) continue;
      member.referencesInc();
      *end_++ = &member;
    }
  }
  SnapshotIterator(SnapshotIterator const&) = delete;
  SnapshotIterator& operator=(SnapshotIterator const&) = delete;
  ~SnapshotIterator() {
    while (*this) releaseCurrent();
  }

  explicit operator bool() const noexcept { return current_ != end_; }
  T& operator*() const noexcept { return **current_; }
  T* operator->() const noexcept { return *current_; }

  /// Passes over members that everybody else has released meanwhile.
  SnapshotIterator& operator++() noexcept {
    do {
      releaseCurrent();
    } while (*this && (*current_)->references() == 1);
    return *this;
  }

 private:
  void releaseCurrent() noexcept { (*current_++)->referencesDec(); }

  std::array<T*, 8> inline_;
  std::unique_ptr<T*[]> overflow_;
  T** current_ = inline_.data();
  T** end_ = inline_.data();
};

}  // namespace Qor
