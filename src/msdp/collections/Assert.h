// Invariants of our own code, checked in every build. A caller's or a peer's mistake is an
// exception, never an assertion.
#pragma once

#include "msdp/collections/Export.h"

namespace Qor {

[[noreturn]] QOR_EXPORT void assertionFailed(char const* text, char const* file, int line);

}  // namespace Qor

#define QOR_ASSERT(condition, text) \
  ((condition) ? static_cast<void>(0) : ::Qor::assertionFailed(text, __FILE__, __LINE__))
