// Selected rows of a list as disjoint spans, so that selecting millions of
// rows costs one entry, not millions. Rows count from 0 on 64 bits: a list
// holds up to 2^63 rows, the last one row 2^63 - 1.
#pragma once

#include <cstdint>
#include <map>

namespace ventrolis {

class TRowSelection {
 public:
  void Clear() { spans_.clear(); }
  // Rows first..last inclusive; spans that touch are merged.
  void SelectRange(std::int64_t first, std::int64_t last);
  void Select(std::int64_t row) { SelectRange(row, row); }
  void Deselect(std::int64_t row);
  void Toggle(std::int64_t row);
  bool IsSelected(std::int64_t row) const;
  // Up to 2^63, the whole of the longest list.
  std::uint64_t Count() const;
  bool Empty() const { return spans_.empty(); }
  std::size_t RangeCount() const { return spans_.size(); }
  // First row -> last row, both selected, in row order.
  const std::map<std::int64_t, std::int64_t>& Spans() const { return spans_; }
  // The highest selected row; -1 when none is.
  std::int64_t Last() const { return spans_.empty() ? -1 : spans_.rbegin()->second; }

 private:
  std::map<std::int64_t, std::int64_t> spans_;  // first row -> last row
};

}  // namespace ventrolis
