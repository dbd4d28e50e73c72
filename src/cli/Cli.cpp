#include "cli/Cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "address/Aggregate.h"
#include "address/Facts.h"
#include "address/InputText.h"
#include "address/Ip.h"
#include "address/Plan.h"
#include "address/RowText.h"
#include "address/SubnetRows.h"
#include "cli/Help.h"
#include "cli/Output.h"

namespace ventrolis::cli {

namespace {

using Args = std::span<const std::string_view>;

struct Io {
  int in;
  Output& out;
  int err;
  // The command's own options as given, each followed by its value if it takes one.
  Args options = {};
};

// What a message quotes of the arguments or of a file, cut and made harmless.
std::string Quoted(std::string_view text) { return QuotedInput(text); }

// The core's messages are sentences of their own; after the program's name
// they go on with a small letter.
void Say(int fd, std::string line) {
  if (!line.empty() && line.front() >= 'A' && line.front() <= 'Z')
    line.front() = static_cast<char>(line.front() - 'A' + 'a');
  line.insert(0, "ventrolis : ");
  line += '\n';
  std::string_view left = line;
  while (!left.empty()) {
    const ssize_t written = write(fd, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    left.remove_prefix(static_cast<std::size_t>(written));
  }
}

int Refuse(const Io& io, std::string message) {
  Say(io.err, std::move(message));
  return Refused;
}

int Misuse(int err, std::string message) {
  Say(err, std::move(message));
  constexpr std::string_view Hint = "Essayez « ventrolis --help ».\n";
  [[maybe_unused]] const ssize_t written = write(err, Hint.data(), Hint.size());
  return Misused;
}

// Flushes the answer; a full disk or a broken device is a failure, a reader
// that went away is not.
int Finish(const Io& io) {
  io.out.Flush();
  if (io.out.Error() == 0) return Answered;
  return Refuse(io, io.out.Error() == ENOSPC ? "écriture impossible sur la sortie standard : disque plein."
                                             : "écriture impossible sur la sortie standard.");
}

// A network, or an address standing for its /32.
std::optional<Prefix> ParseNetwork(std::string_view text) {
  if (text.find('/') != std::string_view::npos) return ParsePrefix(text);
  const auto address = ParseAddress(text);
  if (!address) return std::nullopt;
  return Prefix::Make(*address, MaxPrefixLength);
}

// « : le quatrième octet dépasse 255 » and the like, to end a refusal with.
std::string Fault(std::string_view text) {
  const std::string fault = NotationFault(text);
  return fault.empty() ? fault : " : " + fault;
}

int NotANetwork(const Io& io, std::string_view text) {
  return Refuse(io, Quoted(text) + " n'est ni un réseau (a.b.c.d/n) ni une adresse" + Fault(text) + ".");
}

void AppendLine(Output& out, std::string_view label, std::string_view value) {
  out.Append(label);
  out.Append(" : ");
  out.Append(value);
  out.Append("\n");
}

// A /31 is a point-to-point link whose two addresses are its hosts, a /32 one
// host, or a multicast group that no host address belongs to.
std::string HostsText(const Prefix& network) {
  if (network.Length() == 32) return ClassOf(network.Addr()) == 'D' ? "0 (groupe de multidiffusion)" : "1 (hôte seul)";
  if (network.Length() == 31) return "2 (liaison point à point, RFC 3021)";
  return std::to_string(network.Size() - 2);
}

std::string BroadcastText(const Prefix& network) {
  if (network.Length() == 32) return "aucun";
  if (network.Length() == 31) return "aucun (RFC 3021)";
  return ToString(network.Last());
}

int RunHelp(const Io& io, Args) {
  io.out.Append(HelpText);
  return Finish(io);
}

int RunVersion(const Io& io, Args) {
  io.out.Append("Ventrolis " VENTROLIS_VERSION "\n");
  return Finish(io);
}

int RunInfo(const Io& io, Args args) {
  std::optional<Prefix> given = ParsePrefix(args[0]);
  if (args[0].find('/') == std::string_view::npos) {
    if (const auto address = ParseAddress(args[0])) given = Prefix::Make(*address, DefaultLength(*address));
  }
  if (!given) return NotANetwork(io, args[0]);
  const Prefix network = given->Masked();
  const bool hasHostRange = network.Length() <= 30;
  const Address first(network.Network().Value() + (hasHostRange ? 1 : 0));
  const Address last(network.Last().Value() - (hasHostRange ? 1 : 0));
  AppendLine(io.out, "Adresse", ToString(given->Addr()));
  AppendLine(io.out, "Classe", std::string(1, ClassOf(given->Addr())));
  AppendLine(io.out, "Réseau", ToString(network));
  AppendLine(io.out, "Masque", ToString(Address(network.Mask())));
  AppendLine(io.out, "Masque inverse", ToString(Wildcard(network.Length())));
  AppendLine(io.out, "Broadcast", BroadcastText(network));
  AppendLine(io.out, "Première machine", ToString(first));
  AppendLine(io.out, "Dernière machine", ToString(last));
  AppendLine(io.out, "Machines", HostsText(network));
  AppendLine(io.out, "Espace d'adressage", AddressSpace(given->Addr()));
  AppendLine(io.out, "Zone DNS inverse", ReverseZone(network));
  return Finish(io);
}

// `26` or `/26`.
std::optional<int> ParseLength(std::string_view text) {
  if (text.starts_with('/')) text.remove_prefix(1);
  if (text.empty() || text.size() > 2 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int length = std::stoi(std::string(text));
  if (length > MaxPrefixLength) return std::nullopt;
  return length;
}

int RunList(const Io& io, Args args) {
  const auto network = ParseNetwork(args[0]);
  if (!network) return NotANetwork(io, args[0]);
  const auto length = ParseLength(args[1]);
  if (!length) return Refuse(io, Quoted(args[1]) + " n'est pas un préfixe (de 0 à 32, ou de /0 à /32).");
  if (*length < network->Length())
    return Refuse(io, "le préfixe /" + std::to_string(*length) + " est plus court que celui du réseau " +
                          ToString(network->Masked()) + ".");
  // The row numbers are 32-bit: 2^31 rows at most, only /0 split into /32 goes beyond.
  if (*length - network->Length() > 31)
    return Refuse(io, "4294967296 sous-réseaux : une liste en compte au plus 2147483648.");
  const SubnetRows rows(network->Network().Value(), network->Length(), *length);
  io.out.Append(CsvColumns);
  io.out.Append("\n");
  for (std::uint32_t i = 0; i < rows.Count() && !io.out.Stopped(); ++i) {
    char* end = WriteCsvFields(io.out.Room(LineMaxLength), rows, i);
    *end++ = '\n';
    io.out.Advance(end);
  }
  return Finish(io);
}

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

// The plan's options and whether each takes a value.
struct CommandOption {
  std::string_view name;
  bool takesValue;
};
constexpr std::array<CommandOption, 3> PlanOptionNames{
    {{"--ordre-saisi", false}, {"--marge", true}, {"--liaisons-31", false}}};

// A percentage of digits only, 0 to MaxGrowthMargin.
std::optional<std::uint32_t> ParseMargin(std::string_view text) {
  if (text.empty() || text.size() > 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto margin = static_cast<std::uint32_t>(std::stoul(std::string(text)));
  if (margin > MaxGrowthMargin) return std::nullopt;
  return margin;
}

// The options as CollectOperands gathered them; a message for a bad margin.
std::optional<std::string> ReadPlanOptions(Args given, PlanOptions& options) {
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (given[i] == "--ordre-saisi") options.inputOrder = true;
    if (given[i] == "--liaisons-31") options.links31 = true;
    if (given[i] != "--marge") continue;
    options.margin = ParseMargin(given[++i]);
    if (!options.margin) return "marge " + Quoted(given[i]) + " : le pourcentage va de 0 à 1000.";
  }
  return std::nullopt;
}

int RunPlan(const Io& io, Args args) {
  PlanOptions options;
  if (auto problem = ReadPlanOptions(io.options, options)) return Refuse(io, std::move(*problem));
  const auto network = ParseNetwork(args[0]);
  if (!network) return NotANetwork(io, args[0]);
  std::vector<Need> needs;
  for (const std::string_view argument : args.subspan(1)) {
    NeedLine parsed = ParseNeedArgument(argument);
    if (parsed.kind != NeedLineKind::Need) return Refuse(io, NeedProblem(argument, parsed.kind));
    needs.push_back(std::move(parsed.need));
  }
  const auto outcome = Plan(*network, needs, options);
  if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) return Refuse(io, refusal->Message());
  const auto& plan = std::get<PlanLayout>(outcome);
  std::string line;
  io.out.Append(PlanCsvHeader(options));
  io.out.Append("\n");
  for (std::size_t i = 0; i < plan.RowCount() && !io.out.Stopped(); ++i) {
    line.clear();
    AppendPlanCsvFields(line, plan, i);
    line += '\n';
    io.out.Append(line);
  }
  return Finish(io);
}

void AppendPrefixes(Output& out, std::span<const Prefix> blocks) {
  for (const Prefix& block : blocks) {
    if (out.Stopped()) return;
    char* end = WritePrefix(out.Room(DottedMaxLength + 4), block);
    *end++ = '\n';
    out.Advance(end);
  }
}

int RunRange(const Io& io, Args args) {
  const EntryLine parsed = ParseEntryLine(args[0]);
  const bool isRange = args[0].find('-') != std::string_view::npos;
  if (isRange && parsed.kind == EntryLineKind::Reversed)
    return Refuse(io, "la plage " + Quoted(args[0]) + " commence après sa fin.");
  if (!isRange || parsed.kind != EntryLineKind::Entry)
    return Refuse(io, Quoted(args[0]) + " n'est pas une plage (DÉBUT-FIN)" + Fault(args[0]) + ".");
  AppendPrefixes(io.out, RangeToPrefixes(parsed.range));
  return Finish(io);
}

std::string ReadFailure(std::string_view name, int error) {
  std::string reason = "lecture impossible.";
  if (error == ENOENT) reason = "fichier introuvable.";
  if (error == EACCES || error == EPERM) reason = "accès refusé.";
  if (error == EISDIR) reason = "c'est un dossier.";
  return "impossible de lire " + Quoted(name) + " : " + reason;
}

// Appends the entries of one file ("-": standard input); a message when it
// cannot be read or holds a bad line.
std::optional<std::string> ReadEntries(const Io& io, std::string_view name, std::vector<Range>& entries) {
  const bool isStdin = name == "-";
  const int fd = isStdin ? io.in : open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadFailure(name, errno);
  EntryReader reader(entries);
  std::vector<char> buffer(std::size_t{1} << 20);
  int error = 0;
  bool good = true;
  while (good) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    good = reader.Feed({buffer.data(), static_cast<std::size_t>(got)});
  }
  if (!isStdin) close(fd);
  if (error != 0) return ReadFailure(name, error);
  if (good && reader.Finish()) return std::nullopt;
  const BadEntryLine& bad = *reader.Error();
  return (isStdin ? std::string("entrée standard") : SafeInput(name)) + ", ligne " + std::to_string(bad.line) + " : " +
         bad.Reason();
}

std::optional<std::string> ReadAllEntries(const Io& io, Args files, std::vector<Range>& entries) {
  constexpr std::array<std::string_view, 1> StandardInput{"-"};
  for (const std::string_view name : files.empty() ? Args(StandardInput) : files) {
    if (auto problem = ReadEntries(io, name, entries)) return problem;
  }
  return std::nullopt;
}

int RunSummary(const Io& io, Args files) {
  std::vector<Range> entries;
  if (auto problem = ReadAllEntries(io, files, entries)) return Refuse(io, std::move(*problem));
  AppendPrefixes(io.out, Summarize(entries));
  return Finish(io);
}

int RunCovering(const Io& io, Args files) {
  std::vector<Range> entries;
  if (auto problem = ReadAllEntries(io, files, entries)) return Refuse(io, std::move(*problem));
  const auto cover = Covering(entries);
  if (!cover) return Refuse(io, "aucune entrée.");
  io.out.Append(ToString(cover->network) + "\n# " + AddressCount(cover->outside) + " hors de la liste\n");
  return Finish(io);
}

struct Command {
  std::string_view name;
  std::string_view shortName;
  std::size_t minArgs;
  std::size_t maxArgs;
  std::string_view missing;  // what the command expects, when given too few
  int (*run)(const Io&, Args);
};

constexpr std::size_t Many = static_cast<std::size_t>(-1);

// clang-format off
constexpr std::array<Command, 8> Commands{{
  {"--help",      "-h", 0, 0,    "",                                         RunHelp},
  {"--version",   "-v", 0, 0,    "",                                         RunVersion},
  {"--info",      "",   1, 1,    "--info attend un réseau ou une adresse.",  RunInfo},
  {"--liste",     "",   2, 2,    "--liste attend un réseau et un préfixe.", RunList},
  {"--plan",      "",   2, Many, "--plan attend un réseau et au moins un besoin.", RunPlan},
  {"--plage",     "",   1, 1,    "--plage attend une plage (DÉBUT-FIN).",    RunRange},
  {"--resume",    "",   0, Many, "",                                         RunSummary},
  {"--englobant", "",   0, Many, "",                                         RunCovering},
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
bool IsSignedNumber(std::string_view arg) {
  return arg.size() > 1 && arg.front() == '-' &&
         std::all_of(arg.begin() + 1, arg.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::span<const CommandOption> OptionsOf(const Command& command) {
  if (command.run == RunPlan) return PlanOptionNames;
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
  Output output(out);
  return command->run(Io{in, output, err, options}, operands);
}

}  // namespace ventrolis::cli
