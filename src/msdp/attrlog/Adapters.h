// The thirteen classes X::QorNboAttrLogSa and their flows. The macros only spell each attribute's
// names; every one forwards to the writer for its kind. Users of a Link do not need this header.
#pragma once

#include "msdp/attrlog/AdapterOf.h"

namespace Routing::Msdp {

// clang-format off

// An adapter's operations for one attribute.

#define MSDP_SINGLE(attr, Name)                                                                   \
  virtual void on##Name() { AttributeLog<Attr::Name>::write(*this); }

// A string may go out in pieces, so beside the change handler it has a transfer step. Its result
// is the one flushAttribute acts on: true ends the attribute's turn and clears its bit, false
// leaves the bit set so that the next flush goes on with the same string.
#define MSDP_STRING(attr, Name)                                                                   \
  MSDP_SINGLE(attr, Name)                                                                         \
  bool qorHandle##Name##Serialize() { return AttributeLog<Attr::Name>::transfer(*this); }

// Shared by the collection kinds. The change handler takes a key and no value. For a keyed
// collection the writer looks the key up when it runs, so a key that has gone by then is sent as a
// deletion, and two quick changes of one key may both send the latest state. SerializeColl returns
// false while the collection still has members or owed keys to send.
#define MSDP_COLLECTION(Name)                                                                     \
  virtual void on##Name(HandlerKey<Attr::Name> key) {                                             \
    AttributeLog<Attr::Name>::write(*this, key);                                                  \
  }                                                                                               \
  bool qorHandle##Name##SerializeColl() { return AttributeLog<Attr::Name>::transfer(*this); }

// For collections whose members are plain values. SerializeSing differs from the change handler in
// that the caller supplies the value and says with isDelete whether the element is being removed.
#define MSDP_ELEMENTS(attr, Name)                                                                 \
  MSDP_COLLECTION(Name)                                                                           \
  void qorHandle##Name##SerializeSing(KeyOf<Attr::Name> const& key,                               \
                                      ValueOf<Attr::Name>::Value const& value, bool isDelete) {   \
    AttributeLog<Attr::Name>::writeElement(*this, key, value, isDelete);                          \
  }

// For collections whose members are entities with adapters of their own. A null child passed to
// SerializeSing is written as the key's deletion. AdapterIs ignores its output argument: the child
// always goes on the parent's own output, and a child already announced there is returned without
// a second record. AdapterDel gives null when the child is null, the parent has no output, or the
// child has no adapter on it. It does not tell the peer; the deletion record comes from
// writeMember.
#define MSDP_CHILDREN(attr, Name)                                                                 \
  MSDP_COLLECTION(Name)                                                                           \
  using Name##Child = ValueOf<Attr::Name>::Member;                                                \
  void qorHandle##Name##SerializeSing(KeyOf<Attr::Name> const& key,                               \
                                      Qor::Ptr<Name##Child> const& child) {                       \
    AttributeLog<Attr::Name>::writeMember(*this, key, child.get());                               \
  }                                                                                               \
  /* Always null: a parent keeps no table of its children's adapters. Ask the child. */           \
  Qor::Ptr<Name##Child::QorNboAttrLogSa> attr##NboAttrLogAdapter(                                 \
      Qor::Ptr<Name##Child const> const&) const { return nullptr; }                               \
  Qor::Ptr<Name##Child::QorNboAttrLogSa> attr##NboAttrLogAdapterIs(                               \
      Qor_BitSet flags, Qor::ValidPtr<Name##Child> const& child, unsigned syncMode,               \
      Qor::Ptr<Out> const&, Qor::PtrInterface* entry) {                                           \
    return AttributeLog<Attr::Name>::adapterIs(*this, flags, *child, syncMode, entry);            \
  }                                                                                               \
  Qor::Ptr<Name##Child::QorNboAttrLogSa> attr##NboAttrLogAdapterDel(                              \
      Qor::Ptr<Name##Child> const& child) {                                                       \
    return AttributeLog<Attr::Name>::adapterDel(child.get(), nboAttrLogOut());                    \
  }

// Pasting the row's kind onto MSDP_FOR_ chooses one of the six macros by position, and the second
// argument list is then applied to the one chosen. The order therefore has to agree with that of
// MSDP_BIT_ROW and MSDP_KEYS_ROW. The fourth and fifth kinds share the element operations here and
// differ only in what their flow records: a dirty bit for the fourth, a synced bit and owed keys
// for the fifth.
#define MSDP_ADAPTER_ROW(kind, id, attr, Name)                                                    \
  MSDP_FOR_##kind(MSDP_NOTHING, MSDP_SINGLE, MSDP_STRING, MSDP_ELEMENTS, MSDP_ELEMENTS,           \
                  MSDP_CHILDREN)(attr, Name)

// A flow's operations for one attribute.

#define MSDP_DIRTY_BIT(Name)                                                                      \
  void qorIs##Name##DirtyIs(bool dirty) const { bitIs<Attr::Name>(dirty); }

