/*
 * Turns subnet rows into text without allocating: an address is split into octets looked up in a
 * digit table built at compile time, and a row follows from its index and the masks set in the
 * constructor. The writers take the place to write and return the end of their text, so Row can
 * lay four texts end to end and keep only their offsets. ParseDotted goes the other way, from
 * dotted text to the integer.
 */
#include "address/SubnetRows.h"

#include <bit>
#include <cstring>

namespace ventrolis {

namespace {

// Each octet's decimal digits, packed: three characters and the length.
struct OctetText {
  std::array<char, 3> digits;
  std::uint8_t length;
};

constexpr std::array<OctetText, 256> MakeOctetTexts() {
  std::array<OctetText, 256> texts{};
  for (unsigned v = 0; v < 256; ++v) {
    OctetText& t = texts[v];
    if (v >= 100) {
      t = {{char('0' + v / 100), char('0' + v / 10 % 10), char('0' + v % 10)}, 3};
    } else if (v >= 10) {
      t = {{char('0' + v / 10), char('0' + v % 10), 0}, 2};
    } else {
      t = {{char('0' + v), 0, 0}, 1};
    }
  }
  return texts;
}

constexpr std::array<OctetText, 256> OctetTexts = MakeOctetTexts();

char* WriteOctet(char* out, std::uint32_t octet) {
  const OctetText& t = OctetTexts[octet & 0xFF];
  // Three bytes always: the next octet or the caller's room covers the extra.
  std::memcpy(out, t.digits.data(), 3);
  return out + t.length;
}

// Lengths 0 and 32 are handled apart, as shifting a 32-bit value by 32 is undefined; 26 gives ~0u
// << 6, 0xFFFFFFC0.
std::uint32_t PrefixMask(int bits) { return bits <= 0 ? 0 : bits >= 32 ? ~0u : ~0u << (32 - bits); }

}  // namespace

char* WriteDotted(char* out, std::uint32_t address) {
  out = WriteOctet(out, address >> 24);
  *out++ = '.';
  out = WriteOctet(out, address >> 16);
  *out++ = '.';
  out = WriteOctet(out, address >> 8);
  *out++ = '.';
  return WriteOctet(out, address);
}

char* WriteDecimal(char* out, std::uint32_t value) {
  // Digits come out lowest first, so they fill the array from its end; ten hold 4294967295.
  char digits[RowNumberMaxLength];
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

char* WriteHostRange(char* out, bool hasHostRange, std::uint32_t first, std::uint32_t last) {
  if (hasHostRange) out = WriteDotted(out, first);
  std::memcpy(out, " - ", 3);
  out += 3;
  return hasHostRange ? WriteDotted(out, last) : out;
}

// A 16-bit network split by a /26 gives 1u << 10, 1024 rows of 64 addresses. A difference of 32
// would need 2^32 rows, which count_ cannot hold, and gives 0.
SubnetRows::SubnetRows(std::uint32_t address, int netBits, int maskLength)
    : network_(address & PrefixMask(netBits)),
      classMask_(PrefixMask(netBits)),
      hostMask_(~PrefixMask(maskLength)),
      count_(maskLength - netBits >= 32 ? 0 : 1u << (maskLength - netBits)),
      netBits_(netBits),
      hostBits_(32 - maskLength) {}

SubnetRows SubnetRows::OfResult(Address address, Address mask, int classRow) {
  return SubnetRows(address.Value(), ClassRow(classRow).NetBits, 32 - std::countr_zero(mask.Value()));
}

SubnetRowTexts SubnetRows::Row(std::uint32_t i) const {
  SubnetRowTexts row;
  char* const start = row.buffer_.data();
  char* p = WriteDecimal(start, i + 1);
  // begin_[0] stays 0, and each later entry is both the end of one text and the start of the next.
  // The whole row is at most 73 characters, so an offset fits a byte.
  row.begin_[1] = static_cast<std::uint8_t>(p - start);
  p = WriteDotted(p, Subnet(i));
  row.begin_[2] = static_cast<std::uint8_t>(p - start);
  p = WriteHostRange(p, HasHostRange(), FirstHost(i), LastHost(i));
  row.begin_[3] = static_cast<std::uint8_t>(p - start);
  p = WriteDotted(p, Broadcast(i));
  row.begin_[4] = static_cast<std::uint8_t>(p - start);
  return row;
}

bool ParseDotted(std::string_view text, std::uint32_t& address) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::uint32_t value = 0;
  for (int octet = 0; octet < 4; ++octet) {
    if (octet > 0) {
      if (text.empty() || text.front() != '.') return false;
      text.remove_prefix(1);
    }
    std::uint32_t number = 0;
    std::size_t digits = 0;
    // Reading stops at a fourth digit, enough to refuse the number below and too few to overflow
    // it. Leading zeros count as digits: 007 is 7, 0007 is refused.
    while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9')
      number = number * 10 + static_cast<std::uint32_t>(text[digits++] - '0');
    if (digits == 0 || digits > 3 || number > 255) return false;
    text.remove_prefix(digits);
    value = value << 8 | number;
  }
  if (!text.empty()) return false;
  // Written only once the whole text is accepted, so a failure leaves the caller's value as it
  // was.
  address = value;
  return true;
}

}  // namespace ventrolis
