// Address arithmetic: IPv4 addresses and masks held as 32-character bit
// texts ('0'/'1', most significant bit first), the class table and the
// per-bit role map. Texts are UTF-8; character positions count from 1 in the
// comments, as users of the program read them.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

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

// One address or mask in three notations; only BitsToAddress and
// OctetsToAddress bring them into line.
struct ipaddr {
  std::string Bits;
  std::string Dotted;
  std::uint8_t Octet1 = 0;
  std::uint8_t Octet2 = 0;
  std::uint8_t Octet3 = 0;
  std::uint8_t Octet4 = 0;
};

// One row of the class table.
struct ipclass {
  std::int32_t Index = 0;
  std::string Name;
  std::int32_t NetBits = 0;
  std::int32_t HostBits = 0;
  std::int32_t MaxHosts = 0;
  std::int32_t MaxSubnets = 0;
  std::uint8_t FirstOctetMin = 0;
  std::uint8_t FirstOctetMax = 0;
};

// Colours as 0xRRGGBB.
using TColor = std::uint32_t;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;

inline constexpr int ClassRowCount = 37;
inline constexpr int FirstSupernetRow = 5;  // row of supernet /n is n + 5
inline const std::string ReservedClassName = "Réservée";

// Rows 1..37 (index 0 unused). Rows 1-3 classes A-C, 4-5 reserved,
// 5 + n supernet /n, 37 always empty.
extern std::array<ipclass, ClassRowCount + 1> ClassTable;
// Bit positions 1..32 (index 0 unused), 1 the most significant bit.
extern std::array<std::string, 33> BitRoleLetter;
extern std::array<TColor, 33> BitRoleColor;

// Decimal conversion as users type it: leading spaces, an optional sign, one
// or more digits and nothing after, within the signed 32-bit range. Hexadecimal
// forms are rejected. Raises EConvertError "'<text>' is not a valid integer
// value" on anything else.
std::int32_t StrToInt(const std::string& text);
// StrToInt, then ERangeError "<v> not in range <lo>..<hi>" outside lo..hi.
std::int32_t StrToIntRange(const std::string& text, std::int32_t lo, std::int32_t hi);

std::string RemoveSpaces(const std::string& text);
std::string RemoveDots(const std::string& text);
// Appends spaces up to three characters; longer texts are kept whole.
std::string PadTo3(const std::string& text);

// base^exponent in wrapping 32-bit arithmetic; 1 for exponent <= 0, so
// 2^31 is INT32_MIN and 2^32 is 0.
std::int32_t IntPower(std::int32_t base, std::int32_t exponent);

// True when every character is '0' or '1' (the empty text too).
bool IsBinaryText(const std::string& text);
// Binary digits of value, left-padded with '0' to width, never cut; 0 gives
// no digits of its own.
std::string IntToBin(std::uint32_t value, std::int32_t width);
// The value modulo 2^32 read as signed; the empty text gives 0. Raises
// ERangeError "<text> n'est pas un nombre binaire valide".
std::int32_t BinToInt(const std::string& text);
// Four bits per capital hexadecimal digit, no length check. Raises
// ERangeError "<c> pas dans l'essemble 0..F" for the first other character
// (lowercase letters included).
std::string HexToBin(const std::string& text);

// Octets then Dotted from Bits, eight characters per octet; a short Bits
// gives 0 for missing groups. On a bad group the earlier octets are already
// set and Dotted is unchanged.
void BitsToAddress(ipaddr& address);
// Bits and Dotted from the four octets.
void OctetsToAddress(ipaddr& address);

// 32 minus the count of trailing '0'; contiguity is not checked and the
// empty text gives 32.
std::int32_t MaskLength(const std::string& text);
// n ones then zeros to 32 characters; n >= 32 gives 32 ones, n <= 0 none.
std::string PrefixToBits(std::int32_t n);
// No '1' at or after the first '0'.
bool IsContiguousMask(const std::string& text);
// Bitwise on '0'/'1' characters, as long as a; any other character (or a
// missing one in b) gives ' '.
std::string AndBits(const std::string& a, const std::string& b);
std::string OrBits(const std::string& a, const std::string& b);
std::string NotBits(const std::string& a);

void InitClassTable();
// Row 1-5 of the address's own class from its leading bits: 0-126 A, 127 and
// 224-255 reserved, 128-191 B, 192-223 C; anything else 5.
int ClassOfBits(const std::string& bits);
// Fewest host bits (at least 1) leaving count usable addresses; counts that
// are negative, zero or wrap when 2 is added give /31.
std::string MaskForHosts(std::int32_t count);
// The row's network bits plus the fewest subnet bits giving count subnets.
std::string MaskForSubnets(std::int32_t count, int row);
// Network "r" green, subnet "s" blue, host "m" red; all "r" fuchsia for a
// reserved row. A maskLength below NetBits turns those network bits to "m".
void FillBitRoles(int row, std::int32_t maskLength);

}  // namespace ventrolis
