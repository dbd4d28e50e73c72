// The text side of the address arithmetic: reading the numbers users type,
// cleaning field texts, and the binary and hexadecimal notations. Texts are
// UTF-8. The parsers return an empty optional for a bad text; the Str/Bin/Hex
// routines keep their reporting by exception for code that wants a message.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "address/text/FieldLimits.h"
#include "address/value/Ip.h"

namespace ventrolis {

// Base of the program's own failures; the message is what the user is shown.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A value outside the range a routine accepts.
class ERangeError : public Exception {
 public:
  using Exception::Exception;
};

// A text that is not a decimal integer.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Decimal conversion as users type it: leading spaces, an optional sign, one
// or more digits and nothing after, within the signed 32-bit range.
// Hexadecimal forms are rejected.
std::optional<std::int32_t> ParseInt(std::string_view text);
// ParseInt, then empty outside the limits.
std::optional<std::int32_t> ParseIntRange(std::string_view text, Limits limits);
// ParseInt raising EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);
// StrToInt, then ERangeError "<v> not in range <lo>..<hi>" outside lo..hi.
std::int32_t StrToIntRange(const std::string& text, std::int32_t lo, std::int32_t hi);

std::string RemoveSpaces(std::string_view text);
std::string RemoveDots(std::string_view text);
// Appends spaces up to three characters; longer texts are kept whole.
std::string PadTo3(std::string text);

// An octet field as every tab reads it: spaces, then full stops removed, then
// a decimal integer within the limits.
std::optional<std::int32_t> ReadOctet(std::string_view text, Limits limits = FieldLimits.Octet);
// The digits of a prefix field ("/nn", or "/nnn" for an IPv6 length), spaces
// removed, with no range.
std::optional<std::int32_t> ReadPrefix(std::string_view text, std::size_t digits = 2);
// The octet as an octet field shows it: padded to three characters.
std::string OctetText(std::uint8_t octet);

// True when every character is '0' or '1' (the empty text too).
bool IsBinaryText(std::string_view text);
// Binary digits of value, left-padded with '0' to width, never cut; 0 gives
// no digits of its own.
std::string IntToBin(std::uint32_t value, std::int32_t width);
// The value modulo 2^32 read as signed; the empty text gives 0. Empty for a
// text that is not binary.
std::optional<std::int32_t> ParseBinary(std::string_view text);
// ParseBinary raising ERangeError "<text> n'est pas un nombre binaire valide".
std::int32_t BinToInt(const std::string& text);
// Four bits per capital hexadecimal digit, no length check. Raises
// ERangeError "<c> pas dans l'essemble 0..F" for the first other character
// (lowercase letters included).
std::string HexToBin(const std::string& text);
// The address whose bits HexToBin gives, eight bits an octet from the left:
// a last short group counts as a number of its own, missing groups as 0 and
// digits past the eighth nothing. Empty where HexToBin raises.
std::optional<Address> ParseHexAddress(std::string_view text);
// Eight capital hexadecimal digits.
std::string HexText(Address address);
// The 32 bits, most significant first.
std::string BitsText(Address address);

// 32 minus the count of trailing zero bits; contiguity is not checked.
std::int32_t MaskLength(Address mask);
// No one bit after the first zero bit.
bool IsContiguousMask(Address mask);

}  // namespace ventrolis
