// The operations on a document: allocation against a slow reference that
// finds the free space by halving every used block out of the parent and
// takes the best fit by scanning every free block; on an empty block it gives
// the plan's blocks. Split, join, remove, free space and edits, each refusal
// by its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "address/plandoc/Operations.h"
#include "address/plandoc/Reader.h"
#include "address/plandoc/Writer.h"
#include "address/value/Ip6.h"

namespace ventrolis::plandoc {
namespace {

// The parse result is dereferenced unchecked, so text must be a net that ParseNet accepts.
Net N(std::string_view text) { return *ParseNet(text); }

// std::get throws if NewDocument refuses the roots, so a bad list of roots ends the test at once
// instead of giving it an empty document.
Document WithRoots(std::initializer_list<const char*> roots) {
  std::vector<Net> nets;
  for (const char* root : roots) nets.push_back(N(root));
  return std::get<Change>(NewDocument(nets)).document;
}

// A refusal is recorded as a failure with its text, then an empty Change is returned, so the test
// runs on from there. The outcome is taken by value so that the Change can be moved out of it.
Change Done(Outcome outcome) {
  if (auto* refusal = std::get_if<Refusal>(&outcome)) ADD_FAILURE() << refusal->reason;
  return std::get_if<Change>(&outcome) ? std::move(std::get<Change>(outcome)) : Change{};
}

// An operation that unexpectedly succeeds gives "(done)", which matches no refusal text, so the
// comparison fails and prints something readable.
std::string Refused(const Outcome& outcome) {
  if (const auto* refusal = std::get_if<Refusal>(&outcome)) return refusal->reason;
  return "(done)";
}

// `N3`: appended, as GCC 12 warns wrongly of `"N" + std::to_string(3)`.
std::string Numbered(std::string prefix, int i) {
  prefix += std::to_string(i);
  return prefix;
}

// Comparing texts rather than nets makes a failed expectation print prefixes.
std::vector<std::string> Texts(const std::vector<Net>& nets) {
  std::vector<std::string> texts;
  for (const Net& net : nets) texts.push_back(NetText(net));
  return texts;
}

// The free blocks of block by halving: a block no used one touches is free.
void ReferenceFree(const Net& block, const std::vector<Net>& used, std::vector<Net>& free) {
  // Two prefixes are either nested or apart. So a block that no used one holds, and that holds
  // none itself, is wholly free. The test relies on Holds being true of a net and itself: a used
  // block equal to this one must end the branch with nothing free.
  bool touched = false;
  for (const Net& u : used) {
    if (u.Holds(block)) return;
    touched = touched || block.Holds(u);
  }
  // Stopping at the first untouched block keeps the free blocks as large as they can be; halving
  // further would report two /26s where one /25 is free.
  if (!touched) {
    free.push_back(block);
    return;
  }
  const Net low = MakeNet(block.v6, block.first, block.length + 1);
  const Net high = MakeNet(block.v6, low.Last().AddOne(), block.length + 1);
  ReferenceFree(low, used, free);
  ReferenceFree(high, used, free);
}

// hostBits is the size of the block to find, as a power of two, and asked only breaks ties between
// needs of one size.
struct ReferenceNeed {
  std::string name;
  int hostBits;
  std::uint64_t asked;
};

// Largest block first, then most asked, then as given; each into the smallest
// free block holding it, the lowest of equals, found by scanning all of them.
std::vector<std::pair<std::string, Net>> ReferenceAllocate(const Block& block, std::vector<ReferenceNeed> needs) {
  // The sort must be stable: needs equal in size and in asked keep the order they were given,
  // which decides which name gets the lower block. With 7 host bits each, a need of 120 goes
  // before one of 100.
  std::stable_sort(needs.begin(), needs.end(), [](const ReferenceNeed& a, const ReferenceNeed& b) {
    return a.hostBits != b.hostBits ? a.hostBits > b.hostBits : a.asked > b.asked;
  });
  // The children already in the block count as used from the start, and each placement joins them,
  // so the next need sees what is left.
  std::vector<Net> used;
  for (const Block& child : block.children) used.push_back(child.net);
  std::vector<std::pair<std::string, Net>> placed;
  for (const ReferenceNeed& need : needs) {
    std::vector<Net> free;
    // The free space is worked out afresh for each need. A block with no children would come back
    // here as one free block of its own size, where Allocate offers its halves; carved blocks have
    // at least one child, so the two agree.
    ReferenceFree(block.net, used, free);
    const Net* best = nullptr;
    for (const Net& f : free)
      if (f.HostBits() >= need.hostBits &&
          (!best || f.HostBits() < best->HostBits() || (f.HostBits() == best->HostBits() && f.first < best->first)))
        best = &f;
    // One need without room empties the whole result, as Allocate refuses whole. The tests ask for
    // at least one need, so an empty result can only mean a refusal.
    if (!best) return {};
    // The need takes the low end of the free block, and its length is the address width less its
    // host bits: 6 host bits in IPv4 make a /26.
    const Net at = MakeNet(block.net.v6, best->first, block.net.Bits() - need.hostBits);
    used.push_back(at);
    placed.emplace_back(need.name, at);
  }
  // Placement went from largest to smallest, while the tests compare with change.made index by
  // index, which is in address order.
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return placed;
}

// A block with children carved at random, none overlapping.
void CarveAtRandom(Block& block, std::mt19937& random, int maxLength) {
  // Free space starts as the whole block, so the first round always places a child: its length is
  // at least one more than the block's, provided maxLength is longer than the block.
  std::vector<Net> free{block.net};
  for (int i = 0; i < 12; ++i) {
    const Net from = free[random() % free.size()];
    // The child is 1 to 6 bits longer than the free block it is cut from, but no longer than
    // maxLength. A free block already at maxLength can't be cut, and that round adds nothing.
    const int length = std::min(maxLength, from.length + 1 + static_cast<int>(random() % 6));
    if (length <= from.length) continue;
    // One of the aligned slots is picked, then scaled to addresses. For a /20 inside a /17 the
    // draw is 0 to 7, and each step is 2^12, or 4,096 addresses.
    const U128 offset = U128(random() % (1u << (length - from.length))) << (from.Bits() - length);
    Block child;
    child.net = Net{from.v6, from.first + offset, length};
    block.children.push_back(child);
    // The new child was added at the end, so the order by net is restored before FreeBlocks reads
    // the block.
    std::sort(block.children.begin(), block.children.end(),
              [](const Block& a, const Block& b) { return a.net < b.net; });
    // The next child is cut from what this one leaves free, which is what keeps the children from
    // overlapping.
    free = FreeBlocks(block);
    if (free.empty()) break;
  }
}

TEST(Allocate, TakesTheBestFitAsAScanOfEveryFreeBlockDoes) {
  // The seed is fixed, so a failing round comes back on the next run; the round number is printed
  // with the failure.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    Document document = WithRoots({"10.20.0.0/16"});
    CarveAtRandom(document.roots[0], random, 30);
    Needs needs;
    std::vector<ReferenceNeed> reference;
    for (int i = 0, count = 1 + static_cast<int>(random() % 12); i < count; ++i) {
      // The limit is itself drawn, 60 or 3000, so small and large needs meet in one request and
      // the order of placement matters.
      const auto hosts = static_cast<std::uint32_t>(1 + random() % (random() % 2 ? 60 : 3000));
      needs.ipv4.push_back({Numbered("N", i), hosts});
      // BlockSize gives a power of two, so its trailing zeros are the host bits: 20 hosts take 32
      // addresses, which is 5 bits, a /27.
      reference.push_back({Numbered("N", i), std::countr_zero(BlockSize(hosts)), hosts});
    }
    const auto expected = ReferenceAllocate(document.roots[0], reference);
    const Outcome outcome = Allocate(document, document.roots[0].net, needs);
    // Random carving and random needs produce refusals too, and the reference must foresee each of
    // them; its empty list stands for one.
    if (expected.empty()) {
      EXPECT_TRUE(std::holds_alternative<Refusal>(outcome)) << round;
      continue;
    }
    const Change change = Done(outcome);
    // A fatal check, as the loop below indexes change.made up to the size of expected.
    ASSERT_EQ(change.made.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(NetText(change.made[i]), NetText(expected[i].second)) << round;
      // The block is looked up by its net in the new document, which shows that it was really
      // added there and that the right need got it.
      EXPECT_EQ(BlockAt(change.document, *FindBlock(change.document, change.made[i])).name, expected[i].first);
    }
    EXPECT_TRUE(ReadDocument(WriteDocument(change.document)).document) << "the result is a sound document";
  }
}

TEST(Allocate, IPv6NeedsTakeTheBestFitToo) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    Document document = WithRoots({"2001:db8::/48"});
    // Children stop at /64, as the needs are counted in whole /64s.
    CarveAtRandom(document.roots[0], random, 64);
    Needs needs;
    std::vector<ReferenceNeed> reference;
    for (int i = 0, count = 1 + static_cast<int>(random() % 8); i < count; ++i) {
      Need6 need{Numbered("V", i), Need6Kind::Subnets, 1 + random() % 300};
      // Each later draw replaces the earlier one, so a need drawn as both Link and Block ends up a
      // Block of 50 to 64.
      if (random() % 4 == 0) need = {need.name, Need6Kind::Link, 1};
      if (random() % 4 == 0) need = {need.name, Need6Kind::Block, 50 + random() % 15};
      needs.ipv6.push_back(need);
      // BlockBits6 counts in /64s, so 64 is added to get host bits. Its true rounds up to a
      // nibble, as the default options do: 2 subnets become 16, which is 4 bits, so 68 host bits
      // and a /60.
      reference.push_back({need.name, 64 + BlockBits6(need, true), AskedSubnets(need)});
    }
    const auto expected = ReferenceAllocate(document.roots[0], reference);
    const Outcome outcome = Allocate(document, document.roots[0].net, needs);
    if (expected.empty()) {
      EXPECT_TRUE(std::holds_alternative<Refusal>(outcome));
      continue;
    }
    const Change change = Done(outcome);
    ASSERT_EQ(Texts(change.made).size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(NetText(change.made[i]), NetText(expected[i].second));
  }
}

