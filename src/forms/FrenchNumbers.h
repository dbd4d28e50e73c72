// Counts as a French reader expects them.
#pragma once

#include <QString>
#include <cstdint>

namespace ventrolis {

// Groups of three digits joined by a narrow no-break space (U+202F), which
// never lets a number break across lines: "8 388 608". Numbers of four
// digits stay whole ("4094"), as French typography allows and as the
// calculators' own fields show them.
QString FrenchNumber(std::uint64_t value);

}  // namespace ventrolis
