// Prefixes against a reference that compares bits one by one, blocks near /128
// enumerated address by address, and the exact decimal counts against decimal
// arithmetic on digit strings.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

// Six edge values (both ends of the space, and single bits around the middle where the two halves
// meet), then 40 random addresses. The seed is fixed, so a failure comes back on the next run of
// the same build; the order in which the two halves are drawn is left to the compiler.
std::vector<Address6> Samples() {
  std::vector<Address6> samples{Address6(),
                                Address6(U128::Max()),
                                Address6(0, 1),
                                Address6(1, 0),
                                Address6(0x8000'0000'0000'0000, 0),
                                Address6(0, 0x8000'0000'0000'0000)};
  std::mt19937_64 random(99);
  for (int i = 0; i < 40; ++i) samples.emplace_back(random(), random());
  return samples;
}

// Compares from the most significant bit down. With length 0 the loop never runs and two addresses
// always match, which is what a /0 must answer.
bool SameLeadingBits(Address6 a, Address6 b, int length) {
  for (int i = 0; i < length; ++i) {
    if (a.Value().BitFromTop(i) != b.Value().BitFromTop(i)) return false;
  }
  return true;
}

TEST(Prefix6Test, NetworkLastAndContainsBitByBit) {
  std::mt19937_64 random(5);
  for (const Address6 a : Samples()) {
    for (int length = 0; length <= 128; ++length) {
      const Prefix6 p = *Prefix6::Make(a, length);
      for (int i = 0; i < 128; ++i) {
        // Below the prefix length both ends carry the bits of a; from there on the network has
        // zeros and the last address has ones. At /64, bit 63 is still that of a, while bit 64 is
        // 0 in one and 1 in the other.
        ASSERT_EQ(p.Network().Value().BitFromTop(i), i < length && a.Value().BitFromTop(i)) << length;
        ASSERT_EQ(p.Last().Value().BitFromTop(i), i >= length || a.Value().BitFromTop(i)) << length;
      }
      EXPECT_EQ(p.Masked().Addr(), p.Network());
      EXPECT_EQ(p.Masked().Length(), length);
      EXPECT_EQ(p.HostBits(), 128 - length);
      // The offset is the distance from first to last, one less than the number of addresses, so
      // that it still fits in 128 bits for a /0.
      EXPECT_EQ(p.Network().Value() + p.LastOffset(), p.Last().Value());
      for (int k = 0; k < 8; ++k) {
        // Half the probes differ from a in one bit only, so both sides of the
        // boundary are reached.
        const Address6 probe =
            k % 2 ? Address6(random(), random()) : Address6(a.Value() ^ (U128(1) << static_cast<int>(random() % 128)));
        // Flipping the bit at shift s changes bit 127 - s from the top. At /64, a shift of 63
        // touches bit 64 and the probe stays inside; a shift of 64 touches bit 63 and puts it
        // outside.
        ASSERT_EQ(p.Contains(probe), SameLeadingBits(a, probe, length)) << length;
      }
    }
  }
  EXPECT_FALSE(Prefix6::Make(Address6(), -1));
  EXPECT_FALSE(Prefix6::Make(Address6(), 129));
}

// A block of 2^k addresses near /128 holds each of them, and neither neighbour.
TEST(Prefix6Test, SmallBlocksEnumerated) {
  for (const Address6 a : Samples()) {
    // From 512 addresses at /119 down to a single one at /128, few enough to walk one by one.
    for (int length = 119; length <= 128; ++length) {
      const Prefix6 p = *Prefix6::Make(a, length);
      U128 at = p.Network().Value();
      // The walk stops on reaching the last address, which is why the count starts at 1. A test of
      // the form "at <= last" would never end for a block that finishes at the top of the space,
      // since AddOne wraps to zero there.
      std::uint64_t count = 1;
      for (; at != p.Last().Value(); at = at.AddOne(), ++count) ASSERT_TRUE(p.Contains(Address6(at)));
      EXPECT_EQ(count, std::uint64_t{1} << (128 - length));
      EXPECT_EQ(p.LastOffset(), U128(count - 1));
      // A block that starts at zero has no neighbour below, and one that ends at the maximum has
      // none above: stepping over either end would wrap to the other side of the space.
      if (!p.Network().Value().IsZero()) {
        EXPECT_FALSE(p.Contains(Address6(p.Network().Value().SubOne())));
      }
      if (p.Last().Value() != U128::Max()) {
        EXPECT_FALSE(p.Contains(Address6(p.Last().Value().AddOne())));
      }
    }
  }
}

TEST(Prefix6Test, WholeSpaceAndSingleAddresses) {
  // The address has host bits set on purpose: at /0 all of its bits are host bits, and the network
  // must still come out as zero.
  const Prefix6 all = *Prefix6::Make(Address6(0x2001'0db8'0000'0000, 1), 0);
  EXPECT_EQ(all.Network(), Address6());
  EXPECT_EQ(all.Last(), Address6(U128::Max()));
  // 2^128 addresses would need 129 bits, so the offset of the last one, 2^128 - 1, is the largest
  // figure this type can give.
  EXPECT_EQ(all.LastOffset(), U128::Max());
  EXPECT_TRUE(all.Contains(Address6()) && all.Contains(Address6(U128::Max())));
  const Prefix6 one = *Prefix6::Make(Address6(U128::Max()), 128);
  EXPECT_EQ(one.Network(), one.Last());
  EXPECT_EQ(one.LastOffset(), U128());
  const Range6 whole = RangeOf(all);
  EXPECT_EQ(whole.LastOffset(), U128::Max());
}

// Decimal arithmetic on strings: doubling, and adding one.
std::string Doubled(const std::string& digits, bool plusOne) {
  // Works from the last digit to the first. The carry is never more than 1, as 9 * 2 + 1 = 19, so
  // one extra digit in front is enough. "65" gives 0 carry 1, then 6 * 2 + 1 = 13, hence "130".
  std::string out(digits.size(), '0');
  int carry = plusOne ? 1 : 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const int d = (digits[i] - '0') * 2 + carry;
    out[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  return carry ? "1" + out : out;
}

std::string SlowDecimal(U128 value) {
  std::string digits = "0";
  // Each bit, from the top, doubles the number so far and adds itself. Leading zero bits leave "0"
  // as it is, so no zeros pile up in front; the final bits 101 give 1, 2, then 5.
  for (int i = 0; i < 128; ++i) digits = Doubled(digits, value.BitFromTop(i));
  return digits;
}

std::string Decimal(U128 value) {
  char buffer[Count128MaxLength];
  // What the writer returns bounds the string, so the buffer needs no terminating zero.
  return std::string(buffer, WriteDecimal(buffer, value));
}

// The successor of the maximum is 2^128, which no U128 can hold: it exists only as text, so it
// can't be checked by writing value + 1.
std::string Successor(U128 value) {
  char buffer[Count128MaxLength];
  return std::string(buffer, WriteSuccessor(buffer, value));
}

TEST(Count128Test, DecimalDigitsMatchStringArithmetic) {
  std::vector<U128> values{U128(),
                           U128(1),
                           U128(9),
                           U128(10),
                           U128(999'999'999),
                           U128(1'000'000'000),
                           U128(~std::uint64_t{0}),
                           U128(1, 0),
                           U128::Max(),
                           U128::Max().SubOne()};
  std::mt19937_64 random(3);
  // The random shift spreads the values over all widths. Without it nearly all would sit close to
  // 128 bits and the short numbers would go untested.
  for (int i = 0; i < 300; ++i) values.push_back(U128(random(), random()) >> static_cast<int>(random() % 128));
  for (const U128 v : values) {
    const std::string expected = SlowDecimal(v);
    ASSERT_EQ(Decimal(v), expected);
    std::string plusOne = expected;
    // Adds one on the text: trailing nines turn to zeros up to the first other digit, which goes
    // up by one. When all are nines, as in "999", the zeros get a 1 in front and make "1000".
    for (std::size_t i = plusOne.size(); i-- > 0;) {
      if (plusOne[i] != '9') {
        ++plusOne[i];
        break;
      }
      plusOne[i] = '0';
      if (i == 0) plusOne.insert(plusOne.begin(), '1');
    }
    ASSERT_EQ(Successor(v), plusOne);
  }
  EXPECT_EQ(Successor(U128::Max()), "340282366920938463463374607431768211456");
  EXPECT_EQ(Decimal(U128::Max()), "340282366920938463463374607431768211455");
}

TEST(Count128Test, PowersOfTwoUpTo128) {
  std::string expected = "1";
  // At the top of each turn expected holds 2^k, as it is doubled only after the checks. The last
  // turn, 2^128, is beyond the range of U128 and has 39 digits, which Count128MaxLength must
  // cover.
  for (int k = 0; k <= 128; ++k) {
    ASSERT_EQ(PowerOfTwoText(k), expected) << k;
    ASSERT_LE(expected.size(), Count128MaxLength);
    expected = Doubled(expected, false);
  }
  EXPECT_EQ(PowerOfTwoText(64), "18446744073709551616");
}

TEST(Count128Test, GroupsOfThreeFromTheRight) {
  // Four digits stay together and grouping starts at five: "1234" is unchanged, "65536" is split.
  // The separator is U+202F, the narrow no-break space, so a plain space would not match.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},
      {"1234", "1234"},
      {"65536", "65\u202F536"},
      {"256000", "256\u202F000"},
      {"1048576", "1\u202F048\u202F576"},
      {"340282366920938463463374607431768211456",
       "340\u202F282\u202F366\u202F920\u202F938\u202F463\u202F463\u202F374\u202F607\u202F431\u202F768\u202F211\u202F45"
       "6"},
  };
  for (const auto& [digits, grouped] : cases) EXPECT_EQ(GroupDigits(digits), grouped);
}

}  // namespace
}  // namespace ventrolis