TEST(Allocate, OnAnEmptyBlockGivesThePlansBlocks) {
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    std::vector<Need> needs;
    // About two needs in three have no name, so the names given by default are compared with the
    // plan's as well.
    for (int i = 0, count = 1 + static_cast<int>(random() % 20); i < count; ++i)
      needs.push_back({random() % 3 ? "" : Numbered("L", i), static_cast<std::uint32_t>(1 + random() % 500)});
    PlanOptions options;
    if (random() % 2) options.margin = static_cast<std::uint32_t>(random() % 50);
    options.links31 = random() % 2;
    // A need for two hosts is added whenever links31 is on, so that the option has something to
    // act on.
    if (options.links31) needs.push_back({"R", 2});
    const auto plan = Plan(*ParsePrefix("10.0.0.0/16"), needs, options);
    // The layout has to fit: even at 1,024 addresses each, 20 blocks take 20,480 of the 65,536 in
    // the /16.
    ASSERT_TRUE(std::holds_alternative<PlanLayout>(plan));
    const Change change = Done(Allocate(WithRoots({"10.0.0.0/16"}), N("10.0.0.0/16"), {needs, options, {}, {}}));
    const auto& blocks = std::get<PlanLayout>(plan).blocks;
    ASSERT_EQ(change.made.size(), blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(NetText(change.made[i]), ToString(blocks[i].block));
      // The document started empty, so its children are exactly the new blocks, and index i means
      // the same block in both.
      EXPECT_EQ(change.document.roots[0].children[i].name, blocks[i].name);
    }
  }
  const std::vector<Need6> needs6{
      {"Wifi", Need6Kind::Subnets, 12}, {"", Need6Kind::Block, 62}, {"R1", Need6Kind::Link, 1}};
  // One need of each kind is tried with and without nibble rounding, and Plan6 and Allocate are
  // given the same options.
  for (const bool nibbles : {true, false}) {
    const auto plan = Plan6(*ParsePrefix6("2001:db8:0:100::/56"), needs6, {false, nibbles});
    const Change change = Done(
        Allocate(WithRoots({"2001:db8:0:100::/56"}), N("2001:db8:0:100::/56"), {{}, {}, needs6, {false, nibbles}}));
    const auto& blocks = std::get<PlanLayout6>(plan).blocks;
    ASSERT_EQ(change.made.size(), blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(NetText(change.made[i]), ToString(blocks[i].block));
  }
}

