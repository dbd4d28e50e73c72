// Bit texts and conversions, checked against tables and, where a rule is
// arithmetic, against a deliberately plain reference on integers.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "address/UnitGlobal.h"

using namespace ventrolis;

namespace {

// Only Bits is set; the octets and Dotted keep their defaults until BitsToAddress fills them.
ipaddr WithBits(const std::string& bits) {
  ipaddr address;
  address.Bits = bits;
  return address;
}

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// Reference: the bit text of a 32-bit value, most significant bit first.
std::string ReferenceBits(std::uint32_t value) {
  std::string bits;
  // A signed counter, so that the loop can end by going below zero. The value 5 gives 29 zeros,
  // then 101.
  for (int bit = 31; bit >= 0; --bit) bits += ((value >> bit) & 1u) ? '1' : '0';
  return bits;
}

// E is named by the caller and F deduced. A wrong exception or none at all comes back as a text of
// its own, so the comparison fails with a readable reason and the test goes on.
template <class E, class F>
std::string MessageOf(F call) {
  try {
    call();
  } catch (const E& e) {
    return e.Message();
  } catch (...) {
    return "other exception";
  }
  return "no exception";
}

}  // namespace

// Leading spaces, a sign and leading zeros are accepted. The last two cases open the bounds to the
// full int range, so that the extremes test the reading and not the range check.
TEST(StrToIntRange, AcceptsDecimalIntegersWithinBounds) {
  struct Case {
    const char* text;
    int lo, hi, expected;
  };
  // clang-format off
  const Case cases[] = {
      {"255", 0, 255, 255},
      {"0", 0, 255, 0},
      {"  42", 0, 255, 42},
      {"+7", 0, 255, 7},
      {"-0", 0, 255, 0},
      {"007", 0, 255, 7},
      {"-2147483648", INT32_MIN, INT32_MAX, INT32_MIN},
      {"2147483647", INT32_MIN, INT32_MAX, INT32_MAX},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(StrToIntRange(c.text, c.lo, c.hi), c.expected) << c.text;
}

// Numbers that do not fit 32 bits are reported as no integer, not as out of range. A trailing
// space is refused although leading ones pass, and so are full-width digits.
TEST(StrToIntRange, RejectsTextsThatAreNotIntegers) {
  for (const char* text : {"", " ", "14 ", "1 2", "abc", "+", "-", "0x10", "$10", "x1F", "1.0", "2147483648",
                           "-2147483649", "99999999999", "１２", "é"}) {
    const std::string expected = std::string("'").append(text).append("' is not a valid integer value");
    EXPECT_EQ(MessageOf<EConvertError>([&] { StrToIntRange(text, 0, 255); }), expected) << text;
  }
}

// The text is a proper integer here, so the range check is what fails, with another exception
// class and the bounds in its message.
TEST(StrToIntRange, ReportsValuesOutsideTheBounds) {
  EXPECT_EQ(MessageOf<ERangeError>([] { StrToIntRange("256", 0, 255); }), "256 not in range 0..255");
  EXPECT_EQ(MessageOf<ERangeError>([] { StrToIntRange("-1", 0, 255); }), "-1 not in range 0..255");
  EXPECT_EQ(MessageOf<ERangeError>([] { StrToIntRange("0", 1, 255); }), "0 not in range 1..255");
}

// Padding goes on the right, up to three characters, and a longer text is left whole.
TEST(TextHelpers, RemoveAndPad) {
  EXPECT_EQ(RemoveSpaces(" 1 9 2 "), "192");
  EXPECT_EQ(RemoveDots("10.0."), "100");
  EXPECT_EQ(RemoveDots(RemoveSpaces(" 1.2")), "12");
  EXPECT_EQ(RemoveSpaces("é è"), "éè");
  EXPECT_EQ(PadTo3(""), "   ");
  EXPECT_EQ(PadTo3("7"), "7  ");
  EXPECT_EQ(PadTo3("10"), "10 ");
  EXPECT_EQ(PadTo3("1234"), "1234");
}

TEST(IntPower, WrapsInThirtyTwoBits) {
  EXPECT_EQ(IntPower(2, 0), 1);
  // A negative exponent gives 1, as zero does.
  EXPECT_EQ(IntPower(2, -3), 1);
  EXPECT_EQ(IntPower(2, 10), 1024);
  EXPECT_EQ(IntPower(2, 31), INT32_MIN);
  EXPECT_EQ(IntPower(2, 32), 0);
  // 3^21 is 10460353203; taking away 2^32 twice leaves 1870418611, the low 32 bits.
  EXPECT_EQ(IntPower(3, 21), static_cast<std::int32_t>(10460353203ull & 0xFFFFFFFFu));
  EXPECT_EQ(IntPower(-2, 3), -8);
}

// The second argument is a least width: 255 asked for in 4 digits still gives eight. Zero with no
// width gives an empty text, not "0".
TEST(Binary, IntToBinPadsButNeverCuts) {
  EXPECT_EQ(IntToBin(0, 8), "00000000");
  EXPECT_EQ(IntToBin(255, 4), "11111111");
  EXPECT_EQ(IntToBin(5, 0), "101");
  EXPECT_EQ(IntToBin(300, 8), "100101100");
  EXPECT_EQ(IntToBin(0, 0), "");
  EXPECT_EQ(IntToBin(0xFFFFFFFFu, 0), Repeat('1', 32));
}

// The result is a signed 32-bit number, so 32 ones read as -1 and a leading one in the 32nd place
// as INT32_MIN.
TEST(Binary, BinToIntReadsModuloTwoToThe32) {
  EXPECT_EQ(BinToInt(""), 0);
  EXPECT_EQ(BinToInt("00000101"), 5);
  EXPECT_EQ(BinToInt(Repeat('1', 32)), -1);
  EXPECT_EQ(BinToInt("1" + Repeat('0', 31)), INT32_MIN);
  EXPECT_EQ(BinToInt("1" + Repeat('0', 32)), 0);  // digits past the 32nd count nothing
  // These 33 digits stand for 2^32 + 2^31; the first part drops out and the second is INT32_MIN.
  EXPECT_EQ(BinToInt("11" + Repeat('0', 31)), INT32_MIN);
  EXPECT_EQ(MessageOf<ERangeError>([] { BinToInt("1 01"); }), "1 01 n'est pas un nombre binaire valide");
  EXPECT_EQ(MessageOf<ERangeError>([] { BinToInt("012"); }), "012 n'est pas un nombre binaire valide");
  // Empty text counts as binary, in line with BinToInt reading it as 0.
  EXPECT_TRUE(IsBinaryText(""));
  EXPECT_FALSE(IsBinaryText("10 1"));
}

TEST(Binary, RoundTripsAgainstReference) {
  // A fixed seed gives the same values in every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t value = random();
    EXPECT_EQ(IntToBin(value, 32), ReferenceBits(value));
    EXPECT_EQ(static_cast<std::uint32_t>(BinToInt(ReferenceBits(value))), value);
  }
}

