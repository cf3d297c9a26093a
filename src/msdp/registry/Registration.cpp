// Describes the schema to the type system, from the attribute tables of the model.
#include "msdp/registry/Registration.h"

#include <algorithm>

#include "msdp/platform/qor/types/IntrospectionReactor.h"
#include "msdp/registry/AttributeKinds.h"
#include "msdp/registry/SchemaTypes.h"

namespace Routing::Msdp {
namespace {

using Qor::QorType;
using Qor::typeOf;

/// Calls the accessors in alphabetical order, which is the order that derived types are listed in.
void createDescriptors() {
  // Pairs each accessor with its local name without calling it, because a call may create the
  // descriptor and add it to its super type's list before the sorting is done.
  auto accessors = SchemaTypes::apply([]<class... T>() {
    return std::array{std::pair{localName<T>(), &typeOf<T>}...};
  });
  std::ranges::sort(accessors, {}, [](auto const& entry) { return entry.first; });
  for (auto const& [name, accessor] : accessors) accessor();
}

// Adds the name and type of each constructor argument in table order. The target may be a type,
// for its own constructor, or a Children record, for the constructor of the child.
template <class X>
void enqueueConstructorArguments(Qor::ConstructorArguments& target) {
  X::Attr::Arguments::forEach([&]<class A>() {
    target.constructorArgNameQEnq(A::name);
    target.constructorArgTypeQEnq(typeOf<ValueOf<A>>()->qualifiedName());
  });
}

/// The description of one type: its scope in the reactor is open for as long as this lives.
class TypeScope {
 public:
  // The accessors hand out const descriptors because nobody else may change one.
  TypeScope(Qor::IntrospectionReactor& reactor, QorType const* type, unsigned size)
      : reactor_(reactor), type_(const_cast<QorType*>(type)) {
    // Opens the scope that the destructor closes, so a TypeScope made while another lives is
    // nested in it.
    reactor_.handleType(type, type->superType());
    type_->sizeIs(size);
  }
  // A copy would close the same reactor scope a second time.
  TypeScope(TypeScope const&) = delete;
  TypeScope& operator=(TypeScope const&) = delete;
  ~TypeScope() { reactor_.handleScopeExit(); }

  QorType& type() const { return *type_; }

  void inheritAttributes() {
    // Copies what the super type holds at this moment, so the super type has to be described
    // before its sub types; otherwise its attributes would be missing here. The super type must
    // not be null.
    for (auto const& record : type_->superType()->attributeQ()) enqueue(record->copyFor(type_));
  }

  void define(char const* name, Qor::AttributeId id, KindFlags kind, QorType const* valueType,
              QorType const* keyType = nullptr) {
    reactor_.defNoninstantiatingAttr(type_, name, valueType, keyType, kind.flags,
                                     kind.introspection, id);
  }

  // Picks the form of the record by kind: children need a hand-built record, other collections add
  // a key type, and the rest have a value type alone. An unregistered kind is skipped, and flagsOf
  // is constrained to refuse it.
  template <class X>
  void defineOwnAttributes() {
    X::Attr::Own::forEach([&]<class A>() {
      if constexpr (A::kind == Kind::Children) {
        defineChildren<A, typename ValueOf<A>::Member>();
      } else if constexpr (isCollection(A::kind)) {
        define(A::name, A::id, flagsOf<A>(), typeOf<typename ValueOf<A>::Value>(),
               typeOf<KeyOf<A>>());
      } else if constexpr (isRegistered(A::kind)) {
        define(A::name, A::id, flagsOf<A>(), typeOf<ValueOf<A>>());
      }
    });
  }

 private:
  // Builds the record step by step instead of through define, because it also carries the child's
  // constructor arguments, its key and its container. It is enqueued last, so the reactor is
  // handed a complete record.
  template <class A, class Child>
  void defineChildren() {
    char const* const keyName = keyNameOf<Child>;
    Qor::QorAttr& scope = type_->attrScope();
    scope.attrDel(A::name);
    auto const record = scope.attrIs(A::name, typeOf<Child>(), scope.attr(keyName).get(), nullptr,
                                     flagsOf<A>().flags, A::id);
    record->keyTypeIs(typeOf<KeyOf<A>>());
    enqueueConstructorArguments<Child>(*record);
    record->keyAttrNameIs(keyName);
    // The key is the child's first constructor argument, so it has to stay first in the child's
    // Arguments.
    record->keyArgIndexIs(0);
    record->containerIs(Qor::QorAttr::Container::hashMap);
    enqueue(record);
  }

