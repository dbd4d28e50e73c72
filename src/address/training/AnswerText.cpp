/*
 * Turns what a learner typed into one fixed spelling of its value, so that answers can be compared
 * as plain strings. Canonical trims the text and picks a reader by the field's notation; most
 * readers parse the text to a value and write that value out again, and an empty optional means
 * the text does not fit the notation. The shortened IPv6 form is the exception: it is checked but
 * returned as typed. The address and mask notations share ReadAddressText, which tries dotted
 * decimal, then binary, then hexadecimal. No state is kept between calls.
 */
#include "address/training/AnswerText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "address/calc/Calculators.h"
#include "address/text/Chars.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis::training {

namespace {

// ASCII letters only. The bytes of accented characters pass through unchanged, so « É » stays a
// capital.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The pieces of text between any of the separators, none of them empty.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  // The pieces are views into text, which must outlive them. Runs of separators and separators at
  // either end leave no trace, so a caller for whom "::" matters has to look for it in the text
  // itself.
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(separators), text.size());
    if (end > 0) pieces.push_back(text.substr(0, end));
    // With no separator left, end is the size of the text, and removing one more than that would
    // be undefined.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return pieces;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The digits of one piece in a base of 2 or 16, at most maxDigits of them.
std::optional<std::uint64_t> ReadDigits(std::string_view piece, int base, std::size_t maxDigits) {
  // The cap on digits also keeps the value in range: the longest texts asked for here are 32
  // binary or 8 hexadecimal digits, which fit in 32 bits.
  if (piece.empty() || piece.size() > maxDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : piece) {
    const int digit = HexValue(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  return value;
}

// A value of width bits (8 or 32) in base 2 or 16: an address's four octets
// apart, or all the digits, in groups or not (`1101 1011`); an address's
// digits come whole, an octet may drop its leading zeros.
std::optional<std::uint32_t> ReadInBase(std::string_view text, int base, int width) {
  if (base == 16 && (text.starts_with("0x") || text.starts_with("0X"))) text.remove_prefix(2);
  const std::size_t digitsPerOctet = base == 2 ? 8 : 2;
  const std::size_t allDigits = digitsPerOctet * static_cast<std::size_t>(width / 8);
  const std::vector<std::string_view> pieces = Split(text, base == 2 ? ". " : ".: ");
  // Each of four groups is an octet of its own and may be short: "C0.A8.A.1" gives C0A80A01. Any
  // other grouping is joined below and read as one run of digits, which lets eight groups of four
  // bits through.
  if (width == 32 && pieces.size() == 4) {
    std::uint32_t value = 0;
    for (const std::string_view piece : pieces) {
      const auto octet = ReadDigits(piece, base, digitsPerOctet);
      if (!octet) return std::nullopt;
      value = value << 8 | static_cast<std::uint32_t>(*octet);
    }
    return value;
  }
  std::string digits;
  for (const std::string_view piece : pieces) digits += piece;
  // A short run of digits could stand for many addresses, so all 32 bits or 8 hexadecimal digits
  // are required. At width 8 "101" is accepted and reads as 5.
  if (width == 32 && digits.size() != allDigits) return std::nullopt;
  const auto value = ReadDigits(digits, base, allDigits);
  return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
}

std::optional<std::string> Dotted(std::optional<std::uint32_t> value) {
  if (!value) return std::nullopt;
  return ToString(Address(*value));
}

bool IsNone(std::string_view text) {
  const std::string lower = Lower(text);
  return lower == "aucun" || lower == "aucune" || lower == "-" || lower == "\u2014" || lower == "n\u00e9ant";
}

std::optional<std::string> LengthText(std::string_view text, int most) {
  if (text.starts_with('/')) text.remove_prefix(1);
  // At most three digits, so std::stoi cannot go out of range. "/024" passes and reads as 24.
  if (text.size() > 3 || !IsAllDigits(text)) return std::nullopt;
  const int length = std::stoi(std::string(text));
  if (length > most) return std::nullopt;
  return PrefixText(length);
}

// The number stays a string of digits and is never converted, so its size is bounded only by
// Count128MaxLength.
std::optional<std::string> CountText(std::string_view text) {
  std::string digits;
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view character = CharacterAt(text, i);
    i += character.size();
    // A space, a no-break space or a narrow no-break space may group the digits: "1 024" reads as
    // 1024. The last two take several bytes, hence the walk by character rather than by byte.
    if (character == " " || character == "\u00a0" || character == "\u202f") continue;
    digits += character;
  }
  if (!IsAllDigits(digits) || digits.size() > Count128MaxLength) return std::nullopt;
  // The last digit is kept even when it is zero: "007" becomes "7" and "000" becomes "0". The
  // length was tested before this, so leading zeros count towards the limit.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  return digits;
}

std::optional<std::string> YesNoText(std::string_view text) {
  const std::string lower = Lower(text);
  if (lower == "oui" || lower == "o") return "oui";
  if (lower == "non" || lower == "n") return "non";
  return std::nullopt;
}

std::optional<std::string> ClassText(std::string_view text) {
  std::string lower = Lower(text);
  // Seven is the length of "classe " with its space. The trimmed view points into lower itself, so
  // a new string is built from it before lower is replaced.
  if (lower.starts_with("classe ")) lower = std::string(TrimBlanks(std::string_view(lower).substr(7)));
  if (lower.size() != 1 || lower[0] < 'a' || lower[0] > 'e') return std::nullopt;
  return std::string(1, static_cast<char>(lower[0] - 'a' + 'A'));
}

// Letters with their accent, as French writes them, for the plain one.
struct Unaccented {
  // A string rather than a char, because an accented letter takes more than one byte in UTF-8.
  std::string_view letter;
  char plain;
};
// Capitals have entries of their own, since Lower does not change them.
constexpr Unaccented Accents[] = {{"é", 'e'}, {"è", 'e'}, {"ê", 'e'}, {"ë", 'e'}, {"à", 'a'}, {"â", 'a'},
                                  {"î", 'i'}, {"ï", 'i'}, {"ô", 'o'}, {"ù", 'u'}, {"û", 'u'}, {"ç", 'c'},
                                  {"É", 'e'}, {"È", 'e'}, {"Ê", 'e'}, {"À", 'a'}, {"Ç", 'c'}};

// A block's name as words without case, accents or punctuation, each word
// without a plural or feminine ending: « Privée », « privé » and « PRIVE »
// read the same.
std::string SpaceWords(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view character = CharacterAt(text, i);
    i += character.size();
    // Accents are looked up before the ASCII test, which would otherwise turn these letters into
    // spaces.
    const auto accent = std::find_if(std::begin(Accents), std::end(Accents),
                                     [&](const Unaccented& a) { return a.letter == character; });
    if (accent != std::end(Accents)) {
      plain += accent->plain;
    } else if (character.size() == 1 &&
               (std::isalnum(static_cast<unsigned char>(character[0])) || character[0] == '-' || character[0] == '/')) {
      plain += Lower(character);
    } else {
      // Other characters become a space, so punctuation separates words; Split then drops the
      // empty pieces between neighbouring spaces.
      plain += ' ';
    }
  }
  std::string words;
  for (std::string_view word : Split(plain, " ")) {
    if (word.size() > 3 && word.back() == 's') word.remove_suffix(1);
    if (word.size() > 3 && word.back() == 'e') word.remove_suffix(1);
    if (!words.empty()) words += ' ';
    words += word;
  }
  if (words.empty()) return {};
  return words;
}

