// The IPv6 plan against a reference that sizes each block by doubling, places
// it by stepping one /64 at a time to its boundary on a bitmap of the network's
// /64s (no two blocks may share one), and reads the unused blocks back from
// that bitmap; then the ends of the space, where nothing may wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "address/plan/Plan6.h"
#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

// Dereferences the parse result unchecked, so the text must be a valid prefix. Host bits may be
// set: a later test passes 2001:db8:0:a77::/56 and expects blocks from a00.
Prefix6 P6(const char* text) { return *ParsePrefix6(text); }

Need6 Subnets(std::uint64_t n, std::string name = {}) { return {std::move(name), Need6Kind::Subnets, n}; }
// For a block, the need's value is its prefix length and not a count: Block(62) asks for a /62,
// which is four /64s.
Need6 Block(int length, std::string name = {}) { return {std::move(name), Need6Kind::Block, std::uint64_t(length)}; }
Need6 Link(std::string name = {}) { return {std::move(name), Need6Kind::Link, 1}; }

// Gives the block's size as a power of two of /64s, so that its prefix length is 64 minus the
// result. Only a count of subnets is rounded to nibbles: 17 subnets need 5 bits (32 /64s, a /59),
// raised to 8 on nibbles (a /56). A block keeps the length asked, even /63, and a link takes one
// whole /64.
int ReferenceBits(const Need6& need, bool nibbles) {
  if (need.kind == Need6Kind::Link) return 0;
  if (need.kind == Need6Kind::Block) return 64 - static_cast<int>(need.value);
  int bits = 0;
  while ((U128(1) << bits) < U128(need.value)) ++bits;
  while (nibbles && bits % 4 != 0) ++bits;
  return bits;
}

// The tie-break between blocks of equal size, in /64s: a /62 asks 4, the same as a count of 4. The
// length must be at least 1, since a /0 would shift a 64-bit value by 64, which is undefined.
std::uint64_t ReferenceAsked(const Need6& need) {
  if (need.kind == Need6Kind::Link) return 1;
  if (need.kind == Need6Kind::Block) return std::uint64_t{1} << (64 - need.value);
  return need.value;
}

// Sorts indices and not the needs themselves, because the name "Segment N" is built from a need's
// place in the list as given, whatever the order of placement.
std::vector<std::size_t> ReferenceOrder(const std::vector<Need6>& needs, const PlanOptions6& options) {
  std::vector<std::size_t> order(needs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (options.inputOrder) return order;
  // The sort has to be stable: needs with the same block size and the same count asked stay in the
  // order given, and the comparison says nothing about them.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int bitsA = ReferenceBits(needs[a], options.nibbles);
    const int bitsB = ReferenceBits(needs[b], options.nibbles);
    // Larger blocks first, then more subnets asked. On nibbles 3 and 16 subnets both take a /60,
    // and the 16 goes first.
    return bitsA != bitsB ? bitsA > bitsB : ReferenceAsked(needs[a]) > ReferenceAsked(needs[b]);
  });
  return order;
}

// The unit counts /64s from the network's start. Shifting it by 64 places it just above the
// interface half of the address: unit 16 in 2001:db8::/59 gives 2001:db8:0:10::.
Prefix6 BlockAt(Prefix6 network, std::uint64_t unit, int bits) {
  return *Prefix6::Make(Address6(network.Network().Value() + (U128(unit) << 64)), 64 - bits);
}

struct ReferencePlan {
  std::vector<std::pair<std::string, Prefix6>> blocks;  // in address order
  std::vector<Prefix6> unused;
  // Needs that no longer fit are counted as well, so a span above the network's size means that
  // the plan must be refused.
  std::uint64_t span = 0;  // the /64s from the start to the last block's end
};