// The result is text, so its length is not bound to 32 bits: sixteen digits give 64.
TEST(Hex, FourBitsPerCapitalDigit) {
  EXPECT_EQ(HexToBin("C0A8"), "1100000010101000");
  EXPECT_EQ(HexToBin(""), "");
  EXPECT_EQ(HexToBin("0123456789ABCDEF"), "0000000100100011010001010110011110001001101010111100110111101111");
  EXPECT_EQ(MessageOf<ERangeError>([] { HexToBin("c0"); }), "c pas dans l'essemble 0..F");
  // Reading stops at the first bad character: G is named, not the space at the end.
  EXPECT_EQ(MessageOf<ERangeError>([] { HexToBin("AG1 "); }), "G pas dans l'essemble 0..F");
  EXPECT_EQ(MessageOf<ERangeError>([] { HexToBin("C0A80A  "); }), "  pas dans l'essemble 0..F");
  // A character outside ASCII is reported whole, never as half a character.
  EXPECT_EQ(MessageOf<ERangeError>([] { HexToBin("AÉ"); }), "É pas dans l'essemble 0..F");
}

TEST(Address, BitsAndOctetsConvertBothWays) {
  ipaddr address = WithBits("11000000101010000000000100000001");
  BitsToAddress(address);
  EXPECT_EQ(address.Octet1, 192);
  EXPECT_EQ(address.Octet2, 168);
  EXPECT_EQ(address.Octet3, 1);
  EXPECT_EQ(address.Octet4, 1);
  EXPECT_EQ(address.Dotted, "192.168.1.1");

  // Octet2 and Octet3 are left unset, so this also relies on a new ipaddr having zeros there.
  ipaddr octets;
  octets.Octet1 = 10;
  octets.Octet4 = 255;
  OctetsToAddress(octets);
  EXPECT_EQ(octets.Bits, "00001010000000000000000011111111");
  EXPECT_EQ(octets.Dotted, "10.0.0.255");
}

