// Overrides every change handler of an entity type, for a reactor that treats them all alike.
#pragma once

#include "msdp/model/Schema.h"

namespace Routing::Msdp {

/// How a collection's handler takes its key.
template <class A>
using HandlerKey =
    std::conditional_t<std::is_same_v<KeyOf<A>, SGPair> || std::is_same_v<KeyOf<A>, Velmo::Prefix>,
                       KeyOf<A> const&, KeyOf<A>>;

/// `Base` is X::Notifiee or derives from it. A change of attribute A becomes `heard<A>()` of
/// `Derived`, with the key for one member of a collection, and `heardWhole<A>()` for a collection's
/// keyless handler.
template <class X, class Derived, class Base>
class ForwardedHandlers;

template <class Derived, class Base>
class ForwardedHandlers<SchemaEntity, Derived, Base> : public Base {
 public:
  void onIsNondestructing() override {
    derived().template heard<SchemaEntity::Attr::IsNondestructing>();
  }

 protected:
  Derived& derived() { return static_cast<Derived&>(*this); }
};

#define MSDP_SINGLE(Name) \
  void on##Name() override { this->derived().template heard<Attr::Name>(); }
#define MSDP_COLLECTION(Name)                          \
  void on##Name(HandlerKey<Attr::Name> key) override { \
    this->derived().template heard<Attr::Name>(key);   \
  }                                                    \
  void on##Name() override { this->derived().template heardWhole<Attr::Name>(); }
#define MSDP_ROW(kind, id, attr, Name)                                                      \
  MSDP_FOR_##kind(MSDP_NOTHING, MSDP_SINGLE, MSDP_SINGLE, MSDP_COLLECTION, MSDP_COLLECTION, \
                  MSDP_COLLECTION)(Name)
#define MSDP_TYPE(Type, TABLE, level)                          \
  template <class Derived, class Base>                         \
  class ForwardedHandlers<Type, Derived, Base>                 \
      : public ForwardedHandlers<Type::Super, Derived, Base> { \
    using Attr = Type::Attr;                                   \
                                                               \
   public:                                                     \
    TABLE(MSDP_ROW)                                            \
  };

MSDP_ENTITY_TYPES(MSDP_TYPE)

#undef MSDP_SINGLE
#undef MSDP_COLLECTION
#undef MSDP_ROW
#undef MSDP_TYPE

}  // namespace Routing::Msdp
