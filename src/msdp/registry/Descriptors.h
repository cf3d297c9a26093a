// The descriptor classes of the schema's types: one template for each family.
#pragma once

#include <tuple>

#include "msdp/attrlog/Arguments.h"
#include "msdp/attrlog/ChildAttachment.h"
#include "msdp/generic/EntityWrapperOf.h"
#include "msdp/generic/ValueWrappers.h"
#include "msdp/platform/qor/EntityText.h"
#include "msdp/platform/qor/generic/ValueType.h"
#include "msdp/registry/SchemaTypes.h"

namespace Routing::Msdp {

// Serves an entity type by forwarding the hooks to X's constructor and wrapper class. Where X
// cannot support a hook, the call goes on to QorType, which throws an exception that names the
// type.
template <class X>
class EntityDescriptor : public Qor::QorType {
 public:
  // Calling the super type's accessor here makes its descriptor exist before this one is complete.
  EntityDescriptor() : QorType(X::Attr::typeName, nullptr, X::Super::_fwkType(), {}) {}

  Qor::Ptr<Qor::Entity> newEntity(Qor::Name const& name, Qor::Dir* dir) const override {
    if constexpr (CollectionMember<X>) {
      return QorType::newEntity(name, dir);
    } else {
      return Qor::makePtr<X>(name);
    }
  }

  Qor::Ptr<Qor::Entity> newEntity(Qor::Ptr<Qor::NboAttrLog::In> const& in, Qor_BitSet, unsigned,
                                  Qor::PtrInterface*) const override {
    // nextArguments gives a tuple that std::apply spreads over X's constructor, so its order has
    // to match the constructor's parameters.
    return std::apply([](auto const&... value) { return Qor::makePtr<X>(value...); },
                      nextArguments<X>(*Qor::ValidPtr(in)));
  }

  void childAttrLogIs(Qor::Ptr<Qor::QorAttr const> const& collection,
                      Qor::Ptr<Qor::PtrInterface> const& child,
                      Qor::Ptr<Qor::NboAttrLog::Out> const& out) const override {
    Qor::Name const name = Qor::ValidPtr(collection)->name();
    // Zero stands for "not found", so a Children attribute must not have the id 0. Only X's own
    // table is searched; any other name ends in QorType's exception.
    Qor::AttributeId id = 0;
    X::Attr::Own::forEach([&]<class A>() {
      if (A::kind == Kind::Children && name.view() == A::name) id = A::id;
    });
    if (id == 0) return QorType::childAttrLogIs(collection, child, out);
    attachChild(this, id, child, out);
  }

  using QorType::genericIf;
  Boxed genericIf(Qor::GenericIf const* arguments, bool isConst) const override {
    if constexpr (HasFactory<X>) {
      return X::GenericIf_::genericIfListConstructor(arguments);
    } else {
      return QorType::genericIf(arguments, isConst);
    }
  }
  Boxed genericIf(Qor::String8 const& text, bool isConst) const override {
    // The temporary Ptr lives until the end of this statement, so the entity is still held while
    // genericIf_ wraps it.
    return genericIf_(Qor::strepToValue<Qor::Ptr<X>>(text).get(), isConst);
  }
  Boxed genericIf_(Qor::PtrInterface* object, bool isConst) const override {
    // The cast gives null for a null object as well as for one of another type, and both reach
    // GenericIf_Is as null.
    return X::GenericIf_::GenericIf_Is(dynamic_cast<X*>(object), isConst);
  }
};

template <class X>
class ValueDescriptor : public Qor::BoxingType<X, typename X::GenericIf_> {
 public:
  ValueDescriptor() : ValueDescriptor::BoxingType(X::Attr::typeName) {}

  using ValueDescriptor::BoxingType::genericIf;
  // isConst is ignored, since the list constructor takes only the arguments.
  Boxed genericIf(Qor::GenericIf const* arguments, bool) const override {
    return X::GenericIf_::genericIfListConstructor(arguments);
  }
};

class PeerStatus_State__Type final
    : public Qor::BoxingType<PeerStatus::State, PeerStatus::State_GenericIf_> {
 public:
  // This is the plain name; localName supplies "PeerStatus::State" when the qualified name is
  // bound at load.
  PeerStatus_State__Type() : BoxingType("State") {}
};

class DefaultPeer::_Type final : public ValueDescriptor<DefaultPeer> {};
class SGPair::_Type final : public ValueDescriptor<SGPair> {};

// The accessors name these classes as _Type from inside X's member function, so each has to be a
// nested class of its X.
#define MSDP_DESCRIPTOR_CLASS(X, TABLE, level) \
  class X::_Type final : public EntityDescriptor<X> {};
MSDP_ENTITY_TYPES(MSDP_DESCRIPTOR_CLASS)
#undef MSDP_DESCRIPTOR_CLASS

}  // namespace Routing::Msdp
