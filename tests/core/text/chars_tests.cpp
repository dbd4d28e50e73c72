// The shared character tests: UTF-8 against a decoder that works on code
// points (the value of the bits, its shortest encoding, the surrogates), fed
// whole and in pieces; the blanks and digits every reader trims and counts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "address/text/Chars.h"

namespace ventrolis {
namespace {

// The length of the sequence at the front, decoded the long way: the lead's
// high bits give the length, the continuation bits the value, which must need
// that many bytes, lie outside the surrogates and within U+10FFFF.
std::size_t DecodedLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  for (unsigned char mask = 0x80; (lead & mask) != 0 && length < 6; mask >>= 1) ++length;
  if (length == 0) return 1;
  if (length == 1 || length > 4 || text.size() < length) return 0;
  std::uint32_t value = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) return 0;
    value = value << 6 | (c & 0x3Fu);
  }
  const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < shortest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
  return length;
}

bool DecodesWhole(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = DecodedLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

bool FedInPieces(std::string_view text, std::size_t piece) {
  Utf8Check check;
  bool fine = true;
  for (std::size_t at = 0; at < text.size(); at += piece) fine = check.Feed(text.substr(at, piece)) && fine;
  return fine && check.Complete();
}

TEST(CharsTest, EveryShortSequenceIsJudgedAsItsCodePointIs) {
  std::vector<std::string> texts;
  for (unsigned a = 0; a < 256; ++a) {
    texts.push_back(std::string(1, static_cast<char>(a)));
    for (unsigned b = 0; b < 256; ++b) {
      texts.push_back({static_cast<char>(a), static_cast<char>(b)});
      // Three and four bytes: every lead that may start one, every second
      // byte (where the overlong and surrogate bounds lie), a few thirds.
      if (a < 0xE0) continue;
      for (const unsigned c : {0x00u, 0x7Fu, 0x80u, 0xBFu, 0xC0u}) {
        texts.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
        texts.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), '\x80'});
        texts.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), '\xC0'});
      }
    }
  }
  for (const std::string& text : texts) {
    ASSERT_EQ(Utf8SequenceLength(text), DecodedLength(text)) << testing::PrintToString(text);
    ASSERT_EQ(IsUtf8(text), DecodesWhole(text)) << testing::PrintToString(text);
    ASSERT_EQ(FedInPieces(text, 1), DecodesWhole(text)) << testing::PrintToString(text);
  }
}

// A file read in pieces may cut a sequence anywhere: the check's answer does
// not depend on where.
TEST(CharsTest, PiecesOfAnySizeAreCheckedAsTheWholeText) {
  std::mt19937 random(11);
  const std::string alphabet[] = {"a",    "\xC3\xA9",     "\xE2\x80\xAF", "\xF0\x9F\x96\xA7", "\xFF",
                                  "\xC3", "\xED\xA0\x80", "\x80",         "\xF4\x90\x80\x80", std::string(1, '\0')};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = 0; i < 6; ++i) text += alphabet[random() % std::size(alphabet)];
    for (std::size_t piece = 1; piece <= text.size(); ++piece)
      ASSERT_EQ(FedInPieces(text, piece), DecodesWhole(text)) << testing::PrintToString(text) << " by " << piece;
  }
  // Once refused, always refused: a later good piece does not mend it.
  Utf8Check check;
  EXPECT_FALSE(check.Feed("\xFF"));
  EXPECT_FALSE(check.Feed("a"));
  EXPECT_FALSE(check.Complete());
}

TEST(CharsTest, ACharacterIsItsWholeSequenceOrOneByte) {
  const std::string text = "a\xC3\xA9\xE2\x82z\xF0\x9F\x96\xA7";
  EXPECT_EQ(CharacterAt(text, 0), "a");
  EXPECT_EQ(CharacterAt(text, 1), "\xC3\xA9");
  EXPECT_EQ(CharacterAt(text, 2), "\xA9");  // inside a sequence: a stray byte
  EXPECT_EQ(CharacterAt(text, 3), "\xE2");  // cut short by the z
  EXPECT_EQ(CharacterAt(text, 6), "\xF0\x9F\x96\xA7");
  EXPECT_EQ(CharacterAt("\xF0\x9F", 0), "\xF0");
}

TEST(CharsTest, BlanksAtEitherEndAndDigits) {
  EXPECT_EQ(TrimBlanks(" \t::1\r\n"), "::1");
  EXPECT_EQ(TrimBlanks("\v\f10.0.0.1 - 10.0.0.9 "), "10.0.0.1 - 10.0.0.9");
  EXPECT_EQ(TrimBlanks(" \t\r\n"), "");
  EXPECT_EQ(TrimBlanks(""), "");
  // No-break spaces, zeros and other controls are the value's own.
  EXPECT_EQ(TrimBlanks("\xC2\xA0::1"), "\xC2\xA0::1");
  EXPECT_EQ(TrimBlanks(std::string("::1\0", 4)), std::string("::1\0", 4));
  EXPECT_EQ(TrimBlanks("\x1B::1"), "\x1B::1");
  for (const char* digits : {"0", "007", "18446744073709551616"}) EXPECT_TRUE(IsAllDigits(digits)) << digits;
  for (const char* other : {"", "-1", "+1", " 1", "1 ", "1a", "\xD9\xA1"}) EXPECT_FALSE(IsAllDigits(other)) << other;
}

}  // namespace
}  // namespace ventrolis