// The network holds at most 2^16 /64s here.
ReferencePlan Reference(Prefix6 network, const std::vector<Need6>& needs, const PlanOptions6& options) {
  const std::uint64_t size = std::uint64_t{1} << (64 - network.Length());
  // One entry for each /64 of the network: the index of the need that holds it, or -1 while it is
  // free.
  std::vector<int> owner(size, -1);
  ReferencePlan plan;
  std::uint64_t at = 0;
  for (const std::size_t i : ReferenceOrder(needs, options)) {
    const int bits = ReferenceBits(needs[i], options.nibbles);
    // The position is relative to the network's start. That is the same as aligning the address
    // itself for any block no larger than the network, since the network starts on such a
    // boundary. After one /64, a /60 steps from unit 1 to unit 16 and leaves 15 units free.
    const std::uint64_t blockSize = std::uint64_t{1} << bits;
    while (at % blockSize != 0) ++at;
    // A block that would pass the end is neither marked nor listed, which keeps the writes inside
    // the bitmap. The position still moves on below, so the span ends up as the whole demand.
    if (at + blockSize <= size) {
      for (std::uint64_t u = at; u < at + blockSize; ++u) {
        EXPECT_EQ(owner[u], -1) << "two blocks share a /64";
        owner[u] = static_cast<int>(i);
      }
      const std::string name = needs[i].name.empty() ? "Segment " + std::to_string(i + 1) : needs[i].name;
      plan.blocks.emplace_back(name, BlockAt(network, at, bits));
    }
    at += blockSize;
  }
  plan.span = at;
  std::sort(plan.blocks.begin(), plan.blocks.end(),
            [](const auto& a, const auto& b) { return a.second.Network() < b.second.Network(); });
  // Reads the free units back from the lowest up, taking at each one the largest block that can
  // start there.
  for (std::uint64_t u = 0; u < size;) {
    if (owner[u] != -1) {
      ++u;
      continue;
    }
    int bits = 0;
    // Doubles the block while the doubled one is aligned, ends inside the network and is free. The
    // bound is tested before the scan, so the iterators stay within the bitmap. In a /56 whose
    // first 21 units are taken, unit 21 is odd and gives a /64, 22 a /63, 24 a /61, 32 a /59, 64 a
    // /58 and 128 a /57.
    while (u % (std::uint64_t{2} << bits) == 0 && u + (std::uint64_t{2} << bits) <= size &&
           std::all_of(owner.begin() + u, owner.begin() + u + (2 << bits), [](int o) { return o == -1; }))
      ++bits;
    plan.unused.push_back(BlockAt(network, u, bits));
    u += std::uint64_t{1} << bits;
  }
  return plan;
}

// Shortens the prefix from /64 until it holds the span and, on nibbles, until the length is a
// multiple of four. A span of 272 needs 512 /64s, so a /55, or a /52 on nibbles.
int ReferenceSmallest(std::uint64_t span, bool nibbles) {
  int length = 64;
  while ((std::uint64_t{1} << (64 - length)) < span || (nibbles && length % 4 != 0)) --length;
  return length;
}

std::vector<Need6> RandomNeeds(std::mt19937_64& random, int networkLength) {
  std::vector<Need6> needs(std::uniform_int_distribution<int>(1, 12)(random));
  for (std::size_t i = 0; i < needs.size(); ++i) {
    // About a third of the needs have no name, to exercise the "Segment N" default. The others
    // carry their index, so two equal blocks placed in the wrong order show up as a name mismatch.
    std::string name = random() % 3 == 0 ? "" : std::to_string(i);
    if (!name.empty()) name.insert(name.begin(), 'N');
    switch (random() % 4) {
      case 0:
        needs[i] = Link(name);
        break;
      case 1:
        // The length is drawn from the network's own up to 64, so that no single block is larger
        // than the network, as the alignment in Reference requires. Several together may still be
        // too large.
        needs[i] = Block(std::uniform_int_distribution<int>(std::max(1, networkLength), 64)(random), name);
        break;
      default:
        // 300 subnets take 9 bits, or 12 on nibbles, more than the smaller networks hold, so the
        // rounds produce refusals as well as layouts.
        needs[i] = Subnets(std::uniform_int_distribution<std::uint64_t>(1, 300)(random), name);
    }
  }
  return needs;
}

