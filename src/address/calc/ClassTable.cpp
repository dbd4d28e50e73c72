#include "address/calc/ClassTable.h"

namespace ventrolis {

namespace {

// The fewest bits n >= least whose 2^n reaches count, the count read as
// signed (so a negative one needs no bit).
int BitsFor(std::int64_t count, int least) {
  int bits = least;
  while (count > (std::int64_t{1} << bits)) ++bits;
  return bits;
}

}  // namespace

int ClassOfBits(Address address) {
  const std::uint8_t first = address.Octet(0);
  if (first == 127) return 4;
  if (first < 128) return ClassARow;
  if (first < 192) return ClassBRow;
  if (first < 224) return ClassCRow;
  return 5;
}

Address MaskForHosts(std::int32_t count) {
  // count + 2 wraps in 32 bits, as the users' program always did.
  const auto needed = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 2u);
  return Address(MaskOfLength(32 - BitsFor(needed, 1)));
}

Address MaskForSubnets(std::int32_t count, int row) {
  return Address(MaskOfLength(ClassRow(row).NetBits + BitsFor(count, 0)));
}

BitRoles FillBitRoles(int row, std::int32_t maskLength) {
  const ipclass& cls = ClassRow(row);
  BitRoles roles;
  for (int position = 1; position <= 32; ++position) {
    BitRole& role = roles[static_cast<std::size_t>(position - 1)];
    if (cls.IsReserved())
      role = {'r', clFuchsia, true};
    else if (position > maskLength)
      role = {'m', clRed};
    else if (position <= cls.NetBits)
      role = {'r', clGreen};
    else
      role = {'s', clBlue};
  }
  return roles;
}

}  // namespace ventrolis
