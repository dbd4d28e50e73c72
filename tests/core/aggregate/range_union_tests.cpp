// The union folded as it is read, of both families, against a bitmap of a
// window of the space read back bit by bit: chunks of one entry to thousands,
// so that chunks are folded, merged by the dozen and merged again, and lists
// run over several blocks; unions added to unions; the top of the space.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "address/aggregate/Aggregate.h"
#include "address/value/Ip6.h"

namespace ventrolis {
namespace {

// The window's base and how one of its offsets reads as an address.
Address At(std::uint32_t base, std::uint32_t offset) { return Address(base + offset); }
Address6 At(U128 base, std::uint32_t offset) { return Address6(base + U128(offset)); }

template <class R>
using BaseOf = typename Family<decltype(R{}.first)>::Value;

// The bitmap's runs of set bits, as ranges.
template <class R>
std::vector<R> RunsOfBitmap(const std::vector<bool>& bitmap, BaseOf<R> base) {
  std::vector<R> runs;
  for (std::uint32_t at = 0; at < bitmap.size(); ++at) {
    if (!bitmap[at]) continue;
    std::uint32_t end = at;
    while (end + 1 < bitmap.size() && bitmap[end + 1]) ++end;
    runs.push_back({At(base, at), At(base, end)});
    at = end;
  }
  return runs;
}

template <class R>
std::vector<R> RunsOf(RangeUnion<R>& entries) {
  std::vector<R> runs;
  entries.ForEachRun([&](std::span<const R> batch) { runs.insert(runs.end(), batch.begin(), batch.end()); });
  return runs;
}

// Random addresses and short ranges of the window, set in the bitmap too;
// every tenth one a copy of an earlier entry.
template <class R>
std::vector<R> RandomEntries(std::mt19937& random, std::size_t count, BaseOf<R> base, std::vector<bool>& bitmap) {
  std::vector<R> entries;
  const auto size = static_cast<std::uint32_t>(bitmap.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (i % 10 == 9) {
      entries.push_back(entries[random() % entries.size()]);
      continue;
    }
    const std::uint32_t first = random() % size;
    const std::uint32_t last = random() % 4 == 0 ? std::min<std::uint32_t>(size - 1, first + random() % 8) : first;
    for (std::uint32_t o = first; o <= last; ++o) bitmap[o] = true;
    entries.push_back({At(base, first), At(base, last)});
  }
  return entries;
}

template <class R>
void ExpectFoldedAsTheBitmapReads(BaseOf<R> base, std::uint32_t window, std::size_t count) {
  std::mt19937 random(41);
  std::vector<bool> bitmap(window);
  const std::vector<R> entries = RandomEntries<R>(random, count, base, bitmap);
  const std::vector<R> expected = RunsOfBitmap<R>(bitmap, base);
  ASSERT_GT(expected.size(), detail::RunList<R>::BlockRuns) << "the runs fill more than one block";
  for (const std::size_t chunk : {std::size_t{1000}, std::size_t{4099}, RangeUnion<R>::DefaultChunk}) {
    RangeUnion<R> folded(chunk);
    for (const R& entry : entries) folded.Add(entry);
    EXPECT_EQ(folded.Entries(), entries.size());
    EXPECT_EQ(RunsOf(folded), expected) << "chunks of " << chunk;
    // Read again, and once compacted: the same runs.
    EXPECT_EQ(RunsOf(folded), expected) << "chunks of " << chunk;
    folded.Compact();
    EXPECT_EQ(RunsOf(folded), expected) << "chunks of " << chunk;
  }
}

TEST(RangeUnionTest, ChunksFoldedAndMergedAsTheBitmapReads) {
  ExpectFoldedAsTheBitmapReads<Range>(0x0A000000, 1 << 22, 600000);
  ExpectFoldedAsTheBitmapReads<Range6>(ParseAddress6("2001:db8::")->Value(), 1 << 19, 200000);
}

// A few entries at a time, each chunk a list of its own: the lists are
// merged by the dozen, then merged again, with runs that cross chunks.
TEST(RangeUnionTest, TinyChunksMergeAsOneList) {
  std::mt19937 random(5);
  for (const std::size_t chunk : {1, 2, 3, 17}) {
    std::vector<bool> bitmap(3000);
    const std::vector<Range6> entries = RandomEntries<Range6>(random, 2500, U128(), bitmap);
    RangeUnion<Range6> folded(chunk);
    for (const Range6& entry : entries) folded.Add(entry);
    EXPECT_EQ(RunsOf(folded), RunsOfBitmap<Range6>(bitmap, U128())) << "chunks of " << chunk;
  }
}

// Entries added after a compaction fold with those before it.
TEST(RangeUnionTest, EntriesAddedOnceCompactedFoldWithTheOthers) {
  RangeUnion<Range> folded(2);
  for (const std::uint32_t a : {10u, 30u, 12u, 20u, 31u}) folded.Add({Address(a), Address(a)});
  folded.Compact();
  for (const std::uint32_t a : {11u, 21u, 40u}) folded.Add({Address(a), Address(a)});
  EXPECT_EQ(RunsOf(folded), (std::vector<Range>{{Address(10), Address(12)},
                                                {Address(20), Address(21)},
                                                {Address(30), Address(31)},
                                                {Address(40), Address(40)}}));
  EXPECT_EQ(folded.Entries(), 8u);
}

// One union added to another: its runs, held or still in its chunk, join the
// other's; both are counted, and the one added is left as it was.
TEST(RangeUnionTest, AUnionAddedToAnotherCountsBoth) {
  std::mt19937 random(9);
  std::vector<bool> bitmap(5000);
  const std::vector<Range> first = RandomEntries<Range>(random, 3000, 0, bitmap);
  std::vector<bool> secondBitmap(5000);
  std::vector<Range> second = RandomEntries<Range>(random, 2000, 0, secondBitmap);
  // Three entries past the others', left in the chunk of the union added.
  bitmap.resize(6000);
  secondBitmap.resize(6000);
  for (const std::uint32_t a : {5500u, 5502u, 5504u}) {
    second.push_back({Address(a), Address(a)});
    secondBitmap[a] = true;
  }
  RangeUnion<Range> a(64), b(100);
  for (const Range& entry : first) a.Add(entry);
  for (const Range& entry : second) b.Add(entry);
  a.Add(b);
  EXPECT_EQ(a.Entries(), first.size() + second.size());
  for (std::size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = bitmap[i] || secondBitmap[i];
  EXPECT_EQ(RunsOf(a), RunsOfBitmap<Range>(bitmap, 0));
  EXPECT_EQ(b.Entries(), second.size());
  EXPECT_EQ(RunsOf(b), RunsOfBitmap<Range>(secondBitmap, 0));
}

// A run that reaches the top of the space swallows every later entry, in a
// chunk and across lists: nothing wraps to the bottom.
TEST(RangeUnionTest, TheTopOfTheSpaceEndsEveryRun) {
  const Address6 top(U128::Max());
  const Address6 zero(U128{});
  const Address6 belowTop(U128::Max().SubOne());
  for (const std::size_t chunk : {1, 2, 100}) {
    RangeUnion<Range6> ends(chunk);
    for (const Range6& entry : std::vector<Range6>{{top, top}, {zero, zero}, {belowTop, belowTop}, {top, top}})
      ends.Add(entry);
    EXPECT_EQ(RunsOf(ends), (std::vector<Range6>{{zero, zero}, {belowTop, top}})) << chunk;

    RangeUnion<Range6> whole(chunk);
    for (const Range6& entry : std::vector<Range6>{{top, top}, {Address6(U128(1)), belowTop}, {zero, zero}})
      whole.Add(entry);
    EXPECT_EQ(RunsOf(whole), (std::vector<Range6>{{zero, top}})) << chunk;

    RangeUnion<Range> whole4(chunk);
    for (const Range& entry : std::vector<Range>{{Address(~0u), Address(~0u)}, {Address(0), Address(~0u - 1)}})
      whole4.Add(entry);
    EXPECT_EQ(RunsOf(whole4), (std::vector<Range>{{Address(0), Address(~0u)}})) << chunk;
  }
}

// A reader folds the lines of both families into their unions, counting
// every entry line, repeats included.
TEST(RangeUnionTest, AReaderFoldsBothFamiliesAsItReads) {
  EntryUnion entries;
  EntryReader reader(entries);
  ASSERT_TRUE(reader.Feed("10.0.0.0/25\n2001:db8::/33\n# note\n10.0.0.128/25\n2001:db8:8000::/33\n"));
  ASSERT_TRUE(reader.Feed("10.0.0.1\n2001:db8::1") && reader.Finish());
  EXPECT_EQ(entries.Entries(), 6u);
  EXPECT_EQ(Summarize(entries.ipv4), std::vector<Prefix>{*ParsePrefix("10.0.0.0/24")});
  EXPECT_EQ(Summarize(entries.ipv6), std::vector<Prefix6>{*ParsePrefix6("2001:db8::/32")});
  const auto cover = Covering(entries.ipv6);
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->outside, U128());
}

}  // namespace
}  // namespace ventrolis
