// The 128-bit number against a reference that holds its 128 bits one by one
// and does every operation bit by bit, on edge values (around 0, 2^64 and
// 2^128) and random ones.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "address/value/U128.h"

namespace ventrolis {
namespace {

// bits[0] is the most significant bit.
using Bits = std::array<bool, 128>;

// Each half is read from its low bit up and stored from the end of its 64 places back. The number
// 1 sets bits[127] alone, and U128(1, 0) sets bits[63] alone.
Bits BitsOf(U128 value) {
  Bits bits{};
  for (int i = 0; i < 64; ++i) {
    bits[static_cast<std::size_t>(63 - i)] = (value.High() >> i & 1u) != 0;
    bits[static_cast<std::size_t>(127 - i)] = (value.Low() >> i & 1u) != 0;
  }
  return bits;
}

// Place i takes the bit n places further down, and places with no source stay zero. A negative
// count gives all zeros, as does 128 or more; testing n first also keeps the index from going
// below zero.
Bits SlowShiftLeft(const Bits& bits, int n) {
  Bits out{};
  for (int i = 0; i < 128; ++i) {
    const int from = i + n;
    if (n >= 0 && from < 128) out[static_cast<std::size_t>(i)] = bits[static_cast<std::size_t>(from)];
  }
  return out;
}

// The mirror of the left shift: the source lies n places nearer the top. Here a negative n would
// read past the end of the array, so it is ruled out before the index is used.
Bits SlowShiftRight(const Bits& bits, int n) {
  Bits out{};
  for (int i = 0; i < 128; ++i) {
    const int from = i - n;
    if (n >= 0 && from >= 0) out[static_cast<std::size_t>(i)] = bits[static_cast<std::size_t>(from)];
  }
  return out;
}

// A ripple-carry adder; subtraction adds the two's complement.
Bits SlowAdd(const Bits& a, const Bits& b, bool carry) {
  Bits out{};
  for (int i = 127; i >= 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    // The sum runs from 0 to 3: its low bit is the digit and the rest is the carry. The carry out
    // of the top bit is dropped, which makes the result wrap modulo 2^128.
    const int sum = a[k] + b[k] + carry;
    out[k] = (sum & 1) != 0;
    carry = sum >= 2;
  }
  return out;
}

Bits SlowNot(Bits bits) {
  for (bool& bit : bits) bit = !bit;
  return bits;
}

std::vector<U128> Samples() {
  std::vector<U128> values{U128(),
                           U128(1),
                           U128::Max(),
                           U128(0, ~std::uint64_t{0}),
                           U128(1, 0),
                           U128(~std::uint64_t{0}, 0),
                           U128(std::uint64_t{1} << 63, 0),
                           U128(0, std::uint64_t{1} << 63),
                           U128(0x8000'0000'0000'0000, 1)};
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 60; ++i) values.emplace_back(random(), random());
  // Values that leave the high half empty and fill 1 to 64 bits at most of the low one, so that
  // small operands are met too; full random halves would hardly ever give one.
  for (int i = 0; i < 20; ++i) values.emplace_back(0, random() >> (random() % 64));
  return values;
}

TEST(U128Test, BitwiseOperationsMatchTheBitByBitReference) {
  const auto values = Samples();
  // Every sample meets every sample, itself included: 89 values make 7921 pairs.
  for (const U128 a : values) {
    const Bits bitsA = BitsOf(a);
    EXPECT_EQ(BitsOf(~a), SlowNot(bitsA));
    for (const U128 b : values) {
      const Bits bitsB = BitsOf(b);
      Bits andBits{}, orBits{}, xorBits{};
      for (std::size_t i = 0; i < 128; ++i) {
        andBits[i] = bitsA[i] && bitsB[i];
        orBits[i] = bitsA[i] || bitsB[i];
        xorBits[i] = bitsA[i] != bitsB[i];
      }
      ASSERT_EQ(BitsOf(a & b), andBits);
      ASSERT_EQ(BitsOf(a | b), orBits);
      ASSERT_EQ(BitsOf(a ^ b), xorBits);
    }
  }
}

TEST(U128Test, ShiftsOfEveryCountIncludingZero64And128) {
  for (const U128 a : Samples()) {
    // Goes past both ends of the valid counts, where the result must be zero. Counts of 64 and
    // more matter because C++ leaves a 64-bit shift by 64 or more undefined, so the halves can't
    // simply be shifted by n.
    for (int n = -1; n <= 130; ++n) {
      ASSERT_EQ(BitsOf(a << n), SlowShiftLeft(BitsOf(a), n)) << n;
      ASSERT_EQ(BitsOf(a >> n), SlowShiftRight(BitsOf(a), n)) << n;
    }
  }
  EXPECT_EQ(U128(1) << 64, U128(1, 0));
  EXPECT_EQ(U128(1, 0) >> 64, U128(1));
  EXPECT_EQ(U128::Max() << 128, U128());
}

TEST(U128Test, AdditionAndSubtractionWrapAsARippleCarryAdder) {
  const auto values = Samples();
  for (const U128 a : values) {
    ASSERT_EQ(BitsOf(a.AddOne()), SlowAdd(BitsOf(a), BitsOf(U128(1)), false));
    // a - b is computed as a + ~b + 1, and the starting carry supplies the + 1.
    ASSERT_EQ(BitsOf(a.SubOne()), SlowAdd(BitsOf(a), SlowNot(BitsOf(U128(1))), true));
    for (const U128 b : values) {
      ASSERT_EQ(BitsOf(a + b), SlowAdd(BitsOf(a), BitsOf(b), false));
      ASSERT_EQ(BitsOf(a - b), SlowAdd(BitsOf(a), SlowNot(BitsOf(b)), true));
    }
  }
  EXPECT_EQ(U128::Max().AddOne(), U128());
  EXPECT_EQ(U128().SubOne(), U128::Max());
  // Here the carry, and below it the borrow, has to cross from one 64-bit half to the other.
  EXPECT_EQ(U128(0, ~std::uint64_t{0}).AddOne(), U128(1, 0));
  EXPECT_EQ(U128(1, 0).SubOne(), U128(0, ~std::uint64_t{0}));
}

// Long multiplication: b shifted to each set bit of a, the shifts added.
TEST(U128Test, ProductsWrapAsShiftsAndAdds) {
  const auto values = Samples();
  for (const U128 a : values) {
    for (const U128 b : values) {
      Bits product{};
      const Bits bitsA = BitsOf(a);
      // Bit i of a, counted from the low end, adds b shifted left by i. With a = 5, bits 0 and 2
      // are set and the sum is b + (b << 2). Whatever passes the top is lost in the shift or the
      // addition, as in a wrapping product.
      for (int i = 0; i < 128; ++i)
        if (bitsA[static_cast<std::size_t>(127 - i)]) product = SlowAdd(product, SlowShiftLeft(BitsOf(b), i), false);
      ASSERT_EQ(BitsOf(a * b), product) << a.High() << ":" << a.Low() << " * " << b.High() << ":" << b.Low();
    }
  }
  // (2^64 - 1)^2 is 2^128 - 2^65 + 1, that is a high half of 2^64 - 2 and a low half of 1. The
  // maximum behaves as -1 modulo 2^128, so its square is 1.
  EXPECT_EQ(U128(~std::uint64_t{0}) * U128(~std::uint64_t{0}), U128(~std::uint64_t{0} - 1, 1));
  EXPECT_EQ(U128::Max() * U128::Max(), U128(1));
}

TEST(U128Test, ComparisonIsThatOfTheBitStrings) {
  const auto values = Samples();
  for (const U128 a : values) {
    for (const U128 b : values) {
      // Works because false sorts before true and bits[0] is the top bit; with the low bit first,
      // the order would be wrong.
      const auto expected = BitsOf(a) <=> BitsOf(b);  // lexicographic, most significant bit first
      ASSERT_EQ(a <=> b, expected);
      ASSERT_EQ(a == b, BitsOf(a) == BitsOf(b));
    }
  }
}

TEST(U128Test, MasksAndBitsFromALength) {
  for (const U128 a : Samples()) {
    // Lengths outside 0 to 128 must act as the nearest end: -1 gives an empty mask, like 0, and
    // 129 a full one, like 128.
    for (int length = -1; length <= 129; ++length) {
      Bits mask{}, set = BitsOf(a), cleared = BitsOf(a);
      for (int i = 0; i < 128; ++i) {
        const auto k = static_cast<std::size_t>(i);
        mask[k] = i < length;
        // Places before the length keep the bits of a in both copies. At length 0 nothing is kept:
        // one becomes all ones and the other zero.
        if (i >= length) {
          set[k] = true;
          cleared[k] = false;
        }
      }
      ASSERT_EQ(BitsOf(U128::MaskOfLength(length)), mask) << length;
      ASSERT_EQ(BitsOf(a.BitsSetFrom(length)), set) << length;
      ASSERT_EQ(BitsOf(a.BitsClearedFrom(length)), cleared) << length;
    }
    for (int i = 0; i < 128; ++i) ASSERT_EQ(a.BitFromTop(i), BitsOf(a)[static_cast<std::size_t>(i)]) << i;
  }
}

TEST(U128Test, TrailingZerosAndBitWidthCountTheBits) {
  for (const U128 a : Samples()) {
    const Bits bits = BitsOf(a);
    // For 12, binary 1100, the count from the low end stops at 2 and the width comes down from 128
    // to 4. Zero has no bit to stop at, so the bounds of the loops decide: 128 trailing zeros and
    // a width of 0.
    int trailing = 0;
    while (trailing < 128 && !bits[static_cast<std::size_t>(127 - trailing)]) ++trailing;
    int width = 128;
    while (width > 0 && !bits[static_cast<std::size_t>(128 - width)]) --width;
    EXPECT_EQ(a.CountrZero(), trailing);
    EXPECT_EQ(a.BitWidth(), width);
    EXPECT_EQ(a.IsZero(), width == 0);
  }
  for (int k = 0; k < 128; ++k) {
    EXPECT_EQ((U128(1) << k).CountrZero(), k);
    EXPECT_EQ((U128(1) << k).BitWidth(), k + 1);
  }
}

// Checked while compiling: these operations must remain constexpr, or the build stops here.
static_assert((U128(1) << 64) == U128(1, 0) && U128::MaskOfLength(128) == U128::Max(),
              "usable in constant expressions");

}  // namespace
}  // namespace ventrolis
