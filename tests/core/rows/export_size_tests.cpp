// The sizes of the export files known before writing, against the files'
// bytes counted row by row: the list window's rows through its own writers,
// IPv6 rows made anew from the plain address writer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "address/rows/ExportSize.h"
#include "address/rows/RowText.h"
#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

std::string DottedOf(std::uint32_t a) {
  return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." + std::to_string(a >> 8 & 255) + "." +
         std::to_string(a & 255);
}

std::uint64_t WrittenBytes(const SubnetRows& rows, char* (*writeLine)(char*, const SubnetRows&, std::uint32_t)) {
  char line[LineMaxLength];
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < rows.Count(); ++i) total += static_cast<std::uint64_t>(writeLine(line, rows, i) - line);
  return total;
}

void ExpectListSizes(std::uint32_t address, int netBits, int maskLength) {
  const SubnetRows rows(address, netBits, maskLength);
  const std::string list = DottedOf(address) + " /" + std::to_string(netBits) + " en /" + std::to_string(maskLength);
  EXPECT_EQ(SubnetListCsvSize(rows), FileSize::Of(CsvHeader.size() + WrittenBytes(rows, WriteCsvLine))) << list;
  EXPECT_EQ(SubnetListTextSize(rows), FileSize::Of(WrittenBytes(rows, WriteTextLine))) << list;
}

TEST(ExportSize, NumberBytesCountEveryDigit) {
  std::uint64_t slow = 0;
  for (std::uint64_t n = 1; n <= 1'000'000; ++n) {
    slow += std::to_string(n).size();
    if (n < 200 || n % 9973 == 0 || std::to_string(n + 1).size() > std::to_string(n).size()) {
      ASSERT_EQ(NumberBytes(n), slow) << n;
    }
  }
  EXPECT_EQ(NumberBytes(0), 0u);
  // Up to 10^k - 1: 9 * 10^(d-1) numbers of d digits for each d <= k.
  std::uint64_t nines = 0, total = 0, ofLength = 9;
  for (int digits = 1; digits <= 18; ++digits, ofLength *= 10) {
    nines = nines * 10 + 9;
    total += ofLength * static_cast<std::uint64_t>(digits);
    EXPECT_EQ(NumberBytes(nines), total) << nines;
  }
  // The 19-digit numbers alone hold more than 2^64 digits.
  EXPECT_EQ(NumberBytes(nines * 10 + 9), FileSize::Beyond);
  EXPECT_EQ(NumberBytes(std::uint64_t{1} << 63), FileSize::Beyond);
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
  EXPECT_EQ(SubnetListCsvSize(SubnetRows()), FileSize::Of(CsvHeader.size()));
  EXPECT_EQ(SubnetListTextSize(SubnetRows()), FileSize::Of(0));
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

// Zero runs that move, grow and tie as the rows go, groups whose digits
// change, the rows' bits across two and three groups, one row, the longest
// addresses.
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
                              {"0:0:0:f000::/52", 64}})
    for (std::string_view lineEnd : {"\n", "\r\n"}) {
      const Prefix6 network = Network(split.network);
      const FileSize size = PrefixListCsvSize(PrefixRows<Address6>(network, split.length), lineEnd);
      EXPECT_TRUE(size.Exact()) << split.network << " en /" << split.length;
      EXPECT_EQ(size, FileSize::Of(WrittenBytes(network, split.length, lineEnd)))
          << split.network << " en /" << split.length << " " << lineEnd.size();
      EXPECT_EQ(PrefixListTextSize(PrefixRows<Address6>(network, split.length)),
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
    const FileSize size = PrefixListCsvSize(PrefixRows<Address6>(network, length), "\r\n");
    const std::uint64_t written = WrittenBytes(network, length, "\r\n");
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
    for (std::string_view lineEnd : {"\n", "\r\n"}) {
      const Prefix6 network = Network(split.network);
      const FileSize size = PrefixListCsvSize(PrefixRows<Address6>(network, split.length), lineEnd);
      const std::uint64_t written = WrittenBytes(network, split.length, lineEnd);
      EXPECT_FALSE(size.Exact()) << split.network;
      EXPECT_LE(size.least, written) << split.network << " en /" << split.length;
      EXPECT_GE(size.most, written) << split.network << " en /" << split.length;
      const FileSize text = PrefixListTextSize(PrefixRows<Address6>(network, split.length));
      const std::uint64_t textWritten = WrittenTextBytes(network, split.length);
      EXPECT_TRUE(text.least <= textWritten && textWritten <= text.most) << split.network << " (texte)";
      // Each mapped address counts at most 8 characters apart.
      EXPECT_LE(size.most - size.least, 3 * 8 * PrefixRows<Address6>(network, split.length).Count());
    }
}

// 16,777,216 rows, the first list that asks before an export, by the fast
// writer; and 2^63 rows, past 2^64 bytes.
TEST(ExportSize, LargestIpv6Lists) {
  const PrefixRows<Address6> rows(Network("2001:db8::/40"), 64);
  PrefixRowCsvWriter<Address6> writer(rows);
  std::vector<char> line(PrefixRowCsvMaxLength<Address6>);
  std::uint64_t written = PrefixRowsCsvColumns.size() + 1;
  for (std::uint64_t i = 0; i < rows.Count(); ++i)
    written += static_cast<std::uint64_t>(writer.Next(line.data()) - line.data());
  EXPECT_EQ(PrefixListCsvSize(rows, "\n"), FileSize::Of(written));
  EXPECT_EQ(PrefixListCsvSize(rows, "\r\n"), FileSize::Of(written + 1 + rows.Count()));

  const FileSize huge = PrefixListCsvSize(PrefixRows<Address6>(Network("::/1"), 64), "\r\n");
  EXPECT_FALSE(huge.Exact());
  EXPECT_EQ(huge.least, FileSize::Beyond);
}

}  // namespace
}  // namespace ventrolis
