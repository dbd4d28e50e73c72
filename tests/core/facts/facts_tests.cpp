// The wildcard, the address space and the reverse zone, each against a
// reference of its own: bits one by one, range comparisons, enumeration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/facts/Facts.h"

namespace ventrolis {
namespace {

// Neither P nor A checks that the text parsed before dereferencing, so they suit only valid
// literals. P keeps the host bits, which the address space tests depend on.
Prefix P(const char* text) { return *ParsePrefix(text); }
Address A(const char* text) { return *ParseAddress(text); }

TEST(FactsTest, WildcardIsTheMaskWithEveryBitFlipped) {
  for (int length = 0; length <= 32; ++length) {
    std::uint32_t expected = 0;
    // Bit 0 is the most significant: length 20 gives 20 zeros and then 12 ones, or 0.0.15.255.
    // Adding one bit at a time avoids a shift by 32, which would be undefined for a 32-bit value
    // at length 0.
    for (int bit = 0; bit < 32; ++bit) expected = expected << 1 | (bit >= length ? 1u : 0u);
    EXPECT_EQ(Wildcard(length).Value(), expected) << length;
    // Reading the length back must return the one given, including 0 and 32, whose wildcards are
    // all ones and all zeros.
    EXPECT_EQ(LengthOfWildcard(Wildcard(length)), length);
  }
  EXPECT_EQ(ToString(Wildcard(20)), "0.0.15.255");
  // A wildcard has its ones together at the low end. This value has zeros below its ones, and so
  // does the next, which is a mask and not a wildcard; neither has a length.
  EXPECT_FALSE(LengthOfWildcard(A("0.0.255.0")));
  EXPECT_FALSE(LengthOfWildcard(A("255.0.0.0")));
}

// Blocks may nest and stand in any order, because ReferenceSpace compares sizes. A name may occur
// in several rows, so it does not identify a block, and an address in no row is public.
struct SpaceRow {
  const char* block;
  const char* name;
};

// clang-format off
const SpaceRow kSpaceTable[] = {
  {"0.0.0.0/8",          "Ce réseau (RFC 791)"},
  {"0.0.0.0/32",         "Cet hôte sur ce réseau (RFC 1122)"},
  {"10.0.0.0/8",         "Privé (RFC 1918)"},
  {"172.16.0.0/12",      "Privé (RFC 1918)"},
  {"192.168.0.0/16",     "Privé (RFC 1918)"},
  {"100.64.0.0/10",      "Espace partagé, CGNAT (RFC 6598)"},
  {"127.0.0.0/8",        "Bouclage (RFC 1122)"},
  {"169.254.0.0/16",     "Local au lien (RFC 3927)"},
  {"192.0.0.0/24",       "Réservé aux protocoles IETF (RFC 6890)"},
  {"192.0.0.0/29",       "Continuité de service IPv4 (RFC 7335)"},
  {"192.0.0.8/32",       "Adresse IPv4 factice (RFC 7600)"},
  {"192.0.0.9/32",       "Anycast PCP (RFC 7723)"},
  {"192.0.0.10/32",      "Anycast TURN (RFC 8155)"},
  {"192.0.0.170/32",     "Découverte NAT64/DNS64 (RFC 8880)"},
  {"192.0.0.171/32",     "Découverte NAT64/DNS64 (RFC 8880)"},
  {"192.0.2.0/24",       "Documentation, TEST-NET-1 (RFC 5737)"},
  {"192.31.196.0/24",    "AS112-v4 (RFC 7535)"},
  {"192.52.193.0/24",    "Tunnels de multidiffusion AMT (RFC 7450)"},
  {"192.88.99.0/24",     "Anycast relais 6to4, obsolète (RFC 7526)"},
  {"192.88.99.2/32",     "Relais anycast 6a44 (RFC 6751)"},
  {"192.175.48.0/24",    "Délégation directe AS112 (RFC 7534)"},
  {"198.18.0.0/15",      "Tests de performance (RFC 2544)"},
  {"198.51.100.0/24",    "Documentation, TEST-NET-2 (RFC 5737)"},
  {"203.0.113.0/24",     "Documentation, TEST-NET-3 (RFC 5737)"},
  {"224.0.0.0/4",        "Multidiffusion (RFC 5771)"},
  {"240.0.0.0/4",        "Réservé (RFC 1112)"},
  {"255.255.255.255/32", "Diffusion limitée (RFC 919)"},
};
// clang-format on

// The smallest table block whose first..last holds the address.
std::string ReferenceSpace(Address address) {
  std::string name = "Public";
  // Starts above the size of any prefix so that the first match is always taken. The type has 64
  // bits because a /0 holds 2^32 addresses, more than 32 bits can count.
  std::uint64_t smallest = AddressSpaceSize + 1;
  for (const SpaceRow& row : kSpaceTable) {
    const Prefix p = P(row.block);
    if (p.Network() <= address && address <= p.Last() && p.Size() < smallest) {
      smallest = p.Size();
      name = row.name;
    }
  }
  return name;
}

TEST(FactsTest, EveryBlocksEdgesAndTheirNeighboursHaveTheirSpace) {
  for (const SpaceRow& row : kSpaceTable) {
    const Prefix p = P(row.block);
    std::vector<Address> probes{p.Network(), p.Last()};
    if (p.Network().Value() != 0) probes.push_back(Address(p.Network().Value() - 1));
    if (p.Last().Value() != ~0u) probes.push_back(Address(p.Last().Value() + 1));
    for (const Address a : probes) EXPECT_EQ(AddressSpace(a), ReferenceSpace(a)) << ToString(a);
  }
}

TEST(FactsTest, TheMostSpecificBlockNamesTheAddress) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
    {"192.0.0.9",       "Anycast PCP (RFC 7723)"},
    {"192.0.0.7",       "Continuité de service IPv4 (RFC 7335)"},
    {"192.0.0.11",      "Réservé aux protocoles IETF (RFC 6890)"},
    {"192.88.99.2",     "Relais anycast 6a44 (RFC 6751)"},
    {"0.0.0.0",         "Cet hôte sur ce réseau (RFC 1122)"},
    {"0.0.0.1",         "Ce réseau (RFC 791)"},
    {"172.15.255.255",  "Public"},
    {"172.31.255.255",  "Privé (RFC 1918)"},
    {"172.32.0.0",      "Public"},
    {"100.127.255.255", "Espace partagé, CGNAT (RFC 6598)"},
    {"8.8.8.8",         "Public"},
    {"239.255.255.255", "Multidiffusion (RFC 5771)"},
    {"255.255.255.254", "Réservé (RFC 1112)"},
    {"255.255.255.255", "Diffusion limitée (RFC 919)"},
  };
  // clang-format on
  for (const auto& [address, name] : cases) EXPECT_EQ(AddressSpace(A(address)), name) << address;
}

