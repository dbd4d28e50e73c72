// The rows of a network split into blocks of one length, for both families,
// against blocks found by stepping through the network one address at a time
// and texts made by the plain writers: the lists' CSV lines as the one writer
// streams them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "address/rows/PrefixRows.h"
#include "address/rows/RowText.h"
#include "address/rows/RowWriter.h"
#include "address/rows/SubnetRows.h"
#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

// The blocks of the given length met walking from the network's first address
// to its last, an address at a time (small splits only).
template <class A, class P>
std::vector<std::pair<A, A>> WalkedBlocks(const P& network, int length) {
  std::vector<std::pair<A, A>> blocks;
  auto value = network.Network().Value();
  const auto end = network.Last().Value();
  for (;;) {
    const P block = *P::Make(A(value), length);
    if (blocks.empty() || blocks.back().first != block.Network()) blocks.push_back({block.Network(), block.Last()});
    if (value == end) return blocks;
    value = value + decltype(value)(1);
  }
}

// Each family's list of a network's blocks, and the CSV line of one of its
// blocks made with the plain writers: an IPv4 list's subnets have their host
// columns, empty from /31.
SubnetRows ListOf(const Prefix& network, int length) {
  return SubnetRows(network.Network().Value(), network.Length(), length);
}
PrefixRows<Address6> ListOf(const Prefix6& network, int length) { return PrefixRows<Address6>(network, length); }

std::string CsvLine(std::uint64_t number, const Prefix& block) {
  const bool hosts = block.Length() <= 30;
  return std::to_string(number) + ";" + ToString(block.Network()) + ";" +
         (hosts ? ToString(Address(block.Network().Value() + 1)) : "") + ";" +
         (hosts ? ToString(Address(block.Last().Value() - 1)) : "") + ";" + ToString(block.Last()) + "\n";
}
std::string CsvLine(std::uint64_t number, const Prefix6& block) {
  return std::to_string(number) + ";" + ToString(block) + ";" + ToString(block.Network()) + ";" +
         ToString(block.Last()) + "\n";
}

template <class A, class P>
void ExpectRowsWalked(const P& network, int length) {
  const PrefixRows<A> rows(network, length);
  const auto walked = WalkedBlocks<A>(network, length);
  ASSERT_EQ(rows.Count(), walked.size()) << ToString(network) << " en /" << length;
  std::string expected = "", written = "";
  const auto list = ListOf(network, length);
  ASSERT_EQ(list.Count(), walked.size()) << ToString(network) << " en /" << length;
  RowCsvWriter<std::remove_const_t<decltype(list)>> writer(list);
  for (std::uint64_t i = 0; i < rows.Count(); ++i) {
    EXPECT_EQ(rows.First(i), walked[i].first) << ToString(network) << " row " << i;
    EXPECT_EQ(rows.Last(i), walked[i].second) << ToString(network) << " row " << i;
    expected += CsvLine(i + 1, *P::Make(walked[i].first, length));
    char room[decltype(writer)::Room];
    written.append(room, writer.Next(room));
  }
  EXPECT_EQ(written, expected) << ToString(network) << " en /" << length;
}

