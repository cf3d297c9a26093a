/*
 * Reads the steady clock as fractional seconds, unaffected by changes to the system time.
 */
#include "msdp/platform/qor/Clock.h"

#include <chrono>

namespace Qor {

double now() noexcept {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace Qor
