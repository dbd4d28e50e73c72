// The IPv6 texts. The parsers say what is wrong where the user can see it:
// the group by its rank in the text as written, the character, the length.
// The writers write by hand into the caller's buffer, as the IPv4 ones do,
// so that a list of 2^63 rows can write each without allocating.
#include "address/value/Ip6.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "address/text/Chars.h"
#include "address/text/InputText.h"
#include "address/value/Ip.h"

namespace ventrolis {

namespace {

using Refusal = std::optional<std::string>;

constexpr bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr unsigned HexValue(char c) {
  if (IsDigit(c)) return static_cast<unsigned>(c - '0');
  return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

// Whatever a reason quotes of the text goes out cut and harmless: the text
// may hold escape sequences or thousands of characters.
std::string Quoted(std::string_view text) { return QuotedInput(text); }

// A character outside ASCII that looks like one in it: the halfwidth and
// fullwidth forms of Latin letters, digits and signs (U+FF01 to U+FF5E), which
// an East Asian input method types.
bool IsFullwidth(std::string_view character) {
  if (character.size() != 3 || character[0] != '\xEF') return false;
  const auto second = static_cast<unsigned char>(character[1]);
  const auto third = static_cast<unsigned char>(character[2]);
  return (second == 0xBC && third >= 0x81) || (second == 0xBD && third <= 0x9E);
}

// « « x » », or « le caractère pleine chasse « ｅ » », which looks like the
// letter it is not.
std::string QuotedCharacter(std::string_view text, std::size_t i) {
  const std::string_view character = CharacterAt(text, i);
  return (IsFullwidth(character) ? "le caractère pleine chasse " : "") + Quoted(character);
}

// What the whole text may not hold at all, told before any group is read so
// that the message names it rather than the group it falls in: a blank, or
// the brackets of a URL's host (`[2001:db8::1]:443`). A bracket elsewhere is a
// character like any other that is not a digit (the `[` of an escape sequence).
Refusal BlankOrBracket(std::string_view text) {
  for (const char c : text) {
    if (c == ' ' || c == '\t') return "une adresse IPv6 ne contient pas d'espace";
  }
  if (text.starts_with('[')) return "les crochets « [ ] » ne font pas partie de l'adresse";
  return std::nullopt;
}

struct Groups {
  std::array<std::uint16_t, 8> values{};
  int count = 0;
  int gapAt = -1;  // where `::` stands among the values read, -1 without one
};

Refusal ReadGroup(std::string_view token, int rank, Groups& groups) {
  // Named only for a refusal: a list reads millions of groups.
  const auto group = [&] { return "le groupe " + std::to_string(rank) + ' ' + Quoted(token); };
  unsigned value = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (IsHex(token[i])) {
      value = value << 4 | HexValue(token[i]);
      continue;
    }
    // A group of that one character is not named twice.
    const std::string character = QuotedCharacter(token, i);
    if (character == Quoted(token)) return group() + " n'est pas un chiffre hexadécimal";
    return group() + " contient " + character + ", qui n'est pas un chiffre hexadécimal";
  }
  if (token.size() > 4) return group() + " a plus de quatre chiffres hexadécimaux";
  if (groups.count == 8) return "l'adresse a plus de huit groupes";
  groups.values[static_cast<std::size_t>(groups.count++)] = static_cast<std::uint16_t>(value);
  return std::nullopt;
}

// The dotted IPv4 address that ends the text, as two groups.
Refusal ReadDottedTail(std::string_view token, bool last, Groups& groups) {
  if (!last) return "un groupe suit la partie IPv4 " + Quoted(token);
  const auto v4 = ParseAddress(token);
  if (!v4) return "la partie IPv4 " + Quoted(token) + " n'est pas une adresse IPv4";
  if (groups.count > 6) return "l'adresse a plus de huit groupes";
  groups.values[static_cast<std::size_t>(groups.count++)] = static_cast<std::uint16_t>(v4->Value() >> 16);
  groups.values[static_cast<std::size_t>(groups.count++)] = static_cast<std::uint16_t>(v4->Value());
  return std::nullopt;
}

// After the groups and colons: a separator of one `:`, or the one `::`.
Refusal ReadSeparator(std::string_view text, std::size_t& at, Groups& groups) {
  ++at;
  if (at == text.size()) return "l'adresse se termine par un « : » seul";
  if (text[at] != ':') return std::nullopt;
  if (groups.gapAt >= 0) return "« :: » apparaît deux fois";
  groups.gapAt = groups.count;
  ++at;
  if (at < text.size() && text[at] == ':') return "trois « : » se suivent";
  return std::nullopt;
}

Refusal ReadGroups(std::string_view text, Groups& groups) {
  std::size_t at = 0;
  if (text.starts_with("::")) {
    groups.gapAt = 0;
    at = 2;
    if (at < text.size() && text[at] == ':') return "trois « : » se suivent";
  } else if (text.starts_with(':')) {
    return "l'adresse commence par un « : » seul";
  }
  for (int rank = 1; at < text.size(); ++rank) {
    const std::size_t end = std::min(text.find(':', at), text.size());
    const std::string_view token = text.substr(at, end - at);
    Refusal refusal = token.find('.') != std::string_view::npos ? ReadDottedTail(token, end == text.size(), groups)
                                                                : ReadGroup(token, rank, groups);
    if (refusal) return refusal;
    at = end;
    if (at < text.size() && (refusal = ReadSeparator(text, at, groups))) return refusal;
  }
  return std::nullopt;
}

Refusal CountRefusal(const Groups& groups) {
  if (groups.gapAt >= 0 && groups.count == 8) return "« :: » ne remplace aucun groupe : les huit sont déjà écrits";
  if (groups.gapAt >= 0 || groups.count == 8) return std::nullopt;
  const std::string has = groups.count == 1 ? "qu'un groupe" : "que " + std::to_string(groups.count) + " groupes";
  return "l'adresse n'a " + has + " : il en faut huit, ou un « :: »";
}

// The groups written after `::` move to the end; the zeros stay between.
U128 ValueOf(const Groups& groups) {
  std::array<std::uint16_t, 8> all{};
  const int tail = groups.gapAt < 0 ? 0 : groups.count - groups.gapAt;
  for (int i = 0; i < groups.count; ++i) {
    const int at = i < groups.count - tail ? i : 8 - groups.count + i;
    all[static_cast<std::size_t>(at)] = groups.values[static_cast<std::size_t>(i)];
  }
  U128 value;
  for (const std::uint16_t group : all) value = value << 16 | U128(group);
  return value;
}

Refusal ReadAddress(std::string_view text, Address6& address) {
  if (text.empty()) return "l'adresse est vide";
  Groups groups;
  if (Refusal refusal = ReadGroups(text, groups)) return refusal;
  if (Refusal refusal = CountRefusal(groups)) return refusal;
  address = Address6(ValueOf(groups));
  return std::nullopt;
}

// One to three decimal digits, 0 to 128; leading zeros are decimal.
Refusal ReadLength(std::string_view digits, int& length) {
  if (digits.empty()) return "la longueur du préfixe manque après « / »";
  const auto written = [&] { return "le préfixe " + Quoted(std::string("/").append(digits)); };
  for (const char c : digits) {
    if (!IsDigit(c)) return written() + " n'est pas un nombre décimal";
  }
  if (digits.size() > 3) return written() + " a plus de trois chiffres";
  length = 0;
  for (const char c : digits) length = length * 10 + (c - '0');
  if (length > MaxPrefixLength6) return "le préfixe /" + std::to_string(length) + " n'est pas entre /0 et /128";
  return std::nullopt;
}

Refusal ReadZone(std::string_view zone) {
  if (zone.empty()) return "l'indice de zone manque après « % »";
  for (std::size_t i = 0; i < zone.size(); ++i) {
    const char c = zone[i];
    if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '_' && c != '-')
      return "l'indice de zone " + Quoted(zone) + " contient " + QuotedCharacter(zone, i) +
             ", qui n'est ni une lettre de a à z sans accent, ni un chiffre, ni « . », « _ » ou « - »";
  }
  if (zone.size() > 32) return "l'indice de zone " + Quoted(zone) + " a plus de 32 caractères";
  return std::nullopt;
}

// Each character's hexadecimal value, 0xFF for the others: no branch on
// whether a digit is a letter, which random groups would mispredict.
constexpr std::array<std::uint8_t, 256> HexValues = [] {
  std::array<std::uint8_t, 256> values{};
  for (unsigned c = 0; c < 256; ++c) values[c] = IsHex(static_cast<char>(c)) ? HexValue(static_cast<char>(c)) : 0xFF;
  return values;
}();

template <class T>
Parsed<T> Refuse(std::string reason) {
  return Parsed<T>::Refused(std::move(reason));
}

// Both ends of a range read as addresses, once trimmed.
bool EndsRead(std::string_view text, std::size_t dash) {
  return ParseAddress6(TrimBlanks(text.substr(0, dash))) && ParseAddress6(TrimBlanks(text.substr(dash + 1)));
}

}  // namespace

