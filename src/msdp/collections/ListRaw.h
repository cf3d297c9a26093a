// A singly linked list whose links live in its members: an entity's notifiees.
//
// The list owns nothing and allocates nothing; a member unlinks itself before it goes. Linking at
// either end is constant time, unlinking walks from the head. To call members that may change the
// list, walk a SnapshotIterator.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace Qor {

template <class T>
class ListRaw;

/// The base that gives T its link.
template <class T>
class ListRawMember {
  friend class ListRaw<T>;
  mutable T* next_ = nullptr;
};

template <class T>
class ListRaw {
 public:
  /// The list must not change while it is walked with this.
  class LrIterator {
   public:
    explicit LrIterator(T* member) noexcept : member_(member) {}
    T& operator*() const noexcept { return *member_; }
    LrIterator& operator++() noexcept {
      member_ = link(*member_);
      return *this;
    }
    bool operator==(std::default_sentinel_t) const noexcept { return member_ == nullptr; }

   private:
    T* member_;
  };

  ListRaw() = default;
  ListRaw(ListRaw const&) = delete;
  ListRaw& operator=(ListRaw const&) = delete;
  ~ListRaw() { deleteAll(); }

  std::uint32_t size() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }
  /// Grows with every change.
  std::uint32_t version() const noexcept { return version_; }
  LrIterator begin() const noexcept { return LrIterator(head_); }
  std::default_sentinel_t end() const noexcept { return {}; }

  void linkAtHead(T& member) noexcept {
    link(member) = std::exchange(head_, &member);
    if (!tail_) tail_ = &member;
    ++version_;
    ++count_;
  }

  void linkAtTail(T& member) noexcept {
    link(member) = nullptr;
    (tail_ ? link(*tail_) : head_) = &member;
    tail_ = &member;
    ++version_;
    ++count_;
  }

  /// Changes nothing when the member is not in the list.
  void unlink(T const& member) noexcept {
    T* previous = nullptr;
    for (T* at = head_; at != &member; at = link(*at)) {
      if (!at) return;
      previous = at;
    }
    (previous ? link(*previous) : head_) = link(member);
    if (tail_ == &member) tail_ = previous;
    ++version_;
    --count_;
  }

  /// Unlinks every member without telling it.
  void deleteAll() noexcept {
    while (head_) head_ = std::exchange(link(*head_), nullptr);
    tail_ = nullptr;
    ++version_;
    count_ = 0;
  }

 private:
  static T*& link(ListRawMember<T> const& member) noexcept { return member.next_; }

  T* head_ = nullptr;
  T* tail_ = nullptr;
  std::uint32_t version_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace Qor
