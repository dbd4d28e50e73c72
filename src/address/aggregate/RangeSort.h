// Ranges sorted by their first address in linear time: a radix sort that
// skips the digits every range shares.
#pragma once

#include <span>
#include <vector>

#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis {

// Stable; scratch is the sort's room, grown to the entries' count and kept by
// a caller that sorts again and again.
void SortByFirst(std::span<Range> entries, std::vector<Range>& scratch);
void SortByFirst(std::span<Range6> entries, std::vector<Range6>& scratch);

}  // namespace ventrolis
