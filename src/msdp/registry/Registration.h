#pragma once

namespace Routing::Msdp {

/// Describes the schema to the type system, at most once. Does nothing while the introspection
/// reactor is not ready, so that a later call can try again.
void qorInitMsdp();

}  // namespace Routing::Msdp