std::optional<std::string> NetworkText(std::string_view text) {
  const auto prefix = ParsePrefix(text);
  if (!prefix) return std::nullopt;
  return ToString(*prefix);
}

std::optional<std::string> NetworksText(std::string_view text) {
  std::vector<Prefix> networks;
  for (const std::string_view piece : Split(text, ",; \t")) {
    const auto prefix = ParsePrefix(piece);
    // One unreadable network refuses the whole list.
    if (!prefix) return std::nullopt;
    networks.push_back(*prefix);
  }
  if (networks.empty()) return std::nullopt;
  // Sorting by address and then by length makes the order of typing irrelevant. Duplicates are
  // kept, so a network typed twice does not equal the same network typed once.
  std::sort(networks.begin(), networks.end(), [](const Prefix& a, const Prefix& b) {
    return a.Addr() != b.Addr() ? a.Addr() < b.Addr() : a.Length() < b.Length();
  });
  std::string joined;
  for (const Prefix& network : networks) {
    joined += joined.empty() ? "" : ",";
    joined += ToString(network);
  }
  return joined;
}

// An address, or for a network's field its address with the network's length.
std::optional<std::string> Address6Text(std::string_view text, int length) {
  // A typed length has to equal the field's and is then left out of the result, so the address
  // with its length and the address alone compare equal.
  if (text.find('/') != std::string_view::npos) {
    const auto prefix = ParsePrefix6(text);
    if (!prefix || prefix->Length() != length) return std::nullopt;
    return ToString(prefix->Addr());
  }
  const auto address = ParseAddress6(text);
  if (!address) return std::nullopt;
  return ToString(*address);
}

