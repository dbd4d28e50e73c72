// The JSON writer: both layouts byte for byte, RFC 8259 escaping checked by
// reading the text back with nlohmann's parser, and the rule that turns the
// answers' labels into keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "address/json/JsonWriter.h"

namespace ventrolis::json {
namespace {

// Both layout tests write this one tree, so their expected texts differ only by layout. It covers
// a string and a number, a filled array, an empty one that must stay "[]", an array asked for on
// one line, and a nested object.
void WriteSample(Writer& writer) {
  writer.BeginObject();
  writer.Field("commande", "info");
  writer.Field("prefixe", 20);
  writer.Key("zones");
  writer.BeginArray();
  writer.String("a");
  writer.String("b");
  writer.EndArray();
  writer.Key("vide");
  writer.BeginArray();
  writer.EndArray();
  writer.Key("plage");
  // The true argument keeps this array on one line in the indented layout, where "zones" puts each
  // item on its own line.
  writer.BeginArray(true);
  writer.String("10.0.0.1");
  writer.String("10.0.0.9");
  writer.EndArray();
  writer.Key("objet");
  writer.BeginObject();
  writer.Key("oui");
  writer.Bool(true);
  writer.EndObject();
  writer.EndObject();
}

TEST(JsonWriter, OneLineLayoutSeparatesPartsWithASpace) {
  std::string out;
  Writer writer(out, Layout::OneLine);
  WriteSample(writer);
  EXPECT_EQ(
      out, R"({"commande": "info", "prefixe": 20, "zones": ["a", "b"], "vide": [], "plage": ["10.0.0.1", "10.0.0.9"], )"
           R"("objet": {"oui": true}})");
}

TEST(JsonWriter, IndentedLayoutPutsEachValueOnItsLineButOneLineArrays) {
  std::string out;
  Writer writer(out, Layout::Indented);
  WriteSample(writer);
  EXPECT_EQ(out, R"({
  "commande": "info",
  "prefixe": 20,
  "zones": [
    "a",
    "b"
  ],
  "vide": [],
  "plage": ["10.0.0.1", "10.0.0.9"],
  "objet": {
    "oui": true
  }
})");
}

TEST(JsonWriter, EscapesQuotesBackslashesAndEveryControlCharacter) {
  std::string text = "\"\\/é\n\t\r\b\f\x7f";
  // Appending char by char gets the zero byte into the text; a C string literal would end there.
  for (char c = 0; c < 0x20; ++c) text += c;
  std::string out;
  Writer writer(out, Layout::OneLine);
  writer.String(text);
  EXPECT_TRUE(out.starts_with(R"("\"\\/é\n\t\r\b\f)"
                              "\x7f"
                              R"(\u0000\u0001)"))
      << out;
  // Plain char may be signed, which would make the bytes of é negative and thus below 0x20; hence
  // the cast.
  for (const char c : out) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << "raw control byte in " << out;
  EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), text);
}

TEST(JsonWriter, KeysFromLabels) {
  const std::pair<const char*, const char*> cases[] = {
      {"Espace d'adressage", "espace_d_adressage"},
      {"Sous-réseaux /64", "sous_reseaux_64"},
      {"#", "numero"},
      {"Première adresse", "premiere_adresse"},
      {"Réservées", "reservees"},
      {"État", "etat"},
      {"  Zone DNS inverse ", "zone_dns_inverse"},
      {"Machines (RFC 3021)", "machines_rfc_3021"},
      {"Cœur", "coeur"},
  };
  // A run of other characters gives one underscore and none is left at the ends: "Sous-réseaux
  // /64" becomes "sous_reseaux_64".
  for (const auto& [label, key] : cases) EXPECT_EQ(KeyOf(label), key) << label;
}

}  // namespace
}  // namespace ventrolis::json
