/*
 * Writes a summary row into a stack buffer, then appends it in one go.
 */
#include "resultwindow/ResultTable.h"

namespace ventrolis {

void TSummaryTable::AppendFields(std::string& out, std::size_t i) const {
  const Prefix& block = blocks_[i];
  // Two addresses of 15 characters, a prefix of 18, the count and three semicolons; no terminating
  // zero.
  char buffer[2 * 15 + 18 + CountMaxLength + 3];
  char* end = WritePrefix(buffer, block);
  *end++ = ';';
  end = WriteAddress(end, block.Network());
  *end++ = ';';
  end = WriteAddress(end, block.Last());
  *end++ = ';';
  end = WriteCount(end, block.Size());
  out.append(buffer, end);
}

}  // namespace ventrolis