TEST(Plan6Test, MatchesTheBitmapReferenceOnRandomPlans) {
  // The fixed seed replays the same generator sequence on each run, so a failing round can be
  // found again by its number in the trace.
  std::mt19937_64 random(6464);
  for (int round = 0; round < 3000; ++round) {
    const int length = std::uniform_int_distribution<int>(48, 64)(random);
    // Picks one of the 2^32 /64s under the /32 and clears its low bits to reach a network
    // boundary: for a /56 the last 8 bits go. BlockAt then gets 64 - length bits and so returns a
    // prefix of exactly that length.
    const std::uint64_t unit = (random() & 0xffffffff) >> (64 - length) << (64 - length);
    const Prefix6 network = BlockAt(P6("2001:db8::/32"), unit, 64 - length);
    const std::vector<Need6> needs = RandomNeeds(random, length);
    const PlanOptions6 options{random() % 3 == 0, random() % 4 != 0};
    const ReferencePlan expected = Reference(network, needs, options);
    const auto outcome = Plan6(network, needs, options);
    SCOPED_TRACE(ToString(network) + " round " + std::to_string(round));
    // A span equal to the network's size still fits; only a larger one must be refused. The gaps
    // left by alignment count, so with the order given the sum of the blocks could be too low a
    // measure.
    if (expected.span > (std::uint64_t{1} << (64 - length))) {
      const auto* refusal = std::get_if<PlanRefusal6>(&outcome);
      ASSERT_NE(refusal, nullptr);
      EXPECT_EQ(refusal->asked, U128(expected.span));
      EXPECT_TRUE(refusal->Message().ends_with(
          "un /" + std::to_string(ReferenceSmallest(expected.span, options.nibbles)) + "."));
      // A refusal has no blocks to compare, so the round ends here.
      continue;
    }
    const auto* plan = std::get_if<PlanLayout6>(&outcome);
    ASSERT_NE(plan, nullptr);
    // Must be an ASSERT, since the loop below indexes both lists with the same counter.
    ASSERT_EQ(plan->blocks.size(), expected.blocks.size());
    U128 assigned;
    for (std::size_t i = 0; i < expected.blocks.size(); ++i) {
      EXPECT_EQ(plan->blocks[i].name, expected.blocks[i].first);
      EXPECT_EQ(plan->blocks[i].block, expected.blocks[i].second);
      // Adds up the blocks alone, in /64s. Unlike the span, the assigned total leaves out the gaps
      // between them.
      assigned = assigned + (U128(1) << (64 - plan->blocks[i].block.Length()));
    }
    EXPECT_EQ(plan->unused, expected.unused);
    EXPECT_EQ(plan->assigned, assigned);
  }
}

TEST(Plan6Test, BlocksHoldTheSubnetsAskedOnNibblesOrNot) {
  struct Case {
    Need6 need;
    int nibbles;  // the block's length with nibble alignment
    int bare;     // and without
  };
  // The counts stand on both sides of the powers of two. MaxNeedSubnets is 2^63: 63 bits, a /1,
  // which nibbles round to 64 bits and thus to /0. One more than 2^62 lands in the same place,
  // while 2^60 is already on a nibble and stays a /4 both ways.
  const Case cases[] = {
      {Subnets(1), 64, 64},
      {Subnets(2), 60, 63},
      {Subnets(3), 60, 62},
      {Subnets(16), 60, 60},
      {Subnets(17), 56, 59},
      {Subnets(256), 56, 56},
      {Subnets(257), 52, 55},
      {Block(63), 63, 63},
      {Block(1), 1, 1},
      {Block(57), 57, 57},
      {Link(), 64, 64},
      {Subnets(MaxNeedSubnets), 0, 1},
      {Subnets((std::uint64_t{1} << 62) + 1), 0, 1},
      {Subnets(std::uint64_t{1} << 60), 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need.value);
    EXPECT_EQ(64 - BlockBits6(c.need, true), c.nibbles);
    EXPECT_EQ(64 - BlockBits6(c.need, false), c.bare);
  }
}

