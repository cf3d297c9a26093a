#include "msdp/collections/BlockPool.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "msdp/collections/Ptr.h"

namespace {

using Qor::BlockPool::allocate;
using Qor::BlockPool::deallocate;

constexpr std::size_t size = 40;

struct Pool : testing::Test {
  void SetUp() override {
    deallocate(allocate(size), size);
    if (Qor::BlockPool::allocations() == 0)
      GTEST_SKIP() << "a sanitizer has taken the pool's place";
  }
};

/// Takes some blocks, signs them and frees them. False if another thread has written in one.
bool keepsBlocksApart(int signature) {
  std::array<int*, 16> blocks{};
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
  EXPECT_THAT(again, testing::UnorderedElementsAreArray(freed));
}

TEST_F(Pool, NeverGivesOneBlockToTwoThreads) {
  auto const work = [](int signature) {
    for (int round = 0; round < 50'000; ++round) ASSERT_TRUE(keepsBlocksApart(signature));
  };
  std::jthread const first(work, 1), second(work, 2);
}

TEST_F(Pool, ServesAChildThatWasForkedWhileAnotherThreadAllocated) {
  std::jthread const busy([](std::stop_token const& stop) {
    while (!stop.stop_requested()) keepsBlocksApart(1);
  });
  for (int child = 0; child < 200; ++child) {
    pid_t const pid = fork();
    if (pid == 0) {
      alarm(10);  // A hang ends as a failure.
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
  for (int n = 0; n < 8; ++n) {
    objects.emplace_back(Qor::makePtr<Small>());
    objects.emplace_back(Qor::makePtr<Aligned>());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(objects.back().get()) % 64, 0U);
  }
}

}  // namespace
