#include "resultwindow/ResultTable.h"

#include "address/value/Family.h"

namespace ventrolis {

namespace {

// The block, its first and last address, its size: WriteSuccessor of its last
// offset counts a /0 of either family exactly.
template <class P>
void AppendSummaryFields(std::string& out, const P& block) {
  using F = Family<decltype(block.Addr())>;
  char buffer[F::PrefixMaxLength + 2 * F::AddressMaxLength + Count128MaxLength + 3];
  char* end = WritePrefix(buffer, block);
  *end++ = ';';
  end = WriteAddress(end, block.Network());
  *end++ = ';';
  end = WriteAddress(end, block.Last());
  *end++ = ';';
  end = WriteSuccessor(end, U128(F::LastOffset(block)));
  out.append(buffer, end);
}

}  // namespace

void TSummaryTable::AppendFields(std::string& out, std::size_t i) const {
  if (i < blocks_.size()) return AppendSummaryFields(out, blocks_[i]);
  AppendSummaryFields(out, blocks6_[i - blocks_.size()]);
}

}  // namespace ventrolis