// Parsing only proves that the text is an address. The typed spelling is returned, because how the
// zeros are shortened is what tells two answers apart; letter case counts too.
std::optional<std::string> Short6Text(std::string_view text) {
  if (!ParseAddress6(text)) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> Expanded6Text(std::string_view text) {
  const std::vector<std::string_view> groups = Split(text, ":");
  // Split would hide a "::" standing between eight full groups, so it is refused separately.
  if (groups.size() != 8 || text.find("::") != std::string_view::npos) return std::nullopt;
  for (const std::string_view group : groups)
    if (group.size() != 4 || !ReadDigits(group, 16, 4)) return std::nullopt;
  return Lower(text);
}

}  // namespace

// Group 0 comes from the top 16 bits (shift 48) and group 3 from the lowest (shift 0). HexDigits
// writes capitals, hence Lower.
std::string IdentifierText(std::uint64_t id) {
  std::string text;
  for (int group = 0; group < 4; ++group) {
    if (group > 0) text += ':';
    text += Lower(HexDigits(static_cast<std::uint32_t>(id >> (48 - 16 * group) & 0xFFFF), 4));
  }
  return text;
}

namespace {

// Four groups, or an address whose first 64 bits are zero (`::211:22ff:fe33:4455`).
std::optional<std::string> InterfaceIdText(std::string_view text) {
  if (text.starts_with("::")) {
    const auto address = ParseAddress6(text);
    // A text such as "::1:2:3:4:5" has a fifth group that reaches into the upper 64 bits, so it is
    // more than an identifier and is refused.
    if (!address || address->Value().High() != 0) return std::nullopt;
    return IdentifierText(address->Value().Low());
  }
  const std::vector<std::string_view> groups = Split(text, ":");
  // Without the "::" test, "1::2:3:4" would pass as four groups, since Split drops the empty one.
  // Groups may omit leading zeros: "211" is written back as "0211".
  if (groups.size() != 4 || text.find("::") != std::string_view::npos) return std::nullopt;
  std::uint64_t id = 0;
  for (const std::string_view group : groups) {
    const auto value = ReadDigits(group, 16, 4);
    if (!value) return std::nullopt;
    id = id << 16 | *value;
  }
  return IdentifierText(id);
}

std::optional<std::string> ZoneText(std::string_view text) {
  // Case and trailing full stops do not count, so a name with its final dot equals the one
  // without. A text of full stops alone ends up empty and is refused.
  std::string zone = Lower(text);
  while (zone.ends_with('.')) zone.pop_back();
  if (zone.empty() || zone.find(' ') != std::string::npos) return std::nullopt;
  return zone;
}

std::optional<std::string> BaseText(std::string_view text, int base, int width) {
  const auto value = ReadInBase(text, base, width);
  if (!value) return std::nullopt;
  // Four bits a digit: two digits for an octet, eight for an address. Leading zeros are restored
  // here, so "0xf" at width 8 becomes "0F" and, in binary, "101" becomes "00000101".
  if (base == 16) return HexDigits(*value, width / 4);
  return width == 32 ? DottedBits(*value) : LowBits(*value, 8);
}

std::optional<std::string> DecimalText(std::string_view text, int width) {
  if (width == 32) {
    const auto address = ParseAddress(text);
    return address ? std::optional(ToString(*address)) : std::nullopt;
  }
  // The length is tested before std::stoi runs, so the conversion cannot go out of range. Writing
  // the number back drops leading zeros: "007" becomes "7".
  if (text.size() > 3 || !IsAllDigits(text) || std::stoi(std::string(text)) > 255) return std::nullopt;
  return std::to_string(std::stoi(std::string(text)));
}

}  // namespace

