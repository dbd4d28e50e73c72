// The IPv6 facts: the special-purpose table against a reference that compares
// expanded texts, reverse zones against zones enumerated one by one, and the
// contract's examples line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "address/facts/Facts6.h"
#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

// Dereferences the parse result unchecked, here and in P, so both take only literals known to be
// valid.
Address6 A(const char* text) { return *ParseAddress6(text); }
Prefix6 P(const char* text) { return *ParsePrefix6(text); }

// The order of the rows carries no meaning, because SlowSpace chooses by prefix length. Blocks may
// nest, as 2001::/32 does in 2001::/23, and 2000::/3 may come last.
struct SpaceRow {
  const char* block;
  const char* name;
};

// clang-format off
const SpaceRow kSpaceTable[] = {
  {"::/128",            "Adresse non spécifiée (RFC 4291)"},
  {"::1/128",           "Bouclage (RFC 4291)"},
  {"::ffff:0:0/96",     "Adresse IPv4 mappée (RFC 4291)"},
  {"64:ff9b::/96",      "Traduction IPv4/IPv6, NAT64 (RFC 6052)"},
  {"64:ff9b:1::/48",    "Traduction IPv4/IPv6 locale (RFC 8215)"},
  {"100::/64",          "Préfixe de rejet (RFC 6666)"},
  {"100:0:0:1::/64",    "Préfixe IPv6 factice (RFC 9780)"},
  {"2001::/23",         "Réservé aux protocoles IETF (RFC 2928)"},
  {"2001::/32",         "Teredo (RFC 4380)"},
  {"2001:1::1/128",     "Anycast PCP (RFC 7723)"},
  {"2001:1::2/128",     "Anycast TURN (RFC 8155)"},
  {"2001:1::3/128",     "Anycast DNS-SD SRP (RFC 9665)"},
  {"2001:2::/48",       "Tests de performance (RFC 5180)"},
  {"2001:3::/32",       "AMT (RFC 7450)"},
  {"2001:4:112::/48",   "AS112-v6 (RFC 7535)"},
  {"2001:10::/28",      "ORCHID, obsolète (RFC 4843)"},
  {"2001:20::/28",      "ORCHIDv2 (RFC 7343)"},
  {"2001:30::/28",      "Identifiants DRIP (RFC 9374)"},
  {"2001:db8::/32",     "Documentation (RFC 3849)"},
  {"2002::/16",         "6to4 (RFC 3056)"},
  {"2620:4f:8000::/48", "Délégation directe AS112 (RFC 7534)"},
  {"3fff::/20",         "Documentation (RFC 9637)"},
  {"5f00::/16",         "Identifiants de segments SRv6 (RFC 9602)"},
  {"fc00::/8",          "Adresses locales uniques, moitié non attribuée (RFC 4193)"},
  {"fd00::/8",          "Adresses locales uniques (RFC 4193)"},
  {"fe80::/10",         "Local au lien (RFC 4291)"},
  {"fec0::/10",         "Site local, obsolète (RFC 3879)"},
  {"ff00::/8",          "Multidiffusion"},  // and its scope, checked apart
  {"2000::/3",          "Unicast global (RFC 4291)"},
};
// clang-format on

std::string Expanded(Address6 a) {
  // The length WriteExpanded returns bounds the string, so no terminator is needed in the buffer.
  // With the colons removed, 32 digits remain and nibble k of the address stands at index k, which
  // SlowContains and SlowZones rely on.
  char buffer[Address6MaxLength];
  std::string text(buffer, WriteExpanded(buffer, a));
  text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
  return text;
}

// A block holds an address when their hexadecimal texts share the block's
// whole nibbles, and the bits of the nibble it cuts.
bool SlowContains(const Prefix6& block, Address6 a) {
  const std::string b = Expanded(block.Network()), t = Expanded(a);
  // For fe80::/10 this gives two whole nibbles, "fe", and two bits left over. The third nibbles
  // are then compared after a shift by 2: 8 and b both become 2 and match, while c becomes 3 and
  // does not.
  const auto whole = static_cast<std::size_t>(block.Length() / 4);
  if (b.compare(0, whole, t, 0, whole) != 0) return false;
  const int cut = block.Length() % 4;
  // This return is also needed for /128, where no nibble is left after the 32 whole ones and
  // std::stoi would throw on an empty string.
  if (cut == 0) return true;
  const int shift = 4 - cut;
  return std::stoi(b.substr(whole, 1), nullptr, 16) >> shift == std::stoi(t.substr(whole, 1), nullptr, 16) >> shift;
}

