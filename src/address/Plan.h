// An address plan (VLSM): one network carved into blocks for needs of
// different sizes, largest first, each on its own boundary, and what is left.
// Integer arithmetic only; counts are 64-bit, so a /0 network works.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/Ip.h"

namespace ventrolis {

inline constexpr std::uint32_t MaxNeedHosts = 4294967294u;

struct Need {
  std::string name;  // empty: called `Segment N` after its position
  std::uint32_t hosts = 1;
};

// Not empty, and no `;`, `"`, tab or line break: it goes into a CSV field.
bool IsValidNeedName(std::string_view name);

// Addresses of a need's block: the smallest power of two >= hosts + 2, at
// least 4 (a subnet loses its subnet and broadcast addresses); up to 2^32.
std::uint64_t BlockSize(std::uint32_t hosts);

struct PlannedBlock {
  std::string name;  // `Segment N` for an unnamed need
  std::uint32_t hosts = 0;
  Prefix block;
};

struct PlanLayout {
  Prefix network;                    // host bits dropped
  std::vector<PlannedBlock> blocks;  // in address order
  std::vector<Prefix> unused;        // the rest, fewest blocks, in address order
  std::uint64_t assigned = 0;        // addresses in the blocks

  // Blocks, then unused blocks.
  std::size_t RowCount() const { return blocks.size() + unused.size(); }
};

struct PlanRefusal {
  Prefix network;
  std::uint64_t asked = 0;  // the sum of the blocks, beyond 2^32 possibly
  // « Le réseau 192.168.0.0/24 est trop petit pour ce plan : il offre 256
  // adresses, le plan en demande 320 ; le plus petit réseau qui convient est un /23. »
  std::string Message() const;
};

// needs holds at least one need, each of 1 to MaxNeedHosts hosts with an
// empty or valid name. Ties keep the order given.
std::variant<PlanLayout, PlanRefusal> Plan(Prefix network, std::span<const Need> needs);

inline constexpr std::string_view PlanCsvColumns =
    "Segment;Machines demandées;Adresse du sous-réseau;Préfixe;Masque;Première machine;Dernière machine;"
    "Adresse de broadcast;Machines disponibles";

// Appends row i (< RowCount()) of the plan's CSV, without line end: a need's
// block, or `(libre)` for an unused one (hosts empty, and the host columns
// empty with 0 available at /31 and /32).
void AppendPlanCsvFields(std::string& out, const PlanLayout& plan, std::size_t i);

// A need as one line of a box: `nom nombre`, `nom;nombre`, `nom=nombre`,
// `nom<TAB>nombre` or `nombre` alone; blanks at either end ignored.
enum class NeedLineKind { Blank, Need, NotANumber, HostsOutOfRange, BadName };

struct NeedLine {
  NeedLineKind kind;
  Need need;  // for a Need
};

NeedLine ParseNeedLine(std::string_view line);
// A need as one argument: `NOM=MACHINES`, split at the last `=`, or `MACHINES`.
NeedLine ParseNeedArgument(std::string_view argument);

struct NeedLineError {
  std::size_t line = 0;  // from 1, blank lines counted; 0: no need at all
  std::string text;      // the line, trimmed
  NeedLineKind kind = NeedLineKind::Blank;
  // « Ligne 3 : « LAN cinquante » n'indique pas un nombre de machines. »
  std::string Message() const;
};

// Every line of a box; blank lines skipped. An error when a line is not a
// need, or when there is none.
std::variant<std::vector<Need>, NeedLineError> ParseNeedLines(std::string_view text);

}  // namespace ventrolis