// The sense is the reverse of a dirty bit. Here true means that the whole collection has been
// sent, and CollectionLog::transfer then sends just the owed keys. Setting it to false makes the
// next transfer walk all members again between begin and commit markers, unless the flow forbids
// full transfers.
#define MSDP_SYNCED_BIT(Name)                                                                     \
  void qor##Name##HasSyncedIs(bool synced) const { bitIs<Attr::Name>(synced); }

// Gives each changeable attribute one bit setter, named for what the bit means for its kind. The
// chosen macros take the name alone, hence the shorter second argument list than in
// MSDP_ADAPTER_ROW.
#define MSDP_BIT_ROW(kind, id, attr, Name)                                                        \
  MSDP_FOR_##kind(MSDP_NOTHING, MSDP_DIRTY_BIT, MSDP_DIRTY_BIT, MSDP_DIRTY_BIT, MSDP_SYNCED_BIT,  \
                  MSDP_SYNCED_BIT)(Name)

// The keys whose state is still to be sent, for keyed collections. Forgetting a key before its
// record has gone out loses that change, since after the full transfer nothing but this set brings
// a member to the peer. For children it also protects a new one: without an adapter and without
// its key in here, it counts as stale and is deleted when the peer commits a transfer.
#define MSDP_DIRTY_KEYS(Name)                                                                     \
  using QorQorIs##Name##Dirty = DirtyKeySet<KeyOf<Attr::Name>>::Entry;                            \
  Qor::Ptr<QorQorIs##Name##Dirty> newQorIs##Name##Dirty(KeyOf<Attr::Name> const& key, bool flag) {\
    return dirtyKeys<Attr::Name>().add(key, flag);                                                \
  }                                                                                               \
  void qorIs##Name##DirtyIs(KeyOf<Attr::Name> const& key, bool flag) {                            \
    dirtyKeys<Attr::Name>().mark(key, flag);                                                      \
  }                                                                                               \
  bool qorIs##Name##DirtyDel(auto const& which) { return dirtyKeys<Attr::Name>().forget(which); }

// Key sets belong to the same two kinds that have a synced bit in MSDP_BIT_ROW. The two go
// together, because the bit covers the collection as a whole and the set the single changes after
// that.
#define MSDP_KEYS_ROW(kind, id, attr, Name)                                                       \
  MSDP_FOR_##kind(MSDP_NOTHING, MSDP_NOTHING, MSDP_NOTHING, MSDP_NOTHING, MSDP_DIRTY_KEYS,        \
                  MSDP_DIRTY_KEYS)(Name)

// Defines one entity type's adapter and, nested in it, its flow. TABLE is expanded three times,
// for the bits, the owed keys and the adapter's operations, so one row in a type's table yields
// all the members of an attribute. The dirty word is returned by value, and its operator-> lets
// callers write an arrow after the call; the pointer is good until the end of that expression.
// flowOut casts without a check at run time, so the flow mounted on the adapter must be of this
// type's own FlowOut.
#define MSDP_ADAPTER(Type, TABLE, level)                                                          \
  class QOR_EXPORT Type::QorNboAttrLogSa : public AdapterOf<Type> {                               \
    using Attr = Type::Attr;                                                                      \
                                                                                                  \
   public:                                                                                        \
    class FlowOut : public OutputFlowOf<AdapterOf::FlowOut, Attr::Own> {                          \
     public:                                                                                      \
      using OutputFlowOf::OutputFlowOf;                                                           \
      struct QorDirtyBitSet##level : DirtyWord {                                                  \
        QorDirtyBitSet##level const* operator->() const { return this; }                          \
        MSDP_DIRTY_BIT(IsNondestructing)                                                          \
        TABLE(MSDP_BIT_ROW)                                                                       \
      };                                                                                          \
      QorDirtyBitSet##level qorDirtyBitSet##level() { return {{*this, level}}; }                  \
      TABLE(MSDP_KEYS_ROW)                                                                        \
    };                                                                                            \
                                                                                                  \
    QorNboAttrLogSa(Qor_BitSet flags, Qor::Ptr<Type> const& entity, unsigned syncMode,            \
                    Qor::Ptr<Out> const& out, Qor::PtrInterface* entry);                          \
    Qor::Ptr<FlowOut> flowOut() const { return static_cast<FlowOut*>(flow()); }                   \
    TABLE(MSDP_ADAPTER_ROW)                                                                       \
                                                                                                  \
   protected:                                                                                     \
    using AdapterOf::AdapterOf;                                                                   \
  };

// clang-format on

MSDP_ENTITY_TYPES(MSDP_ADAPTER)

#undef MSDP_SINGLE
#undef MSDP_STRING
#undef MSDP_COLLECTION
#undef MSDP_ELEMENTS
#undef MSDP_CHILDREN
#undef MSDP_ADAPTER_ROW
#undef MSDP_DIRTY_BIT
#undef MSDP_SYNCED_BIT
#undef MSDP_BIT_ROW
#undef MSDP_DIRTY_KEYS
#undef MSDP_KEYS_ROW
#undef MSDP_ADAPTER

}  // namespace Routing::Msdp
