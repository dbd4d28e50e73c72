// An address plan (VLSM): one network carved into blocks for needs of
// different sizes, largest first, each on its own boundary, and what is left.
// Integer arithmetic only; counts are 64-bit, so a /0 network works.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/text/Chars.h"
#include "address/value/Ip.h"

namespace ventrolis {

inline constexpr std::uint32_t MaxNeedHosts = 4294967294u;

inline constexpr std::uint32_t MaxGrowthMargin = 1000;  // percent

struct Need {
  std::string name;  // empty: called `Segment N` after its position
  std::uint32_t hosts = 1;
};

// Not empty, valid UTF-8, and no `;`, `"`, tab or line break: it goes into a
// CSV field.
bool IsValidNeedName(std::string_view name);

// How a plan may depart from the course's rule; none of it by default.
struct PlanOptions {
  bool inputOrder = false;              // « Dans l'ordre saisi »: no sorting
  std::optional<std::uint32_t> margin;  // « Marge de croissance », 0 to MaxGrowthMargin %
  bool links31 = false;                 // « Liaisons en /31 (RFC 3021) »
  bool operator==(const PlanOptions&) const = default;
};

// The hosts a need is sized for: ⌈hosts × (100 + margin) / 100⌉, beyond
// MaxNeedHosts possibly.
std::uint64_t PlannedHosts(std::uint32_t hosts, const PlanOptions& options);

// Addresses of a block for that many planned hosts: the smallest power of two
// >= hosts + 2, at least 4 (a subnet loses its subnet and broadcast
// addresses); 2 for a /31 link of exactly 2 hosts when links31 is set.
std::uint64_t BlockSize(std::uint64_t plannedHosts, bool links31 = false);

struct PlannedBlock {
  std::string name;  // `Segment N` for an unnamed need
  std::uint32_t hosts = 0;
  std::uint64_t planned = 0;  // the hosts it is sized for
  Prefix block;               // a /31 is a point-to-point link: two hosts, no broadcast
};

struct PlanLayout {
  Prefix network;                    // host bits dropped
  std::vector<PlannedBlock> blocks;  // in address order
  std::vector<Prefix> unused;        // the rest, fewest blocks, in address order
  std::uint64_t assigned = 0;        // addresses in the blocks
  PlanOptions options;

