// JSON (RFC 8259) written as it is made, appended to a buffer: one line for a
// command's answer (`{"commande": "info", "adresse": "10.0.0.1"}`, ": " and
// ", " between parts), or indented by two spaces a level for a file, each
// value on its own line but the arrays asked to stay on one. Texts are UTF-8
// and written as they are, but for the quote, the backslash and the control
// characters, which are escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolis::json {

enum class Layout { OneLine, Indented };

class Writer {
 public:
  Writer(std::string& out, Layout layout) : out_(out), layout_(layout) {}

  void BeginObject();
  void EndObject();
  // An array on one line even in the indented layout: `["a", "b"]`.
  void BeginArray(bool oneLine = false);
  void EndArray();
  // Inside an object, each value follows its key.
  void Key(std::string_view key);

  void String(std::string_view text);
  void Number(std::int64_t value);
  void Unsigned(std::uint64_t value);
  void Bool(bool value);
  void Null();
  // A number as its text was read (`1.50e3`), which must be a JSON number.
  void NumberText(std::string_view text);

  // `"key": value` in one call, for the common case.
  void Field(std::string_view key, std::string_view text) {
    Key(key);
    String(text);
  }
  void Field(std::string_view key, std::int64_t value) {
    Key(key);
    Number(value);
  }

 private:
  struct Level {
    bool oneLine = false;
    bool empty = true;
  };
  void BeforeValue();
  void Close(char bracket);
  void NewLine(std::size_t depth);

  std::string& out_;
  Layout layout_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// The text between quotes, escaped: `"`, `\`, and U+0000 to U+001F (as \n,
// \t, \r, \b, \f or \u00XX).
void AppendEscaped(std::string& out, std::string_view text);

// A label of the text answer as a JSON key: lower case, accents dropped,
// every run of other characters than a-z and 0-9 one `_`, none at either end
// (« Espace d'adressage » gives `espace_d_adressage`); « # » gives `numero`.
std::string KeyOf(std::string_view label);

}  // namespace ventrolis::json
