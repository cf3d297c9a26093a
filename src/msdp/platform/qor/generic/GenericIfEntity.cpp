#include "msdp/platform/qor/generic/GenericIfEntity.h"

#include "msdp/platform/qor/EntityText.h"
#include "msdp/platform/qor/generic/Box.h"

namespace Qor {

void GenericIfEntity::notifierIs(Ptr<PtrInterface const> const& notifier) {
  storeNotifier(dynamic_cast<Entity const*>(notifier.get()));
}

void const* GenericIfEntity::voidPtrIs(Ptr<QorType const> const& wanted) const {
  for (QorType const* own = type(); own; own = own->superType()) {
    if (wanted == own) return obj();
  }
  throwNotOfType();
}

String8 GenericIfEntity::strRep() const { return valueToStrepOfRawPtr(obj()); }

Ptr<Entity> GenericIfEntity::needEntity() const {
  if (!obj()) throwInternalException("the " + type()->name() + " wrapper has no entity");
  return const_cast<Entity*>(obj());
}

Ptr<GenericIf> GenericIfEntity::attributeOp(AttributeOp const& op,
                                            Ptr<GenericIf const> const& index,
                                            Ptr<GenericIf> const& value) {
  needPermissionFor(op);
  Ptr<Entity> const entity = needEntity();

  Ptr<GenericIf> current;
  switch (op.id) {
    case FwkAttr::fwkKey: current = boxedKey(); break;
    case FwkAttr::isNondestructing: current = box(entity->isNondestructing(), isConst()); break;
    case FwkAttr::qorHasAttrLogInterface:
      current = box(entity->qorHasAttrLogInterface(), isConst());
      break;
    default: break;
  }
  if (!current) return GenericIf::attributeOp(op, index, value);

  String8 const name = entity->attributeString(op.id);
  if (index) throwBadIndexAttrException(name.charPtr());
  if (op.op == AttributeOp::OpRead) return current;
  if (op.op != AttributeOp::OpWrite || op.id != FwkAttr::isNondestructing) {
    throwOpNotSupportedException(name.charPtr(), op.op, false);
  }
  entity->isNondestructingIs(unbox<bool>(value, name.charPtr()));
  return nullptr;
}

}  // namespace Qor
