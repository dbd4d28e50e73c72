#include "cli/Cli.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "address/text/Chars.h"
#include "address/value/Ip.h"
#include "cli/Common.h"
#include "cli/Help.h"
#include "cli/Output.h"

namespace ventrolis::cli {

namespace {

int Misuse(int err, std::string message) {
  Say(err, std::move(message));
  constexpr std::string_view Hint = "Essayez « ventrolis --help ».\n";
  [[maybe_unused]] const ssize_t written = write(err, Hint.data(), Hint.size());
  return Misused;
}

int RunHelp(const Io& io, Args) {
  io.out.Append(HelpText);
  return Finish(io);
}

int RunVersion(const Io& io, Args) {
  io.out.Append("Ventrolis " VENTROLIS_VERSION "\n");
  return Finish(io);
}

// The plan's options and whether each takes a value.
struct CommandOption {
  std::string_view name;
  bool takesValue;
};
constexpr std::array<CommandOption, 4> PlanOptionNames{
    {{"--ordre-saisi", false}, {"--marge", true}, {"--liaisons-31", false}, {"--sans-quartets", false}}};

constexpr std::array<CommandOption, 9> ExerciseOptionNames{{{"--type", true},
                                                            {"--niveau", true},
                                                            {"--nombre", true},
                                                            {"--graine", true},
                                                            {"--sans-zero", false},
                                                            {"--liaisons-31", false},
                                                            {"--ordre-saisi", false},
                                                            {"--corrige", false},
                                                            {"--reponses", true}}};

// A percentage of digits only, 0 to MaxGrowthMargin.
std::optional<std::uint32_t> ParseMargin(std::string_view text) {
  if (text.size() > 4 || !IsAllDigits(text)) return std::nullopt;
  const auto margin = static_cast<std::uint32_t>(std::stoul(std::string(text)));
  if (margin > MaxGrowthMargin) return std::nullopt;
  return margin;
}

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

// The header, then each row as it is made, until the reader goes away.
template <class Layout>
int WritePlan(const Io& io, std::string_view header, const Layout& plan,
              void (*appendFields)(std::string&, const Layout&, std::size_t)) {
  std::string line;
  io.out.Append(header);
  io.out.Append("\n");
  for (std::size_t i = 0; i < plan.RowCount() && !io.out.Stopped(); ++i) {
    line.clear();
    appendFields(line, plan, i);
    line += '\n';
    io.out.Append(line);
  }
  return Finish(io);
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

int RunPlan6(const Io& io, Args args) {
  PlanOptions6 options;
  if (auto problem = ReadPlanOptions6(io.options, options)) return Refuse(io, std::move(*problem));
  const auto network = ParseNetwork6(args[0]);
  if (!network) return NotANetwork6(io, args[0], network.Reason());
  if (std::string fault = Plan6NetworkFault(*network); !fault.empty()) return Refuse(io, std::move(fault));
  std::vector<Need6> needs;
  for (const std::string_view argument : args.subspan(1)) {
    Need6Line parsed = ParseNeed6Argument(argument);
    if (parsed.kind != NeedLineKind::Need)
      return Refuse(io, NeedArgumentMessage(argument, parsed.kind, PlanFamily::Ipv6));
    needs.push_back(std::move(parsed.need));
  }
  const auto outcome = Plan6(*network, needs, options);
  if (const auto* refusal = std::get_if<PlanRefusal6>(&outcome)) return Refuse(io, refusal->Message());
  return WritePlan(io, PlanCsvColumns6, std::get<PlanLayout6>(outcome), AppendPlan6CsvFields);
}

int RunPlan(const Io& io, Args args) {
  if (IsIpv6(args[0])) return RunPlan6(io, args);
  PlanOptions options;
  if (auto problem = ReadPlanOptions(io.options, options)) return Refuse(io, std::move(*problem));
  const auto network = ParseNetwork(args[0]);
  if (!network) return NotANetwork(io, args[0]);
  std::vector<Need> needs;
  for (const std::string_view argument : args.subspan(1)) {
    NeedLine parsed = ParseNeedArgument(argument);
    if (parsed.kind != NeedLineKind::Need)
      return Refuse(io, NeedArgumentMessage(argument, parsed.kind, PlanFamily::Ipv4));
    needs.push_back(std::move(parsed.need));
  }
  const auto outcome = Plan(*network, needs, options);
  if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) return Refuse(io, refusal->Message());
  return WritePlan(io, PlanCsvHeader(options), std::get<PlanLayout>(outcome), AppendPlanCsvFields);
}

// What a command's operands are: values (an address, a network, a range, a
// need), trimmed as the window's fields trim their text, or file names, taken
// as they are.
enum class Operands { Values, Files };

struct Command {
  std::string_view name;
  std::string_view shortName;
  std::size_t minArgs;
  std::size_t maxArgs;
  std::string_view missing;  // what the command expects, when given too few
  int (*run)(const Io&, Args);
  Operands operands = Operands::Values;
};

constexpr std::size_t Many = static_cast<std::size_t>(-1);

// clang-format off
constexpr std::array<Command, 9> Commands{{
  {"--help",      "-h", 0, 0,    "",                                         RunHelp},
  {"--version",   "-v", 0, 0,    "",                                         RunVersion},
  {"--info",      "",   1, 1,    "--info attend un réseau ou une adresse.",  RunInfo},
  {"--liste",     "",   2, 2,    "--liste attend un réseau et un préfixe.", RunList},
  {"--plan",      "",   2, Many, "--plan attend un réseau et au moins un besoin.", RunPlan},
  {"--plage",     "",   1, 1,    "--plage attend une plage (DÉBUT-FIN).",    RunRange},
  {"--resume",    "",   0, Many, "",                                         RunSummary,  Operands::Files},
  {"--englobant", "",   0, Many, "",                                         RunCovering, Operands::Files},
  {"--exercices", "",   0, 0,    "",                                         RunExercises},
}};
// clang-format on

const Command* FindCommand(std::string_view arg) {
  for (const Command& command : Commands) {
    if (arg == command.name || (!command.shortName.empty() && arg == command.shortName)) return &command;
  }
  return nullptr;
}

bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// `-3`: a number with a sign, which the command judges, not an option.
bool IsSignedNumber(std::string_view arg) { return arg.starts_with('-') && IsAllDigits(arg.substr(1)); }

std::span<const CommandOption> OptionsOf(const Command& command) {
  if (command.run == RunPlan) return PlanOptionNames;
  if (command.run == RunExercises) return ExerciseOptionNames;
  return {};
}

// The command's operands and its own options, `--` ending the options; a
// message when an argument is another option.
std::optional<std::string> CollectOperands(const Command& command, Args rest, std::vector<std::string_view>& operands,
                                           std::vector<std::string_view>& options) {
  const std::span<const CommandOption> own = OptionsOf(command);
  bool optionsEnded = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string_view arg = rest[i];
    const auto option = std::find_if(own.begin(), own.end(), [&](const CommandOption& o) { return o.name == arg; });
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && option != own.end()) {
      options.push_back(arg);
      if (!option->takesValue) continue;
      if (++i == rest.size()) return std::string(arg) + " attend une valeur.";
      options.push_back(rest[i]);
    } else if (!optionsEnded && IsOption(arg) && !IsSignedNumber(arg)) {
      if (FindCommand(arg) != nullptr)
        return "une seule commande à la fois : " + Quoted(command.name) + " et " + Quoted(arg) + ".";
      return "option inconnue : " + Quoted(arg) + ".";
    } else {
      operands.push_back(arg);
    }
  }
  return std::nullopt;
}