TEST(Allocate, RefusesWholeWhenOneNeedFindsNoRoom) {
  Document document = WithRoots({"10.20.0.0/16"});
  document = Done(Split(document, N("10.20.0.0/16"), 17)).document;
  document = Done(Split(document, N("10.20.0.0/17"), 18)).document;
  document = Done(Remove(document, N("10.20.128.0/17"))).document;
  // 10.20.0.0/18 and 10.20.64.0/18 are taken, 10.20.128.0/17 is free.
  EXPECT_EQ(Refused(Allocate(document, N("10.20.0.0/16"), {{{"A", 30000}, {"LAN", 50000}}, {}, {}, {}})),
            "pas de place pour LAN (50000 machines, un /16) dans 10.20.0.0/16 : le plus grand bloc libre est un /17");
  // A takes the one free /17, so B is told that nothing is left. The message describes the space
  // at the moment of failure, not at the start.
  EXPECT_EQ(Refused(Allocate(document, N("10.20.0.0/16"), {{{"A", 30000}, {"B", 30000}}, {}, {}, {}})),
            "pas de place pour B (30000 machines, un /17) dans 10.20.0.0/16 : il n'y a plus de bloc libre");
  // A need without a name is called by its position in the refusal, and a single machine still
  // takes a /30. The /17 is full, both its /18s being taken.
  EXPECT_EQ(Refused(Allocate(document, N("10.20.0.0/17"), {{{"", 1}}, {}, {}, {}})),
            "pas de place pour Segment 1 (1 machine, un /30) dans 10.20.0.0/17 : il n'y a plus de bloc libre");
  // This /18 has no children, so lack of room isn't the reason for what follows: its state alone
  // refuses the request.
  document = Done(Edit(document, N("10.20.64.0/18"), Field::State, "reserve")).document;
  EXPECT_EQ(Refused(Allocate(document, N("10.20.64.0/18"), {{{"A", 1}}, {}, {}, {}})), "10.20.64.0/18 est réservé");
  document = Done(Edit(document, N("10.20.64.0/18"), Field::State, "obsolete")).document;
  EXPECT_EQ(Refused(Allocate(document, N("10.20.64.0/18"), {{{"A", 1}}, {}, {}, {}})), "10.20.64.0/18 est obsolète");
  EXPECT_EQ(Refused(Allocate(document, N("10.21.0.0/16"), {{{"A", 1}}, {}, {}, {}})),
            "10.21.0.0/16 n'est pas un bloc du plan");
  // A child is smaller than its block: an empty /64 offers its /65s.
  const Document six = WithRoots({"2001:db8::/64"});
  EXPECT_EQ(
      Refused(Allocate(six, N("2001:db8::/64"), {{}, {}, {{"Wifi", Need6Kind::Subnets, 2}}, {}})),
      "pas de place pour Wifi (2 sous-réseaux /64, un /60) dans 2001:db8::/64 : le plus grand bloc libre est un /65");
}

