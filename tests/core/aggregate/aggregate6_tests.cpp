// The aggregation on IPv6 and on lists of both families, against references
// written differently: a top-down split of the space for ranges, a bitmap of
// 4096 addresses read back bit by bit at the bottom, the middle and the very
// top of the space (where one past the last address wraps to ::).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "address/aggregate/Aggregate.h"
#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

Address6 A6(const char* text) { return *ParseAddress6(text); }
Prefix6 P6(const char* text) { return *ParsePrefix6(text); }

// The blocks of [first, last] found by halving the space from /0 down.
void SplitInto(U128 base, int length, U128 first, U128 last, std::vector<Prefix6>& out) {
  const U128 end = base.BitsSetFrom(length);
  if (end < first || base > last) return;
  if (first <= base && end <= last) {
    out.push_back(*Prefix6::Make(Address6(base), length));
    return;
  }
  SplitInto(base, length + 1, first, last, out);
  SplitInto(base | (U128(1) << (127 - length)), length + 1, first, last, out);
}

std::vector<Prefix6> ReferenceRangePrefixes(Range6 range) {
  std::vector<Prefix6> out;
  SplitInto(U128(), 0, range.first.Value(), range.last.Value(), out);
  return out;
}

U128 RandomValue(std::mt19937_64& random) { return U128(random(), random()); }

TEST(Aggregate6Test, RangesSplitAsTheTopDownReferenceDoes) {
  const U128 top = U128::Max();
  const Range6 edges[] = {
      {Address6(U128()), Address6(top)},
      {Address6(U128(1)), Address6(top.SubOne())},
      {Address6(U128()), Address6(U128())},
      {Address6(top), Address6(top)},
      {A6("8000::"), Address6(top)},
      {Address6(U128()), A6("7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff")},
      {A6("2001:db8::5"), Address6(top)},
      {A6("::"), A6("2001:db8::5")},
      {A6("ffff:ffff:ffff:ffff::"), Address6(top)},
  };
  for (const Range6& r : edges) EXPECT_EQ(RangeToPrefixes(r), ReferenceRangePrefixes(r)) << ToString(r.first);
  EXPECT_EQ(RangeToPrefixes(edges[0]), std::vector<Prefix6>{P6("::/0")});
  EXPECT_EQ(RangeToPrefixes(edges[1]).size(), 254u);
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    U128 a = RandomValue(random), b = RandomValue(random);
    if (i % 3 == 0) b = a + U128(random() % 5000);  // short ranges, wrapping near the top
    if (i % 3 == 1) b = U128(a.High(), random());   // ranges inside one /64
    const Range6 r{Address6(std::min(a, b)), Address6(std::max(a, b))};
    EXPECT_EQ(RangeToPrefixes(r), ReferenceRangePrefixes(r)) << ToString(r.first) << " " << ToString(r.last);
  }
}

// 4096 addresses from base, the last 12 bits of the space.
struct Window {
  U128 base;
  static constexpr std::uint32_t Size = 4096;
  Address6 At(std::uint32_t offset) const { return Address6(base + U128(offset)); }
};

std::string RandomEntry(std::mt19937_64& random, Window window, std::vector<bool>& bitmap) {
  const std::uint32_t offset = random() % Window::Size;
  switch (random() % 3) {
    case 0:
      bitmap[offset] = true;
      return ToString(window.At(offset));
    case 1: {
      const int length = 116 + static_cast<int>(random() % 13);
      const std::uint32_t size = 1u << (128 - length);
      for (std::uint32_t o = offset / size * size; o < offset / size * size + size; ++o) bitmap[o] = true;
      return ToString(*Prefix6::Make(window.At(offset), length));  // host bits kept
    }
    default: {
      const std::uint32_t end = std::min<std::uint32_t>(Window::Size - 1, offset + random() % 300);
      for (std::uint32_t o = offset; o <= end; ++o) bitmap[o] = true;
      return ToString(window.At(offset)) + (random() % 2 ? " - " : "-") + ToString(window.At(end));
    }
  }
}

std::vector<Prefix6> BlocksOfBitmap(const std::vector<bool>& bitmap, Window window) {
  std::vector<Prefix6> blocks;
  for (std::uint32_t at = 0; at < Window::Size;) {
    if (!bitmap[at]) {
      ++at;
      continue;
    }
    std::uint32_t size = 1;
    while (at % (size * 2) == 0 && at + size * 2 <= Window::Size &&
           std::all_of(bitmap.begin() + at, bitmap.begin() + at + size * 2, [](bool b) { return b; }))
      size *= 2;
    blocks.push_back(*Prefix6::Make(window.At(at), 128 - std::countr_zero(size)));
    at += size;
  }
  return blocks;
}

