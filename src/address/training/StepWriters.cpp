/*
 * Renders a solution by visiting its steps in order with one of two function objects, one for
 * plain text and one for HTML, each appending to a string it holds by reference. Both have one
 * overload per alternative of Step, so a new kind of step needs an overload in each before the
 * visits compile. The group and width helpers work on plain strings. In HTML, texts taken from the
 * steps go through the setter and the escaping, while the tags are added around them afterwards.
 */
#include "address/training/StepWriters.h"

#include <algorithm>
#include <cstdio>

#include "address/text/Chars.h"
#include "address/training/AnswerText.h"

namespace ventrolis::training {

namespace {

// Characters, not bytes: labels and cells are padded to line up.
std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  // Each pass moves on by the byte length of one character, so « réseau » counts as 6 although
  // UTF-8 stores it in 7 bytes.
  for (std::size_t i = 0; i < text.size(); i += CharacterAt(text, i).size()) ++width;
  return width;
}

std::string Padded(std::string_view text, std::size_t width) {
  // The min keeps the unsigned subtraction from wrapping when the text is already wider than the
  // column; it then gets no padding.
  return std::string(text) + std::string(width - std::min(width, Width(text)), ' ');
}

std::string RoleLetters(const BitRoles& roles) {
  std::string letters;
  for (std::size_t bit = 0; bit < roles.size(); ++bit) {
    if (bit > 0 && bit % 8 == 0) letters += '.';
    letters += roles[bit].Letter;
  }
  return letters;
}

// The markers go around the run of zero groups: with runStart 2 and runLength 3, one opens before
// group 2 and the other closes after group 4. A runLength of 0 writes neither.
std::string GroupsText(const GroupsStep& step, std::string_view runOpen, std::string_view runClose) {
  std::string text;
  for (int group = 0; group < 8; ++group) {
    if (group > 0) text += ' ';
    if (step.runLength > 0 && group == step.runStart) text += runOpen;
    // Four characters hold one group in hexadecimal. There is no terminator, so the append relies
    // on the length WriteGroup returns.
    char digits[4];
    text.append(digits, WriteGroup(digits, step.address.Group(group)));
    if (step.runLength > 0 && group == step.runStart + step.runLength - 1) text += runClose;
  }
  return text;
}

struct TextWriter {
  std::string& out;
  std::string_view indent;