  // Each handleAttr is paired with a handleAttrContextExit, as nothing is nested in these records.
  void enqueue(Qor::Ptr<Qor::QorAttr> const& record) {
    type_->attributeQEnq(record);
    reactor_.handleAttr(record);
    reactor_.handleAttrContextExit();
  }

  Qor::IntrospectionReactor& reactor_;
  Qor::Ptr<QorType> type_;
};

template <class X>
void describeValue(Qor::IntrospectionReactor& reactor) {
  TypeScope scope(reactor, typeOf<X>(), sizeof(X));
  scope.type().isValueIs(true);
  scope.type().hasGenericIfSupportIs(true);
  enqueueConstructorArguments<X>(scope.type());
  scope.defineOwnAttributes<X>();
}

void describePeerState(Qor::IntrospectionReactor& reactor) {
  TypeScope scope(reactor, typeOf<PeerStatus::State>(), sizeof(PeerStatus::State));
  QorType& type = scope.type();
  type.isValueIs(true);
  type.isEnumIs(true);
  type.hasGenericIfSupportIs(true);
  // Numbers the names upwards from inactive: the first gets inactive, the second inactive + 1. The
  // order of stateNames therefore has to follow the enumerators, without gaps.
  Qor::AttributeId value = PeerStatus::inactive;
  for (char const* name : PeerStatus::stateNames) {
    scope.define(name, value++, Flags::enumerator, &type);
  }
  type.valAttrIs(type.attr("value").get());
}

template <class X>
void describeEntity(Qor::IntrospectionReactor& reactor) {
  TypeScope scope(reactor, typeOf<X>(), sizeof(X));
  scope.type().isEntityIs(true);
  scope.type().hasGenericIfSupportIs(true);
  enqueueConstructorArguments<X>(scope.type());
  // Comes before any definition, so that the inherited attributes stand first in attributeQ.
  scope.inheritAttributes();
  // Runs while PeerStatus's scope is open, which nests State in it, and before PeerStatus's own
  // attributes are defined.
  if constexpr (std::same_as<X, PeerStatus>) describePeerState(reactor);

  // Types of other levels define no isNondestructing of their own and rely on the copy from
  // inheritAttributes.
  if constexpr (X::Attr::level == 0) {
    scope.define("isNondestructing", Qor::FwkAttr::isNondestructing, Flags::isNondestructing,
                 typeOf<bool>());
  }
  scope.define("qorHasAttrLogInterface", Qor::FwkAttr::qorHasAttrLogInterface,
               Flags::hasAttrLogInterface, typeOf<bool>());
  scope.defineOwnAttributes<X>();
  if constexpr (CollectionMember<X>) {
    using Key = std::remove_cvref_t<decltype(std::declval<X>().fwkKey())>;
    scope.define("fwkKey", Qor::FwkAttr::fwkKey, Flags::fwkKey, typeOf<Key>());
  }
}

}  // namespace

// Usually entered from the first accessor that is called. That accessor finds its slot filled on
// return, because createDescriptors has called it again in the meantime. If the reactor is not
// ready, started stays false and the accessor makes its descriptor by itself.
void qorInitMsdp() {
  static constinit bool started = false;
  if (started) return;
  auto const reactor = Qor::IntrospectionReactor::global();
  if (!reactor->isReady()) return;
  // Set now, because each accessor below calls this function again.
  started = true;

  // Every descriptor is made before the first one is described. Otherwise typeOf would create some
  // on demand during the descriptions, and the lists of derived types would follow that order.
  createDescriptors();
  reactor->handleNameSpace("Routing");
  reactor->handleNameSpace("Msdp");
  // Value types go first, so that an entity which uses one meets a type that has already been
  // described.
  ValueTypes::forEach([&]<class X>() { describeValue<X>(*reactor); });
  EntityTypes::forEach([&]<class X>() { describeEntity<X>(*reactor); });
  // One exit for each handleNameSpace above, the inner Msdp before Routing.
  reactor->handleScopeExit();
  reactor->handleScopeExit();
}

}  // namespace Routing::Msdp
