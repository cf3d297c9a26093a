// A fixed number of bits in one word. Every operation is constant time.
#pragma once

#include <concepts>
#include <limits>

#include "msdp/collections/Assert.h"

namespace Qor {

template <int bits, std::unsigned_integral Word>
class BitSet {
  static_assert(bits > 0 && bits <= std::numeric_limits<Word>::digits);

 public:
  constexpr void set(int pos) { word_ |= mask(pos); }
  constexpr void reset(int pos) { word_ &= ~mask(pos); }
  constexpr bool test(int pos) const { return (word_ & mask(pos)) != 0; }
  constexpr Word word() const { return word_; }

 private:
  static constexpr Word mask(int pos) {
    QOR_ASSERT(pos >= 0 && pos < bits, "pos>=0 && pos<bits");
    return Word{1} << pos;
  }

  Word word_ = 0;
};

}  // namespace Qor
