#include "msdp/platform/qor/generic/GenericIf.h"

#include "msdp/platform/qor/generic/ActivitySm.h"
#include "msdp/platform/qor/types/QorType.h"

namespace Qor {

GenericIf::GenericIf(bool isConst) : isConst_(isConst) {}

GenericIf::~GenericIf() = default;

AttributeId GenericIf::attributeId(String8 name) const {
  throwUnknownAttrException((type()->name() + "." + name).charPtr());
}

AttributeId GenericIf::registeredAttributeId(String8 const& name) const {
  Ptr<QorAttr const> const record = type()->attr(name);
  return record ? record->id() : GenericIf::attributeId(name);
}

String8 GenericIf::attributeString(AttributeId id) const {
  for (auto const& record : type()->attributeQ()) {
    if (record->id() == id) return record->name();
  }
  throwUnknownId(id);
}

Ptr<GenericIf> GenericIf::attributeOp(AttributeOp const& op, Ptr<GenericIf const> const&,
                                      Ptr<GenericIf> const&) {
  throwUnknownId(op.id);
}

void GenericIf::needPermissionFor(AttributeOp const& op) const {
  if (isConst_ && op.isModifying()) throwConstException("attempting to modify a const instance");
}

void GenericIf::throwNotOfType() const { throwTypeException(type()->name().charPtr()); }

void GenericIf::throwUnknownId(AttributeId id) const {
  throwUnknownAttrException(format("%d of %s", id, type()->name().charPtr()).charPtr());
}

void GenericIf::throwConstException(char const* text) { throw ConstException(text); }

void GenericIf::throwTypeException(char const* name) {
  throw TypeException(format("missing or of the wrong type: %s", name));
}

void GenericIf::throwBadIndexAttrException(char const* name) {
  throw BadIndexAttrException(format("no index is taken by: %s", name));
}

void GenericIf::throwUnknownArgException(char const* name) {
  throw UnknownArgException(format("too many arguments for: %s", name));
}

void GenericIf::throwUnknownAttrException(char const* name) {
  throw UnknownAttrException(format("unknown attribute: %s", name));
}

void GenericIf::throwOpNotSupportedException(char const* name, AttributeOp::OpId op, bool) {
  throw OpNotSupportedException(format("operation %d is not supported by: %s", op, name));
}

}  // namespace Qor
