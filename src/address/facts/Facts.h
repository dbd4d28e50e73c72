// What else an address and a mask tell: the wildcard mask of access lists, the
// special-purpose block the address falls in, and its reverse DNS zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "address/value/Ip.h"

namespace ventrolis {

// What a network holds for hosts: every address but its first (the network)
// and its last (the broadcast); a /31 both of its two, as a point-to-point
// link (RFC 3021), and a /32 its one address, neither with a broadcast.
struct NetworkHosts {
  Address first;
  Address last;
  std::uint64_t count = 0;
  std::optional<Address> broadcast;
};
NetworkHosts HostsOf(const Prefix& network);

// The mask with every bit flipped: 0.0.15.255 for /20.
constexpr Address Wildcard(int length) { return Address(~MaskOfLength(length)); }
// The prefix length of a wildcard, or empty when its bits are not contiguous.
std::optional<int> LengthOfWildcard(Address wildcard);

// The French name and RFC of the most specific block of IANA's special-purpose
// registry (and multicast) holding the address, « Public » otherwise.
std::string_view AddressSpace(Address address);
// The block of the table the address falls in, or for a public address the
// largest block around it that meets no block of the table.
Prefix AddressSpaceBlock(Address address);
// The same for the address as given (host bits kept), and when the network is
// larger than the block the address falls in, a note saying so: « Privé (RFC
// 1918) ; le réseau 10.0.0.0/7 dépasse ce bloc (10.0.0.0/8) ». A public
// address's block is the largest around it that meets no block of the table.
// /0 is the whole space, whatever the address.
std::string AddressSpace(const Prefix& given);

// Either family's address space of a network, from the name and the block of
// its address (host bits kept).
template <class P>
std::string NetworkSpace(std::string_view name, const P& given, const P& block) {
  if (given.Length() == 0) return "Tout l'espace d'adressage (route par défaut)";
  std::string text(name);
  if (given.Length() < block.Length())
    text += " ; le réseau " + ToString(given.Masked()) + " dépasse ce bloc (" + ToString(block) + ')';
  return text;
}

// The reverse DNS zone of the prefix's network, host bits dropped:
// `in-addr.arpa` at /0, the zone of the significant octets at /8, /16, /24,
// `FIRST … LAST (N zones)` between, the /24 zone and its RFC 2317 delegation
// name from /25 to /31, the PTR name at /32.
std::string ReverseZone(const Prefix& prefix);
// The zones that serve a network, host bits dropped: its own when its length
// is a zone boundary, else the first and last of those at the next boundary
// and their count. For IPv4 at most /24, the /24 zone serving the longer.
struct ZoneSpan {
  std::string first;
  std::string last;
  std::uint64_t count = 1;
};
ZoneSpan ReverseZones(const Prefix& prefix);
// A prefix between two zone boundaries is served by several zones, given as
// the first and last of them and their count: `FIRST … LAST (N zones)`.
std::string ZoneRange(std::string_view first, std::string_view last, std::uint64_t zones);

// The class letter `A` to `E` of the first octet, and its default prefix
// length: 8, 16, 24, then 32 for D and E.
char ClassOf(Address address);
int DefaultLength(Address address);

}  // namespace ventrolis
