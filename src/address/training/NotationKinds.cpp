// The kinds on notations and names: decimal, binary and hexadecimal, and an
// address's class and address space.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "address/calc/Calculators.h"
#include "address/facts/Facts.h"
#include "address/text/NumberText.h"
#include "address/training/AnswerText.h"
#include "address/training/Making.h"

namespace ventrolis::training::detail {

namespace {

// The values serve as indexes into BaseNames and are drawn as a number below 3, so adding or
// reordering one means changing the table and the draw too.
enum class Base { Decimal, Binary, Hexadecimal };

struct BaseName {
  std::string_view id;
  std::string_view label;
  // Must begin with « en » and a space: MakeConversion cuts these three bytes to print the bare
  // name of the given notation.
  std::string_view inWords;  // « en binaire »
  Notation notation;
};

// One entry per Base, in the order of the enumerators, because NameOf looks them up by position.
constexpr std::array<BaseName, 3> BaseNames{{
    {"decimal", "Décimal", "en décimal", Notation::Decimal},
    {"binaire", "Binaire", "en binaire", Notation::Binary},
    {"hexadecimal", "Hexadécimal", "en hexadécimal", Notation::Hexadecimal},
}};

// The reference points into a constant table of static storage, so callers may keep it.
const BaseName& NameOf(Base base) { return BaseNames[static_cast<std::size_t>(base)]; }

// The value in each notation, as the address converter writes it: for an
// address its three notations, for an octet the last octet's.
std::string Written(const AddressConversion& converted, Base base, int width) {
  // With width 8 the value sits in the last octet and the three before it are 0, so only the last
  // part of each notation is taken.
  switch (base) {
    case Base::Decimal:
      return width == 8 ? std::to_string(converted.address.Octet(3)) : ToString(converted.address);
    case Base::Binary:
      return width == 8 ? converted.binary[3]
                        : converted.binary[0] + '.' + converted.binary[1] + '.' + converted.binary[2] + '.' +
                              converted.binary[3];
    case Base::Hexadecimal:
      return width == 8 ? converted.hex.substr(6) : converted.hex;
  }
  // The enumerators all return above; this only covers a value outside them.
  return {};
}

// « 172 = 128 + 32 + 8 + 4 »: the weights of the bits set.
std::string WeightsText(unsigned octet) {
  // Without a set bit the sum below would stay empty.
  if (octet == 0) return "0 : aucun bit à 1";
  std::string sum;
  // Goes from the heaviest bit down, so the weights read in the order of the binary digits. The
  // shift binds tighter than the &, so each turn tests one bit.
  for (int bit = 7; bit >= 0; --bit)
    if (octet >> bit & 1u) {
      if (!sum.empty()) sum += " + ";
      sum += std::to_string(1u << bit);
    }
  return std::to_string(octet) + " = " + sum;
}

// « 172 = 10 × 16 + 12 : AC ».
std::string SixteensText(unsigned octet) {
  // The quotient is the first hexadecimal digit and the remainder the second. Both stay below 16
  // because the value is an octet.
  return std::to_string(octet) + " = " + std::to_string(octet / 16) + " × 16 + " + std::to_string(octet % 16) + " : " +
         HexDigits(octet, 2);
}

// Explains each octet from its decimal value, whichever notation the statement gave, since the
// starting notation is not passed in.
Solution ConversionSolution(Address address, int width) {
  Solution steps;
  // A lone octet is the last one of the address, so the loop then runs once, without the « octet n
  // » label.
  const int first = width == 8 ? 3 : 0;
  for (int i = first; i < 4; ++i) {
    const unsigned octet = address.Octet(i);
    const std::string which = width == 8 ? "" : "octet " + std::to_string(i + 1) + " : ";
    steps.push_back(TextStep{which + WeightsText(octet) + " → " + LowBits(octet, 8) + " ; " + SixteensText(octet)});
  }
  if (width == 32) steps.push_back(TextStep{"chaque octet donne 8 bits et 2 chiffres hexadécimaux, dans l'ordre"});
  return steps;
}

}  // namespace

// Draws a value, writes it in the three notations, gives one and asks for the other two. The
// width, 8 or 32, decides how each notation is cut and must be the same for the statement, the
// answers and the solution.
Exercise MakeConversion(Draw& draw) {
  // Level 1 converts an octet from decimal, level 2 an octet from any
  // notation or an address from decimal, level 3 an address from any.
  const bool address = draw.level == 3 || (draw.level == 2 && draw.random.OneIn(2));
  const int width = address ? 32 : 8;
  const Base from =
      draw.level == 1 || (draw.level == 2 && address) ? Base::Decimal : static_cast<Base>(draw.random.Below(3));
  // An octet from 0 to 255 is stored as the address 0.0.0.n, which lets the address converter
  // serve both widths.
  const auto value = static_cast<std::uint32_t>(address ? HostAddress(draw).Value() : draw.random.Below(256));
  const AddressConversion converted = Calculate(DecimalAddressInputs{FieldOctets(Address(value))});

  Exercise exercise;
  exercise.kind = Kind::Conversion;
  std::vector<std::string> asked;
  for (const Base base : {Base::Decimal, Base::Binary, Base::Hexadecimal}) {
    // The notation given in the statement is not asked, which leaves two fields.
    if (base == from) continue;
    Field field = MakeField(std::string(NameOf(base).id), std::string(NameOf(base).label), NameOf(base).notation,
                            Written(converted, base, width));
    field.width = width;
    exercise.fields.push_back(field);
    asked.push_back(std::string(NameOf(base).inWords));
  }
  const std::string what = address ? "l'adresse " : "l'octet ";
  // Cutting « en » turns « en décimal » into the « décimal » shown in brackets after the value.
  // The asked notations keep the word, as they complete the sentence.
  exercise.statement = "Écrire " + what + Written(converted, from, width) + " (" +
                       std::string(NameOf(from).inWords).substr(3) + ") " + JoinedWithAnd(asked) + ".";
  exercise.solution = ConversionSolution(Address(value), width);
  return exercise;
}

namespace {

// Where the addresses a course asks the class and space of are drawn: the
// private blocks and public addresses; then loopback, link-local, shared,
// multicast and documentation; then the edges of those blocks and of the
// classes, and the reserved blocks. The last hostBits bits are drawn.
struct SpacePick {
  // The last hostBits bits must be 0: the drawn bits are put in with an OR, and a bit already set
  // here would stay set in each draw.
  Address start;
  int hostBits;
};
// clang-format off
constexpr std::array<SpacePick, 8> FirstLevelPicks{{
    {Address(10, 0, 0, 0), 16}, {Address(172, 16, 0, 0), 16}, {Address(172, 31, 0, 0), 16},
    {Address(192, 168, 0, 0), 16}, {Address(8, 0, 0, 0), 16}, {Address(150, 0, 0, 0), 16},
    {Address(200, 0, 0, 0), 16}, {Address(90, 0, 0, 0), 16},
}};
constexpr std::array<SpacePick, 8> SecondLevelPicks{{
    {Address(127, 0, 0, 0), 16}, {Address(169, 254, 0, 0), 16}, {Address(100, 64, 0, 0), 16},
    {Address(224, 0, 0, 0), 16}, {Address(192, 0, 2, 0), 8}, {Address(198, 51, 100, 0), 8},
    {Address(203, 0, 113, 0), 8}, {Address(239, 0, 0, 0), 16},
}};
constexpr std::array<SpacePick, 14> ThirdLevelPicks{{
    {Address(172, 15, 255, 0), 8}, {Address(172, 32, 0, 0), 8}, {Address(100, 63, 255, 0), 8},
    {Address(100, 128, 0, 0), 8}, {Address(0, 0, 0, 0), 8}, {Address(240, 0, 0, 0), 8},
    {Address(198, 19, 255, 0), 8}, {Address(192, 169, 0, 0), 8}, {Address(10, 255, 255, 0), 8},
    {Address(11, 0, 0, 0), 8}, {Address(126, 255, 255, 0), 8}, {Address(128, 0, 0, 0), 8},
    {Address(223, 255, 255, 0), 8}, {Address(255, 255, 255, 255), 0},
}};
// clang-format on

Address SpaceAddress(Draw& draw) {
  // Level 1 keeps this list, level 2 leaves it half of the time, and level 3 replaces it in both
  // of its cases.
  std::span<const SpacePick> picks = FirstLevelPicks;
  if (draw.level == 2 && draw.random.OneIn(2)) picks = SecondLevelPicks;
  // The two lists have different sizes and so different types; the casts give the conditional one
  // common type.
  if (draw.level == 3)
    picks = draw.random.OneIn(3) ? std::span<const SpacePick>(SecondLevelPicks)
                                 : std::span<const SpacePick>(ThirdLevelPicks);
  const SpacePick& pick = draw.random.Pick(picks);
  return Address(pick.start.Value() | static_cast<std::uint32_t>(draw.random.Below(std::uint64_t{1} << pick.hostBits)));
}

// The parts of a block's name a learner may give alone: the name without its
// RFC, each part between commas, and the RFC.
std::vector<std::string> NameParts(std::string_view name) {
  std::vector<std::string> parts;
  // Without a bracket the search gives npos: the bare name is then the whole name, and no RFC part
  // is added.
  const std::size_t rfc = name.find(" (");
  const std::string_view bare = name.substr(0, rfc);
  parts.emplace_back(bare);
  // The length leaves out the two characters « ( » with its space and the closing bracket. In « a,
  // b (RFC 1) » the positions are 4 and 11, so 11 − 4 − 2 = 5 characters remain: « RFC 1 ».
  if (rfc != std::string_view::npos) parts.emplace_back(name.substr(rfc + 2, name.find(')', rfc) - rfc - 2));
  // The search runs on the name without its RFC. « a, b » adds « a » and « b » to the whole name,
  // so one half is accepted alone.
  if (const std::size_t comma = bare.find(", "); comma != std::string_view::npos) {
    parts.emplace_back(bare.substr(0, comma));
    parts.emplace_back(bare.substr(comma + 2));
  }
  return parts;
}

}  // namespace

Exercise MakeClassSpace(Draw& draw) {
  const Address address = SpaceAddress(draw);
  const char letter = ClassOf(address);
  const std::string space(AddressSpace(address));
  Field classField = MakeField("classe", "Classe", Notation::ClassLetter, std::string(1, letter));
  Field spaceField = MakeField("espace", "Espace d'adressage", Notation::AddressSpace, space);
  // The full name stays the expected text; its parts are further texts that count as right.
  spaceField.alsoRight = NameParts(space);

  Exercise exercise;
  exercise.kind = Kind::ClassSpace;
  exercise.statement = "Donner la classe de " + ToString(address) + " et l'espace d'adressage où elle se trouve.";
  exercise.fields = {classField, spaceField};
  // Indexed by the class letter minus 'A', so the order must be A to E.
  static constexpr std::array<std::string_view, 5> ClassRanges{"0 à 127 : classe A", "128 à 191 : classe B",
                                                               "192 à 223 : classe C", "224 à 239 : classe D",
                                                               "240 à 255 : classe E"};
  const unsigned first = address.Octet(0);
  // The prefix that decides the class is one bit longer per letter: 0, 10, 110, 1110. E also has
  // four bits, 1111, hence the cap. For 172, class B, the first 2 bits of 10101100 give « 10 ».
  const std::string leading = LowBits(first, 8).substr(0, static_cast<std::size_t>(std::min(4, letter - 'A' + 1)));
  const Prefix block = AddressSpaceBlock(address);
  exercise.solution = {
      TextStep{"premier octet " + std::to_string(first) + ", en binaire " + LowBits(first, 8) + ", qui commence par " +
               leading + " : " + std::string(ClassRanges[static_cast<std::size_t>(letter - 'A')])},
      TextStep{ToString(address) + " est dans " + ToString(block) + " : " + space},
  };
  return exercise;
}

}  // namespace ventrolis::training::detail
