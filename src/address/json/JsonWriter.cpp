/*
 * Builds JSON text piece by piece at the end of a string the caller owns, and turns French display
 * labels into plain ASCII keys. Every value and every key first goes through BeforeValue, which
 * decides on the comma and line break from the innermost entry of levels_. Begin calls push an
 * entry and End calls pop it, so they must be paired by the caller: nothing here checks the
 * nesting. KeyOf stands apart and shares no state with the writer.
 */
#include "address/json/JsonWriter.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ventrolis::json {

void Writer::NewLine(std::size_t depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

// A value starts after a key, or as the next element of its array: a comma
// before all but the first, and in the indented layout a line of its own.
void Writer::BeforeValue() {
  // The key has already written the comma and the line break, so its value adds neither. Reading
  // and clearing the flag in one step lets the next key or element get its own separator.
  if (std::exchange(afterKey_, false)) return;
  if (levels_.empty()) return;
  Level& level = levels_.back();
  // In the indented layout a line break follows the comma, so a space there would trail at the end
  // of the line.
  if (!level.empty) out_ += level.oneLine || layout_ == Layout::OneLine ? ", " : ",";
  if (layout_ == Layout::Indented && !level.oneLine) NewLine(levels_.size());
  level.empty = false;
}

void Writer::Close(char bracket) {
  // Needs an open level, since back() on an empty vector is undefined.
  const Level level = levels_.back();
  levels_.pop_back();
  // The level is popped first, so the bracket lines up with the line that opened it. An empty
  // object or array stays `{}` or `[]`.
  if (layout_ == Layout::Indented && !level.oneLine && !level.empty) NewLine(levels_.size());
  out_ += bracket;
}

void Writer::BeginObject() {
  BeforeValue();
  out_ += '{';
  // An object inside a one-line array inherits oneLine, otherwise it would break the line its
  // parent must keep.
  levels_.push_back({levels_.empty() ? false : levels_.back().oneLine, true});
}

void Writer::EndObject() { Close('}'); }

void Writer::BeginArray(bool oneLine) {
  BeforeValue();
  out_ += '[';
  levels_.push_back({oneLine || (!levels_.empty() && levels_.back().oneLine), true});
}

void Writer::EndArray() { Close(']'); }

void Writer::Key(std::string_view key) {
  BeforeValue();
  out_ += '"';
  AppendEscaped(out_, key);
  out_ += "\": ";
  afterKey_ = true;
}

void Writer::String(std::string_view text) {
  BeforeValue();
  out_ += '"';
  AppendEscaped(out_, text);
  out_ += '"';
}

void Writer::Number(std::int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void Writer::Unsigned(std::uint64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void Writer::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void Writer::Null() {
  BeforeValue();
  out_ += "null";
}

void Writer::NumberText(std::string_view text) {
  BeforeValue();
  out_ += text;
}

void AppendEscaped(std::string& out, std::string_view text) {
  constexpr std::string_view Hex = "0123456789abcdef";
  // Start of the run not copied yet, so ordinary text is appended in whole runs. For `a"b`, the
  // quote at 1 flushes `a` and sets plain to 2, and the last append writes `b`.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        out += "\\u00";
        out += Hex[c >> 4];
        out += Hex[c & 0xF];
    }
  }
  out.append(text.substr(plain));
}

namespace {

// The Latin letters with accents that French labels use, in UTF-8, and the
// letters they lose them to.
struct Accented {
  std::string_view utf8;
  std::string_view plain;
};
constexpr std::array<Accented, 30> AccentedLetters{{
    {"à", "a"},  {"â", "a"},  {"ä", "a"}, {"ç", "c"}, {"é", "e"},  {"è", "e"},  {"ê", "e"}, {"ë", "e"},
    {"î", "i"},  {"ï", "i"},  {"ô", "o"}, {"ö", "o"}, {"ù", "u"},  {"û", "u"},  {"ü", "u"}, {"ÿ", "y"},
    {"œ", "oe"}, {"æ", "ae"}, {"À", "a"}, {"Â", "a"}, {"Ç", "c"},  {"É", "e"},  {"È", "e"}, {"Ê", "e"},
    {"Î", "i"},  {"Ô", "o"},  {"Ù", "u"}, {"Û", "u"}, {"Œ", "oe"}, {"Æ", "ae"},
}};

}  // namespace

// « N° 2 » gives `n_2`: the two bytes of the degree sign and the blank only set gap, and the 2
// then writes a single `_`. A label without any usable character gives an empty key.
std::string KeyOf(std::string_view label) {
  if (label == "#") return "numero";
  std::string key;
  bool gap = false;
  const auto append = [&](std::string_view letters) {
    if (gap && !key.empty()) key += '_';
    gap = false;
    key += letters;
  };
  for (std::size_t i = 0; i < label.size();) {
    const char c = label[i];
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      append({&label[i], 1});
      ++i;
      continue;
    }
    if (c >= 'A' && c <= 'Z') {
      const char lower = static_cast<char>(c - 'A' + 'a');
      append({&lower, 1});
      ++i;
      continue;
    }
    const std::string_view rest = label.substr(i);
    const auto* letter = std::find_if(AccentedLetters.begin(), AccentedLetters.end(),
                                      [&](const Accented& a) { return rest.starts_with(a.utf8); });
    if (letter != AccentedLetters.end()) {
      append(letter->plain);
      i += letter->utf8.size();
      continue;
    }
    // An unknown UTF-8 letter is skipped byte by byte. Its continuation bytes match neither the
    // ASCII tests nor the table, whose entries all start with a lead byte.
    gap = true;
    ++i;
  }
  return key;
}

}  // namespace ventrolis::json
