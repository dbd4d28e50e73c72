// IPv4 values: an address, a prefix (address and length) and a range, held as
// plain integers. Parsers return an empty optional for anything that is not
// the value, and never throw.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace ventrolis {

class Address {
 public:
  constexpr Address() = default;
  constexpr explicit Address(std::uint32_t value) : value_(value) {}
  constexpr Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
      : value_(std::uint32_t{a} << 24 | std::uint32_t{b} << 16 | std::uint32_t{c} << 8 | d) {}

  constexpr std::uint32_t Value() const { return value_; }
  // Octet 0 is the leftmost.
  constexpr std::uint8_t Octet(int i) const { return static_cast<std::uint8_t>(value_ >> (24 - 8 * i)); }

  constexpr auto operator<=>(const Address&) const = default;

 private:
  std::uint32_t value_ = 0;
};

inline constexpr int MaxPrefixLength = 32;
// Addresses in the whole space: 2^32, beyond 32 bits.
inline constexpr std::uint64_t AddressSpaceSize = std::uint64_t{1} << 32;

// The mask of `length` leading ones; lengths outside 0..32 are clamped.
constexpr std::uint32_t MaskOfLength(int length) {
  return length <= 0 ? 0u : length >= 32 ? ~0u : ~0u << (32 - length);
}

// The length of a contiguous mask, or empty when a one follows a zero.
std::optional<int> LengthOfMask(std::uint32_t mask);

class Prefix {
 public:
  constexpr Prefix() = default;
  // Empty outside 0..32. The address keeps its host bits; Masked() drops them.
  static constexpr std::optional<Prefix> Make(Address address, int length) {
    if (length < 0 || length > MaxPrefixLength) return std::nullopt;
    return Prefix(address, length);
  }

  constexpr Address Addr() const { return address_; }
  constexpr int Length() const { return length_; }
  constexpr std::uint32_t Mask() const { return MaskOfLength(length_); }
  constexpr Address Network() const { return Address(address_.Value() & Mask()); }
  // The block's last address (its broadcast address); /0 ends at 255.255.255.255.
  constexpr Address Last() const { return Address(address_.Value() | ~Mask()); }
  // Addresses in the block: 1 for /32, 2^32 for /0.
  constexpr std::uint64_t Size() const { return std::uint64_t{1} << (32 - length_); }
  constexpr Prefix Masked() const { return Prefix(Network(), length_); }
  constexpr bool Contains(Address a) const { return (a.Value() & Mask()) == Network().Value(); }

  constexpr auto operator<=>(const Prefix&) const = default;

 private:
  constexpr Prefix(Address address, int length) : address_(address), length_(static_cast<std::uint8_t>(length)) {}
  Address address_;
  std::uint8_t length_ = 0;
};

// first <= last, both included.
struct Range {
  Address first;
  Address last;
  constexpr std::uint64_t Size() const { return std::uint64_t{last.Value()} - first.Value() + 1; }
  constexpr auto operator<=>(const Range&) const = default;
};

constexpr Range RangeOf(const Prefix& p) { return {p.Network(), p.Last()}; }

// Four decimal octets 0-255 of one to three digits joined by full stops;
// leading zeros read as decimal. Nothing else: no blanks, sign or hex.
std::optional<Address> ParseAddress(std::string_view text);
// `a.b.c.d/n`, n of one or two digits 0-32; host bits are kept.
std::optional<Prefix> ParsePrefix(std::string_view text);
// `first-last`, blanks around the dash allowed; empty when first > last.
std::optional<Range> ParseRange(std::string_view text);

std::string ToString(Address address);
// An address as a file's name holds it; the dotted form as it is.
inline std::string FileNameText(Address address) { return ToString(address); }
// `a.b.c.d/n` with the address as held (host bits kept).
std::string ToString(const Prefix& prefix);

// The writers append at out and return one past the end; the room after out
// must hold the longest text: 15 for an address, 18 for a prefix. They may
// touch every byte up to that length.
inline constexpr std::size_t DottedMaxLength = 15;

namespace detail {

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

inline constexpr std::array<OctetText, 256> OctetTexts = MakeOctetTexts();

inline char* WriteOctet(char* out, std::uint32_t octet) {
  const OctetText& t = OctetTexts[octet & 0xFF];
  // Three bytes always: the next octet or the caller's room covers the extra.
  std::memcpy(out, t.digits.data(), 3);
  return out + t.length;
}

}  // namespace detail

// The dotted text of a 32-bit address; inline, for the lists that write
// millions of them.
inline char* WriteDotted(char* out, std::uint32_t address) {
  out = detail::WriteOctet(out, address >> 24);
  *out++ = '.';
  out = detail::WriteOctet(out, address >> 16);
  *out++ = '.';
  out = detail::WriteOctet(out, address >> 8);
  *out++ = '.';
  return detail::WriteOctet(out, address);
}
// The decimal digits of a 32-bit value.
char* WriteDecimal(char* out, std::uint32_t value);
// A prefix length of either family, 0 to 128: one to three digits.
char* WritePrefixLength(char* out, int length);
char* WriteAddress(char* out, Address address);
char* WritePrefix(char* out, const Prefix& prefix);
// Decimal digits of a count up to 2^64 - 1; the room must hold 20.
char* WriteCount(char* out, std::uint64_t count);
inline constexpr std::size_t CountMaxLength = 20;
// « 0 adresse », « 1 adresse », « 2 adresses »: digits only.
std::string AddressCount(std::uint64_t count);

}  // namespace ventrolis
