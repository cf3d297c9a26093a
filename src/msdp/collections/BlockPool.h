// The allocator of counted objects.
//
// A mirror makes several small objects for each entity, and most of the time for that goes to the
// first touch of their memory. So small blocks are cut, without headers, from chunks that are
// mapped in one go, and after the first megabyte from huge pages where the kernel has them. A freed
// block is kept for the next object of its size, and is never given back to the system. Any thread
// may allocate, free and fork; a process with one thread pays for no lock.
//
// Under a sanitizer every block comes from operator new instead, where the sanitizer can see it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "msdp/collections/Export.h"

namespace Qor::BlockPool {

QOR_EXPORT void* allocate(std::size_t size);
/// `size` is the one that the block was allocated with.
QOR_EXPORT void deallocate(void* block, std::size_t size) noexcept;

/// How many blocks the pool has ever handed out, which a count of operator new does not show.
QOR_EXPORT std::uint64_t allocations();

/// For the nodes of a standard container.
template <class T>
struct Allocator {
  using value_type = T;

  Allocator() = default;
  template <class U>
  Allocator(Allocator<U> const&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::allocate(sizeof(T) * count)); }
  void deallocate(T* block, std::size_t count) noexcept {
    BlockPool::deallocate(block, sizeof(T) * count);
  }
  bool operator==(Allocator const&) const = default;
};

}  // namespace Qor::BlockPool