TEST(Aggregate6Test, RandomListsOfBothFamiliesSummariseAsTheBitmapReads) {
  std::mt19937_64 random(2024);
  const Window windows[] = {{U128()}, {A6("2001:db8:1:2::f000").Value()}, {U128::Max() - U128(Window::Size - 1)}};
  for (int round = 0; round < 300; ++round) {
    const Window window = windows[round % 3];
    std::vector<bool> bitmap(Window::Size);
    std::string text;
    std::vector<Range> ipv4;
    const int count = 1 + static_cast<int>(random() % (round % 10 == 0 ? 2000 : 40));
    for (int i = 0; i < count; ++i) {
      text += RandomEntry(random, window, bitmap) + "\n";
      if (random() % 4 == 0) {  // an IPv4 entry between, kept in its own list
        const Address a(static_cast<std::uint32_t>(random()));
        ipv4.push_back({a, a});
        text += ToString(a) + "\n";
      }
    }
    auto entries = std::get<MixedEntries>(ParseMixedEntryList(text));
    EXPECT_EQ(entries.ipv4, ipv4);
    ASSERT_EQ(entries.ipv6.size(), static_cast<std::size_t>(count));
    auto forCover = entries.ipv6;
    std::vector<Prefix6> visited;
    auto forVisit = entries.ipv6;
    ForEachSummaryBlock(forVisit, [&](const Prefix6& block) { visited.push_back(block); });
    EXPECT_EQ(Summarize(entries.ipv6), BlocksOfBitmap(bitmap, window)) << "round " << round;
    EXPECT_EQ(visited, BlocksOfBitmap(bitmap, window)) << "round " << round;

    std::uint32_t lowest = Window::Size, highest = 0, held = 0;
    for (std::uint32_t o = 0; o < Window::Size; ++o) {
      if (!bitmap[o]) continue;
      lowest = std::min(lowest, o);
      highest = o;
      ++held;
    }
    int length = 128;
    while (!Prefix6::Make(window.At(lowest), length)->Contains(window.At(highest))) --length;
    const auto cover = Covering(forCover);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->network, Prefix6::Make(window.At(lowest), length)->Masked()) << "round " << round;
    EXPECT_EQ(cover->outside, (U128(1) << (128 - length)) - U128(held));
  }
}