// Options of Qt's applications and whether each takes a value.
struct QtOption {
  std::string_view name;
  bool takesValue;
};

// clang-format off
constexpr std::array<QtOption, 20> QtOptions{{
  {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
  {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
  {"style", true}, {"stylesheet", true}, {"display", true}, {"geometry", true}, {"title", true},
  {"name", true}, {"reverse", false}, {"widgetcount", false}, {"nograb", false}, {"dograb", false},
  {"sync", false}, {"visual", true},
}};
// clang-format on

}  // namespace

bool WantsWindow(Args args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with('-')) return false;
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const auto equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const auto option =
        std::find_if(QtOptions.begin(), QtOptions.end(), [&](const QtOption& o) { return o.name == name; });
    if (option == QtOptions.end()) return false;
    if (option->takesValue && equals == std::string_view::npos) ++i;
  }
  return true;
}

int Run(Args args, int in, int out, int err) {
  if (args.empty()) return Misuse(err, "aucune commande.");
  const Command* command = FindCommand(args[0]);
  if (command == nullptr) {
    return Misuse(err, IsOption(args[0]) ? "option inconnue : " + Quoted(args[0]) + "."
                                         : "argument inattendu : " + Quoted(args[0]) + ".");
  }
  std::vector<std::string_view> operands, options;
  if (auto problem = CollectOperands(*command, args.subspan(1), operands, options))
    return Misuse(err, std::move(*problem));
  if (operands.size() < command->minArgs) return Misuse(err, std::string(command->missing));
  if (operands.size() > command->maxArgs)
    return Misuse(err, "argument en trop : " + Quoted(operands[command->maxArgs]) + ".");
  if (command->operands == Operands::Values) std::ranges::transform(operands, operands.begin(), TrimBlanks);
  Output output(out);
  return command->run(Io{in, output, err, options}, operands);
}

}  // namespace ventrolis::cli
