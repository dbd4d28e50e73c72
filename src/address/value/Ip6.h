// IPv6 values: an address, a prefix (address and length 0-128) and a range,
// held as 128-bit numbers, with the same member names as the IPv4 values of
// Ip.h where they mean the same, so that one template serves both families.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace ventrolis
