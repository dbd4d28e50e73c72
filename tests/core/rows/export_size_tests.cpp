// The sizes of the export files known before writing, against the files'
// bytes counted row by row: the list window's rows through its own writers,
// IPv6 rows made anew from the plain address writer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "address/rows/ExportSize.h"
#include "address/rows/RowText.h"
#include "address/rows/RowWriter.h"
#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

std::string DottedOf(std::uint32_t a) {
  return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." + std::to_string(a >> 8 & 255) + "." +
         std::to_string(a & 255);
}

// The CSV file's lines as the one writer streams them, the text file's as
// the window writes them.
std::uint64_t WrittenCsvBytes(const SubnetRows& rows, LineEnd lineEnd) {
  RowCsvWriter<SubnetRows> writer(rows, lineEnd);
  char line[RowCsvWriter<SubnetRows>::Room];
  std::uint64_t total = CsvColumns.size() + (lineEnd == LineEnd::CrLf ? 2 : 1);
  for (std::uint64_t i = 0; i < rows.Count(); ++i) total += static_cast<std::uint64_t>(writer.Next(line) - line);
  return total;
}

std::uint64_t WrittenTextBytes(const SubnetRows& rows) {
  char line[TextLineMaxLength<SubnetRows>];
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < rows.Count(); ++i)
    total += static_cast<std::uint64_t>(WriteTextLine(line, rows, i) - line);
  return total;
}

void ExpectListSizes(std::uint32_t address, int netBits, int maskLength) {
  const SubnetRows rows(address, netBits, maskLength);
  const std::string list = DottedOf(address) + " /" + std::to_string(netBits) + " en /" + std::to_string(maskLength);
  for (const LineEnd lineEnd : {LineEnd::Lf, LineEnd::CrLf})
    EXPECT_EQ(ListCsvSize(rows, lineEnd), FileSize::Of(WrittenCsvBytes(rows, lineEnd))) << list;
  EXPECT_EQ(ListTextSize(rows), FileSize::Of(WrittenTextBytes(rows))) << list;
}

// 128 bits, for the sums past 2^64.
using Wide = unsigned __int128;
Wide WideOf(U128 value) { return static_cast<Wide>(value.High()) << 64 | value.Low(); }

TEST(ExportSize, NumberBytesCountEveryDigit) {
  std::uint64_t slow = 0;
  for (std::uint64_t n = 1; n <= 1'000'000; ++n) {
    slow += std::to_string(n).size();
    if (n < 200 || n % 9973 == 0 || std::to_string(n + 1).size() > std::to_string(n).size()) {
      ASSERT_EQ(NumberBytes(n), U128(slow)) << n;
    }
  }
  EXPECT_EQ(NumberBytes(0), U128());
  // Up to 10^k - 1: 9 * 10^(d-1) numbers of d digits for each d <= k. The
  // 19-digit numbers alone hold more than 2^64 digits.
  std::uint64_t nines = 0, ofLength = 9;
  Wide total = 0;
  for (int digits = 1; digits <= 19; ++digits, ofLength *= 10) {
    nines = nines * 10 + 9;
    total += static_cast<Wide>(ofLength) * static_cast<Wide>(digits);
    EXPECT_TRUE(WideOf(NumberBytes(nines)) == total) << nines;
  }
  const std::uint64_t rows = std::uint64_t{1} << 63, below = 999'999'999'999'999'999;
  EXPECT_TRUE(WideOf(NumberBytes(rows)) == WideOf(NumberBytes(below)) + static_cast<Wide>(rows - below) * 19);
  EXPECT_GT(NumberBytes(rows), U128(~std::uint64_t{0}));
}

// Networks of every class and none, every mask that gives at most 2^14 rows
// (hosts or not, /31 and /32 included), at addresses whose octets cross one,
// two and three digits.
TEST(ExportSize, SubnetListsAreCountedExactly) {
  std::mt19937 random(20270103);
  for (int netBits = 0; netBits <= 32; ++netBits)
    for (int maskLength = netBits; maskLength <= std::min(32, netBits + 14); ++maskLength)
      for (std::uint32_t address : {0u, 0xFFFFFFFFu, 0x0A63C809u, static_cast<std::uint32_t>(random())})
        ExpectListSizes(address, netBits, maskLength);
}

