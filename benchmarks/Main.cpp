// Prints each figure beside a baseline from the same run, measured in turns. A miss is marked, but
// is no failure: these are benchmarks, not timed tests.

#include <cstdio>

#include "Bench.h"

int main() {
  std::printf("%-52s %9s %-5s %9s %7s %7s %7s %7s\n", "", "measured", "", "baseline", "ratio",
              "lowest", "highest", "at most");
  std::fflush(stdout);
  // These fork, and their children must find a heap that nothing has touched yet.
  Bench::benchMirror();
  Bench::benchMemory();
  Bench::benchLocal();
}
