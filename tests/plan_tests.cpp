// The address plan against a reference that places each block by scanning a
// bitmap of the network for the first aligned free room, and reads the unused
// blocks back from that bitmap bit by bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "address/Plan.h"

namespace ventrolis {
namespace {

Prefix P(const char* text) { return *ParsePrefix(text); }

// Two addresses are added for the network and the broadcast, then the size doubles from 4 until it
// fits: 62 hosts need 64, 63 need 65 and so get 128. The sum is made in 64 bits, since 4294967294
// + 2 would wrap to 0 in 32.
std::uint64_t ReferenceBlockSize(std::uint32_t hosts) {
  std::uint64_t size = 4;
  while (size < std::uint64_t{hosts} + 2) size *= 2;
  return size;
}

struct ReferencePlan {
  std::vector<std::pair<std::string, Prefix>> blocks;  // in address order
  std::vector<Prefix> unused;
};

// Small networks only (a bitmap of every address).
ReferencePlan MakeReferencePlan(Prefix network, const std::vector<Need>& needs) {
  // Positions are sorted rather than the needs themselves, because the default name below needs
  // the place each one was typed in. The sort must be stable: equal block sizes keep the typed
  // order.
  std::vector<std::size_t> order(needs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return ReferenceBlockSize(needs[a].hosts) > ReferenceBlockSize(needs[b].hosts);
  });
  const std::uint32_t base = network.Network().Value();
  std::vector<bool> used(network.Size());
  ReferencePlan plan;
  for (const std::size_t i : order) {
    const std::uint64_t size = ReferenceBlockSize(needs[i].hosts);
    // Offsets count from the network's first address and step by the block's own size, so each
    // candidate is aligned. The needs must fit, which ExpectMatchesReference checks first: nothing
    // here stops the scan at the bitmap's end. Largest first leaves no holes, so a plan whose
    // sizes sum to at most the network finds room for each block.
    std::uint64_t at = 0;
    while (std::any_of(used.begin() + static_cast<long>(at), used.begin() + static_cast<long>(at + size),
                       [](bool b) { return b; }))
      at += size;
    std::fill(used.begin() + static_cast<long>(at), used.begin() + static_cast<long>(at + size), true);
    // Turns the size into a prefix length: 64 addresses bring it down from 32 to 26, where 1 << 6
    // reaches 64.
    int length = 32;
    while ((std::uint64_t{1} << (32 - length)) < size) --length;
    // The number is the place in the list as typed, from 1, not the place in address order.
    const std::string name = needs[i].name.empty() ? "Segment " + std::to_string(i + 1) : needs[i].name;
    plan.blocks.push_back({name, *Prefix::Make(Address(base + static_cast<std::uint32_t>(at)), length)});
  }
  std::sort(plan.blocks.begin(), plan.blocks.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  // No step in the loop head: a used address advances by one, a free one by the whole block found
  // there.
  for (std::uint64_t at = 0; at < used.size();) {
    if (used[at]) {
      ++at;
      continue;
    }
    // A free address makes at least a /32, so this start is already a valid answer; the loop then
    // doubles the block while it stays aligned, inside the network and free. At offset 116 of a
    // /24, 4 divides and 8 does not, giving a /30; 120 then gives a /29 and 128 a /25.
    int length = 32;
    for (int candidate = 32; candidate >= network.Length(); --candidate) {
      const std::uint64_t size = std::uint64_t{1} << (32 - candidate);
      // Stopping at the first failure is enough: an offset that is no multiple of 8 is no multiple
      // of 16 either, and a larger block from the same start also overruns.
      if (at % size != 0 || at + size > used.size()) break;
      if (std::any_of(used.begin() + static_cast<long>(at), used.begin() + static_cast<long>(at + size),
                      [](bool b) { return b; }))
        break;
      length = candidate;
    }
    plan.unused.push_back(*Prefix::Make(Address(base + static_cast<std::uint32_t>(at)), length));
    at += std::uint64_t{1} << (32 - length);
  }
  return plan;
}

// The sum of block sizes alone decides between layout and refusal, because powers of two placed
// largest first pack without gaps. A refusal must carry the exact sum; a layout must match the
// reference in names, blocks and unused blocks, in order.
void ExpectMatchesReference(Prefix network, const std::vector<Need>& needs) {
  std::uint64_t asked = 0;
  for (const Need& need : needs) asked += ReferenceBlockSize(need.hosts);
  const auto outcome = Plan(network, needs);
  if (asked > network.Size()) {
    ASSERT_TRUE(std::holds_alternative<PlanRefusal>(outcome)) << ToString(network);
    EXPECT_EQ(std::get<PlanRefusal>(outcome).asked, asked);
    return;
  }
  ASSERT_TRUE(std::holds_alternative<PlanLayout>(outcome)) << ToString(network);
  const PlanLayout& plan = std::get<PlanLayout>(outcome);
  const ReferencePlan reference = MakeReferencePlan(network, needs);
  ASSERT_EQ(plan.blocks.size(), reference.blocks.size());
  for (std::size_t i = 0; i < plan.blocks.size(); ++i) {
    EXPECT_EQ(plan.blocks[i].name, reference.blocks[i].first);
    EXPECT_EQ(ToString(plan.blocks[i].block), ToString(reference.blocks[i].second)) << plan.blocks[i].name;
  }
  EXPECT_EQ(plan.unused, reference.unused) << ToString(network);
  // The assigned total counts whole blocks, not the hosts asked for.
  EXPECT_EQ(plan.assigned, asked);
}

// One name for each possible need: the random test indexes this with up to 12 needs, so raising
// that limit means adding names here.
const char* const kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

TEST(PlanTest, MatchesTheBitmapReferenceOnRandomPlans) {
  // The fixed seed repeats the same rounds from run to run, so a failure can be met again.
  std::mt19937 random(20261216);
  for (int round = 0; round < 2000; ++round) {
    // A /20 is the largest network drawn, which keeps the reference's bitmap to 4096 flags.
    const int length = std::uniform_int_distribution<int>(20, 30)(random);
    const Prefix network = *Prefix::Make(Address(random()), length);
    std::vector<Need> needs(std::uniform_int_distribution<std::size_t>(1, 12)(random));
    // One need can ask for up to half the network's addresses, and several such needs overflow it,
    // so refusals are reached as well as layouts.
    const auto maxHosts = static_cast<std::uint32_t>(network.Size() / 2);
    for (std::size_t i = 0; i < needs.size(); ++i) {
      // Few distinct sizes, so that ties are common.
      needs[i].hosts =
          std::uniform_int_distribution<std::uint32_t>(1, std::max(2u, maxHosts >> (random() % 6)))(random);
      // About a third of the needs stay unnamed and take the "Segment n" name.
      if (random() % 3 != 0) needs[i].name = kNames[i];
    }
    ExpectMatchesReference(network, needs);
  }
}

// The pairs sit on both sides of a doubling: 2147483646 hosts and two fill 2^31 exactly, and one
// host more takes 2^32, a size that no longer fits 32 bits.
TEST(PlanTest, BlocksAreTheSmallestPowerOfTwoHoldingHostsAndTwo) {
  // clang-format off
  const std::pair<std::uint32_t, std::uint64_t> cases[] = {
    {1, 4}, {2, 4}, {3, 8}, {6, 8}, {7, 16}, {62, 64}, {63, 128},
    {2147483646u, 2147483648u}, {2147483647u, 4294967296u}, {MaxNeedHosts, 4294967296u},
  };
  // clang-format on
  for (const auto& [hosts, size] : cases) {
    EXPECT_EQ(BlockSize(hosts), size) << hosts;
    // The reference is held to the same table, so the random test does not rest on an unchecked
    // rule.
    EXPECT_EQ(ReferenceBlockSize(hosts), size) << hosts;
  }
}

TEST(PlanTest, WritesTheContractsExampleAsCsv) {
  const std::vector<Need> needs{{"LAN", 50}, {"DMZ", 20}, {"", 10}, {"lien", 2}};
  // The host bits of .77 are dropped: the rows below start at 192.168.0.0.
  const auto plan = std::get<PlanLayout>(Plan(P("192.168.0.77/24"), needs));
  std::string csv;
  // The rows are the planned blocks followed by the unused ones, here 4 and 3. AppendPlanCsvFields
  // ends no line, so the loop adds the line breaks.
  for (std::size_t i = 0; i < plan.RowCount(); ++i) {
    AppendPlanCsvFields(csv, plan, i);
    csv += '\n';
  }
  EXPECT_EQ(csv,
            "LAN;50;192.168.0.0;/26;255.255.255.192;192.168.0.1;192.168.0.62;192.168.0.63;62\n"
            "DMZ;20;192.168.0.64;/27;255.255.255.224;192.168.0.65;192.168.0.94;192.168.0.95;30\n"
            "Segment 3;10;192.168.0.96;/28;255.255.255.240;192.168.0.97;192.168.0.110;192.168.0.111;14\n"
            "lien;2;192.168.0.112;/30;255.255.255.252;192.168.0.113;192.168.0.114;192.168.0.115;2\n"
            "(libre);;192.168.0.116;/30;255.255.255.252;192.168.0.117;192.168.0.118;192.168.0.119;2\n"
            "(libre);;192.168.0.120;/29;255.255.255.248;192.168.0.121;192.168.0.126;192.168.0.127;6\n"
            "(libre);;192.168.0.128;/25;255.255.255.128;192.168.0.129;192.168.0.254;192.168.0.255;126\n");
  // 64 + 32 + 16 + 4 addresses.
  EXPECT_EQ(plan.assigned, 116u);
}

TEST(PlanTest, UnusedBlocksWithoutHostRangeShowNoHosts) {
  // Built by hand, since this test is about the row writer and not the planner. Blocks of two and
  // one addresses leave both host fields empty and count 0 hosts, yet still show their last
  // address.
  PlanLayout plan{P("10.0.0.0/29"), {}, {P("10.0.0.6/31"), P("10.0.0.7/32")}, 0};
  std::string csv;
  AppendPlanCsvFields(csv, plan, 0);
  csv += '\n';
  AppendPlanCsvFields(csv, plan, 1);
  EXPECT_EQ(csv,
            "(libre);;10.0.0.6;/31;255.255.255.254;;;10.0.0.7;0\n"
            "(libre);;10.0.0.7;/32;255.255.255.255;;;10.0.0.7;0");
}

// 14, 9 and 12 hosts all take 16 addresses, so those three tie and stay as typed. The 20 hosts
// take 32 and go first, which puts C at .32, A at .48 and B at .64.
TEST(PlanTest, TiesKeepTheOrderGiven) {
  const std::vector<Need> needs{{"C", 14}, {"A", 9}, {"B", 12}, {"grand", 20}};
  const auto plan = std::get<PlanLayout>(Plan(P("10.0.0.0/24"), needs));
  ASSERT_EQ(plan.blocks.size(), 4u);
  EXPECT_EQ(plan.blocks[0].name, "grand");
  EXPECT_EQ(plan.blocks[1].name, "C");
  EXPECT_EQ(plan.blocks[2].name, "A");
  EXPECT_EQ(plan.blocks[3].name, "B");
  EXPECT_EQ(ToString(plan.blocks[3].block), "10.0.0.64/28");
}

TEST(PlanTest, WholeSpaceAndTheLargestNeeds) {
  // Each need with its two extra addresses is exactly 2^31, so the pair fills the space and the
  // total, 2^32, needs 64 bits.
  const std::vector<Need> halves{{"", 2147483646u}, {"", 2147483646u}};
  const auto full = std::get<PlanLayout>(Plan(P("0.0.0.0/0"), halves));
  ASSERT_EQ(full.blocks.size(), 2u);
  EXPECT_EQ(ToString(full.blocks[0].block), "0.0.0.0/1");
  EXPECT_EQ(ToString(full.blocks[1].block), "128.0.0.0/1");
  EXPECT_TRUE(full.unused.empty());
  EXPECT_EQ(full.assigned, AddressSpaceSize);

  const std::vector<Need> largest{{"tout", MaxNeedHosts}};
  const auto whole = std::get<PlanLayout>(Plan(P("0.0.0.0/0"), largest));
  EXPECT_EQ(ToString(whole.blocks[0].block), "0.0.0.0/0");
  std::string row;
  AppendPlanCsvFields(row, whole, 0);
  EXPECT_EQ(row, "tout;4294967294;0.0.0.0;/0;0.0.0.0;0.0.0.1;255.255.255.254;255.255.255.255;4294967294");

  const std::vector<Need> one{{"", 1}};
  const auto rest = std::get<PlanLayout>(Plan(P("0.0.0.0/0"), one));
  // A single /30 taken from the start of the space leaves one unused block of each length from /30
  // up to /1, which makes 30, the largest last.
  EXPECT_EQ(rest.unused.size(), 30u);
  EXPECT_EQ(ToString(rest.unused.back()), "128.0.0.0/1");
}

// The hosts become unnamed needs, and the message is compared whole, so any change of wording must
// be made here too.
struct RefusalCase {
  const char* network;
  std::vector<std::uint32_t> hosts;
  const char* message;
};

TEST(PlanTest, TooSmallNetworksSayWhatWouldFit) {
  // In the first case 200 hosts take 256 addresses and 50 take 64; the sum of 320 rounds up to
  // 512, a /23. The others cover host bits dropped from the shown network, the singular "1
  // adresse", and a sum of 4294967300 that exceeds the whole IPv4 space and so has no network to
  // suggest.
  const RefusalCase cases[] = {
      {"192.168.0.0/24",
       {200, 50},
       "Le réseau 192.168.0.0/24 est trop petit pour ce plan : il offre 256 adresses, le plan en demande 320 ; "
       "le plus petit réseau qui convient est un /23."},
      {"10.0.0.1/30",
       {3},
       "Le réseau 10.0.0.0/30 est trop petit pour ce plan : il offre 4 adresses, le plan en demande 8 ; "
       "le plus petit réseau qui convient est un /29."},
      {"10.0.0.1/32",
       {1},
       "Le réseau 10.0.0.1/32 est trop petit pour ce plan : il offre 1 adresse, le plan en demande 4 ; "
       "le plus petit réseau qui convient est un /30."},
      {"10.0.0.0/8",
       {MaxNeedHosts},
       "Le réseau 10.0.0.0/8 est trop petit pour ce plan : il offre 16777216 adresses, le plan en demande "
       "4294967296 ; le plus petit réseau qui convient est un /0."},
      {"0.0.0.0/0",
       {MaxNeedHosts, 1},
       "Le réseau 0.0.0.0/0 est trop petit pour ce plan : il offre 4294967296 adresses, le plan en demande "
       "4294967300 ; aucun réseau IPv4 ne peut le contenir."},
  };
  for (const RefusalCase& c : cases) {
    std::vector<Need> needs;
    for (const std::uint32_t hosts : c.hosts) needs.push_back({"", hosts});
    const auto outcome = Plan(P(c.network), needs);
    ASSERT_TRUE(std::holds_alternative<PlanRefusal>(outcome)) << c.network;
    EXPECT_EQ(std::get<PlanRefusal>(outcome).Message(), c.message);
  }
}

// One host with its two extra addresses rounds up to 4 and two hosts make exactly 4, so either
// takes the whole /30.
TEST(PlanTest, ThirtyNetworksHoldOneOrTwoHosts) {
  for (const std::uint32_t hosts : {1u, 2u}) {
    const std::vector<Need> needs{{"", hosts}};
    const auto plan = std::get<PlanLayout>(Plan(P("10.1.2.3/30"), needs));
    EXPECT_EQ(ToString(plan.blocks[0].block), "10.1.2.0/30");
    EXPECT_TRUE(plan.unused.empty());
  }
}

// The name and hosts count only when the kind is Need; in the other rows they are fillers the test
// does not compare.
struct NeedLineCase {
  const char* line;
  NeedLineKind kind;
  const char* name;
  std::uint32_t hosts;
};

// The last field is the number and what precedes it, trimmed, is the name, so names may hold inner
// spaces. A number too long for any integer is out of range, not "not a number". A name with a
// quote or a semicolon, the separator of the CSV rows, is refused.
TEST(PlanTest, ReadsEveryFormOfANeedLine) {
  // clang-format off
  const NeedLineCase cases[] = {
    {"LAN 50",               NeedLineKind::Need, "LAN", 50},
    {"LAN;50",               NeedLineKind::Need, "LAN", 50},
    {"LAN=50",               NeedLineKind::Need, "LAN", 50},
    {"LAN\t50\r",            NeedLineKind::Need, "LAN", 50},
    {"  Salle de cours  30 ", NeedLineKind::Need, "Salle de cours", 30},
    {"LAN = 50",             NeedLineKind::Need, "LAN", 50},
    {"50",                   NeedLineKind::Need, "", 50},
    {"007",                  NeedLineKind::Need, "", 7},
    {"4294967294",           NeedLineKind::Need, "", MaxNeedHosts},
    {" \t ",                 NeedLineKind::Blank, "", 0},
    {"LAN cinquante",        NeedLineKind::NotANumber, "", 0},
    {"LAN",                  NeedLineKind::NotANumber, "", 0},
    {"LAN 5x",               NeedLineKind::NotANumber, "", 0},
    {"LAN -5",               NeedLineKind::NotANumber, "", 0},
    {"LAN 0",                NeedLineKind::HostsOutOfRange, "", 0},
    {"LAN 4294967295",       NeedLineKind::HostsOutOfRange, "", 0},
    {"LAN 99999999999999999999", NeedLineKind::HostsOutOfRange, "", 0},
    {"L\"A\" 5",             NeedLineKind::BadName, "", 0},
    {"A;B 5",                NeedLineKind::BadName, "", 0},
  };
  // clang-format on
  for (const NeedLineCase& c : cases) {
    const NeedLine parsed = ParseNeedLine(c.line);
    EXPECT_EQ(parsed.kind, c.kind) << c.line;
    if (c.kind == NeedLineKind::Need) {
      EXPECT_EQ(parsed.need.name, c.name) << c.line;
      EXPECT_EQ(parsed.need.hosts, c.hosts) << c.line;
    }
  }
}

// Unlike a line in the box, an argument takes only the equals sign as separator, so "LAN 12" has
// no number. A bare number is an unnamed need, but "=12" is a bad name.
TEST(PlanTest, ArgumentsSplitAtTheLastEqualsSign) {
  const NeedLine parsed = ParseNeedArgument("a=b=12");
  ASSERT_EQ(parsed.kind, NeedLineKind::Need);
  EXPECT_EQ(parsed.need.name, "a=b");
  EXPECT_EQ(parsed.need.hosts, 12u);
  EXPECT_EQ(ParseNeedArgument("12").need.hosts, 12u);
  EXPECT_EQ(ParseNeedArgument("=12").kind, NeedLineKind::BadName);
  EXPECT_EQ(ParseNeedArgument("LAN=").kind, NeedLineKind::NotANumber);
  EXPECT_EQ(ParseNeedArgument("LAN 12").kind, NeedLineKind::NotANumber);
}

TEST(PlanTest, ABoxOfNeedsNamesItsFirstBadLine) {
  // Blank lines make no need, a carriage return before the line break is ignored, and the last
  // line needs no line break.
  const auto needs = std::get<std::vector<Need>>(ParseNeedLines("LAN 50\n\n  \nDMZ;20\r\n2"));
  ASSERT_EQ(needs.size(), 3u);
  EXPECT_EQ(needs[2].hosts, 2u);

  // Lines are numbered from 1 with blank ones counted, so the first bad line is 3 although it is
  // the second with text. The later "DMZ x" is not reported.
  const auto error = std::get<NeedLineError>(ParseNeedLines("LAN 50\n\n LAN cinquante \nDMZ x"));
  EXPECT_EQ(error.line, 3u);
  EXPECT_EQ(error.Message(), "Ligne 3 : « LAN cinquante » n'indique pas un nombre de machines.");
  EXPECT_EQ(std::get<NeedLineError>(ParseNeedLines("\n \n")).line, 0u);
}

}  // namespace
}  // namespace ventrolis
