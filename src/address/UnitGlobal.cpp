/*
 * Converts IPv4 addresses and masks between numbers, dotted text and strings of '0' and '1'
 * characters, and works out classes and masks on those strings. The bit string is the common form:
 * masks are built, combined and measured as text, then BitsToAddress turns them into octets. Class
 * rows and bit roles live in global tables shared by the functions here. InitClassTable must run
 * before MaskForSubnets or FillBitRoles, which read the rows it fills. Malformed numbers are
 * reported by exceptions, not by return values.
 */
#include "address/UnitGlobal.h"

#include <cstdint>
#include <limits>

namespace ventrolis {

// Rows are numbered from 1, so entry 0 is never filled by InitClassTable.
std::array<ipclass, ClassRowCount + 1> ClassTable{};
// Indexed by bit position from 1, the leftmost bit, to 32, in step with BitRoleColor; FillBitRoles
// fills both.
std::array<std::string, 33> BitRoleLetter{};
std::array<TColor, 33> BitRoleColor{};

namespace {

constexpr int BitCount = 32;

// Accepts leading blanks, one sign, then digits to the end; a trailing blank is refused. value
// changes only on success.
bool ParseDecimal(const std::string& text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Checked after each digit, so the 64-bit sum cannot overflow however long the text. 2^31
    // itself passes here because -2147483648 is valid; the positive one is refused below.
    if (magnitude > std::int64_t{1} << 31) return false;
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

std::string RemoveChar(const std::string& text, char removed) {
  std::string result;
  result.reserve(text.size());
  for (char c : text)
    if (c != removed) result += c;
  return result;
}

// The whole UTF-8 sequence starting at byte i, so a message never holds half
// a character.
std::string Utf8CharAt(const std::string& text, std::size_t i) {
  std::size_t end = i + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(i, end - i);
}

// Only capitals A to F are digits here; a lowercase letter gives -1, which HexToBin turns into an
// exception.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Group 0 is the leftmost eight characters. A group beyond the end of the text reads as 0, and a
// character other than 0 or 1 makes BinToInt throw.
std::uint8_t OctetOfGroup(const std::string& bits, int group) {
  const std::size_t first = static_cast<std::size_t>(group) * 8;
  const std::string part = first < bits.size() ? bits.substr(first, 8) : std::string();
  return static_cast<std::uint8_t>(BinToInt(part) & 0xFF);
}

std::string DottedOf(const ipaddr& address) {
  return std::to_string(address.Octet1) + "." + std::to_string(address.Octet2) + "." + std::to_string(address.Octet3) +
         "." + std::to_string(address.Octet4);
}

bool IsBit(char c) { return c == '0' || c == '1'; }

// The result is as long as a. A position stays blank where b is too short or either character is
// not a bit: with AND, "11x0" and "101" give "10" and two blanks.
template <typename Op>
std::string CombineBits(const std::string& a, const std::string& b, Op op) {
  std::string result(a.size(), ' ');
  for (std::size_t i = 0; i < a.size(); ++i)
    if (i < b.size() && IsBit(a[i]) && IsBit(b[i])) result[i] = op(a[i] == '1', b[i] == '1') ? '1' : '0';
  return result;
}

// Counts compared as exact integers: the count signed, the power of two
// unsigned (2^31 stays positive).
bool ExceedsPowerOfTwo(std::int32_t count, std::int32_t exponent) {
  // IntPower returns 2^31 as a negative number; the unsigned cast restores it. As no signed count
  // exceeds 2^31, the loops that raise the exponent from 0 or 1 stop at 31 or before.
  const auto power = static_cast<std::uint32_t>(IntPower(2, exponent));
  return static_cast<std::int64_t>(count) > static_cast<std::int64_t>(power);
}

void SetRole(int position, char letter, TColor color) {
  BitRoleLetter[static_cast<std::size_t>(position)].assign(1, letter);
  BitRoleColor[static_cast<std::size_t>(position)] = color;
}

}  // namespace

std::int32_t StrToInt(const std::string& text) {
  std::int32_t value = 0;
  if (!ParseDecimal(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

// Text that is not a number throws EConvertError from StrToInt; ERangeError is for a number
// outside lo to hi, both bounds included.
std::int32_t StrToIntRange(const std::string& text, std::int32_t lo, std::int32_t hi) {
  const std::int32_t value = StrToInt(text);
  if (value < lo || value > hi)
    throw ERangeError(std::to_string(value) + " not in range " + std::to_string(lo) + ".." + std::to_string(hi));
  return value;
}

std::string RemoveSpaces(const std::string& text) { return RemoveChar(text, ' '); }

std::string RemoveDots(const std::string& text) { return RemoveChar(text, '.'); }

std::string PadTo3(const std::string& text) {
  std::string result = text;
  while (result.size() < 3) result += ' ';
  return result;
}

std::int32_t IntPower(std::int32_t base, std::int32_t exponent) {
  // Squaring keeps the same low 32 bits as repeated multiplication.
  std::uint32_t result = 1;
  std::uint32_t factor = static_cast<std::uint32_t>(base);
  // Each set bit of the exponent multiplies in the current square: 3^5 takes 3, skips 9, then
  // takes 81, giving 243. An exponent of 0 or less leaves 1, and results wrap modulo 2^32.
  for (std::int32_t e = exponent; e > 0; e /= 2) {
    if (e % 2 == 1) result *= factor;
    factor *= factor;
  }
  return static_cast<std::int32_t>(result);
}

bool IsBinaryText(const std::string& text) {
  for (char c : text)
    if (!IsBit(c)) return false;
  return true;
}

// width is a minimum: 5 on 8 gives 00000101, but a value needing more digits is not cut. Zero
// yields no digit of its own, only the padding.
std::string IntToBin(std::uint32_t value, std::int32_t width) {
  std::string digits;
  for (; value != 0; value /= 2) digits += static_cast<char>('0' + value % 2);
  while (static_cast<std::int64_t>(digits.size()) < width) digits += '0';
  return std::string(digits.rbegin(), digits.rend());
}

// Every character is checked, but only the 32 rightmost count. Empty text gives 0, and 32 ones
// give -1, the same bits read as signed.
std::int32_t BinToInt(const std::string& text) {
  if (!IsBinaryText(text)) throw ERangeError(text + " n'est pas un nombre binaire valide");
  std::uint32_t value = 0;
  std::size_t weight = 0;
  for (auto it = text.rbegin(); it != text.rend() && weight < BitCount; ++it, ++weight)
    if (*it == '1') value |= std::uint32_t{1} << weight;
  return static_cast<std::int32_t>(value);
}

std::string HexToBin(const std::string& text) {
  std::string bits;
  bits.reserve(text.size() * 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    if (digit < 0) throw ERangeError(Utf8CharAt(text, i) + " pas dans l'essemble 0..F");
    // Four bits per digit keep leading zeros, so A3 becomes 10100011 and 0F keeps its first four
    // zeros.
    bits += IntToBin(static_cast<std::uint32_t>(digit), 4);
  }
  return bits;
}

// Bits is the source here and the octets and Dotted are rebuilt from it; OctetsToAddress starts
// from the octets instead. Call the one matching the field just changed, or the three forms
// disagree.
void BitsToAddress(ipaddr& address) {
  address.Octet1 = OctetOfGroup(address.Bits, 0);
  address.Octet2 = OctetOfGroup(address.Bits, 1);
  address.Octet3 = OctetOfGroup(address.Bits, 2);
  address.Octet4 = OctetOfGroup(address.Bits, 3);
  address.Dotted = DottedOf(address);
}

void OctetsToAddress(ipaddr& address) {
  address.Bits = IntToBin(address.Octet1, 8) + IntToBin(address.Octet2, 8) + IntToBin(address.Octet3, 8) +
                 IntToBin(address.Octet4, 8);
  address.Dotted = DottedOf(address);
}

// Expects all 32 characters, since only the trailing zeros are counted: 26 ones and 6 zeros give
// 26, and 32 zeros give 0.
std::int32_t MaskLength(const std::string& text) {
  std::int32_t trailingZeros = 0;
  for (auto it = text.rbegin(); it != text.rend() && *it == '0'; ++it) ++trailingZeros;
  return BitCount - trailingZeros;
}

// Out-of-range lengths are clamped by the loop bounds: a negative n gives all zeros, one above 32
// all ones.
std::string PrefixToBits(std::int32_t n) {
  std::string bits(BitCount, '1');
  for (std::int32_t i = n < 0 ? 0 : n; i < BitCount; ++i) bits[static_cast<std::size_t>(i)] = '0';
  return bits;
}

// Contiguous means no 1 after the first 0, so all ones, all zeros and empty text pass too.
bool IsContiguousMask(const std::string& text) {
  const std::size_t firstZero = text.find('0');
  return firstZero == std::string::npos || text.find('1', firstZero) == std::string::npos;
}

std::string AndBits(const std::string& a, const std::string& b) {
  return CombineBits(a, b, [](bool x, bool y) { return x && y; });
}

std::string OrBits(const std::string& a, const std::string& b) {
  return CombineBits(a, b, [](bool x, bool y) { return x || y; });
}

std::string NotBits(const std::string& a) {
  std::string result(a.size(), ' ');
  for (std::size_t i = 0; i < a.size(); ++i)
    if (IsBit(a[i])) result[i] = a[i] == '1' ? '0' : '1';
  return result;
}

void InitClassTable() {
  const auto row = [](int index, std::string name, int netBits, int hostBits, std::uint8_t firstMin,
                      std::uint8_t firstMax) {
    // Zero network bits mark a reserved row, whose two computed counts are then 0.
    const bool reserved = netBits == 0;
    // The shifts use 64 bits because Supernet /1 has 31 host bits and 2^31 does not fit 32 signed
    // bits until 2 is subtracted. With 8 host bits the two counts are 254 and 128.
    ClassTable[static_cast<std::size_t>(index)] =
        ipclass{index,
                std::move(name),
                netBits,
                hostBits,
                reserved ? 0 : static_cast<std::int32_t>((std::int64_t{1} << hostBits) - 2),
                reserved ? 0 : static_cast<std::int32_t>(std::int64_t{1} << (hostBits - 1)),
                firstMin,
                firstMax};
  };
  row(1, "Classe A", 8, 24, 1, 126);
  row(2, "Classe B", 16, 16, 128, 191);
  row(3, "Classe C", 24, 8, 192, 223);
  row(4, ReservedClassName, 0, 24, 127, 127);
  row(5, ReservedClassName, 0, 24, 224, 255);
  // Supernet rows follow the classes, one per prefix length. ClassOfBits returns only 1 to 5, so
  // it never selects one.
  for (int prefix = 1; prefix <= 31; ++prefix)
    row(prefix + FirstSupernetRow, "Supernet /" + std::to_string(prefix), prefix, BitCount - prefix, 0, 0);
}

int ClassOfBits(const std::string& bits) {
  int result = 5;
  if (bits.compare(0, 1, "0") == 0) result = 1;
  // Must come after the test for a leading 0, which 127 also matches: its bits 01111111 first give
  // 1, then 4. Text too short for a pattern does not match it, and empty text keeps 5.
  if (bits.compare(0, 8, "01111111") == 0) result = 4;
  if (bits.compare(0, 2, "10") == 0) result = 2;
  if (bits.compare(0, 3, "110") == 0) result = 3;
  if (bits.compare(0, 3, "111") == 0) result = 5;
  return result;
}

std::string MaskForHosts(std::int32_t count) {
  // The two extra addresses are the subnet's own and its broadcast: 50 hosts need 52, so 6 host
  // bits (64) and a /26.
  const auto needed = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 2u);
  std::int32_t hostBits = 1;
  while (ExceedsPowerOfTwo(needed, hostBits)) ++hostBits;
  return PrefixToBits(BitCount - hostBits);
}

// Takes the fewest bits whose power of two reaches count and adds them to the class's: 5 subnets
// in class C need 3 bits, giving a /27. A count of 1 adds none.
std::string MaskForSubnets(std::int32_t count, int row) {
  std::int32_t subnetBits = 0;
  while (ExceedsPowerOfTwo(count, subnetBits)) ++subnetBits;
  return PrefixToBits(ClassTable[static_cast<std::size_t>(row)].NetBits + subnetBits);
}

void FillBitRoles(int row, std::int32_t maskLength) {
  const ipclass& cls = ClassTable[static_cast<std::size_t>(row)];
  // A reserved row has no subnet or host part, so all 32 bits get one role and maskLength is
  // ignored.
  if (cls.Name == ReservedClassName) {
    for (int i = 1; i <= BitCount; ++i) SetRole(i, 'r', clFuchsia);
    return;
  }
  for (int i = 1; i <= cls.NetBits && i <= BitCount; ++i) SetRole(i, 'r', clGreen);
  for (int i = cls.NetBits + 1; i <= maskLength && i <= BitCount; ++i) SetRole(i, 's', clBlue);
  // Class C with a /26 gives 24 'r', 2 's' and 6 'm'. Run last, this loop wins where they overlap:
  // a mask shorter than the class turns the class bits beyond it into 'm'.
  for (int i = maskLength + 1; i <= BitCount; ++i) SetRole(i, 'm', clRed);
}

}  // namespace ventrolis
