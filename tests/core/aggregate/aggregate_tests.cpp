// Aggregation against references written differently: a bitmap of a small
// window of the space read back bit by bit, and a top-down split of the whole
// space for ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "address/aggregate/Aggregate.h"

namespace ventrolis {
namespace {

// The parse result is dereferenced unchecked, so these two helpers take only literals known to be
// well formed.
Prefix P(const char* text) { return *ParsePrefix(text); }
Address A(const char* text) { return *ParseAddress(text); }

// The blocks of [first, last] found by splitting the space in halves from /0.
void SplitInto(std::uint64_t base, int length, std::uint64_t first, std::uint64_t last, std::vector<Prefix>& out) {
  // 64-bit arithmetic because a /0 holds 2^32 addresses, one more than 32 bits can count: base 0
  // at length 0 ends at 4294967295.
  const std::uint64_t end = base + (std::uint64_t{1} << (32 - length)) - 1;
  // A block apart from the range adds nothing. A /32 is one address, either outside here or wholly
  // inside below, so the recursion ends there and the shift by 31 - length never goes negative.
  if (end < first || base > last) return;
  // The first block found wholly inside is the largest one, since its parent was not and had to be
  // split.
  if (first <= base && end <= last) {
    out.push_back(*Prefix::Make(Address(static_cast<std::uint32_t>(base)), length));
    return;
  }
  // Lower half first: the blocks then come out in address order, which the vector comparisons
  // depend on.
  SplitInto(base, length + 1, first, last, out);
  // The upper half starts half a block further: at length 0 that is 2^31, or 128.0.0.0.
  SplitInto(base + (std::uint64_t{1} << (31 - length)), length + 1, first, last, out);
}

std::vector<Prefix> ReferenceRangePrefixes(Range range) {
  std::vector<Prefix> out;
  SplitInto(0, 0, range.first.Value(), range.last.Value(), out);
  return out;
}

TEST(AggregateTest, RangesSplitAsTheTopDownReferenceDoes) {
  const Range edges[] = {
      {A("0.0.0.0"), A("255.255.255.255")},  {A("0.0.0.1"), A("255.255.255.254")},
      {A("0.0.0.0"), A("0.0.0.0")},          {A("255.255.255.255"), A("255.255.255.255")},
      {A("0.0.0.0"), A("127.255.255.255")},  {A("128.0.0.0"), A("255.255.255.255")},
      {A("10.0.0.5"), A("255.255.255.255")}, {A("0.0.0.0"), A("10.0.0.5")},
  };
  for (const Range& r : edges) EXPECT_EQ(RangeToPrefixes(r), ReferenceRangePrefixes(r)) << ToString(r.first);
  EXPECT_EQ(RangeToPrefixes(edges[1]).size(), 62u);
  // A fixed seed gives the same draws on each run, so a failure can be replayed.
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::uint32_t a = random(), b = random();
    if (i % 3 == 0) b = a + (random() % 5000);  // short ranges, wrapping near the top
    // The two draws come in either order, and a sum that wrapped is below a: 4294967290 + 10 gives
    // 4. Ordering them keeps first <= last, the wrapped pair becoming one very long range.
    const Range r{Address(std::min(a, b)), Address(std::max(a, b))};
    EXPECT_EQ(RangeToPrefixes(r), ReferenceRangePrefixes(r)) << ToString(r.first) << " " << ToString(r.last);
  }
}

// A window of 2^12 addresses, at the bottom, middle or top of the space.
struct Window {
  // Must be a multiple of Size: BlocksOfBitmap tests the alignment of offsets, which equals that
  // of addresses only then.
  std::uint32_t base;
  static constexpr std::uint32_t Size = 4096;
};

// Makes one entry in two forms, its text for the parser and its bits for the reference. The bitmap
// must hold Window::Size bits; entries may overlap or repeat, which sets the same bits again.
std::string RandomEntry(std::mt19937& random, Window window, std::vector<bool>& bitmap) {
  const std::uint32_t offset = random() % Window::Size;
  const Address at(window.base + offset);
  switch (random() % 3) {
    case 0:
      bitmap[offset] = true;
      return ToString(at);
    case 1: {
      // From /20, the 4096 addresses of the whole window, to /32: with an aligned base no block
      // leaves the window.
      const int length = 20 + static_cast<int>(random() % 13);
      const Prefix p = *Prefix::Make(at, length);
      // The counter is wider than an address: in the top window the last one is 4294967295, and a
      // 32-bit counter would wrap to 0 and never pass it.
      for (std::uint64_t a = p.Network().Value(); a <= p.Last().Value(); ++a) bitmap[a - window.base] = true;
      return ToString(p);  // host bits kept: the entry widens to its block
    }
    default: {
      // Cut at the window's last offset, so 4000 + 299 gives 4095 and not an index past the
      // bitmap. The type is spelled out because the generator's result type may be wider than 32
      // bits.
      const std::uint32_t end = std::min<std::uint32_t>(Window::Size - 1, offset + random() % 300);
      for (std::uint32_t o = offset; o <= end; ++o) bitmap[o] = true;
      return ToString(at) + (random() % 2 ? " - " : "-") + ToString(Address(window.base + end));
    }
  }
}

// The fewest aligned blocks of set bits, read from the left.
std::vector<Prefix> BlocksOfBitmap(const std::vector<bool>& bitmap, Window window) {
  std::vector<Prefix> blocks;
  // No step here: the body advances by one over a clear bit, or by the whole block it has just
  // emitted.
  for (std::uint32_t at = 0; at < Window::Size;) {
    if (!bitmap[at]) {
      ++at;
      continue;
    }
    std::uint32_t size = 1;
    // The block doubles while its start stays aligned and all its bits are set. With bits 4 to 11
    // set, offset 4 grows to 4 addresses and stops, as 4 is no multiple of 8; offset 8 then gives
    // a second block of 4.
    while (at % (size * 2) == 0 && at + size * 2 <= Window::Size) {
      bool all = true;
      for (std::uint32_t o = at; o < at + size * 2; ++o) all = all && bitmap[o];
      if (!all) break;
      size *= 2;
    }
    // The size is a power of two, so its trailing zeros count the host bits: 4 gives /30, 4096
    // gives /20.
    blocks.push_back(*Prefix::Make(Address(window.base + at), 32 - std::countr_zero(size)));
    at += size;
  }
  return blocks;
}

TEST(AggregateTest, RandomMixedListsSummariseAsTheBitmapReads) {
  std::mt19937 random(12345);
  // The bottom, a middle and the top of the space, each base a multiple of 4096.
  const Window windows[] = {{0}, {A("10.20.0.0").Value()}, {A("255.255.240.0").Value()}};
  for (int round = 0; round < 600; ++round) {
    const Window window = windows[round % 3];
    std::vector<bool> bitmap(Window::Size);
    std::string text = round % 2 ? "\xEF\xBB\xBF# liste\n" : "";
    // At least one entry, so the bitmap is never blank and a cover must exist. Every tenth round
    // may draw up to 2000 entries, which crowds the window; the others stay sparse.
    const int count = 1 + static_cast<int>(random() % (round % 10 == 0 ? 2000 : 40));
    for (int i = 0; i < count; ++i) {
      // The operands may draw from the generator in an order the language leaves open. Text and
      // bitmap agree all the same, as each entry writes both.
      text +=
          (random() % 4 == 0 ? " \t" : "") + RandomEntry(random, window, bitmap) + (random() % 4 == 0 ? "\r\n" : "\n");
      // Blank and comment lines are left out of count, so the size check below fails if one is
      // read as an entry.
      if (random() % 8 == 0) text += random() % 2 ? "\n" : "   # note\n";
    }
    auto entries = std::get<std::vector<Range>>(ParseEntryList(text));
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(count));
    const std::vector<Prefix> expected = BlocksOfBitmap(bitmap, window);
    // Copied before Summarize runs, so that the cover is computed from the entries as parsed,
    // whatever Summarize leaves in its argument.
    auto forCover = entries;
    EXPECT_EQ(Summarize(entries), expected) << "round " << round;

    // Found from the bitmap alone. Held counts distinct addresses, however many entries repeat
    // them.
    std::uint32_t lowest = Window::Size, highest = 0, held = 0;
    for (std::uint32_t o = 0; o < Window::Size; ++o) {
      if (!bitmap[o]) continue;
      lowest = std::min(lowest, o);
      highest = o;
      ++held;
    }
    // Widens the block around the lowest address until it holds the highest too, at /20 at the
    // latest. Offsets 5 and 6 fail at /32 and /31 (4 to 5) and meet at /30 (4 to 7), which leaves
    // 2 addresses outside.
    int length = 32;
    while (!Prefix::Make(Address(window.base + lowest), length)->Contains(Address(window.base + highest))) --length;
    const auto cover = Covering(forCover);
    ASSERT_TRUE(cover);
    // Make keeps the host bits of the lowest address, hence the masking before the comparison.
    EXPECT_EQ(cover->network, Prefix::Make(Address(window.base + lowest), length)->Masked()) << "round " << round;
    EXPECT_EQ(cover->outside, cover->network.Size() - held);
  }
}

