/*
 * Extracts plain text, prose, examples and the lines of a preformatted block or table from help
 * pages, using regular expressions on the HTML string. ReadFile supplies the bytes, and the other
 * functions keep no state between calls. TextOf is the common last step for prose and table cells.
 * A page without the block or table asked for gives an empty list, while an unreadable file or a
 * malformed example throws std::runtime_error.
 */
#include "HelpPage.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace ventrolis::help {

namespace {

// The search resumes after the inserted text, so a replacement is not itself replaced. An empty
// from would never end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string DecodeEntities(std::string text) {
  text = ReplaceAll(text, "&nbsp;", NoBreakSpace);
  text = ReplaceAll(text, "&#8239;", NarrowNoBreakSpace);
  text = ReplaceAll(text, "&quot;", "\"");
  text = ReplaceAll(text, "&lt;", "<");
  text = ReplaceAll(text, "&gt;", ">");
  // Last, so that "&amp;lt;" becomes the text "&lt;" and not "<".
  return ReplaceAll(text, "&amp;", "&");
}

std::string Without(const std::string& html, const std::string& pattern) {
  return std::regex_replace(html, std::regex(pattern), "");
}

// Reads words such as "a=1_000 b=x=y" as a: "1 000" and b: "x=y"; only the first '=' separates,
// and a repeated name keeps its last value.
Values ValuesOf(const std::string& list) {
  Values values;
  std::istringstream words(list);
  std::string word;
  while (words >> word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) throw std::runtime_error("no '=' in " + word);
    values[word.substr(0, equals)] = DecodeEntities(ReplaceAll(word.substr(equals + 1), "_", " "));
  }
  return values;
}

// A missing attribute and an empty one both give an empty string.
std::string AttributeOf(const std::string& tag, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(tag, match, std::regex(name + "=\"([^\"]*)\""))) return {};
  return match[1];
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string TextOf(const std::string& html) {
  // A block ends its line, so that the cells of a table row do not run together.
  const std::regex block("</?(p|div|li|ul|ol|tr|td|th|table|h[1-6]|figure|figcaption|nav|pre)\\b[^>]*>");
  // Entities are decoded after the tags go, or a written "&lt;p&gt;" would be removed as a tag.
  return DecodeEntities(Without(std::regex_replace(Without(html, "<!--[\\s\\S]*?-->"), block, "\n"), "<[^>]*>"));
}

std::string ProseOf(const std::string& html) {
  std::string prose = Without(html, "<!--[\\s\\S]*?-->");
  for (const char* element : {"style", "title", "pre", "code", "kbd"})
    prose = Without(prose, std::string("<") + element + "\\b[^>]*>[\\s\\S]*?</" + element + ">");
  // [\s\S] is used because '.' does not match a line break. The match stops at the first closing
  // tag, so these spans must hold no inner span.
  prose = Without(prose, "<span class=\"(ui|bits)\">[\\s\\S]*?</span>");
  // A line break of the source is a space between words; blocks end lines.
  std::replace(prose.begin(), prose.end(), '\n', ' ');
  return TextOf(prose);
}

std::vector<Example> ExamplesOf(const std::string& html) {
  std::vector<Example> examples;
  const std::regex start("<(\\w+)\\b([^>]*\\bdata-exemple=\"[^\"]*\"[^>]*)>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), start); it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    const std::string tag = match[2];
    const std::string close = "</" + match[1].str() + ">";
    const std::size_t begin = static_cast<std::size_t>(match.position(0));
    // Takes the first closing tag of the same name, so an example must not contain an element of
    // its own kind.
    const std::size_t end = html.find(close, begin);
    if (end == std::string::npos) throw std::runtime_error("example not closed: " + tag);
    examples.push_back({AttributeOf(tag, "data-exemple"), ValuesOf(AttributeOf(tag, "data-entree")),
                        ValuesOf(AttributeOf(tag, "data-resultat")), html.substr(begin, end + close.size() - begin)});
  }
  return examples;
}

std::vector<std::string> PreLinesOf(const std::string& html) {
  std::smatch match;
  // Only the first <pre> without attributes counts; tags inside it stay in the lines.
  if (!std::regex_search(html, match, std::regex("<pre>([\\s\\S]*?)</pre>"))) return {};
  std::vector<std::string> lines;
  std::istringstream text(DecodeEntities(match[1]));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> TableLinesOf(const std::string& html) {
  std::smatch table;
  if (!std::regex_search(html, table, std::regex("<table[^>]*>([\\s\\S]*?)</table>"))) return {};
  const std::string rows = table[1];
  // Rows and cells match only without attributes.
  const std::regex row("<tr>([\\s\\S]*?)</tr>"), cell("<t[hd]>([\\s\\S]*?)</t[hd]>");
  std::vector<std::string> lines;
  for (auto r = std::sregex_iterator(rows.begin(), rows.end(), row); r != std::sregex_iterator(); ++r) {
    const std::string cells = (*r)[1];
    std::vector<std::string> texts;
    for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c)
      texts.push_back(TextOf((*c)[1]));
    std::string line;
    // Cells "A", "B" and "C" give "A;B;C"; a row with no matching cell gives an empty line.
    for (std::size_t i = 0; i < texts.size(); ++i) line += (i == 0 ? "" : ";") + texts[i];
    lines.push_back(line);
  }
  return lines;
}

}  // namespace ventrolis::help
