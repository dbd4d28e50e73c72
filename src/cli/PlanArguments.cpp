/*
 * Turns the arguments of a plan into options and needs, with one pair of readers for each family.
 * The option readers change the caller's structure as they go and return a message at the first
 * refusal, nothing on success; names they don't know pass in silence. The need readers share one
 * template and return either the full list or a message.
 */
#include "cli/PlanArguments.h"

#include <string>

#include "address/text/Chars.h"

namespace ventrolis::cli {

namespace {

// A percentage of digits only, 0 to MaxGrowthMargin.
std::optional<std::uint32_t> ParseMargin(std::string_view text) {
  // Four digits are enough for 1000 and keep stoul far from overflow; "00050" is refused for its
  // length.
  if (text.size() > 4 || !IsAllDigits(text)) return std::nullopt;
  const auto margin = static_cast<std::uint32_t>(std::stoul(std::string(text)));
  if (margin > MaxGrowthMargin) return std::nullopt;
  return margin;
}

// Stops at the first argument whose kind is not Need, and the needs already read are dropped with
// the vector.
template <class Need, class Parse>
std::variant<std::vector<Need>, std::string> ReadNeedsWith(Args arguments, Parse parse, PlanFamily family) {
  std::vector<Need> needs;
  for (const std::string_view argument : arguments) {
    auto parsed = parse(argument);
    if (parsed.kind != NeedLineKind::Need) return NeedArgumentMessage(argument, parsed.kind, family);
    needs.push_back(std::move(parsed.need));
  }
  return needs;
}

}  // namespace

std::optional<std::string> ReadPlanOptions(Args given, PlanOptions& options) {
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (given[i] == "--sans-quartets") return "--sans-quartets ne vaut que pour un réseau IPv6.";
    if (given[i] == "--ordre-saisi") options.inputOrder = true;
    if (given[i] == "--liaisons-31") options.links31 = true;
    if (given[i] != "--marge") continue;
    // The value must follow its option in given. The step past it keeps it from being read as an
    // option, and given[i] below is then the value quoted in the message.
    options.margin = ParseMargin(given[++i]);
    if (!options.margin) return "marge " + Quoted(given[i]) + " : le pourcentage va de 0 à 1000.";
  }
  return std::nullopt;
}

// The margin sizes hosts and a /31 is an IPv4 link: in IPv6 a need counts
// whole /64s, and a link is asked as `lien`.
std::optional<std::string> ReadPlanOptions6(Args given, PlanOptions6& options) {
  for (const std::string_view option : given) {
    // Returning here means the margin's value is never looked at as an option.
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
  return ReadNeedsWith<Need>(arguments, ParseNeedArgument, PlanFamily::Ipv4);
}

std::variant<std::vector<Need6>, std::string> ReadNeeds6(Args arguments) {
  return ReadNeedsWith<Need6>(arguments, ParseNeed6Argument, PlanFamily::Ipv6);
}

}  // namespace ventrolis::cli
