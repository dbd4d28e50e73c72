// An IPv6 address plan: a network of /64 or shorter carved into blocks
// counted in /64 subnets (a LAN is a /64), on nibble boundaries unless told
// otherwise, placed by the same rule as the IPv4 plan.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/plan/Plan.h"
#include "address/value/Ip6.h"

namespace ventrolis {

inline constexpr std::uint64_t MaxNeedSubnets = std::uint64_t{1} << 63;
// A plan's network, and every block in it, holds whole /64s.
inline constexpr int SubnetLength6 = 64;

enum class Need6Kind {
  Subnets,  // N subnets of /64
  Block,    // one block of a given length, never rounded
  Link,     // a /127 at the start of a /64 kept for it (RFC 6164)
};

struct Need6 {
  std::string name;  // empty: called `Segment N` after its position
  Need6Kind kind = Need6Kind::Subnets;
  std::uint64_t value = 1;  // N (1 to MaxNeedSubnets) for Subnets, the length (1 to 64) for a Block
  bool operator==(const Need6&) const = default;
};

struct PlanOptions6 {
  bool inputOrder = false;  // no sorting, as for IPv4
  bool nibbles = true;      // lengths of N subnets rounded down to a multiple of 4
  bool operator==(const PlanOptions6&) const = default;
};

// log2 of the /64s a need's block holds: 0 (a /64) to 64 (a /0).
int BlockBits6(const Need6& need, bool nibbles);
// The /64s a need asks, which order equal blocks: N, 2^(64 - L), 1 for a link.
std::uint64_t AskedSubnets(const Need6& need);

struct PlannedBlock6 {
  std::string name;  // `Segment N` for an unnamed need
  Need6Kind kind = Need6Kind::Subnets;
  std::uint64_t value = 1;  // as the need's
  Prefix6 block;            // the /64s kept: a link's /64, whose first two addresses are its /127
};

struct PlanLayout6 {
  Prefix6 network;                    // host bits dropped
  std::vector<PlannedBlock6> blocks;  // in address order
  std::vector<Prefix6> unused;        // the rest, fewest blocks, in address order
  U128 assigned;                      // /64s in the blocks
  PlanOptions6 options;

  std::size_t RowCount() const { return blocks.size() + unused.size(); }
};

struct PlanRefusal6 {
  Prefix6 network;
  // The /64s from the network's start to the last block's end, gaps
  // included; beyond 2^64 possibly.
  U128 asked;
  bool nibbles = true;  // the smallest network then starts on a nibble boundary too
  // « Le réseau 2001:db8::/56 est trop petit pour ce plan : il offre 256
  // sous-réseaux /64, le plan en demande 272 ; le plus petit réseau qui
  // convient est un /52. »
  std::string Message() const;
};

// network is at most SubnetLength6 long; needs hold fewer than 2^32 needs,
// each valid. The same placement as the IPv4 plan, by /64s.
std::variant<PlanLayout6, PlanRefusal6> Plan6(Prefix6 network, std::span<const Need6> needs,
                                              const PlanOptions6& options = {});

inline constexpr std::string_view PlanCsvColumns6 =
    "Segment;Demande;Réseau;Préfixe;Première adresse;Dernière adresse;Sous-réseaux /64";

// Appends row i (< RowCount()) of the plan's CSV, without line end: a need
// (Demande `N`, `/L` or `lien`; a link as its /127 holding one /64), or
// `(libre)` for an unused block.
void AppendPlan6CsvFields(std::string& out, const PlanLayout6& plan, std::size_t i);

// The network's fault for a plan, or empty: « Le réseau 2001:db8::/96 est
// plus long qu'un /64 : un plan IPv6 répartit des sous-réseaux /64 entiers. »
std::string Plan6NetworkFault(Prefix6 network);

struct Need6Line {
  NeedLineKind kind;
  Need6 need;  // for a Need
};

// `NOM=N`, `NOM=/L`, `NOM=lien`, or the same without `NOM=`; split at the last
// `=`, blanks around either part ignored.
Need6Line ParseNeed6Argument(std::string_view argument);
// A line of a box: `nom N`, `nom /L`, `nom lien`, with a blank, `;`, `=` or a
// tab between name and need, or the need alone; Blank for a blank line.
Need6Line ParseNeed6Line(std::string_view line);

// Every line of a box; blank lines skipped. An error when a line is not a
// need, or when there is none: « Ligne 2 : « Wifi beaucoup » n'indique ni un
// nombre de sous-réseaux /64, ni un bloc /L, ni une liaison « lien ». »
std::variant<std::vector<Need6>, NeedLineError> ParseNeed6Lines(std::string_view text);

}  // namespace ventrolis
