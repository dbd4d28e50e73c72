// Reading what the learner typed into a field: each notation accepts the
// forms the calculators accept (an address dotted, in binary groups of eight
// or in hexadecimal; a mask also as /n) and writes the value one way, so that
// two texts of the same value compare equal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "address/training/Exercise.h"

namespace ventrolis::training {

// The value of text in the field's notation, written one way; empty when the
// text is not one. Blanks at either end are ignored. The key's own text reads
// as its value too.
std::optional<std::string> Canonical(const Field& field, std::string_view text);

// What « aucun » reads as: the field of a broadcast or host a network lacks.
inline constexpr std::string_view NoneAnswer = "aucun";

// The texts an IPv4 address reads from, in the forms Canonical accepts: the
// value alone, or empty.
std::optional<std::uint32_t> ReadAddressText(std::string_view text);

// The dotted binary and hexadecimal forms of an address, as a learner writes
// them: 11000000.10101000.00001010.00000001, C0A80A01.
std::string DottedBits(std::uint32_t value);
// The last `bits` bits of a value (an octet: 8, a nibble: 4), most significant first.
std::string LowBits(std::uint32_t value, int bits);
std::string HexDigits(std::uint32_t value, int digits);
// An interface identifier as four groups of four lower-case digits.
std::string IdentifierText(std::uint64_t id);

}  // namespace ventrolis::training
