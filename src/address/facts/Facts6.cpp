/*
 * Derives the facts of an IPv6 address and its prefix, and the lengths its network may be split
 * into. DescribeAddress calls the other fact functions and gathers one text for each fact;
 * AddressFacts puts labels on those texts in a fixed order and leaves out the optional ones that
 * do not apply. The address space comes from the longest match in a constant table covering the
 * whole of IPv6. Embedded IPv4 addresses and interface identifiers are read at fixed bit
 * positions, while reverse zones and suggested splits of long prefixes go by nibble boundaries.
 */
#include "address/facts/Facts6.h"

#include <algorithm>
#include <array>

#include "address/facts/Facts.h"
#include "address/rows/PrefixRows.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis {

namespace {

// As in the IPv4 table, Block dereferences the result of Make, so an entry needs a length that
// Make accepts.
struct SpaceBlock6 {
  Address6 first;
  int length;
  std::string_view name;
  constexpr Prefix6 Block() const { return *Prefix6::Make(first, length); }
};

// Also the key by which AddressSpace recognises the multicast entry, so the table must use this
// constant; the scope and RFC are appended there.
constexpr std::string_view Multicast = "Multidiffusion";

constexpr std::string_view Reserved = "Réservé par l'IETF (RFC 4291)";

// IANA's IPv6 Special-Purpose Address Registry as last updated on 2024-10-22,
// with 100:0:0:1::/64, registered since by RFC 9780; then the blocks the
// addressing architecture sets apart (the unique local addresses in their two
// halves, of which RFC 4193 assigns fd00::/8 only; link-local, site-local,
// multicast); then IANA's IPv6 Address Space registry, which leaves no address
// out of a block.
// clang-format off
constexpr std::array<SpaceBlock6, 44> SpaceBlocks{{
  {Address6(0, 0),                           128, "Adresse non spécifiée (RFC 4291)"},
  {Address6(0, 1),                           128, "Bouclage (RFC 4291)"},
  {Address6(0, 0xffff'0000'0000),            96,  "Adresse IPv4 mappée (RFC 4291)"},
  {Address6(0x0064'ff9b'0000'0000, 0),       96,  "Traduction IPv4/IPv6, NAT64 (RFC 6052)"},
  {Address6(0x0064'ff9b'0001'0000, 0),       48,  "Traduction IPv4/IPv6 locale (RFC 8215)"},
  {Address6(0x0100'0000'0000'0000, 0),       64,  "Préfixe de rejet (RFC 6666)"},
  {Address6(0x0100'0000'0000'0001, 0),       64,  "Préfixe IPv6 factice (RFC 9780)"},
  {Address6(0x2001'0000'0000'0000, 0),       23,  "Réservé aux protocoles IETF (RFC 2928)"},
  {Address6(0x2001'0000'0000'0000, 0),       32,  "Teredo (RFC 4380)"},
  {Address6(0x2001'0001'0000'0000, 1),       128, "Anycast PCP (RFC 7723)"},
  {Address6(0x2001'0001'0000'0000, 2),       128, "Anycast TURN (RFC 8155)"},
  {Address6(0x2001'0001'0000'0000, 3),       128, "Anycast DNS-SD SRP (RFC 9665)"},
  {Address6(0x2001'0002'0000'0000, 0),       48,  "Tests de performance (RFC 5180)"},
  {Address6(0x2001'0003'0000'0000, 0),       32,  "AMT (RFC 7450)"},
  {Address6(0x2001'0004'0112'0000, 0),       48,  "AS112-v6 (RFC 7535)"},
  {Address6(0x2001'0010'0000'0000, 0),       28,  "ORCHID, obsolète (RFC 4843)"},
  {Address6(0x2001'0020'0000'0000, 0),       28,  "ORCHIDv2 (RFC 7343)"},
  {Address6(0x2001'0030'0000'0000, 0),       28,  "Identifiants DRIP (RFC 9374)"},
  {Address6(0x2001'0db8'0000'0000, 0),       32,  "Documentation (RFC 3849)"},
  {Address6(0x2002'0000'0000'0000, 0),       16,  "6to4 (RFC 3056)"},
  {Address6(0x2620'004f'8000'0000, 0),       48,  "Délégation directe AS112 (RFC 7534)"},
  {Address6(0x3fff'0000'0000'0000, 0),       20,  "Documentation (RFC 9637)"},
  {Address6(0x5f00'0000'0000'0000, 0),       16,  "Identifiants de segments SRv6 (RFC 9602)"},
  {Address6(0xfc00'0000'0000'0000, 0),       8,   "Adresses locales uniques, moitié non attribuée (RFC 4193)"},
  {Address6(0xfd00'0000'0000'0000, 0),       8,   "Adresses locales uniques (RFC 4193)"},
  {Address6(0xfe80'0000'0000'0000, 0),       10,  "Local au lien (RFC 4291)"},
  {Address6(0xfec0'0000'0000'0000, 0),       10,  "Site local, obsolète (RFC 3879)"},
  {Address6(0xff00'0000'0000'0000, 0),       8,   Multicast},
  {Address6(0x2000'0000'0000'0000, 0),       3,   "Unicast global (RFC 4291)"},
  {Address6(0x0000'0000'0000'0000, 0),       8,   Reserved},
  {Address6(0x0100'0000'0000'0000, 0),       8,   Reserved},
  {Address6(0x0200'0000'0000'0000, 0),       7,   Reserved},
  {Address6(0x0400'0000'0000'0000, 0),       6,   Reserved},
  {Address6(0x0800'0000'0000'0000, 0),       5,   Reserved},
  {Address6(0x1000'0000'0000'0000, 0),       4,   Reserved},
  {Address6(0x4000'0000'0000'0000, 0),       3,   Reserved},
  {Address6(0x6000'0000'0000'0000, 0),       3,   Reserved},
  {Address6(0x8000'0000'0000'0000, 0),       3,   Reserved},
  {Address6(0xa000'0000'0000'0000, 0),       3,   Reserved},
  {Address6(0xc000'0000'0000'0000, 0),       3,   Reserved},
  {Address6(0xe000'0000'0000'0000, 0),       4,   Reserved},
  {Address6(0xf000'0000'0000'0000, 0),       5,   Reserved},
  {Address6(0xf800'0000'0000'0000, 0),       6,   Reserved},
  {Address6(0xfe00'0000'0000'0000, 0),       9,   Reserved},
}};
// clang-format on

// The most specific block holding the address; every address has one.
const SpaceBlock6& SpaceBlockOf(Address6 address) {
  const SpaceBlock6* best = nullptr;
  for (const SpaceBlock6& block : SpaceBlocks) {
    // 2001:1::1 matches 2001::/23 first, then its own /128 replaces it. Comparing lengths lets the
    // broad blocks stand after the specific ones.
    if (block.Block().Contains(address) && (!best || block.length > best->length)) best = &block;
  }
  // Relies on the table leaving no gap: taking out a broad block without replacing it would leave
  // this pointer null for the addresses it covered.
  return *best;
}

// RFC 7346's names, by the scope nibble.
constexpr std::array<std::string_view, 16> ScopeNames{
    "réservée",      "interface",     "lien",         "domaine",       "administration", "site",
    "non attribuée", "non attribuée", "organisation", "non attribuée", "non attribuée",  "non attribuée",
    "non attribuée", "non attribuée", "globale",      "réservée"};

std::string IPv4Text(std::uint32_t value) { return ToString(Address(value)); }

constexpr char HexDigits[] = "0123456789abcdef";

// The first `nibbles` hexadecimal digits of the address, least significant
// first, as reverse DNS names them.
std::string ZoneOf(Address6 address, int nibbles) {
  std::string zone;
  for (int i = nibbles - 1; i >= 0; --i) {
    // Digit 0 is the top four bits, at shift 124. Eight digits of 2001:db8:: give
    // 8.b.d.0.1.0.0.2.ip6.arpa, and zero digits the bare suffix.
    zone += HexDigits[(address.Value() >> (124 - 4 * i)).Low() & 0xFu];
    zone += '.';
  }
  return zone.append("ip6.arpa");
}

// The MAC's six bytes are the identifier's without `fffe` (bytes 3 and 4), the
// universal/local bit of the first flipped back.
std::string MacOf(std::uint64_t identifier) {
  std::string text;
  // Byte 0 is the most significant; skipping 3 and 4 drops the `fffe`. 0211:22ff:fe33:4455 gives
  // 00:11:22:33:44:55, its first byte 02 turned back to 00.
  for (const int byte : {0, 1, 2, 5, 6, 7}) {
    const unsigned value = (identifier >> (56 - 8 * byte) & 0xFFu) ^ (byte == 0 ? 0x02u : 0u);
    if (byte > 0) text += ':';
    text += HexDigits[value >> 4];
    text += HexDigits[value & 0xFu];
  }
  return text;
}

// Works on decimal text because the exponent reaches 128, for ::/0, and 2^128 fits no built-in
// integer.
std::string PowerOfTwo(int k, CountDigits digits) {
  const std::string text = PowerOfTwoText(k);
  return digits == CountDigits::Grouped ? GroupDigits(text) : text;
}

}  // namespace

std::string AddressSpace(Address6 address) {
  const SpaceBlock6& block = SpaceBlockOf(address);
  if (block.name != Multicast) return std::string(block.name);
  // The scope is the low nibble of the first group: ff02 gives entry 2, « lien ». The mask keeps
  // the index within the sixteen names.
  return std::string(Multicast) + ", portée " + std::string(ScopeNames[address.Group(0) & 0xFu]) + " (RFC 4291)";
}

// Name and block are looked up from the same address, host bits kept, so the size note compares
// the network with the block that was named.
std::string AddressSpace(const Prefix6& given) {
  return NetworkSpace(AddressSpace(given.Addr()), given, SpaceBlockOf(given.Addr()).Block());
}

// The four ranges do not overlap, so the order of the tests does not affect the result.
std::optional<std::string> EmbeddedIpv4(Address6 address) {
  const auto in = [&](std::uint64_t high, std::uint64_t low, int length) {
    return Prefix6::Make(Address6(high, low), length)->Contains(address);
  };
  if (in(0, 0xffff'0000'0000, 96)) return IPv4Text(address.Low32()) + " (IPv4 mappée)";
  if (in(0x0064'ff9b'0000'0000, 0, 96)) return IPv4Text(address.Low32()) + " (NAT64, RFC 6052)";
  if (in(0x2002'0000'0000'0000, 0, 16)) {
    // The IPv4 address follows the 16-bit prefix. The shift drops the 16 bits below it and the
    // cast drops 2002 above it: 2002:c000:201:: gives 192.0.2.1.
    return IPv4Text(static_cast<std::uint32_t>(address.Value().High() >> 16)) + " (6to4, RFC 3056)";
  }
  // Teredo stores the client's address inverted: last bits 3fff:fdfe flip to c000:0201, which is
  // 192.0.2.1.
  if (in(0x2001'0000'0000'0000, 0, 32)) return IPv4Text(~address.Low32()) + " (client Teredo, RFC 4380)";
  return std::nullopt;
}

std::optional<std::string> InterfaceIdentifier(const Prefix6& given) {
  if (given.Length() < 64) return std::nullopt;
  const Address6 address = given.Addr();
  std::string text;
  for (int i = 4; i < 8; ++i) {
    if (i > 4) text += ':';
    // Writes all four digits of a group, leading zeros included, from the highest nibble down.
    for (int shift = 12; shift >= 0; shift -= 4) text += HexDigits[address.Group(i) >> shift & 0xF];
  }
  const std::uint64_t identifier = address.Value().Low();
  // Bytes 3 and 4 of the identifier are its bits 24 to 39. This mark alone decides whether a MAC
  // is shown.
  if ((identifier >> 24 & 0xFFFF) == 0xFFFE) text += " (EUI-64, MAC " + MacOf(identifier) + ')';
  return text;
}

std::string ReverseZone(const Prefix6& prefix) {
  const ZoneSpan zones = ReverseZones(prefix);
  return zones.count == 1 ? zones.first : ZoneRange(zones.first, zones.last, zones.count);
}

ZoneSpan ReverseZones(const Prefix6& prefix) {
  const int length = prefix.Length();
  // Rounds up to whole nibbles: /47 takes 12 digits and has 2^(48 - 47) = 2 zones. The count is at
  // most 8, and 1 at a multiple of 4, /0 included.
  const int nibbles = (length + 3) / 4;
  // ZoneOf keeps only the leading nibbles, so the network's last address is enough to name the
  // last zone.
  return {ZoneOf(prefix.Network(), nibbles), ZoneOf(prefix.Last(), nibbles),
          std::uint64_t{1} << (4 * nibbles - length)};
}

std::string AddressCountText(const Prefix6& prefix, CountDigits digits) {
  // The grouping applies to the count only; the exponent stays in plain digits.
  return PowerOfTwo(prefix.HostBits(), digits) + " (2^" + std::to_string(prefix.HostBits()) + ')';
}

std::string Subnets64Text(const Prefix6& prefix, CountDigits digits) {
  // Beyond /64 the exponent would be negative, hence the fixed 0. A /48 gives 2^16 = 65536, and a
  // /64 gives 1.
  return prefix.Length() > 64 ? "0" : PowerOfTwo(64 - prefix.Length(), digits);
}

AddressFactTexts DescribeAddress(const ZonedPrefix6& given, CountDigits digits) {
  const Prefix6& prefix = given.prefix;
  char expanded[Address6MaxLength];
  // The values are matched to the fields of AddressFactTexts by position. Most are plain strings,
  // so reordering either side alone would still compile and put texts under the wrong facts.
  return {GivenAddressText(given),
          std::string(expanded, WriteExpanded(expanded, prefix.Addr())),
          ToString(prefix.Masked()),
          ToString(prefix.Network()),
          ToString(prefix.Last()),
          AddressCountText(prefix, digits),
          Subnets64Text(prefix, digits),
          InterfaceIdentifier(prefix),
          EmbeddedIpv4(prefix.Addr()),
          AddressSpace(prefix),
          ReverseZone(prefix)};
}

std::vector<FactLine> AddressFacts(const ZonedPrefix6& given) {
  // A local copy of the texts, so that each can be moved into its line.
  AddressFactTexts facts = DescribeAddress(given, CountDigits::Plain);
  std::vector<FactLine> lines{
      {"Adresse", std::move(facts.address)},
      {"Forme développée", std::move(facts.expanded)},
      {"Réseau", std::move(facts.network)},
      {"Première adresse", std::move(facts.first)},
      {"Dernière adresse", std::move(facts.last)},
      {"Adresses", std::move(facts.addresses)},
      {"Sous-réseaux /64", std::move(facts.subnets64)},
  };
  // The optional lines are added here, between the fixed ones, to hold their place in the order
  // when present.
  if (facts.interfaceIdentifier) lines.push_back({"Identifiant d'interface", std::move(*facts.interfaceIdentifier)});
  if (facts.embeddedIpv4) lines.push_back({"Adresse IPv4 incluse", std::move(*facts.embeddedIpv4)});
  lines.push_back({"Espace d'adressage", std::move(facts.addressSpace)});
  lines.push_back({"Zone DNS inverse", std::move(facts.reverseZone)});
  return lines;
}

// With 63 row bits, ::/0 stops at /63 and a /48 at /111; from /65 on, the family's 128 is the
// limit.
int LongestSplitLength(const Prefix6& network) { return std::min(network.Length() + MaxRowBits, MaxPrefixLength6); }

SplitFault SplitLengthFault(const Prefix6& network, int length) {
  if (length < network.Length()) return SplitFault::Shorter;
  // Tested before the block count, because a length over 128 also exceeds the longest split and
  // would be reported as too many blocks. For a /48, 129 is beyond the family and 112 is too many
  // blocks.
  if (length > MaxPrefixLength6) return SplitFault::BeyondFamily;
  if (length > LongestSplitLength(network)) return SplitFault::TooManyBlocks;
  return SplitFault::None;
}

int SuggestedSplitLength(const Prefix6& network) {
  const int length = network.Length();
  // The cap matters for ::/0 only, which gets 63; the other lengths under 64 get 64.
  if (length < 64) return std::min(64, LongestSplitLength(network));
  // Moves to the next multiple of 4 strictly above the length: 64 and 65 both give 68, and 127
  // gives 128. For 128 the sum is 132, brought back to 128.
  return std::min(length + 4 - length % 4, MaxPrefixLength6);
}

}  // namespace ventrolis
