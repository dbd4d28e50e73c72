// The address plan against a reference that places each block by scanning a
// bitmap of the network for the first aligned free room (sorted) or the first
// aligned room after the previous block (in the order given), and reads the
// unused blocks back from that bitmap bit by bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "address/plan/Plan.h"

namespace ventrolis {
namespace {

Prefix P(const char* text) { return *ParsePrefix(text); }

// The least p with p × 100 >= hosts × (100 + margin).
std::uint64_t ReferencePlanned(std::uint32_t hosts, const PlanOptions& options) {
  // No margin and a margin of 0 plan the same hosts; they differ in the CSV, where any margin,
  // even 0, adds a column.
  if (!options.margin) return hosts;
  // Widened before the multiplication: 4294967294 hosts with a margin of 1000 would overflow 32
  // bits.
  const std::uint64_t wanted = std::uint64_t{hosts} * (100 + *options.margin);
  std::uint64_t planned = wanted / 100;
  // The division drops the fraction and this puts it back as a whole host: 53 hosts with 20 % give
  // 6360 / 100 = 63, and since 6300 is below 6360 the result is 64.
  if (planned * 100 < wanted) ++planned;
  return planned;
}

// The smallest power of two, from 4 up, that holds the planned hosts plus the network and
// broadcast addresses: 62 hosts fit in 64, while 63 need 128. The exception is a link of 2
// addresses, which reserves neither.
std::uint64_t ReferenceBlockSize(std::uint32_t hosts, const PlanOptions& options = {}) {
  const std::uint64_t planned = ReferencePlanned(hosts, options);
  // Tests the planned count and not the hosts asked: 1 host with 100 % becomes 2 and makes a link,
  // whereas 2 hosts with 1 % become 3 and take a block of 8.
  if (options.links31 && planned == 2) return 2;
  std::uint64_t size = 4;
  while (size < planned + 2) size *= 2;
  return size;
}

// Turns a block size into its prefix length by shortening from /32 until the block is large
// enough: 4 gives /30 and 256 gives /24.
int LengthOf(std::uint64_t size) {
  int length = 32;
  while ((std::uint64_t{1} << (32 - length)) < size) --length;
  return length;
}

struct ReferencePlan {
  std::vector<std::pair<std::string, Prefix>> blocks;  // in address order
  std::vector<Prefix> unused;
};

// Returns indices so that an unnamed need keeps the number of its place in the list as given.
std::vector<std::size_t> ReferenceOrder(const std::vector<Need>& needs, const PlanOptions& options) {
  std::vector<std::size_t> order(needs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (options.inputOrder) return order;
  // Stable, so that needs equal in block size and in hosts keep the order given, as the plan
  // promises.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const std::uint64_t sizeA = ReferenceBlockSize(needs[a].hosts, options);
    const std::uint64_t sizeB = ReferenceBlockSize(needs[b].hosts, options);
    // The tie-break uses the hosts asked, before any margin: 14 hosts go ahead of 12, though both
    // take 16 addresses.
    return sizeA != sizeB ? sizeA > sizeB : needs[a].hosts > needs[b].hosts;
  });
  return order;
}

// The addresses the blocks span from the network's start, gaps included.
std::uint64_t ReferenceSpan(const std::vector<Need>& needs, const PlanOptions& options) {
  std::uint64_t end = 0;
  for (const std::size_t i : ReferenceOrder(needs, options)) {
    const std::uint64_t size = ReferenceBlockSize(needs[i].hosts, options);
    // Rounds the end up to a multiple of the block's size, then adds the block. For 2, 60 and 2
    // hosts in the order given: 0 to 4, then up to 64 and on to 128, then 132.
    end = (end + size - 1) / size * size + size;
  }
  return end;
}

// The range must lie inside the bitmap, since no bound is checked here.
bool AnyUsed(const std::vector<bool>& used, std::uint64_t at, std::uint64_t size) {
  return std::any_of(used.begin() + static_cast<long>(at), used.begin() + static_cast<long>(at + size),
                     [](bool b) { return b; });
}

// Small networks only (a bitmap of every address).
ReferencePlan MakeReferencePlan(Prefix network, const std::vector<Need>& needs, const PlanOptions& options) {
  const std::uint32_t base = network.Network().Value();
  std::vector<bool> used(network.Size());
  ReferencePlan plan;
  std::uint64_t previousEnd = 0;
  // Call this only for needs whose span fits the network, as ExpectMatchesReference does: the
  // search below has no end test and would run off the bitmap if a block had no room.
  for (const std::size_t i : ReferenceOrder(needs, options)) {
    const std::uint64_t size = ReferenceBlockSize(needs[i].hosts, options);
    // Steps by the block's own size from 0, so each position tried is aligned. In sorted order the
    // previous end stays 0 and the first free room wins.
    std::uint64_t at = 0;
    while (at < previousEnd || AnyUsed(used, at, size)) at += size;
    std::fill(used.begin() + static_cast<long>(at), used.begin() + static_cast<long>(at + size), true);
    // In the order given a block may not go back into an earlier gap. After blocks of 16 and 64
    // addresses, a block of 4 would fit at 16, but it has to go to 128.
    if (options.inputOrder) previousEnd = at + size;
    const std::string name = needs[i].name.empty() ? "Segment " + std::to_string(i + 1) : needs[i].name;
    plan.blocks.push_back({name, *Prefix::Make(Address(base + static_cast<std::uint32_t>(at)), LengthOf(size))});
  }
  std::sort(plan.blocks.begin(), plan.blocks.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  // Walks the bitmap upwards; at a free address it takes the largest block that can start there
  // and then jumps past it.
  for (std::uint64_t at = 0; at < used.size();) {
    if (used[at]) {
      ++at;
      continue;
    }
    int length = 32;
    // Tries larger blocks one length at a time, never beyond the network's own. Stopping at the
    // first failure is enough, because a larger block contains the smaller one and needs a
    // stricter boundary. With 116 addresses used in a /24, 116 is a multiple of 4 but not of 8 and
    // gives a /30, then 120 gives a /29 and 128 a /25.
    for (int candidate = 32; candidate >= network.Length(); --candidate) {
      const std::uint64_t size = std::uint64_t{1} << (32 - candidate);
      // The end is tested before AnyUsed, which would otherwise read past the bitmap.
      if (at % size != 0 || at + size > used.size() || AnyUsed(used, at, size)) break;
      length = candidate;
    }
    plan.unused.push_back(*Prefix::Make(Address(base + static_cast<std::uint32_t>(at)), length));
    at += std::uint64_t{1} << (32 - length);
  }
  return plan;
}

// Keeps empty fields, the last one included, so that a column's index does not shift when a link
// has no broadcast address. Quoting is not handled; the names these tests use have no semicolon.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1)
    fields.push_back(line.substr(from, at - from));
  fields.push_back(line.substr(from));
  return fields;
}

std::string Dotted(std::uint32_t value) { return ToString(Address(value)); }

// A need's CSV row field by field: its hosts, planned hosts with a margin, and
// a /31 link with its two addresses as hosts and no broadcast.
void ExpectNeedRow(const PlanLayout& plan, std::size_t row, const Need& need, const PlanOptions& options) {
  std::string line;
  AppendPlanCsvFields(line, plan, row);
  std::vector<std::string> fields = Split(line);
  const std::string context = line + " " + std::to_string(need.hosts);
  // Stops here when the column count is wrong, because the lines below index the fields directly.
  ASSERT_EQ(fields.size(), options.margin ? 10u : 9u) << context;
  EXPECT_EQ(fields[1], std::to_string(need.hosts)) << context;
  if (options.margin) {
    EXPECT_EQ(fields[2], std::to_string(ReferencePlanned(need.hosts, options))) << context;
    // With the planned hosts checked, their column is removed so that the indices below hold with
    // or without a margin.
    fields.erase(fields.begin() + 2);
  }
  const Prefix& block = plan.blocks[row].block;
  const std::uint32_t first = block.Network().Value(), last = block.Last().Value();
  // The row is judged from the block itself: a /31 offers both its addresses and has no broadcast,
  // while other blocks lose their first and last address to the network and the broadcast.
  const bool link = block.Length() == 31;
  EXPECT_EQ(fields[5], Dotted(link ? first : first + 1)) << context;
  EXPECT_EQ(fields[6], Dotted(link ? last : last - 1)) << context;
  EXPECT_EQ(fields[7], link ? "" : Dotted(last)) << context;
  EXPECT_EQ(fields[8], std::to_string(link ? 2 : block.Size() - 2)) << context;
  // Whatever the sizing rule gives, the hosts offered must cover the planned ones, margin
  // included.
  EXPECT_GE(std::stoull(fields[8]), ReferencePlanned(need.hosts, options)) << context;
}

// The span, computed without a bitmap, decides first whether a refusal is due. Only a plan that
// fits goes on to the bitmap reference and is compared block by block.
void ExpectMatchesReference(Prefix network, const std::vector<Need>& needs, const PlanOptions& options) {
  const std::uint64_t span = ReferenceSpan(needs, options);
  const auto outcome = Plan(network, needs, options);
  if (span > network.Size()) {
    // A failed ASSERT leaves this helper but not the calling test, so the remaining rounds still
    // run.
    ASSERT_TRUE(std::holds_alternative<PlanRefusal>(outcome)) << ToString(network);
    EXPECT_EQ(std::get<PlanRefusal>(outcome).asked, span);
    return;
  }
  ASSERT_TRUE(std::holds_alternative<PlanLayout>(outcome)) << ToString(network);
  const PlanLayout& plan = std::get<PlanLayout>(outcome);
  const ReferencePlan reference = MakeReferencePlan(network, needs, options);
  ASSERT_EQ(plan.blocks.size(), reference.blocks.size());
  std::uint64_t assigned = 0;
  for (std::size_t i = 0; i < plan.blocks.size(); ++i) {
    // The names show which need got which block; two equal blocks exchanged would pass on
    // addresses alone.
    EXPECT_EQ(plan.blocks[i].name, reference.blocks[i].first);
    EXPECT_EQ(ToString(plan.blocks[i].block), ToString(reference.blocks[i].second)) << plan.blocks[i].name;
    assigned += reference.blocks[i].second.Size();
  }
  EXPECT_EQ(plan.unused, reference.unused) << ToString(network);
  EXPECT_EQ(plan.assigned, assigned);
  // The header must change as soon as a margin is set, even a margin of 0.
  EXPECT_EQ(PlanCsvHeader(plan.options), options.margin ? PlanCsvColumnsWithMargin : PlanCsvColumns);
  // Rows in the order given are the needs in address order: their row tells
  // which need it is.
  for (std::size_t row = 0; options.inputOrder && row < plan.blocks.size(); ++row)
    ExpectNeedRow(plan, row, needs[row], options);
}

// As many names as the random test has needs at most, 12, since a need's index picks its name.
// Raising that limit means adding names here.
const char* const kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

// Every combination of the options, on random plans.
TEST(PlanTest, MatchesTheBitmapReferenceOnRandomPlans) {
  // nullopt and 0 are separate cases, because they size alike but write different columns.
  const std::optional<std::uint32_t> margins[] = {std::nullopt, 0, 1, 20, 50, 100, 1000};
  std::mt19937 random(20261216);
  for (int round = 0; round < 6000; ++round) {
    // From 4 to 4096 addresses, small enough for a bitmap with one entry per address on each of
    // the 6000 rounds.
    const int length = std::uniform_int_distribution<int>(20, 30)(random);
    const Prefix network = *Prefix::Make(Address(random()), length);
    // Braces evaluate the draws from left to right, so the seed gives the same options each time;
    // as function arguments their order would be open.
    const PlanOptions options{random() % 2 == 0, margins[random() % std::size(margins)], random() % 2 == 0};
    std::vector<Need> needs(std::uniform_int_distribution<std::size_t>(1, 12)(random));
    // Half the network's addresses plus the two reserved ones can already take the whole network,
    // or twice its size once rounded up, so both fits and refusals occur. The random shift below
    // divides this limit by up to 32 to give smaller needs too.
    const auto maxHosts = static_cast<std::uint32_t>(network.Size() / 2);
    for (std::size_t i = 0; i < needs.size(); ++i) {
      // Few distinct sizes, so that ties are common, and links of two hosts.
      needs[i].hosts = random() % 4 == 0 ? 1 + random() % 3
                                         : std::uniform_int_distribution<std::uint32_t>(
                                               1, std::max(2u, maxHosts >> (random() % 6)))(random);
      // About a third of the needs stay unnamed and must come out as "Segment N".
      if (random() % 3 != 0) needs[i].name = kNames[i];
    }
    ExpectMatchesReference(network, needs, options);
  }
}

TEST(PlanTest, BlocksAreTheSmallestPowerOfTwoHoldingHostsAndTwo) {
  // clang-format off
  const std::pair<std::uint32_t, std::uint64_t> cases[] = {
    {1, 4}, {2, 4}, {3, 8}, {6, 8}, {7, 16}, {62, 64}, {63, 128},
    {2147483646u, 2147483648u}, {2147483647u, 4294967296u}, {MaxNeedHosts, 4294967296u},
  };
  // clang-format on
  for (const auto& [hosts, size] : cases) {
    EXPECT_EQ(BlockSize(hosts), size) << hosts;
    // The reference is held to the same table, so that the random comparison does not rest on a
    // sizing rule that is itself unchecked.
    EXPECT_EQ(ReferenceBlockSize(hosts), size) << hosts;
  }
}

struct SizingCase {
  std::uint32_t hosts;
  PlanOptions options;
  // Hosts after the margin, rounded up; this, and not the hosts asked, is what BlockSize receives.
  std::uint64_t planned;
  std::uint64_t size;
};

// The largest need with a margin of 1000 gives 4294967294 × 11 = 47244640234 hosts and a block of
// 2^36 addresses, so neither step may be done in 32 bits. With links on, only a planned count of
// exactly 2 gives a block of 2; one host alone still takes 4.
TEST(PlanTest, AMarginRoundsUpAndOnlyTwoHostsMakeALink) {
  const PlanOptions links{false, std::nullopt, true};
  // clang-format off
  const SizingCase cases[] = {
    {50, {false, 20, false}, 60, 64},
    {53, {false, 20, false}, 64, 128},            // 63.6 hosts
    {5, {false, 10, false}, 6, 8},                // 5.5
    {1, {false, 1, false}, 2, 4},                 // 1.01
    {100, {false, 0, false}, 100, 128},
    {10, {false, 1000, false}, 110, 128},
    {MaxNeedHosts, {false, 1000, false}, 47244640234u, std::uint64_t{1} << 36},
    {2, links, 2, 2},
    {1, links, 1, 4},
    {3, links, 3, 8},
    {1, {false, 100, true}, 2, 2},
    {2, {false, 1, true}, 3, 8},
    {2, {false, 0, true}, 2, 2},
  };
  // clang-format on
  for (const SizingCase& c : cases) {
    EXPECT_EQ(PlannedHosts(c.hosts, c.options), c.planned) << c.hosts;
    EXPECT_EQ(ReferencePlanned(c.hosts, c.options), c.planned) << c.hosts;
    EXPECT_EQ(BlockSize(c.planned, c.options.links31), c.size) << c.hosts;
  }
}

TEST(PlanTest, WritesTheContractsExampleAsCsv) {
  const std::vector<Need> needs{{"LAN", 50}, {"DMZ", 20}, {"", 10}, {"lien", 2}};
  // The address .77 is masked, so the plan starts at 192.168.0.0. No options are given: no margin
  // column, needs sorted by size, and two hosts take a /30, not a /31.
  const auto plan = std::get<PlanLayout>(Plan(P("192.168.0.77/24"), needs));
  std::string csv;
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
  // 64 + 32 + 16 + 4 addresses for the needs; the unused 4 + 8 + 128 = 140 make up the rest of the
  // 256.
  EXPECT_EQ(plan.assigned, 116u);
}

// Neither has a host range; a /31 has no broadcast either, free or not
// (RFC 3021), where a /32's only address stays in the column.
TEST(PlanTest, UnusedBlocksWithoutHostRangeShowNoHosts) {
  // The layout is filled in by hand to check the writing of rows alone. It has no needs, so rows 0
  // and 1 are the unused blocks. That these two overlap does not matter, as each row is written
  // from its own block.
  PlanLayout plan{P("10.0.0.0/29"), {}, {P("10.0.0.6/31"), P("10.0.0.7/32")}, 0, {}};
  std::string csv;
  AppendPlanCsvFields(csv, plan, 0);
  csv += '\n';
  AppendPlanCsvFields(csv, plan, 1);
  EXPECT_EQ(csv,
            "(libre);;10.0.0.6;/31;255.255.255.254;;;;0\n"
            "(libre);;10.0.0.7;/32;255.255.255.255;;;10.0.0.7;0");
}

// Joins name and block in one string, so that a single comparison checks both the order and the
// placement.
std::vector<std::string> NamesOf(const PlanLayout& plan) {
  std::vector<std::string> names;
  for (const PlannedBlock& block : plan.blocks) names.push_back(block.name + " " + ToString(block.block));
  return names;
}

// Equal blocks as a course's answer lists them: most hosts first, then as given.
TEST(PlanTest, EqualBlocksGoByHostsAskedThenInTheOrderGiven) {
  const std::vector<Need> needs{{"C", 14}, {"A", 9}, {"B", 12}, {"grand", 20}, {"D", 12}, {"78", 78}, {"82", 82}};
  // The last two needs, 78 and 82 hosts, both take 128 addresses; 82 was given second but goes
  // first because it asks more.
  const auto plan = std::get<PlanLayout>(Plan(P("10.0.0.0/24"), std::span(needs).subspan(5)));
  EXPECT_EQ(NamesOf(plan), (std::vector<std::string>{"82 10.0.0.0/25", "78 10.0.0.128/25"}));
  // "grand" takes 32 addresses and leads. The other four take 16 each and go by hosts: 14, then
  // the two of 12 as given, B before D, then 9.
  const auto small = std::get<PlanLayout>(Plan(P("10.0.0.0/24"), std::span(needs).first(5)));
  EXPECT_EQ(NamesOf(small), (std::vector<std::string>{"grand 10.0.0.0/27", "C 10.0.0.32/28", "B 10.0.0.48/28",
                                                      "D 10.0.0.64/28", "A 10.0.0.80/28"}));
}

// The header follows the options kept in the layout, so that it matches the columns of the rows.
std::string CsvOf(const PlanLayout& plan) {
  std::string csv = std::string(PlanCsvHeader(plan.options)) + '\n';
  for (std::size_t i = 0; i < plan.RowCount(); ++i) {
    AppendPlanCsvFields(csv, plan, i);
    csv += '\n';
  }
  return csv;
}

// The gaps the order given leaves are unused blocks, after the needs.
TEST(PlanTest, InTheOrderGivenEachBlockFollowsThePreviousOnItsBoundary) {
  // Blocks of 16, 64 and 4 addresses: the second moves up from 16 to 64, the third follows at 128.
  // The gap from 16 to 63 comes back as a /28 and a /27, and the assigned total, 84, does not
  // include it.
  const std::vector<Need> needs{{"Accueil", 10}, {"Atelier", 50}, {"", 2}};
  const auto plan = std::get<PlanLayout>(Plan(P("10.0.0.0/24"), needs, {true, std::nullopt, false}));
  EXPECT_EQ(CsvOf(plan),
            "Segment;Machines demandées;Adresse du sous-réseau;Préfixe;Masque;Première machine;Dernière machine;"
            "Adresse de broadcast;Machines disponibles\n"
            "Accueil;10;10.0.0.0;/28;255.255.255.240;10.0.0.1;10.0.0.14;10.0.0.15;14\n"
            "Atelier;50;10.0.0.64;/26;255.255.255.192;10.0.0.65;10.0.0.126;10.0.0.127;62\n"
            "Segment 3;2;10.0.0.128;/30;255.255.255.252;10.0.0.129;10.0.0.130;10.0.0.131;2\n"
            "(libre);;10.0.0.16;/28;255.255.255.240;10.0.0.17;10.0.0.30;10.0.0.31;14\n"
            "(libre);;10.0.0.32;/27;255.255.255.224;10.0.0.33;10.0.0.62;10.0.0.63;30\n"
            "(libre);;10.0.0.132;/30;255.255.255.252;10.0.0.133;10.0.0.134;10.0.0.135;2\n"
            "(libre);;10.0.0.136;/29;255.255.255.248;10.0.0.137;10.0.0.142;10.0.0.143;6\n"
            "(libre);;10.0.0.144;/28;255.255.255.240;10.0.0.145;10.0.0.158;10.0.0.159;14\n"
            "(libre);;10.0.0.160;/27;255.255.255.224;10.0.0.161;10.0.0.190;10.0.0.191;30\n"
            "(libre);;10.0.0.192;/26;255.255.255.192;10.0.0.193;10.0.0.254;10.0.0.255;62\n");
  EXPECT_EQ(plan.assigned, 84u);
}

TEST(PlanTest, AMarginAddsItsColumnAndALinkHasNoBroadcast) {
  const std::vector<Need> needs{{"LAN", 50}, {"Routeurs", 2}, {"", 1}};
  // The 20 % margin swaps what one might expect: the 2 hosts of "Routeurs" become 2.4, rounded to
  // 3, and take a /29, while the single host of the unnamed need becomes 1.2, rounded to 2, and
  // gets the /31.
  const auto plan = std::get<PlanLayout>(Plan(P("192.168.0.0/25"), needs, {false, 20, true}));
  EXPECT_EQ(CsvOf(plan),
            "Segment;Machines demandées;Machines prévues;Adresse du sous-réseau;Préfixe;Masque;Première machine;"
            "Dernière machine;Adresse de broadcast;Machines disponibles\n"
            "LAN;50;60;192.168.0.0;/26;255.255.255.192;192.168.0.1;192.168.0.62;192.168.0.63;62\n"
            "Routeurs;2;3;192.168.0.64;/29;255.255.255.248;192.168.0.65;192.168.0.70;192.168.0.71;6\n"
            "Segment 3;1;2;192.168.0.72;/31;255.255.255.254;192.168.0.72;192.168.0.73;;2\n"
            "(libre);;;192.168.0.74;/31;255.255.255.254;;;;0\n"
            "(libre);;;192.168.0.76;/30;255.255.255.252;192.168.0.77;192.168.0.78;192.168.0.79;2\n"
            "(libre);;;192.168.0.80;/28;255.255.255.240;192.168.0.81;192.168.0.94;192.168.0.95;14\n"
            "(libre);;;192.168.0.96;/27;255.255.255.224;192.168.0.97;192.168.0.126;192.168.0.127;30\n");
  // A margin of 0 still says what each need is sized for.
  const auto zero = std::get<PlanLayout>(Plan(P("192.168.0.0/25"), needs, {false, 0, false}));
  EXPECT_TRUE(CsvOf(zero).starts_with(std::string(PlanCsvColumnsWithMargin) + "\nLAN;50;50;192.168.0.0;/26;"));
}

TEST(PlanTest, WholeSpaceAndTheLargestNeeds) {
  // 2147483646 hosts and the two reserved addresses make exactly 2^31, so the two blocks together
  // end at 2^32, one past the largest 32-bit value.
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
  EXPECT_EQ(rest.unused.size(), 30u);
  EXPECT_EQ(ToString(rest.unused.back()), "128.0.0.0/1");
}

struct RefusalCase {
  const char* network;
  std::vector<std::uint32_t> hosts;
  const char* message;
  // The default lets the cases that use no options leave them out.
  PlanOptions options = {};
};

TEST(PlanTest, TooSmallNetworksSayWhatWouldFit) {
  // The demand is the span with its gaps, and the length suggested is the next power of two: 200
  // and 50 hosts take 256 + 64 = 320 addresses, so 512, a /23. Beyond 2^32 no length is left, and
  // the message says that no IPv4 network will do.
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
      // Sorted, 72 addresses would fit; in the order given the gap before the /26 counts.
      {"10.0.0.0/25",
       {2, 60, 2},
       "Le réseau 10.0.0.0/25 est trop petit pour ce plan : il offre 128 adresses, le plan en demande 132 ; "
       "le plus petit réseau qui convient est un /24.",
       {true, std::nullopt, false}},
      {"10.0.0.0/26",
       {50, 2},
       "Le réseau 10.0.0.0/26 est trop petit pour ce plan : il offre 64 adresses, le plan en demande 72 ; "
       "le plus petit réseau qui convient est un /25.",
       {false, 20, false}},
      {"10.0.0.0/30",
       {2, 2, 2},
       "Le réseau 10.0.0.0/30 est trop petit pour ce plan : il offre 4 adresses, le plan en demande 6 ; "
       "le plus petit réseau qui convient est un /29.",
       {false, std::nullopt, true}},
      {"0.0.0.0/0",
       {MaxNeedHosts},
       "Le réseau 0.0.0.0/0 est trop petit pour ce plan : il offre 4294967296 adresses, le plan en demande "
       "68719476736 ; aucun réseau IPv4 ne peut le contenir.",
       {false, 1000, false}},
  };
  for (const RefusalCase& c : cases) {
    std::vector<Need> needs;
    for (const std::uint32_t hosts : c.hosts) needs.push_back({"", hosts});
    const auto outcome = Plan(P(c.network), needs, c.options);
    // Checked before std::get, which would throw if a plan came back, and the network is printed
    // to tell which case failed.
    ASSERT_TRUE(std::holds_alternative<PlanRefusal>(outcome)) << c.network;
    EXPECT_EQ(std::get<PlanRefusal>(outcome).Message(), c.message);
  }
}

