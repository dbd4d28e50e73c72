// The small tests every reader of the user's text makes: digits, the blanks
// at either end, well-formed UTF-8, one whole character. Each is written once,
// so that a field, an argument and a line of a file are read alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace ventrolis {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One decimal digit at least, and nothing else: no sign, no blank.
constexpr bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Space, tab, and the line breaks a paste or a file written on Windows brings
// along (CR, LF, VT, FF).
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text without the blanks at its ends, which are the user's slip (a copy
// takes the space after a word, a Windows file its CR), never a fault of the
// value: every field, argument and line is trimmed by this one rule.
constexpr std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The bytes of the well-formed UTF-8 sequence at the front of text, 1 to 4;
// 0 when there is none there: a stray or overlong byte, a surrogate, a value
// beyond U+10FFFF, a sequence cut short.
std::size_t Utf8SequenceLength(std::string_view text);

// The character at byte i: its whole sequence, so that a message never quotes
// half of an « é », or the byte alone when it starts no well-formed sequence.
std::string_view CharacterAt(std::string_view text, std::size_t i);

// UTF-8 checked as it comes, in pieces of any size: a sequence may straddle
// two pieces. NUL is a character like any other here.
class Utf8Check {
 public:
  // False from the first byte that cannot belong to well-formed UTF-8 on,
  // for this piece and every later one.
  bool Feed(std::string_view bytes);
  // Nothing refused, and no sequence left cut short by the last piece's end.
  bool Complete() const { return need_ == 0; }

 private:
  bool Broken();
  int need_ = 0;                  // continuation bytes still expected; -1 once a byte was refused
  int low_ = 0x80, high_ = 0xBF;  // the next continuation byte's bounds
};

// Every byte of text in a well-formed sequence.
bool IsUtf8(std::string_view text);

}  // namespace ventrolis
