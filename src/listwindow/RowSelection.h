// Selected rows of a list as disjoint ranges, so that selecting millions of
// rows costs one entry, not millions.
#pragma once

#include <cstdint>
#include <map>

namespace ventrolis {

class TRowSelection {
 public:
  void Clear() { ranges_.clear(); }
  // Rows first..last inclusive; ranges that touch are merged.
  void SelectRange(int first, int last);
  void Select(int row) { SelectRange(row, row); }
  void Deselect(int row);
  void Toggle(int row);
  bool IsSelected(int row) const;
  std::int64_t Count() const;
  bool Empty() const { return ranges_.empty(); }
  std::size_t RangeCount() const { return ranges_.size(); }
  // First row -> one past the last row, in row order.
  const std::map<int, int>& Ranges() const { return ranges_; }
  // The highest selected row; -1 when none is.
  int Last() const { return ranges_.empty() ? -1 : ranges_.rbegin()->second - 1; }

 private:
  std::map<int, int> ranges_;  // first row -> one past the last row
};

}  // namespace ventrolis