// The rows run over the blocks first and then the unused ones. Each gets a fresh string because
// AppendPlan6CsvFields adds to what the string already holds.
std::vector<std::string> Rows(const PlanLayout6& plan) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < plan.RowCount(); ++i) {
    rows.emplace_back();
    AppendPlan6CsvFields(rows.back(), plan, i);
  }
  return rows;
}

// Returns a refusal's message as the single row, so that a test can compare either outcome with
// one list of strings.
std::vector<std::string> Rows(Prefix6 network, const std::vector<Need6>& needs, const PlanOptions6& options = {}) {
  const auto outcome = Plan6(network, needs, options);
  if (const auto* refusal = std::get_if<PlanRefusal6>(&outcome)) return {refusal->Message()};
  return Rows(std::get<PlanLayout6>(outcome));
}

TEST(Plan6Test, WritesNeedsLinksAndUnusedBlocksAsCsv) {
  // The needs are given smallest first, so the order here also shows the sort. The link takes a
  // whole /64 of the plan and counts as 1, yet its row shows the /127 and its two addresses. The
  // last column adds up to the network: 16 + 4 + 1 + 1 + 2 + 8 + 32 + 64 + 128 = 256.
  const std::vector<std::string> expected{
      "LAN;3;2001:db8:0:a00::;/60;2001:db8:0:a00::;2001:db8:0:a0f:ffff:ffff:ffff:ffff;16",
      "Segment 2;/62;2001:db8:0:a10::;/62;2001:db8:0:a10::;2001:db8:0:a13:ffff:ffff:ffff:ffff;4",
      "R1;lien;2001:db8:0:a14::;/127;2001:db8:0:a14::;2001:db8:0:a14::1;1",
      "(libre);;2001:db8:0:a15::;/64;2001:db8:0:a15::;2001:db8:0:a15:ffff:ffff:ffff:ffff;1",
      "(libre);;2001:db8:0:a16::;/63;2001:db8:0:a16::;2001:db8:0:a17:ffff:ffff:ffff:ffff;2",
      "(libre);;2001:db8:0:a18::;/61;2001:db8:0:a18::;2001:db8:0:a1f:ffff:ffff:ffff:ffff;8",
      "(libre);;2001:db8:0:a20::;/59;2001:db8:0:a20::;2001:db8:0:a3f:ffff:ffff:ffff:ffff;32",
      "(libre);;2001:db8:0:a40::;/58;2001:db8:0:a40::;2001:db8:0:a7f:ffff:ffff:ffff:ffff;64",
      "(libre);;2001:db8:0:a80::;/57;2001:db8:0:a80::;2001:db8:0:aff:ffff:ffff:ffff:ffff;128",
  };
  EXPECT_EQ(Rows(P6("2001:db8:0:a77::/56"), {Link("R1"), Block(62), Subnets(3, "LAN")}), expected);
}

TEST(Plan6Test, EqualBlocksGoBySubnetsAskedThenInTheOrderGiven) {
  // All /60s on nibbles: 16 asked (a /60), then 4 (a /62 and N=4 alike, as
  // given), then 3.
  const auto plan = std::get<PlanLayout6>(
      Plan6(P6("2001:db8::/56"), std::vector{Subnets(3, "A"), Subnets(4, "B"), Block(60, "C"), Subnets(4, "D")}));
  std::vector<std::string> names;
  for (const auto& block : plan.blocks) names.push_back(block.name);
  EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "D", "A"}));
  // A link and one /64 ask one subnet each: as given.
  const auto small = std::get<PlanLayout6>(Plan6(P6("2001:db8::/62"), std::vector{Subnets(1, "S"), Link("L")}));
  EXPECT_EQ(small.blocks[0].name, "S");
  EXPECT_EQ(small.blocks[1].name, "L");
}