// The longest block that holds the address wins, whatever its place in the table. An address in no
// row gets the IETF reserved name.
std::string SlowSpace(Address6 a) {
  const SpaceRow* best = nullptr;
  for (const SpaceRow& row : kSpaceTable) {
    const Prefix6 block = P(row.block);
    if (SlowContains(block, a) && (!best || block.Length() > P(best->block).Length())) best = &row;
  }
  return best ? best->name : "Réservé par l'IETF (RFC 4291)";
}

TEST(Facts6Test, AddressSpaceOfEveryRowsEdgesAndNeighbours) {
  // The first three addresses lie in no row of the table and so reach the fallback name.
  std::vector<Address6> probes{A("::2"), A("8000::"), A("4000::"), A("ffff::")};
  for (const SpaceRow& row : kSpaceTable) {
    const Prefix6 block = P(row.block);
    probes.push_back(block.Network());
    probes.push_back(block.Last());
    // The neighbours just outside the block show whether an edge is off by one. At the two ends of
    // the address space there is no such neighbour, but whatever address results, the code and the
    // reference are asked about the same one.
    probes.push_back(Address6(block.Network().Value().SubOne()));
    probes.push_back(Address6(block.Last().Value().AddOne()));
    // LastOffset has all host bits set, and halving it clears the highest of them. The probe is
    // thus the last address of the block's lower half, as fe9f:ffff:… up to the last group for
    // fe80::/10.
    probes.push_back(Address6(block.Network().Value() | (block.LastOffset() >> 1)));
  }
  for (const Address6 a : probes) {
    const std::string expected = SlowSpace(a);
    // The scope comes from the address, not from the table, so only the start of the text can be
    // compared here. MulticastNamesItsScope checks the rest.
    if (expected == "Multidiffusion") {
      EXPECT_TRUE(AddressSpace(a).starts_with("Multidiffusion, portée ")) << ToString(a);
    } else {
      EXPECT_EQ(AddressSpace(a), expected) << ToString(a);
    }
  }
  // These answers are written out and do not pass through SlowSpace, so an error in the reference
  // cannot hide one here. 2001:1::4 is just past the three anycast addresses and falls back to the
  // surrounding /23.
  EXPECT_EQ(AddressSpace(A("2001:db8::1")), "Documentation (RFC 3849)");
  EXPECT_EQ(AddressSpace(A("2001:1::4")), "Réservé aux protocoles IETF (RFC 2928)");
  EXPECT_EQ(AddressSpace(A("2a00::1")), "Unicast global (RFC 4291)");
  EXPECT_EQ(AddressSpace(A("4000::1")), "Réservé par l'IETF (RFC 4291)");
}

