/*
 * Prints the failed condition with its place to stderr, then aborts the process.
 */
#include "msdp/collections/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Qor {

void assertionFailed(char const* text, char const* file, int line) {
  static_cast<void>(std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, text));
  std::abort();
}

}  // namespace Qor