TEST(Allocate, ANeedAsLargeAsTheBlockFindsNoRoomInIt) {
  // A /24 still offers its halves, hence the /25 in the first refusal, but a /32 has no halves, so
  // the second one reports no free block at all.
  const Document document = WithRoots({"172.16.5.0/24", "10.1.1.1/32"});
  EXPECT_EQ(Refused(Allocate(document, N("172.16.5.0/24"), {{{"Caisse", 254}}, {}, {}, {}})),
            "pas de place pour Caisse (254 machines, un /24) dans 172.16.5.0/24 : le plus grand bloc libre est un /25");
  EXPECT_EQ(Refused(Allocate(document, N("10.1.1.1/32"), {{{"Caisse", 1}}, {}, {}, {}})),
            "pas de place pour Caisse (1 machine, un /30) dans 10.1.1.1/32 : il n'y a plus de bloc libre");
  // One bit smaller is enough: 100 machines take a /25 each, and the two fill the /24 exactly.
  const Change halves = Done(Allocate(document, N("172.16.5.0/24"), {{{"A", 100}, {"B", 100}}, {}, {}, {}}));
  EXPECT_EQ(Texts(halves.made), (std::vector<std::string>{"172.16.5.0/25", "172.16.5.128/25"}));
}

TEST(Allocate, FromAnIndexNotAScanOfTheChildren) {
  // 65,536 children leave 65,536 free /25s, each beside one.
  Document document = WithRoots({"10.0.0.0/8"});
  // Child i is the lower /25 of the i-th /24, so its upper /25 stays free. The children are added
  // directly and already in address order.
  for (std::uint32_t i = 0; i < 65536; ++i) {
    Block child;
    child.net = Net{false, U128(0x0A000000u | i << 8), 25};
    document.roots[0].children.push_back(child);
  }
  Needs needs;
  // Scanning 65,536 free blocks for each of 1,000 needs would take some 65 million steps.
  for (int i = 0; i < 1000; ++i) needs.ipv4.push_back({"", 100});
  const Change change = Done(Allocate(document, N("10.0.0.0/8"), needs));
  ASSERT_EQ(change.made.size(), 1000u);
  EXPECT_EQ(NetText(change.made.front()), "10.0.0.128/25");
  // All the free blocks are of one size, so the lowest goes first, and the last need gets number
  // 999: 999 is 3 × 256 + 231, hence 10.3.231.128.
  EXPECT_EQ(NetText(change.made.back()), "10.3.231.128/25");
}

