#include "address/aggregate/Aggregate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "address/aggregate/RangeSort.h"
#include "address/text/Chars.h"
#include "address/text/InputText.h"
#include "address/value/Family.h"
#include "address/value/Ip6.h"

namespace ventrolis {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// An IPv6 address always holds a colon, an IPv4 one never does.
bool IsIpv6Text(std::string_view text) { return text.find(':') != std::string_view::npos; }

void Keep(EntryLine& line, Range range) { line.range = range; }
void Keep(EntryLine& line, Range6 range) {
  line.ipv6 = true;
  line.range6 = range;
}

template <class A>
EntryLine ReadRange(std::string_view firstText, std::string_view lastText) {
  const auto first = Family<A>::Parse(firstText);
  const auto last = Family<A>::Parse(lastText);
  if (!first || !last) return {EntryLineKind::Bad, {}};
  if (*first > *last) return {EntryLineKind::Reversed, {}};
  EntryLine line{EntryLineKind::Entry, {}};
  Keep(line, typename Family<A>::Range{*first, *last});
  return line;
}

// A range's ends, each of the family its text shows.
EntryLine ParseRangeEntry(std::string_view text, std::size_t dash) {
  const std::string_view firstText = TrimBlanks(text.substr(0, dash));
  const std::string_view lastText = TrimBlanks(text.substr(dash + 1));
  const bool firstIs6 = IsIpv6Text(firstText);
  if (firstIs6 != IsIpv6Text(lastText)) {
    const bool bothRead = firstIs6 ? ParseAddress6(firstText) && ParseAddress(lastText)
                                   : ParseAddress(firstText) && ParseAddress6(lastText);
    return {bothRead ? EntryLineKind::Mixed : EntryLineKind::Bad, {}};
  }
  return firstIs6 ? ReadRange<Address6>(firstText, lastText) : ReadRange<Address>(firstText, lastText);
}

EntryLine Entry6(const Prefix6& network) { return {EntryLineKind::Entry, {}, true, RangeOf(network)}; }

EntryLine ParseEntry6(std::string_view text) {
  const auto network = ParseNetwork6(text);
  if (!network) return {EntryLineKind::Bad, {}};
  return Entry6(*network);
}

// What the IPv6 parser says is wrong with a bad line, when it is IPv6 text.
std::string Ip6Fault(std::string_view text) {
  if (RangeDash(text) != std::string_view::npos) return ParseRange6(text).Reason();
  return ParseNetwork6(text).Reason();
}

// What the parsers say is wrong with a bad line. A `#` after an entry is
// named, not the blank before it: a comment takes a line of its own.
std::string LineFault(std::string_view text) {
  if (const auto hash = text.find('#'); hash != std::string_view::npos) {
    const std::string_view entry = TrimBlanks(text.substr(0, hash));
    if (ParseEntryLine(entry).kind == EntryLineKind::Entry)
      return "« # » ne commence un commentaire qu'en début de ligne";
    return LineFault(entry);
  }
  return IsIpv6Text(text) ? Ip6Fault(text) : NotationFault(text);
}

// The pieces of the two families' numbers the algorithms below need beyond
// their operators.
int BitWidthOf(std::uint32_t v) { return std::bit_width(v); }
int BitWidthOf(U128 v) { return v.BitWidth(); }
// The n low bits set, n from 0 to the width.
std::uint32_t LowOnes(std::uint32_t, int n) { return n >= 32 ? ~0u : (1u << n) - 1; }
U128 LowOnes(U128, int n) { return ~U128::MaskOfLength(MaxPrefixLength6 - n); }

template <class R>
using AddressOf = decltype(R{}.first);
template <class R>
using ValueOf = typename Family<AddressOf<R>>::Value;
template <class R>
using PrefixOf = typename Family<AddressOf<R>>::Prefix;

template <class R>
RangeUnion<R> UnionOf(std::span<const R> entries) {
  RangeUnion<R> runs;
  for (const R& range : entries) runs.Add(range);
  return runs;
}

// The largest block aligned at first that does not pass last, again and again:
// the fewest blocks, in order. The caller's emit is taken by reference: a
// summary of a million runs makes no million copies of it.
template <class A, class Emit>
void EmitBlocks(typename Family<A>::Value first, typename Family<A>::Value last, const Emit& emit) {
  using Value = typename Family<A>::Value;
  constexpr int Bits = Family<A>::Bits;
  // Most runs of a list of networks are one block: its size is a power of
  // two that first is a multiple of. Told at once, it costs none of the
  // guesses below, which such runs would miss one time in two.
  if (const Value span = last - first; (span & (span + Value(1))) == Value{} && (first & span) == Value{}) {
    emit(*Family<A>::Prefix::Make(A(first), Bits - BitWidthOf(span)));
    return;
  }
  for (;;) {
    const Value span = last - first;
    const int fit = span == ~Value{} ? Bits : BitWidthOf(span + Value(1)) - 1;
    const int hostBits = std::min(Family<A>::TrailingZeros(first), fit);
    emit(*Family<A>::Prefix::Make(A(first), Bits - hostBits));
    const Value blockLast = first | LowOnes(first, hostBits);
    if (blockLast == last) return;
    first = blockLast + Value(1);
  }
}

template <class R>
std::vector<R> Merged(RangeUnion<R> runs) {
  std::vector<R> merged;
  runs.ForEachRun([&](std::span<const R> batch) { merged.insert(merged.end(), batch.begin(), batch.end()); });
  return merged;
}

template <class A, class P>
void AppendBlocks(typename Family<A>::Value first, typename Family<A>::Value last, std::vector<P>& out) {
  EmitBlocks<A>(first, last, [&](const P& block) { out.push_back(block); });
}

template <class R, class Visit>
void VisitSummary(RangeUnion<R>& entries, const Visit& visit) {
  entries.ForEachRun([&](std::span<const R> runs) {
    for (const R& run : runs) EmitBlocks<AddressOf<R>>(run.first.Value(), run.last.Value(), visit);
  });
}

template <class R>
std::vector<PrefixOf<R>> Summary(RangeUnion<R>& entries) {
  std::vector<PrefixOf<R>> blocks;
  VisitSummary(entries, [&](const PrefixOf<R>& block) { blocks.push_back(block); });
  return blocks;
}

// The cover's network and its addresses outside the entries. Counts are taken
// modulo 2^Bits: the held count wraps to 0 only when the whole space is held,
// and the network's size wraps with it, so their difference stays exact.
template <class R>
std::optional<std::pair<PrefixOf<R>, ValueOf<R>>> CoverOf(RangeUnion<R>& entries) {
  using Value = ValueOf<R>;
  using A = AddressOf<R>;
  if (entries.Empty()) return std::nullopt;
  Value held{};
  Value lowest{};
  Value highest{};
  bool started = false;
  entries.ForEachRun([&](std::span<const R> runs) {
    for (const R& run : runs) {
      if (!started) lowest = run.first.Value();
      started = true;
      highest = run.last.Value();
      held = held + (run.last.Value() - run.first.Value()) + Value(1);
    }
  });
  const int length = Family<A>::Bits - BitWidthOf(lowest ^ highest);
  const PrefixOf<R> network = PrefixOf<R>::Make(A(lowest), length)->Masked();
  return std::pair{network, Value(Family<A>::LastOffset(network) - held + Value(1))};
}

}  // namespace

