#pragma once

#include <cstdlib>
#include <iostream>

namespace Fuzz {

/// Ends the run with a finding unless the two are equal.
void requireEqual(auto const& actual, auto const& expected, char const* claim) {
  if (actual == expected) return;
  std::cerr << "not true: " << claim << "\n--- actual\n"
            << actual << "\n--- expected\n"
            << expected << '\n';
  std::abort();
}

}  // namespace Fuzz
