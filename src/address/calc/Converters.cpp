// The address and mask converters.
#include "address/calc/Calculators.h"
#include "address/facts/Facts.h"
#include "address/text/FieldLimits.h"
#include "address/text/NumberText.h"

namespace ventrolis {

namespace {

// Success path shared by the three address converters, so each input notation gives the same four
// outputs. Each binary octet is cut out of BitsText at i * 8, which needs 32 digits in a row, with
// no separator between octets.
AddressConversion Notations(Address address) {
  AddressConversion result;
  result.converted = true;
  result.address = address;
  result.decimal = FieldOctets(address);
  result.hex = HexText(address);
  const std::string bits = BitsText(address);
  for (std::size_t i = 0; i < result.binary.size(); ++i) result.binary[i] = bits.substr(i * 8, 8);
  return result;
}

// Index of the refused field, counted from 0. The hexadecimal converter passes 0, as it has a
// single field.
AddressConversion NotConverted(int badField) {
  AddressConversion result;
  result.badField = badField;
  return result;
}

// The dotted mask's limits, octet by octet, as its check reads them, and the
// text a refused octet is reset to.
struct MaskOctetRule {
  Limits limits;
  const char* reset;
};
// Indexed by octet position, in step with the octets of the check. The first and last octets have
// limits of their own, and the last resets to a 0 padded to three characters.
constexpr std::array<MaskOctetRule, 4> MaskCheckRules{{{FieldLimits.FirstMaskOctet, "255"},
                                                       {FieldLimits.Octet, "255"},
                                                       {FieldLimits.Octet, "255"},
                                                       {FieldLimits.LastMaskOctet, "0  "}}};

MaskConversion Converted(int length) {
  MaskConversion result;
  result.length = length;
  result.octets = FieldOctets(Address(MaskOfLength(length)));
  result.prefix = PrefixText(length);
  result.wildcard = FieldOctets(Wildcard(length));
  return result;
}

// The field keeps its default 0 for stops that concern the value as a whole, so it points at an
// octet only for the octet stops.
MaskConversion StoppedAt(MaskConversionStop stop, int field = 0) {
  MaskConversion result;
  result.stop = stop;
  result.badField = field;
  return result;
}

}  // namespace

FieldRepairs Check(const DecimalAddressInputs& inputs) { return RepairAddress(inputs.octets); }

bool Check(const HexAddressInputs& inputs) { return ParseHexAddress(inputs.hex).has_value(); }

bool Check(const BinaryAddressInputs& inputs) {
  bool binary = true;
  for (const std::string& text : inputs.octets) binary = IsBinaryText(text) && binary;
  return binary;
}

AddressConversion Calculate(const DecimalAddressInputs& inputs) {
  int badField = 0;
  const auto address = ReadAddress(inputs.octets, badField);
  return address ? Notations(*address) : NotConverted(badField);
}

AddressConversion Calculate(const HexAddressInputs& inputs) {
  const auto address = ParseHexAddress(inputs.hex);
  return address ? Notations(*address) : NotConverted(0);
}

AddressConversion Calculate(const BinaryAddressInputs& inputs) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < inputs.octets.size(); ++i) {
    const auto octet = ParseBinary(inputs.octets[i]);
    if (!octet) return NotConverted(static_cast<int>(i));
    // Shifting first puts the first octet in the top byte: 192, 168, 1, 10 build 0xC0A8010A. The
    // mask keeps each octet within its own eight bits.
    value = value << 8 | (static_cast<std::uint32_t>(*octet) & 0xFF);
  }
  return Notations(Address(value));
}

// Unlike the conversion below, this goes through all four octets even after a refusal, so that
// each gets its padded or reset text. Only the first refusal sets the stop and the field.
DottedMaskCheck Check(const DottedMaskInputs& inputs) {
  DottedMaskCheck check;
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < check.octets.size(); ++i) {
    const std::string read = RemoveDots(RemoveSpaces(inputs.octets[i]));
    check.typed += (i > 0 ? "." : "") + read;
    check.octets[i] = PadTo3(read);
    const auto octet = ReadOctet(check.octets[i], MaskCheckRules[i].limits);
    // A refused octet counts as 0 to keep the others in position; the resulting mask is not tested
    // in that case.
    mask = mask << 8 | static_cast<std::uint32_t>(octet.value_or(0));
    if (octet) continue;
    if (check.passes) {
      // Read again without the position's limits: a text that now reads as an octet was refused
      // for its range only, otherwise it is no octet at all.
      check.stop = ReadOctet(read) ? MaskCheckStop::OutOfRange : MaskCheckStop::BadOctet;
      check.badField = static_cast<int>(i);
    }
    check.octets[i] = MaskCheckRules[i].reset;
    check.passes = false;
  }
  // Contiguity means something only once all four octets are accepted, since refused ones left
  // zeros in the mask.
  if (check.passes && !IsContiguousMask(Address(mask))) {
    check.passes = false;
    check.stop = MaskCheckStop::NotContiguous;
  }
  return check;
}

// This range is a separate one from the MaskConverterPrefix that the conversion of the same input
// uses; changing one leaves the other as it is.
bool Check(const PrefixMaskInputs& inputs) {
  const auto prefix = ReadPrefix(inputs.prefix);
  return prefix && FieldLimits.MaskConverterPrefixCheck.Contains(*prefix);
}

// Stops at the first refused octet, and gives the first octet its own limits and its own stop. The
// last octet is read with the ordinary limits here, not with those of the dotted check.
MaskConversion Calculate(const DottedMaskInputs& inputs) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < inputs.octets.size(); ++i) {
    const bool first = i == 0;
    const auto octet = ReadOctet(inputs.octets[i], first ? FieldLimits.FirstMaskOctet : FieldLimits.Octet);
    if (!octet) return StoppedAt(first ? MaskConversionStop::BadFirstOctet : MaskConversionStop::BadOctet, int(i));
    value = value << 8 | static_cast<std::uint32_t>(*octet);
  }
  const Address mask(value);
  if (!IsContiguousMask(mask)) return StoppedAt(MaskConversionStop::NotContiguous);
  return Converted(MaskLength(mask));
}

MaskConversion Calculate(const PrefixMaskInputs& inputs) {
  const auto prefix = ReadPrefix(inputs.prefix);
  // A slash followed by two spaces is a field with no digits, reported as no prefix rather than as
  // a bad one.
  if (inputs.prefix == "/  " || !prefix) return StoppedAt(MaskConversionStop::NoPrefix);
  if (!FieldLimits.MaskConverterPrefix.Contains(*prefix)) return StoppedAt(MaskConversionStop::BadPrefix);
  return Converted(*prefix);
}

MaskConversion Calculate(const WildcardInputs& inputs) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < inputs.octets.size(); ++i) {
    const auto octet = ReadOctet(inputs.octets[i]);
    if (!octet) return StoppedAt(MaskConversionStop::BadOctet, int(i));
    value = value << 8 | static_cast<std::uint32_t>(*octet);
  }
  const std::optional<int> length = LengthOfWildcard(Address(value));
  if (!length) return StoppedAt(MaskConversionStop::NotContiguous);
  // Tested after contiguity, so this stop means a well-formed wildcard whose length is outside the
  // range.
  if (!FieldLimits.MaskConverterPrefixCheck.Contains(*length)) return StoppedAt(MaskConversionStop::BadWildcard);
  return Converted(*length);
}

}  // namespace ventrolis
