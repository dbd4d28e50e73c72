/*
 * Turns an argument list into one command's run and an exit status. Run looks the first argument
 * up in a static table, sorts the remaining ones into operands and options, checks the operand
 * count against the table's limits, and calls the table's handler with an Io built over the output
 * buffer. A wrong command line ends in Misuse, before that buffer is created. The planning
 * handlers check their inputs one after another, compute a layout, then either print it as CSV or
 * hand it over to be saved. WantsWindow stands apart: it recognises arguments meant for the
 * graphical window and shares no state with Run.
 */
#include "cli/Cli.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "address/text/Chars.h"
#include "address/value/Ip.h"
#include "cli/Common.h"
#include "cli/DocumentCommands.h"
#include "cli/Help.h"
#include "cli/Output.h"
#include "cli/PlanArguments.h"

namespace ventrolis::cli {

namespace {

// With `--json` among the arguments, the refusal is a JSON object too.
int Misuse(int err, std::string message, bool json = false) {
  // The hint about --help is left out here, so that standard error holds a single JSON object.
  if (json) {
    WriteText(err, JsonRefusal(std::move(message), Misused));
    return Misused;
  }
  Say(err, std::move(message));
  WriteText(err, "Essayez « ventrolis --help ».\n");
  return Misused;
}

bool AsksJson(Args args) {
  // A --json placed after -- is an operand, so the search stops there. Run asks this before the
  // arguments are sorted, so that even a refusal by CollectOperands can take the JSON form.
  const auto end = std::find(args.begin(), args.end(), "--");
  return std::find(args.begin(), end, "--json") != end;
}

int RunHelp(const Io& io, Args) {
  io.out.Append(HelpText);
  return Finish(io);
}

int RunVersion(const Io& io, Args) {
  io.out.Append("Ventrolis " VENTROLIS_VERSION "\n");
  return Finish(io);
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

// Each input is checked in turn and the first problem ends the command, so no layout is computed
// from a partly valid request. args[0] needs no test because the table demands at least two
// operands.
int RunPlan6(const Io& io, Args args) {
  PlanOptions6 options;
  if (auto problem = ReadPlanOptions6(io.options, options)) return Refuse(io, std::move(*problem));
  const auto network = ParseNetwork6(args[0]);
  if (!network) return NotANetwork6(io, args[0], network.Reason());
  if (std::string fault = Plan6NetworkFault(*network); !fault.empty()) return Refuse(io, std::move(fault));
  auto needs = ReadNeeds6(args.subspan(1));
  if (auto* problem = std::get_if<std::string>(&needs)) return Refuse(io, std::move(*problem));
  const auto outcome = Plan6(*network, std::get<std::vector<Need6>>(needs), options);
  if (const auto* refusal = std::get_if<PlanRefusal6>(&outcome)) return Refuse(io, refusal->Message());
  if (const auto file = OptionValue(io.options, "--enregistrer"))
    return SavePlan(io, *file, std::get<PlanLayout6>(outcome));
  return WritePlan(io, PlanCsvColumns6, std::get<PlanLayout6>(outcome), AppendPlan6CsvFields);
}

int RunPlan(const Io& io, Args args) {
  // The plan's own table exists as CSV alone; the JSON form comes from the rows of a saved
  // document. io.json is set here, so this refusal is itself written as JSON.
  if (io.json && !OptionValue(io.options, "--enregistrer"))
    return Refuse(io, "--json ne vaut pour --plan qu'avec --enregistrer.");
  // The notation of the first operand picks the family, and the needs that follow are then read by
  // that family's reader.
  if (IsIpv6(args[0])) return RunPlan6(io, args);
  PlanOptions options;
  if (auto problem = ReadPlanOptions(io.options, options)) return Refuse(io, std::move(*problem));
  const auto network = ParseNetwork(args[0]);
  if (!network) return NotANetwork(io, args[0]);
  auto needs = ReadNeeds(args.subspan(1));
  if (auto* problem = std::get_if<std::string>(&needs)) return Refuse(io, std::move(*problem));
  const auto outcome = Plan(*network, std::get<std::vector<Need>>(needs), options);
  if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) return Refuse(io, refusal->Message());
  if (const auto file = OptionValue(io.options, "--enregistrer"))
    return SavePlan(io, *file, std::get<PlanLayout>(outcome));
  return WritePlan(io, PlanCsvHeader(options), std::get<PlanLayout>(outcome), AppendPlanCsvFields);
}

// A command's own options and whether each takes a value.
struct CommandOption {
  // Stored with its dashes and compared whole: --marge=10 matches no entry and is refused as an
  // unknown option, the value having to be the next argument.
  std::string_view name;
  bool takesValue;
};
// `--json` is an option of every command that writes an answer as JSON.
constexpr std::array<CommandOption, 6> PlanOptionNames{{{"--ordre-saisi", false},
                                                        {"--marge", true},
                                                        {"--liaisons-31", false},
                                                        {"--sans-quartets", false},
                                                        {"--enregistrer", true},
                                                        {"--json", false}}};
// Command keeps only a span over such a table, so the tables must outlive Commands, which static
// storage ensures.
constexpr std::array<CommandOption, 1> JsonOnly{{{"--json", false}}};
constexpr std::array<CommandOption, 2> NewDocumentOptions{{{"--titre", true}, {"--json", false}}};
constexpr std::array<CommandOption, 5> AllocateOptions{
    {{"--dans", true}, {"--marge", true}, {"--liaisons-31", false}, {"--sans-quartets", false}, {"--json", false}}};
constexpr std::array<CommandOption, 2> JoinOptions{{{"--garder", true}, {"--json", false}}};
constexpr std::array<CommandOption, 10> ExerciseOptions{{{"--type", true},
                                                         {"--niveau", true},
                                                         {"--nombre", true},
                                                         {"--graine", true},
                                                         {"--sans-zero", false},
                                                         {"--liaisons-31", false},
                                                         {"--ordre-saisi", false},
                                                         {"--corrige", false},
                                                         {"--reponses", true},
                                                         {"--json", false}}};

// Values are trimmed as the fields are; a file's name is taken as given.
enum class Operands { Values, Files };

// One line of the command table. The limits count operands alone, both ends included: options and
// their values are set apart before the count is checked.
struct Command {
  std::string_view name;
  std::string_view shortName;
  std::size_t minArgs;
  std::size_t maxArgs;
  std::string_view missing;  // what the command expects, when given too few
  // Receives the operands without the command's name; what it returns becomes the exit status.
  int (*run)(const Io&, Args);
  Operands operands = Operands::Values;
  // Empty by default, in which case an argument starting with a dash is refused unless it is a
  // lone dash, a signed number, or -- and what follows it.
  std::span<const CommandOption> options = {};
};

// The largest size_t: no operand count exceeds it, so the excess test in Run cannot succeed and
// never indexes operands with it.
constexpr std::size_t Many = static_cast<std::size_t>(-1);

// clang-format off
constexpr std::array<Command, 17> Commands{{
  {"--help",      "-h", 0, 0,    "",                                         RunHelp},
  {"--version",   "-v", 0, 0,    "",                                         RunVersion},
  {"--info",      "",   1, 1,    "--info attend un réseau ou une adresse.",  RunInfo},
  {"--liste",     "",   2, 2,    "--liste attend un réseau et un préfixe.", RunList},
  {"--plan",      "",   2, Many, "--plan attend un réseau et au moins un besoin.", RunPlan, Operands::Values, PlanOptionNames},
  {"--plage",     "",   1, 1,    "--plage attend une plage (DÉBUT-FIN).",    RunRange},
  {"--resume",    "",   0, Many, "",                                         RunSummary,     Operands::Files},
  {"--englobant", "",   0, Many, "",                                         RunCovering,    Operands::Files},
  {"--nouveau",   "",   2, Many, "--nouveau attend un fichier et au moins un réseau.", RunNewDocument, Operands::Files, NewDocumentOptions},
  {"--ouvrir",    "",   1, 1,    "--ouvrir attend un fichier.",               RunOpen, Operands::Files, JsonOnly},
  {"--verifier",  "",   1, Many, "--verifier attend au moins un fichier.",    RunCheck, Operands::Files, JsonOnly},
  {"--allouer",   "",   2, Many, "--allouer attend un fichier et au moins un besoin.", RunAllocate, Operands::Files, AllocateOptions},
  {"--decouper",  "",   2, 3,    "--decouper attend un fichier et un bloc.",  RunSplit, Operands::Files, JsonOnly},
  {"--fusionner", "",   3, Many, "--fusionner attend un fichier et au moins deux blocs.", RunJoin, Operands::Files, JoinOptions},
  {"--supprimer", "",   2, 2,    "--supprimer attend un fichier et un bloc.", RunRemove, Operands::Files, JsonOnly},
  {"--libres",    "",   1, 3,    "--libres attend un fichier.",               RunFree, Operands::Files, JsonOnly},
  {"--exercices", "",   0, 0,    "",                                         RunExercises, Operands::Values, ExerciseOptions},
}};
// clang-format on

const Command* FindCommand(std::string_view arg) {
  for (const Command& command : Commands) {
    // Without the emptiness test, an empty argument would equal the empty short name of --info and
    // start that command.
    if (arg == command.name || (!command.shortName.empty() && arg == command.shortName)) return &command;
  }
  return nullptr;
}

// A lone dash has size 1 and so counts as an operand.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// `-3`: a number with a sign, which the command judges, not an option.
bool IsSignedNumber(std::string_view arg) { return arg.starts_with('-') && IsAllDigits(arg.substr(1)); }

// The command's operands and its own options, `--` ending the options; a
// message when an argument is another option.
std::optional<std::string> CollectOperands(const Command& command, Args rest, std::vector<std::string_view>& operands,
                                           std::vector<std::string_view>& options) {
  const std::span<const CommandOption> own = command.options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string_view arg = rest[i];
    const auto option = std::find_if(own.begin(), own.end(), [&](const CommandOption& o) { return o.name == arg; });
    // Only the first -- is dropped. A second one finds optionsEnded set, fails the tests below and
    // is kept as an operand.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && option != own.end()) {
      options.push_back(arg);
      if (!option->takesValue) continue;
      // The next argument is taken as the value whatever it looks like, even with a leading dash,
      // and stored right behind its option, the layout OptionValue searches.
      if (++i == rest.size()) return std::string(arg) + " attend une valeur.";
      options.push_back(rest[i]);
    } else if (!optionsEnded && IsOption(arg) && !IsSignedNumber(arg)) {
      // Another command's name gets its own message: --info --liste is told that one command goes
      // at a time, not that --liste is unknown.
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
    // A plan document opens in the window's editor.
    if (!arg.starts_with('-') && arg.ends_with(".vplan")) continue;
    if (!arg.starts_with('-')) return false;
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const auto equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const auto option =
        std::find_if(QtOptions.begin(), QtOptions.end(), [&](const QtOption& o) { return o.name == name; });
    if (option == QtOptions.end()) return false;
    // A separate value is skipped with its option: for -style fusion, i moves past fusion, which
    // would otherwise end the scan with false. With -style=fusion the value is already part of the
    // argument. If the value is missing, i passes the end and the loop stops.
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
  // JSON refusals are given only by commands that list the option: --info --json is refused in
  // plain text.
  const bool json = AsksJson(args) && std::any_of(command->options.begin(), command->options.end(),
                                                  [](const CommandOption& o) { return o.name == "--json"; });
  std::vector<std::string_view> operands, options;
  if (auto problem = CollectOperands(*command, args.subspan(1), operands, options))
    return Misuse(err, std::move(*problem), json);
  if (operands.size() < command->minArgs) return Misuse(err, std::string(command->missing), json);
  // operands[maxArgs] is the first one too many and exists because the size is greater: with a
  // maximum of 2 and 3 operands, the third is quoted.
  if (operands.size() > command->maxArgs)
    return Misuse(err, "argument en trop : " + Quoted(operands[command->maxArgs]) + ".", json);
  // Handlers of file commands get their operands untouched, blocks included, and so trim the
  // blocks themselves.
  if (command->operands == Operands::Values) std::ranges::transform(operands, operands.begin(), TrimBlanks);
  Output output(out);
  const Io io{in, output, err, options, json};
  // A job that outgrows the memory it may take (`ulimit -v`, a container's
  // limit) is refused like any other, and what it had not yet written stays
  // unwritten.
  try {
    return command->run(io, operands);
  } catch (const std::bad_alloc&) {
    return Refuse(io, "mémoire insuffisante pour cette commande.");
  }
}

}  // namespace ventrolis::cli