// The common case read at once, no message made. Anything else, well formed
// or not, is left to the reader that tells what is wrong. The groups go into
// the value as they are read; those after `::` gather on their own, below the
// zeros it stands for.
std::optional<Prefix6> ReadPlainNetwork6(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  U128 value, beforeGap;
  int count = 0;
  int gapAt = -1;
  if (text.starts_with("::")) {
    gapAt = 0;
    at += 2;
  }
  while (at != end && *at != '/') {
    unsigned group = 0;
    int digits = 0;
    for (; digits < 4 && at + digits < end; ++digits) {
      const unsigned digit = HexValues[static_cast<unsigned char>(at[digits])];
      if (digit > 0xF) break;
      group = group << 4 | digit;
    }
    at += digits;
    if (digits == 0 || count == 8) return std::nullopt;
    value = value << 16 | U128(group);
    ++count;
    if (at == end || *at == '/') break;
    if (*at++ != ':' || at == end || *at == '/') return std::nullopt;
    if (*at != ':') continue;
    if (gapAt >= 0) return std::nullopt;
    gapAt = count;
    beforeGap = std::exchange(value, U128());
    ++at;
  }
  if ((gapAt >= 0) == (count == 8)) return std::nullopt;
  if (gapAt >= 0) value = value | beforeGap << 16 * (8 - gapAt);
  int length = MaxPrefixLength6;
  if (at != end) {
    const std::string_view digits(at + 1, static_cast<std::size_t>(end - at - 1));
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    length = 0;
    for (const char c : digits) {
      if (!IsDigit(c)) return std::nullopt;
      length = length * 10 + (c - '0');
    }
    if (length > MaxPrefixLength6) return std::nullopt;
  }
  return Prefix6::Make(Address6(value), length);
}

