// The plan file: a file in the stable form comes back byte for byte, unknown
// keys at every level included; any key order, any block order and defaults
// written out read as the same document; every fault of a file is named with
// its line and path, and a faulty file gives no document at all. The checks
// are compared with a brute-force reference on random small documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "address/plandoc/Reader.h"
#include "address/plandoc/Writer.h"

namespace ventrolis::plandoc {
namespace {

// Every key of the format, both families, three levels, unknown keys of
// every JSON type at every level, in the form the writer gives.
constexpr std::string_view StableFile = R"({
  "format": "ventrolis-plan",
  "version": 1,
  "titre": "Site de Lyon",
  "reseaux": [
    {
      "prefixe": "10.20.0.0/16",
      "nom": "Lyon",
      "blocs": [
        {
          "prefixe": "10.20.0.0/24",
          "nom": "LAN \"bureaux\"; étage 2",
          "etat": "prevu",
          "vlan": 10,
          "passerelle": "10.20.0.1",
          "dhcp": [
            ["10.20.0.100", "10.20.0.199"],
            ["10.20.0.200", "10.20.0.200"]
          ],
          "reservees": [
            ["10.20.0.2", "10.20.0.9"]
          ],
          "note": "ligne 1\nligne 2\tavec tabulation",
          "fige": true,
          "blocs": [
            {
              "prefixe": "10.20.0.0/26",
              "etat": "reserve"
            }
          ],
          "x-script": {
            "vu": [
              1,
              -2,
              2.50e3,
              true,
              null,
              "é"
            ],
            "vide": {}
          }
        },
        {
          "prefixe": "10.20.1.0/24",
          "etat": "obsolete",
          "vlan": 10
        }
      ]
    },
    {
      "prefixe": "2001:db8:0:100::/56",
      "blocs": [
        {
          "prefixe": "2001:db8:0:100::/64",
          "nom": "Wifi",
          "passerelle": "2001:db8:0:100::1",
          "dhcp": [
            ["2001:db8:0:100::1000", "2001:db8:0:100::1fff"]
          ],
          "futur": 12345678901234567890
        }
      ]
    }
  ],
  "ajoute-par": "inventaire.py"
}
)";

// Reads a text that is meant to be accepted. The check looks at the document alone and not at an
// empty fault list, because a warning comes with a document: StableFile itself uses VLAN 10 on two
// IPv4 blocks. The fault messages are gathered beforehand so that a failed read says why.
Document Read(std::string_view text) {
  ReadOutcome outcome = ReadDocument(text);
  std::string faults;
  for (const Fault& fault : outcome.shown) faults += fault.Message("plan.vplan") + "\n";
  // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and so needs a void
  // function. A failed read therefore goes on, and the empty Document below keeps the caller from
  // dereferencing an empty optional.
  EXPECT_TRUE(outcome.document) << faults;
  return outcome.document ? std::move(*outcome.document) : Document{};
}

// The first check compares text, so a change in indentation, key order or number spelling fails
// it. The second compares the parsed values after one more round trip.
TEST(PlanFile, AFileInTheStableFormIsWrittenBackByteForByte) {
  const Document document = Read(StableFile);
  EXPECT_EQ(WriteDocument(document), StableFile);
  EXPECT_EQ(Read(WriteDocument(document)), document);
}

