// The operations of QorType that give wrappers. They are here because types/ cannot see GenericIf.
#include "msdp/platform/qor/generic/GenericIf.h"
#include "msdp/platform/qor/types/QorType.h"

namespace Qor {

Ptr<GenericIf> QorType::genericIf(PtrInterface* entity, bool isConst) {
  return entity ? entity->fwkType()->genericIf_(entity, isConst) : nullptr;
}

Ptr<GenericIf> QorType::genericIf(char const* text, bool isConst) const {
  return genericIf(String8(text), isConst);
}

Ptr<GenericIf> QorType::genericIf(void const*, bool) const { throwUnsupported("wrap a value"); }

Ptr<GenericIf> QorType::genericIf(GenericIf const*, bool) const {
  throwUnsupported("be built from an argument list");
}

Ptr<GenericIf> QorType::genericIf(String8 const&, bool) const {
  throwUnsupported("be built from a text");
}

Ptr<GenericIf> QorType::genericIf_(PtrInterface*, bool) const {
  throwUnsupported("wrap an entity");
}

}  // namespace Qor