TEST(PrefixRowsTest, RowsAreTheBlocksMetWalkingTheNetwork) {
  // The top of the space, where one past the last address wraps; numbers
  // that gain a digit (9 to 10, 99 to 100); a single row.
  for (const char* network : {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff00/120", "2001:db8::/118", "::/124", "fe80::1/128"})
    for (int extra : {0, 1, 4, 8}) {
      const Prefix6 p = *ParsePrefix6(network);
      if (p.Length() + extra <= 128) ExpectRowsWalked<Address6>(p, p.Length() + extra);
    }
  for (const char* network : {"255.255.255.0/24", "10.0.0.0/22", "192.168.1.77/30"})
    for (int extra : {0, 2, 8}) {
      const Prefix p = *ParsePrefix(network);
      if (p.Length() + extra <= 32) ExpectRowsWalked<Address>(p, p.Length() + extra);
    }
}

void ExpectRowsAsThePlainWriters(const Prefix6& network, int length) {
  const PrefixRows<Address6> rows(network, length);
  RowCsvWriter<PrefixRows<Address6>> writer(rows);
  for (std::uint64_t i = 0; i < rows.Count(); ++i) {
    char room[RowCsvWriter<PrefixRows<Address6>>::Room];
    const std::string written(room, writer.Next(room));
    ASSERT_EQ(written, CsvLine(i + 1, *Prefix6::Make(rows.First(i), length)))
        << ToString(network) << " en /" << length << ", row " << i;
  }
}

// Larger IPv6 splits, whose rows are written by rewriting only the group that
// changes: against the plain writers row by row, where that group gains a
// digit, is zero and joins or leaves the `::`, carries into the group before
// it, and ties with another run of zeros.
TEST(PrefixRowsTest, RowsWrittenAsThePlainWritersWriteThem) {
  const struct {
    const char* network;
    int length;
  } splits[] = {
      {"2001:db8::/52", 64},         // 0 to fff: one digit more at 1, 10, 100
      {"2001:db8:0:fff0::/60", 68},  // a carry every 16 rows, into ffff
      {"1::/80", 88},                // 1:: and 1::100:ffff:ffff
      {"1::/72", 80},                // 1::ab:0:0:0, two runs of three
      {"1::/56", 72},                // carries across the halves
      {"fe80::/50", 62},             // the group holds host bits as well
      {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff00/120", 128},
      // Addresses of a zero high half, IPv4-mapped ones among them, written
      // with their IPv4 tail; the rows beside them; out of that half.
      {"::ffff:0:0/95", 96},
      {"::ffff:0:0/96", 104},
      {"::1:ffff:0:0/96", 112},
      {"::/48", 64},
  };
  for (const auto& split : splits) ExpectRowsAsThePlainWriters(*ParsePrefix6(split.network), split.length);
}

// Networks of groups whose digits are about to change or to carry, split
// into up to 2^12 rows, where the group that changes holds the rows' bits
// alone, the host bits too, or the network's too.
TEST(PrefixRowsTest, RandomListsWrittenAsThePlainWritersWriteThem) {
  std::mt19937_64 random(20270419);
  const std::uint16_t groups[] = {0, 0, 1, 0xf, 0x10, 0xff, 0x100, 0xfff, 0x1000, 0xfff0, 0xffff};
  for (int run = 0; run < 400; ++run) {
    std::uint64_t high = 0, low = 0;
    for (int g = 0; g < 4; ++g) {
      high = high << 16 | groups[random() % std::size(groups)];
      low = low << 16 | groups[random() % std::size(groups)];
    }
    const int networkLength = static_cast<int>(random() % 129);
    const int length = std::min(128, networkLength + static_cast<int>(random() % 13));
    ExpectRowsAsThePlainWriters(*Prefix6::Make(Address6(U128(high, low)), networkLength), length);
  }
}

TEST(PrefixRowsTest, WholeSpacesAndTheLongestLists) {
  const PrefixRows<Address6> halves(*ParsePrefix6("::/0"), 1);
  EXPECT_EQ(halves.Count(), 2u);
  EXPECT_EQ(ToString(halves.Last(1)), "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
  const PrefixRows<Address6> longest(*ParsePrefix6("::/1"), 64);
  EXPECT_EQ(longest.Count(), std::uint64_t{1} << 63);
  EXPECT_EQ(ToString(longest.First(longest.Count() - 1)), "7fff:ffff:ffff:ffff::");
  EXPECT_EQ(ToString(longest.Last(longest.Count() - 1)), "7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
  const PrefixRows<Address> whole(*ParsePrefix("0.0.0.0/0"), 0);
  EXPECT_EQ(whole.Count(), 1u);
  EXPECT_EQ(ToString(whole.Last(0)), "255.255.255.255");
}

// The row of an address by a slow walk: the last row whose first address is
// at or before it, found by halving over the rows' own first addresses.
template <class A>
std::uint64_t RowByHalving(const PrefixRows<A>& rows, A address) {
  std::uint64_t low = 0, high = rows.Count();  // First(low) <= address < First(high)
  while (high - low > 1) {
    const std::uint64_t middle = low + (high - low) / 2;
    (rows.First(middle) <= address ? low : high) = middle;
  }
  return low;
}

template <class A, class P>
void ExpectRowsFound(const P& network, int length, const std::vector<A>& addresses) {
  const PrefixRows<A> rows(network, length);
  const P masked = network.Masked();
  for (const A address : addresses) {
    const bool inside = masked.Network() <= address && address <= masked.Last();
    ASSERT_EQ(rows.Contains(address), inside) << ToString(network) << " en /" << length << ": " << ToString(address);
    if (!inside) continue;
    const std::uint64_t row = rows.RowOf(address);
    EXPECT_EQ(row, RowByHalving(rows, address)) << ToString(network) << " en /" << length << ": " << ToString(address);
    EXPECT_TRUE(rows.First(row) <= address && address <= rows.Last(row)) << ToString(address);
  }
}

Address6 Of6(const char* text) { return *ParseAddress6(text); }

TEST(PrefixRowsTest, RowOfAnAddressIsFoundByArithmetic) {
  const struct {
    const char* network;
    int length;
    std::vector<const char*> addresses;
  } splits6[] = {
      {"::/1",
       64,
       {"::", "::1", "7fff:ffff:ffff:ffff::", "7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
        "8000::", "4000::", "3fff:ffff:ffff:ffff:ffff::1", "1234:5678:9abc:def0:1::"}},
      {"2001:db8::/32",
       64,
       {"2001:db8::", "2001:db8:ffff:ffff:ffff:ffff:ffff:ffff", "2001:db8:1:2::3",
        "2001:db7:ffff:ffff:ffff:ffff:ffff:ffff", "2001:db9::", "2001:db8:8000::"}},
      {"2001:db8::1/48", 48, {"2001:db8::", "2001:db8:0:ffff::", "2001:db8:1::"}},
      {"8000::/1", 64, {"8000::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "::1", "7fff:ffff:ffff:ffff::"}},
      {"::/0", 63, {"::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "8000::", "0:0:0:1::"}},
      {"fe80::/64", 127, {"fe80::", "fe80::1", "fe80::2", "fe80::ffff:ffff:ffff:fffe", "fe80:0:0:1::"}},
      {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff00/120",
       128,
       {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff7f"}},
  };
  for (const auto& split : splits6) {
    std::vector<Address6> addresses;
    for (const char* text : split.addresses) addresses.push_back(Of6(text));
    ExpectRowsFound<Address6>(*ParsePrefix6(split.network), split.length, addresses);
  }
  ExpectRowsFound<Address>(*ParsePrefix("0.0.0.0/0"), 32,
                           {Address(0, 0, 0, 0), Address(255, 255, 255, 255), Address(10, 1, 2, 3)});
  ExpectRowsFound<Address>(*ParsePrefix("0.0.0.0/0"), 0, {Address(0, 0, 0, 0), Address(255, 255, 255, 255)});
  ExpectRowsFound<Address>(*ParsePrefix("10.0.0.0/8"), 31,
                           {Address(10, 0, 0, 0), Address(10, 255, 255, 255), Address(9, 255, 255, 255),
                            Address(11, 0, 0, 0), Address(10, 93, 17, 201)});
}

// The window's file: the command line's lines, each ended by CR LF; and the
// text line, the block and its two addresses as the plain writers write them.
TEST(PrefixRowsTest, FileLinesAreTheCommandLinesWithCrLf) {
  for (const char* network : {"2001:db8::/52", "1::/56", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff00/120"}) {
    const Prefix6 p = *ParsePrefix6(network);
    const PrefixRows<Address6> rows(p, p.Length() + 12 > 128 ? 128 : p.Length() + 12);
    RowCsvWriter<PrefixRows<Address6>> lf(rows), crLf(rows, LineEnd::CrLf);
    for (std::uint64_t i = 0; i < rows.Count(); ++i) {
      char lfRoom[decltype(lf)::Room], crLfRoom[decltype(crLf)::Room];
      const std::string line(lfRoom, lf.Next(lfRoom) - 1);  // without its LF
      ASSERT_EQ(std::string(crLfRoom, crLf.Next(crLfRoom)), line + "\r\n") << network << ", row " << i;
      char textRoom[TextLineMaxLength<PrefixRows<Address6>>];
      const std::string expected = ToString(*Prefix6::Make(rows.First(i), rows.Length())) + "\t" +
                                   ToString(rows.First(i)) + "\t" + ToString(rows.Last(i)) + "\r\n";
      ASSERT_EQ(std::string(textRoom, WriteTextLine(textRoom, rows, i)), expected) << network << ", row " << i;
    }
  }
}

}  // namespace
}  // namespace ventrolis