TEST(AggregateTest, LargeListsSortAsSmallOnes) {
  // Past the size where the radix sort takes over.
  std::mt19937 random(99);
  std::vector<Range> entries;
  for (int i = 0; i < 50000; ++i) entries.push_back(RangeOf(*Prefix::Make(Address(random()), 8 + random() % 25)));
  std::vector<Range> sorted = entries;
  // Blocks of different lengths can share a first address, and whole ranges are compared, so
  // SortByFirst must keep equal firsts in their input order as this sort does.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
  SortByFirst(entries);
  EXPECT_EQ(entries, sorted);
}

TEST(AggregateTest, ADigitWhereOneBitVariesIsSortedToo) {
  // Past the size where the radix sort takes over, entries that differ in the
  // low bits, and each higher digit of the sort only in its lowest bit.
  std::vector<Range> entries;
  // Bits 11 and 22 on or off, times 1024 even low values: 4096 entries, each with its own first
  // address.
  for (std::uint32_t high : {0u, 1u << 11, 1u << 22, 1u << 11 | 1u << 22})
    for (std::uint32_t low = 0; low < 2048; low += 2)
      entries.push_back(RangeOf(*Prefix::Make(Address(high | low), 32)));
  // The loops above produce ascending order; unshuffled, the list would pass without being sorted.
  std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
  std::vector<Range> sorted = entries;
  // No two firsts are equal, so only one order is right and a stable sort is not needed.
  std::sort(sorted.begin(), sorted.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
  SortByFirst(entries);
  EXPECT_EQ(entries, sorted);
}

TEST(AggregateTest, TheWholeSpaceAndItsEnds) {
  std::vector<Range> whole{RangeOf(P("0.0.0.0/0")), RangeOf(P("10.0.0.0/8"))};
  EXPECT_EQ(Summarize(whole), std::vector<Prefix>{P("0.0.0.0/0")});
  // Given upper half first, and one as a network, the other as a range: they touch without
  // overlapping and must still join.
  std::vector<Range> halves{RangeOf(P("128.0.0.0/1")), {A("0.0.0.0"), A("127.255.255.255")}};
  EXPECT_EQ(Summarize(halves), std::vector<Prefix>{P("0.0.0.0/0")});
  auto cover = Covering(halves);
  EXPECT_EQ(cover->network, P("0.0.0.0/0"));
  EXPECT_EQ(cover->outside, 0u);

  std::vector<Range> ends{{A("255.255.255.255"), A("255.255.255.255")}, {A("0.0.0.0"), A("0.0.0.0")}};
  EXPECT_EQ(Summarize(ends), (std::vector<Prefix>{P("0.0.0.0/32"), P("255.255.255.255/32")}));
  cover = Covering(ends);
  EXPECT_EQ(cover->network, P("0.0.0.0/0"));
  // The two ends share no leading bit, so only /0 covers both, with 4294967294 addresses that no
  // entry holds.
  EXPECT_EQ(cover->outside, AddressSpaceSize - 2);

  // An empty list is valid input: no blocks, and no cover rather than an empty one.
  std::vector<Range> none;
  EXPECT_TRUE(Summarize(none).empty());
  EXPECT_FALSE(Covering(none));
}

TEST(AggregateTest, EntriesReadAsTheyAreWritten) {
  // clang-format off
  const std::pair<const char*, EntryLineKind> cases[] = {
    {"10.0.0.1",                EntryLineKind::Entry},
    {"  10.0.0.0/8\t\r",        EntryLineKind::Entry},
    {"10.0.0.1 - 10.0.0.9",     EntryLineKind::Entry},
    {"",                        EntryLineKind::Skipped},
    {" \t\r",                   EntryLineKind::Skipped},
    {"# 10.0.0.0/8",            EntryLineKind::Skipped},
    {"  #",                     EntryLineKind::Skipped},
    {"10.0.0.0/8 # bureau",     EntryLineKind::Bad},
    {"10.0.0.0/8#",             EntryLineKind::Bad},
    {"10.0.0.256",              EntryLineKind::Bad},
    {"10.0.0.0/33",             EntryLineKind::Bad},
    {"10.0.0.0/",               EntryLineKind::Bad},
    {"10.0.0.1-",               EntryLineKind::Bad},
    {"10.0.0.1-10.0.0.2-10.0.0.3", EntryLineKind::Bad},
    {"10.0.0/24",               EntryLineKind::Bad},
    {"routeur",                 EntryLineKind::Bad},
    {"10.0.0.9-10.0.0.1",       EntryLineKind::Reversed},
    {"255.255.255.255-0.0.0.0", EntryLineKind::Reversed},
  };
  // clang-format on
  for (const auto& [line, kind] : cases) EXPECT_EQ(ParseEntryLine(line).kind, kind) << line;
  EXPECT_EQ(ParseEntryLine("192.168.1.77/24").range, RangeOf(P("192.168.1.0/24")));
  EXPECT_EQ(ParseEntryLine("10.0.0.1 - 10.0.0.9").range, (Range{A("10.0.0.1"), A("10.0.0.9")}));
}

TEST(AggregateTest, TheFirstBadLineStopsTheListWithItsNumber) {
  const auto bad = std::get<BadEntryLine>(ParseEntryList("\xEF\xBB\xBF# en-tête\n\n10.0.0.0/8\n 10.0.0.300 \n1.2.3.4"));
  EXPECT_EQ(bad.line, 4u);
  EXPECT_EQ(bad.Reason(),
            "« 10.0.0.300 » n'est ni une adresse, ni un réseau, ni une plage : le quatrième octet dépasse 255.");
  const auto reversed = std::get<BadEntryLine>(ParseEntryList("10.0.0.9 - 10.0.0.1"));
  EXPECT_EQ(reversed.line, 1u);
  EXPECT_EQ(reversed.Reason(), "la plage « 10.0.0.9 - 10.0.0.1 » commence après sa fin.");
  // A mark further on is not one at the start of the file.
  EXPECT_EQ(std::get<BadEntryLine>(ParseEntryList("1.2.3.4\n\xEF\xBB\xBF"
                                                  "1.2.3.5"))
                .line,
            2u);
}

// Control bytes and bytes that are not text come out as \xHH, so an escape sequence in a list
// cannot act on the terminal that shows the message. A long line is cut to 40 characters and an
// ellipsis. The case with a NUL gives its length, as the literal would otherwise end at once.
TEST(AggregateTest, BadLinesAreQuotedHarmlessAndShort) {
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
    {"routeur",                 "« routeur » n'est ni une adresse, ni un réseau, ni une plage."},
    {"10.0.0.0/40",             "« 10.0.0.0/40 » n'est ni une adresse, ni un réseau, ni une plage : "
                                "le préfixe va de /0 à /32."},
    {"\x1B]0;pwned\x07\x1B[2J", "« \\x1B]0;pwned\\x07\\x1B[2J » n'est ni une adresse, ni un réseau, ni une plage."},
    {std::string("\0\xFF\r1", 4), "« \\x00\\xFF\\x0D1 » n'est ni une adresse, ni un réseau, ni une plage."},
    {std::string(200, 'x'),     "« " + std::string(40, 'x') + "… » n'est ni une adresse, ni un réseau, ni une plage."},
    {"10.0.0.9 - 10.0.0.1",     "la plage « 10.0.0.9 - 10.0.0.1 » commence après sa fin."},
    {"10.0.0.1-10.0.0.256",     "« 10.0.0.1-10.0.0.256 » n'est ni une adresse, ni un réseau, ni une plage : "
                                "le quatrième octet de la fin dépasse 255."},
    // A comment after an entry is named; after a bad one, the entry's own fault.
    {"10.0.0.0/8 # bureaux",    "« 10.0.0.0/8 # bureaux » n'est ni une adresse, ni un réseau, ni une plage : "
                                "« # » ne commence un commentaire qu'en début de ligne."},
    {"10.0.0.1-10.0.0.9#",      "« 10.0.0.1-10.0.0.9# » n'est ni une adresse, ni un réseau, ni une plage : "
                                "« # » ne commence un commentaire qu'en début de ligne."},
    {"10.0.0.300 # bureaux",    "« 10.0.0.300 # bureaux » n'est ni une adresse, ni un réseau, ni une plage : "
                                "le quatrième octet dépasse 255."},
  };
  // clang-format on
  for (const auto& [line, reason] : cases) EXPECT_EQ(std::get<BadEntryLine>(ParseEntryList(line)).Reason(), reason);
}

