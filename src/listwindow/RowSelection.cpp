#include "listwindow/RowSelection.h"

#include <algorithm>
#include <iterator>

namespace ventrolis {

// Spans touch when one starts a row after the other ends; written so that the
// last row of a 2^63-row list, INT64_MAX, is never stepped past.
void TRowSelection::SelectRange(std::int64_t first, std::int64_t last) {
  if (last < first) std::swap(first, last);
  auto it = spans_.upper_bound(first);
  if (it != spans_.begin() && std::prev(it)->second >= first - 1) --it;
  while (it != spans_.end() && it->first - 1 <= last) {
    first = std::min(first, it->first);
    last = std::max(last, it->second);
    it = spans_.erase(it);
  }
  spans_.emplace(first, last);
}

void TRowSelection::Deselect(std::int64_t row) {
  auto it = spans_.upper_bound(row);
  if (it == spans_.begin()) return;
  --it;
  const auto [first, last] = *it;
  if (row > last) return;
  spans_.erase(it);
  if (first < row) spans_.emplace(first, row - 1);
  if (row < last) spans_.emplace(row + 1, last);
}

void TRowSelection::Toggle(std::int64_t row) {
  if (IsSelected(row))
    Deselect(row);
  else
    Select(row);
}

bool TRowSelection::IsSelected(std::int64_t row) const {
  auto it = spans_.upper_bound(row);
  if (it == spans_.begin()) return false;
  return row <= std::prev(it)->second;
}

std::uint64_t TRowSelection::Count() const {
  std::uint64_t count = 0;
  for (const auto& [first, last] : spans_) count += static_cast<std::uint64_t>(last - first) + 1;
  return count;
}

}  // namespace ventrolis