// The round trip above would also pass if reader and writer shared the same mistake, for instance
// two keys swapped on both sides. This test pins the values in memory between the two.
TEST(PlanFile, ValuesAreReadAsWritten) {
  const Document document = Read(StableFile);
  ASSERT_EQ(document.roots.size(), 2u);
  EXPECT_EQ(document.title, "Site de Lyon");
  // An index past the end of a vector is undefined here, which is why the number of roots is
  // asserted first. Further down, at(0) throws instead, and the test then fails without reading
  // out of bounds.
  const Block& lan = document.roots[0].children[0];
  EXPECT_EQ(NetText(lan.net), "10.20.0.0/24");
  EXPECT_EQ(lan.name, "LAN \"bureaux\"; étage 2");
  EXPECT_EQ(lan.state, State::Planned);
  EXPECT_EQ(lan.vlan, 10);
  EXPECT_EQ(AddressText(false, *lan.gateway), "10.20.0.1");
  ASSERT_EQ(lan.dhcp.size(), 2u);
  EXPECT_EQ(RangeText(false, lan.dhcp[1]), "10.20.0.200-10.20.0.200");
  EXPECT_EQ(lan.note, "ligne 1\nligne 2\tavec tabulation");
  EXPECT_TRUE(lan.fixed);
  EXPECT_EQ(lan.children.at(0).state, State::Reserved);
  ASSERT_EQ(lan.extras.size(), 1u);
  EXPECT_EQ(lan.extras[0].key, "x-script");
  EXPECT_EQ(document.extras.at(0).json, "\"inventaire.py\"");
  // The unknown value is spread over several lines in the file but held as one line of JSON, so
  // the writer has to indent it again to give StableFile back. Numbers keep their spelling: 2.50e3
  // does not become 2500, and the long number under "futur" would lose digits if it went through a
  // double.
  EXPECT_EQ(lan.extras[0].json, R"({"vu": [1, -2, 2.50e3, true, null, "é"], "vide": {}})");
  EXPECT_TRUE(document.roots[1].net.v6);
}

TEST(PlanFile, KeyOrderBlockOrderAndDefaultsDoNotChangeTheDocument) {
  const std::string shuffled = R"({"reseaux": [
    {"blocs": [{"fige": false, "etat": "actif", "prefixe": "10.0.1.0/24"}, {"prefixe": "10.0.0.0/24", "note": ""}],
     "avant": [1, {"a": 2}], "prefixe": "10.0.0.0/16"},
    {"prefixe": "2001:DB8:0:0::/48"},
    {"prefixe": "9.0.0.0/8", "dhcp": [["9.0.0.9", "9.0.0.9"], ["9.0.0.2", "9.0.0.3"]]}
  ], "version": 1, "titre": "", "format": "ventrolis-plan"})";
  const Document document = Read(shuffled);
  // Equality after a round trip shows that dropping the defaults from the text (the empty title
  // and note, "fige": false, "etat": "actif") loses nothing: a missing key reads back as the same
  // value.
  EXPECT_EQ(Read(WriteDocument(document)), document);
  EXPECT_EQ(WriteDocument(document), R"({
  "format": "ventrolis-plan",
  "version": 1,
  "reseaux": [
    {
      "prefixe": "9.0.0.0/8",
      "dhcp": [
        ["9.0.0.2", "9.0.0.3"],
        ["9.0.0.9", "9.0.0.9"]
      ]
    },
    {
      "prefixe": "10.0.0.0/16",
      "blocs": [
        {
          "prefixe": "10.0.0.0/24"
        },
        {
          "prefixe": "10.0.1.0/24"
        }
      ],
      "avant": [
        1,
        {
          "a": 2
        }
      ]
    },
    {
      "prefixe": "2001:db8::/48"
    }
  ]
}
)");
}

struct FaultCase {
  const char* blocks;  // the roots' array, one line a root from line 1
  std::size_t line;
  // Goes as deep as the value at fault: a key, an array element such as dhcp[1], or one end of a
  // range such as dhcp[0][1]. When "prefixe" is missing there is no value to point at, and the
  // path stops at the block.
  const char* path;
  // The full reason, compared for equality. It excludes the file name, line and path, which
  // Message puts in front.
  const char* reason;
};

std::string FileOf(std::string_view roots) {
  return std::string(R"({"format": "ventrolis-plan", "version": 1, "reseaux": [)") + "\n" + std::string(roots) + "\n]}";
}