// The network given is named by its address's block; larger than that
// block, it is told so; /0 is the whole space.
TEST(Facts6Test, ANetworkLargerThanItsBlockIsToldSo) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
    {"2001:db8::/32",        "Documentation (RFC 3849)"},
    {"2001:db8:1::/48",      "Documentation (RFC 3849)"},
    {"2001:db8::/31",        "Documentation (RFC 3849) ; le réseau 2001:db8::/31 dépasse ce bloc (2001:db8::/32)"},
    {"2001:100::/23",        "Réservé aux protocoles IETF (RFC 2928)"},
    {"2001::/23",            "Teredo (RFC 4380) ; le réseau 2001::/23 dépasse ce bloc (2001::/32)"},
    {"::ffff:10.0.0.1/95",   "Adresse IPv4 mappée (RFC 4291) ; le réseau ::fffe:0:0/95 dépasse ce bloc (::ffff:0.0.0.0/96)"},
    {"fe80::/9",             "Local au lien (RFC 4291) ; le réseau fe80::/9 dépasse ce bloc (fe80::/10)"},
    {"fe80::1%eth0/10",      "Local au lien (RFC 4291)"},
    {"fd12:3456::/48",       "Adresses locales uniques (RFC 4193)"},
    {"fc00::/7",             "Adresses locales uniques, moitié non attribuée (RFC 4193) ; le réseau fc00::/7 dépasse ce "
                             "bloc (fc00::/8)"},
    {"ff02::1/7",            "Multidiffusion, portée lien (RFC 4291) ; le réseau fe00::/7 dépasse ce bloc (ff00::/8)"},
    {"2001:1::2/127",        "Anycast TURN (RFC 8155) ; le réseau 2001:1::2/127 dépasse ce bloc (2001:1::2/128)"},
    {"2a01:e0a::/16",        "Unicast global (RFC 4291)"},
    {"2a01:e0a::/2",         "Unicast global (RFC 4291) ; le réseau ::/2 dépasse ce bloc (2000::/3)"},
    {"4000::1/2",            "Réservé par l'IETF (RFC 4291) ; le réseau 4000::/2 dépasse ce bloc (4000::/3)"},
    {"::2/127",              "Réservé par l'IETF (RFC 4291)"},
    {"::/127",               "Adresse non spécifiée (RFC 4291) ; le réseau ::/127 dépasse ce bloc (::/128)"},
    {"::/0",                 "Tout l'espace d'adressage (route par défaut)"},
    {"2001:db8::1/0",        "Tout l'espace d'adressage (route par défaut)"},
  };
  // clang-format on
  for (const auto& [network, space] : cases) EXPECT_EQ(AddressSpace(*ParseNetwork6(network)), space) << network;
  // Each row's block is named as its address is; one bit wider, with the
  // note (a row whose first address falls in a smaller row is named by that).
  for (const SpaceRow& row : kSpaceTable) {
    const Prefix6 block = P(row.block);
    // 2001::/23, for one, begins with an address of the Teredo /32 and would be named by that
    // smaller block, so the expectations below do not hold for it.
    if (SlowSpace(block.Network()) != row.name) continue;
    // The expected text comes from the address rather than from row.name, because the multicast
    // name also carries a scope that the row lacks.
    EXPECT_EQ(AddressSpace(block), AddressSpace(block.Network())) << row.block;
    // Only the length changes: the address stays the block's first, so the name must stay too. The
    // note shows the masked form, however: fd00::/8 widens to fd00::/7, which is reported as
    // fc00::/7. The shortest row is a /3, so the length cannot go below zero.
    const Prefix6 wider = *Prefix6::Make(block.Network(), block.Length() - 1);
    EXPECT_EQ(AddressSpace(wider), AddressSpace(block.Network()) + " ; le réseau " + ToString(wider.Masked()) +
                                       " dépasse ce bloc (" + ToString(block) + ")")
        << row.block;
  }
}

TEST(Facts6Test, MulticastNamesItsScope) {
  const char* scopes[16] = {"réservée",       "interface",     "lien",          "domaine",
                            "administration", "site",          "non attribuée", "non attribuée",
                            "organisation",   "non attribuée", "non attribuée", "non attribuée",
                            "non attribuée",  "non attribuée", "globale",       "réservée"};
  for (unsigned scope = 0; scope < 16; ++scope) {
    // The flags share the second byte with the scope and must not affect its name, so each scope
    // is tried with two flag values.
    for (unsigned flags : {0u, 3u}) {
      // The flags and the scope fill the low byte of the first group: flags 3 and scope 2 give
      // ff32. The braces widen the value to 64 bits before the shift, as moving a 32-bit value by
      // 48 would be undefined.
      const Address6 a(std::uint64_t{0xff00u | flags << 4 | scope} << 48, 1);
      EXPECT_EQ(AddressSpace(a), std::string("Multidiffusion, portée ") + scopes[scope] + " (RFC 4291)") << ToString(a);
    }
  }
  EXPECT_EQ(AddressSpace(A("ff02::1")), "Multidiffusion, portée lien (RFC 4291)");
}

TEST(Facts6Test, EmbeddedIpv4) {
  const std::pair<const char*, const char*> cases[] = {
      {"::ffff:192.0.2.1", "192.0.2.1 (IPv4 mappée)"},
      {"64:ff9b::198.51.100.7", "198.51.100.7 (NAT64, RFC 6052)"},
      {"2002:c000:201::1", "192.0.2.1 (6to4, RFC 3056)"},
      {"2002:ffff:ffff:ffff::", "255.255.255.255 (6to4, RFC 3056)"},
      {"2001:0:4136:e378:8000:63bf:3fff:fdd2", "192.0.2.45 (client Teredo, RFC 4380)"},
  };
  // Each prefix keeps the IPv4 address in its own place. 6to4 has it right after 2002, so c000:201
  // reads 192.0.2.1. Teredo has it inverted in the last 32 bits: 3fff:fdd2 flips to c000:022d,
  // which is 192.0.2.45.
  for (const auto& [address, text] : cases) EXPECT_EQ(EmbeddedIpv4(A(address)), text) << address;
  for (const char* none : {"::1", "::c000:201", "64:ff9b:1::1", "2001:1::1", "2003::1", "::fffe:0:0"})
    EXPECT_FALSE(EmbeddedIpv4(A(none))) << none;
}