TEST(Address, ShortBitsGiveZeroGroups) {
  // Eleven digits split into 11111111 and 101, that is 255 and 5; the two groups with no digits
  // read as 0.
  ipaddr address = WithBits("11111111101");
  BitsToAddress(address);
  EXPECT_EQ(address.Dotted, "255.5.0.0");
  ipaddr empty;
  BitsToAddress(empty);
  EXPECT_EQ(empty.Dotted, "0.0.0.0");
}

// The groups are converted in turn and Dotted comes last, so an error in the second group leaves
// the first octet already changed and everything after it as it was.
TEST(Address, BadGroupKeepsEarlierOctetsAndDotted) {
  ipaddr address = WithBits(Repeat('1', 8) + "0000x000" + Repeat('0', 16));
  address.Dotted = "unchanged";
  address.Octet2 = 9;
  EXPECT_EQ(MessageOf<ERangeError>([&] { BitsToAddress(address); }), "0000x000 n'est pas un nombre binaire valide");
  EXPECT_EQ(address.Octet1, 255);
  EXPECT_EQ(address.Octet2, 9);
  EXPECT_EQ(address.Dotted, "unchanged");
}

TEST(Masks, LengthPrefixAndContiguity) {
  EXPECT_EQ(MaskLength(Repeat('0', 32)), 0);
  EXPECT_EQ(MaskLength(Repeat('1', 32)), 32);
  EXPECT_EQ(MaskLength(Repeat('1', 24) + Repeat('0', 8)), 24);
  // The length is the place of the last 1, here the twelfth, not the number of ones, which is
  // eight.
  EXPECT_EQ(MaskLength("11110000111100000000000000000000"), 12);
  EXPECT_EQ(MaskLength(""), 32);
  EXPECT_EQ(PrefixToBits(0), Repeat('0', 32));
  EXPECT_EQ(PrefixToBits(24), Repeat('1', 24) + Repeat('0', 8));
  // Lengths above 32 are held to 32.
  EXPECT_EQ(PrefixToBits(40), Repeat('1', 32));
  // Covers all 33 possible lengths, both ends included.
  for (int n = 0; n <= 32; ++n) {
    EXPECT_EQ(MaskLength(PrefixToBits(n)), n);
    EXPECT_TRUE(IsContiguousMask(PrefixToBits(n)));
  }
  EXPECT_FALSE(IsContiguousMask(Repeat('1', 16) + Repeat('0', 7) + "1" + Repeat('0', 8)));
  EXPECT_TRUE(IsContiguousMask(""));
}

// A character that is not a bit gives a space at its place. The result is as long as the first
// text: places the second lacks become spaces, and an empty first text gives an empty result.
TEST(Masks, BitwiseOperationsKeepUnknownCharactersBlank) {
  EXPECT_EQ(AndBits("1100", "1010"), "1000");
  EXPECT_EQ(OrBits("1100", "1010"), "1110");
  EXPECT_EQ(AndBits("1x01", "1111"), "1 01");
  EXPECT_EQ(AndBits("1111", "11"), "11  ");
  EXPECT_EQ(NotBits("10x1"), "01 0");
  EXPECT_EQ(AndBits("", "1"), "");
}

// The expected text comes from the integer operators, which know nothing of texts, so a mistake in
// the handling of characters cannot hide in both sides.
TEST(Masks, BitwiseOperationsMatchIntegerReference) {
  std::mt19937 random(11);
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t a = random(), b = random();
    EXPECT_EQ(AndBits(ReferenceBits(a), ReferenceBits(b)), ReferenceBits(a & b));
    EXPECT_EQ(OrBits(ReferenceBits(a), ReferenceBits(b)), ReferenceBits(a | b));
    EXPECT_EQ(NotBits(ReferenceBits(a)), ReferenceBits(~a));
  }
}