// The network given is named by its address's block (host bits kept);
// larger than that block, it is told so; /0 is the whole space. A public
// address's block is the largest around it that meets no block of the table.
TEST(FactsTest, ANetworkLargerThanItsBlockIsToldSo) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
    {"10.0.0.0/8",         "Privé (RFC 1918)"},
    {"10.1.2.3/16",        "Privé (RFC 1918)"},
    {"10.0.0.0/7",         "Privé (RFC 1918) ; le réseau 10.0.0.0/7 dépasse ce bloc (10.0.0.0/8)"},
    {"192.168.0.0/15",     "Privé (RFC 1918) ; le réseau 192.168.0.0/15 dépasse ce bloc (192.168.0.0/16)"},
    {"172.16.0.0/11",      "Privé (RFC 1918) ; le réseau 172.0.0.0/11 dépasse ce bloc (172.16.0.0/12)"},
    {"192.0.0.9/24",       "Anycast PCP (RFC 7723) ; le réseau 192.0.0.0/24 dépasse ce bloc (192.0.0.9/32)"},
    {"192.0.0.100/24",     "Réservé aux protocoles IETF (RFC 6890)"},
    {"224.1.2.3/32",       "Multidiffusion (RFC 5771)"},
    {"255.255.255.255/32", "Diffusion limitée (RFC 919)"},
    {"255.255.255.255/31", "Diffusion limitée (RFC 919) ; le réseau 255.255.255.254/31 dépasse ce bloc (255.255.255.255/32)"},
    {"8.8.8.8/7",          "Public"},
    {"8.8.8.8/6",          "Public ; le réseau 8.0.0.0/6 dépasse ce bloc (8.0.0.0/7)"},
    {"11.0.0.0/7",         "Public ; le réseau 10.0.0.0/7 dépasse ce bloc (11.0.0.0/8)"},
    {"172.15.255.255/12",  "Public"},
    {"172.15.255.255/11",  "Public ; le réseau 172.0.0.0/11 dépasse ce bloc (172.0.0.0/12)"},
    {"0.0.0.0/0",          "Tout l'espace d'adressage (route par défaut)"},
    {"10.0.0.1/0",         "Tout l'espace d'adressage (route par défaut)"},
  };
  // clang-format on
  for (const auto& [network, space] : cases) EXPECT_EQ(AddressSpace(P(network)), space) << network;
  // The same rule over the whole table: a block is named plainly at its own length and gets the
  // note when it is one bit wider.
  for (const SpaceRow& row : kSpaceTable) {
    const Prefix block = P(row.block);
    if (ReferenceSpace(block.Network()) != row.name) continue;
    EXPECT_EQ(AddressSpace(block), row.name) << row.block;
    const Prefix wider = *Prefix::Make(block.Network(), block.Length() - 1);
    EXPECT_EQ(AddressSpace(wider), std::string(row.name) + " ; le réseau " + ToString(wider.Masked()) +
                                       " dépasse ce bloc (" + row.block + ")")
        << row.block;
  }
}

