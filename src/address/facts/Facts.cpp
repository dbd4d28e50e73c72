/*
 * Derives what an IPv4 address or prefix implies: its host range, address space, reverse DNS zones
 * and class. The address space functions search one constant table for the longest matching block,
 * so the name and the block they give belong together; an address outside the table is public and
 * gets a computed block. The reverse zone text is built from a span of zones at octet boundaries,
 * except beyond /24, where it is written directly. Nothing here keeps state between calls.
 */
#include "address/facts/Facts.h"

#include <algorithm>
#include <array>
#include <bit>

namespace ventrolis {

namespace {

// An entry needs a length that Prefix::Make accepts, since Block dereferences its result without a
// test.
struct SpaceBlock {
  // Must be the block's lowest address, host bits zero: the search for a public block detects an
  // entry by this address alone.
  Address first;
  int length;
  std::string_view name;
  constexpr Prefix Block() const { return *Prefix::Make(first, length); }
};

// clang-format off
constexpr std::array<SpaceBlock, 27> SpaceBlocks{{
  {Address(0, 0, 0, 0),         8,  "Ce réseau (RFC 791)"},
  {Address(0, 0, 0, 0),         32, "Cet hôte sur ce réseau (RFC 1122)"},
  {Address(10, 0, 0, 0),        8,  "Privé (RFC 1918)"},
  {Address(172, 16, 0, 0),      12, "Privé (RFC 1918)"},
  {Address(192, 168, 0, 0),     16, "Privé (RFC 1918)"},
  {Address(100, 64, 0, 0),      10, "Espace partagé, CGNAT (RFC 6598)"},
  {Address(127, 0, 0, 0),       8,  "Bouclage (RFC 1122)"},
  {Address(169, 254, 0, 0),     16, "Local au lien (RFC 3927)"},
  {Address(192, 0, 0, 0),       24, "Réservé aux protocoles IETF (RFC 6890)"},
  {Address(192, 0, 0, 0),       29, "Continuité de service IPv4 (RFC 7335)"},
  {Address(192, 0, 0, 8),       32, "Adresse IPv4 factice (RFC 7600)"},
  {Address(192, 0, 0, 9),       32, "Anycast PCP (RFC 7723)"},
  {Address(192, 0, 0, 10),      32, "Anycast TURN (RFC 8155)"},
  {Address(192, 0, 0, 170),     32, "Découverte NAT64/DNS64 (RFC 8880)"},
  {Address(192, 0, 0, 171),     32, "Découverte NAT64/DNS64 (RFC 8880)"},
  {Address(192, 0, 2, 0),       24, "Documentation, TEST-NET-1 (RFC 5737)"},
  {Address(192, 31, 196, 0),    24, "AS112-v4 (RFC 7535)"},
  {Address(192, 52, 193, 0),    24, "Tunnels de multidiffusion AMT (RFC 7450)"},
  {Address(192, 88, 99, 0),     24, "Anycast relais 6to4, obsolète (RFC 7526)"},
  {Address(192, 88, 99, 2),     32, "Relais anycast 6a44 (RFC 6751)"},
  {Address(192, 175, 48, 0),    24, "Délégation directe AS112 (RFC 7534)"},
  {Address(198, 18, 0, 0),      15, "Tests de performance (RFC 2544)"},
  {Address(198, 51, 100, 0),    24, "Documentation, TEST-NET-2 (RFC 5737)"},
  {Address(203, 0, 113, 0),     24, "Documentation, TEST-NET-3 (RFC 5737)"},
  {Address(224, 0, 0, 0),       4,  "Multidiffusion (RFC 5771)"},
  {Address(240, 0, 0, 0),       4,  "Réservé (RFC 1112)"},
  {Address(255, 255, 255, 255), 32, "Diffusion limitée (RFC 919)"},
}};
// clang-format on

constexpr std::string_view Public = "Public";

// The most specific block of the table holding the address, or none.
const SpaceBlock* SpaceBlockOf(Address address) {
  const SpaceBlock* best = nullptr;
  for (const SpaceBlock& block : SpaceBlocks) {
    if ((!best || block.length > best->length) && block.Block().Contains(address)) best = &block;
  }
  return best;
}

// The public space holds no block of its own: the largest block holding the
// address that meets no block of the table stands for it (8.0.0.0/7 for
// 8.8.8.8, since 8.0.0.0/6 holds 10.0.0.0/8).
Prefix PublicBlockOf(Address address) {
  // No block holds a public address, nor any block around it: a block around
  // it meets the table where it holds a block's first address.
  const auto meetsTable = [](const Prefix& candidate) {
    return std::any_of(SpaceBlocks.begin(), SpaceBlocks.end(),
                       [&](const SpaceBlock& block) { return candidate.Contains(block.first); });
  };
  int length = 0;
  while (meetsTable(*Prefix::Make(address, length))) ++length;
  return Prefix::Make(address, length)->Masked();
}

constexpr std::string_view Arpa = "in-addr.arpa";

// The zone naming the first octets / 8 octets of address, in reverse order.
std::string ZoneOf(Address address, int octets) {
  std::string zone;
  for (int i = octets - 1; i >= 0; --i) zone += std::to_string(address.Octet(i)) + '.';
  return zone.append(Arpa);
}

}  // namespace

NetworkHosts HostsOf(const Prefix& network) {
  const Prefix block = network.Masked();
  // A /31 or /32 has no addresses to set aside: taking two from its size would leave 0 or wrap
  // below it.
  if (block.Length() >= 31) return {block.Network(), block.Last(), block.Size(), std::nullopt};
  return {Address(block.Network().Value() + 1), Address(block.Last().Value() - 1), block.Size() - 2, block.Last()};
}

std::optional<int> LengthOfWildcard(Address wildcard) { return LengthOfMask(~wildcard.Value()); }

// The view points to constant text, so it stays valid after the call.
std::string_view AddressSpace(Address address) {
  const SpaceBlock* block = SpaceBlockOf(address);
  return block ? block->name : Public;
}

Prefix AddressSpaceBlock(Address address) {
  const SpaceBlock* block = SpaceBlockOf(address);
  return block ? block->Block() : PublicBlockOf(address);
}

std::string AddressSpace(const Prefix& given) {
  return NetworkSpace(AddressSpace(given.Addr()), given, AddressSpaceBlock(given.Addr()));
}

std::string ReverseZone(const Prefix& prefix) {
  const Address network = prefix.Network();
  const int length = prefix.Length();
  if (length == 32) return ZoneOf(network, 4);
  if (length > 24) {
    const std::string zone = ZoneOf(network, 3);
    return zone + " (délégation RFC 2317 : " + std::to_string(network.Octet(3)) + '/' + std::to_string(length) + '.' +
           zone + ')';
  }
  const ZoneSpan zones = ReverseZones(prefix);
  return zones.count == 1 ? zones.first : ZoneRange(zones.first, zones.last, zones.count);
}

ZoneSpan ReverseZones(const Prefix& prefix) {
  const Address network = prefix.Network();
  // Lengths beyond 24 are served by their /24 zone, so they count as 24 here.
  const int length = std::min(prefix.Length(), 24);
  const int octets = (length + 7) / 8;
  const std::uint32_t zones = 1u << (octets * 8 - length);
  const Address last(network.Value() + ((zones - 1) << (32 - octets * 8)));
  return {ZoneOf(network, octets), ZoneOf(last, octets), zones};
}

std::string ZoneRange(std::string_view first, std::string_view last, std::uint64_t zones) {
  return std::string(first) + " … " + std::string(last) + " (" + std::to_string(zones) + " zones)";
}

char ClassOf(Address address) {
  // The class is the number of leading one bits: 192 is 11000000, two ones, so C. The cap at 4
  // keeps 255 in class E.
  const int leadingOnes = std::min(4, std::countl_one(address.Value()));
  return static_cast<char>('A' + leadingOnes);
}

int DefaultLength(Address address) {
  const char letter = ClassOf(address);
  // B is one letter after A, so 8 * (1 + 1) = 16.
  return letter <= 'C' ? 8 * (letter - 'A' + 1) : 32;
}

}  // namespace ventrolis
