#include "msdp/collections/BlockPool.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/single_threaded.h>

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

// Defined only where a sanitizer's allocator is in the process, whether or not this library was
// built with it.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" __attribute__((weak, visibility("default"))) std::size_t __sanitizer_get_heap_size();

namespace Qor::BlockPool {
namespace {

constexpr std::size_t granule = 8;
constexpr std::size_t largestBlock = 256;
constexpr std::size_t chunkSize = 256 << 10;
constexpr std::size_t hugePageSize = 2 << 20;
/// A process that needs no more than this is never given a huge page.
constexpr std::size_t smallPoolSize = 1 << 20;

/// Null when there is no memory.
void* mapMemory(std::size_t size, int flags) noexcept {
  void* const memory =
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
  return memory == MAP_FAILED ? nullptr : memory;
}

/// Costs one page fault in place of 512. Null when the kernel refuses.
void* mapHugePage() noexcept {
  // Twice the size has an aligned page in it. The rest is given back.
  std::size_t space = 2 * hugePageSize;
  void* const mapped = mapMemory(space, 0);
  if (!mapped) return nullptr;
  void* page = mapped;
  std::align(hugePageSize, hugePageSize, page, space);
  if (page != mapped) munmap(mapped, 2 * hugePageSize - space);
  munmap(static_cast<std::byte*>(page) + hugePageSize, space - hugePageSize);

  if (madvise(page, hugePageSize, MADV_HUGEPAGE) == 0 &&
      madvise(page, hugePageSize, MADV_POPULATE_WRITE) == 0) {
    return page;
  }
  munmap(page, hugePageSize);
  return nullptr;
}

class Pool {
 public:
  void* allocate(std::size_t granules) {
    FreeBlock*& first = free_[granules];
    void* const block = first ? std::exchange(first, first->next) : cut(granules * granule);
    ++allocations_;
    return block;
  }

  void deallocate(void* block, std::size_t granules) noexcept {
    free_[granules] = new (block) FreeBlock{free_[granules]};
  }

  std::uint64_t allocations() const noexcept { return allocations_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  void* cut(std::size_t size) {
    // A type's size is a multiple of its alignment.
    constexpr std::size_t strictest = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    if (!std::align(size % strictest == 0 ? strictest : granule, size, rest_, restSize_))
      mapChunk();
    restSize_ -= size;
    return std::exchange(rest_, static_cast<std::byte*>(rest_) + size);
  }

  void mapChunk() {
    void* const huge = mapped_ >= smallPoolSize ? mapHugePage() : nullptr;
    // A process that only loads the library should not pay for a whole chunk.
    void* const chunk = huge ? huge : mapMemory(chunkSize, rest_ ? MAP_POPULATE : 0);
    if (!chunk) throw std::bad_alloc();
    rest_ = chunk;
    restSize_ = huge ? hugePageSize : chunkSize;
    mapped_ += restSize_;
  }

  std::array<FreeBlock*, largestBlock / granule + 1> free_{};
  void* rest_ = nullptr;
  std::size_t restSize_ = 0;
  std::size_t mapped_ = 0;
  std::uint64_t allocations_ = 0;
};

// Ready before any initialiser runs, and still there after every destructor.
constinit Pool pool;
constinit std::mutex poolMutex;

/// A forked child would wait for ever for a lock that another thread of its parent held.
__attribute__((constructor)) void lockAcrossForks() {
  auto const unlock = [] { poolMutex.unlock(); };
  pthread_atfork([] { poolMutex.lock(); }, unlock, unlock);
}

std::unique_lock<std::mutex> lockIfThreaded() {
  return __libc_single_threaded ? std::unique_lock<std::mutex>() : std::unique_lock(poolMutex);
}

bool isPooled(std::size_t size) noexcept {
  return size != 0 && size <= largestBlock && __sanitizer_get_heap_size == nullptr;
}

std::size_t granulesFor(std::size_t size) noexcept { return (size + granule - 1) / granule; }

}  // namespace

void* allocate(std::size_t size) {
  if (!isPooled(size)) return ::operator new(size);
  auto const lock = lockIfThreaded();
  return pool.allocate(granulesFor(size));
}

void deallocate(void* block, std::size_t size) noexcept {
  if (!isPooled(size)) return ::operator delete(block);
  auto const lock = lockIfThreaded();
  pool.deallocate(block, granulesFor(size));
}

std::uint64_t allocations() {
  auto const lock = lockIfThreaded();
  return pool.allocations();
}

}  // namespace Qor::BlockPool
