#include "msdp/platform/qor/types/QorAttr.h"

#include "msdp/platform/qor/types/QorType.h"

namespace Qor {

Ptr<QorAttr> QorAttr::copyFor(Ptr<QorType> const& heir) const {
  auto copy = heir->attrScope().attrIs(name(), valueType_, ownerKeyAttr(), this, flags_, id_);
  static_cast<ConstructorArguments&>(*copy) = *this;
  copy->keyType_ = keyType_;
  copy->introspectionFlags_ = introspectionFlags_;
  copy->keyAttrName_ = keyAttrName_;
  copy->keyArgIndex_ = keyArgIndex_;
  copy->container_ = container_;
  return copy;
}

Ptr<QorAttr> QorAttr::attrIs(Name const& name, Ptr<QorType const> const& valueType,
                             QorAttr const* ownerKeyAttr, QorAttr const* original,
                             AttrFlags const& flags, AttributeId id) {
  auto record = makePtr<QorAttr>(name, owner_);
  record->valueType_ = valueType.get();
  record->ownerKeyAttr_ = ownerKeyAttr;
  record->original_ = original;
  record->flags_ = flags;
  record->id_ = id;
  attrDel(name);
  attrs_.newMember(record);
  return record;
}

}  // namespace Qor
