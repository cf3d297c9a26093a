// An output flow: what one adapter still owes its output, and where it stopped.
//
// An adapter owns its flow and has one only while it owes something. This base holds what is the
// same for every type; the dirty bits and keys are in the type's own class.
#pragma once

#include <any>
#include <memory>

#include "msdp/collections/HashMap.h"
#include "msdp/platform/qor/attrlog/AdapterFlags.h"
#include "msdp/platform/qor/attrlog/Out.h"

namespace Qor {

class StreamAdapter;

struct EntityUriPath {
  String8 path;
};

/// Where a flow comes from and goes to. A link has one way only, so both paths stay empty.
struct ConnectDesc {
  EntityUriPath first;
  EntityUriPath second;
};

namespace NboAttrLog {

/// A place in a ring of flows; a ring's head is one too. It leaves its ring when it is destroyed,
/// so a flow can be dropped at any time, and queueing allocates nothing.
class FlowRing {
 public:
  FlowRing() = default;
  FlowRing(FlowRing const&) = delete;
  FlowRing& operator=(FlowRing const&) = delete;
  ~FlowRing() { leave(); }

  bool empty() const noexcept { return next_ == this; }
  FlowRing& front() const noexcept { return *next_; }
  /// Takes the place out of the ring that it is in.
  void moveToBack(FlowRing& place) noexcept {
    place.leave();
    place.previous_ = std::exchange(previous_, &place);
    place.next_ = std::exchange(place.previous_->next_, &place);
  }
  void leave() noexcept {
    previous_->next_ = next_;
    next_->previous_ = previous_;
    previous_ = next_ = this;
  }

 private:
  FlowRing* previous_ = this;
  FlowRing* next_ = this;
};

class QOR_EXPORT FlowOut : public PtrInterface, public FlowRing {
 public:
  /// A new flow owes the attributes from its start attribute on.
  static constexpr AttributeId owesEverything = 0;
  static constexpr AttributeId owesNothing = 0x7fffffff;

  /// Where an interrupted transfer goes on. Only that attribute's writer may take it.
  struct ResumePoint {
    AttributeId attrId;
    std::any position;
  };
  using Slot = std::unique_ptr<ResumePoint>;
  using PendingAborts = ValueMap<AttributeId, bool>;

  FlowOut(Ptr<Out> const&, Ptr<StreamAdapter> const& adapter, ConnectDesc const&, bool,
          AttributeId /*start*/)
      : adapter_(adapter.get()) {}

  StreamAdapter* streamAdapter() const noexcept { return adapter_; }
  virtual bool hasDirtyAttributes() const {
    return bookmark_ || valueIter_ || !pendingAborts_.empty();
  }

  /// The attribute at which the next flush starts.
  AttributeId attrId() const noexcept { return attrId_; }
  void attrIdIs(AttributeId id) noexcept { attrId_ = id; }

  std::uint8_t qorDataBits() const noexcept { return dataBits_; }
  void qorDataBitsIs(std::uint8_t bits) noexcept { dataBits_ = bits; }
  bool isPaused() const noexcept { return (dataBits_ & FlowBit::paused) != 0; }
  void isPausedIs(bool paused) noexcept {
    dataBits_ = paused ? dataBits_ | FlowBit::paused : dataBits_ & ~FlowBit::paused;
  }

  /// The key of the member that an interrupted collection sends next.
  ResumePoint const* bookmark() const noexcept { return bookmark_.get(); }
  void bookmarkIs(Slot point) noexcept { bookmark_ = std::move(point); }
  bool hasBookmarkOf(AttributeId id) const noexcept { return bookmark_ && bookmark_->attrId == id; }

  /// The rest of an interrupted string.
  ResumePoint const* valueIter() const noexcept { return valueIter_.get(); }
  void valueIterIs(Slot point) noexcept { valueIter_ = std::move(point); }
  bool hasValueOf(AttributeId id) const noexcept { return valueIter_ && valueIter_->attrId == id; }

  /// How many values were left unfinished when the flow was made.
  unsigned outstandingKeys() const noexcept { return outstandingKeys_; }
  void outstandingKeysIs(unsigned count) noexcept { outstandingKeys_ = count; }

  /// The attributes whose transfer was given up, and of which the peer has yet to be told.
  PendingAborts const& pendingAborts() const noexcept { return pendingAborts_; }
  void pendingAbortIs(AttributeId id, bool value) {
    if (!pendingAborts_[id]) pendingAborts_.newMember(makePtr<PendingAborts::Member>(id, value));
  }
  void pendingAbortDel(AttributeId id) { pendingAborts_.memberDel(id); }

 private:
  StreamAdapter* adapter_;
  Slot bookmark_;
  Slot valueIter_;
  PendingAborts pendingAborts_;
  AttributeId attrId_ = 0;
  unsigned outstandingKeys_ = 0;
  std::uint8_t dataBits_ = 0;
};

// Each slot holds one position at a time. Taking from an empty one gives the type's default.

template <class Key>
void qorFlowOutBookmarkEnq(Ptr<FlowOut> const& flow, Key const& key, AttributeId id) {
  QOR_ASSERT(!flow->bookmark(), "!rsc->bookmark()");
  flow->bookmarkIs(FlowOut::Slot(new FlowOut::ResumePoint{id, key}));
}

template <class Key>
Key qorFlowOutBookmarkDeq(Ptr<FlowOut> const& flow) {
  if (!flow->bookmark()) return Key();
  auto key = std::any_cast<Key>(flow->bookmark()->position);
  flow->bookmarkIs(nullptr);
  return key;
}

template <class Iterator>
void qorFlowOutValueEnq(Ptr<FlowOut> const& flow, Iterator const& rest, AttributeId id) {
  QOR_ASSERT(!flow->valueIter(), "!rsc->valueIter()");
  flow->valueIterIs(FlowOut::Slot(new FlowOut::ResumePoint{id, rest}));
}

template <class Iterator>
Iterator qorFlowOutValueDeq(Ptr<FlowOut> const& flow) {
  if (!flow->valueIter()) return Iterator();
  auto rest = std::any_cast<Iterator>(flow->valueIter()->position);
  flow->valueIterIs(nullptr);
  return rest;
}

}  // namespace NboAttrLog
}  // namespace Qor
