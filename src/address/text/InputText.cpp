#include "address/text/InputText.h"

#include <algorithm>
#include <array>

#include "address/text/Chars.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis {

namespace {

unsigned char Byte(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The code point of one well-formed UTF-8 sequence.
char32_t CodePoint(std::string_view character) {
  const unsigned char lead = Byte(character, 0);
  if (character.size() == 1) return lead;
  char32_t value = lead & (0x7F >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) value = value << 6 | (Byte(character, i) & 0x3F);
  return value;
}

// C0 controls and DEL, the C1 controls that some terminals obey as well, and
// the characters a reader cannot see but that change what is shown around
// them: the soft hyphen, zero-width spaces and joiners, the line and paragraph
// separators, the marks, embeddings, overrides and isolates of bidirectional
// text (which can make « 10.0.0.1 » read backwards), the byte-order mark.
bool IsControl(std::string_view character) {
  const char32_t c = CodePoint(character);
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  constexpr std::string_view Digits = "0123456789ABCDEF";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += "\\x";
    out += Digits[Byte(bytes, i) >> 4];
    out += Digits[Byte(bytes, i) & 0xF];
  }
}

// Digits of any length, leading zeros included, worth more than limit.
bool Exceeds(std::string_view digits, unsigned limit) {
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  const std::string most = std::to_string(limit);
  return digits.size() > most.size() || (digits.size() == most.size() && digits > most);
}

// « l'adresse a 3 octets au lieu de 4 », « l'adresse du début a un octet
// vide », for a text of digits and full stops (one at least: a number alone
// is no attempt at an address) that is not four groups of digits.
std::string OctetCountFault(std::string_view text, std::string_view whose) {
  if (text.find('.') == std::string_view::npos || text.find_first_not_of("0123456789.") != std::string_view::npos)
    return {};
  const std::string address = "l'adresse" + std::string(whose);
  const auto octets = static_cast<std::size_t>(std::count(text.begin(), text.end(), '.')) + 1;
  if (octets != 4)
    return address + " a " + std::to_string(octets) + (octets == 1 ? " octet" : " octets") + " au lieu de 4";
  if (text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos)
    return address + " a un octet vide";
  return {};
}

// « le deuxième octet dépasse 255 » (with whose address it is between
// « octet » and « dépasse ») when the text is four groups of digits and one of
// them is too large.
std::string OctetFault(std::string_view text, std::string_view whose = {}) {
  constexpr std::array<std::string_view, 4> Ordinals{"premier", "deuxième", "troisième", "quatrième"};
  if (std::string fault = OctetCountFault(text, whose); !fault.empty()) return fault;
  std::array<std::string_view, 4> octets;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const auto dot = i + 1 < octets.size() ? text.find('.') : text.size();
    if (dot == std::string_view::npos) return {};
    octets[i] = text.substr(0, dot);
    text.remove_prefix(std::min(dot + 1, text.size()));
    if (!IsAllDigits(octets[i])) return {};
  }
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (Exceeds(octets[i], 255))
      return "le " + std::string(Ordinals[i]) + " octet" + std::string(whose) + " dépasse 255";
  }
  return {};
}

// A range's ends, as written around its dash.
std::string RangeFault(std::string_view text, std::size_t dash) {
  if (std::string fault = OctetFault(TrimBlanks(text.substr(0, dash)), " du début"); !fault.empty()) return fault;
  return OctetFault(TrimBlanks(text.substr(dash + 1)), " de la fin");
}

}  // namespace

std::string SafeInput(std::string_view text) {
  std::string out;
  for (std::size_t characters = 0; !text.empty(); ++characters) {
    if (characters == QuotedInputLength) return out + "…";
    const std::size_t length = Utf8SequenceLength(text);
    const std::string_view character = text.substr(0, std::max<std::size_t>(length, 1));
    if (length == 0 || IsControl(character)) {
      AppendEscaped(out, character);
    } else {
      out += character;
    }
    text.remove_prefix(character.size());
  }
  return out;
}

std::string QuotedInput(std::string_view text) { return "« " + SafeInput(text) + " »"; }

std::string NotationFault(std::string_view text) {
  // Where a student types the address of the other family, saying so helps
  // more than counting its octets.
  if (ParseZonedPrefix6(text))
    return "c'est une adresse IPv6 (une adresse IPv4 s'écrit en quatre nombres de 0 à 255 séparés par « . »)";
  if (const auto dash = text.find('-'); dash != std::string_view::npos) return RangeFault(text, dash);
  const auto slash = text.find('/');
  const std::string_view address = text.substr(0, slash);
  if (std::string fault = OctetFault(address); !fault.empty()) return fault;
  if (slash == std::string_view::npos || !ParseAddress(address)) return {};
  const std::string_view length = text.substr(slash + 1);
  if (!IsAllDigits(length)) return {};
  if (Exceeds(length, MaxPrefixLength)) return "le préfixe va de /0 à /32";
  // « /024 » is in range: its fault is its third digit, which IPv4 never reads.
  if (length.size() > 2) return "le préfixe s'écrit en un ou deux chiffres";
  return {};
}

}  // namespace ventrolis
