// Bit texts and conversions, checked against tables and, where a rule is
// arithmetic, against a deliberately plain reference on integers.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "address/text/NumberText.h"

using namespace ventrolis;

namespace {

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// Reference: the bit text of a 32-bit value, most significant bit first.
std::string ReferenceBits(std::uint32_t value) {
  // Counting down from bit 31 keeps the leading zeros, so the text has 32 characters even for 0,
  // as IntToBin(value, 32) must give.
  std::string bits;
  for (int bit = 31; bit >= 0; --bit) bits += ((value >> bit) & 1u) ? '1' : '0';
  return bits;
}

// Turns the outcome of a call into text that EXPECT_EQ can compare. The caller names E and F is
// deduced: an E gives its own message, another type "other exception", and a plain return "no
// exception", so a wrong or absent throw shows up as a readable mismatch.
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

// Leading blanks, a plus sign and leading zeros are part of the accepted notation. The two int32
// extremes must come through whole, so the conversion may not overflow on the way to them.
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

// A value that does not fit 32 bits, such as 2147483648, gets the syntax message and not the range
// one, although the bounds here are 0..255. Blanks are accepted in front but not behind, hence "14
// ".
TEST(StrToIntRange, RejectsTextsThatAreNotIntegers) {
  for (const char* text : {"", " ", "14 ", "1 2", "abc", "+", "-", "0x10", "$10", "x1F", "1.0", "2147483648",
                           "-2147483649", "99999999999", "１２", "é"}) {
    const std::string expected = std::string("'").append(text).append("' is not a valid integer value");
    EXPECT_EQ(MessageOf<EConvertError>([&] { StrToIntRange(text, 0, 255); }), expected) << text;
  }
}

// The text is read first and its value compared afterwards, so the message quotes the number with
// both bounds.
TEST(StrToIntRange, ReportsValuesOutsideTheBounds) {
  EXPECT_EQ(MessageOf<ERangeError>([] { StrToIntRange("256", 0, 255); }), "256 not in range 0..255");
  EXPECT_EQ(MessageOf<ERangeError>([] { StrToIntRange("-1", 0, 255); }), "-1 not in range 0..255");
  EXPECT_EQ(MessageOf<ERangeError>([] { StrToIntRange("0", 1, 255); }), "0 not in range 1..255");
}

// PadTo3 fills on the right up to three characters and leaves a longer text whole: "1234" comes
// back unchanged.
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

// Spaces and dots are dropped before the number is read, so " 1 9.2" is 192. A refused field is an
// empty optional, which differs from one holding 0: "0  " is a valid octet.
TEST(Fields, OctetsAndPrefixesAsTheTabsReadThem) {
  EXPECT_EQ(ReadOctet(" 1 9.2"), 192);
  EXPECT_EQ(ReadOctet("255"), 255);
  EXPECT_EQ(ReadOctet("0  "), 0);
  for (const char* bad : {"", "   ", "256", "-1", "0x1", "1a"}) EXPECT_FALSE(ReadOctet(bad)) << bad;
  // The outer mask octets have narrower limits: the first refuses 0 and the last refuses 255.
  EXPECT_EQ(ReadOctet("1", FieldLimits.FirstMaskOctet), 1);
  EXPECT_FALSE(ReadOctet("0", FieldLimits.FirstMaskOctet));
  EXPECT_EQ(ReadOctet("254", FieldLimits.LastMaskOctet), 254);
  EXPECT_FALSE(ReadOctet("255", FieldLimits.LastMaskOctet));

  EXPECT_EQ(ReadPrefix("/28"), 28);
  EXPECT_EQ(ReadPrefix("/ 8"), 8);
  EXPECT_EQ(ReadPrefix("/8 "), 8);
  // The reader does not check the range: -1 comes back as a value, so a caller has to bound it.
  EXPECT_EQ(ReadPrefix("/-1"), -1);
  EXPECT_EQ(ReadPrefix("/281"), 28);  // two digits only
  for (const char* bad : {"/  ", "/", "", "/x1"}) EXPECT_FALSE(ReadPrefix(bad)) << bad;
  // An IPv6 length field holds three digits.
  EXPECT_EQ(ReadPrefix("/128", 3), 128);
  // The cut to the field's width comes before the spaces go: "/1 2" keeps all three characters and
  // reads 12, while "/1289" loses its 9.
  EXPECT_EQ(ReadPrefix("/64 ", 3), 64);
  EXPECT_EQ(ReadPrefix("/1 2", 3), 12);
  EXPECT_EQ(ReadPrefix("/1289", 3), 128);
  for (const char* bad : {"/   ", "/", "/6a4"}) EXPECT_FALSE(ReadPrefix(bad, 3)) << bad;

  EXPECT_EQ(OctetText(7), "7  ");
  EXPECT_EQ(OctetText(10), "10 ");
  EXPECT_EQ(OctetText(192), "192");
  EXPECT_EQ(ParseIntRange("31", {8, 31}), 31);
  EXPECT_FALSE(ParseIntRange("32", {8, 31}));
  EXPECT_FALSE(ParseIntRange("7", {8, 31}));
}

// The second argument is a minimum width: 255 in 4 still takes eight digits. With no minimum, zero
// has no significant digit and gives an empty text.
TEST(Binary, IntToBinPadsButNeverCuts) {
  EXPECT_EQ(IntToBin(0, 8), "00000000");
  EXPECT_EQ(IntToBin(255, 4), "11111111");
  EXPECT_EQ(IntToBin(5, 0), "101");
  EXPECT_EQ(IntToBin(300, 8), "100101100");
  EXPECT_EQ(IntToBin(0, 0), "");
  EXPECT_EQ(IntToBin(0xFFFFFFFFu, 0), Repeat('1', 32));
}

// The result is signed, so 32 ones read as -1. In the 33-digit "11" and 31 zeros, the first 1 is
// worth 2^32 and drops out; the second leaves 2^31, which is INT32_MIN.
TEST(Binary, BinToIntReadsModuloTwoToThe32) {
  EXPECT_EQ(BinToInt(""), 0);
  EXPECT_EQ(BinToInt("00000101"), 5);
  EXPECT_EQ(BinToInt(Repeat('1', 32)), -1);
  EXPECT_EQ(BinToInt("1" + Repeat('0', 31)), INT32_MIN);
  EXPECT_EQ(BinToInt("1" + Repeat('0', 32)), 0);  // digits past the 32nd count nothing
  EXPECT_EQ(BinToInt("11" + Repeat('0', 31)), INT32_MIN);
  EXPECT_EQ(MessageOf<ERangeError>([] { BinToInt("1 01"); }), "1 01 n'est pas un nombre binaire valide");
  EXPECT_EQ(MessageOf<ERangeError>([] { BinToInt("012"); }), "012 n'est pas un nombre binaire valide");
  EXPECT_TRUE(IsBinaryText(""));
  EXPECT_FALSE(IsBinaryText("10 1"));
}

TEST(Binary, RoundTripsAgainstReference) {
  // The fixed seed repeats the same values on each run. BinToInt's signed result is cast back so
  // that values from 2^31 up compare equal.
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t value = random();
    EXPECT_EQ(IntToBin(value, 32), ReferenceBits(value));
    EXPECT_EQ(static_cast<std::uint32_t>(BinToInt(ReferenceBits(value))), value);
  }
}

