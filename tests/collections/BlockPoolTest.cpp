/*
 * Tests the block pool with blocks of 40 bytes: freed blocks are used again, growth asks for huge
 * pages but works without them, and threads and forked children get blocks of their own. To play a
 * refusing kernel it defines madvise itself, steered by one global and counting in another. The
 * fixture skips its tests when the pool is not in use. The last test looks at the alignment of
 * counted objects instead.
 */
#include "msdp/collections/BlockPool.h"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "msdp/collections/Ptr.h"

namespace {

using Qor::BlockPool::allocate;
using Qor::BlockPool::deallocate;

constexpr std::size_t size = 40;
constexpr std::size_t hugePage = 2 << 20;

// No advice has the value -1, so with it each call goes through to the kernel.
int refusedAdvice = -1;
unsigned hugePagesAsked = 0;

/// Takes the place of the C library's, so that a test can play a kernel that refuses.
extern "C" int madvise(void* start, std::size_t length, int advice) noexcept {
  // Counts only a request for exactly one huge page of 2 MiB that starts on a 2 MiB boundary.
  if (advice == MADV_HUGEPAGE && length == hugePage &&
      reinterpret_cast<std::uintptr_t>(start) % hugePage == 0) {
    ++hugePagesAsked;
  }
  return advice == refusedAdvice ? -1
                                 : static_cast<int>(syscall(SYS_madvise, start, length, advice));
}

struct Pool : testing::Test {
  void SetUp() override {
    // One round trip comes first, so that a pool in use has something to count by the time the
    // next line asks.
    deallocate(allocate(size), size);
    if (Qor::BlockPool::allocations() == 0)
      GTEST_SKIP() << "a sanitizer has taken the pool's place";
  }
};

/// Takes some blocks, signs them and frees them. False if another thread has written in one.
bool keepsBlocksApart(int signature) {
  std::array<int*, 16> blocks{};
  // All 16 blocks are signed before the first is checked, which gives another thread time to
  // overwrite a block that both were given.
  for (int*& block : blocks) block = new (allocate(size)) int(signature);
  bool apart = true;
  for (int* const block : blocks) {
    apart &= *block == signature;
    deallocate(block, size);
  }
  return apart;
}

TEST_F(Pool, UsesEveryFreedBlockAgain) {
  std::array<void*, 3> freed{}, again{};
  for (void*& block : freed) block = allocate(size);
  for (void* const block : freed) deallocate(block, size);
  for (void*& block : again) block = allocate(size);
  // The order in which freed blocks come back is left open.
  EXPECT_THAT(again, testing::UnorderedElementsAreArray(freed));
}

TEST_F(Pool, AsksForHugePagesAsItGrowsAndDoesWithout) {
  EXPECT_EQ(hugePagesAsked, 0U) << "in a fresh process, as ctest gives each test";
  for (int const refused : {MADV_HUGEPAGE, MADV_POPULATE_WRITE, -1}) {
    refusedAdvice = refused;
    hugePagesAsked = 0;
    // This makes 3 * 2097152 / 40 = 157286 blocks, almost three huge pages full. They are not
    // freed, so the next round cannot live on them and has to make the pool grow again.
    std::vector<std::size_t*> blocks(3 * hugePage / size);
    for (std::size_t n = 0; n < blocks.size(); ++n) blocks[n] = new (allocate(size)) std::size_t(n);
    // Checked only after all are written, so that overlapping blocks would show a wrong number.
    for (std::size_t n = 0; n < blocks.size(); ++n) ASSERT_EQ(*blocks[n], n) << refused;
    EXPECT_GE(hugePagesAsked, 2U) << refused;
  }
}

TEST_F(Pool, NeverGivesOneBlockToTwoThreads) {
  auto const work = [](int signature) {
    for (int round = 0; round < 50'000; ++round) ASSERT_TRUE(keepsBlocksApart(signature));
  };
  std::jthread const first(work, 1), second(work, 2);
}

TEST_F(Pool, ServesAChildThatWasForkedWhileAnotherThreadAllocated) {
  // The thread's destructor asks it to stop and joins it, also when an assertion leaves the test
  // early.
  std::jthread const busy([](std::stop_token const& stop) {
    while (!stop.stop_requested()) keepsBlocksApart(1);
  });
  for (int child = 0; child < 200; ++child) {
    // Only the calling thread exists in the child. A lock that the busy thread held at this moment
    // would have nobody left to release it.
    pid_t const pid = fork();
    if (pid == 0) {
      alarm(10);  // A hang ends as a failure.
      // Unlike exit, _exit runs none of the exit handlers that the child has inherited from the
      // test process.
      _exit(keepsBlocksApart(2) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(status, 0) << "child " << child;
  }
}

TEST(CountedObjects, AreAlignedAsTheirTypeAsks) {
  struct alignas(64) Aligned : Qor::PtrInterface {};
  struct Small : Qor::PtrInterface {};
  std::vector<Qor::Ptr<Qor::PtrInterface>> objects;
  // The small objects in between shift the addresses, and the vector keeps all objects alive, so
  // that alignment by luck is unlikely.
  for (int n = 0; n < 8; ++n) {
    objects.emplace_back(Qor::makePtr<Small>());
    objects.emplace_back(Qor::makePtr<Aligned>());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(objects.back().get()) % 64, 0U);
  }
}

}  // namespace
