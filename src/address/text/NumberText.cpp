/*
 * Reads decimal, binary and hexadecimal texts into 32-bit values and writes such values back as
 * text. Decimal reading always goes through ParseInt: the field readers strip characters first,
 * while StrToInt and BinToInt turn the empty result of their optional-returning counterparts into
 * an exception. In the other direction IntToBin produces the digits for both HexToBin and
 * BitsText. Nothing is kept between calls.
 */
#include "address/text/NumberText.h"

#include <bit>
#include <limits>

#include "address/text/Chars.h"
#include "address/text/InputText.h"

namespace ventrolis {

namespace {

std::string RemoveChar(std::string_view text, char removed) {
  std::string result;
  result.reserve(text.size());
  for (char c : text)
    if (c != removed) result += c;
  return result;
}

// Capitals only: a lowercase letter gives -1, which both hexadecimal readers below take as a bad
// digit.
int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBit(char c) { return c == '0' || c == '1'; }

}  // namespace

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Nothing but spaces, or a sign with nothing after it, is not a number.
  if (i == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (!IsDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    // Tested after each digit, so the 64-bit magnitude cannot overflow however long the text is.
    // 2^31 itself passes because -2147483648 is a valid result; the later test against the maximum
    // turns away +2147483648.
    if (magnitude > std::int64_t{1} << 31) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseIntRange(std::string_view text, Limits limits) {
  const auto value = ParseInt(text);
  if (!value || !limits.Contains(*value)) return std::nullopt;
  return value;
}

std::int32_t StrToInt(const std::string& text) {
  const auto value = ParseInt(text);
  if (!value) throw EConvertError("'" + text + "' is not a valid integer value");
  return *value;
}

std::int32_t StrToIntRange(const std::string& text, std::int32_t lo, std::int32_t hi) {
  const std::int32_t value = StrToInt(text);
  if (!Limits{lo, hi}.Contains(value))
    throw ERangeError(std::to_string(value) + " not in range " + std::to_string(lo) + ".." + std::to_string(hi));
  return value;
}

std::string RemoveSpaces(std::string_view text) { return RemoveChar(text, ' '); }

std::string RemoveDots(std::string_view text) { return RemoveChar(text, '.'); }

std::string PadTo3(std::string text) {
  while (text.size() < 3) text += ' ';
  return text;
}

// Full stops go wherever they stand, so "1.2" reads as 12. A sign still reaches ParseInt, and the
// limits decide whether the value is accepted.
std::optional<std::int32_t> ReadOctet(std::string_view text, Limits limits) {
  return ParseIntRange(RemoveDots(RemoveSpaces(text)), limits);
}

// The first character is skipped without being looked at, and the cut comes before the spaces go,
// so a space uses up one of the places. A text of one character or none leaves nothing, which
// ParseInt refuses.
std::optional<std::int32_t> ReadPrefix(std::string_view text, std::size_t digits) {
  return ParseInt(RemoveSpaces(text.size() > 1 ? text.substr(1, digits) : std::string_view()));
}

std::string OctetText(std::uint8_t octet) { return PadTo3(std::to_string(octet)); }

bool IsBinaryText(std::string_view text) {
  for (char c : text)
    if (!IsBit(c)) return false;
  return true;
}

// Digits come out lowest first, so the padding is appended and the whole reversed at the end: 4 at
// width 4 goes "001", "0010", "0100".
std::string IntToBin(std::uint32_t value, std::int32_t width) {
  std::string digits;
  for (; value != 0; value /= 2) digits += static_cast<char>('0' + value % 2);
  while (static_cast<std::int64_t>(digits.size()) < width) digits += '0';
  return std::string(digits.rbegin(), digits.rend());
}

std::optional<std::int32_t> ParseBinary(std::string_view text) {
  if (!IsBinaryText(text)) return std::nullopt;
  std::uint32_t value = 0;
  std::size_t weight = 0;
  // Weights run from the right and stop at 32, since a wider shift is undefined; digits further
  // left are ignored. Thirty-two ones give -1.
  for (auto it = text.rbegin(); it != text.rend() && weight < 32; ++it, ++weight)
    if (*it == '1') value |= std::uint32_t{1} << weight;
  return static_cast<std::int32_t>(value);
}

std::int32_t BinToInt(const std::string& text) {
  const auto value = ParseBinary(text);
  if (!value) throw ERangeError(text + " n'est pas un nombre binaire valide");
  return *value;
}

std::string HexToBin(const std::string& text) {
  std::string bits;
  bits.reserve(text.size() * 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) throw ERangeError(SafeInput(CharacterAt(text, i)) + " pas dans l'essemble 0..F");
    bits += IntToBin(static_cast<std::uint32_t>(digit), 4);
  }
  return bits;
}

std::optional<Address> ParseHexAddress(std::string_view text) {
  for (char c : text)
    if (HexDigitValue(c) < 0) return std::nullopt;
  std::uint32_t value = 0;
  // Two digits make an octet: "C0A8A" gives C0, A8, A and nothing, so 192.168.10.0.
  for (std::size_t octet = 0; octet < 4; ++octet) {
    std::uint32_t group = 0;
    for (std::size_t i = 2 * octet; i < 2 * octet + 2 && i < text.size(); ++i)
      group = group << 4 | static_cast<std::uint32_t>(HexDigitValue(text[i]));
    value = value << 8 | group;
  }
  return Address(value);
}

std::string HexText(Address address) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (std::size_t i = 0; i < 8; ++i) text[i] = Digits[address.Value() >> (28 - 4 * i) & 0xF];
  return text;
}

std::string BitsText(Address address) { return IntToBin(address.Value(), 32); }

std::int32_t MaskLength(Address mask) { return 32 - std::countr_zero(mask.Value()); }

bool IsContiguousMask(Address mask) { return LengthOfMask(mask.Value()).has_value(); }

}  // namespace ventrolis