TEST(Plan6Test, InTheOrderGivenEachBlockFollowsThePreviousOnItsBoundary) {
  // B needs 16 /64s and so starts at unit 16, leaving units 1 to 15 free in blocks of 1, 2, 4 and
  // 8. It ends exactly at the end of the /59, and the gaps are listed after both needs although
  // they lie between them.
  const std::vector<std::string> expected{
      "A;1;2001:db8::;/64;2001:db8::;2001:db8::ffff:ffff:ffff:ffff;1",
      "B;16;2001:db8:0:10::;/60;2001:db8:0:10::;2001:db8:0:1f:ffff:ffff:ffff:ffff;16",
      "(libre);;2001:db8:0:1::;/64;2001:db8:0:1::;2001:db8:0:1:ffff:ffff:ffff:ffff;1",
      "(libre);;2001:db8:0:2::;/63;2001:db8:0:2::;2001:db8:0:3:ffff:ffff:ffff:ffff;2",
      "(libre);;2001:db8:0:4::;/62;2001:db8:0:4::;2001:db8:0:7:ffff:ffff:ffff:ffff;4",
      "(libre);;2001:db8:0:8::;/61;2001:db8:0:8::;2001:db8:0:f:ffff:ffff:ffff:ffff;8",
  };
  EXPECT_EQ(Rows(P6("2001:db8::/59"), {Subnets(1, "A"), Subnets(16, "B")}, {true, true}), expected);
}

TEST(Plan6Test, TooSmallNetworksSayWhatWouldFit) {
  EXPECT_EQ(Rows(P6("2001:db8::/56"), {Subnets(256), Subnets(16)}),
            std::vector<std::string>{"Le réseau 2001:db8::/56 est trop petit pour ce plan : il offre 256 sous-réseaux "
                                     "/64, le plan en demande 272 ; le plus petit réseau qui convient est un /52."});
  // The demand is still 256 + 16 = 272, but without nibbles the answer is the next power of two,
  // 512, hence /55 and not /52.
  EXPECT_EQ(Rows(P6("2001:db8::/56"), {Subnets(256), Subnets(16)}, {false, false}),
            std::vector<std::string>{"Le réseau 2001:db8::/56 est trop petit pour ce plan : il offre 256 sous-réseaux "
                                     "/64, le plan en demande 272 ; le plus petit réseau qui convient est un /55."});
  // A /64 network and two links; the whole space and one /64 more.
  EXPECT_EQ(
      Rows(P6("2001:db8::5/64"), {Link(), Link()}),
      std::vector<std::string>{"Le réseau 2001:db8::/64 est trop petit pour ce plan : il offre 1 sous-réseau /64, "
                               "le plan en demande 2 ; le plus petit réseau qui convient est un /60."});
  // On nibbles 2^63 subnets take the whole space, 2^64 /64s, and one more makes 2^64 + 1. In 64
  // bits that sum would wrap to 1 and seem to fit.
  EXPECT_EQ(Rows(P6("::/0"), {Subnets(MaxNeedSubnets), Subnets(1)}),
            std::vector<std::string>{
                "Le réseau ::/0 est trop petit pour ce plan : il offre 18446744073709551616 sous-réseaux /64, le plan "
                "en demande 18446744073709551617 ; aucun réseau IPv6 ne peut le contenir."});
  // Exactly 2^64 /64s: a /0, which no rounding may pass.
  EXPECT_EQ(Rows(P6("8000::/1"), {Block(1), Block(1)}),
            std::vector<std::string>{"Le réseau 8000::/1 est trop petit pour ce plan : il offre 9223372036854775808 "
                                     "sous-réseaux /64, le plan en demande 18446744073709551616 ; le plus petit réseau "
                                     "qui convient est un /0."});
}

