#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "msdp/collections/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

namespace {

constinit std::atomic<std::size_t> count = 0;

}  // namespace

std::size_t Testing::allocations() {
  return count + static_cast<std::size_t>(Qor::BlockPool::allocations());
}

#ifdef UNDER_ADDRESS_SANITIZER

// The sanitizer keeps its own operator new, and with it its checks, and calls this for each block.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" void __sanitizer_malloc_hook(void const volatile*, std::size_t) { ++count; }

#else

// The array and nothrow forms of the standard library call these.

void* operator new(std::size_t size) {
  ++count;
  if (void* const block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

#endif