// The zone is taken and ignored by every reader but the one of the
// « Adresse » line: it names the link an address is reached on, and no
// calculation depends on it.
Parsed<Address6> ParseAddress6(std::string_view text) {
  const Parsed<ZonedPrefix6> zoned = ParseZonedPrefix6(text);
  if (!zoned) return Refuse<Address6>(zoned.Reason());
  if (text.find('/') != std::string_view::npos) return Refuse<Address6>("une longueur de préfixe n'a pas sa place ici");
  return zoned->prefix.Addr();
}

Parsed<Prefix6> ParsePrefix6(std::string_view text) {
  const Parsed<ZonedPrefix6> zoned = ParseZonedPrefix6(text);
  if (!zoned) return Refuse<Prefix6>(zoned.Reason());
  if (text.find('/') == std::string_view::npos)
    return Refuse<Prefix6>("la longueur du préfixe manque : « /n » doit suivre l'adresse");
  return zoned->prefix;
}

Parsed<Prefix6> ParseNetwork6(std::string_view text) {
  // A list reads millions of plain networks: no zone to keep for them.
  if (const auto plain = ReadPlainNetwork6(text)) return *plain;
  const Parsed<ZonedPrefix6> zoned = ParseZonedPrefix6(text);
  if (!zoned) return Refuse<Prefix6>(zoned.Reason());
  return zoned->prefix;
}

