/*
 * Builds one line of text per row by threading the write position through each writer, the value
 * returned being the end of the line.
 */
#include "address/rows/RowText.h"

namespace ventrolis {

namespace {

char* Put(char* out, char c) {
  *out = c;
  return out + 1;
}

}  // namespace

char* WriteTextLine(char* out, const SubnetRows& rows, std::uint64_t i) {
  out = Put(WriteDotted(out, rows.Subnet(i)), '\t');
  // A /31 or /32 gives " - " alone here, so the line keeps both its tabs.
  out = Put(WriteHostRange(out, rows.HasHostRange(), rows.FirstHost(i), rows.LastHost(i)), '\t');
  out = WriteDotted(out, rows.Broadcast(i));
  return Put(Put(out, '\r'), '\n');
}

char* WriteTextLine(char* out, const PrefixRows<Address6>& rows, std::uint64_t i) {
  out = Put(WritePrefix(out, *Prefix6::Make(rows.First(i), rows.Length())), '\t');
  out = Put(WriteAddress(out, rows.First(i)), '\t');
  out = WriteAddress(out, rows.Last(i));
  return Put(Put(out, '\r'), '\n');
}

}  // namespace ventrolis
