// The rows of a network split into blocks of one length, for both families,
// against blocks found by stepping through the network one address at a time
// and texts made by the plain writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/Ip6Text.h"
#include "address/PrefixRows.h"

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

template <class A, class P>
void ExpectRowsWalked(const P& network, int length) {
  const PrefixRows<A> rows(network, length);
  const auto walked = WalkedBlocks<A>(network, length);
  ASSERT_EQ(rows.Count(), walked.size()) << ToString(network) << " en /" << length;
  std::string expected = "", written = "";
  PrefixRowCsvWriter<A> writer(rows);
  for (std::uint64_t i = 0; i < rows.Count(); ++i) {
    EXPECT_EQ(rows.First(i), walked[i].first) << ToString(network) << " row " << i;
    EXPECT_EQ(rows.Last(i), walked[i].second) << ToString(network) << " row " << i;
    expected += std::to_string(i + 1) + ";" + ToString(*P::Make(walked[i].first, length)) + ";" +
                ToString(walked[i].first) + ";" + ToString(walked[i].second) + "\n";
    char room[PrefixRowCsvMaxLength<A>];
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

}  // namespace
}  // namespace ventrolis
