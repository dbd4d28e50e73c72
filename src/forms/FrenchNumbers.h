// Counts as a French reader expects them.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

#include "address/value/U128.h"

namespace ventrolis {

// Groups of three digits joined by a narrow no-break space (U+202F), which
// never lets a number break across lines: "8 388 608". Numbers of four
// digits stay whole ("4094"), as French typography allows and as the
// calculators' own fields show them.
QString FrenchNumber(std::uint64_t value);
// The same for a number written in decimal digits, of any size: the exact
// counts of IPv6, up to 2^128.
QString FrenchNumber(std::string_view digits);
QString FrenchNumber(U128 value);

// A share in percent with one decimal after a comma, and the narrow no-break
// space before the sign: "43,8 %".
QString FrenchPercent(std::uint64_t part, std::uint64_t whole);
QString FrenchPercent(double part, double whole);

// A file's size in the decimal units a French reader knows (ko, Mo, Go, To,
// Po, Eo), one decimal below ten and none above, a no-break space before the
// unit: "1,2 Go", "330 Mo", "512 octets", "1 octet".
QString FrenchFileSize(std::uint64_t bytes);

// A message of the core, written with plain spaces for the command line, set
// the French way for a window: no-break spaces before « : », inside « » and
// between « RFC » and its number, narrow ones before « ; ? ! », and numbers
// outside the quotes grouped as FrenchNumber groups them. Every text of the
// core that a window shows (messages, address-space names, reverse zones)
// goes through it.
QString FrenchText(std::string_view text);

}  // namespace ventrolis
