// What a state adapter owes its output.
//
// Each changeable attribute has one bit. For a scalar, a string or the queue it says that the value
// is owed. For a keyed collection it says that the collection has been sent whole; from then on the
// keys of changed members are owed one by one, in a set. So a flow grows with the keys that have
// been touched, never with the number of changes.
#pragma once

#include <optional>

#include "msdp/model/SchemaEntity.h"
#include "msdp/platform/qor/attrlog/EntityAdapter.h"

namespace Routing::Msdp {

/// Each level of inheritance has a 32-bit word of its own.
inline constexpr int dirtyWordBits = 32;

/// An attribute's bit follows from its place among the changeable rows of its word.
template <class A>
inline constexpr std::uint64_t dirtyBit = [] {
  using Attr = typename A::Owner::Attr;
  using Rows = std::conditional_t<Attr::level == 0, typename Attr::All, typename Attr::Own>;
  int place = 0;
  Rows::forEach([&]<class Row>() { place += isChangeable(Row::kind) && Row::id < A::id ? 1 : 0; });
  QOR_ASSERT(place < dirtyWordBits, "a type's dirty bits fit one word");
  return std::uint64_t{1} << (place + dirtyWordBits * std::max(Attr::level, 0));
}();

/// The keys of one collection that are owed. Whether one goes out as a member or as a deletion is
/// decided when it is sent.
template <class Key>
class DirtyKeySet : public Qor::ValueMap<Key, bool> {
 public:
  using Entry = Qor::MapEntry<Key, bool>;

  /// Does not look for an equal key.
  Qor::Ptr<Entry> add(Key const& key, bool flag) {
    auto entry = Qor::makePtr<Entry>(key, flag);
    this->newMember(entry);
    return entry;
  }
  void mark(Key const& key, bool flag = true) {
    if (Entry* const entry = (*this)[key]) {
      this->valueIs(*entry, flag);
    } else {
      add(key, flag);
    }
  }
  /// Takes a key or an iterator. Gives the entry's flag; false when there is none.
  bool forget(auto const& which) {
    auto const entry = this->memberDel(which);
    return entry && entry->value();
  }

  /// Starts a walk: where the one before was interrupted, or else at the first key.
  auto resumeWalk() {
    auto const from = std::exchange(interruptedAt_, std::nullopt);
    return from ? typename DirtyKeySet::IteratorConst(this, *from) : this->begin();
  }
  void interruptWalkAt(Key const& key) { interruptedAt_ = key; }

 private:
  std::optional<Key> interruptedAt_;
};

class QOR_EXPORT OutputFlow : public Qor::NboAttrLog::FlowOut {
 public:
  /// A view of one word, to which a type's flow adds a setter for each bit.
  class DirtyWord {
   public:
    DirtyWord(OutputFlow& flow, int level) : flow_(&flow), level_(level) {}
    std::uint32_t value() const {
      return static_cast<std::uint32_t>(flow_->bits_ >> dirtyWordBits * level_);
    }

   protected:
    template <class A>
    void bitIs(bool on) const {
      flow_->bitIs(dirtyBit<A>, on);
    }

   private:
    OutputFlow* flow_;
    int level_;
  };

  OutputFlow(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
             Qor::Ptr<Qor::Entity::QorNboAttrLogSa> const& adapter, Qor::ConnectDesc const& desc,
             bool option, Qor::AttributeId start)
      : Qor::NboAttrLog::FlowOut(out, adapter, desc, option, start) {
    startAt<SchemaEntity::Attr::IsNondestructing>(start);
  }

  bool hasDirtyAttributes() const override {
    return Qor::NboAttrLog::FlowOut::hasDirtyAttributes() ||
           bit(dirtyBit<SchemaEntity::Attr::IsNondestructing>);
  }

  bool bit(std::uint64_t which) const { return (bits_ & which) != 0; }
  void bitIs(std::uint64_t which, bool on) { bits_ = on ? bits_ | which : bits_ & ~which; }

 protected:
  /// A new flow owes the attributes from `start` on, but no constructor argument: the record that
  /// announced the entity has carried those.
  template <class A>
  void startAt(Qor::AttributeId start) {
    bool const owed = static_cast<std::uint32_t>(start) <= static_cast<std::uint32_t>(A::id);
    if constexpr (isKeyed(A::kind)) {
      bitIs(dirtyBit<A>, !owed);
    } else if constexpr (isChangeable(A::kind) && !isArgument<A>) {
      bitIs(dirtyBit<A>, owed);
    }
  }

 private:
  std::uint64_t bits_ = 0;
};

/// Holds a set for a keyed collection, and nothing for any other attribute.
template <class A, bool = isKeyed(A::kind)>
struct DirtyKeysOf {};
template <class A>
struct DirtyKeysOf<A, true> {
  DirtyKeySet<KeyOf<A>> keys;
};

/// Adds the attributes `Rows` of one type to the flow of its base type.
template <class Base, class Rows>
class OutputFlowOf;

template <class Base, class... Rows>
class OutputFlowOf<Base, List<Rows...>> : public Base, private DirtyKeysOf<Rows>... {
 public:
  OutputFlowOf(Qor::Ptr<Qor::NboAttrLog::Out> const& out,
               Qor::Ptr<Qor::Entity::QorNboAttrLogSa> const& adapter, Qor::ConnectDesc const& desc,
               bool option, Qor::AttributeId start)
      : Base(out, adapter, desc, option, start) {
    (this->template startAt<Rows>(start), ...);
  }

  bool hasDirtyAttributes() const override {
    return Base::hasDirtyAttributes() || (owes<Rows>() || ...);
  }

  template <class A>
  DirtyKeySet<KeyOf<A>>& dirtyKeys() {
    return DirtyKeysOf<A>::keys;
  }

 private:
  template <class A>
  bool owes() const {
    if constexpr (isKeyed(A::kind)) {
      return !this->bit(dirtyBit<A>) || !DirtyKeysOf<A>::keys.empty();
    } else if constexpr (isChangeable(A::kind)) {
      return this->bit(dirtyBit<A>);
    }
    return false;
  }
};

/// The owed keys of the collection A, in a flow of the type that has it.
template <class A>
DirtyKeySet<KeyOf<A>>& dirtyKeysIn(OutputFlow& flow) {
  return static_cast<typename A::Owner::QorNboAttrLogSa::FlowOut&>(flow).template dirtyKeys<A>();
}

}  // namespace Routing::Msdp