TEST(Split, IntoHalvesOrNibblesAtMost65536AtOnce) {
  Document document = WithRoots({"10.0.0.0/8", "2001:db8::/48", "2001:db8:1::/50"});
  // Without a length, IPv4 is halved and IPv6 goes to the next nibble: a /48 gives 16 /52s, a /50
  // gives four.
  EXPECT_EQ(Texts(Done(Split(document, N("10.0.0.0/8"))).made),
            (std::vector<std::string>{"10.0.0.0/9", "10.128.0.0/9"}));
  const Change six = Done(Split(document, N("2001:db8::/48")));
  ASSERT_EQ(six.made.size(), 16u);
  EXPECT_EQ(NetText(six.made[1]), "2001:db8:0:1000::/52");
  EXPECT_EQ(Done(Split(document, N("2001:db8:1::/50"))).made.size(), 4u);
  // From /8 to /24 is 16 bits, exactly the 65,536 allowed; the /30 below asks for 2^22.
  EXPECT_EQ(Done(Split(document, N("10.0.0.0/8"), 24)).made.size(), 65536u);
  EXPECT_EQ(Refused(Split(document, N("10.0.0.0/8"), 30)),
            "découper 10.0.0.0/8 en /30 ferait 4 194 304 blocs (65 536 au plus à la fois)");
  // 2^80 blocks is more than 64 bits can count, and the refusal must still print the number in
  // full.
  EXPECT_EQ(Refused(Split(document, N("2001:db8::/48"), 128)),
            "découper 2001:db8::/48 en /128 ferait 1 208 925 819 614 629 174 706 176 blocs (65 536 au plus à la fois)");
  EXPECT_EQ(Refused(Split(document, N("10.0.0.0/8"), 8)), "10.0.0.0/8 se découpe en /9 à /32 (lu : /8)");
  // An operation returns a new document and leaves the one it was given alone. That is why the
  // splits above could all start from the same empty /8, and why this one has to be stored.
  document = Done(Split(document, N("10.0.0.0/8"))).document;
  EXPECT_EQ(Refused(Split(document, N("10.0.0.0/8"))),
            "10.0.0.0/8 contient déjà des blocs : seul un bloc sans enfants se découpe");
}