void AppendRangePrefixes(Range range, std::vector<Prefix>& out) {
  AppendBlocks<Address>(range.first.Value(), range.last.Value(), out);
}

void AppendRangePrefixes(Range6 range, std::vector<Prefix6>& out) {
  AppendBlocks<Address6>(range.first.Value(), range.last.Value(), out);
}

std::vector<Prefix> RangeToPrefixes(Range range) {
  std::vector<Prefix> out;
  AppendRangePrefixes(range, out);
  return out;
}

std::vector<Prefix6> RangeToPrefixes(Range6 range) {
  std::vector<Prefix6> out;
  AppendRangePrefixes(range, out);
  return out;
}

EntryLine ParseEntryLine(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() == '#') return {EntryLineKind::Skipped, {}};
  const bool ipv6 = IsIpv6Text(text);
  // The common line of an IPv6 list holds no dash: it is read before one is
  // looked for.
  if (ipv6) {
    if (const auto network = ReadPlainNetwork6(text)) return Entry6(*network);
  }
  const std::size_t dash = RangeDash(text);
  if (dash == std::string_view::npos && ipv6) return ParseEntry6(text);
  if (dash != std::string_view::npos) return ParseRangeEntry(text, dash);
  if (text.find('/') != std::string_view::npos) {
    const auto prefix = ParsePrefix(text);
    if (!prefix) return {EntryLineKind::Bad, {}};
    return {EntryLineKind::Entry, RangeOf(*prefix)};
  }
  const auto address = ParseAddress(text);
  if (!address) return {EntryLineKind::Bad, {}};
  return {EntryLineKind::Entry, {*address, *address}};
}

