// Where the vertical scroll bar stands for a list of up to 2^63 rows. The bar
// counts in ints: up to MaxSteps its value is the top row itself; past it the
// bar counts MaxSteps steps of a few rows (or billions) each, and every
// position maps to one top row exactly, computed on 64 bits: 0 to row 0, the
// maximum to the last page's top, the others to the first row at or past
// their share of the way. The two mappings agree: the row of a position maps
// back to that position, so the bar shows where the rows stand.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ventrolis {

class TRowScroll {
 public:
  // Far below INT_MAX: the bar's own arithmetic adds steps to its value.
  static constexpr int MaxSteps = 1 << 30;

  // lastTop: the top row of the last page, 0 for a list that fits its page.
  explicit constexpr TRowScroll(std::int64_t lastTop = 0)
      : lastTop_(std::max<std::int64_t>(0, lastTop)),
        steps_(static_cast<int>(std::min<std::int64_t>(lastTop_, MaxSteps))),
        rowsPerStep_(steps_ == 0 ? 0 : lastTop_ / steps_),
        remainder_(steps_ == 0 ? 0 : lastTop_ % steps_) {}

  // The bar's maximum.
  constexpr int Steps() const { return steps_; }
  constexpr std::int64_t LastTop() const { return lastTop_; }

  // ceil(value * lastTop / steps), value clamped to 0..steps. lastTop is
  // rowsPerStep * steps + remainder: value * remainder stays below 2^60.
  constexpr std::int64_t TopOf(int value) const {
    if (steps_ == 0) return 0;
    const std::int64_t v = std::clamp(value, 0, steps_);
    return v * rowsPerStep_ + (v * remainder_ + steps_ - 1) / steps_;
  }

  // floor(top * steps / lastTop): the last position whose top row is at or
  // before top, found by halving (TopOf rises with the position).
  constexpr int ValueOf(std::int64_t top) const {
    if (top <= 0 || steps_ == 0) return 0;
    if (top >= lastTop_) return steps_;
    int low = 0, high = steps_;  // TopOf(low) <= top < TopOf(high)
    while (high - low > 1) {
      const int middle = low + (high - low) / 2;
      (TopOf(middle) <= top ? low : high) = middle;
    }
    return low;
  }

 private:
  std::int64_t lastTop_;
  int steps_;
  std::int64_t rowsPerStep_;
  std::int64_t remainder_;
};

}  // namespace ventrolis
