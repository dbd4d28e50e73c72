/*
 * Keeps selected rows as sorted half-open ranges that neither overlap nor touch, so a lookup needs
 * just the last range starting at or before the row.
 */
#include "listwindow/RowSelection.h"

#include <algorithm>
#include <iterator>

namespace ventrolis {

void TRowSelection::SelectRange(int first, int last) {
  if (last < first) std::swap(first, last);
  int begin = first;
  int end = last + 1;
  auto it = ranges_.upper_bound(begin);
  if (it != ranges_.begin() && std::prev(it)->second >= begin) --it;
  // Absorbs each range that overlaps or touches the new one: adding 5..9 to [2,5) and [12,15)
  // gives [2,10) and leaves [12,15).
  while (it != ranges_.end() && it->first <= end) {
    begin = std::min(begin, it->first);
    end = std::max(end, it->second);
    it = ranges_.erase(it);
  }
  ranges_.emplace(begin, end);
}

void TRowSelection::Deselect(int row) {
  auto it = ranges_.upper_bound(row);
  if (it == ranges_.begin()) return;
  --it;
  const int begin = it->first;
  const int end = it->second;
  // Past the end of the nearest range the row is not selected; otherwise the range is split around
  // it, so removing 5 from [2,10) leaves [2,5) and [6,10).
  if (row >= end) return;
  ranges_.erase(it);
  if (begin < row) ranges_.emplace(begin, row);
  if (row + 1 < end) ranges_.emplace(row + 1, end);
}

void TRowSelection::Toggle(int row) {
  if (IsSelected(row))
    Deselect(row);
  else
    Select(row);
}

bool TRowSelection::IsSelected(int row) const {
  auto it = ranges_.upper_bound(row);
  if (it == ranges_.begin()) return false;
  return row < std::prev(it)->second;
}

std::int64_t TRowSelection::Count() const {
  std::int64_t count = 0;
  for (const auto& [first, end] : ranges_) count += end - first;
  return count;
}

}  // namespace ventrolis
