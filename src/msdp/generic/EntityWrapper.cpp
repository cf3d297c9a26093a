/*
 * Answers generic calls on an entity by finding the attribute's row in a table and calling the
 * function that the row holds. Where the row or its function is absent, GenericIfEntity answers
 * instead. Notifications use the same table: one pending attribute, or every row in turn, is
 * replayed as handler calls that depend on its kind.
 */
#include "msdp/generic/EntityWrapper.h"

#include <algorithm>

#include "msdp/platform/qor/generic/AttributeIterator.h"

namespace Routing::Msdp {

EntityWrapper::Row const* EntityWrapper::row(Qor::AttributeId id) const {
  auto const found =
      std::find_if(rows_.begin(), rows_.end(), [id](Row const& row) { return row.id == id; });
  return found == rows_.end() ? nullptr : &*found;
}

Boxed EntityWrapper::attributeOp(Op const& op, BoxedConst const& index, Boxed const& value) {
  // Comes before the lookup, so it also covers operations that go on to the base class.
  needPermissionFor(op);
  Row const* const attribute = row(op.id);
  if (!attribute || !attribute->operate) return GenericIfEntity::attributeOp(op, index, value);
  // The rule is given all that it needs, since a handler may release this wrapper.
  return attribute->operate(*needEntity(), {attribute->name, op.op, index, value, isConst()});
}

EntityWrapper::AttributeIteratorConst EntityWrapper::attributeIteratorConst(
    Qor::AttributeId id) const {
  Row const* const attribute = row(id);
  if (!attribute || !attribute->iterate) return GenericIfEntity::attributeIteratorConst(id);
  return {this, id, attribute->iterate(*needEntity(), nullptr)};
}

EntityWrapper::AttributeIteratorConst EntityWrapper::attributeIteratorKeyConst(
    Qor::AttributeId id, BoxedConst const& key) const {
  Row const* const attribute = row(id);
  if (!attribute || !attribute->iterate) return GenericIfEntity::attributeIteratorKeyConst(id, key);
  // Passing the address lets the row's function tell a given key, even a null one, from the call
  // without a key above.
  return {this, id, attribute->iterate(*needEntity(), &key)};
}

void EntityWrapper::onChange(Qor::AttributeId id) {
  // onAttribute is called only when qorOnAttribute returns false. The id must have a row.
  if (!qorOnAttribute(id, nullptr) && row(id)->operate) onAttribute(id);
}

void EntityWrapper::onMemberChange(Qor::AttributeId id, KeySlot& slot) {
  if (!qorOnAttribute(id, &slot.count)) onAttribute(id, slot.boxedKey(isConst()));
}

void EntityWrapper::handleNotification(Qor::ActivityConfig* config) {
  // Holds the wrapper through the handlers, which may release it while rows and slots are still in
  // use.
  Boxed const self(this);
  Qor::AttributeId const id = pendingAttributeId();
  GenericIfEntity::handleNotification(config);

  if (id == everyAttribute || id == everyAttributeWhole) {
    for (Row const& attribute : rows_) {
      redispatch(attribute.id);
      replay(attribute, id == everyAttributeWhole);
    }
  } else if (Row const* const attribute = row(id)) {
    replay(*attribute, false);
  }
}

void EntityWrapper::replay(Row const& attribute, bool whole) {
  if (isCollection(attribute.kind)) {
    KeySlot& slot = keySlot(attribute.id);
    // Cleared before the handler runs, so that a change counted meanwhile is not wiped out
    // afterwards.
    std::uint8_t const count = std::exchange(slot.count, 0);
    // A count of 3 gives one call without a key, 1 gives a call with the slot's key, and 0 gives
    // none unless the whole is asked for.
    if (whole || count > 1) {
      onAttribute(attribute.id);
    } else if (count == 1) {
      onMemberChange(attribute.id, slot);
    }
  } else if (isChangeable(attribute.kind)) {
    onChange(attribute.id);
  }
}

}  // namespace Routing::Msdp
