#pragma once

#include <string_view>

#include "msdp/collections/Export.h"

namespace Qor {
class QorAttr;
class QorType;
}  // namespace Qor

namespace Routing::Msdp {

/// The record of an entity type's attribute, or of one that it inherits, as it was looked up when
/// the library was loaded. Null when the attribute was not registered then. Defined in registry/.
QOR_EXPORT Qor::QorAttr const* attributeRecord(Qor::QorType const* type, std::string_view name);

}  // namespace Routing::Msdp
