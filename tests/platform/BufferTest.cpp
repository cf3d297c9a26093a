// The two byte buffers of an attribute log, without the adapters above them.
#include <gmock/gmock.h>

#include <deque>
#include <random>

#include "msdp/platform/qor/attrlog/Out.h"

namespace {

using namespace Qor::NboAttrLog;
using Qor::makePtr;
using Qor::RangeException;
using Qor::String8;

// The negative attribute id shows that the sign survives the way through the header.
constexpr MsgHeader header{.entityId = 3, .attrId = -258};

TEST(Buffers, KeepEveryByteWhileTheyMoveGrowAndShrink) {
  auto const out = makePtr<Out>("peer", Limits{.highWater = 64 << 10});
  auto const in = makePtr<In>();
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 random(1);
  std::deque<std::string> expected;
  auto const carry = [&](std::size_t count) {
    // The bytes must be copied before sent() gives them up. A record is then read only once it has
    // arrived whole: header, four bytes of length, text.
    in->append(out->pending().first(count));
    out->sent(count);
    for (; !expected.empty() && in->bytesLeft() >= MsgHeader::size + 4 + expected[0].size();
         expected.pop_front()) {
      std::size_t length = 0;
      ASSERT_EQ(in->nextHeader(length).attrId, -258);
      ASSERT_EQ(length, 4 + expected[0].size());
      ASSERT_TRUE(in->nextString().view() == expected[0]);
    }
  };

  for (int step = 1; step <= 1000; ++step) {
    // Steps 300, 600 and 900 write one record far above highWater, which must be kept all the
    // same.
    std::size_t const size = step % 300 == 0 ? 1'500'000 : random() % 9000;
    expected.emplace_back(size, static_cast<char>(step));
    writeRecord(out, header, String8(expected.back()));
    std::size_t const pending = out->pending().size();
    // Mostly less than an eighth of the backlog is carried, so it grows and records are cut
    // anywhere; each hundredth step empties it. Step 1000 is one of those, hence nothing is
    // outstanding after the loop.
    carry(step % 100 == 0 ? pending : random() % pending / 8);
    // An ASSERT inside the lambda leaves only the lambda, so the loop has to stop itself.
    ASSERT_FALSE(HasFailure()) << step;
  }
  EXPECT_TRUE(expected.empty());
  EXPECT_THROW(out->sent(1), RangeException);
}

TEST(Buffers, ARecordThatIsCutShortLeavesNoByte) {
  auto const out = makePtr<Out>("peer", Limits{.maxValue = 8});
  // The first fails at its string, the second only as a whole.
  for (char const* text : {"123456789", "12345"}) {
    EXPECT_THROW(writeRecord(out, header, String8(text)), Qor::AttrLogRecordException);
    EXPECT_TRUE(out->pending().empty());
  }
  // Four bytes of length and four of text fill maxValue exactly; "12345" came to nine.
  writeRecord(out, header, String8("1234"));
  EXPECT_EQ(out->pending().size(), MsgHeader::size + 8);
  EXPECT_EQ(out->records(), 1U);
}

TEST(Buffers, NothingIsReadPastTheRecordInHand) {
  auto const in = makePtr<In>();
  constexpr std::uint8_t bytes[] = {0, 0, 0, 2, 'a', 'b', 0xff, 0xff, 0xff, 0xff};
  in->append(std::as_bytes(std::span(bytes)));
  EXPECT_THROW(In::SizeAnchor(in, sizeof bytes + 1), RangeException);
  {
    // Five bytes hold the length and 'a', but not 'b', although that is in the buffer.
    In::SizeAnchor const record(in, 5);
    EXPECT_THROW(in->nextSeconds(), RangeException);
    EXPECT_THROW(in->nextString(), RangeException);
    EXPECT_THROW(in->requireEnd(), RangeException);
  }
  // Returns to the start, now without the anchor's limit.
  in->readPositionIs(0);
  EXPECT_EQ(in->nextString().view(), "ab");
  // The length read here is 0xffffffff, with nothing behind it.
  EXPECT_THROW(in->nextString(), RangeException);
}

}  // namespace