TEST(Aggregate6Test, LargeListsSortAsSmallOnes) {
  // Past the size where the radix sort takes over; the /48s share their low
  // 80 bits, which the sort skips, and the top digit is shared by all.
  std::mt19937_64 random(99);
  std::vector<Range6> entries;
  for (int i = 0; i < 50000; ++i) {
    const U128 value = i % 2 ? RandomValue(random) : U128(0x2001'0000'0000'0000 | (random() >> 16), 0);
    entries.push_back(RangeOf(*Prefix6::Make(Address6(value), i % 2 ? 1 + random() % 128 : 48)));
  }
  // The /64s of one site's /48: they differ only in the 16 bits above the
  // host half, which a digit of the high half's bottom must sort.
  for (int i = 0; i < 20000; ++i)
    entries.push_back(RangeOf(*Prefix6::Make(Address6(U128(0x2001'0db8'0001'0000 | (random() & 0xFFFF), 0)), 64)));
  std::vector<Range6> sorted = entries;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Range6& a, const Range6& b) { return a.first < b.first; });
  SortByFirst(entries);
  EXPECT_EQ(entries, sorted);
}

// One network of another site first among thousands of one site's /64s: the
// digit only it differs in is sorted too, and it goes last.
TEST(Aggregate6Test, OneEntryApartFromALargeListSortsInItsPlace) {
  std::mt19937_64 random(5);
  std::vector<Range6> entries{RangeOf(P6("2001:db9:1::/64"))};
  for (int i = 0; i < 5000; ++i)
    entries.push_back(RangeOf(*Prefix6::Make(Address6(U128(0x2001'0db8'0001'0000 | (random() & 0xFFFF), 0)), 64)));
  std::vector<Range6> sorted = entries;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Range6& a, const Range6& b) { return a.first < b.first; });
  SortByFirst(entries);
  EXPECT_EQ(entries, sorted);
  EXPECT_EQ(entries.back(), RangeOf(P6("2001:db9:1::/64")));
}

TEST(Aggregate6Test, TheWholeSpaceAndItsEnds) {
  std::vector<Range6> halves{RangeOf(P6("8000::/1")), RangeOf(P6("::/1"))};
  EXPECT_EQ(Summarize(halves), std::vector<Prefix6>{P6("::/0")});
  auto cover = Covering(halves);
  EXPECT_EQ(cover->network, P6("::/0"));
  EXPECT_EQ(cover->outside, U128());

  const Address6 top(U128::Max());
  std::vector<Range6> ends{{top, top}, {A6("::"), A6("::")}, {top, top}};
  EXPECT_EQ(Summarize(ends), (std::vector<Prefix6>{P6("::/128"), *Prefix6::Make(top, 128)}));
  cover = Covering(ends);
  EXPECT_EQ(cover->network, P6("::/0"));
  EXPECT_EQ(cover->outside, U128::Max().SubOne());  // 2^128 - 2

  std::vector<Range6> touching{{A6("::5"), top}, {A6("::"), A6("::4")}};
  EXPECT_EQ(MergeRanges(touching), (std::vector<Range6>{{A6("::"), top}}));
}

TEST(Aggregate6Test, EntriesOfBothFamiliesReadAsTheyAreWritten) {
  // clang-format off
  const std::pair<const char*, EntryLineKind> cases[] = {
    {"2001:db8::1",                      EntryLineKind::Entry},
    {" 2001:db8::1:2/64\t\r",            EntryLineKind::Entry},
    {"2001:db8::1 - 2001:db8::9",        EntryLineKind::Entry},
    {"::ffff:10.0.0.1",                  EntryLineKind::Entry},
    {"# 2001:db8::/32",                  EntryLineKind::Skipped},
    {"2001:db8::/32 # bureau",           EntryLineKind::Bad},
    {"2001:db8::/129",                   EntryLineKind::Bad},
    {"fe80::1%eth0",                     EntryLineKind::Entry},
    {"fe80::1%br-lan/64",                EntryLineKind::Entry},
    {"fe80::1%br-lan - fe80::9%br-lan",  EntryLineKind::Entry},
    {"fe80::1%",                         EntryLineKind::Bad},
    {"2001:db8:::1",                     EntryLineKind::Bad},
    {"2001:db8::1-",                     EntryLineKind::Bad},
    {"2001:db8::9-2001:db8::1",          EntryLineKind::Reversed},
    {"10.0.0.1-2001:db8::1",             EntryLineKind::Mixed},
    {"2001:db8::1 - 10.0.0.1",           EntryLineKind::Mixed},
    {"10.0.0.300-2001:db8::1",           EntryLineKind::Bad},
  };
  // clang-format on
  for (const auto& [line, kind] : cases) EXPECT_EQ(ParseEntryLine(line).kind, kind) << line;
  const EntryLine network = ParseEntryLine("2001:db8::1:2/64");
  EXPECT_TRUE(network.ipv6);
  EXPECT_EQ(network.range6, RangeOf(P6("2001:db8::/64")));
  EXPECT_FALSE(ParseEntryLine("10.0.0.1").ipv6);
  // A zone names a link, not addresses: it changes no entry.
  EXPECT_EQ(ParseEntryLine("fe80::1%br-lan/64").range6, RangeOf(P6("fe80::/64")));
  EXPECT_EQ(ParseEntryLine("fe80::1%br-lan-fe80::9%br-lan").range6, (Range6{A6("fe80::1"), A6("fe80::9")}));
}

TEST(Aggregate6Test, BadLinesOfBothFamiliesSayWhatIsWrong) {
  const auto mixed = std::get<BadEntryLine>(ParseMixedEntryList("10.0.0.0/8\n2001:db8::/32\n10.0.0.1 - ::1\n"));
  EXPECT_EQ(mixed.line, 3u);
  EXPECT_EQ(mixed.Reason(),
            "la plage « 10.0.0.1 - ::1 » va d'une adresse IPv4 à une adresse IPv6 : ses deux bouts doivent être de la "
            "même famille.");
  EXPECT_EQ(std::get<BadEntryLine>(ParseMixedEntryList("2001:db8::1-10.0.0.9")).Reason(),
            "la plage « 2001:db8::1-10.0.0.9 » va d'une adresse IPv6 à une adresse IPv4 : ses deux bouts doivent être "
            "de la même famille.");
  const auto bad = std::get<BadEntryLine>(ParseMixedEntryList("2001:db8::12345\n"));
  EXPECT_EQ(bad.Reason(), "« 2001:db8::12345 » n'est ni une adresse, ni un réseau, ni une plage : " +
                              ParseAddress6("2001:db8::12345").Reason() + ".");
  EXPECT_NE(ParseAddress6("2001:db8::12345").Reason(), "");
  // After an entry, a comment is what is wrong, not the blank before it.
  EXPECT_EQ(std::get<BadEntryLine>(ParseMixedEntryList("2001:db8::/48 # route\n")).Reason(),
            "« 2001:db8::/48 # route » n'est ni une adresse, ni un réseau, ni une plage : « # » ne commence un "
            "commentaire qu'en début de ligne.");
  EXPECT_EQ(std::get<BadEntryLine>(ParseMixedEntryList("2001:db8::g # route\n")).Reason(),
            "« 2001:db8::g # route » n'est ni une adresse, ni un réseau, ni une plage : le groupe 3 « g » n'est pas "
            "un chiffre hexadécimal.");
  // A reader of IPv4 alone, as a box that takes no IPv6 yet, refuses the line.
  const auto ipv4Only = std::get<BadEntryLine>(ParseEntryList("10.0.0.1\n2001:db8::1\n"));
  EXPECT_EQ(ipv4Only.line, 2u);
}

}  // namespace
}  // namespace ventrolis