  void Line(std::string_view text) {
    out += indent;
    out += text;
    out += '\n';
  }
  void operator()(const TextStep& step) { Line(step.text); }
  void operator()(const BitsStep& step) {
    std::size_t width = 0;
    for (const BitsStep::Line& line : step.lines) width = std::max(width, Width(line.label));
    for (const BitsStep::Line& line : step.lines) Line(Padded(line.label, width + 2) + DottedBits(line.value));
    // The letters get a blank label of the same width, which sets each one under the bit it
    // describes.
    Line(std::string(width + 2, ' ') + RoleLetters(step.roles));
  }
  void operator()(const ListStep& step) {
    std::string items;
    for (std::size_t i = 0; i < step.items.size(); ++i) {
      // A marked of -1 equals no index, so no item is bracketed.
      const bool marked = static_cast<int>(i) == step.marked;
      if (i > 0) items += ", ";
      items += marked ? "[" + step.items[i] + "]" : step.items[i];
    }
    Line(step.title + " : " + items);
  }
  void operator()(const TableStep& step) {
    // Widths cover the headings and all the rows before a line is written. Each row must have as
    // many cells as there are columns, since cells and widths share an index.
    std::vector<std::size_t> widths(step.columns.size());
    for (std::size_t c = 0; c < widths.size(); ++c) {
      widths[c] = Width(step.columns[c]);
      for (const auto& row : step.rows) widths[c] = std::max(widths[c], Width(row[c]));
    }
    const auto row = [&](const std::vector<std::string>& cells) {
      std::string line;
      // The last cell is not padded, which avoids trailing spaces.
      for (std::size_t c = 0; c < cells.size(); ++c)
        line += c + 1 < cells.size() ? Padded(cells[c], widths[c] + 2) : cells[c];
      Line(line);
    };
    row(step.columns);
    for (const auto& cells : step.rows) row(cells);
  }
  void operator()(const GroupsStep& step) { Line("groupes : " + GroupsText(step, "[", "]")); }
};

std::string Hex(TColor color) {
  // Room for the hash, six digits and the terminator. The 24-bit mask below keeps the number to
  // six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

struct HtmlWriter {
  std::string& out;
  const TextSetter& set;

  // An empty std::function throws when called, so it is tested first and the text is then used
  // unchanged.
  std::string Set(std::string_view text) const { return EscapeHtml(set ? set(text) : std::string(text)); }

  void operator()(const TextStep& step) { out += "<p>" + Set(step.text) + "</p>\n"; }
  // The bits of a line each coloured by their role, in groups of eight.
  std::string Bits(std::uint32_t value, const BitRoles& roles, bool letters) const {
    std::string cells;
    for (int bit = 0; bit < 32; ++bit) {
      if (bit > 0 && bit % 8 == 0) cells += '.';
      const BitRole& role = roles[static_cast<std::size_t>(bit)];
      // Bit 0 is the leftmost, so it is read by shifting right 31 places, and bit 31 by shifting
      // none. When letters are wanted the value is not looked at, which is why the last row of the
      // table passes 0.
      const char shown = letters ? role.Letter : ((value >> (31 - bit) & 1u) ? '1' : '0');
      cells += Tag("span", {{"style", "color:" + Hex(role.Color)}});
      cells += shown;
      cells += "</span>";
    }
    return cells;
  }
  void operator()(const BitsStep& step) {
    out += Tag("table", {{"class", "bits"}}) + "\n";
    for (const BitsStep::Line& line : step.lines)
      out += "<tr><td>" + Set(line.label) + "</td><td><code>" + Bits(line.value, step.roles, false) +
             "</code></td></tr>\n";
    out += "<tr><td></td><td><code>" + Bits(0, step.roles, true) + "</code></td></tr>\n</table>\n";
  }
  void operator()(const ListStep& step) {
    std::string items;
    for (std::size_t i = 0; i < step.items.size(); ++i) {
      const std::string item = Set(step.items[i]);
      if (i > 0) items += ", ";
      items += static_cast<int>(i) == step.marked ? "<b>" + item + "</b>" : item;
    }
    out += "<p>" + Set(step.title + " :") + " " + items + "</p>\n";
  }
  void operator()(const TableStep& step) {
    out += Tag("table", {{"class", "plan"}}) + "\n<tr>";
    for (const std::string& column : step.columns) out += "<th>" + Set(column) + "</th>";
    out += "</tr>\n";
    for (const auto& row : step.rows) {
      out += "<tr>";
      for (const std::string& cell : row) out += "<td>" + Set(cell) + "</td>";
      out += "</tr>\n";
    }
    out += "</table>\n";
  }
  void operator()(const GroupsStep& step) {
    // The groups text already contains its bold tags, so it is added without Set, which would
    // escape them.
    out += "<p>" + Set("groupes :") + " <code>" + GroupsText(step, "<b>", "</b>") + "</code></p>\n";
  }
};

}  // namespace

void AppendStepsText(std::string& out, const Solution& steps, std::string_view indent) {
  TextWriter writer{out, indent};
  for (const Step& step : steps) std::visit(writer, step);
}

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // One pass over the source means the ampersands written by a replacement are not escaped a
  // second time.
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Names and values are copied as they stand; a value that may hold quotes or special characters
// has to be escaped by the caller.
std::string Tag(std::string_view name, std::initializer_list<HtmlAttribute> attributes) {
  std::string tag(1, '<');
  tag += name;
  for (const HtmlAttribute& attribute : attributes) {
    tag += ' ';
    tag += attribute.name;
    if (attribute.value.empty()) continue;
    tag += "=\"";
    tag += attribute.value;
    tag += '"';
  }
  return tag += '>';
}

std::string StepsHtml(const Solution& steps, const TextSetter& set) {
  std::string out;
  HtmlWriter writer{out, set};
  for (const Step& step : steps) std::visit(writer, step);
  return out;
}

}  // namespace ventrolis::training
