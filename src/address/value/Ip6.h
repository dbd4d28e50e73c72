// IPv6 values: an address, a prefix (address and length 0-128) and a range,
// held as 128-bit numbers, with the same member names as the IPv4 values of
// Ip.h where they mean the same, so that one template serves both families;
// then their texts: the parsers of RFC 4291 §2.2 notation, which never throw
// and say in French what is wrong with a text, and the writers of RFC 5952's
// canonical form, the expanded form and exact decimal counts up to 2^128.
#pragma once

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "address/value/U128.h"

namespace ventrolis {

class Address6 {
 public:
  constexpr Address6() = default;
  constexpr explicit Address6(U128 value) : value_(value) {}
  constexpr Address6(std::uint64_t high, std::uint64_t low) : value_(high, low) {}

  constexpr U128 Value() const { return value_; }
  // Group 0 is the leftmost of the eight 16-bit groups.
  constexpr std::uint16_t Group(int i) const { return static_cast<std::uint16_t>((value_ >> (112 - 16 * i)).Low()); }
  // The last 32 bits, where the embedded IPv4 forms keep theirs.
  constexpr std::uint32_t Low32() const { return static_cast<std::uint32_t>(value_.Low()); }

  constexpr auto operator<=>(const Address6&) const = default;

 private:
  U128 value_;
};

inline constexpr int MaxPrefixLength6 = 128;

class Prefix6 {
 public:
  constexpr Prefix6() = default;
  // Empty outside 0..128. The address keeps its host bits; Masked() drops them.
  static constexpr std::optional<Prefix6> Make(Address6 address, int length) {
    if (length < 0 || length > MaxPrefixLength6) return std::nullopt;
    return Prefix6(address, length);
  }

  constexpr Address6 Addr() const { return address_; }
  constexpr int Length() const { return length_; }
  constexpr U128 Mask() const { return U128::MaskOfLength(length_); }
  constexpr Address6 Network() const { return Address6(address_.Value().BitsClearedFrom(length_)); }
  // The block's last address; /0 ends at ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff.
  constexpr Address6 Last() const { return Address6(address_.Value().BitsSetFrom(length_)); }
  constexpr Prefix6 Masked() const { return Prefix6(Network(), length_); }
  constexpr bool Contains(Address6 a) const { return a.Value().BitsClearedFrom(length_) == Network().Value(); }

  // The block holds 2^HostBits() addresses: 1 at /128, 2^128 at /0, which no
  // 128-bit number holds. Counts are therefore kept as their last offset
  // (size - 1, from 0 to 2^128 - 1) and written exactly by WriteSuccessor or
  // WritePowerOfTwo.
  constexpr int HostBits() const { return MaxPrefixLength6 - length_; }
  constexpr U128 LastOffset() const { return ~Mask(); }

  constexpr auto operator<=>(const Prefix6&) const = default;

 private:
  constexpr Prefix6(Address6 address, int length) : address_(address), length_(static_cast<std::uint8_t>(length)) {}
  Address6 address_;
  std::uint8_t length_ = 0;
};

// first <= last, both included.
struct Range6 {
  Address6 first;
  Address6 last;
  // Size - 1: a range of the whole space holds 2^128 addresses.
  constexpr U128 LastOffset() const { return last.Value() - first.Value(); }
  constexpr auto operator<=>(const Range6&) const = default;
};

constexpr Range6 RangeOf(const Prefix6& p) { return {p.Network(), p.Last()}; }

// An address as the user gave it, with the zone index (`eth0` of
// `fe80::1%eth0`) kept for display only, and the length: 128 when none was given.
struct ZonedPrefix6 {
  Prefix6 prefix;
  std::string zone;
  bool operator==(const ZonedPrefix6&) const = default;
};

// A parsed value, or the reason the text is not one: a French phrase starting
// in lower case (« le groupe 3 « 12345 » a plus de quatre chiffres
// hexadécimaux »), which the caller completes with the text it quotes.
template <class T>
class Parsed {
 public:
  Parsed(T value) : value_(std::move(value)) {}  // NOLINT: a value converts, as optional's does
  static Parsed Refused(std::string reason) { return Parsed(std::nullopt, std::move(reason)); }

  explicit operator bool() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  // Empty when a value was read.
  const std::string& Reason() const { return reason_; }