TEST(Split, AFreeBlockBecomesBlocks) {
  Document document = Done(Allocate(WithRoots({"10.0.0.0/24"}), N("10.0.0.0/24"), {{{"A", 50}}, {}, {}, {}})).document;
  const Change change = Done(Split(document, N("10.0.0.128/25"), 26));
  EXPECT_EQ(Texts(change.made), (std::vector<std::string>{"10.0.0.128/26", "10.0.0.192/26"}));
  EXPECT_EQ(change.document.roots[0].children.size(), 3u);
  // This /25 is half used by A and half free, so it is neither a block nor free space.
  EXPECT_EQ(Refused(Split(document, N("10.0.0.0/25"))), "10.0.0.0/25 n'est ni un bloc du plan ni un bloc libre");
  EXPECT_EQ(Refused(Split(document, N("10.1.0.0/24"))), "10.1.0.0/24 n'est dans aucun réseau du plan");
}

TEST(Join, BlocksOfOneParentBecomeTheirAlignedBlock) {
  Document document = Done(Split(WithRoots({"10.0.0.0/23"}), N("10.0.0.0/23"), 26)).document;
  // Each value is set on one of the two blocks only, so nothing differs and the join needs no
  // choice from the user.
  document = Done(Edit(document, N("10.0.0.0/26"), Field::Dhcp, "10.0.0.10-10.0.0.20")).document;
  document = Done(Edit(document, N("10.0.0.64/26"), Field::Reserved, "10.0.0.70")).document;
  document = Done(Edit(document, N("10.0.0.64/26"), Field::Name, "LAN")).document;
  document = Done(Split(document, N("10.0.0.64/26"), 27)).document;
  // The blocks are given high one first, so the result can't depend on their order.
  const Change change = Done(Join(document, std::vector{N("10.0.0.64/26"), N("10.0.0.0/26")}));
  EXPECT_EQ(Texts(change.made), std::vector<std::string>{"10.0.0.0/25"});
  const Block& joined = change.document.roots[0].children[0];
  EXPECT_EQ(joined.name, "LAN");
  EXPECT_EQ(joined.dhcp.size(), 1u);
  EXPECT_EQ(joined.reserved.size(), 1u);
  EXPECT_EQ(Texts({joined.children[0].net, joined.children[1].net}),
            (std::vector<std::string>{"10.0.0.64/27", "10.0.0.96/27"}));
  // The /23 held eight /26s; two became one.
  EXPECT_EQ(change.document.roots[0].children.size(), 7u);
  // Free space completes the block.
  const Document gap = Done(Remove(document, N("10.0.0.64/26"))).document;
  EXPECT_EQ(Texts(Done(Join(gap, std::vector{N("10.0.0.0/26"), N("10.0.0.128/26"), N("10.0.0.192/26")})).made),
            std::vector<std::string>{"10.0.0.0/24"});
}