// A window that has shown no list yet exports the header alone.
TEST(ExportSize, NoSubnetListIsTheHeaderAlone) {
  EXPECT_EQ(ListCsvSize(SubnetRows(), LineEnd::CrLf), FileSize::Of(CsvHeader.size()));
  EXPECT_EQ(ListTextSize(SubnetRows()), FileSize::Of(std::uint64_t{0}));
}

// The largest list the window shows, and one past what it shows.
TEST(ExportSize, LargestSubnetListsAreCountedExactly) {
  ExpectListSizes(0x0A000000u, 8, 31);
  ExpectListSizes(0xC0A80000u, 2, 26);
}

// The IPv6 list's file made row by row with the plain writers.
std::uint64_t WrittenBytes(const Prefix6& network, int length, std::string_view lineEnd) {
  const PrefixRows<Address6> rows(network, length);
  std::uint64_t total = PrefixRowsCsvColumns.size() + lineEnd.size();
  for (std::uint64_t i = 0; i < rows.Count(); ++i)
    total += (std::to_string(i + 1) + ";" + ToString(*Prefix6::Make(rows.First(i), length)) + ";" +
              ToString(rows.First(i)) + ";" + ToString(rows.Last(i)))
                 .size() +
             lineEnd.size();
  return total;
}

// The IPv6 list's text file: block, first and last address, tab-separated.
std::uint64_t WrittenTextBytes(const Prefix6& network, int length) {
  const PrefixRows<Address6> rows(network, length);
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < rows.Count(); ++i)
    total += (ToString(*Prefix6::Make(rows.First(i), length)) + "\t" + ToString(rows.First(i)) + "\t" +
              ToString(rows.Last(i)) + "\r\n")
                 .size();
  return total;
}

Prefix6 Network(std::string_view text) {
  const auto network = ParsePrefix6(text);
  EXPECT_TRUE(network) << text;
  return network->Masked();
}

struct Split6 {
  const char* network;
  int length;
};

std::string_view TextOf(LineEnd lineEnd) { return lineEnd == LineEnd::CrLf ? "\r\n" : "\n"; }

// Zero runs that move, grow and tie as the rows go, groups whose digits
// change, the rows' bits across two and three groups, one row, the longest
// addresses; next to ::ffff:0:0/96, whose addresses alone are written with
// their IPv4 tail, lists of none of them.
TEST(ExportSize, Ipv6ListsAreCountedExactly) {
  for (const Split6& split : {Split6{"2001:db8::/32", 44},
                              {"2001:db8::/40", 52},
                              {"::/0", 12},
                              {"::/116", 128},
                              {"::/120", 128},
                              {"1::/112", 124},
                              {"fe80::/10", 16},
                              {"2001:db8:0:ff00::/56", 64},
                              {"2001:db8::1:0:0:0/90", 100},
                              {"1:0:0:1::/56", 72},
                              {"0:0:1::/40", 54},
                              {"ffff:ffff:ffff:fff0::/60", 72},
                              {"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff00/120", 128},
                              {"2001:db8::/48", 48},
                              {"::/0", 0},
                              {"a::/100", 110},
                              {"0:0:0:f000::/52", 64},
                              {"::1:ffff:0:0/96", 112},
                              {"::fffe:0:0/96", 112},
                              {"::ffff:0:0:0/96", 112}})
    for (const LineEnd lineEnd : {LineEnd::Lf, LineEnd::CrLf}) {
      const Prefix6 network = Network(split.network);
      const FileSize size = ListCsvSize(PrefixRows<Address6>(network, split.length), lineEnd);
      EXPECT_TRUE(size.Exact()) << split.network << " en /" << split.length;
      EXPECT_EQ(size, FileSize::Of(WrittenBytes(network, split.length, TextOf(lineEnd))))
          << split.network << " en /" << split.length << " " << TextOf(lineEnd).size();
      EXPECT_EQ(ListTextSize(PrefixRows<Address6>(network, split.length)),
                FileSize::Of(WrittenTextBytes(network, split.length)))
          << split.network << " en /" << split.length << " (texte)";
    }
}