// The zones by enumeration: every zone at the next octet boundary whose
// addresses the network holds.
std::string ReferenceZone(Prefix prefix) {
  const int n = prefix.Length();
  if (n == 0) return "in-addr.arpa";
  auto name = [](Address a, int octets) {
    std::string zone;
    for (int i = octets; i-- > 0;) zone += std::to_string(a.Octet(i)) + ".";
    return zone + "in-addr.arpa";
  };
  // A single address has a zone of its own with four octets, so /32 must be dealt with before the
  // /25 to /31 case below.
  if (n == 32) return name(prefix.Addr(), 4);
  if (n > 24) {
    const std::string zone = name(prefix.Network(), 3);
    return zone + " (délégation RFC 2317 : " + std::to_string(prefix.Network().Octet(3)) + "/" + std::to_string(n) +
           "." + zone + ")";
  }
  // Rounds up to whole octets: /12 needs two and /16 needs two as well.
  const int octets = (n + 7) / 8;
  std::vector<std::string> zones;
  for (std::uint32_t v = 0; v < 256; ++v) {
    const int shift = 32 - 8 * octets;
    const Address candidate((prefix.Network().Value() & ~(0xFFu << shift)) | v << shift);
    // Testing the first address of a zone is enough, because the zone's prefix is at least as long
    // as the network's and it lies wholly inside or outside. Rising values of v keep the zones in
    // order, so the front and the back are the ends of the range.
    if (prefix.Contains(candidate)) zones.push_back(name(candidate, octets));
  }
  if (zones.size() == 1) return zones[0];
  return zones.front() + " … " + zones.back() + " (" + std::to_string(zones.size()) + " zones)";
}

