/*
 * Splits a class network into the IPv4 list's blocks and writes a row's texts end to end in one
 * buffer.
 */
#include "address/rows/SubnetRows.h"

#include <bit>
#include <cstring>

#include "address/calc/ClassTable.h"

namespace ventrolis {

char* WriteHostRange(char* out, bool hasHostRange, std::uint32_t first, std::uint32_t last) {
  if (hasHostRange) out = WriteDotted(out, first);
  std::memcpy(out, " - ", 3);
  out += 3;
  return hasHostRange ? WriteDotted(out, last) : out;
}

SubnetRows::SubnetRows(std::uint32_t address, int netBits, int maskLength) {
  // A /0 split into /32s fails this test and leaves blocks_ empty, so Count() is 0.
  if (maskLength - netBits <= MaxPrefixLength - 1)
    blocks_ = PrefixRows<Address>(*Prefix::Make(Address(address), netBits), maskLength);
}

SubnetRows SubnetRows::OfResult(Address address, Address mask, int classRow) {
  return SubnetRows(address.Value(), ClassRow(classRow).NetBits, 32 - std::countr_zero(mask.Value()));
}

SubnetRowTexts SubnetRows::Row(std::uint64_t i) const {
  SubnetRowTexts row;
  char* const start = row.buffer_.data();
  char* p = WriteCount(start, i + 1);
  row.begin_[1] = static_cast<std::uint8_t>(p - start);
  p = WriteDotted(p, Subnet(i));
  row.begin_[2] = static_cast<std::uint8_t>(p - start);
  p = WriteHostRange(p, HasHostRange(), FirstHost(i), LastHost(i));
  row.begin_[3] = static_cast<std::uint8_t>(p - start);
  p = WriteDotted(p, Broadcast(i));
  row.begin_[4] = static_cast<std::uint8_t>(p - start);
  return row;
}

}  // namespace ventrolis
