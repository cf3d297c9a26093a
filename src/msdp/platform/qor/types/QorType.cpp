/*
 * Keeps the table that leads from a qualified name to its descriptor, and changes a descriptor's
 * flags and attribute list while it is being filled. A new descriptor carries its plain name as
 * its qualified name until typeNodeIs enters it in the table and overwrites that name. The hooks
 * defined here throw through throwUnsupported, so a type supplies one by overriding it.
 */
#include "msdp/platform/qor/types/QorType.h"

#include <map>

#include "msdp/collections/Exception.h"

namespace Qor {
namespace {

/// Made on first use and never destroyed, so that any initialiser or destructor may use it.
std::map<Name, Ptr<QorType const>>& typeNodes() {
  static auto& nodes = *new std::map<Name, Ptr<QorType const>>;
  return nodes;
}

}  // namespace

QorType const* QorType::typeNode(Name const& qualifiedName) {
  auto const node = typeNodes().find(qualifiedName);
  return node == typeNodes().end() ? nullptr : node->second.get();
}

void QorType::typeNodeIs(QorType const* type, Name const& qualifiedName) {
  // A second binding of the same name replaces the entry, while the replaced descriptor keeps its
  // qualifiedName_.
  typeNodes()[qualifiedName] = type;
  type->qualifiedName_ = qualifiedName;
}

QorType::QorType(Name const& name, QorType const* scope, QorType const* superType,
                 QorTypeFlags const& flags)
    : Entity(name),
      qualifiedName_(name),
      scope_(scope),
      superType_(superType),
      flags_(flags),
      attrScope_(makePtr<QorAttr>(name, this)) {}

void QorType::flagIs(int bit, bool on) {
  if (flags_.test(bit) == on) return;
  on ? flags_.set(bit) : flags_.reset(bit);
  typeFlagsDoEmbeddedWriteConstraints();
}

void QorType::attributeQEnq(Ptr<QorAttr> const& record) {
  // Erasing before appending moves a redefined attribute to the end: [a, b] with a new a becomes
  // [b, a].
  std::erase_if(attributes_, [&](auto const& other) { return other->name() == record->name(); });
  attributes_.push_back(record);
}

void QorType::throwUnsupported(char const* what) const {
  throwInternalException("type " + qualifiedName_ + " cannot " + what);
}

Ptr<Entity> QorType::newEntity(Name const&, Dir*) const {
  throwUnsupported("make an entity from a name");
}

Ptr<Entity> QorType::newEntity(Ptr<NboAttrLog::In> const&, Qor_BitSet, unsigned,
                               PtrInterface*) const {
  throwUnsupported("make an entity from a record");
}

void QorType::childAttrLogIs(Ptr<QorAttr const> const&, Ptr<PtrInterface> const&,
                             Ptr<NboAttrLog::Out> const&) const {
  throwUnsupported("attach a child of that collection");
}

}  // namespace Qor
