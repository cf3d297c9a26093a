// What happens when the library is loaded: each type is bound to its qualified name, and the
// records of the entities' attributes are kept for the writers, which name them in their errors.
#include <ios>
#include <map>

#include "msdp/model/AttributeRecords.h"
#include "msdp/platform/qor/types/QorType.h"
#include "msdp/registry/Registration.h"
#include "msdp/registry/SchemaTypes.h"

namespace Routing::Msdp {
namespace {

using Records = std::map<std::pair<Qor::QorType const*, std::string_view>, Qor::QorAttr const*>;

/// Never destroyed, like the descriptors that own the records.
Records& keptRecords() {
  static auto& records = *new Records;
  return records;
}

void keepRecord(Qor::QorType const* type, std::string_view name) {
  keptRecords()[{type, name}] = type->attr(name).get();
}

template <class X>
void keepRecords() {
  Qor::QorType const* const type = X::_fwkType();
  if constexpr (X::Attr::level == 0) keepRecord(type, "isNondestructing");
  keepRecord(type, "qorNboAttrLogSaForMsgChannel");
  keepRecord(type, "qorHasAttrLogInterface");
  X::Attr::Own::forEach([&]<class A>() { keepRecord(type, A::name); });
  if constexpr (CollectionMember<X>) keepRecord(type, "fwkKey");
}

[[gnu::constructor]] void load() {
  static std::ios_base::Init const standardStreams;

  // As a rule the first accessor runs the registration, so that the records are there to be found.
  SchemaTypes::forEach([]<class T>() {
    Qor::QorType::typeNodeIs(Qor::typeOf<T>(), Qor::String8(namespacePrefix) + localName<T>());
    if constexpr (EntityTypes::contains<T>) keepRecords<T>();
  });
  qorInitMsdp();
}

}  // namespace

Qor::QorAttr const* attributeRecord(Qor::QorType const* type, std::string_view name) {
  for (; type; type = type->superType()) {
    auto const kept = keptRecords().find({type, name});
    if (kept != keptRecords().end()) return kept->second;
  }
  return nullptr;
}

}  // namespace Routing::Msdp
