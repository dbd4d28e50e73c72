// Every text that is not an IPv6 address, prefix or range, with the reason
// the user reads; glibc's inet_pton must refuse the same addresses.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

// One row of a table: the text given to a parser and the exact French message it must answer. Both
// members are std::string so that a row can be built by concatenation or hold a NUL byte. The
// loops unpack rows by position, so the order text, then reason matters: swapped members would
// still compile.
struct Refusal {
  std::string text;
  std::string reason;
};

// inet_pton returns 1 only for a text it could read and 0 for a malformed one, hence the
// comparison with 1. The sixteen bytes are the 128 bits of the address, written and then dropped.
// c_str() ends at the first NUL, so a text holding one would be judged on its beginning alone.
bool GlibcReads(const std::string& text) {
  unsigned char bytes[16];
  return inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

TEST(Ip6RefusalTest, AddressesThatAreNotAddresses) {
  const Refusal cases[] = {
      {"", "l'adresse est vide"},
      {"2001:db8::12345", "le groupe 3 « 12345 » a plus de quatre chiffres hexadécimaux"},
      {"02001:db8::1", "le groupe 1 « 02001 » a plus de quatre chiffres hexadécimaux"},
      {"2001:db8::1::2", "« :: » apparaît deux fois"},
      {"::1::", "« :: » apparaît deux fois"},
      {"2001:dg8::1", "le groupe 2 « dg8 » contient « g », qui n'est pas un chiffre hexadécimal"},
      {"2001:db8::é", "le groupe 3 « é » n'est pas un chiffre hexadécimal"},
      {"2001:db8::-1", "le groupe 3 « -1 » contient « - », qui n'est pas un chiffre hexadécimal"},
      {"2001:db8::+1", "le groupe 3 « +1 » contient « + », qui n'est pas un chiffre hexadécimal"},
      {"0x2001:db8::1", "le groupe 1 « 0x2001 » contient « x », qui n'est pas un chiffre hexadécimal"},
      {"::ffff:1.2.3.4:5", "un groupe suit la partie IPv4 « 1.2.3.4 »"},
      {"::ffff:1.2.3.4.5", "la partie IPv4 « 1.2.3.4.5 » n'est pas une adresse IPv4"},
      {"::ffff:1.2.3.256", "la partie IPv4 « 1.2.3.256 » n'est pas une adresse IPv4"},
      {"::ffff:1.2.3", "la partie IPv4 « 1.2.3 » n'est pas une adresse IPv4"},
      {"::ffff:1.2.3.0x4", "la partie IPv4 « 1.2.3.0x4 » n'est pas une adresse IPv4"},
      {"1:2:3:4:5:6:7:1.2.3.4", "l'adresse a plus de huit groupes"},
      {"[2001:db8::1]", "les crochets « [ ] » ne font pas partie de l'adresse"},
      {"2001:db8:: 1", "une adresse IPv6 ne contient pas d'espace"},
      {" ::1", "une adresse IPv6 ne contient pas d'espace"},
      {"::1\t", "une adresse IPv6 ne contient pas d'espace"},
      {"1:2:3:4:5:6:7:8:9", "l'adresse a plus de huit groupes"},
      {"1:2:3:4:5:6:7", "l'adresse n'a que 7 groupes : il en faut huit, ou un « :: »"},
      {"abcd", "l'adresse n'a qu'un groupe : il en faut huit, ou un « :: »"},
      {"10.0.0.1", "c'est une adresse IPv4 (une adresse IPv6 s'écrit en groupes hexadécimaux séparés par « : »)"},
      {"192.168.1.0/24", "c'est une adresse IPv4 (une adresse IPv6 s'écrit en groupes hexadécimaux séparés par « : »)"},
      {"1:2:3:4::5:6:7:8", "« :: » ne remplace aucun groupe : les huit sont déjà écrits"},
      {":1:2:3:4:5:6:7", "l'adresse commence par un « : » seul"},
      {"1:2:3:4:5:6:7:", "l'adresse se termine par un « : » seul"},
      {":", "l'adresse commence par un « : » seul"},
      {":::", "trois « : » se suivent"},
      {"1:::2", "trois « : » se suivent"},
      {"2001:db8::/32", "une longueur de préfixe n'a pas sa place ici"},
      // A bracket that is no URL's names no bracket: here it ends an escape sequence.
      {"2001:db8::\x1B[2J", "le groupe 3 « \\x1B[2J » contient « \\x1B », qui n'est pas un chiffre hexadécimal"},
      {"2001:db8::1]", "le groupe 3 « 1] » contient « ] », qui n'est pas un chiffre hexadécimal"},
      {"[2001:db8::1]:443", "les crochets « [ ] » ne font pas partie de l'adresse"},
      // A fullwidth letter looks like the digit it is not.
      {"2001:db8::\uFF45",
       "le groupe 3 « \uFF45 » contient le caractère pleine chasse « \uFF45 », qui n'est pas un chiffre "
       "hexadécimal"},
  };
  for (const auto& [text, reason] : cases) {
    const auto parsed = ParseAddress6(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.Reason(), reason) << text;
    // A row that glibc accepts fails here, so a text refused by this parser alone has no place in
    // this table. The tables below have no such check: inet_pton reads bare addresses, and would
    // refuse even a valid zone, length or range.
    EXPECT_FALSE(GlibcReads(text)) << text;
  }
}

// The shared end of the zone messages. It is a std::string because a literal can be added to it,
// while two literals cannot be added to each other.
const std::string NotAZoneCharacter =
    ", qui n'est ni une lettre de a à z sans accent, ni un chiffre, ni « . », « _ » ou « - »";

TEST(Ip6RefusalTest, ZonesAndLengths) {
  // The rows sit on the edges of the limits: 33 letters is one above the 32 a zone may have, and
  // /129 one above /128. Digits are counted apart from the value, so /0064 is refused although 64
  // is in range. The length is whatever follows the first slash, which is why "/64/64" is quoted
  // whole.
  const Refusal cases[] = {
      {"fe80::1%", "l'indice de zone manque après « % »"},
      {"fe80::1%/64", "l'indice de zone manque après « % »"},
      {"fe80::1%eth0%1", "l'indice de zone « eth0%1 » contient « % »" + NotAZoneCharacter},
      {"fe80::1%eth:0", "l'indice de zone « eth:0 » contient « : »" + NotAZoneCharacter},
      {"fe80::1%réseau", "l'indice de zone « réseau » contient « é »" + NotAZoneCharacter},
      {"fe80::1%\uFF45th0",
       "l'indice de zone « \uFF45th0 » contient le caractère pleine chasse « \uFF45 »" + NotAZoneCharacter},
      {"fe80::1%" + std::string(33, 'a'),
       "l'indice de zone « aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa » a plus de 32 caractères"},
      {"fe80::1%eth 0", "une adresse IPv6 ne contient pas d'espace"},
      {"2001:db8::/", "la longueur du préfixe manque après « / »"},
      {"2001:db8::/129", "le préfixe /129 n'est pas entre /0 et /128"},
      {"2001:db8::/999", "le préfixe /999 n'est pas entre /0 et /128"},
      {"2001:db8::/0064", "le préfixe « /0064 » a plus de trois chiffres"},
      {"2001:db8::/6a", "le préfixe « /6a » n'est pas un nombre décimal"},
      {"2001:db8::/-1", "le préfixe « /-1 » n'est pas un nombre décimal"},
      {"2001:db8::/+64", "le préfixe « /+64 » n'est pas un nombre décimal"},
      {"2001:db8::/64/64", "le préfixe « /64/64 » n'est pas un nombre décimal"},
      {"2001:db8::/ 64", "une adresse IPv6 ne contient pas d'espace"},
      {"2001:db8:::/64", "trois « : » se suivent"},
      {"1:2:3:4:5:6:7:8:/64", "l'adresse se termine par un « : » seul"},
      {"/64", "l'adresse est vide"},
      {"%eth0", "l'adresse est vide"},
  };
  for (const auto& [text, reason] : cases) {
    const auto parsed = ParseZonedPrefix6(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.Reason(), reason) << text;
  }
  // ParsePrefix6 needs the length: a valid address alone is refused.
  EXPECT_EQ(ParsePrefix6("2001:db8::").Reason(), "la longueur du préfixe manque : « /n » doit suivre l'adresse");
  // A valid /32 does not hide the fault in the address, whose reason comes through unchanged.
  EXPECT_EQ(ParsePrefix6("2001:db8::12345/32").Reason(),
            "le groupe 3 « 12345 » a plus de quatre chiffres hexadécimaux");
  EXPECT_EQ(ParsePrefix6("2001:db8::/129").Reason(), "le préfixe /129 n'est pas entre /0 et /128");
}

TEST(Ip6RefusalTest, Ranges) {
  // A fault inside one end is introduced by which end it is and its text. The first separating
  // hyphen splits the range, so "::1 - ::2 - ::3" leaves "::2 - ::3" as the last address, refused
  // for its spaces. The hyphen in "%br-lan" belongs to the zone and separates nothing.
  const Refusal cases[] = {
      {"2001:db8::1", "il manque le « - » entre la première et la dernière adresse"},
      {"2001:db8::9 - 2001:db8::1", "la première adresse « 2001:db8::9 » vient après la dernière « 2001:db8::1 »"},
      {"2001:db8::g - ::1",
       "dans la première adresse « 2001:db8::g », le groupe 3 « g » n'est pas un chiffre hexadécimal"},
      {"::1 - ", "la dernière adresse manque après « - »"},
      {"-::1", "la première adresse manque avant « - »"},
      {"::1 - ::2 - ::3", "dans la dernière adresse « ::2 - ::3 », une adresse IPv6 ne contient pas d'espace"},
      {"::1-::2/64", "dans la dernière adresse « ::2/64 », une longueur de préfixe n'a pas sa place ici"},
      {"fe80::1%eth - fe80::2%", "dans la dernière adresse « fe80::2% », l'indice de zone manque après « % »"},
      {"fe80::1%br-lan", "il manque le « - » entre la première et la dernière adresse"},
  };
  for (const auto& [text, reason] : cases) {
    const auto parsed = ParseRange6(text);
    EXPECT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.Reason(), reason) << text;
  }
  // Spaces and tabs around either end are dropped before the address is read, though a bare
  // address with a space is refused.
  const auto range = ParseRange6(" ::1 -\t::ffff ");
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, Address6(0, 1));
  EXPECT_EQ(range->last, Address6(0, 0xffff));
  // First and last may be equal: a range of one address has a last offset of zero, and needs no
  // spaces around its hyphen.
  EXPECT_EQ(ParseRange6("::-::")->LastOffset(), U128());
  EXPECT_TRUE(range.Reason().empty());
}

