#pragma once

#include "msdp/platform/qor/Entity.h"
#include "msdp/platform/qor/generic/GenericIf.h"

namespace Qor {

/// The base of the wrappers of entities. The entity is the wrapper's notifier. A wrapper may have
/// none; its attribute operations and iterators then throw InternalException.
class QOR_EXPORT GenericIfEntity : public GenericIf {
 public:
  /// Not counted.
  Entity const* obj() const { return static_cast<Entity const*>(rawNotifier()); }
  Entity* obj() { return const_cast<Entity*>(std::as_const(*this).obj()); }

  /// An object that is no entity counts as null.
  void notifierIs(Ptr<PtrInterface const> const& notifier) override;

  /// Takes the wrapper's type and its super types, up to PtrInterface: one address serves for all.
  void const* voidPtrIs(Ptr<QorType const> const& wanted) const override;
  String8 strRep() const override;
  /// Answers fwkKey, isNondestructing and qorHasAttrLogInterface.
  Ptr<GenericIf> attributeOp(AttributeOp const& op, Ptr<GenericIf const> const& index,
                             Ptr<GenericIf> const& value) override;

 protected:
  using GenericIf::GenericIf;

  /// Throws when there is none.
  Ptr<Entity> needEntity() const;
  /// The entity's key, boxed; null for a type that is never a member of a collection.
  virtual Ptr<GenericIf> boxedKey() const { return nullptr; }
};

}  // namespace Qor
