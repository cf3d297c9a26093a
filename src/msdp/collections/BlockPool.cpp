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
    // A process that only loads the library should not pay for a whole chunk.
    int const populate = rest_ ? MAP_POPULATE : 0;
    void* const chunk = mmap(nullptr, chunkSize, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (chunk == MAP_FAILED) throw std::bad_alloc();
    rest_ = chunk;
    restSize_ = chunkSize;
  }

  std::array<FreeBlock*, largestBlock / granule + 1> free_{};
  void* rest_ = nullptr;
  std::size_t restSize_ = 0;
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