TEST(Join, RefusesWhatWouldDropOrSwallowAValue) {
  // A /15 is used so that the /16 covering several /18s is still smaller than the root.
  Document document = Done(Split(WithRoots({"10.0.0.0/15"}), N("10.0.0.0/15"), 18)).document;
  document = Done(Edit(document, N("10.0.0.0/18"), Field::Name, "A")).document;
  document = Done(Edit(document, N("10.0.64.0/18"), Field::Name, "B")).document;
  document = Done(Edit(document, N("10.0.64.0/18"), Field::Vlan, "20")).document;
  document = Done(Edit(document, N("10.0.0.0/18"), Field::Vlan, "10")).document;
  const std::vector pair{N("10.0.0.0/18"), N("10.0.64.0/18")};
  // Both differing fields come back in one refusal, each value with the block it belongs to.
  EXPECT_EQ(Refused(Join(document, pair)),
            "les blocs à fusionner diffèrent : nom : « A » (10.0.0.0/18), « B » (10.0.64.0/18) ; VLAN : 10 "
            "(10.0.0.0/18), 20 (10.0.64.0/18) ; --garder BLOC choisit le bloc dont les valeurs restent");
  const Change kept = Done(Join(document, pair, N("10.0.64.0/18")));
  EXPECT_EQ(kept.document.roots[0].children[0].name, "B");
  EXPECT_EQ(kept.document.roots[0].children[0].vlan, 20);
  // The smallest aligned block holding both is the /16, which would swallow blocks that weren't
  // given; the refusal names the first of them.
  EXPECT_EQ(Refused(Join(document, std::vector{N("10.0.0.0/18"), N("10.0.128.0/18")})),
            "10.0.0.0/18 et 10.0.128.0/18 ne forment 10.0.0.0/16 qu'avec 10.0.64.0/18");
  EXPECT_EQ(
      Refused(Join(WithRoots({"10.0.0.0/16", "2001:db8::/48"}), std::vector{N("2001:db8::/48"), N("10.0.0.0/16")})),
      "10.0.0.0/16 et 2001:db8::/48 ne sont pas de la même famille");
  // Two halves can only form their own parent, which already exists as a block.
  const Document halves = Done(Split(WithRoots({"10.9.0.0/24"}), N("10.9.0.0/24"))).document;
  EXPECT_EQ(Refused(Join(halves, std::vector{N("10.9.0.0/25"), N("10.9.0.128/25")})),
            "10.9.0.0/25 et 10.9.0.128/25 formeraient 10.9.0.0/24, le bloc qui les contient");
  // A fixed block may be joined only as the one whose values are kept, and the result then stays
  // fixed.
  document = Done(Edit(document, N("10.0.64.0/18"), Field::Fixed, "oui")).document;
  EXPECT_EQ(Refused(Join(document, pair, N("10.0.0.0/18"))),
            "10.0.64.0/18 est figé : il ne se fusionne que gardé (--garder 10.0.64.0/18)");
  EXPECT_TRUE(Done(Join(document, pair, N("10.0.64.0/18"))).document.roots[0].children[0].fixed);
  EXPECT_EQ(Refused(Join(document, pair, N("10.0.128.0/18"))),
            "le bloc gardé 10.0.128.0/18 n'est pas un des blocs à fusionner");
  document = Done(Split(document, N("10.0.128.0/18"))).document;
  EXPECT_EQ(Refused(Join(document, std::vector{N("10.0.0.0/18"), N("10.0.128.0/19")})),
            "10.0.0.0/18 et 10.0.128.0/19 ne sont pas dans le même bloc");
}

TEST(Remove, TheBlockAndItsChildrenGoTheirSpaceFree) {
  Document document = Done(Split(WithRoots({"10.0.0.0/24"}), N("10.0.0.0/24"), 26)).document;
  document = Done(Split(document, N("10.0.0.64/26"))).document;
  // Its two /27s go with it, and made reports the free block that results: the neighbours on both
  // sides are still used, so it's the /26 alone.
  const Change change = Done(Remove(document, N("10.0.0.64/26")));
  EXPECT_EQ(Texts(change.made), std::vector<std::string>{"10.0.0.64/26"});
  EXPECT_EQ(change.document.roots[0].children.size(), 3u);
  const Change next = Done(Remove(change.document, N("10.0.0.0/26")));
  EXPECT_EQ(Texts(next.made), std::vector<std::string>{"10.0.0.0/25"});
  EXPECT_TRUE(Done(Remove(document, N("10.0.0.0/24"))).document.roots.empty());
  EXPECT_EQ(Refused(Remove(document, N("10.0.0.32/27"))), "10.0.0.32/27 n'est pas un bloc du plan");
}

TEST(Free, MaximalBlocksOrCountedExactlyInBlocksOfOneLength) {
  Document document =
      Done(Allocate(WithRoots({"10.0.0.0/24", "::/0"}), N("10.0.0.0/24"), {{{"A", 20}}, {}, {}, {}})).document;
  auto answer = std::get<FreeAnswer>(Free(document, N("10.0.0.0/24"), std::nullopt));
  EXPECT_EQ(Texts(answer.free), (std::vector<std::string>{"10.0.0.32/27", "10.0.0.64/26", "10.0.0.128/25"}));
  // The free /27 is too small to count, the /26 counts once and the /25 twice, hence 3.
  answer = std::get<FreeAnswer>(Free(document, N("10.0.0.0/24"), 26));
  EXPECT_EQ(answer.counted->count, U128(3));
  EXPECT_EQ(Texts(answer.counted->first), (std::vector<std::string>{"10.0.0.64/26", "10.0.0.128/26", "10.0.0.192/26"}));
  // All 2^128 addresses are one more than U128 can hold, so whole says it instead of the count; in
  // /127s the 2^127 fits and whole stays false.
  answer = std::get<FreeAnswer>(Free(document, N("::/0"), 128));
  EXPECT_TRUE(answer.counted->whole);
  ASSERT_EQ(answer.counted->first.size(), MaxListedFree);
  // ::270f is 9,999 and the list starts at ::, so the list stops at 10,000 blocks while the count
  // goes on.
  EXPECT_EQ(NetText(answer.counted->first.back()), "::270f/128");
  answer = std::get<FreeAnswer>(Free(document, N("::/0"), 127));
  EXPECT_FALSE(answer.counted->whole);
  EXPECT_EQ(answer.counted->count, U128(1) << 127);
  EXPECT_EQ(std::get<Refusal>(Free(document, N("10.0.0.0/24"), 20)).reason,
            "les blocs libres de 10.0.0.0/24 se comptent en /24 à /32 (lu : /20)");
}

