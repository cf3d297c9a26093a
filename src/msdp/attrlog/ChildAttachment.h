#pragma once

#include "msdp/platform/qor/Entity.h"

namespace Routing::Msdp {

/// Announces a child on an output on which its parent is mirrored, and owes its whole state. Throws
/// unless the child is of that collection's member type, and its parent a `parentType` with an
/// adapter on the output.
void attachChild(Qor::QorType const* parentType, Qor::AttributeId collection,
                 Qor::Ptr<Qor::PtrInterface> const& child,
                 Qor::Ptr<Qor::NboAttrLog::Out> const& out);

}  // namespace Routing::Msdp