 private:
  Parsed(std::nullopt_t, std::string reason) : reason_(std::move(reason)) {}
  std::optional<T> value_;
  std::string reason_;
};

// Every reader takes a zone index after the address (`fe80::1%eth0`, 1 to 32
// letters, digits, `.`, `_` or `-`) and ignores it: only the « Adresse » line
// shows it (ParseZonedPrefix6). What a reason quotes of the text is cut and
// made harmless (QuotedInput).

// Eight groups of one to four hexadecimal digits, either case, joined by `:`;
// one `::` for one or more zero groups; the last 32 bits may be a dotted IPv4
// address. Nothing else: no blank, bracket or length.
Parsed<Address6> ParseAddress6(std::string_view text);
// `address/n`, n of one to three decimal digits from 0 to 128 (`/064` is 64);
// host bits are kept.
Parsed<Prefix6> ParsePrefix6(std::string_view text);
// A network as fields, arguments and lines give one: `address/n`, or an
// address alone standing for its /128.
Parsed<Prefix6> ParseNetwork6(std::string_view text);
// The same network in the plain form a list's lines take (hexadecimal groups,
// at most one `::`, an optional `/n`), read without a reason to make: empty
// for any other text, which ParseNetwork6 reads or refuses.
std::optional<Prefix6> ReadPlainNetwork6(std::string_view text);
// `address`, `address%zone`, each optionally followed by `/n`; an address
// alone is a /128. The zone is kept.
Parsed<ZonedPrefix6> ParseZonedPrefix6(std::string_view text);
// Where the dash between a range's two ends is, in a text of either family:
// the first `-`, unless a zone index before it holds dashes of its own
// (`fe80::1%br-lan - fe80::9%br-lan`), then the first after which both ends
// read; npos when there is none, or when the text is an address or a network
// whose zone holds the dashes (`fe80::1%br-lan`).
std::size_t RangeDash(std::string_view text);
// `first-last`, blanks around the dash allowed; refused when first > last.
Parsed<Range6> ParseRange6(std::string_view text);

// The writers append at out and return one past the end; the room after out
// must hold the longest text.
inline constexpr std::size_t Address6MaxLength = 39;  // eight groups of four
inline constexpr std::size_t Prefix6MaxLength = Address6MaxLength + 4;
inline constexpr std::size_t Count128MaxLength = 39;  // 2^128 has 39 digits

// RFC 5952: lower case, no leading zeros, the longest run of two or more zero
// groups as `::` (the first of equal runs), `::ffff:a.b.c.d` for IPv4-mapped.
char* WriteAddress(char* out, Address6 address);
// Where the digits of group `group` (0 to 7) start in WriteAddress's text, or
// -1 when they are not written (in the `::` or an IPv4-mapped address): a list
// of rows rewrites only the group that changes.
int GroupTextOffset(Address6 address, int group);
// One group without leading zeros; stores four bytes whatever its length.
char* WriteGroup(char* out, std::uint16_t group);
// Its digits, 1 to 4.
constexpr int GroupTextLength(std::uint16_t group) {
  return group == 0 ? 1 : (std::bit_width(unsigned{group}) + 3) / 4;
}
// Nibbles held one a byte, turned into their lower-case hexadecimal digits
// all at once ('a' is 39 past the character after '9').
template <class Word>
constexpr Word DigitsOfNibbles(Word nibbles) {
  constexpr Word ones = ~Word{0} / 0xFF;
  const Word letters = (nibbles + ones * 6) >> 4 & ones;
  return nibbles + ones * 0x30 + letters * 39;
}
// Its digits as four bytes, the first lowest, zeros past the last: the four
// nibbles spread one a byte, the first lowest.
constexpr std::uint32_t GroupText(std::uint16_t group) {
  const std::uint32_t g = group;
  const std::uint32_t nibbles = (g >> 12) | (g >> 8 & 0xFu) << 8 | (g >> 4 & 0xFu) << 16 | (g & 0xFu) << 24;
  return DigitsOfNibbles(nibbles) >> (8 * (4 - GroupTextLength(group)));
}
// Eight groups of four lower-case digits: « Forme développée ».
char* WriteExpanded(char* out, Address6 address);
// `address/n` with the address as held (host bits kept).
char* WritePrefix(char* out, const Prefix6& prefix);
// The decimal digits of value, of value + 1 (exact up to 2^128: a size from its
// last offset), and of 2^k for k from 0 to 128.
char* WriteDecimal(char* out, U128 value);
char* WriteSuccessor(char* out, U128 value);
char* WritePowerOfTwo(char* out, int k);

std::string ToString(Address6 address);
// An address as a file's name holds it: a colon, which a Windows share or a
// FAT key refuses, written '_' ("2001_db8__").
std::string FileNameText(Address6 address);
std::string ToString(const Prefix6& prefix);
// The address with its zone, as the « Adresse » line shows it: `fe80::1%eth0`.
std::string GivenAddressText(const ZonedPrefix6& given);
std::string PowerOfTwoText(int k);

// Digits grouped by three from the right with a narrow no-break space
// (U+202F), as French typography sets counts; numbers of four digits or fewer
// stay whole, as the window's other counts do.
std::string GroupDigits(std::string_view digits);

}  // namespace ventrolis