TEST(Facts6Test, InterfaceIdentifierAndEui64) {
  // The ff:fe in the middle marks an EUI-64 identifier. The MAC is what remains without it, with
  // bit 0x02 of the first byte flipped: 02 becomes 00 here, and fc becomes fe in the case of all
  // high bytes below.
  EXPECT_EQ(InterfaceIdentifier(P("fe80::211:22ff:fe33:4455/64")),
            "0211:22ff:fe33:4455 (EUI-64, MAC 00:11:22:33:44:55)");
  EXPECT_EQ(InterfaceIdentifier(P("2001:db8::1/128")), "0000:0000:0000:0001");
  EXPECT_EQ(InterfaceIdentifier(P("2001:db8::fcff:ffff:feff:ffff/64")),
            "fcff:ffff:feff:ffff (EUI-64, MAC fe:ff:ff:ff:ff:ff)");
  // With ff:fd in the middle the identifier is still shown, but no MAC is derived from it.
  EXPECT_EQ(InterfaceIdentifier(P("2001:db8::211:22ff:fd33:4455/64")), "0211:22ff:fd33:4455");
  // A prefix shorter than /64 has no interface identifier at all, while a longer one, such as the
  // /128 above, still shows the low 64 bits.
  EXPECT_FALSE(InterfaceIdentifier(P("fe80::211:22ff:fe33:4455/63")));
}

// The zones of a block one by one: each /m inside it, its nibbles reversed
// from the expanded text.
std::vector<std::string> SlowZones(const Prefix6& p) {
  // Reverse zones are cut at nibbles, so the length is rounded up to a multiple of 4: /10 becomes
  // 12, /32 stays 32 and /0 stays 0.
  const int m = (p.Length() + 3) / 4 * 4;
  std::vector<std::string> zones;
  // The counter runs over the bits between the prefix length and m. For /10 there are two of them,
  // so i goes from 0 to 3 and gives four zones. At most three bits lie between, hence eight zones
  // at most.
  for (U128 i; i <= (p.LastOffset() >> (128 - m)); i = i.AddOne()) {
    const std::string hex = Expanded(Address6(p.Network().Value() | (i << (128 - m))));
    std::string zone;
    // Only the first m / 4 nibbles belong to the zone, written from the last to the first, each
    // followed by a dot.
    for (int k = m / 4 - 1; k >= 0; --k) zone += hex.substr(static_cast<std::size_t>(k), 1) + '.';
    zones.push_back(zone + "ip6.arpa");
    // /0 has no nibble to write, so its one zone is the bare ip6.arpa and a single pass is enough.
    if (m == 0) break;
  }
  return zones;
}

TEST(Facts6Test, ReverseZonesAgainstEnumeratedZones) {
  const Address6 samples[] = {A("2001:db8:abcd:1234:5678:9abc:def0:1357"), A("fe80::1"), A("::"),
                              A("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff")};
  for (const Address6 a : samples) {
    for (int length = 0; length <= 128; ++length) {
      const Prefix6 p = *Prefix6::Make(a, length);
      const auto zones = SlowZones(p);
      // SlowZones lists the zones in address order, so the front and the back are the two ends the
      // text must name.
      const std::string expected =
          zones.size() == 1 ? zones.front()
                            : zones.front() + " … " + zones.back() + " (" + std::to_string(zones.size()) + " zones)";
      // ASSERT leaves the test at the first mismatch, so one fault does not repeat over the
      // hundreds of prefixes tried here.
      ASSERT_EQ(ReverseZone(p), expected) << ToString(p);
    }
  }
  EXPECT_EQ(ReverseZone(P("2001:db8::/32")), "8.b.d.0.1.0.0.2.ip6.arpa");
  EXPECT_EQ(ReverseZone(P("::/0")), "ip6.arpa");
  EXPECT_EQ(ReverseZone(P("fe80::/10")), "8.e.f.ip6.arpa … b.e.f.ip6.arpa (4 zones)");
  EXPECT_EQ(ReverseZone(P("2001:db8::1/128")),
            "1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa");
}

