// Lists of addresses, networks and ranges of both families: read from text,
// summarised exactly into CIDR blocks, or covered by one network. One
// algorithm serves IPv4 and IPv6; it never adds one past a range's last
// address, so nothing wraps or loops at the top of either space or with /0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/aggregate/RangeUnion.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis {

// The fewest blocks covering exactly the range, in address order: one /0 for
// the whole space, 62 at most otherwise (0.0.0.1-255.255.255.254).
std::vector<Prefix> RangeToPrefixes(Range range);
void AppendRangePrefixes(Range range, std::vector<Prefix>& out);
// 254 blocks at most for IPv6, one /0 for the whole space.
std::vector<Prefix6> RangeToPrefixes(Range6 range);
void AppendRangePrefixes(Range6 range, std::vector<Prefix6>& out);

enum class EntryLineKind {
  Skipped,   // blank, or a comment starting with `#`
  Entry,     // an address, a network (widened to its block) or a range
  Bad,       // none of them, or an entry followed by more text
  Reversed,  // a range whose first address comes after its last
  TooLong,   // more than EntryLineMaxLength bytes, known to a reader only
  Mixed,     // a range from an address of one family to one of the other
};

// Bytes a line may hold, its line feed aside: a reader keeps no more than
// this of a line, whatever the input (`/dev/zero` included).
inline constexpr std::size_t EntryLineMaxLength = 255;

struct EntryLine {
  EntryLineKind kind;
  Range range;  // for an IPv4 Entry
  bool ipv6 = false;
  Range6 range6{};  // for an IPv6 Entry
};

// One line without its line feed; spaces, tabs and a carriage return at either
// end are ignored. A `:` makes an address IPv6.
EntryLine ParseEntryLine(std::string_view line);

struct BadEntryLine {
  std::uint64_t line;  // from 1, blank and comment lines counted
  std::string text;    // the line, trimmed; empty when too long
  EntryLineKind kind;  // Bad, Reversed, TooLong or Mixed
  // « « text » n'est ni une adresse, ni un réseau, ni une plage. » and the
  // like, the line quoted as SafeInput shows it.
  std::string Reason() const;
};

// A list of both families, each family's entries in the order read.
struct MixedEntries {
  std::vector<Range> ipv4;
  std::vector<Range6> ipv6;
  bool Empty() const { return ipv4.empty() && ipv6.empty(); }
};

// A list of both families folded as it is read: what it holds follows each
// family's union, however many entries repeat or overlap.
struct EntryUnion {
  RangeUnion<Range> ipv4;
  RangeUnion<Range6> ipv6;
  // The entries read, repeats included.
  std::uint64_t Entries() const { return ipv4.Entries() + ipv6.Entries(); }
  bool Empty() const { return Entries() == 0; }
  void Add(const EntryUnion& other) {
    ipv4.Add(other.ipv4);
    ipv6.Add(other.ipv6);
  }
  void Fold() {
    ipv4.Fold();
    ipv6.Fold();
  }
  void Compact() {
    ipv4.Compact();
    ipv6.Compact();
  }
};

// Where a reader puts the entries it reads.
class EntrySink {
 public:
  virtual ~EntrySink() = default;
  virtual void Add(const Range& range) = 0;
  // False when the list takes IPv4 only: the line is then a bad one.
  virtual bool Add(const Range6& range) = 0;
};

// Reads a file's text in pieces of any size (a line may straddle two), a UTF-8
// byte-order mark at its start ignored; hands each entry to the caller's list
// and stops at the first bad line, a line too long as soon as its byte past
// EntryLineMaxLength is fed.
class EntryReader {
 public:
  // IPv4 only: an IPv6 line is a bad line.
  explicit EntryReader(std::vector<Range>& entries);
  explicit EntryReader(MixedEntries& entries);
  explicit EntryReader(EntryUnion& entries);
  ~EntryReader();
  // False once a bad line has been met; Error() then tells which.
  bool Feed(std::string_view text);
  // Reads the last line when it has no line feed.
  bool Finish();
  const std::optional<BadEntryLine>& Error() const { return error_; }

 private:
  bool ReadLine(std::string_view line);
  bool Keep(std::string_view piece);
  bool Stop(BadEntryLine bad);
  std::unique_ptr<EntrySink> sink_;
  std::string pending_;  // the start of a line the next piece goes on with
  std::uint64_t lineNumber_ = 0;
  std::optional<BadEntryLine> error_;
};

// A whole text at once, as a box of the window holds it.
std::variant<std::vector<Range>, BadEntryLine> ParseEntryList(std::string_view text);
std::variant<MixedEntries, BadEntryLine> ParseMixedEntryList(std::string_view text);

// Sorts the entries by first address, in place, in linear time (a radix sort
// that skips the digits every entry shares).
void SortByFirst(std::span<Range> entries);
void SortByFirst(std::span<Range6> entries);

// The union of the entries as disjoint ranges, neither touching the next, in
// address order.
std::vector<Range> MergeRanges(std::span<const Range> entries);
std::vector<Range6> MergeRanges(std::span<const Range6> entries);

// The fewest CIDR blocks whose union is exactly the entries' union, in address
// order; empty for no entry.
std::vector<Prefix> Summarize(std::span<const Range> entries);
std::vector<Prefix6> Summarize(std::span<const Range6> entries);
// The same of a union folded as it was read, which they leave compacted.
std::vector<Prefix> Summarize(RangeUnion<Range>& entries);
std::vector<Prefix6> Summarize(RangeUnion<Range6>& entries);
// The same blocks handed to visit one at a time, in order, none of them held:
// a summary of a million blocks costs no list of them.
void ForEachSummaryBlock(std::span<const Range> entries, const std::function<void(const Prefix&)>& visit);
void ForEachSummaryBlock(std::span<const Range6> entries, const std::function<void(const Prefix6&)>& visit);
void ForEachSummaryBlock(RangeUnion<Range>& entries, const std::function<void(const Prefix&)>& visit);
void ForEachSummaryBlock(RangeUnion<Range6>& entries, const std::function<void(const Prefix6&)>& visit);

struct Cover {
  Prefix network;             // the longest prefix holding every entry
  std::uint64_t outside = 0;  // its addresses that no entry holds
};

struct Cover6 {
  Prefix6 network;
  U128 outside;  // at most 2^128 - 2: a /0 cover holds both ends
};

// Empty for no entry.
std::optional<Cover> Covering(std::span<const Range> entries);
std::optional<Cover6> Covering(std::span<const Range6> entries);
std::optional<Cover> Covering(RangeUnion<Range>& entries);
std::optional<Cover6> Covering(RangeUnion<Range6>& entries);

}  // namespace ventrolis
