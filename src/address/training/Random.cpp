/*
 * Maps raw 64-bit draws onto ranges by rejection: for n = 10, 2^64 mod 10 is 6, so draws 0 to 5
 * are repeated.
 */
#include "address/training/Random.h"

namespace ventrolis::training {

std::uint64_t SeriesRandom::Below(std::uint64_t n) {
  // 2^64 mod n, without a 65-bit number.
  const std::uint64_t skipped = (0 - n) % n;
  for (;;) {
    const std::uint64_t draw = engine_();
    if (draw >= skipped) return draw % n;
  }
}

int SeriesRandom::Between(int low, int high) {
  // The added one makes high reachable: Between(2, 5) is 2 + Below(4).
  return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low) + 1));
}

}  // namespace ventrolis::training
