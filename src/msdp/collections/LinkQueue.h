// An ordered queue whose members carry an index that grows by one with each append and wraps.
//
// The queue holds one reference on each member. It keeps one member per index, in index order from
// its head; a queue whose tail has a lower index than its head is said to wrap. Appending and
// removing the head are constant time; whatever goes by index walks from the head.
#pragma once

#include <cstdint>
#include <utility>

#include "msdp/collections/Exception.h"
#include "msdp/collections/MemberIterator.h"

namespace Qor {

template <class T, class Index, class V>
class LinkQueue;

/// The member of a LinkQueue. Only the queue's owner can change it.
template <class Index, class Value>
class QueueEntry : public PtrInterface {
 public:
  QueueEntry(Index index, Value value) : index_(index), value_(std::move(value)) {}

  Index qor_index() const noexcept { return index_; }
  Value const& value() const noexcept { return value_; }

 private:
  friend class LinkQueue<QueueEntry, Index, Value>;

  void qor_indexIs(Index index) noexcept { index_ = index; }
  /// Grows along the queue and never wraps, so it still says where a removed member stood.
  auto place() const noexcept { return std::pair(lap_, index_); }

  Index index_;
  /// How often the indices had wrapped where this member stands.
  std::int64_t lap_ = 0;
  Value value_;
  Ptr<QueueEntry> next_;
};

template <class T, class Index, class V>
class LinkQueue {
 public:
  using Member = T;
  using Key = Index;
  using Value = V;

  /// Survives any change of the queue, which must outlive it: each step goes to the member that now
  /// follows the current one's place, also when the current one has been removed.
  class IteratorConst : public MemberIterator<IteratorConst, T> {
   public:
    IteratorConst() = default;
    /// At the head.
    explicit IteratorConst(LinkQueue const* queue) : queue_(queue) {
      if (queue) standOn(queue->head());
    }
    /// At the first member that is not before `index`.
    IteratorConst(LinkQueue const* queue, Index index) : queue_(queue) {
      standOn(queue->successorOf(queue->predecessorFor(index, queue->wraps())));
    }

    Index key() const noexcept { return this->current_->qor_index(); }
    /// Whether it stands on a member whose index is not 0.
    bool hasBookmark() const noexcept { return this->current_ && key() != 0; }

    /// Does nothing at the end.
    void advance() {
      T* const from = this->ptr();
      if (!from) return;
      standOn(version_ == queue_->version_ ? queue_->successorOf(from) : queue_->firstAfter(*from));
    }

   private:
    void standOn(T* member) {
      version_ = queue_->version_;
      this->current_ = member;
    }

    LinkQueue const* queue_ = nullptr;
    std::uint32_t version_ = 0;
  };

  /// The kind that an owner's removal takes.
  class Iterator : public IteratorConst {
   public:
    Iterator() = default;
    explicit Iterator(LinkQueue* queue) : IteratorConst(queue) {}
  };
  using TIterator = Iterator;

  LinkQueue() = default;
  LinkQueue(LinkQueue const&) = delete;
  LinkQueue& operator=(LinkQueue const&) = delete;
  ~LinkQueue() {
    while (head_) head_ = std::move(head_->next_);
  }

  std::size_t size() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }
  /// Grows with every change of the links, and with indicesIs.
  std::uint32_t version() const noexcept { return version_; }
  T* head() const noexcept { return head_.get(); }

  IteratorConst begin() const { return IteratorConst(this); }
  std::default_sentinel_t end() const noexcept { return {}; }

  /// The head's index, unless indicesIs has overwritten it; the next index when empty.
  Index headIndex() const noexcept { return headIndex_; }
  /// The index that the next append uses.
  Index nextIndex() const noexcept {
    return tail_ && tail_->index_ >= nextIndex_ ? after(tail_->index_) : nextIndex_;
  }
  /// Neither moves nor renumbers any member.
  void indicesIs(Index headIndex, Index nextIndex) noexcept {
    headIndex_ = headIndex;
    nextIndex_ = nextIndex;
    ++version_;
  }

  /// The member with this index, or null.
  T* operator[](Index index) const noexcept {
    if (tail_ && tail_->index_ == index) return tail_;
    T* at = head();
    while (at && at->index_ != index) at = at->next_.get();
    return at;
  }

  /// Puts a member that is in no queue at `index`, in place of any that is there; a null member
  /// removes. At the next index this is an append, which throws "linkqueue index space full" when
  /// it would use up the last free index before the head or run into the members.
  void doMemberIs(Index index, Ptr<T> const& member, bool /*unused*/ = false) {
    nextIndex_ = nextIndex();
    if (!member) {
      _memberDel(index);
    } else if (index == nextIndex_) {
      append(index, member);
    } else {
      place(index, member, wraps());
    }
  }