TEST(Facts6Test, CountsOfAddressesAndSubnets) {
  EXPECT_EQ(AddressCountText(P("2001:db8::/64")), "18446744073709551616 (2^64)");
  EXPECT_EQ(AddressCountText(P("2001:db8::1/128")), "1 (2^0)");
  // 2^128 is one more than a 128-bit integer can hold, so this count cannot come from a plain U128
  // value. The /64 count of ::/0 below goes one past 64 bits in the same way.
  EXPECT_EQ(AddressCountText(P("::/0")), "340282366920938463463374607431768211456 (2^128)");
  EXPECT_EQ(Subnets64Text(P("2001:db8::/48")), "65536");
  EXPECT_EQ(Subnets64Text(P("2001:db8::/64")), "1");
  // A network smaller than a /64 holds no whole one, so the count is 0 and not a fraction rounded
  // up.
  EXPECT_EQ(Subnets64Text(P("2001:db8::/65")), "0");
  EXPECT_EQ(Subnets64Text(P("::/0")), "18446744073709551616");
}

// The window's counts: the same digits, grouped by three with U+202F.
TEST(Facts6Test, GroupedCountsAreThePlainDigitsGrouped) {
  const std::string nnbsp = "\u202F";
  EXPECT_EQ(AddressCountText(P("::/0"), CountDigits::Grouped),
            "340" + nnbsp + "282" + nnbsp + "366" + nnbsp + "920" + nnbsp + "938" + nnbsp + "463" + nnbsp + "463" +
                nnbsp + "374" + nnbsp + "607" + nnbsp + "431" + nnbsp + "768" + nnbsp + "211" + nnbsp + "456 (2^128)");
  // Four digits stay together; a separator first appears with five, as in the 65536 below.
  EXPECT_EQ(AddressCountText(P("2001:db8::/116"), CountDigits::Grouped), "4096 (2^12)");
  EXPECT_EQ(Subnets64Text(P("2001:db8::/48"), CountDigits::Grouped), "65" + nnbsp + "536");
  EXPECT_EQ(Subnets64Text(P("2001:db8::/65"), CountDigits::Grouped), "0");
  for (int length = 0; length <= 128; ++length) {
    const Prefix6 prefix = *Prefix6::Make(A("2001:db8::"), length);
    std::string grouped = AddressCountText(prefix, CountDigits::Grouped);
    // Removes the separators one by one. U+202F takes several bytes in UTF-8, so the whole length
    // of the string is erased and not a single char. What is left must equal the plain text at
    // every length.
    for (std::size_t at; (at = grouped.find(nnbsp)) != std::string::npos;) grouped.erase(at, nnbsp.size());
    EXPECT_EQ(grouped, AddressCountText(prefix)) << length;
  }
}

// The facts the window shows are the command line's lines, member by member,
// with the counts grouped; the lines that do not apply are empty members.
TEST(Facts6Test, DescriptionHoldsTheLinesOfInfo) {
  // The samples cover the optional lines: the first has an interface identifier, the second an
  // embedded IPv4 address, and the last two have neither.
  for (const char* text : {"fe80::0211:22FF:FE33:4455%eth0/64", "::ffff:192.0.2.1/48", "2001:db8::/32", "::/0"}) {
    const ZonedPrefix6 given = *ParseZonedPrefix6(text);
    const AddressFactTexts facts = DescribeAddress(given, CountDigits::Plain);
    std::vector<FactLine> lines{
        {"Adresse", facts.address},           {"Forme développée", facts.expanded}, {"Réseau", facts.network},
        {"Première adresse", facts.first},    {"Dernière adresse", facts.last},     {"Adresses", facts.addresses},
        {"Sous-réseaux /64", facts.subnets64}};
    // The optional lines belong between the /64 count and the address space. The vectors are
    // compared element by element, so a line in the wrong place fails as a missing one does.
    if (facts.interfaceIdentifier) lines.push_back({"Identifiant d'interface", *facts.interfaceIdentifier});
    if (facts.embeddedIpv4) lines.push_back({"Adresse IPv4 incluse", *facts.embeddedIpv4});
    lines.push_back({"Espace d'adressage", facts.addressSpace});
    lines.push_back({"Zone DNS inverse", facts.reverseZone});
    EXPECT_EQ(AddressFacts(given), lines) << text;
    EXPECT_EQ(DescribeAddress(given, CountDigits::Grouped).addresses,
              AddressCountText(given.prefix, CountDigits::Grouped));
  }
}