TEST(PlanTest, ThirtyNetworksHoldOneOrTwoHosts) {
  // One host plus the two reserved addresses makes 3, two make 4; both fill the /30 and leave
  // nothing unused.
  for (const std::uint32_t hosts : {1u, 2u}) {
    const std::vector<Need> needs{{"", hosts}};
    const auto plan = std::get<PlanLayout>(Plan(P("10.1.2.3/30"), needs));
    EXPECT_EQ(ToString(plan.blocks[0].block), "10.1.2.0/30");
    EXPECT_TRUE(plan.unused.empty());
  }
}

// The name and the hosts count only when the kind is Need; in the other rows they are filler and
// are not compared.
struct NeedLineCase {
  const char* line;
  NeedLineKind kind;
  const char* name;
  std::uint32_t hosts;
};

// The last separator divides name and count, so "A;B 5" has the name "A;B", refused for its
// semicolon. One minus sign before digits is a number out of range, whereas "+5" and "--5" are not
// numbers at all. The count must also survive more digits than 64 bits hold.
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
    {"LAN cinquante",        NeedLineKind::NotANeed, "", 0},
    {"LAN",                  NeedLineKind::NotANeed, "", 0},
    {"LAN 5x",               NeedLineKind::NotANeed, "", 0},
    {"LAN -5",               NeedLineKind::CountOutOfRange, "", 0},
    {"LAN +5",               NeedLineKind::NotANeed, "", 0},
    {"LAN --5",              NeedLineKind::NotANeed, "", 0},
    {"LAN 0",                NeedLineKind::CountOutOfRange, "", 0},
    {"LAN 4294967295",       NeedLineKind::CountOutOfRange, "", 0},
    {"LAN 99999999999999999999", NeedLineKind::CountOutOfRange, "", 0},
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

