// The training series on the command line (`--exercices`): the statements
// numbered with a line to fill in for each field, the key and its solutions
// with `--corrige`, and the marks of a file of answers with `--reponses`; with
// `--json`, one object a line for each exercise, then the series' score.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "address/json/JsonWriter.h"
#include "address/text/Chars.h"
#include "address/training/Marking.h"
#include "address/training/Series.h"
#include "address/training/StepWriters.h"
#include "cli/Common.h"

namespace ventrolis::cli {

namespace {

using namespace ventrolis::training;

struct Request {
  SeriesSpec spec;
  // A flag of its own, because 0 is a valid seed.
  bool seedGiven = false;
  bool key = false;                         // --corrige
  // A view of the argument, which must outlive the request; "-" means standard input.
  std::optional<std::string_view> answers;  // --reponses FICHIER
};

// Digits only, up to the largest 64-bit number.
std::optional<std::uint64_t> ReadNumber(std::string_view text) {
  // The largest 64-bit number has 20 digits, so a longer text is refused even when it only has
  // leading zeros.
  if (!IsAllDigits(text) || text.size() > 20) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, as the product could wrap. After 1844674407370955161, a digit 5
    // passes (the limit is that very number) while a digit 6 lowers the limit to
    // 1844674407370955160 and is refused.
    if (value > (~std::uint64_t{0} - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::string KindIds() {
  std::string ids;
  for (const KindName& kind : KindNames) {
    if (!ids.empty()) ids += ", ";
    ids += kind.id;
  }
  return ids;
}

// Every id of a comma-separated list, in the order given, each once.
std::optional<std::string> ReadKinds(std::string_view list, std::vector<Kind>& kinds) {
  // The last id has no comma after it: substr(0, npos) takes the whole rest, and the loop returns
  // once it is handled. A trailing comma therefore leaves an empty id, looked up like the others.
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view id = TrimBlanks(list.substr(0, comma));
    const auto kind = KindOfId(id);
    if (!kind) return "type " + Quoted(id) + " inconnu : les types sont " + KindIds() + ".";
    if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) kinds.push_back(*kind);
    if (comma == std::string_view::npos) return std::nullopt;
    list.remove_prefix(comma + 1);
  }
}

// The options as CollectOperands gathered them, each value after its name.
std::optional<std::string> ReadRequest(Args given, Request& request) {
  SeriesSpec& spec = request.spec;
  // An option with a value moves i onto it, so the loop never takes a value for an option. The
  // name in option was taken before that step, which keeps the later tests on the option itself.
  // In the messages given[i] is then the value.
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string_view option = given[i];
    if (option == "--sans-zero") spec.conventions.noSubnetZero = true;
    if (option == "--liaisons-31") spec.conventions.links31 = true;
    if (option == "--ordre-saisi") spec.conventions.inputOrder = true;
    if (option == "--corrige") request.key = true;
    if (option == "--reponses") request.answers = given[++i];
    if (option == "--type") {
      if (auto problem = ReadKinds(given[++i], spec.kinds)) return problem;
    }
    if (option == "--niveau") {
      const auto level = ReadNumber(given[++i]);
      // The bounds are checked on the 64-bit number, before the cast to int could change it.
      if (!level || *level < MinLevel || *level > MaxLevel) return "niveau " + Quoted(given[i]) + " : il va de 1 à 3.";
      spec.level = static_cast<int>(*level);
    }
    if (option == "--nombre") {
      const auto count = ReadNumber(given[++i]);
      if (!count || *count < 1 || *count > MaxExercises)
        return "nombre " + Quoted(given[i]) + " : une série compte de 1 à 1000 exercices.";
      spec.count = static_cast<int>(*count);
    }
    if (option == "--graine") {
      const auto seed = ReadNumber(given[++i]);
      if (!seed) return "graine " + Quoted(given[i]) + " : un entier de 0 à 18446744073709551615.";
      spec.seed = *seed;
      request.seedGiven = true;
    }
  }
  // Checked after the loop because the options come in any order. A seed drawn here would make a
  // series other than the one the answers were written for.
  if (request.answers && !request.seedGiven)
    return "--reponses demande la graine de la série (--graine) : les réponses portent sur une série donnée.";
  // Must be settled before MakeSeries and the header, which both work from spec.
  if (!request.seedGiven) spec.seed = DrawSeed();
  return std::nullopt;
}

void AppendHeader(Output& out, const SeriesSpec& spec) {
  out.Append(SeriesTitle(spec) + "\n" + SeriesDescription(spec) + "\n");
  if (spec.kinds.empty()) return;
  std::string kinds;
  for (const Kind kind : spec.kinds) {
    if (!kinds.empty()) kinds += ", ";
    kinds += IdOf(kind);
  }
  out.Append("Types : " + kinds + "\n");
}

// Gives "3.x" for field x of exercise 3, the form ReadAnswerLine takes back: a printed line can be
// filled in and handed to `--reponses`. An id holding a space would not be read back.
std::string FieldName(const Exercise& exercise, const Field& field) {
  return std::to_string(exercise.number) + '.' + field.id;
}

// A blank line, « 3. Réseau d'une adresse », the statement.
std::string Heading(const Exercise& exercise) {
  std::string text(1, '\n');
  text += std::to_string(exercise.number);
  text += ". ";
  text += NameOf(exercise.kind);
  text += '\n';
  text += exercise.statement;
  text += '\n';
  return text;
}

void AppendSolution(Output& out, const Exercise& exercise) {
  std::string text = "Solution :\n";
  AppendStepsText(text, exercise.solution, "  ");
  out.Append(text);
}

// Without the key each field ends at "=", ready for the learner's value.
void AppendExercise(Output& out, const Exercise& exercise, bool key) {
  std::string text = Heading(exercise);
  for (const Field& field : exercise.fields) {
    text += FieldName(exercise, field) + " =";
    if (key) text += ' ' + field.answer;
    text += '\n';
  }
  out.Append(text);
  if (key) AppendSolution(out, exercise);
}

// answers, mark.fields and exercise.fields run in the same order, so one index serves all three;
// ReadAnswers makes a slot for each field, empty when unanswered. The exercise's score is added to
// total, the caller's running sum.
void AppendMarks(Output& out, const Exercise& exercise, std::span<const std::string> answers, bool key, Score& total) {
  const ExerciseMark mark = Mark(exercise, answers);
  std::string text = Heading(exercise);
  for (std::size_t i = 0; i < exercise.fields.size(); ++i) {
    const Field& field = exercise.fields[i];
    const FieldMark& marked = mark.fields[i];
    const std::string typed(TrimBlanks(answers[i]));
    text += FieldName(exercise, field) + " =";
    if (!typed.empty()) text += ' ' + typed;
    text += marked.right ? " ✔" : " ✘";
    if (!marked.diagnosis.empty()) text += " " + marked.diagnosis;
    // The right answer is shown only beside a wrong one, and only when the key is asked.
    if (!marked.right && key) text += " (réponse : " + field.answer + ")";
    text += "\n";
  }
  if (!mark.note.empty()) text += mark.note + "\n";
  const Score score = mark.Scored();
  text += "Score : " + ScoreText(score) + "\n";
  out.Append(text);
  if (key) AppendSolution(out, exercise);
  total += score;
}

// The series an exercise belongs to, in each of its objects: every line of
// the answer stands alone.
void WriteSeriesJson(json::Writer& writer, const SeriesSpec& spec) {
  writer.Field("commande", "exercices");
  // Written as a string: a reader that keeps JSON numbers as doubles would round seeds above 2^53.
  writer.Field("serie", std::to_string(spec.seed));
  writer.Field("niveau", spec.level);
  writer.Key("sans_zero");
  writer.Bool(spec.conventions.noSubnetZero);
  writer.Key("liaisons_31");
  writer.Bool(spec.conventions.links31);
  writer.Key("ordre_saisi");
  writer.Bool(spec.conventions.inputOrder);
}

// The solution's lines, as the text answer writes them.
void WriteSolutionJson(json::Writer& writer, const Exercise& exercise) {
  std::string lines;
  AppendStepsText(lines, exercise.solution, "");
  writer.Key("solution");
  writer.BeginArray();
  // Cuts the text at its newlines: "a\nbc\n" gives "a" (0 to 1), then "bc" (2 to 4), and stops at
  // 5. The last line must end with a newline too, or end would be npos and end + 1 would wrap to
  // 0, starting over.
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = lines.find('\n', at);
    writer.String(std::string_view(lines).substr(at, end - at));
    at = end + 1;
  }
  writer.EndArray();
}

// One exercise: its fields with their answers, with the solution when the key
// is asked, and the learner's marks when there are answers.
void AppendExerciseJson(Output& out, const Request& request, const Exercise& exercise,
                        std::span<const std::string> answers, const ExerciseMark* mark) {
  // mark decides the form: when it is null, answers is never read and may be empty.
  std::string text;
  json::Writer writer(text, json::Layout::OneLine);
  writer.BeginObject();
  WriteSeriesJson(writer, request.spec);
  writer.Field("numero", exercise.number);
  writer.Field("type", IdOf(exercise.kind));
  writer.Field("nom", NameOf(exercise.kind));
  writer.Field("enonce", exercise.statement);
  writer.Key("champs");
  writer.BeginArray();
  for (std::size_t i = 0; i < exercise.fields.size(); ++i) {
    const Field& field = exercise.fields[i];
    writer.BeginObject();
    writer.Field("champ", field.id);
    writer.Field("libelle", field.label);
    // Once answers are marked, the right ones are held back unless the key is asked.
    if (!mark || request.key) writer.Field("reponse", field.answer);
    if (mark) {
      if (const std::string_view typed = TrimBlanks(answers[i]); !typed.empty()) writer.Field("donnee", typed);
      writer.Key("juste");
      writer.Bool(mark->fields[i].right);
      if (!mark->fields[i].diagnosis.empty()) writer.Field("erreur", mark->fields[i].diagnosis);
    }
    writer.EndObject();
  }
  writer.EndArray();
  if (mark) {
    if (!mark->note.empty()) writer.Field("note", mark->note);
    writer.Field("justes", mark->Scored().right);
    writer.Field("demandes", mark->Scored().asked);
  }
  if (request.key) WriteSolutionJson(writer, exercise);
  writer.EndObject();
  text += '\n';
  out.Append(text);
}

// Carries the series' fields but no "numero", which tells this last line from those of the
// exercises.
void AppendScoreJson(Output& out, const Request& request, const Score& total) {
  std::string text;
  json::Writer writer(text, json::Layout::OneLine);
  writer.BeginObject();
  WriteSeriesJson(writer, request.spec);
  writer.Field("justes", total.right);
  writer.Field("demandes", total.asked);
  writer.EndObject();
  text += '\n';
  out.Append(text);
}

// The whole of a file, or of standard input for "-"; a message when it
// cannot be read.
std::variant<std::string, std::string> ReadAll(const Io& io, std::string_view name) {
  // Both alternatives are strings, so only the index tells them apart: 0 is the text, 1 the
  // message. Callers must test index() and not the type.
  const bool isStdin = name == "-";
  const int fd = isStdin ? io.in : open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::variant<std::string, std::string>(std::in_place_index<1>, ReadFailure(name, errno));
  std::string text;
  char buffer[1 << 16];
  int error = 0;
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Kept aside at once, since the close below may change errno.
    if (got < 0) error = errno;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  // Standard input was not opened here and stays open.
  if (!isStdin) close(fd);
  if (error != 0) return std::variant<std::string, std::string>(std::in_place_index<1>, ReadFailure(name, error));
  return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

// An answer line: `NUMÉRO.CHAMP = VALEUR`; any other line (a statement
// copied with its lines to fill in, a comment) is skipped.
struct AnswerLine {
  std::uint64_t number;
  // Both views point into the text being read, which must outlive them.
  std::string_view field;
  std::string_view value;
};

std::optional<AnswerLine> ReadAnswerLine(std::string_view line) {
  line = TrimBlanks(line);
  const std::size_t dot = line.find('.');
  const std::size_t equals = line.find('=');
  if (dot == std::string_view::npos || equals == std::string_view::npos || dot > equals) return std::nullopt;
  const auto number = ReadNumber(line.substr(0, dot));
  const std::string_view field = TrimBlanks(line.substr(dot + 1, equals - dot - 1));
  // The blank test skips lines such as "3. a = b", where a title's number comes first. line[dot +
  // 1] exists, as the "=" lies beyond the dot.
  if (!number || field.empty() || IsBlank(line[dot + 1]) || field.find(' ') != std::string_view::npos)
    return std::nullopt;
  // An empty value still makes an answer line, so a line left blank counts as given.
  return AnswerLine{*number, field, TrimBlanks(line.substr(equals + 1))};
}

using Answers = std::vector<std::vector<std::string>>;

// Each exercise's answers in its fields' order; a message for a line that
// names no field of the series, or one already answered.
std::variant<Answers, std::string> ReadAnswers(std::string_view text, const std::vector<Exercise>& series) {
  Answers answers;
  // One row for each exercise and one empty string for each field: what no line answers stays
  // empty and is marked as such.
  for (const Exercise& exercise : series) answers.emplace_back(exercise.fields.size());
  // Maps an exercise number and field index to the line that gave it. The answers can't tell this
  // themselves, as an answer may be given empty.
  std::map<std::pair<std::uint64_t, std::size_t>, std::size_t> given;
  for (std::size_t number = 1; !text.empty(); ++number) {
    // A last line without a newline ends at the text's size, and the min below keeps the removal
    // within the text. Skipped lines are counted too, so the numbers in messages match the file.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const auto line = ReadAnswerLine(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line) continue;
    const std::string where = "ligne " + std::to_string(number) + " : ";
    if (line->number < 1 || line->number > series.size())
      return where + "la série n'a pas d'exercice " + std::to_string(line->number) + ".";
    // Relies on exercise n standing at n - 1 in the series, as MarkAnswers does through
    // exercise.number.
    const Exercise& exercise = series[line->number - 1];
    const auto field = std::find_if(exercise.fields.begin(), exercise.fields.end(),
                                    [&](const Field& f) { return f.id == line->field; });
    if (field == exercise.fields.end())
      return where + "l'exercice " + std::to_string(line->number) + " n'a pas de champ " + Quoted(line->field) + ".";
    const auto index = static_cast<std::size_t>(field - exercise.fields.begin());
    // emplace leaves an existing entry alone, so on a duplicate at still holds the first line's
    // number.
    const auto [at, fresh] = given.emplace(std::pair{line->number, index}, number);
    if (!fresh)
      return where + Quoted(FieldName(exercise, *field)) + " est déjà donné ligne " + std::to_string(at->second) + ".";
    // Copied, so the answers no longer depend on the text.
    answers[line->number - 1][index] = std::string(line->value);
  }
  return answers;
}

int MarkAnswers(const Io& io, const Request& request, const std::vector<Exercise>& series) {
  // The file is read and checked in full before the header goes out, so a refusal comes without a
  // half-written answer.
  auto text = ReadAll(io, *request.answers);
  if (text.index() == 1) return Refuse(io, std::get<1>(std::move(text)));
  auto answers = ReadAnswers(std::get<0>(text), series);
  if (const auto* problem = std::get_if<std::string>(&answers)) return Refuse(io, *problem);
  if (!io.json) AppendHeader(io.out, request.spec);
  Score total;
  for (const Exercise& exercise : series) {
    const std::vector<std::string>& given = std::get<Answers>(answers)[static_cast<std::size_t>(exercise.number - 1)];
    if (!io.json) {
      AppendMarks(io.out, exercise, given, request.key, total);
      continue;
    }
    const ExerciseMark mark = Mark(exercise, given);
    // AppendMarks adds to the total by itself; the JSON path has to do it here.
    total += mark.Scored();
    AppendExerciseJson(io.out, request, exercise, given, &mark);
  }
  if (io.json)
    AppendScoreJson(io.out, request, total);
  else
    io.out.Append("\nScore de la série : " + ScoreText(total) + "\n");
  return Finish(io);
}

}  // namespace

// The operands are ignored: the whole request comes from io.options.
int RunExercises(const Io& io, Args) {
  Request request;
  if (auto problem = ReadRequest(io.options, request)) return Refuse(io, std::move(*problem));
  const std::vector<Exercise> series = MakeSeries(request.spec);
  // The answers are marked against a series rebuilt from the same options, so the seed, kinds,
  // level, count and conventions must be those it was first made with.
  if (request.answers) return MarkAnswers(io, request, series);
  if (!io.json) AppendHeader(io.out, request.spec);
  for (const Exercise& exercise : series) {
    // Spares the work of the remaining exercises once the reader has gone or a write has failed.
    if (io.out.Stopped()) break;
    if (io.json)
      AppendExerciseJson(io.out, request, exercise, {}, nullptr);
    else
      AppendExercise(io.out, exercise, request.key);
  }
  return Finish(io);
}

}  // namespace ventrolis::cli
