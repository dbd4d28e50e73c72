#include "cli/PlanArguments.h"

#include <algorithm>
#include <array>

namespace ventrolis::cli {

namespace {

std::string NeedProblem(std::string_view argument, NeedLineKind kind) {
  const std::string where = "besoin " + Quoted(argument) + " : ";
  switch (kind) {
    case NeedLineKind::HostsOutOfRange:
      return where + "le nombre de machines va de 1 à 4294967294.";
    case NeedLineKind::BadName:
      return where + "le nom ne peut être vide ni contenir « ; », « \" », une tabulation ou un saut de ligne.";
    case NeedLineKind::NameNotUtf8:
      return where + "le nom n'est pas un texte UTF-8 valide.";
    default:
      return where + "ce n'est pas NOM=MACHINES ni un nombre de machines.";
  }
}

// A percentage of digits only, 0 to MaxGrowthMargin.
std::optional<std::uint32_t> ParseMargin(std::string_view text) {
  if (text.empty() || text.size() > 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto margin = static_cast<std::uint32_t>(std::stoul(std::string(text)));
  if (margin > MaxGrowthMargin) return std::nullopt;
  return margin;
}

std::string Need6Problem(std::string_view argument, Need6LineKind kind) {
  const std::string where = "besoin " + Quoted(argument) + " : ";
  switch (kind) {
    case Need6LineKind::SubnetsOutOfRange:
      return where + "le nombre de sous-réseaux /64 va de 1 à 9223372036854775808.";
    case Need6LineKind::LengthOutOfRange:
      return where + "la longueur d'un bloc va de /1 à /64.";
    case Need6LineKind::BadName:
      return NeedProblem(argument, NeedLineKind::BadName);
    case Need6LineKind::NameNotUtf8:
      return NeedProblem(argument, NeedLineKind::NameNotUtf8);
    default:
      return where + "ce n'est pas NOM=N (sous-réseaux /64), NOM=/L (un bloc) ni NOM=lien (une liaison /127).";
  }
}

template <class Need, class Line, class Kind, class Parse, class Problem>
std::variant<std::vector<Need>, std::string> ReadNeedsWith(Args arguments, Parse parse, Problem problem) {
  std::vector<Need> needs;
  for (const std::string_view argument : arguments) {
    Line parsed = parse(argument);
    if (parsed.kind != Kind::Need) return problem(argument, parsed.kind);
    needs.push_back(std::move(parsed.need));
  }
  return needs;
}

}  // namespace

// The options as CollectOperands gathered them; a message for a bad margin,
// or for nibbles, which IPv4 has none of.
std::optional<std::string> ReadPlanOptions(Args given, PlanOptions& options) {
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (given[i] == "--sans-quartets") return "--sans-quartets ne vaut que pour un réseau IPv6.";
    if (given[i] == "--ordre-saisi") options.inputOrder = true;
    if (given[i] == "--liaisons-31") options.links31 = true;
    if (given[i] != "--marge") continue;
    options.margin = ParseMargin(given[++i]);
    if (!options.margin) return "marge " + Quoted(given[i]) + " : le pourcentage va de 0 à 1000.";
  }
  return std::nullopt;
}

// The margin sizes hosts and a /31 is an IPv4 link: in IPv6 a need counts
// whole /64s, and a link is asked as `lien`.
std::optional<std::string> ReadPlanOptions6(Args given, PlanOptions6& options) {
  for (const std::string_view option : given) {
    if (option == "--marge")
      return "--marge ne vaut que pour un réseau IPv4 : un besoin IPv6 compte des sous-réseaux /64, pas des machines.";
    if (option == "--liaisons-31")
      return "--liaisons-31 ne vaut que pour un réseau IPv4 : une liaison IPv6 se demande avec le besoin « lien » "
             "(un /127).";
    if (option == "--ordre-saisi") options.inputOrder = true;
    if (option == "--sans-quartets") options.nibbles = false;
  }
  return std::nullopt;
}

std::variant<std::vector<Need>, std::string> ReadNeeds(Args arguments) {
  return ReadNeedsWith<Need, NeedLine, NeedLineKind>(arguments, ParseNeedArgument, NeedProblem);
}

std::variant<std::vector<Need6>, std::string> ReadNeeds6(Args arguments) {
  return ReadNeedsWith<Need6, Need6Line, Need6LineKind>(arguments, ParseNeed6Argument, Need6Problem);
}

}  // namespace ventrolis::cli
