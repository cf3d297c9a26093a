// The counted pointer. It is one raw pointer wide; the count lives in the object (PtrInterface),
// so a Ptr can be made from a plain pointer to any live object.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "msdp/collections/PtrInterface.h"

namespace Qor {

/// T is U, one of its bases, or either with const added.
template <class U, class T>
concept ViewableAs = std::convertible_to<U*, T*>;

template <class T>
class Ptr {
 public:
  Ptr() noexcept = default;
  Ptr(std::nullptr_t) noexcept {}

  /// Takes a reference of its own. For a new object use makePtr, which adopts the creator's.
  Ptr(T* object) noexcept : object_(object) {
    if (object_) object_->referencesInc();
  }
  Ptr(Ptr const& other) noexcept : Ptr(other.object_) {}
  Ptr(Ptr&& other) noexcept : object_(other.release()) {}

  template <ViewableAs<T> U>
  Ptr(Ptr<U> const& other) noexcept : Ptr(other.get()) {}
  template <ViewableAs<T> U>
  Ptr(Ptr<U>&& other) noexcept : object_(other.release()) {}

  ~Ptr() {
    if (object_) object_->referencesDec();
  }

  /// The old object is released last, so its destructor already sees the new value.
  Ptr& operator=(Ptr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  void ptrAssign(T* object) noexcept {
    if (object != object_) *this = Ptr(object);
  }

  /// Takes over a reference that the caller holds.
  static Ptr adopt(T* object) noexcept {
    Ptr result;
    result.object_ = object;
    return result;
  }

  T* get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }

  template <class U>
  bool operator==(Ptr<U> const& other) const noexcept {
    return object_ == other.get();
  }
  bool operator==(T const* other) const noexcept { return object_ == other; }

 private:
  template <class U>
  friend class Ptr;

  T* release() noexcept { return std::exchange(object_, nullptr); }

  T* object_ = nullptr;
};

template <class T, class... Args>
Ptr<T> makePtr(Args&&... args) {
  return Ptr<T>::adopt(new T(std::forward<Args>(args)...));
}

/// The object as a T, or null when it is none.
template <class T, class U>
Ptr<T> dynamicCast(Ptr<U> const& pointer) {
  return dynamic_cast<T*>(pointer.get());
}

}  // namespace Qor
