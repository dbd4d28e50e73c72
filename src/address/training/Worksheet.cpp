/*
 * Turns a series of exercises into two texts: a printable HTML page and a semicolon-separated
 * table of marks. The page builder walks the series twice through one small writer that appends to
 * a shared string, first with blank answer cells, then with the answers and each solution's steps.
 * The table builder marks each exercise once, adds its score to a running total and writes one
 * line per field, so the total line comes last.
 */
#include "address/training/Worksheet.h"

#include "address/training/Marking.h"
#include "address/training/Series.h"

namespace ventrolis::training {

namespace {

// The page's look, in the subset of CSS that browsers and Qt's rich text
// both read: the answer cells framed and left blank, the key from a new page.
struct StyleRule {
  std::string_view selector;
  std::string_view declarations;
};
constexpr StyleRule Style[] = {
    {"body", "font-family: sans-serif; font-size: 11pt"},
    {"h1", "font-size: 16pt"},
    {"h2", "font-size: 12pt; margin-top: 14pt"},
    {"td", "padding: 4px"},
    {"td.blank", "width: 60%"},
    {"code", "font-family: monospace"},
    {".key", "page-break-before: always"},
};

// The closing "; }" ends the last declaration, so the table's strings carry no final semicolon.
std::string StyleSheet() {
  std::string sheet;
  for (const StyleRule& rule : Style) {
    sheet += rule.selector;
    sheet += " { ";
    sheet += rule.declarations;
    sheet += "; }\n";
  }
  return sheet;
}

// Holds references only, so the string and the setter must outlive it. Its methods append in call
// order, so calls follow the order of the page.
struct Page {
  std::string& out;
  const TextSetter& set;

  // The setter runs before the escaping, so markup characters it returns are escaped too. An empty
  // setter leaves the text as it is.
  std::string Text(std::string_view text) const { return EscapeHtml(set ? set(text) : std::string(text)); }
  void Element(std::string_view tag, std::string_view text) {
    out.append("<").append(tag).append(">").append(Text(text)).append("</").append(tag).append(">\n");
  }
  void Heading(const Exercise& exercise) {
    Element("h2", std::to_string(exercise.number) + ". " + std::string(NameOf(exercise.kind)));
    Element("p", exercise.statement);
  }
  // A row a field: its label, then the room to answer or the key.
  void Fields(const Exercise& exercise, bool key) {
    out += Tag("table",
               {{"class", "answers"}, {"border", "1"}, {"cellspacing", "0"}, {"cellpadding", "10"}, {"width", "100%"}});
    out += '\n';
    for (const Field& field : exercise.fields) {
      out += "<tr><td>" + Text(field.label) + "</td>" + Tag("td", {{"class", "blank"}, {"width", "60%"}});
      // The entity is markup already, so it goes in without passing through Text.
      out += key ? Text(field.answer) : std::string("&nbsp;");
      out += "</td></tr>\n";
    }
    out += "</table>\n";
  }
};

// A CSV field quoted when it holds the separator, a quote or a line break.
std::string CsvField(std::string_view text) {
  // Quotes inside are doubled: a"b;c becomes "a""b;c".
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string WorksheetHtml(const SeriesSpec& spec, const std::vector<Exercise>& series, std::string_view date,
                          const TextSetter& set) {
  std::string out;
  Page page{out, set};
  const std::string title = SeriesTitle(spec) + " — Ventrolis";
  out += Tag("!DOCTYPE", {{"html", {}}}) + '\n';
  out += Tag("html", {{"lang", "fr"}}) + "\n<head>\n" + Tag("meta", {{"charset", "utf-8"}});
  out += "\n<title>" + page.Text(title) + "</title>\n<style>\n" + StyleSheet() + "</style>\n</head>\n<body>\n";
  page.Element("h1", title);
  page.Element("p", SeriesDescription(spec));
  page.Element("p", std::string(date));
  for (const Exercise& exercise : series) {
    page.Heading(exercise);
    page.Fields(exercise, false);
  }
  // The div holds the key's heading alone; its class starts the new page, and the solutions follow
  // outside it.
  out += Tag("div", {{"class", "key"}}) + '\n';
  page.Element("h1", "Corrigé — " + title);
  out += "</div>\n";
  for (const Exercise& exercise : series) {
    page.Heading(exercise);
    page.Fields(exercise, true);
    out += StepsHtml(exercise.solution, set);
  }
  out += "</body>\n</html>\n";
  return out;
}

std::string MarksCsv(const std::vector<Exercise>& series, const std::vector<std::vector<std::string>>& answers) {
  std::string csv(MarksCsvColumns);
  csv += '\n';
  Score total;
  for (std::size_t e = 0; e < series.size(); ++e) {
    const Exercise& exercise = series[e];
    // Answers pair with exercises by position; a list that is too short gives an empty one, which
    // is still marked and counted in the total.
    const std::vector<std::string> given = e < answers.size() ? answers[e] : std::vector<std::string>{};
    const ExerciseMark mark = Mark(exercise, given);
    total += mark.Scored();
    for (std::size_t i = 0; i < exercise.fields.size(); ++i) {
      const Field& field = exercise.fields[i];
      // Relies on Mark giving at least one entry per field, in field order.
      const FieldMark& marked = mark.fields[i];
      csv += std::to_string(exercise.number) + ';' + std::string(IdOf(exercise.kind)) + ';' + field.id + ';' +
             CsvField(i < given.size() ? given[i] : std::string()) + ';' + (marked.right ? "oui" : "non") + ';' +
             CsvField(marked.diagnosis) + ';' + CsvField(field.answer) + '\n';
    }
  }
  // Four separators put the score in the fifth of the seven columns, under "Juste".
  csv += "Score;;;;" + ScoreText(total) + ";;\n";
  return csv;
}

}  // namespace ventrolis::training
