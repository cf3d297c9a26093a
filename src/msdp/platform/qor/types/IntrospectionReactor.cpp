#include "msdp/platform/qor/types/IntrospectionReactor.h"

namespace Qor {

Ptr<IntrospectionReactor> IntrospectionReactor::global() {
  static auto* const reactor = new IntrospectionReactor;
  return reactor;
}

void IntrospectionReactor::open(Name const& name, QorType const* type) {
  String8 const qualifier = scopes_.empty() ? String8() : scopes_.back().qualifiedName + "::";
  scopes_.push_back({qualifier + name, type});
}

void IntrospectionReactor::handleNameSpace(char const* name) { open(name, nullptr); }

void IntrospectionReactor::handleType(Ptr<QorType const> const& type,
                                      Ptr<QorType const> const& superType) {
  QOR_ASSERT(superType == type->superType(), "a type keeps the super type that it was made with");
  type->scope_ = typeInHand();
  open(type->name(), type.get());
  type->qualifiedName_ = scopes_.back().qualifiedName;
  types_.push_back(type);
}

void IntrospectionReactor::handleScopeExit() {
  QOR_ASSERT(!scopes_.empty(), "a scope is open");
  scopes_.pop_back();
}

void IntrospectionReactor::handleAttr(Ptr<QorAttr> const& record) {
  QOR_ASSERT(record->owner() == typeInHand(), "an attribute is described inside its type");
  open(record->name(), nullptr);
}

Ptr<QorAttr> IntrospectionReactor::defNoninstantiatingAttr(
    Ptr<QorType> const& owner, Name const& name, Ptr<QorType const> const& valueType,
    Ptr<QorType const> const& keyType, QorAttr::AttrFlags const& flags,
    QorAttr::QorAttrIntrospectionFlags introspectionFlags, AttributeId id) {
  auto record = owner->attrScope().attrIs(name, valueType, nullptr, nullptr, flags, id);
  record->keyTypeIs(keyType.get());
  record->introspectionFlagsIs(introspectionFlags);
  owner->attributeQEnq(record);
  handleAttr(record);
  handleAttrContextExit();
  return record;
}

}  // namespace Qor