TEST(Plan6Test, TheWholeSpaceEndsAtTheLastAddress) {
  // 2^63 subnets fill ::/0 on nibbles; without, a /1 and the other half free.
  EXPECT_EQ(Rows(P6("::/0"), {Subnets(MaxNeedSubnets)}),
            std::vector<std::string>{"Segment 1;9223372036854775808;::;/0;::;ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff;"
                                     "18446744073709551616"});
  // Without nibbles the same need takes just 2^63 /64s, so the upper half comes back as one unused
  // /1.
  EXPECT_EQ(Rows(P6("::/0"), {Subnets(MaxNeedSubnets)}, {false, false}),
            (std::vector<std::string>{
                "Segment 1;9223372036854775808;::;/1;::;7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff;9223372036854775808",
                "(libre);;8000::;/1;8000::;ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff;9223372036854775808"}));
  // One /64 in ::/0 leaves 64 unused blocks, /64 to /1, the last at the top.
  const auto plan = std::get<PlanLayout6>(Plan6(P6("::/0"), std::vector{Link()}));
  // Unit 1 gives a /64, unit 2 a /63, unit 4 a /62 and so on up to unit 2^63, a /1: 64 blocks. The
  // ASSERT guards the indexing in the loop below.
  ASSERT_EQ(plan.unused.size(), 64u);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(plan.unused[i].Length(), 64 - i);
  EXPECT_EQ(plan.unused.back(), P6("8000::/1"));
  EXPECT_EQ(plan.assigned, U128(1));
  // A plan in the last /64 of the space.
  EXPECT_EQ(
      Rows(P6("ffff:ffff:ffff:ffff::/64"), {Link("R")}),
      std::vector<std::string>{"R;lien;ffff:ffff:ffff:ffff::;/127;ffff:ffff:ffff:ffff::;ffff:ffff:ffff:ffff::1;1"});
}

