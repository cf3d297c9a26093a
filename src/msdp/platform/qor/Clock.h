#pragma once

#include "msdp/collections/Export.h"

namespace Qor {

/// Seconds on the machine's monotonic clock, which all its processes share.
QOR_EXPORT double now() noexcept;

}  // namespace Qor
