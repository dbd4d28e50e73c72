/*
 * Turns text lists of IPv4 addresses, networks and ranges into ranges, then reduces these to
 * merged runs, to prefixes or to one covering network. Text goes through EntryReader, which cuts
 * it into lines, numbers them and stops at the first bad one; ParseEntryLine judges each line
 * alone. The reductions share ForEachRun, which sorts the caller's entries in place, so their
 * order is not kept. Feed may be called with pieces cut anywhere, but Finish must follow the last
 * one, or a final line without a line feed is not read.
 */
#include "address/Aggregate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "address/InputText.h"

namespace ventrolis {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The carriage return counts as blank because lines are cut at the line feed alone, which leaves
// it at the end of CR LF lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Blanks around the dash are allowed. Equal ends make a range of one address.
EntryLine ParseRangeEntry(std::string_view text, std::size_t dash) {
  const auto first = ParseAddress(Trim(text.substr(0, dash)));
  const auto last = ParseAddress(Trim(text.substr(dash + 1)));
  if (!first || !last) return {EntryLineKind::Bad, {}};
  if (*first > *last) return {EntryLineKind::Reversed, {}};
  return {EntryLineKind::Entry, {*first, *last}};
}

// Stable by first address: three passes of 11 bits each.
void RadixSortByFirst(std::span<Range> entries) {
  constexpr int Bits = 11;
  constexpr std::size_t Buckets = std::size_t{1} << Bits;
  std::vector<Range> scratch(entries.size());
  std::span<Range> from = entries;
  std::span<Range> to = scratch;
  for (int shift = 0; shift < 32; shift += Bits) {
    std::array<std::size_t, Buckets> start{};
    for (const Range& r : from) ++start[(r.first.Value() >> shift) & (Buckets - 1)];
    std::size_t sum = 0;
    // Turns the counts into start positions: counts 3, 0, 2 become 0, 3, 3. The next loop then
    // fills each bucket in reading order, which keeps every pass stable, as the later passes need.
    for (auto& s : start) sum += std::exchange(s, sum);
    for (const Range& r : from) to[start[(r.first.Value() >> shift) & (Buckets - 1)]++] = r;
    std::swap(from, to);
  }
  // Three passes leave the sorted list in the scratch.
  std::copy(from.begin(), from.end(), entries.begin());
}

// Calls visit(first, last) for each maximal run of the union, in order; last
// may be 2^32 - 1, so ends are held on 64 bits.
template <typename Visit>
void ForEachRun(std::span<Range> entries, Visit visit) {
  if (entries.empty()) return;
  SortByFirst(entries);
  std::uint64_t first = entries[0].first.Value();
  std::uint64_t last = entries[0].last.Value();
  for (const Range& r : entries.subspan(1)) {
    if (r.first.Value() <= last + 1) {
      // A range may lie inside the run so far, so its end must not shorten the run.
      last = std::max<std::uint64_t>(last, r.last.Value());
    } else {
      visit(first, last);
      first = r.first.Value();
      last = r.last.Value();
    }
  }
  visit(first, last);
}

}  // namespace

void AppendRangePrefixes(Range range, std::vector<Prefix>& out) {
  std::uint64_t first = range.first.Value();
  const std::uint64_t end = std::uint64_t{range.last.Value()} + 1;
  while (first < end) {
    // The largest block aligned at first that does not pass the end.
    int hostBits = first == 0 ? 32 : std::countr_zero(first);
    while ((std::uint64_t{1} << hostBits) > end - first) --hostBits;
    out.push_back(*Prefix::Make(Address(static_cast<std::uint32_t>(first)), 32 - hostBits));
    first += std::uint64_t{1} << hostBits;
  }
}

std::vector<Prefix> RangeToPrefixes(Range range) {
  std::vector<Prefix> out;
  AppendRangePrefixes(range, out);
  return out;
}

EntryLine ParseEntryLine(std::string_view line) {
  const std::string_view text = Trim(line);
  if (text.empty() || text.front() == '#') return {EntryLineKind::Skipped, {}};
  // The dash is looked for before the slash, so a line holding both is read as a range.
  if (const auto dash = text.find('-'); dash != std::string_view::npos) return ParseRangeEntry(text, dash);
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
  // Returns before the text is quoted, since a line that is too long is reported with an empty
  // text.
  if (kind == EntryLineKind::TooLong) return "trop longue (plus de 255 caractères).";
  const std::string quoted = QuotedInput(text);
  if (kind == EntryLineKind::Reversed) return "la plage " + quoted + " commence après sa fin.";
  const std::string fault = NotationFault(text);
  return quoted + " n'est ni une adresse, ni un réseau, ni une plage" + (fault.empty() ? "" : " : " + fault) + ".";
}

