// The class table, the class of an address, the mask builders and bit roles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "address/calc/ClassTable.h"
#include "address/text/NumberText.h"

using namespace ventrolis;

namespace {

// Joins the letters of the roles in order, so a whole layout compares as one string and a failure
// shows at which bit two layouts part.
std::string Letters(const BitRoles& roles) {
  std::string letters;
  for (const BitRole& role : roles) letters += role.Letter;
  return letters;
}

// The table is built while compiling: a wrong row fails the build.
static_assert(ClassTable[1].MaxHosts == 16777214 && ClassTable[36].Name == "Supernet /31");

}  // namespace

TEST(ClassTable, RowsHoldTheClassesReservedRangesAndSupernets) {
  struct Row {
    int index;
    const char* name;
    int netBits, hostBits, maxHosts, maxSubnets, firstMin, firstMax;
  };
  // clang-format off
  const Row rows[] = {
      {1, "Classe A", 8, 24, 16777214, 8388608, 1, 126},
      {2, "Classe B", 16, 16, 65534, 32768, 128, 191},
      {3, "Classe C", 24, 8, 254, 128, 192, 223},
      {4, "Réservée", 0, 24, 0, 0, 127, 127},
      {5, "Réservée", 0, 24, 0, 0, 224, 255},
      {6, "Supernet /1", 1, 31, 2147483646, 1073741824, 0, 0},
      {13, "Supernet /8", 8, 24, 16777214, 8388608, 0, 0},
      {29, "Supernet /24", 24, 8, 254, 128, 0, 0},
      {35, "Supernet /30", 30, 2, 2, 2, 0, 0},
      {36, "Supernet /31", 31, 1, 0, 1, 0, 0},
  };
  // clang-format on
  for (const Row& r : rows) {
    // The subscript and the stored Index must agree, since other checks reach a row by its number
    // alone.
    const ipclass& row = ClassTable[static_cast<std::size_t>(r.index)];
    EXPECT_EQ(row.Index, r.index);
    EXPECT_EQ(row.Name, r.name);
    EXPECT_EQ(row.NetBits, r.netBits) << r.name;
    EXPECT_EQ(row.HostBits, r.hostBits) << r.name;
    // An ordinary row holds 2^HostBits - 2 hosts, as 2^8 - 2 = 254, but rows 4 and 5 hold none
    // despite their 24 host bits.
    EXPECT_EQ(row.MaxHosts, r.maxHosts) << r.name;
    EXPECT_EQ(row.MaxSubnets, r.maxSubnets) << r.name;
    EXPECT_EQ(row.FirstOctetMin, r.firstMin) << r.name;
    EXPECT_EQ(row.FirstOctetMax, r.firstMax) << r.name;
    EXPECT_EQ(row.IsReserved(), r.index == 4 || r.index == 5) << r.name;
  }
  // Supernet /n sits at row n + 5, so /1 is row 6 and /31 is row 36.
  for (int n = 1; n <= 31; ++n) {
    const ipclass& row = ClassTable[static_cast<std::size_t>(n + 5)];
    // The shift is done in 64 bits because at n = 1 it gives 2^31, which fits std::int32_t only
    // once 2 is taken off.
    EXPECT_EQ(row.MaxHosts, static_cast<std::int32_t>((std::int64_t{1} << (32 - n)) - 2));
    EXPECT_EQ(row.MaxSubnets, static_cast<std::int32_t>(std::int64_t{1} << (31 - n)));
  }
  // The row after the last supernet is blank, with no name and zero counts.
  const ipclass& last = ClassTable[37];
  EXPECT_EQ(last.Name, "");
  EXPECT_EQ(last.NetBits, 0);
  EXPECT_EQ(last.MaxHosts, 0);
}

TEST(ClassTable, ClassOfBitsFollowsTheFirstOctet) {
  for (int octet = 0; octet <= 255; ++octet) {
    // 127 has to be tested before the class B range, which would otherwise take it. Octet 0 counts
    // as class A although row 1 starts at 1.
    const int expected = octet <= 126 ? 1 : octet == 127 ? 4 : octet <= 191 ? 2 : octet <= 223 ? 3 : 5;
    // The same octet with all lower bits set, then clear, shows that only the first octet decides.
    EXPECT_EQ(ClassOfBits(Address(static_cast<std::uint8_t>(octet), 255, 255, 255)), expected) << octet;
    EXPECT_EQ(ClassOfBits(Address(static_cast<std::uint8_t>(octet), 0, 0, 0)), expected) << octet;
  }
}

// The longest prefix with 2^h - 2 >= count is expected: 254 fits 8 host bits and gives /24, 255
// needs 9 and gives /23. Zero and negative counts give /31, and so do counts from 2147483646 up,
// so /31 alone does not tell a tiny request from a huge one.
TEST(ClassTable, MaskForHostsLeavesEnoughHostBits) {
  struct Case {
    std::int32_t count;
    int prefix;
  };
  // clang-format off
  const Case cases[] = {
      {14, 28},
      {2, 30},
      {0, 31},
      {-5, 31},
      {1, 30},
      {254, 24},
      {255, 23},
      {16777214, 8},
      {2147483645, 1},
      {2147483646, 31},
      {INT32_MAX, 31},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(MaskForHosts(c.count), Address(MaskOfLength(c.prefix))) << c.count;
}

// The row's prefix grows by the fewest bits b with 2^b >= count: 5 subnets in row 3 need 3 bits,
// so 24 + 3 = 27. A sum past 32 stops there, as 300 subnets would need /33. Counts of zero or less
// leave the row's own prefix.
TEST(ClassTable, MaskForSubnetsAddsSubnetBitsToTheClass) {
  struct Case {
    std::int32_t count;
    int row, prefix;
  };
  // clang-format off
  const Case cases[] = {
      {1, 3, 24},
      {2, 3, 25},
      {5, 3, 27},
      {128, 3, 31},
      {300, 3, 32},
      {0, 1, 8},
      {-7, 1, 8},
      {8388608, 1, 31},
      {INT32_MAX, 6, 32},
      {3, 25, 22},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(MaskForSubnets(c.count, c.row), Address(MaskOfLength(c.prefix))) << c.count << " row " << c.row;
}

TEST(ClassTable, FillBitRolesMarksNetworkSubnetAndHostBits) {
  BitRoles roles = FillBitRoles(3, 26);
  EXPECT_EQ(Letters(roles), std::string(24, 'r') + "ss" + std::string(6, 'm'));
  EXPECT_EQ(roles[0].Color, clGreen);
  EXPECT_EQ(roles[24].Color, clBlue);
  EXPECT_EQ(roles[31].Color, clRed);

  // A prefix shorter than the class's 8 bits ends the network part early, and no subnet bits
  // appear.
  roles = FillBitRoles(1, 4);
  EXPECT_EQ(Letters(roles), std::string(4, 'r') + std::string(28, 'm'));
  EXPECT_EQ(roles[4].Color, clRed);

  EXPECT_EQ(Letters(FillBitRoles(2, 32)), std::string(16, 'r') + std::string(16, 's'));
  EXPECT_EQ(Letters(FillBitRoles(6, 0)), std::string(32, 'm'));

  // Reserved rows ignore the prefix: all 32 bits take the same role, flagged as reserved.
  for (int row : {4, 5}) {
    roles = FillBitRoles(row, 20);
    EXPECT_EQ(Letters(roles), std::string(32, 'r'));
    for (const BitRole& role : roles) EXPECT_EQ(role, (BitRole{'r', clFuchsia, true}));
  }
  for (const BitRole& role : FillBitRoles(3, 26)) EXPECT_FALSE(role.Reserved);
}
