// Each type's accessor, which makes its descriptor on first use. The first use is during loading,
// on one thread, so nothing here is locked.
#include "msdp/registry/Descriptors.h"
#include "msdp/registry/Registration.h"

namespace Routing::Msdp {
namespace {

template <class Descriptor>
Qor::QorType const* descriptor() {
  static constinit Qor::QorType* slot = nullptr;
  if (slot) return slot;

  // The registration calls every accessor, this one too, so it may fill the slot.
  qorInitMsdp();
  if (slot) return slot;

  slot = new Descriptor;
  slot->isNondestructingIs(true);
  if (auto const* superType = slot->superType()) superType->derivedTypeQEnq(slot);
  return slot;
}

}  // namespace

Qor::QorType const* PeerStatus::_fwkType_State() { return descriptor<PeerStatus_State__Type>(); }
Qor::QorType const* DefaultPeer::_fwkType() { return descriptor<_Type>(); }
Qor::QorType const* SGPair::_fwkType() { return descriptor<_Type>(); }

#define MSDP_ACCESSOR(X, TABLE, level) \
  Qor::QorType const* X::_fwkType() { return descriptor<_Type>(); }
MSDP_ENTITY_TYPES(MSDP_ACCESSOR)
#undef MSDP_ACCESSOR

}  // namespace Routing::Msdp
