// The descriptors of the address types.
#include "msdp/platform/qor/generic/ValueType.h"
#include "msdp/platform/velmo/Prefix.h"

namespace Velmo {

Qor::QorType const* IpAddr::_fwkType() { return Qor::ValueType<IpAddr>::instance("Velmo::IpAddr"); }
Qor::QorType const* Prefix::_fwkType() { return Qor::ValueType<Prefix>::instance("Velmo::Prefix"); }

// A descriptor is made and bound only when its accessor is first called, so both are called at
// load for typeNode to find them.
[[gnu::constructor]] static void bindTypes() {
  IpAddr::_fwkType();
  Prefix::_fwkType();
}

}  // namespace Velmo