TEST(Hex, FourBitsPerCapitalDigit) {
  EXPECT_EQ(HexToBin("C0A8"), "1100000010101000");
  EXPECT_EQ(HexToBin(""), "");
  EXPECT_EQ(HexToBin("0123456789ABCDEF"), "0000000100100011010001010110011110001001101010111100110111101111");
  // Lower case is refused, and the leftmost bad character is the one named: "AG1 " reports the G,
  // not the blank at its end.
  EXPECT_EQ(MessageOf<ERangeError>([] { HexToBin("c0"); }), "c pas dans l'essemble 0..F");
  EXPECT_EQ(MessageOf<ERangeError>([] { HexToBin("AG1 "); }), "G pas dans l'essemble 0..F");
  EXPECT_EQ(MessageOf<ERangeError>([] { HexToBin("C0A80A  "); }), "  pas dans l'essemble 0..F");
  // A character outside ASCII is reported whole, never as half a character.
  EXPECT_EQ(MessageOf<ERangeError>([] { HexToBin("AÉ"); }), "É pas dans l'essemble 0..F");
}

TEST(Hex, AddressTakesEightBitsAnOctet) {
  struct Case {
    const char* hex;
    std::optional<std::uint32_t> value;
  };
  // clang-format off
  const Case cases[] = {
      {"C0A80A0A", 0xC0A80A0Au},
      {"00000000", 0u},
      {"FFFFFFFF", 0xFFFFFFFFu},
      {"C0A", 0xC00A0000u},  // a last short group is a number of its own
      {"", 0u},
      {"FF00FF00AB", 0xFF00FF00u},  // digits past the eighth count nothing
      {"C0A80A  ", std::nullopt},
      {"c0a80a0a", std::nullopt},
      {"C0A80A0G", std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto address = ParseHexAddress(c.hex);
    // Asserted, not expected, because the next step dereferences the optional when a value is due.
    ASSERT_EQ(address.has_value(), c.value.has_value()) << c.hex;
    if (c.value) {
      EXPECT_EQ(address->Value(), *c.value) << c.hex;
    }
  }
  EXPECT_EQ(HexText(Address(192, 168, 10, 10)), "C0A80A0A");
  EXPECT_EQ(HexText(Address(0, 0, 0, 15)), "0000000F");
  EXPECT_EQ(BitsText(Address(10, 0, 0, 255)), "00001010000000000000000011111111");
}

// Writing a value as hex and reading it back must lose nothing. HexText has to keep its leading
// zeros, or HexToBin would give fewer than the 32 bits of the reference.
TEST(Hex, AddressAgreesWithTheBitsOfHexToBin) {
  std::mt19937 random(5);
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t value = random();
    EXPECT_EQ(ParseHexAddress(HexText(Address(value)))->Value(), value);
    EXPECT_EQ(HexToBin(HexText(Address(value))), ReferenceBits(value));
  }
}

// The length goes up to the last 1 bit and is not a count of ones: 0xF0F00000 has eight ones, but
// its last is the twelfth bit. Where gaps matter, IsContiguousMask has to be asked as well.
TEST(Masks, LengthAndContiguity) {
  EXPECT_EQ(MaskLength(Address(0u)), 0);
  EXPECT_EQ(MaskLength(Address(~0u)), 32);
  EXPECT_EQ(MaskLength(Address(255, 255, 255, 0)), 24);
  EXPECT_EQ(MaskLength(Address(0xF0F00000u)), 12);  // contiguity is not checked
  for (int n = 0; n <= 32; ++n) {
    EXPECT_EQ(MaskLength(Address(MaskOfLength(n))), n);
    EXPECT_TRUE(IsContiguousMask(Address(MaskOfLength(n))));
  }
  EXPECT_FALSE(IsContiguousMask(Address(255, 255, 1, 0)));
  EXPECT_FALSE(IsContiguousMask(Address(0, 0, 0, 1)));
}