// Whatever a reason quotes of the text is cut at 40 characters and shows
// controls and bytes that are not UTF-8 as \xNN, as every message does: the
// reason goes to a terminal or a dialog after the text, already made harmless.
TEST(Ip6RefusalTest, ReasonsQuoteTheTextHarmlessAndShort) {
  const std::string group(200, 'a');
  // The literal "\x1B" "c" is cut in two because a hex escape swallows every hex digit after it, c
  // included. The NUL row gives its length, 3, since a plain literal would stop after "1:". Of the
  // 200 letters, 40 are quoted before the ellipsis.
  const Refusal cases[] = {
      {"2001:db8::1\x1B"
       "c",
       "le groupe 3 « 1\\x1Bc » contient « \\x1B », qui n'est pas un chiffre hexadécimal"},
      {"2001:db8::" + group, "le groupe 3 « " + group.substr(0, 40) + "… » a plus de quatre chiffres hexadécimaux"},
      {"::ffff:1.2.3.4\r\x07", "la partie IPv4 « 1.2.3.4\\x0D\\x07 » n'est pas une adresse IPv4"},
      {"1:\xFF::", "le groupe 2 « \\xFF » n'est pas un chiffre hexadécimal"},
      {std::string("1:\0", 3), "le groupe 2 « \\x00 » n'est pas un chiffre hexadécimal"},
      {"fe80::1%eth\n0", "l'indice de zone « eth\\x0A0 » contient « \\x0A »" + NotAZoneCharacter},
      {"2001:db8::/6\x1B", "le préfixe « /6\\x1B » n'est pas un nombre décimal"},
  };
  for (const auto& [text, reason] : cases) EXPECT_EQ(ParseZonedPrefix6(text).Reason(), reason) << text;
  // The escape byte is quoted three times, in the address, the group and the character, and each
  // must show it as \x1B.
  EXPECT_EQ(ParseRange6("::1\x1B[0m - ::2").Reason(),
            "dans la première adresse « ::1\\x1B[0m », le groupe 1 « 1\\x1B[0m » contient « \\x1B », qui n'est pas "
            "un chiffre hexadécimal");
}

}  // namespace
}  // namespace ventrolis
