#include "address/rows/ExportSize.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <utility>
#include <vector>

#include "address/rows/RowText.h"
#include "address/value/Ip6.h"

namespace ventrolis {

namespace {

U128 Times(std::uint64_t a, std::uint64_t b) { return U128(a) * U128(b); }

FileSize Plus(FileSize a, FileSize b) { return {a.least + b.least, a.most + b.most}; }
FileSize Times(std::uint64_t count, FileSize each) { return {U128(count) * each.least, U128(count) * each.most}; }

std::uint64_t DecimalDigits(std::uint64_t value) {
  std::uint64_t digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

std::uint64_t LineEndBytes(LineEnd lineEnd) { return lineEnd == LineEnd::CrLf ? 2 : 1; }

// The bits of a row's number inside an address: rows shift their number by
// `shift` bits and count 2^`bits` numbers.
struct Varying {
  int shift;
  int bits;

  // The part of them inside the field of `width` bits starting at bit `low`:
  // its first bit within the field, and how many.
  std::pair<int, int> In(int low, int width) const {
    const int from = std::max(low, shift), to = std::min(low + width, shift + bits);
    return to > from ? std::pair{from - low, to - from} : std::pair{0, 0};
  }
};

template <class A>
Varying VaryingOf(const PrefixRows<A>& rows) {
  return {rows.HostBits(), std::countr_zero(rows.Count())};
}

// The dotted texts of base | i << shift for every i of the rows, end to end.
// An octet's text has the same length whatever the other octets hold, and
// the bits of i inside one octet take each of their values equally often.
U128 DottedBytes(std::uint32_t base, Varying varying) {
  const std::uint64_t count = std::uint64_t{1} << varying.bits;
  U128 total = Times(3, count);  // the dots
  for (int low = 0; low < 32; low += 8) {
    const auto [at, bits] = varying.In(low, 8);
    std::uint64_t digits = 0;
    for (unsigned v = 0; v < 1u << bits; ++v) digits += DecimalDigits((base >> low & 255u) | v << at);
    total = total + Times(count >> bits, digits);
  }
  return total;
}

// The texts of the subnets, the hosts and the broadcast addresses over all
// the rows.
U128 AddressBytes(const SubnetRows& rows) {
  if (rows.Count() == 0) return {};
  const Varying varying = VaryingOf(rows.Blocks());
  const U128 hosts =
      rows.HasHostRange() ? DottedBytes(rows.FirstHost(0), varying) + DottedBytes(rows.LastHost(0), varying) : U128();
  return DottedBytes(rows.Subnet(0), varying) + hosts + DottedBytes(rows.Broadcast(0), varying);
}

// What an IPv6 address's text length depends on, group by group: the number
// of digits (0 for a zero group, which the `::` may take) and, for group 5,
// ffff, which with zeros before it makes the address ::ffff:a.b.c.d.
constexpr int MappedMark = 5;
constexpr int GroupClasses = 6;
constexpr std::array<std::uint16_t, GroupClasses> ClassExample = {0, 0x1, 0x10, 0x100, 0x1000, 0xFFFF};

int ClassOf(std::uint16_t group, int index) {
  if (index == 5 && group == 0xFFFF) return MappedMark;
  return (std::bit_width(unsigned{group}) + 3) / 4;
}

// For one group, the rows whose first and last addresses fall in each pair of
// classes there.
struct ClassPair {
  int first, last;
  std::uint64_t rows;
};

std::vector<ClassPair> ClassPairsOf(int index, std::uint16_t first, std::uint16_t last, Varying varying) {
  // Named, not bound: the fuzzing build's clang does not let a lambda capture a
  // structured binding.
  const std::pair<int, int> field = varying.In(112 - 16 * index, 16);
  const int at = field.first, bits = field.second;
  std::array<std::uint64_t, GroupClasses * GroupClasses> rows{};
  for (unsigned v = 0; v < 1u << bits; ++v) {
    const auto group = [&](std::uint16_t fixed) { return static_cast<std::uint16_t>(fixed | v << at); };
    ++rows[static_cast<std::size_t>(ClassOf(group(first), index) * GroupClasses + ClassOf(group(last), index))];
  }
  std::vector<ClassPair> pairs;
  for (int k = 0; k < GroupClasses * GroupClasses; ++k)
    if (rows[static_cast<std::size_t>(k)] != 0)
      pairs.push_back({k / GroupClasses, k % GroupClasses, rows[static_cast<std::size_t>(k)]});
  return pairs;
}

// The text of an address whose groups are of these classes; one of
// ::ffff:0:0/96 is written with its IPv4 tail, of 7 to 15 characters.
FileSize AddressLength(const std::array<int, 8>& classes) {
  if (std::all_of(classes.begin(), classes.begin() + 5, [](int c) { return c == 0; }) && classes[5] == MappedMark)
    return {U128(std::size("::ffff:") - 1 + 7), U128(std::size("::ffff:") - 1 + DottedMaxLength)};
  std::uint64_t high = 0, low = 0;
  for (int i = 0; i < 4; ++i) {
    high = high << 16 | ClassExample[static_cast<std::size_t>(classes[static_cast<std::size_t>(i)])];
    low = low << 16 | ClassExample[static_cast<std::size_t>(classes[static_cast<std::size_t>(i + 4)])];
  }
  char text[Address6MaxLength + 4];
  return FileSize::Of(static_cast<std::uint64_t>(WriteAddress(text, Address6(U128(high, low))) - text));
}

// The texts of the blocks' addresses, twice (in the block and as first
// address), and of their last addresses, over all the rows: every combination
// of the groups' class pairs, each weighted by the rows it holds (the bits of
// the row's number in different groups vary apart).
class RowAddressBytes {
 public:
  explicit RowAddressBytes(const PrefixRows<Address6>& rows) {
    const Varying varying = VaryingOf(rows);
    for (int g = 0; g < 8; ++g) pairs_[g] = ClassPairsOf(g, rows.First(0).Group(g), rows.Last(0).Group(g), varying);
  }
  FileSize Total() {
    Visit(0, 1);
    return total_;
  }

 private:
  void Visit(std::size_t group, std::uint64_t rows) {
    if (group == 8) {
      const FileSize first = AddressLength(first_);
      total_ = Plus(total_, Times(rows, Plus(Plus(first, first), AddressLength(last_))));
      return;
    }
    for (const ClassPair& pair : pairs_[group]) {
      first_[group] = pair.first;
      last_[group] = pair.last;
      Visit(group + 1, rows * pair.rows);
    }
  }

  std::array<std::vector<ClassPair>, 8> pairs_;
  std::array<int, 8> first_{}, last_{};
  FileSize total_;
};

// A list's file: its lines' fixed bytes (marksPerRow a row beside the
// addresses, the header, the numbers when numbered) and its addresses.
FileSize ListSize(std::uint64_t rows, std::uint64_t marksPerRow, std::uint64_t header, bool numbered,
                  FileSize addresses) {
  const U128 fixed = U128(header) + (numbered ? NumberBytes(rows) : U128()) + Times(rows, marksPerRow);
  return Plus(FileSize::Of(fixed), addresses);
}

// `/` and the blocks' length.
std::uint64_t BlockMarks(const PrefixRows<Address6>& rows) {
  return 1 + DecimalDigits(static_cast<std::uint64_t>(rows.Length()));
}

}  // namespace

U128 NumberBytes(std::uint64_t count) {
  U128 total;
  for (std::uint64_t from = 1, digits = 1; from <= count; ++digits) {
    const std::uint64_t to = from > count / 10 ? count : from * 10 - 1;
    total = total + Times(to - from + 1, digits);
    if (to == count) break;
    from *= 10;
  }
  return total;
}

// Four `;` and the line end a line.
FileSize ListCsvSize(const SubnetRows& rows, LineEnd lineEnd) {
  return ListSize(rows.Count(), 4 + LineEndBytes(lineEnd), CsvColumns.size() + LineEndBytes(lineEnd), true,
                  FileSize::Of(AddressBytes(rows)));
}

// `;` after the number, the block's marks, two `;`, the line end.
FileSize ListCsvSize(const PrefixRows<Address6>& rows, LineEnd lineEnd) {
  return ListSize(rows.Count(), 3 + BlockMarks(rows) + LineEndBytes(lineEnd),
                  PrefixRowsCsvColumns.size() + LineEndBytes(lineEnd), true, RowAddressBytes(rows).Total());
}

// Two tabs, " - " and CR LF a line.
FileSize ListTextSize(const SubnetRows& rows) {
  return ListSize(rows.Count(), 7, 0, false, FileSize::Of(AddressBytes(rows)));
}

// The block's marks, two tabs, CR LF.
FileSize ListTextSize(const PrefixRows<Address6>& rows) {
  return ListSize(rows.Count(), BlockMarks(rows) + 4, 0, false, RowAddressBytes(rows).Total());
}

FileSize MeasuredSize(std::string_view header, std::uint64_t rowCount,
                      const std::function<void(std::string&, std::uint64_t)>& appendRow) {
  std::uint64_t total = header.size();
  std::string row;
  for (std::uint64_t i = 0; i < rowCount; ++i) {
    row.clear();
    appendRow(row, i);
    total += row.size();
  }
  return FileSize::Of(total);
}

}  // namespace ventrolis