  // Blocks, then unused blocks.
  std::size_t RowCount() const { return blocks.size() + unused.size(); }
};

struct PlanRefusal {
  Prefix network;
  // The addresses from the first block's start to the last one's end, gaps
  // included: the sum of the blocks when they are sorted; beyond 2^32 possibly.
  std::uint64_t asked = 0;
  // « Le réseau 192.168.0.0/24 est trop petit pour ce plan : il offre 256
  // adresses, le plan en demande 320 ; le plus petit réseau qui convient est un /23. »
  std::string Message() const;
};

// needs holds at least one need, each of 1 to MaxNeedHosts hosts with an
// empty or valid name, and fewer than 2^28 of them (the sum of the largest
// blocks a margin makes stays within 64 bits). Sorted, equal blocks go by
// hosts asked, most first, then in the order given; in the order given, each
// block goes at the first address on its own boundary after the previous one.
std::variant<PlanLayout, PlanRefusal> Plan(Prefix network, std::span<const Need> needs,
                                           const PlanOptions& options = {});

inline constexpr std::string_view PlanCsvColumns =
    "Segment;Machines demandées;Adresse du sous-réseau;Préfixe;Masque;Première machine;Dernière machine;"
    "Adresse de broadcast;Machines disponibles";
// With a growth margin, `Machines prévues` follows `Machines demandées`.
inline constexpr std::string_view PlanCsvColumnsWithMargin =
    "Segment;Machines demandées;Machines prévues;Adresse du sous-réseau;Préfixe;Masque;Première machine;"
    "Dernière machine;Adresse de broadcast;Machines disponibles";

std::string_view PlanCsvHeader(const PlanOptions& options);

// Appends row i (< RowCount()) of the plan's CSV, without line end: a need's
// block (a /31 link with its two addresses as hosts and no broadcast), or
// `(libre)` for an unused one (hosts empty, and the host columns empty with 0
// available at /31 and /32; a /31 has no broadcast, free or not: RFC 3021).
void AppendPlanCsvFields(std::string& out, const PlanLayout& plan, std::size_t i);

// What a need's line or argument is, for either plan: blank, a need, or what
// is wrong with it. A number with a minus sign is out of range, not another
// kind of text; a length out of range is an IPv6 block's (`/65`).
enum class NeedLineKind { Blank, Need, NotANeed, CountOutOfRange, LengthOutOfRange, BadName, NameNotUtf8 };

// The plan a need is for: it counts hosts in IPv4, /64 subnets in IPv6.
enum class PlanFamily { Ipv4, Ipv6 };

struct NeedLine {
  NeedLineKind kind;
  Need need;  // for a Need
};

// A need as one line of a box: `nom nombre`, `nom;nombre`, `nom=nombre`,
// `nom<TAB>nombre` or `nombre` alone; blanks at either end ignored.
NeedLine ParseNeedLine(std::string_view line);

struct NeedArgument {
  std::string_view name;  // empty when none was given
  std::string_view value;
};
// A line of a box split as ParseNeedLine splits it, for needs of either
// family: at the last blank, `;` or `=`; empty for a blank line.
std::optional<NeedArgument> SplitNeedLine(std::string_view line);
// What is wrong with a need's name: NameNotUtf8, BadName, or Need when it is
// fine (empty included: the need is unnamed).
NeedLineKind NeedNameFault(std::string_view name);
// A need as one argument: `NOM=MACHINES`, split at the last `=`, or
// `MACHINES`; blanks around either part ignored.
NeedLine ParseNeedArgument(std::string_view argument);

// An argument of either family split as ParseNeedArgument does; empty when an
// `=` has no name before it.
std::optional<NeedArgument> SplitNeedArgument(std::string_view argument);

// A line of a box that is not a need, or a box without one, in either plan.
struct NeedLineError {
  std::size_t line = 0;  // from 1, blank lines counted; 0: no need at all
  std::string text;      // the line, trimmed
  NeedLineKind kind = NeedLineKind::Blank;
  PlanFamily family = PlanFamily::Ipv4;
  // « Ligne 3 : « LAN cinquante » n'indique pas un nombre de machines. »
  std::string Message() const;
};

// The refusal of a need given as an argument, by the same rule: « besoin
// « LAN=cinquante » : ce n'est pas NOM=MACHINES ni un nombre de machines. »
std::string NeedArgumentMessage(std::string_view argument, NeedLineKind kind, PlanFamily family);

// Every line of a box; blank lines skipped. An error when a line is not a
// need, or when there is none.
std::variant<std::vector<Need>, NeedLineError> ParseNeedLines(std::string_view text);

// The same for needs of either plan: parse(line) gives a kind (Blank, Need or
// a fault) and a need; the error holds the line's number (from 1, blank lines
// counted; 0 when there is no need at all), its trimmed text and kind.
template <class Parse>
auto ParseNeedLinesWith(std::string_view text, PlanFamily family, Parse parse)
    -> std::variant<std::vector<decltype(parse(text).need)>, NeedLineError> {
  std::vector<decltype(parse(text).need)> needs;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    auto parsed = parse(line);
    if (parsed.kind == NeedLineKind::Need)
      needs.push_back(std::move(parsed.need));
    else if (parsed.kind != NeedLineKind::Blank)
      return NeedLineError{number, std::string(TrimBlanks(line)), parsed.kind, family};
  }
  if (needs.empty()) return NeedLineError{0, {}, NeedLineKind::Blank, family};
  return needs;
}

}  // namespace ventrolis