std::optional<std::uint32_t> ReadAddressText(std::string_view text) {
  text = TrimBlanks(text);
  if (const auto address = ParseAddress(text)) return address->Value();
  if (const auto bits = ReadInBase(text, 2, 32)) return bits;
  return ReadInBase(text, 16, 32);
}

std::string DottedBits(std::uint32_t value) {
  std::string text;
  for (int bit = 31; bit >= 0; --bit) {
    text += (value >> bit & 1u) ? '1' : '0';
    // A full stop follows bits 24, 16 and 8; bit 0 ends the text without one.
    if (bit % 8 == 0 && bit > 0) text += '.';
  }
  return text;
}

// bits may be at most 32, as a wider shift is undefined. Higher bits of the value are dropped: 5
// in four bits is "0101".
std::string LowBits(std::uint32_t value, int bits) {
  std::string text;
  for (int bit = bits - 1; bit >= 0; --bit) text += (value >> bit & 1u) ? '1' : '0';
  return text;
}

// digits may be at most 8, for the shift to stay below 32. The lowest digits are the ones kept,
// padded with zeros: 10 in two digits is "0A".
std::string HexDigits(std::uint32_t value, int digits) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = 0; i < digits; ++i) text[static_cast<std::size_t>(i)] = Digits[value >> (4 * (digits - 1 - i)) & 0xF];
  return text;
}

std::optional<std::string> Canonical(const Field& field, std::string_view typed) {
  const std::string_view text = TrimBlanks(typed);
  if (text.empty()) return std::nullopt;
  switch (field.notation) {
    case Notation::Address:
      // Tested before the address is read, and only in this notation: a mask or a network cannot
      // be answered with « aucun ».
      if (IsNone(text)) return std::string(NoneAnswer);
      return Dotted(ReadAddressText(text));
    case Notation::Mask:
      if (text.starts_with('/')) {
        const auto length = LengthText(text, MaxPrefixLength);
        if (!length) return std::nullopt;
        // The text from LengthText starts with its slash, which substr skips before the
        // conversion.
        return ToString(Address(MaskOfLength(std::stoi(length->substr(1)))));
      }
      return Dotted(ReadAddressText(text));
    case Notation::Length:
      return LengthText(text, MaxPrefixLength);
    case Notation::Count:
      return CountText(text);
    case Notation::YesNo:
      return YesNoText(text);
    case Notation::ClassLetter:
      return ClassText(text);
    case Notation::AddressSpace: {
      std::string words = SpaceWords(text);
      // A text of punctuation alone leaves no words and counts as unreadable.
      if (words.empty()) return std::nullopt;
      return words;
    }
    case Notation::Binary:
      return BaseText(text, 2, field.width);
    case Notation::Hexadecimal:
      return BaseText(text, 16, field.width);
    case Notation::Decimal:
      return DecimalText(text, field.width);
    case Notation::Network:
      return NetworkText(text);
    case Notation::Networks:
      return NetworksText(text);
    case Notation::Address6:
      return Address6Text(text, field.blockLength);
    case Notation::Short6:
      return Short6Text(text);
    case Notation::Expanded6:
      return Expanded6Text(text);
    case Notation::InterfaceId:
      return InterfaceIdText(text);
    case Notation::Zone:
      return ZoneText(text);
  }
  // Every case returns, so this is reached only for a notation that no case lists.
  return std::nullopt;
}

}  // namespace ventrolis::training
