// Counts heap allocations, those of the shared libraries included. A test program that uses it
// lists support/AllocationCounter.cpp among its sources.
#pragma once

#include <cstddef>

namespace Testing {

/// How many blocks the process has allocated so far.
std::size_t allocations();

std::size_t allocationsDuring(auto const& work) {
  std::size_t const before = allocations();
  work();
  return allocations() - before;
}

}  // namespace Testing
