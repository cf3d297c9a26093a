/*
 * Finds the adapter of a child's parent on the given output and lets the collection's row in the
 * attribute table announce the child there.
 */
#include "msdp/attrlog/ChildAttachment.h"

#include "msdp/platform/qor/types/QorType.h"
#include "msdp/stateadapter/StateAdapter.h"

namespace Routing::Msdp {

void attachChild(Qor::QorType const* parentType, Qor::AttributeId collection,
                 Qor::Ptr<Qor::PtrInterface> const& child,
                 Qor::Ptr<Qor::NboAttrLog::Out> const& out) {
  auto const entity = Qor::dynamicCast<Qor::Entity>(child);
  Qor::Ptr<Qor::Entity> const parent = entity ? entity->parent() : nullptr;
  // The types are compared for identity, so a parent of a type derived from parentType is refused
  // as well.
  if (!parent || parent->fwkType() != parentType) {
    Qor::throwRangeException("the child to attach has no parent of type " + parentType->name());
  }
  auto const adapter = Qor::dynamicCast<StateAdapter>(parent->qorNboAttrLogSa(Qor::ValidPtr(out)));
  if (!adapter) Qor::throwRangeException(parent->fullName() + " has no adapter on this output");
  adapter->attribute(collection)->attachChild(*adapter, *entity);
}

}  // namespace Routing::Msdp