// Clears the pending text, which the failing line may be a view of; the error therefore has to own
// its copy of the text by then.
bool EntryReader::Stop(BadEntryLine bad) {
  error_ = std::move(bad);
  pending_.clear();
  return false;
}

bool EntryReader::ReadLine(std::string_view line) {
  if (++lineNumber_ == 1 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
  // Measured after the byte-order mark is dropped but before trimming, so blanks and a carriage
  // return count towards the limit.
  if (line.size() > EntryLineMaxLength) return Stop({lineNumber_, {}, EntryLineKind::TooLong});
  const EntryLine parsed = ParseEntryLine(line);
  if (parsed.kind == EntryLineKind::Entry) {
    entries_.push_back(parsed.range);
  } else if (parsed.kind != EntryLineKind::Skipped) {
    return Stop({lineNumber_, std::string(Trim(line)), parsed.kind});
  }
  return true;
}

// Holds no more of a line than it may have: one byte past the limit (and the
// first line's byte-order mark) tells it is too long.
bool EntryReader::Keep(std::string_view piece) {
  pending_.append(piece.substr(0, EntryLineMaxLength + ByteOrderMark.size() + 1 - pending_.size()));
  const std::size_t mark = lineNumber_ == 0 && pending_.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
  if (pending_.size() - mark <= EntryLineMaxLength) return true;
  // ReadLine has not counted this line yet, hence the + 1.
  return Stop({lineNumber_ + 1, {}, EntryLineKind::TooLong});
}

bool EntryReader::Feed(std::string_view text) {
  if (error_) return false;
  for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    const std::string_view piece = text.substr(0, end);
    text.remove_prefix(end + 1);
    // A line that lies whole in this piece is read in place; only one begun in an earlier call is
    // joined in pending_.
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
  // Text ending in a line feed leaves nothing pending, so no extra empty line is counted.
  if (pending_.empty()) return true;
  const bool read = ReadLine(pending_);
  pending_.clear();
  return read;
}

std::variant<std::vector<Range>, BadEntryLine> ParseEntryList(std::string_view text) {
  std::vector<Range> entries;
  EntryReader reader(entries);
  // Each false return leaves an error set, so Error() can be dereferenced here.
  if (!reader.Feed(text) || !reader.Finish()) return *reader.Error();
  return entries;
}

void SortByFirst(std::span<Range> entries) {
  // Below this the scratch and the counting cost more than a comparison sort.
  constexpr std::size_t RadixFrom = 4096;
  if (entries.size() < RadixFrom) {
    // Stable like the radix sort, so entries with the same first address keep their order whatever
    // the list's size.
    std::stable_sort(entries.begin(), entries.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
  } else {
    RadixSortByFirst(entries);
  }
}

std::vector<Range> MergeRanges(std::span<Range> entries) {
  std::vector<Range> runs;
  ForEachRun(entries, [&](std::uint64_t first, std::uint64_t last) {
    runs.push_back({Address(static_cast<std::uint32_t>(first)), Address(static_cast<std::uint32_t>(last))});
  });
  return runs;
}

std::vector<Prefix> Summarize(std::span<Range> entries) {
  std::vector<Prefix> blocks;
  ForEachRun(entries, [&](std::uint64_t first, std::uint64_t last) {
    AppendRangePrefixes({Address(static_cast<std::uint32_t>(first)), Address(static_cast<std::uint32_t>(last))},
                        blocks);
  });
  return blocks;
}

std::optional<Cover> Covering(std::span<Range> entries) {
  if (entries.empty()) return std::nullopt;
  std::uint64_t held = 0;
  std::uint32_t lowest = 0;
  std::uint32_t highest = 0;
  bool first = true;
  ForEachRun(entries, [&](std::uint64_t runFirst, std::uint64_t runLast) {
    if (first) lowest = static_cast<std::uint32_t>(runFirst);
    first = false;
    // Runs come in ascending order, so the last one leaves the highest address.
    highest = static_cast<std::uint32_t>(runLast);
    held += runLast - runFirst + 1;
  });
  const int length = std::countl_zero(lowest ^ highest);
  const Prefix network = Prefix::Make(Address(lowest), length)->Masked();
  return Cover{network, network.Size() - held};
}

}  // namespace ventrolis