// Each reason of a file's fault, on its own. Lines count from the opening one.
const FaultCase FaultCases[] = {
    {R"({"prefixe": "10.0.1.0/23"})", 2, "reseaux[0].prefixe",
     "10.0.1.0/23 a des bits d'hôte (le bloc est 10.0.0.0/23)"},
    {R"({"prefixe": "2001:db8::1/64"})", 2, "reseaux[0].prefixe",
     "2001:db8::1/64 a des bits d'hôte (le bloc est 2001:db8::/64)"},
    {R"({"prefixe": "10.0.0.0/16", "blocs": [{"prefixe": "10.1.0.0/24"}]})", 2, "reseaux[0].blocs[0].prefixe",
     "10.1.0.0/24 n'est pas dans le bloc parent 10.0.0.0/16"},
    {R"({"prefixe": "10.0.0.0/16", "blocs": [{"prefixe": "2001:db8::/64"}]})", 2, "reseaux[0].blocs[0].prefixe",
     "2001:db8::/64 n'est pas dans le bloc parent 10.0.0.0/16"},
    {R"({"prefixe": "10.0.0.0/16", "blocs": [{"prefixe": "10.0.0.0/16"}]})", 2, "reseaux[0].blocs[0].prefixe",
     "10.0.0.0/16 n'est pas plus petit que le bloc parent 10.0.0.0/16"},
    {"{\"prefixe\": \"10.0.0.0/16\", \"blocs\": [\n{\"prefixe\": \"10.0.0.0/24\"},\n{\"prefixe\": \"10.0.0.128/25\"}]}",
     4, "reseaux[0].blocs[1].prefixe", "10.0.0.128/25 chevauche 10.0.0.0/24 (reseaux[0].blocs[0])"},
    {"{\"prefixe\": \"10.0.0.0/8\"},\n{\"prefixe\": \"10.0.0.0/8\"}", 3, "reseaux[1].prefixe",
     "10.0.0.0/8 chevauche 10.0.0.0/8 (reseaux[0])"},
    {R"({"prefixe": "10.0.0.0/24", "passerelle": "10.0.1.1"})", 2, "reseaux[0].passerelle",
     "la passerelle 10.0.1.1 n'est pas dans le bloc 10.0.0.0/24"},
    {R"({"prefixe": "10.0.0.0/24", "passerelle": "2001:db8::1"})", 2, "reseaux[0].passerelle",
     "la passerelle 2001:db8::1 n'est pas dans le bloc 10.0.0.0/24"},
    {R"({"prefixe": "10.0.0.0/24", "passerelle": "10.0.0.0"})", 2, "reseaux[0].passerelle",
     "la passerelle ne peut pas être l'adresse du réseau"},
    {R"({"prefixe": "2001:db8::/64", "passerelle": "2001:db8::"})", 2, "reseaux[0].passerelle",
     "la passerelle ne peut pas être l'adresse du réseau"},
    {R"({"prefixe": "10.0.0.0/30", "passerelle": "10.0.0.3"})", 2, "reseaux[0].passerelle",
     "la passerelle ne peut pas être l'adresse de broadcast"},
    {R"({"prefixe": "10.0.0.0/24", "passerelle": "10.0.0.256"})", 2, "reseaux[0].passerelle",
     "« 10.0.0.256 » n'est pas une adresse IPv4 : le quatrième octet dépasse 255"},
    {R"({"prefixe": "10.0.0.0/24", "dhcp": [["10.0.0.10", "10.0.0.20"], ["10.0.0.15", "10.0.0.30"]]})", 2,
     "reseaux[0].dhcp[1]", "la plage 10.0.0.15-10.0.0.30 chevauche la plage 10.0.0.10-10.0.0.20"},
    {R"({"prefixe": "10.0.0.0/24", "dhcp": [["10.0.0.10", "10.0.0.20"]], "reservees": [["10.0.0.20", "10.0.0.20"]]})",
     2, "reseaux[0].reservees[0]", "la plage 10.0.0.20-10.0.0.20 chevauche la plage 10.0.0.10-10.0.0.20"},
    {R"({"prefixe": "10.0.0.0/24", "passerelle": "10.0.0.1", "dhcp": [["10.0.0.1", "10.0.0.20"]]})", 2,
     "reseaux[0].dhcp[0]", "la plage 10.0.0.1-10.0.0.20 contient la passerelle 10.0.0.1"},
    {R"({"prefixe": "10.0.0.0/24", "reservees": [["10.0.0.200", "10.0.1.20"]]})", 2, "reseaux[0].reservees[0]",
     "la plage 10.0.0.200-10.0.1.20 n'est pas dans le bloc 10.0.0.0/24"},
    {R"({"prefixe": "10.0.0.0/24", "dhcp": [["10.0.0.0", "10.0.0.20"]]})", 2, "reseaux[0].dhcp[0]",
     "la plage 10.0.0.0-10.0.0.20 contient l'adresse du réseau"},
    {R"({"prefixe": "10.0.0.0/24", "dhcp": [["10.0.0.200", "10.0.0.255"]]})", 2, "reseaux[0].dhcp[0]",
     "la plage 10.0.0.200-10.0.0.255 contient l'adresse de broadcast"},
    {R"({"prefixe": "10.0.0.0/24", "dhcp": [["10.0.0.20", "10.0.0.10"]]})", 2, "reseaux[0].dhcp[0]",
     "la plage 10.0.0.20-10.0.0.10 est à l'envers"},
    {R"({"prefixe": "10.0.0.0/24", "dhcp": [["10.0.0.20"]]})", 2, "reseaux[0].dhcp[0]",
     "une plage est un tableau de deux adresses, la première et la dernière (lu : 1 adresse)"},
    {R"({"prefixe": "10.0.0.0/24", "vlan": 5000})", 2, "reseaux[0].vlan",
     "le VLAN doit être un entier de 1 à 4094 (lu : 5000)"},
    {R"({"prefixe": "10.0.0.0/24", "vlan": 0})", 2, "reseaux[0].vlan",
     "le VLAN doit être un entier de 1 à 4094 (lu : 0)"},
    {R"({"prefixe": "10.0.0.0/24", "vlan": 10.5})", 2, "reseaux[0].vlan",
     "le VLAN doit être un entier de 1 à 4094 (lu : 10.5)"},
    {R"({"prefixe": "10.0.0.0/24", "etat": "actif2"})", 2, "reseaux[0].etat",
     "état inconnu « actif2 » (états : actif, prevu, reserve, obsolete)"},
    {R"({"prefixe": "10.0.0.0/24", "nom": "a\u001b[31mrouge"})", 2, "reseaux[0].nom",
     "caractère de contrôle U+001B dans le nom"},
    {R"({"prefixe": "10.0.0.0/24", "nom": "a\nb"})", 2, "reseaux[0].nom", "caractère de contrôle U+000A dans le nom"},
    {R"({"prefixe": "10.0.0.0/24", "note": "a\u0085b"})", 2, "reseaux[0].note",
     "caractère de contrôle U+0085 dans la note"},
    {R"({"prefixe": "10.0.0.0/24", "nom": 5})", 2, "reseaux[0].nom", "un texte est attendu (lu : un nombre)"},
    {R"({"prefixe": "10.0.0.0/24", "vlan": "10"})", 2, "reseaux[0].vlan", "un nombre est attendu (lu : un texte)"},
    {R"({"prefixe": "10.0.0.0/24", "fige": "oui"})", 2, "reseaux[0].fige", "un booléen est attendu (lu : un texte)"},
    {R"({"prefixe": "10.0.0.0/24", "dhcp": {}})", 2, "reseaux[0].dhcp", "un tableau est attendu (lu : un objet)"},
    {R"({"prefixe": "10.0.0.0/24", "blocs": [[]]})", 2, "reseaux[0].blocs[0]",
     "un objet est attendu (lu : un tableau)"},
    {R"({"prefixe": "10.0.0.0/24", "passerelle": null})", 2, "reseaux[0].passerelle",
     "un texte est attendu (lu : null)"},
    {R"({"prefixe": "10.0.0.0/24", "dhcp": [["10.0.0.1", false]]})", 2, "reseaux[0].dhcp[0][1]",
     "un texte est attendu (lu : un booléen)"},
    {R"({"prefixe": "10.0.0.0"})", 2, "reseaux[0].prefixe", "« 10.0.0.0 » n'est pas un réseau (adresse/longueur)"},
    {R"({"prefixe": "10.0.0.0/33"})", 2, "reseaux[0].prefixe",
     "« 10.0.0.0/33 » n'est pas un réseau (adresse/longueur) : le préfixe va de /0 à /32"},
    {R"({"nom": "sans préfixe"})", 2, "reseaux[0]", "il manque \"prefixe\""},
    {R"({"prefixe": "10.0.0.0/24", "nom": "a", "nom": "b"})", 2, "reseaux[0].nom", "la clé \"nom\" est en double"},
};

// A case expects exactly one fault, so this also checks that one mistake does not set off others:
// an unreadable prefix, for example, must not bring a second complaint about the same block.
TEST(PlanFile, EachFaultIsNamedWithItsLineAndPath) {
  for (const FaultCase& c : FaultCases) {
    // The text from FileOf is a temporary that is gone after this statement, so the faults in the
    // outcome must own their strings and not point into the text.
    const ReadOutcome outcome = ReadDocument(FileOf(c.blocks));
    EXPECT_FALSE(outcome.document) << c.blocks;
    // The message is evaluated only when the count is not 1. A list that is not empty then has at
    // least two faults, so index 1 exists, and it shows the unexpected extra one.
    ASSERT_EQ(outcome.shown.size(), 1u) << c.blocks << "\n" << (outcome.shown.empty() ? "" : outcome.shown[1].reason);
    const Fault& fault = outcome.shown[0];
    EXPECT_EQ(fault.reason, c.reason) << c.blocks;
    EXPECT_EQ(fault.path, c.path) << c.blocks;
    EXPECT_EQ(fault.line, c.line) << c.blocks;
    EXPECT_FALSE(fault.warning);
  }
}

TEST(PlanFile, TheMessageNamesFileLineAndPath) {
  const ReadOutcome outcome = ReadDocument(FileOf(R"({"prefixe": "10.0.1.0/23"})"));
  ASSERT_EQ(outcome.shown.size(), 1u);
  EXPECT_EQ(outcome.shown[0].Message("plan.vplan"),
            "plan.vplan : ligne 2, reseaux[0].prefixe : 10.0.1.0/23 a des bits d'hôte (le bloc est 10.0.0.0/23)");
  // Control characters in the file name come out as visible text, so that a name cannot send
  // escape sequences to the terminal. The 22 characters compared are the whole escaped name: 4 for
  // \x1B, 8 for "]0;titre", 4 for \x07 and 6 for ".vplan".
  EXPECT_EQ(outcome.shown[0].Message("\x1b]0;titre\x07.vplan").substr(0, 22), "\\x1B]0;titre\\x07.vplan");
}

// Blocks each in the one before, ::/0 down to ::/(depth - 1), closed.
std::string NestedBlocks(int depth) {
  // Each block holds the next one strictly, being one bit shorter, so up to a depth of 129 (::/0
  // to ::/128) the file has no fault of place. A depth of 130 would need ::/129, which is no IPv6
  // prefix.
  std::string text = R"({"format": "ventrolis-plan", "version": 1, "reseaux": [)";
  for (int length = 0; length < depth; ++length)
    text += R"({"prefixe": "::/)" + std::to_string(length) + R"(", "blocs": [)";
  for (int length = 0; length < depth; ++length) text += "]}";
  return text + "]}";
}

struct WholeFileCase {
  // A std::string and not a char pointer, because one case holds a zero byte: its explicit length
  // of 9 keeps the byte after the 8 characters of {"a": 1}, where a C string would end.
  std::string text;
  const char* message;
};

TEST(PlanFile, ATextThatIsNoPlanIsToldOnce) {
  // Syntax faults carry a column, counted from 1, of the place where reading stopped, which can be
  // the end of a token. In {"a": 1 "b": 2} the unexpected "b" covers columns 9 to 11 and 11 is
  // reported; a text that breaks off is reported one past its last character.
  const WholeFileCase cases[] = {
      {"", "p : ligne 1, colonne 1 : ce n'est pas du JSON valide (le fichier est vide)"},
      {"{\"format\": \"ventrolis-plan\",\n \"version\": 1,",
       "p : ligne 2, colonne 15 : ce n'est pas du JSON valide (le texte s'arrête avant la fin du JSON)"},
      {"{\"a\": tru}",
       "p : ligne 1, colonne 10 : ce n'est pas du JSON valide (valeur inconnue (ni texte entre guillemets, ni nombre, "
       "ni true, false ou null))"},
      {"{\"a\" 1}", "p : ligne 1, colonne 6 : ce n'est pas du JSON valide (un deux-points est attendu après une clé)"},
      {"{\"a\": 1 \"b\": 2}",
       "p : ligne 1, colonne 11 : ce n'est pas du JSON valide (une virgule ou une accolade fermante est attendue)"},
      {"{\"a\": \"\xff\"}",
       "p : ligne 1, colonne 8 : ce n'est pas du JSON valide (octet qui n'est pas de l'UTF-8 valide)"},
      {std::string("{\"a\": 1}\0", 9), "p : ligne 1, colonne 9 : ce n'est pas du JSON valide (octet nul)"},
      {"{} {}", "p : ligne 1, colonne 4 : ce n'est pas du JSON valide (du texte suit la fin du JSON)"},
      {"[1, 2]", "p : ligne 1 : ce n'est pas un plan Ventrolis (il manque \"format\": \"ventrolis-plan\")"},
      {"{\"version\": 1, \"reseaux\": [{\"prefixe\": \"10.0.0.1/8\"}]}",
       "p : ligne 1 : ce n'est pas un plan Ventrolis (il manque \"format\": \"ventrolis-plan\")"},
      {"{\n\"format\": \"ventrolis-plans\", \"version\": 1}",
       "p : ligne 2, format : ce n'est pas un plan Ventrolis (il manque \"format\": \"ventrolis-plan\")"},
      {"{\"format\": \"ventrolis-plan\",\n\"version\": 2, \"reseaux\": [{\"inconnu\": true}]}",
       "p : ligne 2, version : version 2 de ce format inconnue (cette version de Ventrolis lit la version 1)"},
      {"{\"format\": \"ventrolis-plan\", \"version\": \"1\"}",
       "p : ligne 1, version : version « 1 » de ce format inconnue (cette version de Ventrolis lit la version 1)"},
      {"{\"format\": \"ventrolis-plan\"}", "p : ligne 1 : il manque \"version\": 1"},
      {NestedBlocks(130), "p : ligne 1 : les blocs s'imbriquent sur plus de 129 niveaux"},
  };
  for (const WholeFileCase& c : cases) {
    const ReadOutcome outcome = ReadDocument(c.text);
    EXPECT_FALSE(outcome.document) << c.text;
    ASSERT_EQ(outcome.shown.size(), 1u) << c.text;
    EXPECT_EQ(outcome.shown[0].Message("p"), c.message) << c.text;
  }
}

TEST(PlanFile, DeepNestingAndLargeFilesAreRefusedByTheirLimit) {
  std::string deep = "{\"format\": \"ventrolis-plan\", \"version\": 1, \"x\": ";
  // The brackets balance, so the text is valid JSON and depth is its one fault. It sits under an
  // unknown key, which shows that the limit holds for values the format does not interpret. A
  // reader that recursed a million levels before checking could exhaust the stack.
  deep += std::string(1000000, '[') + std::string(1000000, ']') + "}";
  ReadOutcome outcome = ReadDocument(deep);
  ASSERT_EQ(outcome.shown.size(), 1u);
  EXPECT_EQ(outcome.shown[0].reason, "une valeur s'imbrique sur plus de 129 niveaux");

  // The deepest nesting allowed must still be read; together with the 130 levels refused above,
  // this fixes the limit from both sides.
  outcome = ReadDocument(NestedBlocks(MaxDepth));
  EXPECT_TRUE(outcome.document) << (outcome.shown.empty() ? "" : outcome.shown[0].reason);

  // The size rule is tested on the number alone, so no huge text has to be built. The limit itself
  // is still accepted, and one byte more is refused.
  EXPECT_EQ(SizeFault(MaxFileBytes + 1)->reason, "le fichier dépasse 256 Mio");
  EXPECT_FALSE(SizeFault(MaxFileBytes));
}

TEST(PlanFile, FaultsComeByLineTheFirstHundredShownAndTheRestCounted) {
  std::string roots;
  for (int i = 149; i >= 0; --i) {
    if (i != 149) roots += ",\n";
    roots += "{\"prefixe\": \"10.0." + std::to_string(i) + ".1/24\"}";
  }
  const ReadOutcome outcome = ReadDocument(FileOf(roots));
  EXPECT_FALSE(outcome.document);
  ASSERT_EQ(outcome.shown.size(), ShownFaults);
  // 150 roots with host bits give 150 faults, of which 100 are shown. The rest are counted and not
  // dropped silently.
  EXPECT_EQ(outcome.more, 50u);
  for (std::size_t i = 0; i < outcome.shown.size(); ++i) EXPECT_EQ(outcome.shown[i].line, i + 2);
  EXPECT_EQ(outcome.shown[0].reason, "10.0.149.1/24 a des bits d'hôte (le bloc est 10.0.149.0/24)");
}

TEST(PlanFile, AVlanUsedTwiceInAFamilyIsAWarningNotAFault) {
  const ReadOutcome outcome = ReadDocument(FileOf(R"({"prefixe": "10.0.0.0/24", "vlan": 10},
{"prefixe": "10.0.1.0/24", "vlan": 10},
{"prefixe": "2001:db8::/64", "vlan": 10})"));
  ASSERT_TRUE(outcome.document);
  ASSERT_EQ(outcome.shown.size(), 1u);
  EXPECT_TRUE(outcome.shown[0].warning);
  EXPECT_EQ(outcome.shown[0].Message("p"), "p : ligne 3, reseaux[1].vlan : le VLAN 10 sert aussi à 10.0.0.0/24");
}

// The first root is correct, yet it must not be handed over alone: a caller that saved such a
// partial document would lose the rest of the file.
TEST(PlanFile, AFaultLeavesNothingOfTheDocument) {
  const ReadOutcome outcome = ReadDocument(FileOf(R"({"prefixe": "10.0.0.0/24", "nom": "bon"},
{"prefixe": "10.0.1.0/24", "vlan": -1})"));
  EXPECT_TRUE(outcome.HasFault());
  EXPECT_FALSE(outcome.document);
}

// A brute-force reference: a child is misplaced when its parent does not
// strictly hold it; among the rest, a block overlaps when any earlier one in
// address order shares an address with it.
struct RandomBlock {
  Net net;
  std::vector<RandomBlock> children;
};

// Adds to faults one entry per faulty block, as its path and a word for the kind. A null parent
// means the root level, where a block may lie anywhere. The set makes a block that overlaps
// several others count once.
void ReferenceFaults(const std::vector<RandomBlock>& blocks, const Net* parent, const std::string& path,
                     std::set<std::string>& faults) {
  std::vector<std::size_t> placed;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::string here = path + "[" + std::to_string(i) + "]";
    if (parent && (!parent->Holds(blocks[i].net) || *parent == blocks[i].net)) {
      faults.insert(here + " dehors");
      // A misplaced block is left out of the overlap check, so it is not blamed twice and no
      // sibling is blamed for touching it.
      continue;
    }
    placed.push_back(i);
  }
  for (const std::size_t i : placed)
    for (const std::size_t j : placed)
      if (j != i && blocks[j].net.first <= blocks[i].net.Last() && blocks[i].net.first <= blocks[j].net.Last() &&
          (blocks[j].net < blocks[i].net || (blocks[j].net == blocks[i].net && j < i)))
        faults.insert(path + "[" + std::to_string(i) + "] chevauche");
  // Goes through all the blocks, not just the placed ones: the children of a misplaced block are
  // still judged against their own parent.
  for (std::size_t i = 0; i < blocks.size(); ++i)
    ReferenceFaults(blocks[i].children, &blocks[i].net, path + "[" + std::to_string(i) + "].blocs", faults);
}

// Keeps the blocks in the order of the vector, since the indexes in the reader's paths are
// compared with those of ReferenceFaults.
std::string RandomJson(const std::vector<RandomBlock>& blocks) {
  std::string text = "[";
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) text += ", ";
    text += "{\"prefixe\": \"" + NetText(blocks[i].net) + "\"";
    if (!blocks[i].children.empty()) text += ", \"blocs\": " + RandomJson(blocks[i].children);
    text += "}";
  }
  return text + "]";
}

