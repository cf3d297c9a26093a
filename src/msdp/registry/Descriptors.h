// The descriptor classes of the schema's types: one template for each family.
#pragma once

#include <tuple>

#include "msdp/attrlog/Arguments.h"
#include "msdp/attrlog/ChildAttachment.h"
#include "msdp/platform/qor/types/QorType.h"
#include "msdp/registry/SchemaTypes.h"

namespace Routing::Msdp {

template <class X>
class EntityDescriptor : public Qor::QorType {
 public:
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
    return std::apply([](auto const&... value) { return Qor::makePtr<X>(value...); },
                      nextArguments<X>(*in));
  }

  void childAttrLogIs(Qor::Ptr<Qor::QorAttr const> const& collection,
                      Qor::Ptr<Qor::PtrInterface> const& child,
                      Qor::Ptr<Qor::NboAttrLog::Out> const& out) const override {
    Qor::Name const name = Qor::ValidPtr(collection)->name();
    Qor::AttributeId id = 0;
    X::Attr::Own::forEach([&]<class A>() {
      if (A::kind == Kind::Children && name.view() == A::name) id = A::id;
    });
    if (id == 0) return QorType::childAttrLogIs(collection, child, out);
    attachChild(this, id, child, out);
  }
};

template <class X>
class ValueDescriptor : public Qor::QorType {
 public:
  ValueDescriptor() : QorType(X::Attr::typeName, nullptr, nullptr, {}) {}
};

class PeerStatus_State__Type final : public Qor::QorType {
 public:
  PeerStatus_State__Type() : QorType("State", nullptr, nullptr, {}) {}
};

class DefaultPeer::_Type final : public ValueDescriptor<DefaultPeer> {};
class SGPair::_Type final : public ValueDescriptor<SGPair> {};

#define MSDP_DESCRIPTOR_CLASS(X, TABLE, level) \
  class X::_Type final : public EntityDescriptor<X> {};
MSDP_ENTITY_TYPES(MSDP_DESCRIPTOR_CLASS)
#undef MSDP_DESCRIPTOR_CLASS

}  // namespace Routing::Msdp
