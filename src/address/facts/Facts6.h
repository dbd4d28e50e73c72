// What an IPv6 address and its prefix tell beyond their arithmetic: the
// special-purpose block, an IPv4 address carried inside, the interface
// identifier, the reverse DNS zones, and the lines of `--info` in their order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address/facts/Facts.h"
#include "address/value/Ip6.h"

namespace ventrolis {

// The French name and RFC of the most specific special-purpose block holding
// the address; « Unicast global (RFC 4291) » for the rest of 2000::/3,
// « Réservé par l'IETF (RFC 4291) » for the blocks IANA keeps back. Multicast
// names its scope: « Multidiffusion, portée lien (RFC 4291) » for ff02::1.
std::string AddressSpace(Address6 address);
// The same for the address as given (host bits kept), with a note when the
// network is larger than the block the address falls in, as for IPv4: « Local
// au lien (RFC 4291) ; le réseau fe80::/9 dépasse ce bloc (fe80::/10) »; /0 is
// the whole space.
std::string AddressSpace(const Prefix6& given);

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
// The zones of ReverseZone: the network's own at a multiple of 4, else the
// first and last at the next nibble boundary and their count.
ZoneSpan ReverseZones(const Prefix6& prefix);

// How a count is written: digits alone (the command line), or grouped by
// three with a narrow no-break space (the window, as French sets numbers).
enum class CountDigits { Plain, Grouped };

// The block's address count, exact, then its power of two: `256 (2^8)`.
std::string AddressCountText(const Prefix6& prefix, CountDigits digits = CountDigits::Plain);
// The /64 subnets the block holds: 2^(64 - n), `0` beyond /64.
std::string Subnets64Text(const Prefix6& prefix, CountDigits digits = CountDigits::Plain);

// The facts of an address and its prefix, one text a line of `--info`; the
// interface identifier and the embedded IPv4 address only where they apply.
struct AddressFactTexts {
  std::string address, expanded, network, first, last, addresses, subnets64;
  std::optional<std::string> interfaceIdentifier, embeddedIpv4;
  std::string addressSpace, reverseZone;
};
AddressFactTexts DescribeAddress(const ZonedPrefix6& given, CountDigits digits);

// The longest length the network's list may split it into: 2^63 blocks at
// most (PrefixRows), /128 at most.
int LongestSplitLength(const Prefix6& network);
// The length a network's list starts with: its /64s, the LANs of RFC 4291
// §2.5.1, when it is shorter (the /63s of ::/0, the most a list holds); for a
// /64 or longer, its blocks at the next nibble boundary, as RIPE-690 delegates
// them, up to /128 (a /128 is its only block).
int SuggestedSplitLength(const Prefix6& network);
// What keeps a list from splitting the network into blocks of `length` bits:
// a length shorter than the network's, more than 2^63 blocks, or beyond /128.
enum class SplitFault { None, Shorter, TooManyBlocks, BeyondFamily };
SplitFault SplitLengthFault(const Prefix6& network, int length);

struct FactLine {
  std::string_view label;
  std::string value;
  bool operator==(const FactLine&) const = default;
};

// The lines of an address's facts, in the order the command line writes
// them, counts in plain digits; the two optional ones only where they apply.
std::vector<FactLine> AddressFacts(const ZonedPrefix6& given);

}  // namespace ventrolis
