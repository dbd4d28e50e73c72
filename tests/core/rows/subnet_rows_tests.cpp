// The subnet rows on integers, checked against the rows the bit-text routines
// make: the class network's prefix, the row's subnet bits, then the host tail.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "address/rows/SubnetRows.h"
#include "address/text/NumberText.h"

using namespace ventrolis;

namespace {

// The dotted text of a 32-character bit text, read eight characters an octet.
std::string DottedOfBits(const std::string& bits) {
  // Leading zeros of an octet vanish in the number: "00001010" gives 10. The text must hold at
  // least 25 characters, as substr throws when its start lies past the end.
  std::string dotted;
  for (std::size_t octet = 0; octet < 4; ++octet) {
    if (octet > 0) dotted += '.';
    dotted += std::to_string(std::stoul(bits.substr(octet * 8, 8), nullptr, 2));
  }
  return dotted;
}

// The four columns as text, in the order both Joined overloads print them.
struct ReferenceRow {
  std::string number, subnet, hosts, broadcast;
};

// Row i of address split at maskLength inside its netBits class network,
// made of bit texts only.
ReferenceRow MakeReferenceRow(const std::string& addressBits, int netBits, int maskLength, std::uint32_t i) {
  const std::string prefix =
      addressBits.substr(0, static_cast<std::size_t>(netBits)) + IntToBin(i, maskLength - netBits);
  const auto hostBits = static_cast<std::size_t>(32 - maskLength);
  // The guard is for /32: hostBits is unsigned, and 0 - 1 would ask for a huge string. A /28 gets
  // the tails "0001" and "1110", hosts 1 and 14 of its block.
  const std::string firstTail = hostBits > 0 ? std::string(hostBits - 1, '0') + '1' : "";
  const std::string lastTail = hostBits > 0 ? std::string(hostBits - 1, '1') + '0' : "";
  // From /31 on, the column keeps its separator alone, which shows as " |  -  | " once joined.
  const std::string hosts =
      maskLength <= 30 ? DottedOfBits(prefix + firstTail) + " - " + DottedOfBits(prefix + lastTail) : " - ";
  // Widened before adding 1, so that the largest 32-bit row would not wrap to number 0.
  return {std::to_string(std::uint64_t{i} + 1), DottedOfBits(prefix + std::string(hostBits, '0')), hosts,
          DottedOfBits(prefix + std::string(hostBits, '1'))};
}

// Both overloads must keep the same separators, since the tests compare their results as whole
// strings.
std::string Joined(const SubnetRowTexts& row) {
  return std::string(row.Number()) + " | " + std::string(row.Subnet()) + " | " + std::string(row.Hosts()) + " | " +
         std::string(row.Broadcast());
}

std::string Joined(const ReferenceRow& row) {
  return row.number + " | " + row.subnet + " | " + row.hosts + " | " + row.broadcast;
}

// Each part is cast before its shift, as 192 << 24 does not fit in an int. Parts must be 0 to 255,
// or they spill into their neighbours.
std::uint32_t AddressOf(int a, int b, int c, int d) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(c) << 8 | static_cast<std::uint32_t>(d);
}

}  // namespace