  /// Unlinks the member with this index and gives it; null when there is none.
  Ptr<T> _memberDel(Index index) noexcept {
    T* previous = nullptr;
    while (successorOf(previous) && successorOf(previous)->index_ != index) {
      previous = successorOf(previous);
    }
    if (!successorOf(previous)) return nullptr;

    Ptr<T> member = unlinkAfter(previous);
    if (!previous) {
      headIndex_ = head_ ? head_->index_ : nextIndex_;
      nextIndex_ = nextIndex();
    } else if (previous == tail_) {
      nextIndex_ = after(previous->index_);
    }
    return member;
  }

  /// Stores a value in a member of this queue.
  void valueIs(T& member, Value const& value) { member.value_ = value; }

  // The indices of a queue fix its order but for where it starts. So these two are enough to bring
  // a queue, whatever it holds, into the order of another: rotate to that one's head, and place
  // the rest behind it.

  /// Puts a member at `index`, counting on from the head's index. There is no test for space.
  void placeBehindHead(Index index, Ptr<T> const& member) noexcept { place(index, member, true); }

  /// Moves the members before the one with this index to the back.
  void rotateTo(Index index) noexcept {
    T* const first = (*this)[index];
    if (!first || first == head()) return;
    while (head() != first) {
      Ptr<T> const member = unlinkAfter(nullptr);
      linkAfter(tail_, member);
    }
    indicesIs(index, after(tail_->index_));
  }

 private:
  static Index after(Index index) noexcept { return static_cast<Index>(index + 1); }
  bool wraps() const noexcept { return tail_ && tail_->index_ < head_->index_; }
  Index distanceFromHead(Index index) const noexcept {
    return static_cast<Index>(index - head_->index_);
  }

  /// Null stands for the place before the head, here and below.
  T* successorOf(T const* member) const noexcept { return member ? member->next_.get() : head(); }

  T* firstAfter(T const& member) const noexcept {
    T* at = head();
    while (at && at->place() <= member.place()) at = at->next_.get();
    return at;
  }

  /// The last member that comes before `index`.
  T* predecessorFor(Index index, bool fromHead) const noexcept {
    T* previous = nullptr;
    for (T* at = head(); at; at = at->next_.get()) {
      bool const before =
          fromHead ? distanceFromHead(at->index_) < distanceFromHead(index) : at->index_ < index;
      if (!before) break;
      previous = at;
    }
    return previous;
  }

  void append(Index index, Ptr<T> const& member) {
    bool const runsIntoMembers =
        tail_ && distanceFromHead(index) <= distanceFromHead(tail_->index_);
    if (after(index) == headIndex_ || runsIntoMembers) {
      throwRangeException("linkqueue index space full");
    }
    if (empty()) {
      headIndex_ = index;
      if (index < lastRemoved_) ++lastRemovedLap_;
    }
    member->qor_indexIs(index);
    linkAfter(tail_, member);
    nextIndex_ = after(index);
  }

  void place(Index index, Ptr<T> const& member, bool fromHead) noexcept {
    T* const previous = predecessorFor(index, fromHead);
    T* const found = successorOf(previous);
    member->qor_indexIs(index);
    linkAfter(previous, member);
    if (found && found->index_ == index) {
      unlinkAfter(member.get());
      --version_;  // A replacement is one change, not two.
    }
    if (!previous) headIndex_ = index;
    if (member == tail_ && nextIndex_ <= index) nextIndex_ = after(index);
  }

  void linkAfter(T* previous, Ptr<T> const& member) noexcept {
    if (previous) {
      member->lap_ = previous->lap_ + (member->index_ < previous->index_ ? 1 : 0);
    } else {
      member->lap_ = head_ ? head_->lap_ : lastRemovedLap_;
    }
    member->next_ = std::exchange(previous ? previous->next_ : head_, member);
    if (!member->next_) tail_ = member.get();
    ++version_;
    ++count_;
  }

  Ptr<T> unlinkAfter(T* previous) noexcept {
    Ptr<T>& link = previous ? previous->next_ : head_;
    Ptr<T> member = std::move(link);
    link = std::move(member->next_);
    if (!link) tail_ = previous;
    lastRemovedLap_ = member->lap_;
    lastRemoved_ = member->index_;
    ++version_;
    --count_;
    return member;
  }

  Ptr<T> head_;
  T* tail_ = nullptr;
  std::uint32_t version_ = 0;
  std::uint32_t count_ = 0;
  Index headIndex_ = 0;
  Index nextIndex_ = 0;
  /// Where the member removed last stood; an emptied queue goes on from there.
  Index lastRemoved_ = 0;
  std::int64_t lastRemovedLap_ = 0;
};

template <class Index, class Value>
using ValueQueue = LinkQueue<QueueEntry<Index, Value>, Index, Value>;

}  // namespace Qor