// The error a reader meets, fed the text in pieces of the given size.
std::optional<BadEntryLine> FedInPieces(std::string_view text, std::size_t piece) {
  std::vector<Range> entries;
  EntryReader reader(entries);
  // The piece must not be 0, or the loop would not advance; substr shortens the last one.
  for (std::size_t at = 0; at < text.size(); at += piece) {
    if (!reader.Feed(text.substr(at, piece))) return reader.Error();
  }
  // The last line may have no line feed, and only this call tells the reader that it is complete.
  // Its result shows through Error.
  reader.Finish();
  return reader.Error();
}

// Whatever the input, a reader holds at most one line's worth of it: a line
// is too long at its 256th byte, before a line feed comes (or never does).
TEST(AggregateTest, ALineIsTooLongAtItsByteBeyondTheLimit) {
  // Exactly at the limit and opened by a comment mark, so it is skipped without error; one more
  // byte makes it too long.
  std::string longest(EntryLineMaxLength, 'x');
  longest[0] = '#';
  // The line feed comes first, so the endless line is the second one.
  std::string huge(10'000'001, 'x');
  huge[0] = '\n';
  // clang-format off
  const std::pair<std::string, std::uint64_t> cases[] = {
    {longest + "\n" + longest,              0},
    {"\xEF\xBB\xBF" + longest + "\n1.2.3.4",  0},  // the mark is not the line's
    {longest + "x",                         1},
    {longest + "\r\n",                      1},  // a carriage return is a byte of it
    {"10.0.0.1\n\n" + longest + "xx\n",    3},
    {"\xEF\xBB\xBF" + longest + "x",         1},
    {huge,                                  2},
  };
  // clang-format on
  for (const auto& [text, line] : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{256}, text.size()}) {
      const auto bad = FedInPieces(text, piece);
      // An expected line of 0 stands for no error, as lines are numbered from 1.
      ASSERT_EQ(bad.has_value(), line != 0) << line << " in pieces of " << piece;
      if (!bad) continue;
      EXPECT_EQ(bad->line, line);
      EXPECT_EQ(bad->kind, EntryLineKind::TooLong);
      EXPECT_EQ(bad->Reason(), "trop longue (plus de 255 caractères).");
      // A line that is too long is reported without quoting any of it.
      EXPECT_TRUE(bad->text.empty());
    }
  }

  // Byte by byte, as from /dev/zero: the 256th byte ends the reading.
  std::vector<Range> entries;
  EntryReader reader(entries);
  for (std::size_t i = 0; i < EntryLineMaxLength; ++i) ASSERT_TRUE(reader.Feed(std::string_view("\0", 1)));
  EXPECT_FALSE(reader.Feed(std::string_view("\0", 1)));
  // A refusal is final: finishing afterwards fails too, and the error stays readable.
  EXPECT_FALSE(reader.Finish());
  EXPECT_EQ(reader.Error()->line, 1u);
  EXPECT_EQ(reader.Error()->kind, EntryLineKind::TooLong);
  // A single piece far beyond the limit is refused at once as well.
  EntryReader whole(entries);
  EXPECT_FALSE(whole.Feed(std::string(1 << 20, '\0')));
  EXPECT_EQ(whole.Error()->kind, EntryLineKind::TooLong);
}

