// The base of the thirteen entity types, and the rules that their operations follow.
//
// A setter stores its value and notifies, unless the value is equal to the stored one; a NaN never
// is. No setter validates anything. Handlers run before the operation returns, and an exception
// from one goes to that reactor's onNotificationException, not to the caller.
//
// For a collection x:
//   x()            the collection, read-only, for size() and a range-for that survives changes
//   x(key)         the child or null; the value or its type's zero
//   xIs(key, ...)  adds or updates, and notifies the key if that added a member or changed a value.
//                  An existing child takes the other arguments through its setters.
//   xDel(key)      removes, notifies, and gives what x(key) gave. A child loses its parent.
//   xDel(iterator) the same for the member that an xIterator() stands on, if it is still there
//   xDelAll()      removes the members one by one, in order
//   xNotify(key)   notifies. A link then sends that member again; a child with all below it.
//   newX(key, ...) only adds, even beside an equal key. Nobody hears of the member, and it need not
//                  reach a mirror, until its key is notified.
// A change calls onX(key) only: never the keyless onX(), nor onXqorImmediate().
//
// An entity that loses its last reference leaves its links, removes its children and notifies each
// key; children that handlers add meanwhile may go in silence. If a handler keeps a pointer to the
// entity, it lives on without its children, and on no link.
#pragma once

#include "msdp/collections/HashMap.h"
#include "msdp/collections/TextForm.h"
#include "msdp/model/Attribute.h"
#include "msdp/platform/qor/Entity.h"

namespace Routing::Msdp {

class StateAdapter;

template <class Child, class Key>
using ChildMap = Qor::HashMap<Child, Key, Child>;

class QOR_EXPORT SchemaEntity : public Qor::Entity {
 public:
  using QorNboAttrLogSa = StateAdapter;

  /// What every entity has.
  struct Attr {
    using Owner = SchemaEntity;
    MSDP_ATTRIBUTE_DESCRIPTOR(Scalar, Qor::FwkAttr::isNondestructing, isNondestructing,
                              IsNondestructing)
    /// No attribute, but the constructor argument of the types that are known by their name.
    MSDP_ATTRIBUTE_DESCRIPTOR(Key, Qor::FwkAttr::fwkKey, name, EntityName)

    using Own = List<IsNondestructing>;
    /// With the inherited ones, in identifier order.
    using All = Own;
    using Arguments = List<>;
    /// How many schema types stand above this one.
    static constexpr int level = -1;
  };

  bool qorHasAttrLogInterface() const override { return true; }
  Qor::Ptr<Qor::Entity::QorNboAttrLogSa> qorNboAttrLogSa(
      Qor::Ptr<Qor::NboAttrLog::Out const> const& out) const override;
  Qor::Ptr<Qor::Entity::QorNboAttrLogSa> qorNboAttrLogSaForMsgChannel(
      Qor::Ptr<Qor::Entity::QorNboAttrLogSa> const& adapter) const override;
  Qor::Ptr<Qor::Entity::QorNboAttrLogSa> qorNboAttrLogSaDel(
      Qor::Ptr<Qor::NboAttrLog::Out const> const& out) override;

 protected:
  using Qor::Entity::Entity;

  template <class A>
  void notify(auto const&... key) const {
    notifyAll(A::id, [&](Qor::Entity::NotifieeConst& notifiee) {
      using Handlers = typename A::Owner::NotifieeConst;
      if constexpr (A::Owner::Attr::level == 0) {
        A::handle(static_cast<Handlers&>(notifiee), key...);
      } else if (auto* handlers = dynamic_cast<Handlers*>(&notifiee)) {
        // Reactors of the base type share the list and have no handler for this.
        A::handle(*handlers, key...);
      }
    });
  }

  template <class A, class T>
  void set(T& field, std::type_identity_t<T> value) {
    if (field == value) return;
    field = std::move(value);
    notify<A>();
  }

  /// A counter wraps in its own width.
  template <class A, std::unsigned_integral T>
  T inc(T& field, std::type_identity_t<T> delta) {
    auto const sum = static_cast<T>(field + delta);
    set<A>(field, sum);
    return sum;
  }

  template <class A, class Map>
  auto newChild(Map& map, auto const&... arguments) {
    auto child = Qor::makePtr<typename Map::Member>(arguments...);
    child->parentAttrIdIs(A::id);
    map.newMember(child);
    child->parentIs(this);
    return child;
  }

  template <class A, class Map>
  auto childIs(Map& map, typename Map::Key const& key, auto const&... others) {
    Qor::Ptr child = map[key];
    if (child) {
      [&]<class KeyArgument, class... Others>(List<KeyArgument, Others...>) {
        (Others::set(*child, others), ...);
      }(typename Map::Member::Attr::Arguments());
    } else {
      child = newChild<A>(map, key, others...);
      notify<A>(child->fwkKey());
    }
    return child;
  }

  /// `which` is a key or an iterator, here and in valueDel.
  template <class A>
  auto childDel(auto& map, auto const& which) {
    auto child = map.memberDel(which);
    if (child) {
      child->parentIs(nullptr);
      notify<A>(child->fwkKey());
    }
    return child;
  }

  template <class Map>
  static auto newValue(Map& map, typename Map::Key const& key, typename Map::Value const& value) {
    auto entry = Qor::makePtr<typename Map::Member>(key, value);
    map.newMember(entry);
    return entry;
  }

