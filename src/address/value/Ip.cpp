/*
 * Reads and writes IPv4 values as text. The parsers consume a view from the front, and the address
 * parser serves both the prefix and the range parser, each refusing any text left over. The
 * writers fill a caller's buffer and return the new end, so they chain, and the string functions
 * wrap them around a local buffer.
 */
#include "address/value/Ip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "address/text/Chars.h"

namespace ventrolis {

namespace {

// One to maxDigits decimal digits taken from the front of text.
std::optional<unsigned> TakeNumber(std::string_view& text, std::size_t maxDigits) {
  std::size_t n = 0;
  unsigned value = 0;
  while (n < text.size() && IsDigit(text[n])) {
    // One digit too many refuses the whole number instead of stopping there: "1234" with a limit
    // of 3 gives empty. On refusal the text is left unconsumed.
    if (n == maxDigits) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[n] - '0');
    ++n;
  }
  if (n == 0) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

}  // namespace

std::optional<int> LengthOfMask(std::uint32_t mask) {
  const int ones = std::countl_one(mask);
  if (MaskOfLength(ones) != mask) return std::nullopt;
  return ones;
}

std::optional<Address> ParseAddress(std::string_view text) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (text.empty() || text.front() != '.') return std::nullopt;
      text.remove_prefix(1);
    }
    const auto octet = TakeNumber(text, 3);
    if (!octet || *octet > 255) return std::nullopt;
    // The shift binds tighter than the or: 10.1 gives 10, then 10 * 256 + 1 = 2561.
    value = value << 8 | *octet;
  }
  if (!text.empty()) return std::nullopt;
  return Address(value);
}

std::optional<Prefix> ParsePrefix(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto address = ParseAddress(text.substr(0, slash));
  std::string_view lengthText = text.substr(slash + 1);
  const auto length = TakeNumber(lengthText, 2);
  if (!address || !length || !lengthText.empty()) return std::nullopt;
  // Two digits allow up to 99, so Make still has to refuse 33 and above.
  return Prefix::Make(*address, static_cast<int>(*length));
}

std::optional<Range> ParseRange(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = ParseAddress(TrimBlanks(text.substr(0, dash)));
  const auto last = ParseAddress(TrimBlanks(text.substr(dash + 1)));
  // A second dash falls in the last address's text and makes it fail to parse. Equal ends are
  // accepted, as a range of one address.
  if (!first || !last || *first > *last) return std::nullopt;
  return Range{*first, *last};
}

// Digits come out last first, so they fill the buffer from its end. The loop runs once even for 0,
// and ten characters hold 4294967295.
char* WriteDecimal(char* out, std::uint32_t value) {
  char digits[10];
  char* end = digits + sizeof digits;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  const auto length = static_cast<std::size_t>(end - p);
  std::memcpy(out, p, length);
  return out + length;
}

char* WriteAddress(char* out, Address address) { return WriteDotted(out, address.Value()); }

// Digit by digit, with no buffer to copy from: a summary writes a length on
// each of millions of lines.
char* WritePrefixLength(char* out, int length) {
  const auto n = static_cast<unsigned>(length);
  if (n >= 100) *out++ = static_cast<char>('0' + n / 100);
  // Tests the whole number, not the tens digit, so 105 keeps its middle zero.
  if (n >= 10) *out++ = static_cast<char>('0' + n / 10 % 10);
  *out++ = static_cast<char>('0' + n % 10);
  return out;
}

char* WritePrefix(char* out, const Prefix& prefix) {
  // The address goes first because it may touch bytes past its returned end, which the slash and
  // the length then overwrite.
  out = WriteAddress(out, prefix.Addr());
  *out++ = '/';
  return WritePrefixLength(out, prefix.Length());
}

char* WriteCount(char* out, std::uint64_t count) {
  // Most counts fit 32 bits, whose digits come faster: a list's row numbers.
  if (count <= 0xFFFF'FFFFu) return WriteDecimal(out, static_cast<std::uint32_t>(count));
  char digits[CountMaxLength];
  char* p = digits + CountMaxLength;
  do {
    *--p = static_cast<char>('0' + count % 10);
    count /= 10;
  } while (count != 0);
  return std::copy(p, digits + CountMaxLength, out);
}

std::string AddressCount(std::uint64_t count) { return std::to_string(count) + (count < 2 ? " adresse" : " adresses"); }

std::string ToString(Address address) {
  char buffer[DottedMaxLength + 3];
  return std::string(buffer, WriteAddress(buffer, address));
}

std::string ToString(const Prefix& prefix) {
  char buffer[DottedMaxLength + 3 + 4];
  return std::string(buffer, WritePrefix(buffer, prefix));
}

}  // namespace ventrolis