TEST(Plan6Test, ReadsEveryFormOfANeed) {
  struct Case {
    const char* argument;
    NeedLineKind kind;
    Need6 need;
  };
  // An argument is split at its last equals sign, so "a=b=lien" names a link "a=b". A number too
  // small or too large is out of range and not unreadable: "184467440737095516160" is ten times
  // 2^64, which would wrap to 0 in 64 bits. "=3" is refused for its empty name, while a bare "3"
  // is an unnamed need.
  const Case cases[] = {
      {"LAN=3", NeedLineKind::Need, Subnets(3, "LAN")},
      {" LAN = 3 ", NeedLineKind::Need, Subnets(3, "LAN")},
      {"3", NeedLineKind::Need, Subnets(3)},
      {"007", NeedLineKind::Need, Subnets(7)},
      {"9223372036854775808", NeedLineKind::Need, Subnets(MaxNeedSubnets)},
      {"DMZ=/56", NeedLineKind::Need, Block(56, "DMZ")},
      {"/064", NeedLineKind::Need, Block(64)},
      {"/1", NeedLineKind::Need, Block(1)},
      {"R1=lien", NeedLineKind::Need, Link("R1")},
      {"lien", NeedLineKind::Need, Link()},
      {"a=b=lien", NeedLineKind::Need, Link("a=b")},
      {"0", NeedLineKind::CountOutOfRange, {}},
      {"-3", NeedLineKind::CountOutOfRange, {}},
      {"9223372036854775809", NeedLineKind::CountOutOfRange, {}},
      {"184467440737095516160", NeedLineKind::CountOutOfRange, {}},
      {"/0", NeedLineKind::LengthOutOfRange, {}},
      {"/65", NeedLineKind::LengthOutOfRange, {}},
      {"/-1", NeedLineKind::LengthOutOfRange, {}},
      {"/", NeedLineKind::NotANeed, {}},
      {"/x", NeedLineKind::NotANeed, {}},
      {"Lien", NeedLineKind::NotANeed, {}},
      {"LAN", NeedLineKind::NotANeed, {}},
      {"", NeedLineKind::NotANeed, {}},
      {"=3", NeedLineKind::BadName, {}},
      {"a;b=3", NeedLineKind::BadName, {}},
      {"Caf\xe9=3", NeedLineKind::NameNotUtf8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const Need6Line line = ParseNeed6Argument(c.argument);
    EXPECT_EQ(line.kind, c.kind);
    // A rejected argument is judged by its kind alone; the empty need in its row is filler and is
    // not compared.
    if (c.kind == NeedLineKind::Need) {
      EXPECT_EQ(line.need, c.need);
    }
  }
}

// A line of the window's box: a blank, `;`, `=` or tab between name and
// need, as the IPv4 box takes them.
TEST(Plan6Test, ReadsEveryFormOfABoxLine) {
  struct Case {
    const char* line;
    NeedLineKind kind;
    Need6 need;
  };
  // The last separator divides the line, so "Salle 2" keeps its blank and its digit, and a
  // trailing carriage return is dropped. Two answers differ from the argument form: an empty line
  // is Blank here and not an error, and "=lien" is an unnamed link where "=3" was a bad name
  // there.
  const Case cases[] = {
      {"Wifi 12", NeedLineKind::Need, Subnets(12, "Wifi")},
      {"Wifi;12", NeedLineKind::Need, Subnets(12, "Wifi")},
      {"Salle 2\t4\r", NeedLineKind::Need, Subnets(4, "Salle 2")},
      {"DMZ = /62", NeedLineKind::Need, Block(62, "DMZ")},
      {"DMZ /62", NeedLineKind::Need, Block(62, "DMZ")},
      {"  R1; lien ", NeedLineKind::Need, Link("R1")},
      {"lien", NeedLineKind::Need, Link()},
      {"/48", NeedLineKind::Need, Block(48)},
      {"=lien", NeedLineKind::Need, Link()},
      {" \t ", NeedLineKind::Blank, {}},
      {"", NeedLineKind::Blank, {}},
      {"Wifi beaucoup", NeedLineKind::NotANeed, {}},
      {"R1 liens", NeedLineKind::NotANeed, {}},
      {"Wifi 0", NeedLineKind::CountOutOfRange, {}},
      {"Wifi -2", NeedLineKind::CountOutOfRange, {}},
      {"DMZ /65", NeedLineKind::LengthOutOfRange, {}},
      {"D\"M\" 3", NeedLineKind::BadName, {}},
      {"Caf\xe9 3", NeedLineKind::NameNotUtf8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Need6Line line = ParseNeed6Line(c.line);
    EXPECT_EQ(line.kind, c.kind);
    if (c.kind == NeedLineKind::Need) {
      EXPECT_EQ(line.need, c.need);
    }
  }
}

TEST(Plan6Test, ABoxOfNeedsNamesItsFirstBadLine) {
  // Blank lines add no need, and the leading blank and the carriage return around the second need
  // are ignored.
  const auto needs = std::get<std::vector<Need6>>(ParseNeed6Lines("Wifi 12\n\n DMZ /62\r\nlien"));
  EXPECT_EQ(needs, (std::vector<Need6>{Subnets(12, "Wifi"), Block(62, "DMZ"), Link()}));
  struct Case {
    const char* box;
    std::size_t line;
    const char* message;
  };
  const Case cases[] = {
      {"Wifi 12\n\n Wifi beaucoup \nDMZ x", 3,
       "Ligne 3 : « Wifi beaucoup » n'indique ni un nombre de sous-réseaux /64, ni un bloc /L, ni une liaison "
       "« lien »."},
      {"LAN 0", 1, "Ligne 1 : « LAN 0 » demande de 1 à 9223372036854775808 sous-réseaux /64."},
      {"\nDMZ /0", 2, "Ligne 2 : le bloc de « DMZ /0 » va de /1 à /64."},
      {"A;B 3", 1, "Ligne 1 : le nom de « A;B 3 » contient un point-virgule, un guillemet ou une tabulation."},
      {"\n \n", 0,
       "Aucun besoin : indiquez au moins un nombre de sous-réseaux /64, un bloc /L ou une liaison « lien »."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const auto error = std::get<NeedLineError>(ParseNeed6Lines(c.box));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.Message(), c.message);
  }
}

TEST(Plan6Test, ANetworkLongerThanA64IsNamedMasked) {
  // An empty string means that the network can be planned; /64 is the longest length accepted.
  EXPECT_EQ(Plan6NetworkFault(P6("2001:db8::/64")), "");
  EXPECT_EQ(Plan6NetworkFault(P6("::/0")), "");
  // The message shows the network with its host bits cleared: ::1:2 lies within the last 32 bits,
  // which a /96 leaves to hosts.
  EXPECT_EQ(Plan6NetworkFault(P6("2001:db8::1:2/96")),
            "Le réseau 2001:db8::/96 est plus long qu'un /64 : un plan IPv6 répartit des sous-réseaux /64 entiers.");
}

}  // namespace
}  // namespace ventrolis
