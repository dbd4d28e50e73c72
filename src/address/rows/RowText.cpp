#include "address/rows/RowText.h"

namespace ventrolis {

namespace {

char* Put(char* out, char c) {
  *out = c;
  return out + 1;
}

}  // namespace

char* WriteTextLine(char* out, const SubnetRows& rows, std::uint32_t i) {
  out = Put(WriteDotted(out, rows.Subnet(i)), '\t');
  out = Put(WriteHostRange(out, rows.HasHostRange(), rows.FirstHost(i), rows.LastHost(i)), '\t');
  out = WriteDotted(out, rows.Broadcast(i));
  return Put(Put(out, '\r'), '\n');
}

char* WriteCsvFields(char* out, const SubnetRows& rows, std::uint32_t i) {
  out = Put(WriteDecimal(out, i + 1), ';');
  out = Put(WriteDotted(out, rows.Subnet(i)), ';');
  if (rows.HasHostRange()) out = WriteDotted(out, rows.FirstHost(i));
  out = Put(out, ';');
  if (rows.HasHostRange()) out = WriteDotted(out, rows.LastHost(i));
  out = Put(out, ';');
  return WriteDotted(out, rows.Broadcast(i));
}

char* WriteCsvLine(char* out, const SubnetRows& rows, std::uint32_t i) {
  return Put(Put(WriteCsvFields(out, rows, i), '\r'), '\n');
}

}  // namespace ventrolis