// Only the equals sign divides an argument, so "LAN 12" is no need here although the box accepts
// that form. A name must be well-formed UTF-8: a lone Latin-1 byte, an overlong form, a surrogate,
// a value beyond the last code point and a sequence cut short are refused, while a four-byte
// character passes.
TEST(PlanTest, ArgumentsSplitAtTheLastEqualsSign) {
  // clang-format off
  const NeedLineCase cases[] = {
    {"a=b=12",           NeedLineKind::Need, "a=b", 12},
    {"12",               NeedLineKind::Need, "", 12},
    {" LAN = 50 ",       NeedLineKind::Need, "LAN", 50},
    {"Salle 2\t=\t30",   NeedLineKind::Need, "Salle 2", 30},
    {"Caf\xC3\xA9=3",     NeedLineKind::Need, "Caf\xC3\xA9", 3},
    {"=12",              NeedLineKind::BadName, "", 0},
    {"  =12",            NeedLineKind::BadName, "", 0},
    {"LAN=",             NeedLineKind::NotANeed, "", 0},
    {"LAN 12",           NeedLineKind::NotANeed, "", 0},
    {"-3",               NeedLineKind::CountOutOfRange, "", 0},
    {"LAN=-3",           NeedLineKind::CountOutOfRange, "", 0},
    {"-",                NeedLineKind::NotANeed, "", 0},
    {"Caf\xE9=3",        NeedLineKind::NameNotUtf8, "", 0},    // Latin-1
    {"\xC0\xAF=3",       NeedLineKind::NameNotUtf8, "", 0},    // an overlong "/"
    {"\xED\xA0\x80=3",   NeedLineKind::NameNotUtf8, "", 0},    // a surrogate
    {"\xF4\x90\x80\x80=3", NeedLineKind::NameNotUtf8, "", 0}, // beyond U+10FFFF
    {"\xE2\x82=3",       NeedLineKind::NameNotUtf8, "", 0},    // cut short
    {"\xF0\x9F\x96\xA7=3", NeedLineKind::Need, "\xF0\x9F\x96\xA7", 3},
  };
  // clang-format on
  for (const NeedLineCase& c : cases) {
    const NeedLine parsed = ParseNeedArgument(c.line);
    EXPECT_EQ(parsed.kind, c.kind) << c.line;
    if (c.kind == NeedLineKind::Need) {
      EXPECT_EQ(parsed.need.name, c.name) << c.line;
      EXPECT_EQ(parsed.need.hosts, c.hosts) << c.line;
    }
  }
}

TEST(PlanTest, ABoxOfNeedsNamesItsFirstBadLine) {
  // The empty line and the one made of blanks are skipped, and the carriage return after 20 is not
  // part of the count.
  const auto needs = std::get<std::vector<Need>>(ParseNeedLines("LAN 50\n\n  \nDMZ;20\r\n2"));
  ASSERT_EQ(needs.size(), 3u);
  EXPECT_EQ(needs[2].hosts, 2u);

  const auto error = std::get<NeedLineError>(ParseNeedLines("LAN 50\n\n LAN cinquante \nDMZ x"));
  // The skipped blank line still counts, so the number is the one seen in the box; the second bad
  // line is not reported.
  EXPECT_EQ(error.line, 3u);
  EXPECT_EQ(error.Message(), "Ligne 3 : « LAN cinquante » n'indique pas un nombre de machines.");
  EXPECT_EQ(std::get<NeedLineError>(ParseNeedLines("\n \n")).line, 0u);
}

}  // namespace
}  // namespace ventrolis
