// What sending may allocate.

#include "Wire.h"
#include "support/AllocationCounter.h"

namespace Routing::Msdp::Test {
namespace {

using SendingCost = Sending;
using Testing::allocationsDuring;

TEST_F(SendingCost, AChangeThatIsWrittenAtOnceAllocatesNothing) {
  auto const config = configFactory("blue");
  auto const peer = config->peerConfigIs(peerA, "");
  // The entries for `rp` and for index 1 exist before the count starts, so the loop overwrites
  // values and adds no key.
  config->cliRpIs(rp, true);
  config->defaultPeerIs(1, {peerA, ""});
  synced(config);
  // Built outside the counted part. Two values take turns so that every round is a real change:
  // round 0 sets `cliRp` to false after the true above.
  Qor::String8 const texts[] = {"one", "two"};
  DefaultPeer const peers[] = {{peerB, "one"}, {peerC, "two"}};

  // Many times the buffer's size, which is never quite emptied.
  constexpr int rounds = 10'000;
  std::uint64_t const recordsBefore = out()->records();
  EXPECT_EQ(allocationsDuring([&] {
              for (int round = 0; round < rounds; ++round) {
                config->saHoldtimeIs(round);
                peer->descriptionIs(texts[round % 2]);
                config->cliRpIs(rp, round % 2 == 1);
                config->defaultPeerIs(1, peers[round % 2]);
                config->meshGroupNotify(texts[0]);  // A deletion.
                link.sent(link.pending().size() - 1);
              }
            }),
            0U);
  // Each of the five calls in a round writes one record, so none was merged or left owed.
  EXPECT_EQ(out()->records() - recordsBefore, 5U * rounds);
}

TEST_F(SendingCost, WithAStalledReaderOnlyTheFirstChangeOfAnEntityOrKeyAllocates) {
  constexpr std::uint32_t keys = 2000;
  auto const status = statusFactory("blue");
  for (std::uint32_t n = 0; n < keys; ++n) {
    status->saMsgIs({nthAddress(n), group}, rp, peerA);
    status->rpIs(nthAddress(n), 0);
  }
  synced(status);
  int value = 0;
  auto const changeAll = [&] {
    // Each call uses a new value, so no setter can find its value unchanged.
    ++value;
    for (RemoteSAMsg& sa : status->saMsg()) sa.lastHeardIs(value);
    for (std::uint32_t n = 0; n < keys; ++n) status->rpIs(nthAddress(n), value);
  };
  stall();
  // A flow for each SA and an entry for each key, and the growth of their set.
  EXPECT_LE(allocationsDuring(changeAll), 2 * keys + 32);
  // `value` is 1 by now, so 19 more rounds run over keys that are owed already.
  EXPECT_EQ(allocationsDuring([&] {
              while (value < 20) changeAll();
            }),
            0U);
  // What cannot be written is owed and adds nothing to the buffer.
  EXPECT_EQ(link.pending().size(), highWater);
  // 4000 records stand for 20 rounds of 4000 changes, because an owed attribute or key is sent
  // once, with its latest value.
  EXPECT_EQ(drain().size(), 2 * keys);
}

TEST_F(SendingCost, AChildThatComesAndGoesWhileTheReaderIsStalledGetsNoAdapter) {
  auto const churn = [](Status& status) {
    return allocationsDuring([&] {
      for (int time = 0; time < 100; ++time) {
        status.saMsgIs(sg, rp, peerA);
        status.saMsgDel(sg);
      }
    });
  };
  auto const alone = statusFactory("blue");
  auto const mirrored = synced(statusFactory("blue"));
  stall();
  // Both run once uncounted, so that what is allocated once and then kept does not enter the
  // comparison.
  churn(*alone);
  churn(*mirrored);
  EXPECT_EQ(churn(*mirrored), churn(*alone));
  // The 200 additions leave no trace; the one key still owed has no child, so it goes out as a
  // deletion.
  EXPECT_EQ(outline(drain()), "-259");
}

TEST_F(SendingCost, ATransferStopsNearTheHighWaterMark) {
  auto const config = configFactory("blue");
  config->originatorIdIs(textOfChunks(20));
  for (std::uint32_t n = 0; n < 5000; ++n) config->peerConfigIs(nthAddress(n), "");
  link.publish(config);
  // Everything pending is sent in each round, and each call of `pending` then writes the next
  // part. An empty result ends the loop, so the sync check below tells a finished transfer from a
  // stuck one.
  for (auto pending = link.pending(); !pending.empty(); pending = link.pending()) {
    ASSERT_LE(pending.size(), highWater);
    link.sent(pending.size());
  }
  EXPECT_TRUE(link.synced(config));
}

}  // namespace
}  // namespace Routing::Msdp::Test
