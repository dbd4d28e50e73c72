// The kinds of exercise a series draws from, the three levels, and the
// conventions a teacher chooses; each kind has the id the command line takes
// and the name the window shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolis::training {

enum class Kind : std::uint8_t {
  Mask,         // masque: a mask's three notations
  Network,      // reseau: the network, broadcast and hosts of an address
  Split,        // decoupage: the mask that gives N subnets or N hosts
  NthSubnet,    // numero: the n-th subnet of a network
  SameNetwork,  // appartenance: are two addresses in the same network?
  Conversion,   // conversion: decimal, binary, hexadecimal
  ClassSpace,   // classe: class and address space
  Vlsm,         // vlsm: an address plan
  Summary,      // resume: exact summary and covering network
  Ipv6Form,     // ipv6_forme: RFC 5952 short form, or the expanded form
  Ipv6Prefix,   // ipv6_prefixe: network, first and last address, /64s
  Eui64,        // eui64: interface identifier from a MAC
  ReverseZone,  // inverse: reverse DNS zone
};

struct KindName {
  Kind kind;
  std::string_view id;
  std::string_view name;
};

inline constexpr std::array<KindName, 13> KindNames{{
    {Kind::Mask, "masque", "Masques"},
    {Kind::Network, "reseau", "Réseau d'une adresse"},
    {Kind::Split, "decoupage", "Découpage"},
    {Kind::NthSubnet, "numero", "N-ième sous-réseau"},
    {Kind::SameNetwork, "appartenance", "Même réseau ?"},
    {Kind::Conversion, "conversion", "Conversions"},
    {Kind::ClassSpace, "classe", "Classes et espaces"},
    {Kind::Vlsm, "vlsm", "Plan VLSM"},
    {Kind::Summary, "resume", "Résumé de routes"},
    {Kind::Ipv6Form, "ipv6_forme", "Écriture IPv6"},
    {Kind::Ipv6Prefix, "ipv6_prefixe", "Préfixes IPv6"},
    {Kind::Eui64, "eui64", "EUI-64"},
    {Kind::ReverseZone, "inverse", "Zone DNS inverse"},
}};

std::string_view IdOf(Kind kind);
std::string_view NameOf(Kind kind);
std::optional<Kind> KindOfId(std::string_view id);

inline constexpr int MinLevel = 1;
inline constexpr int MaxLevel = 3;
inline constexpr int MaxExercises = 1000;

// How the teacher's course counts; each is stated by the exercises it
// changes, and the key follows it.
struct Conventions {
  bool noSubnetZero = false;  // 2^n - 2 subnets: the all-zeros and all-ones subnets unused
  bool links31 = false;       // point-to-point links in /31 (RFC 3021), else /30
  bool inputOrder = false;    // VLSM blocks in the order given, else largest first
  bool operator==(const Conventions&) const = default;
};

// « sous-réseau zéro permis », « liaisons en /30 », « le plus grand d'abord »
// and their opposites.
std::string_view SubnetZeroText(const Conventions& conventions);
std::string_view LinksText(const Conventions& conventions);
std::string_view OrderText(const Conventions& conventions);
// The three, joined by « ; ».
std::string ConventionsText(const Conventions& conventions);

// Everything a series is made from: the same gives the same exercises.
struct SeriesSpec {
  std::uint64_t seed = 0;
  std::vector<Kind> kinds;  // empty: every kind
  int level = MinLevel;
  int count = 10;
  Conventions conventions;
  bool operator==(const SeriesSpec&) const = default;
};

}  // namespace ventrolis::training
