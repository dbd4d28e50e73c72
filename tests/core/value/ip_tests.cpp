/*
 * Checks the IPv4 side with fixed examples: text goes through the parsers, and the number, size or
 * text that comes out is compared with a literal. A table drives the address parser, with as much
 * weight on refused spellings as on accepted ones. The prefix and range tests build their values
 * by parsing, so they depend on the parsers as well as on the arithmetic. The sizes are tried at
 * both extremes, one address and the whole space. The tests share no changing state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "address/value/Ip.h"

namespace ventrolis {
namespace {

struct AddressCase {
  const char* text;
  std::optional<std::uint32_t> value;
};

// clang-format off
const AddressCase kAddressCases[] = {
  {"0.0.0.0",           0u},
  {"255.255.255.255",   0xFFFFFFFFu},
  {"192.168.1.77",      0xC0A8014Du},
  {"010.001.000.009",   0x0A010009u},
  {"256.0.0.0",         std::nullopt},
  {"1.2.3.0255",        std::nullopt},
  {"1.2.3",             std::nullopt},
  {"1.2.3.4.",          std::nullopt},
  {"1.2.3.4.5",         std::nullopt},
  {" 1.2.3.4",          std::nullopt},
  {"1.2.3.4 ",          std::nullopt},
  {"1..3.4",            std::nullopt},
  {"+1.2.3.4",          std::nullopt},
  {"0x1.2.3.4",         std::nullopt},
  {"-1.2.3.4",          std::nullopt},
  {"1 .2.3.4",          std::nullopt},
  {"1.2.3.",            std::nullopt},
  {"1.2.3.4x",          std::nullopt},
  {"abc",               std::nullopt},
  {"",                  std::nullopt},
};
// clang-format on

TEST(IpTest, ParsesOnlyFourDecimalOctets) {
  for (const auto& c : kAddressCases) {
    const auto parsed = ParseAddress(c.text);
    // The assertion ends the test on a mismatch, so an accepted text is sure to have an expected
    // value to read below.
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->Value(), *c.value) << c.text;
    }
  }
}

TEST(IpTest, WritesAddressesWithoutLeadingZeros) {
  // A leading zero does not mean octal: 010 is read as ten, and the zeros are gone when it is
  // written back.
  EXPECT_EQ(ToString(*ParseAddress("010.001.000.009")), "10.1.0.9");
  EXPECT_EQ(ToString(Address(0xFFFFFFFFu)), "255.255.255.255");
  EXPECT_EQ(ToString(*ParsePrefix("192.168.1.77/24")), "192.168.1.77/24");
}

// Counts on either side of 2^32, where the digits are made on 32 bits or on 64.
TEST(IpTest, CountsAreWrittenInDecimalUpTo64Bits) {
  for (const std::uint64_t count :
       {std::uint64_t{0}, std::uint64_t{9}, std::uint64_t{10}, std::uint64_t{4'294'967'295},
        std::uint64_t{4'294'967'296}, std::uint64_t{9'999'999'999}, std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
    // The buffer must take the 20 digits of 2^64 - 1, the longest count here.
    char digits[CountMaxLength];
    EXPECT_EQ(std::string(digits, WriteCount(digits, count)), std::to_string(count));
  }
}

TEST(IpTest, PrefixKeepsHostBitsAndKnowsItsBlock) {
  const auto p = ParsePrefix("192.168.1.77/24");
  ASSERT_TRUE(p);
  EXPECT_EQ(ToString(p->Network()), "192.168.1.0");
  EXPECT_EQ(ToString(p->Last()), "192.168.1.255");
  EXPECT_EQ(p->Size(), 256u);
  EXPECT_EQ(ToString(p->Masked()), "192.168.1.0/24");
  const auto all = ParsePrefix("7.7.7.7/0");
  ASSERT_TRUE(all);
  // A /0 holds 2^32 addresses, one more than a 32-bit number can count.
  EXPECT_EQ(all->Size(), AddressSpaceSize);
  EXPECT_EQ(ToString(all->Last()), "255.255.255.255");
  EXPECT_EQ(ParsePrefix("1.2.3.4/32")->Size(), 1u);
  // Unlike an octet, the length may not be padded: "/032" is refused although 32 is in range.
  for (const char* bad : {"1.2.3.4/33", "1.2.3.4/", "1.2.3.4/032", "1.2.3.4", "1.2.3.4/-1", "1.2.3.4/ 8"})
    EXPECT_FALSE(ParsePrefix(bad)) << bad;
}

TEST(IpTest, RangesAreOrderedAndMayHaveBlanksAroundTheDash) {
  const auto r = ParseRange("10.0.0.5 - 10.0.0.9");
  ASSERT_TRUE(r);
  // Both ends belong to the range, so .5 to .9 makes five addresses and not four.
  EXPECT_EQ(r->Size(), 5u);
  EXPECT_EQ(ParseRange("0.0.0.0-255.255.255.255")->Size(), AddressSpaceSize);
  // Ends in the wrong order are refused, not swapped.
  EXPECT_FALSE(ParseRange("10.0.0.9-10.0.0.5"));
  EXPECT_FALSE(ParseRange("10.0.0.9"));
  EXPECT_FALSE(ParseRange("10.0.0.9-"));
}

TEST(IpTest, MaskLengthOnlyForContiguousMasks) {
  // Starts at 0, since an empty mask is contiguous too. The two values below have a one somewhere
  // after a zero, which no length can describe.
  for (int n = 0; n <= 32; ++n) EXPECT_EQ(LengthOfMask(MaskOfLength(n)), n);
  EXPECT_FALSE(LengthOfMask(0xFF00FF00u));
  EXPECT_FALSE(LengthOfMask(0x00000001u));
}

}  // namespace
}  // namespace ventrolis
