// What is particular to each type's wrapper: its table for EntityWrapper, and its reactor.
#include "msdp/generic/EntityWrapperOf.h"

#include <array>

#include "msdp/generic/MemberWalk.h"

namespace Routing::Msdp {

// Gives the wrapper a key without its static type: each change overwrites lastKey, and boxedKey
// boxes whatever stands there when it is called.
template <class Key>
class KeySlotOf final : public KeySlot {
 public:
  BoxedConst boxedKey(bool isConst) const override { return wrap(lastKey, isConst); }

  // Value-initialized, so that boxing it before the first change gives a default key and not an
  // indeterminate one.
  Key lastKey{};
};

// Empty for an attribute that is no collection, so that KeySlots can inherit from it for the whole
// list. Since the base is chosen by attribute and not by key type, Config's peerConfig and cliRp,
// both keyed by IpAddr, get separate slots.
template <class A>
struct SlotFor {};
template <class A>
requires(isCollection(A::kind)) struct SlotFor<A> {
  KeySlotOf<KeyOf<A>> slot;
};

/// A slot for each collection among the attributes.
template <class Attributes>
struct KeySlots;
template <class... Attributes>
struct KeySlots<List<Attributes...>> : SlotFor<Attributes>... {
  template <class A>
  auto& of() {
    return SlotFor<A>::slot;
  }
};

template <class A>
constexpr EntityWrapper::Row rowFor() {
  EntityWrapper::Row row{A::id, A::kind, A::name, nullptr, nullptr};
  // SchemaEntity's own attributes and queue indices keep a null operate. Config's
  // defaultPeerMetadata, identifier 274, thus has a row in which both functions are null.
  if constexpr (isRegistered(A::kind) && !SchemaEntity::Attr::Own::contains<A>) {
    row.operate = entityOp<A>;
  }
  if constexpr (isCollection(A::kind)) row.iterate = MemberWalk<A>::start;
  return row;
}

// A variable and not a function's result, because the wrapper keeps only a span of it: static
// storage lets the rows outlive every wrapper.
template <class X>
constexpr auto rowsOf = X::Attr::All::apply([]<class... All>() {
  return std::array{rowFor<All>()...};
});

/// Passes the entity's changes on to the wrapper. Each handler holds the wrapper meanwhile, since
/// the observer may release it.
template <class X>
class EntityWrapperOf<X>::GenericIf_Adapter_ final
    : public OwnedReactor<X, EntityWrapper, GenericIf_Adapter_> {
 public:
  using GenericIf_Adapter_::OwnedReactor::OwnedReactor;
  static Qor::Ptr<GenericIf_Adapter_> GenericIf_Adapter_Is(Qor::Ptr<X> const& entity,
                                                           Qor::Ptr<EntityWrapper> const& owner) {
    return Qor::makePtr<GenericIf_Adapter_>(entity, owner);
  }

  template <class A>
  void heard() {
    // Without a wrapper the change is dropped. The same holds in the two handlers below.
    if (auto const wrapper = this->qorReactorAdapter()) wrapper->onChange(A::id);
  }
  template <class A>
  void heard(KeyOf<A> const& key) {
    if (auto const wrapper = this->qorReactorAdapter()) {
      auto& slot = slots_.template of<A>();
      // The key goes in before the call, because onMemberChange reads the change from the slot and
      // is given no key itself.
      slot.lastKey = key;
      wrapper->onMemberChange(A::id, slot);
    }
  }
  template <class A>
  void heardWhole() {
    // Goes straight to onAttribute, past onChange and onMemberChange, and leaves the slots as they
    // are.
    if (auto const wrapper = this->qorReactorAdapter()) wrapper->onAttribute(A::id);
  }

  KeySlot& keySlot(Qor::AttributeId id) {
    KeySlot* found = nullptr;
    // Turns the run-time identifier into a type by trying each attribute. Identifiers strictly
    // increase within a table, so one collection at most matches.
    X::Attr::All::forEach([&]<class A>() {
      if constexpr (isCollection(A::kind)) {
        if (A::id == id) found = &slots_.template of<A>();
      }
    });
    QOR_ASSERT(found, "the identifier is a collection's");
    return *found;
  }

 private:
  KeySlots<typename X::Attr::All> slots_;
};

template <class X>
EntityWrapperOf<X>::EntityWrapperOf(Qor::Ptr<X> const& entity, bool isConst)
    : EntityWrapper(rowsOf<X>, isConst) {
  // The base already has its rows here, so a change that is heard from now on finds the table in
  // place.
  listenThrough(GenericIf_Adapter_::GenericIf_Adapter_Is(entity, this), entity.get());
}

template <class X>
Boxed EntityWrapperOf<X>::GenericIf_Is(Qor::Ptr<X> const& entity, bool isConst) {
  return Qor::makePtr<typename X::GenericIf_>(entity, isConst);
}

template <class X>
Boxed EntityWrapperOf<X>::boxedKey() const {
  // A root has no fwkKey and so gives a null box.
  if constexpr (CollectionMember<X>) return wrap(obj()->fwkKey(), isConst());
  return nullptr;
}

template <class X>
KeySlot& EntityWrapperOf<X>::keySlot(Qor::AttributeId id) {
  // The cast relies on the constructor, which installs a GenericIf_Adapter_ as the reactor.
  return static_cast<GenericIf_Adapter_*>(reactor())->keySlot(id);
}

// The instantiations that the header declares extern. They belong here, where the adapter and the
// member definitions are complete.
#define MSDP_WRAPPER(X, TABLE, level) template class EntityWrapperOf<X>;
MSDP_ENTITY_TYPES(MSDP_WRAPPER)
#undef MSDP_WRAPPER

}  // namespace Routing::Msdp