std::string BadEntryLine::Reason() const {
  if (kind == EntryLineKind::TooLong) return "trop longue (plus de 255 caractères).";
  const std::string quoted = QuotedInput(text);
  if (kind == EntryLineKind::Reversed) return "la plage " + quoted + " commence après sa fin.";
  if (kind == EntryLineKind::Mixed) {
    // Neither family writes a dash inside an address: the first end is before it.
    const bool firstIs6 = IsIpv6Text(text.substr(0, text.find('-')));
    return "la plage " + quoted +
           (firstIs6 ? " va d'une adresse IPv6 à une adresse IPv4" : " va d'une adresse IPv4 à une adresse IPv6") +
           " : ses deux bouts doivent être de la même famille.";
  }
  const std::string fault = LineFault(text);
  return quoted + " n'est ni une adresse, ni un réseau, ni une plage" + (fault.empty() ? "" : " : " + fault) + ".";
}

namespace {

class ListSink : public EntrySink {
 public:
  explicit ListSink(std::vector<Range>& entries) : entries_(entries) {}
  void Add(const Range& range) override { entries_.push_back(range); }
  bool Add(const Range6&) override { return false; }

 private:
  std::vector<Range>& entries_;
};

class MixedListSink : public EntrySink {
 public:
  explicit MixedListSink(MixedEntries& entries) : entries_(entries) {}
  void Add(const Range& range) override { entries_.ipv4.push_back(range); }
  bool Add(const Range6& range) override {
    entries_.ipv6.push_back(range);
    return true;
  }

 private:
  MixedEntries& entries_;
};

class UnionSink : public EntrySink {
 public:
  explicit UnionSink(EntryUnion& entries) : entries_(entries) {}
  void Add(const Range& range) override { entries_.ipv4.Add(range); }
  bool Add(const Range6& range) override {
    entries_.ipv6.Add(range);
    return true;
  }

 private:
  EntryUnion& entries_;
};

}  // namespace

EntryReader::EntryReader(std::vector<Range>& entries) : sink_(std::make_unique<ListSink>(entries)) {}
EntryReader::EntryReader(MixedEntries& entries) : sink_(std::make_unique<MixedListSink>(entries)) {}
EntryReader::EntryReader(EntryUnion& entries) : sink_(std::make_unique<UnionSink>(entries)) {}
EntryReader::~EntryReader() = default;

bool EntryReader::Stop(BadEntryLine bad) {
  error_ = std::move(bad);
  pending_.clear();
  return false;
}

