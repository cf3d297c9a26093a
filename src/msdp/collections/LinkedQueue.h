// A singly linked queue of counted values, without indices.
//
// The queue holds one reference on each element, and each element one on its value. Appending is
// constant time. A copy has elements of its own, which share the values.
#pragma once

#include <cstdint>
#include <utility>

#include "msdp/collections/MemberIterator.h"

namespace Qor {

template <class T, class Pointee, class V>
class LinkedQueue;

/// The base of T, the element of a LinkedQueue of V.
template <class T, class V>
class LinkedQueueElement : public PtrInterface {
 public:
  explicit LinkedQueueElement(V value) : value_(std::move(value)) {}

  V const& value() const noexcept { return value_; }
  T* next() const noexcept { return next_.get(); }

 private:
  template <class, class, class>
  friend class LinkedQueue;

  V value_;
  Ptr<T> next_;
};

/// `V` is a counted pointer to a `Pointee`.
template <class T, class Pointee, class V>
class LinkedQueue {
 public:
  /// A walk ends when the queue is emptied under it.
  class Iterator : public MemberIterator<Iterator, T> {
   public:
    explicit Iterator(LinkedQueue const* queue) { this->current_ = queue->head_; }

    /// Does nothing at the end.
    void advance() {
      if (this->current_) this->current_ = this->current_->next();
    }
  };
  using IteratorConst = Iterator;

  LinkedQueue() = default;
  LinkedQueue(LinkedQueue const& other) : LinkedQueue() {
    for (T const& element : other) enq(element.value());
    version_ = 0;
  }
  LinkedQueue& operator=(LinkedQueue const& other) {
    if (this == &other) return *this;
    // The old elements go last: one of them may be all that keeps `other` alive.
    LinkedQueue copy(other);
    std::swap(head_, copy.head_);
    std::swap(tail_, copy.tail_);
    std::swap(count_, copy.count_);
    ++version_;
    return *this;
  }
  ~LinkedQueue() { deleteAll(); }

  std::size_t size() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }
  /// Grows with every change.
  std::uint32_t version() const noexcept { return version_; }

  Iterator begin() const { return Iterator(this); }
  std::default_sentinel_t end() const noexcept { return {}; }

  void enq(V value) {
    Ptr<T>& link = tail_ ? tail_->next_ : head_;
    link = makePtr<T>(std::move(value));
    tail_ = link.get();
    ++version_;
    ++count_;
  }

  void deleteAll() noexcept {
    Ptr<T> rest = std::move(head_);
    tail_ = nullptr;
    ++version_;
    count_ = 0;
    // One by one: releasing the head would release the rest by recursion.
    while (rest) rest = std::move(rest->next_);
  }

 private:
  std::uint32_t version_ = 0;
  std::uint32_t count_ = 0;
  Ptr<T> head_;
  T* tail_ = nullptr;
};

}  // namespace Qor
