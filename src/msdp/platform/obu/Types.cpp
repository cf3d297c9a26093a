// The descriptor of the VRF name.
#include "msdp/platform/obu/VrfName.h"
#include "msdp/platform/qor/generic/ValueType.h"

namespace L3 {

Qor::QorType const* VrfName::_fwkType() { return Qor::ValueType<VrfName>::instance("L3::VrfName"); }

[[gnu::constructor]] static void bindTypes() { VrfName::_fwkType(); }

}  // namespace L3