// A list holds 2^63 rows at most: the longest split is 63 bits past the
// network, within /128; the suggested one is always allowed.
TEST(Facts6Test, SplitLengthsOfAList) {
  // The longest split is the network length plus 63, capped at 128. The suggestion is /64 for
  // networks shorter than that, except that /0 stops at 63 because 64 bits would be one too many.
  // From /64 on it is the next nibble boundary, so 64 to 67 give 68 and 68 gives 72.
  const struct {
    int network, longest, suggested;
  } cases[] = {{0, 63, 63},     {1, 64, 64},     {32, 95, 64},    {48, 111, 64},  {63, 126, 64},
               {64, 127, 68},   {65, 128, 68},   {66, 128, 68},   {67, 128, 68},  {68, 128, 72},
               {124, 128, 128}, {125, 128, 128}, {127, 128, 128}, {128, 128, 128}};
  for (const auto& [network, longest, suggested] : cases) {
    const Prefix6 prefix = *Prefix6::Make(A("2001:db8::"), network);
    EXPECT_EQ(LongestSplitLength(prefix), longest) << network;
    EXPECT_EQ(SuggestedSplitLength(prefix), suggested) << network;
  }
  // Whatever the network, the suggestion must pass the same check as a typed length, so it can be
  // offered without a further test.
  for (int network = 0; network <= 128; ++network) {
    const Prefix6 prefix = *Prefix6::Make(A("::"), network);
    const int suggested = SuggestedSplitLength(prefix);
    EXPECT_GE(suggested, network);
    EXPECT_LE(suggested - network, 63);
    EXPECT_LE(suggested, LongestSplitLength(prefix));
    EXPECT_EQ(SplitLengthFault(prefix, suggested), SplitFault::None);
  }
  const Prefix6 network = P("2001:db8::/48");
  // The limit for a /48 is 48 + 63 = 111. Its own length is allowed and gives one block. 129
  // breaks both upper limits, and the one of the address family is the one reported.
  const std::pair<int, SplitFault> faults[] = {{47, SplitFault::Shorter},        {48, SplitFault::None},
                                               {111, SplitFault::None},          {112, SplitFault::TooManyBlocks},
                                               {128, SplitFault::TooManyBlocks}, {129, SplitFault::BeyondFamily},
                                               {999, SplitFault::BeyondFamily}};
  for (const auto& [length, fault] : faults) EXPECT_EQ(SplitLengthFault(network, length), fault) << length;
  EXPECT_EQ(SplitLengthFault(P("2001:db8::1/128"), 128), SplitFault::None);
  EXPECT_EQ(SplitLengthFault(P("::/0"), 64), SplitFault::TooManyBlocks);
}

TEST(Facts6Test, InfoLinesInTheirOrder) {
  // The input has a padded group and capitals, and the lines must show the canonical form. The
  // zone eth0 appears in the first line only, not in the network or its bounds.
  const std::vector<FactLine> lines = AddressFacts(*ParseZonedPrefix6("fe80::0211:22FF:FE33:4455%eth0/64"));
  const std::vector<FactLine> expected{
      {"Adresse", "fe80::211:22ff:fe33:4455%eth0"},
      {"Forme développée", "fe80:0000:0000:0000:0211:22ff:fe33:4455"},
      {"Réseau", "fe80::/64"},
      {"Première adresse", "fe80::"},
      {"Dernière adresse", "fe80::ffff:ffff:ffff:ffff"},
      {"Adresses", "18446744073709551616 (2^64)"},
      {"Sous-réseaux /64", "1"},
      {"Identifiant d'interface", "0211:22ff:fe33:4455 (EUI-64, MAC 00:11:22:33:44:55)"},
      {"Espace d'adressage", "Local au lien (RFC 4291)"},
      {"Zone DNS inverse", "0.0.0.0.0.0.0.0.0.0.0.0.0.8.e.f.ip6.arpa"},
  };
  EXPECT_EQ(lines, expected);
  const std::vector<FactLine> mapped = AddressFacts(*ParseZonedPrefix6("::ffff:192.0.2.1/48"));
  // Ten lines again, since the IPv4 line takes the place of the interface identifier, which a /48
  // lacks. The size is asserted first because the checks below index into the vector.
  ASSERT_EQ(mapped.size(), 10u);
  EXPECT_EQ(mapped[0].value, "::ffff:192.0.2.1");
  EXPECT_EQ(mapped[2].value, "::/48");
  // A /48 leaves 64 - 48 = 16 bits for /64 networks, hence 2^16.
  EXPECT_EQ(mapped[6].value, "65536");
  EXPECT_EQ(mapped[7].label, "Adresse IPv4 incluse");
  EXPECT_EQ(mapped[7].value, "192.0.2.1 (IPv4 mappée)");
}

}  // namespace
}  // namespace ventrolis