TEST(SubnetRows, RowsOfTheListWindowCases) {
  struct Case {
    std::uint32_t address;
    int netBits, maskLength;
    std::uint32_t count, row;
    const char* texts;
  };
  // clang-format off
  const Case cases[] = {
    {AddressOf(192, 168, 10, 10), 24, 28, 16, 0, "1 | 192.168.10.0 | 192.168.10.1 - 192.168.10.14 | 192.168.10.15"},
    {AddressOf(192, 168, 10, 10), 24, 28, 16, 15, "16 | 192.168.10.240 | 192.168.10.241 - 192.168.10.254 | 192.168.10.255"},
    {AddressOf(192, 168, 10, 10), 24, 24, 1, 0, "1 | 192.168.10.0 | 192.168.10.1 - 192.168.10.254 | 192.168.10.255"},
    {AddressOf(192, 168, 10, 10), 24, 31, 128, 1, "2 | 192.168.10.2 |  -  | 192.168.10.3"},
    {AddressOf(192, 168, 10, 10), 24, 30, 64, 0, "1 | 192.168.10.0 | 192.168.10.1 - 192.168.10.2 | 192.168.10.3"},
    {AddressOf(192, 168, 10, 10), 20, 28, 256, 0, "1 | 192.168.0.0 | 192.168.0.1 - 192.168.0.14 | 192.168.0.15"},
    {AddressOf(10, 200, 3, 4), 8, 16, 256, 255, "256 | 10.255.0.0 | 10.255.0.1 - 10.255.255.254 | 10.255.255.255"},
    {AddressOf(10, 0, 0, 0), 8, 31, 8388608, 8388607, "8388608 | 10.255.255.254 |  -  | 10.255.255.255"},
    {AddressOf(255, 255, 255, 255), 1, 32, 2147483648u, 2147483647u, "2147483648 | 255.255.255.255 |  -  | 255.255.255.255"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const SubnetRows rows(c.address, c.netBits, c.maskLength);
    EXPECT_EQ(rows.Count(), c.count) << c.texts;
    EXPECT_EQ(Joined(rows.Row(c.row)), c.texts);
  }
}

TEST(SubnetRows, MatchTheBitTextRowsOnRandomNetworks) {
  std::mt19937 random(20240615);
  for (int round = 0; round < 20000; ++round) {
    const std::uint32_t address = random();
    // Starting at 1 keeps the count at 2^31 or less; /0 split into /32 would have 2^32 rows, more
    // than the 32-bit row index can number.
    const int netBits = std::uniform_int_distribution<int>(1, 32)(random);
    // Never shorter than the network; when equal, the list has one row and the draw below can only
    // give 0.
    const int maskLength = std::uniform_int_distribution<int>(netBits, 32)(random);
    const SubnetRows rows(address, netBits, maskLength);
    const std::uint32_t i = std::uniform_int_distribution<std::uint32_t>(0, rows.Count() - 1)(random);
    const std::string bits = IntToBin(address, 32);
    EXPECT_EQ(Joined(rows.Row(i)), Joined(MakeReferenceRow(bits, netBits, maskLength, i)))
        << bits << " /" << netBits << " split /" << maskLength << " row " << i;
  }
}

TEST(SubnetRows, FromAKeptResultAndItsParts) {
  const SubnetRows rows = SubnetRows::OfResult(Address(192, 168, 10, 10), Address(MaskOfLength(28)), 3);
  EXPECT_EQ(rows.Count(), 16u);
  EXPECT_EQ(rows.ClassNetwork(), AddressOf(192, 168, 10, 0));
  EXPECT_EQ(rows.NetBits(), 24);
  EXPECT_EQ(rows.MaskLength(), 28);
  EXPECT_TRUE(rows.HasHostRange());
  EXPECT_EQ(rows.FirstHost(1), AddressOf(192, 168, 10, 17));
  EXPECT_EQ(rows.LastHost(1), AddressOf(192, 168, 10, 30));
  EXPECT_FALSE(SubnetRows(AddressOf(10, 0, 0, 0), 8, 31).HasHostRange());
  EXPECT_EQ(SubnetRows().Count(), 0u);
}

TEST(SubnetRows, FindsTheRowOfAnAddress) {
  struct Case {
    std::uint32_t address;
    bool contained;
    std::uint32_t row;
  };
  // Blocks of 16 addresses: .15 ends row 0, .16 opens row 1, and .255 falls in row 255 / 16 = 15.
  const SubnetRows rows(AddressOf(192, 168, 10, 10), 24, 28);
  // clang-format off
  const Case cases[] = {
    {AddressOf(192, 168, 10, 0), true, 0},
    {AddressOf(192, 168, 10, 15), true, 0},
    {AddressOf(192, 168, 10, 16), true, 1},
    {AddressOf(192, 168, 10, 255), true, 15},
    {AddressOf(192, 168, 11, 0), false, 0},
    {AddressOf(10, 1, 2, 3), false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(rows.Contains(c.address), c.contained) << c.address;
    // RowOf is asked only about contained addresses; the 0 in the other cases is a filler.
    if (c.contained) {
      EXPECT_EQ(rows.RowOf(c.address), c.row) << c.address;
    }
  }
  EXPECT_FALSE(SubnetRows().Contains(0));
}

TEST(SubnetRows, WritersMatchTheBitTextRoutines) {
  std::mt19937 random(7);
  char buffer[DottedMaxLength];
  for (int round = 0; round < 20000; ++round) {
    const std::uint32_t value = round < 256 ? static_cast<std::uint32_t>(round) * 0x01010101u : random();
    // The writer returns the end of what it wrote, and the string is built from that length, with
    // no terminator needed.
    EXPECT_EQ(std::string(buffer, WriteDotted(buffer, value)), DottedOfBits(IntToBin(value, 32)));
    char digits[RowNumberMaxLength];
    EXPECT_EQ(std::string(digits, WriteDecimal(digits, value)), std::to_string(value));
  }
  // Zero must give one digit, not an empty text.
  EXPECT_EQ(std::string(buffer, WriteDecimal(buffer, 0)), "0");
}
