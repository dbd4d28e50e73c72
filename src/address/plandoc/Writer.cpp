/*
 * Serialises a document in one recursive pass, appending to a single string through one JSON
 * writer. WriteDocument opens the outer object and calls WriteBlock for each root, which calls
 * itself for the children. Unknown keys go through WriteExtras to WriteKeptValue, which parses the
 * kept text and replays the parser's events into the same writer, so they take the indentation of
 * their new place. The order of the calls is the order of the keys in the file, so moving one
 * changes the bytes of every file that has that key.
 */
#include "address/plandoc/Writer.h"

#include <nlohmann/json.hpp>

namespace ventrolis::plandoc {

namespace {

using Json = nlohmann::json;

// Replays a kept value's JSON into the writer.
class Replay : public nlohmann::json_sax<Json> {
 public:
  explicit Replay(json::Writer& writer) : writer_(writer) {}
  bool null() override {
    writer_.Null();
    return true;
  }
  bool boolean(bool value) override {
    writer_.Bool(value);
    return true;
  }
  // The parser reports negative integers here and the others through number_unsigned.
  bool number_integer(number_integer_t value) override {
    writer_.Number(value);
    return true;
  }
  bool number_unsigned(number_unsigned_t value) override {
    writer_.Unsigned(value);
    return true;
  }
  // The source text is written, not the parsed double, so 1.10 does not turn into 1.1. Integers
  // too large for 64 bits, such as 18446744073709551616, also arrive here and keep their digits.
  bool number_float(number_float_t, const string_t& text) override {
    writer_.NumberText(text);
    return true;
  }
  bool string(string_t& value) override {
    writer_.String(value);
    return true;
  }
  // JSON text has no binary values; the override exists because the base class requires it.
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    writer_.BeginObject();
    return true;
  }
  bool key(string_t& key) override {
    writer_.Key(key);
    return true;
  }
  bool end_object() override {
    writer_.EndObject();
    return true;
  }
  bool start_array(std::size_t) override {
    writer_.BeginArray();
    return true;
  }
  bool end_array() override {
    writer_.EndArray();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  json::Writer& writer_;
};

void WriteExtras(json::Writer& writer, const std::vector<Extra>& extras) {
  for (const Extra& extra : extras) {
    writer.Key(extra.key);
    WriteKeptValue(writer, extra.json);
  }
}

void WriteRanges(json::Writer& writer, std::string_view key, bool v6, const std::vector<AddressRange>& ranges) {
  if (ranges.empty()) return;
  writer.Key(key);
  writer.BeginArray();
  for (const AddressRange& range : ranges) {
    writer.BeginArray(true);
    writer.String(AddressText(v6, range.first));
    writer.String(AddressText(v6, range.last));
    writer.EndArray();
  }
  writer.EndArray();
}

// A missing key stands for the active state, VLAN 0 or a block that is not fixed; changing a
// default here would change what existing files mean.
void WriteBlock(json::Writer& writer, const Block& block) {
  const bool v6 = block.net.v6;
  writer.BeginObject();
  writer.Field("prefixe", NetText(block.net));
  if (!block.name.empty()) writer.Field("nom", block.name);
  if (block.state != State::Active) writer.Field("etat", StateKey(block.state));
  if (block.vlan != 0) writer.Field("vlan", block.vlan);
  if (block.gateway) writer.Field("passerelle", AddressText(v6, *block.gateway));
  WriteRanges(writer, "dhcp", v6, block.dhcp);
  WriteRanges(writer, "reservees", v6, block.reserved);
  if (!block.note.empty()) writer.Field("note", block.note);
  if (block.fixed) {
    writer.Key("fige");
    writer.Bool(true);
  }
  if (!block.children.empty()) {
    writer.Key("blocs");
    writer.BeginArray();
    // Nothing is sorted here: address order comes from the order of the children in the document.
    for (const Block& child : block.children) WriteBlock(writer, child);
    writer.EndArray();
  }
  WriteExtras(writer, block.extras);
  writer.EndObject();
}

}  // namespace

// Writes one value, so the caller must have written its key first, and the text must be complete
// JSON: events replayed before a parse error stay in the output.
void WriteKeptValue(json::Writer& writer, std::string_view json) {
  Replay replay(writer);
  Json::sax_parse(json.begin(), json.end(), &replay);
}

std::string WriteDocument(const Document& document) {
  std::string out;
  // Only an estimate to limit reallocations: 1000 blocks reserve 64128 bytes, and longer output
  // still grows the string.
  out.reserve(CountBlocks(document.roots) * 64 + 128);
  json::Writer writer(out, json::Layout::Indented);
  writer.BeginObject();
  writer.Field("format", FormatName);
  writer.Field("version", FormatVersion);
  if (!document.title.empty()) writer.Field("titre", document.title);
  // Written even without roots, as an empty array, unlike the children of a block.
  writer.Key("reseaux");
  writer.BeginArray();
  for (const Block& root : document.roots) WriteBlock(writer, root);
  writer.EndArray();
  WriteExtras(writer, document.extras);
  writer.EndObject();
  out += '\n';
  return out;
}

}  // namespace ventrolis::plandoc