TEST(Edit, EachValueCheckedAsAFileChecksIt) {
  Document document = Done(Split(WithRoots({"10.0.0.0/24"}), N("10.0.0.0/24"), 25)).document;
  const Net lan = N("10.0.0.0/25");
  // One character over the limit. The table below keeps a pointer into this string, so it must
  // outlive the table.
  const std::string longName(101, 'x');
  const struct {
    Field field;
    const char* text;
    const char* refusal;
  } refusals[] = {
      {Field::Vlan, "5000", "le VLAN doit être un entier de 1 à 4094 (lu : 5000)"},
      {Field::Vlan, "dix", "le VLAN doit être un entier de 1 à 4094 (lu : dix)"},
      {Field::Gateway, "10.0.0.0", "la passerelle ne peut pas être l'adresse du réseau"},
      {Field::Gateway, "10.0.0.127", "la passerelle ne peut pas être l'adresse de broadcast"},
      {Field::Gateway, "10.0.1.1", "la passerelle 10.0.1.1 n'est pas dans le bloc 10.0.0.0/25"},
      {Field::Gateway, "passerelle", "« passerelle » n'est pas une adresse IPv4"},
      {Field::Dhcp, "10.0.0.50-10.0.0.40", "la plage 10.0.0.50-10.0.0.40 est à l'envers"},
      {Field::State, "en panne", "état inconnu « en panne » (états : actif, prevu, reserve, obsolete)"},
      {Field::Name, longName.c_str(), "le nom dépasse 100 caractères"},
      {Field::Prefix, "10.0.0.0/23", "10.0.0.0/23 n'est pas dans le bloc parent 10.0.0.0/24"},
      {Field::Prefix, "10.0.0.1/25", "10.0.0.1/25 a des bits d'hôte (le bloc est 10.0.0.0/25)"},
  };
  for (const auto& r : refusals) EXPECT_EQ(Refused(Edit(document, lan, r.field, r.text)), r.refusal) << r.text;
  // The new prefix lies within the parent and has no host bits, so the sibling is the one thing in
  // its way.
  EXPECT_EQ(Refused(Edit(document, N("10.0.0.128/25"), Field::Prefix, "10.0.0.64/26")),
            "10.0.0.64/26 chevauche 10.0.0.0/25");
  // The gateway must be set first for the range below to have something to contain.
  document = Done(Edit(document, lan, Field::Gateway, "10.0.0.1")).document;
  EXPECT_EQ(Refused(Edit(document, lan, Field::Dhcp, "10.0.0.1-10.0.0.9")),
            "la plage 10.0.0.1-10.0.0.9 contient la passerelle 10.0.0.1");
  document = Done(Edit(document, lan, Field::Dhcp, "10.0.0.10-10.0.0.20, 10.0.0.30")).document;
  // A single address in the list becomes a range that starts and ends on it.
  EXPECT_EQ(RangeText(false, document.roots[0].children[0].dhcp[1]), "10.0.0.30-10.0.0.30");
  const Change moved = Done(Edit(document, N("10.0.0.128/25"), Field::Prefix, "10.0.0.192/26"));
  EXPECT_EQ(NetText(moved.document.roots[0].children[1].net), "10.0.0.192/26");
}

}  // namespace
}  // namespace ventrolis::plandoc
