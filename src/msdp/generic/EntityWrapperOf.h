// X::GenericIf_, the wrapper of each entity type X.
#pragma once

#include "msdp/generic/EntityWrapper.h"
#include "msdp/generic/FactoryOf.h"

namespace Routing::Msdp {

template <class X>
class EntityWrapperOf : public EntityWrapper {
 public:
  /// The entity may be null.
  EntityWrapperOf(Qor::Ptr<X> const& entity, bool isConst);
  static Boxed GenericIf_Is(Qor::Ptr<X> const& entity, bool isConst);
  /// A new entity without a parent. Its wrapper is never const.
  template <HasFactory Made = X>
  static Boxed genericIfListConstructor(BoxedConst const& list) {
    // The list is unpacked into a tuple whose elements become the factory's arguments, so the
    // factory's parameters must match the type's Arguments in order. For a ClearConfig that is the
    // VRF name alone.
    Qor::ArgumentReader reader(list);
    return wrap(std::apply(factoryOf<Made>, readArguments<X>(reader, X::Attr::typeName)), false);
  }

  // The downcast holds because the constructor accepts nothing but a Ptr to X.
  X const* obj() const { return static_cast<X const*>(EntityWrapper::obj()); }
  X* obj() { return static_cast<X*>(EntityWrapper::obj()); }

  Qor::QorType const* type() const final { return X::_fwkType(); }
  using EntityWrapper::clone;
  // Copies the wrapper and not the entity: both then refer to the same object, with the same
  // constness.
  Boxed clone() final { return GenericIf_Is(obj(), isConst()); }

 private:
  class GenericIf_Adapter_;

  Boxed boxedKey() const final;
  KeySlot& keySlot(Qor::AttributeId id) final;
};

// The extern declaration comes before the class that derives from the template, so that includers
// do not instantiate it themselves.
#define MSDP_WRAPPER(X, TABLE, level)                     \
  extern template class EntityWrapperOf<X>;               \
  class X::GenericIf_ final : public EntityWrapperOf<X> { \
   public:                                                \
    using EntityWrapperOf::EntityWrapperOf;               \
  };
MSDP_ENTITY_TYPES(MSDP_WRAPPER)
#undef MSDP_WRAPPER

}  // namespace Routing::Msdp
