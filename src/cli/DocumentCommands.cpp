// The plan document on the command line: create, open, check, and change it
// block by block, each change saved whole and safely.
#include "cli/DocumentCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "address/json/JsonWriter.h"
#include "address/plandoc/Operations.h"
#include "address/plandoc/Reader.h"
#include "address/plandoc/Rows.h"
#include "address/plandoc/Writer.h"
#include "address/text/Chars.h"
#include "address/text/InputText.h"
#include "address/value/Ip6.h"
#include "cli/Cli.h"
#include "cli/FileWrite.h"
#include "cli/PlanArguments.h"

namespace ventrolis::cli {

namespace {

using namespace plandoc;

std::string FileName(std::string_view path) { return SafeInput(path); }

// Each fault and warning of a file on standard error, the first ShownFaults
// of them then how many more; as JSON objects with `--json`.
void TellFaults(const Io& io, std::string_view path, const ReadOutcome& outcome) {
  for (const plandoc::Fault& fault : outcome.shown) {
    if (!io.json) {
      SayAsIs(io.err, fault.Message(path));
      continue;
    }
    std::string text;
    json::Writer writer(text, json::Layout::OneLine);
    writer.BeginObject();
    writer.Field("fichier", FileName(path));
    // Zero means no position, as in the faults ReadFile makes for an unreadable file, and the
    // field is then omitted.
    if (fault.line > 0) writer.Field("ligne", static_cast<std::int64_t>(fault.line));
    if (fault.column > 0) writer.Field("colonne", static_cast<std::int64_t>(fault.column));
    if (!fault.path.empty()) writer.Field("chemin", fault.path);
    // Warnings and errors use different keys, and only an error carries a status code.
    writer.Field(fault.warning ? "avertissement" : "erreur", fault.reason);
    if (!fault.warning) writer.Field("code", Refused);
    writer.EndObject();
    WriteText(io.err, text + '\n');
  }
  if (outcome.more == 0) return;
  const std::string more = "… et " + std::to_string(outcome.more) + " autres";
  if (!io.json) return SayAsIs(io.err, FileName(path) + " : " + more);
  std::string text;
  json::Writer writer(text, json::Layout::OneLine);
  writer.BeginObject();
  writer.Field("fichier", FileName(path));
  writer.Key("autres");
  writer.Unsigned(outcome.more);
  writer.EndObject();
  WriteText(io.err, text + '\n');
}

// The file read and checked; its faults told when it has any.
ReadOutcome ReadFile(std::string_view path) {
  // A file that cannot be read comes back as an outcome holding one fault and no document, so
  // callers treat it like a file with wrong contents.
  auto bytes = ReadWholeFile(std::string(path), MaxFileBytes);
  if (const auto* failure = std::get_if<FileError>(&bytes)) {
    ReadOutcome outcome;
    // The exact size is not known here, so SizeFault is asked about MaxFileBytes + 1, the smallest
    // size over the limit. It must yield a fault for that size, since its result is dereferenced.
    if (failure->error == EFBIG)
      outcome.shown.push_back(*SizeFault(MaxFileBytes + 1));
    else
      outcome.shown.push_back({0, 0, {}, FileErrorText(failure->error)});
    return outcome;
  }
  return ReadDocument(std::get<std::string>(bytes));
}

std::optional<Document> Load(const Io& io, std::string_view path) {
  ReadOutcome outcome = ReadFile(path);
  TellFaults(io, path, outcome);
  // Faults and warnings have been told by now, so a caller finding no document returns Refused
  // without a second message.
  return std::move(outcome.document);
}

int Save(const Io& io, std::string_view path, const Document& document, WriteMode mode) {
  const int error = WriteWholeFile(std::string(path), WriteDocument(document), mode);
  if (error == 0) return Answered;
  if (error == EEXIST) return RefuseAsIs(io, FileName(path) + " existe déjà");
  // The added words suit a replacement alone: in Create mode there was no earlier file to keep.
  const std::string unchanged = mode == WriteMode::Replace ? " ; le fichier reste tel qu'il était" : "";
  return RefuseAsIs(io, FileName(path) + " : enregistrement impossible (" + FileErrorText(error) + ")" + unchanged);
}

// The rows given, as `--ouvrir` writes them: CSV with its header, or one
// JSON object holding them.
template <class Rows>
int WriteRows(const Io& io, std::string_view command, Rows rows, std::string_view title = {}) {
  // rows is a function that is given a visitor and calls it once for each row, so rows reach the
  // output without first being gathered in a list.
  std::string text;
  if (io.json) {
    json::Writer writer(text, json::Layout::OneLine);
    writer.BeginObject();
    writer.Field("commande", command);
    if (!title.empty()) writer.Field("titre", title);
    writer.Key("lignes");
    writer.BeginArray();
    rows([&](const Row& row) { WriteRowJson(writer, row); });
    writer.EndArray();
    writer.EndObject();
    text += '\n';
    io.out.Append(text);
    return Finish(io);
  }
  io.out.Append(RowCsvHeader);
  io.out.Append("\n");
  rows([&](const Row& row) {
    text.clear();
    AppendRowCsv(text, row);
    text += '\n';
    io.out.Append(text);
  });
  return Finish(io);
}

int WriteMade(const Io& io, std::string_view command, const Document& document, const std::vector<Net>& made) {
  // The rows are looked up in the changed document, so made must hold blocks that are in it.
  return WriteRows(io, command, [&](const auto& visit) {
    for (const Net& net : made) visit(RowOf(document, net));
  });
}

int WriteDocumentRows(const Io& io, std::string_view command, const Document& document) {
  return WriteRows(
      io, command, [&](const auto& visit) { ForEachRow(document, visit); }, document.title);
}

// Saves the changed document and writes the blocks it made, or refuses.
int Apply(const Io& io, std::string_view command, std::string_view path, Outcome outcome) {
  if (auto* refusal = std::get_if<Refusal>(&outcome)) return Refuse(io, std::move(refusal->reason));
  const Change& change = std::get<Change>(outcome);
  // The file is saved before a row is written, so the rows appear only for a change that is on
  // disk. If standard output then fails, the status is 1 although the file has changed.
  if (const int status = Save(io, path, change.document, WriteMode::Replace); status != Answered) return status;
  return WriteMade(io, command, change.document, change.made);
}

// A block is trimmed as every value is; the file's name beside it is not.
std::variant<Net, std::string> ReadBlock(std::string_view text) {
  text = TrimBlanks(text);
  U128 given;
  const auto net = ParseNet(text, &given);
  if (!net) {
    // ParseNet only says that the text is wrong. The reason is sought by a second parse in IPv6,
    // and by a look at the notation in IPv4.
    const std::string fault = IsIpv6(text) ? Fault6(ParsePrefix6(text).Reason()) : Fault(text);
    return Quoted(text) + " n'est pas un bloc (adresse/longueur)" + fault + ".";
  }
  // Host bits are refused, not cleared: the caller must name the block exactly.
  if (auto fault = HostBitsFault(*net, given)) return *fault + ".";
  return *net;
}

// Trimmed here because operands of file commands arrive with their blanks.
bool IsLength(std::string_view text) { return TrimBlanks(text).starts_with('/'); }

std::variant<int, std::string> ReadLength(std::string_view text) {
  text = TrimBlanks(text);
  const std::string_view digits = text.substr(1);
  // With at most three digits, all checked first, std::stoi can neither overflow nor meet a
  // letter: /999 reaches the comparison and is refused there. The limit is the IPv6 one for both
  // families, the block's family being unknown here, so /64 passes even for an IPv4 block.
  if (digits.size() > 3 || !IsAllDigits(digits) || std::stoi(std::string(digits)) > MaxPrefixLength6)
    return "longueur " + Quoted(text) + " : elle s'écrit /L, de /0 à /128.";
  return std::stoi(std::string(digits));
}

// The block an argument names, or the first root when none is given.
std::variant<Net, std::string> ChosenBlock(const Document& document, std::optional<std::string_view> given) {
  // Returned by value, so the block stays usable once the document has been moved away.
  if (given) return ReadBlock(*given);
  if (document.roots.empty()) return std::string("le plan n'a aucun réseau.");
  return document.roots.front().net;
}

template <class Run>
int WithDocument(const Io& io, std::string_view path, Run run) {
  auto document = Load(io, path);
  if (!document) return Refused;
  // run receives the document itself, not a reference, so a handler can move it on into the
  // operation that changes it.
  return run(std::move(*document));
}

template <class Layout>
int SaveLayout(const Io& io, std::string_view file, const Layout& plan) {
  auto made = PlanDocument(plan);
  if (auto* refusal = std::get_if<Refusal>(&made)) return Refuse(io, std::move(refusal->reason));
  const Document& document = std::get<Document>(made);
  // Create makes an existing file a refusal, where the commands that change a document use
  // Replace.
  if (const int status = Save(io, file, document, WriteMode::Create); status != Answered) return status;
  return WriteDocumentRows(io, "plan", document);
}

}  // namespace

int SavePlan(const Io& io, std::string_view file, const PlanLayout& plan) { return SaveLayout(io, file, plan); }
int SavePlan(const Io& io, std::string_view file, const PlanLayout6& plan) { return SaveLayout(io, file, plan); }

int RunNewDocument(const Io& io, Args args) {
  std::vector<Net> roots;
  // All the blocks are read before the file is touched, so one wrong block leaves nothing behind.
  for (const std::string_view text : args.subspan(1)) {
    auto root = ReadBlock(text);
    if (auto* problem = std::get_if<std::string>(&root)) return Refuse(io, std::move(*problem));
    roots.push_back(std::get<Net>(root));
  }
  // An absent title and an empty one are the same from here on.
  const std::string title(OptionValue(io.options, "--titre").value_or(""));
  Outcome outcome = NewDocument(roots, title);
  if (auto* refusal = std::get_if<Refusal>(&outcome)) return Refuse(io, std::move(refusal->reason));
  const Change& change = std::get<Change>(outcome);
  if (const int status = Save(io, args[0], change.document, WriteMode::Create); status != Answered) return status;
  return WriteMade(io, "nouveau", change.document, change.made);
}

int RunOpen(const Io& io, Args args) {
  return WithDocument(io, args[0], [&](Document document) { return WriteDocumentRows(io, "ouvrir", document); });
}

int RunCheck(const Io& io, Args files) {
  bool faulty = false;
  for (const std::string_view file : files) {
    // The loop goes on after a faulty file, so the faults of all the files are told in one run.
    const ReadOutcome outcome = ReadFile(file);
    TellFaults(io, file, outcome);
    faulty = faulty || outcome.HasFault();
  }
  // Nothing was appended to io.out, so the result is the status alone, beside what TellFaults
  // wrote.
  return faulty ? Refused : Finish(io);
}

int RunAllocate(const Io& io, Args args) {
  return WithDocument(io, args[0], [&](Document document) {
    // The document is loaded before the needs are read, because the block it supplies by default
    // decides which family they are read in.
    auto into = ChosenBlock(document, OptionValue(io.options, "--dans"));
    if (auto* problem = std::get_if<std::string>(&into)) return Refuse(io, std::move(*problem));
    const Net& block = std::get<Net>(into);
    Needs needs;
    if (block.v6) {
      if (auto problem = ReadPlanOptions6(io.options, needs.options6)) return Refuse(io, std::move(*problem));
      auto read = ReadNeeds6(args.subspan(1));
      if (auto* problem = std::get_if<std::string>(&read)) return Refuse(io, std::move(*problem));
      needs.ipv6 = std::move(std::get<std::vector<Need6>>(read));
    } else {
      if (auto problem = ReadPlanOptions(io.options, needs.options)) return Refuse(io, std::move(*problem));
      auto read = ReadNeeds(args.subspan(1));
      if (auto* problem = std::get_if<std::string>(&read)) return Refuse(io, std::move(*problem));
      needs.ipv4 = std::move(std::get<std::vector<Need>>(read));
    }
    // block refers to the copy held in into, not to the document, so moving the document in the
    // same call leaves it valid.
    return Apply(io, "allouer", args[0], Allocate(std::move(document), block, needs));
  });
}

int RunSplit(const Io& io, Args args) {
  // Arguments are read before the document, so a badly written block is refused without opening
  // the file.
  auto block = ReadBlock(args[1]);
  if (auto* problem = std::get_if<std::string>(&block)) return Refuse(io, std::move(*problem));
  std::optional<int> length;
  if (args.size() > 2) {
    auto read = ReadLength(args[2]);
    if (auto* problem = std::get_if<std::string>(&read)) return Refuse(io, std::move(*problem));
    length = std::get<int>(read);
  }
  return WithDocument(io, args[0], [&](Document document) {
    return Apply(io, "decouper", args[0], Split(std::move(document), std::get<Net>(block), length));
  });
}

int RunJoin(const Io& io, Args args) {
  std::vector<Net> blocks;
  for (const std::string_view text : args.subspan(1)) {
    auto block = ReadBlock(text);
    if (auto* problem = std::get_if<std::string>(&block)) return Refuse(io, std::move(*problem));
    blocks.push_back(std::get<Net>(block));
  }
  std::optional<Net> keep;
  if (const auto given = OptionValue(io.options, "--garder")) {
    auto block = ReadBlock(*given);
    if (auto* problem = std::get_if<std::string>(&block)) return Refuse(io, std::move(*problem));
    keep = std::get<Net>(block);
  }
  return WithDocument(io, args[0], [&](Document document) {
    return Apply(io, "fusionner", args[0], Join(std::move(document), blocks, keep));
  });
}

int RunRemove(const Io& io, Args args) {
  auto block = ReadBlock(args[1]);
  if (auto* problem = std::get_if<std::string>(&block)) return Refuse(io, std::move(*problem));
  return WithDocument(io, args[0], [&](Document document) {
    return Apply(io, "supprimer", args[0], Remove(std::move(document), std::get<Net>(block)));
  });
}

int RunFree(const Io& io, Args args) {
  std::optional<std::string_view> blockText;
  std::optional<int> length;
  for (const std::string_view text : args.subspan(1)) {
    if (IsLength(text) && !length) {
      auto read = ReadLength(text);
      if (auto* problem = std::get_if<std::string>(&read)) return Refuse(io, std::move(*problem));
      length = std::get<int>(read);
    } else if (!blockText && !IsLength(text)) {
      blockText = text;
    } else {
      return Refuse(io, "argument en trop : " + Quoted(text) + ".");
    }
  }
  return WithDocument(io, args[0], [&](Document document) {
    auto chosen = ChosenBlock(document, blockText);
    if (auto* problem = std::get_if<std::string>(&chosen)) return Refuse(io, std::move(*problem));
    auto answer = Free(document, std::get<Net>(chosen), length);
    if (auto* refusal = std::get_if<Refusal>(&answer)) return Refuse(io, std::move(refusal->reason));
    const FreeAnswer& free = std::get<FreeAnswer>(answer);
    // When the blocks are counted, a length must have been given, since *length is read below
    // without a test.
    const std::vector<Net>& listed = free.counted ? free.counted->first : free.free;
    std::string count;
    if (free.counted) {
      // Filled without a terminating zero, so the string is built from the length WriteDecimal
      // returns.
      char digits[Count128MaxLength];
      // ::/0 cut into /128 gives 2 to the power 128, one more than 128 bits can hold, so whole
      // marks that case and count is not read.
      count = free.counted->whole ? PowerOfTwoText(MaxPrefixLength6)
                                  : std::string(digits, WriteDecimal(digits, free.counted->count));
    }
    std::string text;
    if (io.json) {
      json::Writer writer(text, json::Layout::OneLine);
      writer.BeginObject();
      writer.Field("commande", "libres");
      writer.Field("bloc", NetText(free.block));
      if (free.counted) {
        // Sent as text, since many JSON readers hold numbers as doubles and lose exactness above 2
        // to the power 53.
        writer.Field("nombre", count);
        writer.Field("prefixe", *length);
      }
      writer.Key("blocs");
      writer.BeginArray();
      for (const Net& net : listed) writer.String(NetText(net));
      writer.EndArray();
      writer.EndObject();
      text += '\n';
    } else {
      if (free.counted) text += "# " + count + " blocs /" + std::to_string(*length) + "\n";
      for (const Net& net : listed) text += NetText(net) + "\n";
    }
    io.out.Append(text);
    return Finish(io);
  });
}

}  // namespace ventrolis::cli
