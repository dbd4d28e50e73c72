// What an IPv6 address and its prefix tell beyond their arithmetic: the
// special-purpose block, an IPv4 address carried inside, the interface
// identifier, the reverse DNS zones, and the lines of `--info` in their order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address/Ip6.h"

namespace ventrolis {

// The French name and RFC of the most specific special-purpose block holding
// the address; « Unicast global (RFC 4291) » for the rest of 2000::/3,
// « Réservé par l'IETF (RFC 4291) » outside it. Multicast names its scope:
// « Multidiffusion, portée lien (RFC 4291) » for ff02::1.
std::string AddressSpace(Address6 address);

// The IPv4 address that an IPv4-mapped, NAT64 (64:ff9b::/96), 6to4 or Teredo
// address carries, followed by its kind: `192.0.2.1 (IPv4 mappée)`; the
// Teredo client's address is the last 32 bits flipped. Empty for any other.
std::optional<std::string> EmbeddedIpv4(Address6 address);

// The last 64 bits of the address as four groups of four digits, and for a
// modified EUI-64 (`fffe` in their middle) the MAC it was made from, its
// universal/local bit flipped back: `0211:22ff:fe33:4455 (EUI-64, MAC
// 00:11:22:33:44:55)`. Empty for prefixes shorter than /64, whose last 64
// bits are not an identifier.
std::optional<std::string> InterfaceIdentifier(const Prefix6& given);

// The reverse DNS zones of the network (RFC 3596), host bits dropped:
// `ip6.arpa` at /0, one zone at a multiple of 4, `FIRST … LAST (N zones)` at
// the next nibble boundary between, the PTR name of the address at /128.
std::string ReverseZone(const Prefix6& prefix);

// The block's address count, exact, then its power of two: `256 (2^8)`.
std::string AddressCountText(const Prefix6& prefix);
// The /64 subnets the block holds: 2^(64 - n), `0` beyond /64.
std::string Subnets64Text(const Prefix6& prefix);

struct FactLine {
  std::string_view label;
  std::string value;
  bool operator==(const FactLine&) const = default;
};

// The lines of an address's facts, in the order the command line writes
// them; the two optional ones only where they apply.
std::vector<FactLine> AddressFacts(const ZonedPrefix6& given);

}  // namespace ventrolis
