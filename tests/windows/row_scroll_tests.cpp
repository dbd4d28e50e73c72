// The scroll bar's positions and the list's top rows, on lists of up to 2^63
// rows: against the exact quotients worked out bit by bit on 128 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "address/value/U128.h"
#include "listwindow/RowScroll.h"

namespace ventrolis {
namespace {

// a * b by shifts and adds.
U128 Times(std::uint64_t a, std::uint64_t b) {
  U128 product;
  for (int bit = 63; bit >= 0; --bit) {
    product = product << 1;
    if (b >> bit & 1) product = product + U128(a);
  }
  return product;
}

// n / d and its remainder by long division, a bit at a time.
std::pair<std::uint64_t, std::uint64_t> Divided(U128 n, std::uint64_t d) {
  U128 quotient, remainder;
  for (int bit = 0; bit < 128; ++bit) {
    remainder = remainder << 1 | U128(n.BitFromTop(bit) ? 1 : 0);
    quotient = quotient << 1;
    if (remainder >= U128(d)) {
      remainder = remainder - U128(d);
      quotient = quotient | U128(1);
    }
  }
  return {quotient.Low(), remainder.Low()};
}

// ceil(value * lastTop / steps) and floor(top * steps / lastTop).
std::int64_t TopByDivision(int value, std::int64_t lastTop, int steps) {
  const auto [quotient, remainder] = Divided(Times(static_cast<std::uint64_t>(value), lastTop), steps);
  return static_cast<std::int64_t>(quotient + (remainder != 0 ? 1 : 0));
}
int ValueByDivision(std::int64_t top, std::int64_t lastTop, int steps) {
  return static_cast<int>(Divided(Times(static_cast<std::uint64_t>(top), static_cast<std::uint64_t>(steps)),
                                  static_cast<std::uint64_t>(lastTop))
                              .first);
}

TEST(RowScrollTest, PositionsAndTopRowsAreTheExactQuotients) {
  constexpr std::int64_t Max = INT64_MAX;
  // Lists that fit the bar one row a step, those just past it, a /32 in /64s
  // and ::/1 in /64s with a page of 20 rows, and the longest possible.
  const std::vector<std::int64_t> lastTops{1,
                                           7,
                                           8388608 - 20,
                                           TRowScroll::MaxSteps - 1,
                                           TRowScroll::MaxSteps,
                                           TRowScroll::MaxSteps + std::int64_t{1},
                                           3 * std::int64_t{TRowScroll::MaxSteps} - 1,
                                           (std::int64_t{1} << 32) - 20,
                                           (std::int64_t{3} << 40) + 12345,
                                           Max - 19,
                                           Max};
  for (const std::int64_t lastTop : lastTops) {
    const TRowScroll scroll(lastTop);
    const int steps = scroll.Steps();
    ASSERT_EQ(steps, std::min<std::int64_t>(lastTop, TRowScroll::MaxSteps)) << lastTop;
    EXPECT_EQ(scroll.TopOf(0), 0) << lastTop;
    EXPECT_EQ(scroll.TopOf(steps), lastTop) << lastTop;
    for (const int value : {1, 2, 3, steps / 3, steps / 2, steps / 2 + 1, steps - 2, steps - 1, 123457}) {
      if (value < 0 || value > steps) continue;
      const std::int64_t top = scroll.TopOf(value);
      ASSERT_EQ(top, TopByDivision(value, lastTop, steps)) << lastTop << ", position " << value;
      // The row a position shows is shown at that position, the row before it
      // at the position before.
      EXPECT_EQ(scroll.ValueOf(top), value) << lastTop << ", position " << value;
      if (value > 0) {
        EXPECT_EQ(scroll.ValueOf(top - 1), value - 1) << lastTop << ", position " << value;
      }
    }
    for (const std::int64_t top :
         {std::int64_t{0}, std::int64_t{1}, lastTop / 3, lastTop / 2, lastTop - 1, lastTop, std::int64_t{987654321}}) {
      if (top > lastTop) continue;
      EXPECT_EQ(scroll.ValueOf(top), ValueByDivision(top, lastTop, steps)) << lastTop << ", row " << top;
    }
    // Only the last page's top stands at the end.
    EXPECT_EQ(scroll.ValueOf(lastTop - 1), steps - 1) << lastTop;
  }
}

TEST(RowScrollTest, AListThatFitsItsPageStaysAtItsTop) {
  for (const std::int64_t lastTop : {std::int64_t{0}, std::int64_t{-5}}) {
    const TRowScroll scroll(lastTop);
    EXPECT_EQ(scroll.Steps(), 0);
    EXPECT_EQ(scroll.TopOf(0), 0);
    EXPECT_EQ(scroll.TopOf(3), 0);
    EXPECT_EQ(scroll.ValueOf(12), 0);
  }
}

}  // namespace
}  // namespace ventrolis