  template <class Entry>
  static auto valueOrZero(Entry const* entry) {
    return entry ? entry->value() : std::remove_cvref_t<decltype(entry->value())>();
  }

  template <class A, class Map>
  void valueIs(Map& map, typename Map::Key const& key, typename Map::Value const& value) {
    if (auto* entry = map[key]) {
      if (entry->value() == value) return;
      map.valueIs(*entry, value);
    } else {
      newValue(map, key, value);
    }
    notify<A>(key);
  }

  template <class A>
  auto valueDel(auto& map, auto const& which) {
    auto const entry = map.memberDel(which);
    if (entry) notify<A>(entry->key());
    return valueOrZero(entry.get());
  }

  template <class A>
  void delAll(auto& map) {
    Qor::Ptr<SchemaEntity> const self(this);
    for (auto member = map.begin(); member; ++member) {
      // The next step passes every member with this key. They are counted first, so that a handler
      // that puts one back cannot hold us here.
      auto const& key = member->fwkKey();
      for (auto left = map.count(key); left > 0; --left) remove<A>(map, key);
    }
  }

  /// No child may keep its link to the entity, so those that handlers have added meanwhile go too;
  /// silently, or there might be no end to it.
  template <class X>
  void releaseChildrenOf(X& entity) {
    auto const forEachMap = [&](auto const& visit) {
      X::Attr::All::forEach([&]<class A>() {
        if constexpr (A::kind == Kind::Children)
          visit(A(), const_cast<ValueOf<A>&>(A::get(entity)));
      });
    };
    forEachMap([&]<class A>(A, auto& map) { delAll<A>(map); });
    for (bool again = true; std::exchange(again, false);) {
      forEachMap([&](auto, auto& map) {
        for (auto child = map.begin(); child; ++child) {
          if (auto const removed = map.memberDel(child)) removed->parentIs(nullptr);
          again = true;
        }
      });
    }
  }

  /// The name of one of X's own attributes, or null.
  template <class X>
  static char const* ownAttributeName(Qor::AttributeId id) {
    char const* name = nullptr;
    X::Attr::Own::forEach([&]<class A>() {
      if (A::id == id && isRegistered(A::kind)) name = A::name;
    });
    return name;
  }

  template <class X>
  static Qor::String8 keyTextOf(X const& entity) {
    if constexpr (CollectionMember<X>) return valueToStrep(entity.fwkKey());
    return {};
  }

 private:
  template <class A>
  void remove(auto& map, auto const& key) {
    if constexpr (A::kind == Kind::Children) {
      childDel<A>(map, key);
    } else {
      valueDel<A>(map, key);
    }
  }
};

/// The base of X::NotifieeConst, which adds X's handlers.
template <class X, class Base = Qor::Entity::NotifieeConst>
class NotifieeConstOf : public Base {
 public:
  Qor::Ptr<X const> notifier() const { return dynamic_cast<X const*>(this->entity()); }

  /// An object of another type counts as null. Reactors of a derived type take its base type too.
  void notifierIs(Qor::Ptr<Qor::PtrInterface const> const& notifier) override {
    if constexpr (X::Attr::level == 0) {
      this->entityIs(dynamic_cast<X const*>(notifier.get()));
    } else {
      Base::notifierIs(notifier);
    }
  }

 protected:
  bool hasChangeHandlers() const override { return true; }
};

/// The base of X::Notifiee: a reactor that may change its entity.
template <class X, class Base>
class NotifieeOf : public Base {
 public:
  Qor::Ptr<X> notifier() const { return const_cast<X*>(Base::notifier().get()); }
};

}  // namespace Routing::Msdp

/// Opens an entity class: its attribute descriptors, and the names that the layers above define.
/// The last arguments are the descriptors of the constructor's arguments, the key first.
#define MSDP_ENTITY(Type, SuperType, TABLE, ...)                                      \
 public:                                                                              \
  using Super = SuperType;                                                            \
  struct Attr : Super::Attr {                                                         \
    MSDP_ATTRIBUTE_DESCRIPTORS(Type, TABLE, __VA_ARGS__)                              \
    using All = decltype(inIdentifierOrder(Super::Attr::All() + Own()));              \
    static constexpr int level = Super::Attr::level + 1;                              \
  };                                                                                  \
  /* Finds children only in an entity that did not end by its count. */               \
  ~Type() override { releaseChildrenOf(*this); }                                      \
  class QorNboAttrLogSa;                                                              \
  class QOR_HIDDEN GenericIf_;                                                        \
  class QOR_HIDDEN _Type;                                                             \
  static Qor::QorType const* _fwkType();                                              \
  Qor::QorType const* fwkType() const override { return _fwkType(); }                 \
  Qor::String8 attributeString(Qor::AttributeId id) const override {                  \
    char const* const own = ownAttributeName<Type>(id);                               \
    return own ? own : Super::attributeString(id);                                    \
  }                                                                                   \
  Qor::ValidPtr<Qor::Entity::QorNboAttrLogSa> qorNboAttrLogSaIs(                      \
      Qor_BitSet flags, unsigned syncMode, Qor::Ptr<Qor::NboAttrLog::Out> const& out, \
      Qor::PtrInterface* entry) override;                                             \
                                                                                      \
 protected:                                                                           \
  void releaseChildren() override { releaseChildrenOf(*this); }                       \
  Qor::String8 keyText() const override { return keyTextOf(*this); }