bool EntryReader::ReadLine(std::string_view line) {
  if (++lineNumber_ == 1 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
  if (line.size() > EntryLineMaxLength) return Stop({lineNumber_, {}, EntryLineKind::TooLong});
  const EntryLine parsed = ParseEntryLine(line);
  if (parsed.kind == EntryLineKind::Entry) {
    if (!parsed.ipv6) {
      sink_->Add(parsed.range);
    } else if (!sink_->Add(parsed.range6)) {
      return Stop({lineNumber_, std::string(TrimBlanks(line)), EntryLineKind::Bad});
    }
  } else if (parsed.kind != EntryLineKind::Skipped) {
    return Stop({lineNumber_, std::string(TrimBlanks(line)), parsed.kind});
  }
  return true;
}

// Holds no more of a line than it may have: one byte past the limit (and the
// first line's byte-order mark) tells it is too long.
bool EntryReader::Keep(std::string_view piece) {
  pending_.append(piece.substr(0, EntryLineMaxLength + ByteOrderMark.size() + 1 - pending_.size()));
  const std::size_t mark = lineNumber_ == 0 && pending_.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
  if (pending_.size() - mark <= EntryLineMaxLength) return true;
  return Stop({lineNumber_ + 1, {}, EntryLineKind::TooLong});
}

bool EntryReader::Feed(std::string_view text) {
  if (error_) return false;
  for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    const std::string_view piece = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (pending_.empty()) {
      if (!ReadLine(piece)) return false;
    } else {
      if (!Keep(piece) || !ReadLine(pending_)) return false;
      pending_.clear();
    }
  }
  return Keep(text);
}

bool EntryReader::Finish() {
  if (error_) return false;
  if (pending_.empty()) return true;
  const bool read = ReadLine(pending_);
  pending_.clear();
  return read;
}

std::variant<std::vector<Range>, BadEntryLine> ParseEntryList(std::string_view text) {
  std::vector<Range> entries;
  EntryReader reader(entries);
  if (!reader.Feed(text) || !reader.Finish()) return *reader.Error();
  return entries;
}

std::variant<MixedEntries, BadEntryLine> ParseMixedEntryList(std::string_view text) {
  MixedEntries entries;
  EntryReader reader(entries);
  if (!reader.Feed(text) || !reader.Finish()) return *reader.Error();
  return entries;
}

void SortByFirst(std::span<Range> entries) {
  std::vector<Range> scratch;
  SortByFirst(entries, scratch);
}
void SortByFirst(std::span<Range6> entries) {
  std::vector<Range6> scratch;
  SortByFirst(entries, scratch);
}

std::vector<Range> MergeRanges(std::span<const Range> entries) { return Merged(UnionOf(entries)); }
std::vector<Range6> MergeRanges(std::span<const Range6> entries) { return Merged(UnionOf(entries)); }

std::vector<Prefix> Summarize(std::span<const Range> entries) {
  RangeUnion<Range> runs = UnionOf(entries);
  return Summary(runs);
}
std::vector<Prefix6> Summarize(std::span<const Range6> entries) {
  RangeUnion<Range6> runs = UnionOf(entries);
  return Summary(runs);
}
std::vector<Prefix> Summarize(RangeUnion<Range>& entries) { return Summary(entries); }
std::vector<Prefix6> Summarize(RangeUnion<Range6>& entries) { return Summary(entries); }

void ForEachSummaryBlock(std::span<const Range> entries, const std::function<void(const Prefix&)>& visit) {
  RangeUnion<Range> runs = UnionOf(entries);
  VisitSummary(runs, visit);
}
void ForEachSummaryBlock(std::span<const Range6> entries, const std::function<void(const Prefix6&)>& visit) {
  RangeUnion<Range6> runs = UnionOf(entries);
  VisitSummary(runs, visit);
}
void ForEachSummaryBlock(RangeUnion<Range>& entries, const std::function<void(const Prefix&)>& visit) {
  VisitSummary(entries, visit);
}
void ForEachSummaryBlock(RangeUnion<Range6>& entries, const std::function<void(const Prefix6&)>& visit) {
  VisitSummary(entries, visit);
}

std::optional<Cover> Covering(RangeUnion<Range>& entries) {
  const auto cover = CoverOf(entries);
  if (!cover) return std::nullopt;
  return Cover{cover->first, cover->second};
}
std::optional<Cover6> Covering(RangeUnion<Range6>& entries) {
  const auto cover = CoverOf(entries);
  if (!cover) return std::nullopt;
  return Cover6{cover->first, cover->second};
}
std::optional<Cover> Covering(std::span<const Range> entries) {
  RangeUnion<Range> runs = UnionOf(entries);
  return Covering(runs);
}
std::optional<Cover6> Covering(std::span<const Range6> entries) {
  RangeUnion<Range6> runs = UnionOf(entries);
  return Covering(runs);
}

}  // namespace ventrolis