Parsed<ZonedPrefix6> ParseZonedPrefix6(std::string_view text) {
  // A list reads millions of plain networks.
  if (const auto plain = ReadPlainNetwork6(text)) return ZonedPrefix6{*plain, {}};
  if (Refusal refusal = BlankOrBracket(text)) return Refuse<ZonedPrefix6>(std::move(*refusal));
  const std::size_t slash = std::min(text.find('/'), text.size());
  const std::size_t percent = std::min(text.find('%'), slash);
  // Where a student types the IPv4 address of the last exercise, saying so
  // helps more than counting its groups.
  if (ParseAddress(text.substr(0, percent)))
    return Refuse<ZonedPrefix6>(
        "c'est une adresse IPv4 (une adresse IPv6 s'écrit en groupes hexadécimaux séparés par " + Quoted(":") + ")");
  ZonedPrefix6 given;
  Address6 address;
  int length = MaxPrefixLength6;
  Refusal refusal = ReadAddress(text.substr(0, percent), address);
  if (!refusal && percent < slash) refusal = ReadZone(text.substr(percent + 1, slash - percent - 1));
  if (!refusal && slash < text.size()) refusal = ReadLength(text.substr(slash + 1), length);
  if (refusal) return Refuse<ZonedPrefix6>(std::move(*refusal));
  given.prefix = *Prefix6::Make(address, length);
  if (percent < slash) given.zone = std::string(text.substr(percent + 1, slash - percent - 1));
  return given;
}

std::size_t RangeDash(std::string_view text) {
  const std::size_t first = text.find('-');
  // Addresses hold no dash; only a zone index may.
  if (first == std::string_view::npos || text.substr(0, first).find('%') == std::string_view::npos) return first;
  for (std::size_t dash = first; dash != std::string_view::npos; dash = text.find('-', dash + 1)) {
    if (EndsRead(text, dash)) return dash;
  }
  return ParseZonedPrefix6(text) ? std::string_view::npos : first;
}

Parsed<Range6> ParseRange6(std::string_view text) {
  const std::size_t dash = RangeDash(text);
  if (dash == std::string_view::npos)
    return Refuse<Range6>("il manque le « - » entre la première et la dernière adresse");
  const std::string_view firstText = TrimBlanks(text.substr(0, dash));
  const std::string_view lastText = TrimBlanks(text.substr(dash + 1));
  if (firstText.empty()) return Refuse<Range6>("la première adresse manque avant « - »");
  if (lastText.empty()) return Refuse<Range6>("la dernière adresse manque après « - »");
  const Parsed<Address6> first = ParseAddress6(firstText);
  if (!first) return Refuse<Range6>("dans la première adresse " + Quoted(firstText) + ", " + first.Reason());
  const Parsed<Address6> last = ParseAddress6(lastText);
  if (!last) return Refuse<Range6>("dans la dernière adresse " + Quoted(lastText) + ", " + last.Reason());
  if (*first > *last)
    return Refuse<Range6>("la première adresse " + Quoted(firstText) + " vient après la dernière " + Quoted(lastText));
  return Range6{*first, *last};
}

// The caller's room for the longest text covers the bytes past a short group,
// which the next one overwrites.
char* WriteGroup(char* out, std::uint16_t group) {
  const std::uint32_t text = GroupText(group);
  for (int k = 0; k < 4; ++k) out[k] = static_cast<char>(text >> (8 * k));
  return out + GroupTextLength(group);
}

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

using GroupArray = std::array<std::uint16_t, 8>;

// The eight groups taken from the halves at once: a list writes millions.
GroupArray GroupsOf(Address6 address) {
  GroupArray groups;
  for (int i = 0; i < 4; ++i) {
    groups[i] = static_cast<std::uint16_t>(address.Value().High() >> (48 - 16 * i));
    groups[i + 4] = static_cast<std::uint16_t>(address.Value().Low() >> (48 - 16 * i));
  }
  return groups;
}

struct ZeroRun {
  int first = 0;
  int length = 0;
};

