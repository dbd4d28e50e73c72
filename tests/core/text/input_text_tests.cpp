// The user's text as messages quote it: cut at 40 characters counted as
// characters (a multibyte one never split), controls and bytes that are not
// UTF-8 shown as \xNN, and the plain faults said of an address or a network.
#include <gtest/gtest.h>

#include <string>

#include "address/plan/Plan.h"
#include "address/text/InputText.h"

namespace ventrolis {
namespace {

using namespace std::string_literals;

std::string Repeat(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

TEST(InputTextTest, ControlsAndBytesThatAreNotUtf8ShowAsEscapes) {
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
    {"10.0.0.1",                       "10.0.0.1"},
    {"\x1B[2J\x1B]0;titre\x07",        "\\x1B[2J\\x1B]0;titre\\x07"},
    {"a\0b"s,                          "a\\x00b"},
    {"ligne\r",                        "ligne\\x0D"},
    {"\tnom\x7F",                      "\\x09nom\\x7F"},
    {"\xC2\x9B" "31m",                 "\\xC2\\x9B31m"},             // C1 CSI
    {"réseau « é » …",                 "réseau « é » …"},            // well-formed, kept
    {"\xFF\xFE" "a",                   "\\xFF\\xFEa"},
    {"\x80" "a",                       "\\x80a"},                    // stray continuation
    {"\xC0\xAF",                       "\\xC0\\xAF"},                // overlong '/'
    {"\xE0\x80\xAF",                   "\\xE0\\x80\\xAF"},           // overlong, 3 bytes
    {"\xED\xA0\x80",                   "\\xED\\xA0\\x80"},           // surrogate
    {"\xF4\x90\x80\x80",               "\\xF4\\x90\\x80\\x80"},      // beyond U+10FFFF
    {"caf\xC3",                        "caf\\xC3"},                  // cut at the end
    {"\xE2\x82" "A",                   "\\xE2\\x82A"},               // cut before a letter
    {"\xF0\x9F\x98",                   "\\xF0\\x9F\\x98"},
    {"\xF0\x9F\x98\x80",               "\xF0\x9F\x98\x80"},          // a whole emoji
    // Invisible characters that change what a reader sees around them.
    {"10.0.\xE2\x80\xAE" "1.0",           "10.0.\\xE2\\x80\\xAE1.0"},      // right-to-left override
    {"a\xE2\x81\xA6" "b\xE2\x81\xA9",     "a\\xE2\\x81\\xA6b\\xE2\\x81\\xA9"}, // an isolate and its end
    {"a\xE2\x80\x8B" "b\xE2\x80\x8F",     "a\\xE2\\x80\\x8Bb\\xE2\\x80\\x8F"}, // zero-width space, RLM
    {"\xEF\xBB\xBF" "nom\xC2\xAD",        "\\xEF\\xBB\\xBFnom\\xC2\\xAD"},   // BOM, soft hyphen
    {"ligne\xE2\x80\xA8",               "ligne\\xE2\\x80\\xA8"},         // line separator
    {"8\xE2\x80\xAF" "388\xC2\xA0",       "8\xE2\x80\xAF" "388\xC2\xA0"},     // no-break spaces, kept
  };
  // clang-format on
  for (const auto& [input, shown] : cases) EXPECT_EQ(SafeInput(input), shown) << shown;
}

TEST(InputTextTest, CutAtFortyCharactersNotBytes) {
  const std::string forty(40, 'a');
  const std::string thirtyNine(39, 'a');
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::string accents = Repeat("é", 40);
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
    {"",                         ""},
    {forty,                      forty},
    {forty + "b",                forty + "…"},
    {thirtyNine + emoji,         thirtyNine + emoji},
    {thirtyNine + emoji + "b",   thirtyNine + emoji + "…"},
    {forty + emoji,              forty + "…"},
    {accents,                    accents},                 // 80 bytes, 40 characters
    {accents + "é",              accents + "…"},
    {thirtyNine + "\x1B" "b",    thirtyNine + "\\x1B…"},   // an escape counts as one
    {std::string(1000000, '\0'), Repeat("\\x00", 40) + "…"},
  };
  // clang-format on
  for (const auto& [input, shown] : cases) EXPECT_EQ(SafeInput(input), shown) << input.size() << " bytes";
  EXPECT_EQ(QuotedInput(forty + "b"), "« " + forty + "… »");
  EXPECT_EQ(QuotedInput("\x1B"), "« \\x1B »");
}

const char* const IsIpv6 =
    "c'est une adresse IPv6 (une adresse IPv4 s'écrit en quatre nombres de 0 à 255 séparés par « . »)";

TEST(InputTextTest, PlainFaultsOfAddressesAndNetworks) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
    {"256.0.0.0",        "le premier octet dépasse 255"},
    {"10.300.0.0/8",     "le deuxième octet dépasse 255"},
    {"10.0.999.1",       "le troisième octet dépasse 255"},
    {"10.0.0.300",       "le quatrième octet dépasse 255"},
    {"10.0.0.0256",      "le quatrième octet dépasse 255"},
    {"10.0.0.1000000000000000000000", "le quatrième octet dépasse 255"},
    {"10.0.0.255",       ""},
    {"10.0.0.00255",     ""},  // not an address, yet no octet above 255
    {"10.0.0.0/33",      "le préfixe va de /0 à /32"},
    {"10.0.0.0/99999999999999999999", "le préfixe va de /0 à /32"},
    {"10.0.0.0/0033",    "le préfixe va de /0 à /32"},
    // In range, but written with more digits than a prefix has.
    {"10.0.0.0/024",     "le préfixe s'écrit en un ou deux chiffres"},
    {"10.0.0.0/000",     "le préfixe s'écrit en un ou deux chiffres"},
    {"10.0.0.0/08",      ""},
    {"10.0.0.0/32",      ""},
    {"10.0.0.0/",        ""},
    {"10.0.0/40",        "l'adresse a 3 octets au lieu de 4"},  // the address first, not the prefix
    {"10.0.0.0.0",       "l'adresse a 5 octets au lieu de 4"},
    {"10.0..1",          "l'adresse a un octet vide"},
    {".10.0.1",          "l'adresse a un octet vide"},
    {"10.0.0.1-10.0.1",  "l'adresse de la fin a 3 octets au lieu de 4"},
    {"1000",             ""},  // a number alone is no attempt at an address
    {"10.0.256.1-10.0.0.3",   "le troisième octet du début dépasse 255"},
    {"10.0.0.1 -\t10.0.0.300", "le quatrième octet de la fin dépasse 255"},
    {"10.0.0.1-10.0.0.3",     ""},
    {"10.0.0.1-",             ""},
    {"routeur",          ""},
    {"",                 ""},
    // The other family's address, network or zoned address is named as such.
    {"2001:db8::1",      IsIpv6},
    {"2001:db8::/32",    IsIpv6},
    {"fe80::1%eth0",     IsIpv6},
    {"2001:db8::g",      ""},
  };
  // clang-format on
  for (const auto& [text, fault] : cases) EXPECT_EQ(NotationFault(text), fault) << text;
}

TEST(InputTextTest, TheNeedsBoxQuotesItsLinesHarmlessAndShort) {
  const auto error = std::get<NeedLineError>(ParseNeedLines("LAN 50\n\x1B[31mrouge\x1B[0m \xFF 0\n"));
  EXPECT_EQ(error.Message(), "Ligne 2 : « \\x1B[31mrouge\\x1B[0m \\xFF 0 » demande de 1 à 4294967294 machines.");
  const auto wordy = std::get<NeedLineError>(ParseNeedLines(std::string(60, 'n') + " beaucoup"));
  EXPECT_EQ(wordy.Message(), "Ligne 1 : « " + std::string(40, 'n') + "… » n'indique pas un nombre de machines.");
}

}  // namespace
}  // namespace ventrolis