TEST(FactsTest, ReverseZoneAtEveryPrefix) {
  // clang-format off
  const char* expected[33] = {
    "in-addr.arpa",
    "128.in-addr.arpa … 255.in-addr.arpa (128 zones)",
    "128.in-addr.arpa … 191.in-addr.arpa (64 zones)",
    "160.in-addr.arpa … 191.in-addr.arpa (32 zones)",
    "160.in-addr.arpa … 175.in-addr.arpa (16 zones)",
    "168.in-addr.arpa … 175.in-addr.arpa (8 zones)",
    "172.in-addr.arpa … 175.in-addr.arpa (4 zones)",
    "172.in-addr.arpa … 173.in-addr.arpa (2 zones)",
    "172.in-addr.arpa",
    "0.172.in-addr.arpa … 127.172.in-addr.arpa (128 zones)",
    "0.172.in-addr.arpa … 63.172.in-addr.arpa (64 zones)",
    "0.172.in-addr.arpa … 31.172.in-addr.arpa (32 zones)",
    "16.172.in-addr.arpa … 31.172.in-addr.arpa (16 zones)",
    "16.172.in-addr.arpa … 23.172.in-addr.arpa (8 zones)",
    "16.172.in-addr.arpa … 19.172.in-addr.arpa (4 zones)",
    "16.172.in-addr.arpa … 17.172.in-addr.arpa (2 zones)",
    "16.172.in-addr.arpa",
    "0.16.172.in-addr.arpa … 127.16.172.in-addr.arpa (128 zones)",
    "0.16.172.in-addr.arpa … 63.16.172.in-addr.arpa (64 zones)",
    "0.16.172.in-addr.arpa … 31.16.172.in-addr.arpa (32 zones)",
    "0.16.172.in-addr.arpa … 15.16.172.in-addr.arpa (16 zones)",
    "0.16.172.in-addr.arpa … 7.16.172.in-addr.arpa (8 zones)",
    "4.16.172.in-addr.arpa … 7.16.172.in-addr.arpa (4 zones)",
    "4.16.172.in-addr.arpa … 5.16.172.in-addr.arpa (2 zones)",
    "5.16.172.in-addr.arpa",
    "5.16.172.in-addr.arpa (délégation RFC 2317 : 0/25.5.16.172.in-addr.arpa)",
    "5.16.172.in-addr.arpa (délégation RFC 2317 : 0/26.5.16.172.in-addr.arpa)",
    "5.16.172.in-addr.arpa (délégation RFC 2317 : 0/27.5.16.172.in-addr.arpa)",
    "5.16.172.in-addr.arpa (délégation RFC 2317 : 0/28.5.16.172.in-addr.arpa)",
    "5.16.172.in-addr.arpa (délégation RFC 2317 : 8/29.5.16.172.in-addr.arpa)",
    "5.16.172.in-addr.arpa (délégation RFC 2317 : 8/30.5.16.172.in-addr.arpa)",
    "5.16.172.in-addr.arpa (délégation RFC 2317 : 8/31.5.16.172.in-addr.arpa)",
    "9.5.16.172.in-addr.arpa",
  };
  // clang-format on
  for (int n = 0; n <= 32; ++n) {
    const Prefix p = *Prefix::Make(A("172.16.5.9"), n);
    EXPECT_EQ(ReverseZone(p), expected[n]) << n;
    // The reference is held to the written list too, so it has proved itself at each length before
    // it judges the other addresses below.
    EXPECT_EQ(ReferenceZone(p), expected[n]) << n;
    for (const char* other : {"0.0.0.0", "255.255.255.255", "10.200.77.131"}) {
      const Prefix q = *Prefix::Make(A(other), n);
      EXPECT_EQ(ReverseZone(q), ReferenceZone(q)) << other << "/" << n;
    }
  }
  // The list above only meets 0 and 8 as first octets of a delegation. Here the network is the
  // upper half of its /24, so the label must start with 128.
  EXPECT_EQ(ReverseZone(P("172.16.5.128/25")),
            "5.16.172.in-addr.arpa (délégation RFC 2317 : 128/25.5.16.172.in-addr.arpa)");
  // Host bits do not matter: the zone is that of the network and not of the address given.
  EXPECT_EQ(ReverseZone(P("10.1.2.3/8")), "10.in-addr.arpa");
  EXPECT_EQ(ReverseZone(P("192.168.1.7/24")), "1.168.192.in-addr.arpa");
}

TEST(FactsTest, ClassesAndTheirDefaultMasks) {
  // clang-format off
  const std::tuple<const char*, char, int> cases[] = {
    {"0.0.0.0", 'A', 8},    {"127.255.255.255", 'A', 8}, {"128.0.0.0", 'B', 16}, {"191.255.0.1", 'B', 16},
    {"192.0.0.0", 'C', 24}, {"223.1.1.1", 'C', 24},      {"224.0.0.0", 'D', 32}, {"239.9.9.9", 'D', 32},
    {"240.0.0.0", 'E', 32}, {"255.255.255.255", 'E', 32},
  };
  // clang-format on
  for (const auto& [address, letter, length] : cases) {
    EXPECT_EQ(ClassOf(A(address)), letter) << address;
    // Classes D and E have no network part of their own, and their default length is 32.
    EXPECT_EQ(DefaultLength(A(address)), length) << address;
  }
}

}  // namespace
}  // namespace ventrolis
