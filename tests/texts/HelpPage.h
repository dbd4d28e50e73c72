// Reading the help page as its reader sees it: the text without its tags, and
// the worked examples it marks with data-exemple attributes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ventrolis::help {

inline constexpr const char* NoBreakSpace = "\u00A0";
inline constexpr const char* NarrowNoBreakSpace = "\u202F";

std::string ReadFile(const std::string& path);

// The text of a piece of HTML: comments and tags dropped, the entities the
// page uses decoded.
std::string TextOf(const std::string& html);
// The sentences of our own: TextOf without the program's quoted texts
// (class "ui"), code, keys, preformatted blocks and the style sheet, one
// block (paragraph, list item, cell) a line.
std::string ProseOf(const std::string& html);

using Values = std::map<std::string, std::string>;

// One element marked data-exemple="kind", with its data-entree and
// data-resultat lists ("key=value key=value"; '_' in a value stands for a
// space, and the page's entities are decoded) and its own HTML.
struct Example {
  std::string kind;
  Values input;
  Values expected;
  std::string html;
};
std::vector<Example> ExamplesOf(const std::string& html);

// The lines of the first <pre> block of a piece of HTML, entities decoded.
std::vector<std::string> PreLinesOf(const std::string& html);
// The rows of the first table of a piece of HTML, each row's cell texts
// joined by ';' as in a CSV line.
std::vector<std::string> TableLinesOf(const std::string& html);

}  // namespace ventrolis::help