TEST(AggregateTest, AReaderFedInPiecesReadsAsAWholeText) {
  std::string text = "\xEF\xBB\xBF";
  std::mt19937 random(3);
  // Each turn adds three lines: an entry ended by a carriage return and line feed, a comment and a
  // blank.
  for (int i = 0; i < 500; ++i) text += ToString(*Prefix::Make(Address(random()), 16 + random() % 17)) + "\r\n# x\n\n";
  text += "10.0.0.1 - 10.0.0.200";  // no final line feed
  const auto whole = std::get<std::vector<Range>>(ParseEntryList(text));
  // Pieces of 1 and 2 bytes cut through the three-byte mark at the start, and pieces of 1 part
  // each carriage return from its line feed.
  for (const std::size_t piece : {1u, 2u, 3u, 7u, 64u, 4096u}) {
    std::vector<Range> entries;
    EntryReader reader(entries);
    for (std::size_t at = 0; at < text.size(); at += piece)
      ASSERT_TRUE(reader.Feed(std::string_view(text).substr(at, piece)));
    ASSERT_TRUE(reader.Finish());
    EXPECT_EQ(entries, whole) << piece;
  }
}

// French keeps the singular for 0 as for 1. The whole space, 2^32, needs a count wider than 32
// bits.
TEST(AggregateTest, AddressCountsAgreeInNumber) {
  EXPECT_EQ(AddressCount(0), "0 adresse");
  EXPECT_EQ(AddressCount(1), "1 adresse");
  EXPECT_EQ(AddressCount(2), "2 adresses");
  EXPECT_EQ(AddressCount(AddressSpaceSize), "4294967296 adresses");
}

}  // namespace
}  // namespace ventrolis