// Gives 0 to 3 blocks a level and, called with depth 0, at most four levels. The draws use the
// remainder and not a standard distribution, whose results may differ between libraries, while the
// sequence of mt19937 is fixed by the standard.
std::vector<RandomBlock> RandomBlocks(std::mt19937& random, int depth) {
  std::vector<RandomBlock> blocks(random() % 4);
  for (RandomBlock& block : blocks) {
    const int length = 26 + static_cast<int>(random() % 7);
    block.net = MakeNet(false, U128(0x0A000000u | (random() & 0x3F)), length);
    if (depth < 3) block.children = RandomBlocks(random, depth + 1);
  }
  return blocks;
}

TEST(PlanFile, PlacesAreCheckedAsABruteForceReferenceChecksThem) {
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 random(20240611);
  for (int round = 0; round < 2000; ++round) {
    const std::vector<RandomBlock> roots = RandomBlocks(random, 0);
    std::set<std::string> expected;
    ReferenceFaults(roots, nullptr, "reseaux", expected);
    const ReadOutcome outcome =
        ReadDocument(R"({"format": "ventrolis-plan", "version": 1, "reseaux": )" + RandomJson(roots) + "}");
    std::set<std::string> found;
    for (const Fault& fault : outcome.shown) {
      // Cuts the last key off the path to get the form of the reference:
      // reseaux[0].blocs[1].prefixe becomes reseaux[0].blocs[1].
      const std::string block = fault.path.substr(0, fault.path.rfind('.'));
      // Any reason other than an overlap counts as misplaced, which covers both a block outside
      // its parent and one equal to it. The reference puts these two under one word as well.
      found.insert(block + (fault.reason.find("chevauche") != std::string::npos ? " chevauche" : " dehors"));
    }
    // Comparing whole sets catches missed faults as well as invented ones. A mismatch stops the
    // test and prints the document, which is enough to replay the case alone.
    ASSERT_EQ(found, expected) << RandomJson(roots);
    EXPECT_EQ(outcome.HasFault(), !expected.empty());
  }
}

}  // namespace
}  // namespace ventrolis::plandoc