// Networks of random groups, zero ones often, split into up to 2^12 rows.
TEST(ExportSize, RandomIpv6ListsAreCountedExactly) {
  std::mt19937_64 random(20270103);
  const std::uint16_t groups[] = {0, 0, 0, 1, 0x2a, 0x3ff, 0xfffe, 0xffff};
  for (int run = 0; run < 300; ++run) {
    std::uint64_t high = 0, low = 0;
    for (int g = 0; g < 4; ++g) {
      high = high << 16 | groups[random() % 8];
      low = low << 16 | groups[random() % 8];
    }
    const int networkLength = static_cast<int>(random() % 129);
    const int length = std::min(128, networkLength + static_cast<int>(random() % 13));
    const Prefix6 network = Prefix6::Make(Address6(U128(high, low)), networkLength)->Masked();
    const FileSize size = ListCsvSize(PrefixRows<Address6>(network, length), LineEnd::CrLf);
    const U128 written(WrittenBytes(network, length, "\r\n"));
    // Mapped addresses aside (see below), the size is exact.
    if (size.Exact())
      EXPECT_EQ(size.least, written) << ToString(network) << " en /" << length;
    else
      EXPECT_TRUE(size.least <= written && written <= size.most) << ToString(network) << " en /" << length;
  }
}

// Addresses of ::ffff:0:0/96 are written with their IPv4 tail: the size is
// bounded, the file's between the bounds. The last address of ::/80 is one.
TEST(ExportSize, ListsOfMappedAddressesAreBounded) {
  for (const Split6& split : {Split6{"::ffff:0:0/96", 104},
                              {"::ffff:0:0/96", 108},
                              {"::/64", 80},
                              {"::ffff:0:0/95", 96},
                              {"::ffff:10.0.0.0/104", 116}})
    for (const LineEnd lineEnd : {LineEnd::Lf, LineEnd::CrLf}) {
      const Prefix6 network = Network(split.network);
      const FileSize size = ListCsvSize(PrefixRows<Address6>(network, split.length), lineEnd);
      const U128 written(WrittenBytes(network, split.length, TextOf(lineEnd)));
      EXPECT_FALSE(size.Exact()) << split.network;
      EXPECT_LE(size.least, written) << split.network << " en /" << split.length;
      EXPECT_GE(size.most, written) << split.network << " en /" << split.length;
      const FileSize text = ListTextSize(PrefixRows<Address6>(network, split.length));
      const U128 textWritten(WrittenTextBytes(network, split.length));
      EXPECT_TRUE(text.least <= textWritten && textWritten <= text.most) << split.network << " (texte)";
      // Each mapped address counts at most 8 characters apart.
      EXPECT_LE(size.most - size.least, U128(3 * 8 * PrefixRows<Address6>(network, split.length).Count()));
    }
}

// 16,777,216 rows, the first list that asks before an export, by the fast
// writer; and 2^63 rows, past 2^64 bytes, counted exactly: its CSV file holds
// the text file's addresses, with the numbers, a `;` more a line and the
// columns line beside them.
TEST(ExportSize, LargestIpv6Lists) {
  const PrefixRows<Address6> rows(Network("2001:db8::/40"), 64);
  RowCsvWriter<PrefixRows<Address6>> writer(rows);
  std::vector<char> line(RowCsvWriter<PrefixRows<Address6>>::Room);
  std::uint64_t written = PrefixRowsCsvColumns.size() + 1;
  for (std::uint64_t i = 0; i < rows.Count(); ++i)
    written += static_cast<std::uint64_t>(writer.Next(line.data()) - line.data());
  EXPECT_EQ(ListCsvSize(rows, LineEnd::Lf), FileSize::Of(written));
  EXPECT_EQ(ListCsvSize(rows, LineEnd::CrLf), FileSize::Of(written + 1 + rows.Count()));

  const PrefixRows<Address6> longest(Network("::/1"), 64);
  const FileSize csv = ListCsvSize(longest, LineEnd::CrLf), text = ListTextSize(longest);
  ASSERT_TRUE(csv.Exact() && text.Exact());
  EXPECT_GT(text.least, U128(~std::uint64_t{0}));
  const Wide rowCount = Wide{1} << 63;
  EXPECT_TRUE(WideOf(csv.least) - WideOf(text.least) ==
              PrefixRowsCsvColumns.size() + 2 + WideOf(NumberBytes(longest.Count())) + rowCount);
  EXPECT_TRUE(WideOf(ListCsvSize(longest, LineEnd::CrLf).least) - WideOf(ListCsvSize(longest, LineEnd::Lf).least) ==
              rowCount + 1);
}

}  // namespace
}  // namespace ventrolis