// For each set of zero groups (bit i for group i), its longest run, the first
// of equal ones; shorter than two groups it is not elided.
constexpr std::array<ZeroRun, 256> MakeZeroRuns() {
  std::array<ZeroRun, 256> runs{};
  for (unsigned zeros = 0; zeros < 256; ++zeros) {
    ZeroRun best, current;
    for (int i = 0; i < 8; ++i) {
      if ((zeros >> i & 1u) == 0) {
        current.length = 0;
        continue;
      }
      if (current.length++ == 0) current.first = i;
      if (current.length > best.length) best = current;
    }
    runs[zeros] = best.length >= 2 ? best : ZeroRun{};
  }
  return runs;
}

constexpr std::array<ZeroRun, 256> ZeroRuns = MakeZeroRuns();

ZeroRun LongestZeroRun(const GroupArray& groups) {
  unsigned zeros = 0;
  for (int i = 0; i < 8; ++i) zeros |= static_cast<unsigned>(groups[i] == 0) << i;
  return ZeroRuns[zeros];
}

// Groups from..to - 1 joined by `:`.
char* WriteGroups(char* out, const GroupArray& groups, int from, int to) {
  for (int i = from; i < to; ++i) {
    *out = ':';
    out = WriteGroup(out + (i > from ? 1 : 0), groups[i]);
  }
  return out;
}

// The digits of two groups (pair holds the first in its high half) as eight
// bytes, the first lowest, leading zeros kept: the halves, then the bytes of
// each, then the nibbles of each byte trade places, so that the nibbles lie
// one a byte, the first lowest.
std::uint64_t PairText(std::uint32_t pair) {
  std::uint64_t v = pair;
  v = (v >> 16) | (v & 0xFFFFu) << 32;
  v = (v >> 8 & 0x0000'00FF'0000'00FFu) | (v & 0x0000'00FF'0000'00FFu) << 16;
  v = (v >> 4 & 0x000F'000F'000F'000Fu) | (v & 0x000F'000F'000F'000Fu) << 8;
  return DigitsOfNibbles(v);
}

// The text of a network of /64 or shorter, the common block of a list: its
// last four groups are zeros, and the `::` takes them with the zero groups
// that end the first four, more zeros than any other run holds. The groups
// before the `::` are written, each with its colon; the others are stored too
// and written over, which takes no branch on how many there are.
char* WriteHighHalf(char* out, std::uint64_t high) {
  const std::uint64_t texts[2] = {PairText(static_cast<std::uint32_t>(high >> 32)),
                                  PairText(static_cast<std::uint32_t>(high))};
  const int kept = 4 - std::countr_zero(high) / 16;
  for (int i = 0; i < 4; ++i) {
    // GroupTextLength, but zero's one digit is the width of 1 rather than a
    // test, which a compiler makes a branch of.
    const int digits = (std::bit_width((high >> (48 - 16 * i) & 0xFFFFu) | 1u) + 3) / 4;
    const auto text = static_cast<std::uint32_t>(texts[i / 2] >> (32 * (i % 2))) >> (8 * (4 - digits));
    for (int k = 0; k < 4; ++k) out[k] = static_cast<char>(text >> (8 * k));
    out[digits] = ':';
    out += (digits + 1) & -static_cast<int>(i < kept);
  }
  out[0] = ':';
  out[1] = ':';
  return out + (kept == 0 ? 2 : 1);
}

// ::ffff:0:0/96, the only block RFC 5952 writes with its IPv4 tail.
bool IsMapped(Address6 address) { return address.Value().High() == 0 && address.Value().Low() >> 32 == 0xffff; }

// A number from 0 to 2^129 - 1 as five 32-bit limbs, most significant first,
// cut into base 10^9 chunks: the room 2^128 needs and no more.
using Limbs = std::array<std::uint64_t, 5>;

char* WriteLimbs(char* out, Limbs limbs) {
  constexpr std::uint64_t Chunk = 1'000'000'000;
  std::array<char, 45> digits;
  auto p = digits.end();
  do {
    std::uint64_t remainder = 0;
    for (std::uint64_t& limb : limbs) {
      const std::uint64_t current = remainder << 32 | limb;
      limb = current / Chunk;
      remainder = current % Chunk;
    }
    for (int i = 0; i < 9; ++i, remainder /= 10) *--p = static_cast<char>('0' + remainder % 10);
  } while (std::any_of(limbs.begin(), limbs.end(), [](std::uint64_t limb) { return limb != 0; }));
  while (p + 1 != digits.end() && *p == '0') ++p;
  return std::copy(p, digits.end(), out);
}

Limbs LimbsOf(U128 value) {
  const std::uint64_t low32 = 0xFFFF'FFFFu;
  return {0, value.High() >> 32, value.High() & low32, value.Low() >> 32, value.Low() & low32};
}

}  // namespace

char* WriteAddress(char* out, Address6 address) {
  if (address.Value().Low() == 0) return WriteHighHalf(out, address.Value().High());
  if (IsMapped(address)) {
    out = std::copy_n("::ffff:", 7, out);
    return WriteAddress(out, Address(address.Low32()));
  }
  const GroupArray groups = GroupsOf(address);
  const ZeroRun run = LongestZeroRun(groups);
  if (run.length == 0) return WriteGroups(out, groups, 0, 8);
  out = std::copy_n("::", 2, WriteGroups(out, groups, 0, run.first));
  return WriteGroups(out, groups, run.first + run.length, 8);
}

int GroupTextOffset(Address6 address, int group) {
  if (IsMapped(address)) return -1;
  const GroupArray groups = GroupsOf(address);
  const ZeroRun run = LongestZeroRun(groups);
  char text[Address6MaxLength];
  // The group starts where the text before it ends, past its colon.
  const auto after = [&](const char* end, int from) { return static_cast<int>(end - text) + (group > from ? 1 : 0); };
  if (run.length == 0 || group < run.first) return after(WriteGroups(text, groups, 0, group), 0);
  if (group < run.first + run.length) return -1;
  char* const tail = std::copy_n("::", 2, WriteGroups(text, groups, 0, run.first));
  const int from = run.first + run.length;
  return after(WriteGroups(tail, groups, from, group), from);
}

char* WriteExpanded(char* out, Address6 address) {
  for (int i = 0; i < 8; ++i) {
    if (i > 0) *out++ = ':';
    for (int shift = 12; shift >= 0; shift -= 4) *out++ = HexDigits[address.Group(i) >> shift & 0xFu];
  }
  return out;
}

char* WritePrefix(char* out, const Prefix6& prefix) {
  out = WriteAddress(out, prefix.Addr());
  *out++ = '/';
  return WritePrefixLength(out, prefix.Length());
}

char* WriteDecimal(char* out, U128 value) { return WriteLimbs(out, LimbsOf(value)); }

char* WriteSuccessor(char* out, U128 value) {
  Limbs limbs = LimbsOf(value);
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
    *limb = (*limb + 1) & 0xFFFF'FFFFu;
    if (*limb != 0) break;
  }
  return WriteLimbs(out, limbs);
}

char* WritePowerOfTwo(char* out, int k) { return WriteSuccessor(out, ~U128::MaskOfLength(MaxPrefixLength6 - k)); }

std::string ToString(Address6 address) {
  char buffer[Address6MaxLength];
  return std::string(buffer, WriteAddress(buffer, address));
}

std::string FileNameText(Address6 address) {
  std::string text = ToString(address);
  std::ranges::replace(text, ':', '_');
  return text;
}

std::string ToString(const Prefix6& prefix) {
  char buffer[Prefix6MaxLength];
  return std::string(buffer, WritePrefix(buffer, prefix));
}

std::string GivenAddressText(const ZonedPrefix6& given) {
  std::string text = ToString(given.prefix.Addr());
  return given.zone.empty() ? text : text + '%' + given.zone;
}

std::string PowerOfTwoText(int k) {
  char buffer[Count128MaxLength];
  return std::string(buffer, WritePowerOfTwo(buffer, k));
}

std::string GroupDigits(std::string_view digits) {
  if (digits.size() <= 4) return std::string(digits);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += "\u202F";
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace ventrolis
