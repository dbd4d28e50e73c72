// Lists of addresses, networks and ranges: read from text, summarised exactly
// into CIDR blocks, or covered by one network. Counts and ends are 64-bit, so
// nothing wraps or loops at 255.255.255.255 or with 0.0.0.0/0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/Ip.h"

namespace ventrolis {

// The fewest blocks covering exactly the range, in address order: one /0 for
// the whole space, 62 at most otherwise (0.0.0.1-255.255.255.254).
std::vector<Prefix> RangeToPrefixes(Range range);
void AppendRangePrefixes(Range range, std::vector<Prefix>& out);

enum class EntryLineKind {
  Skipped,   // blank, or a comment starting with `#`
  Entry,     // an address, a network (widened to its block) or a range
  Bad,       // none of them, or an entry followed by more text
  Reversed,  // a range whose first address comes after its last
  TooLong,   // more than EntryLineMaxLength bytes, known to a reader only
};

// Bytes a line may hold, its line feed aside: a reader keeps no more than
// this of a line, whatever the input (`/dev/zero` included).
inline constexpr std::size_t EntryLineMaxLength = 255;

struct EntryLine {
  EntryLineKind kind;
  Range range;  // for an Entry
};

// One line without its line feed; spaces, tabs and a carriage return at either
// end are ignored.
EntryLine ParseEntryLine(std::string_view line);

struct BadEntryLine {
  std::uint64_t line;  // from 1, blank and comment lines counted
  std::string text;    // the line, trimmed; empty when too long
  EntryLineKind kind;  // Bad, Reversed or TooLong
  // « « text » n'est ni une adresse, ni un réseau, ni une plage. » and the
  // like, the line quoted as SafeInput shows it.
  std::string Reason() const;
};

// Reads a file's text in pieces of any size (a line may straddle two), a UTF-8
// byte-order mark at its start ignored; appends each entry to the caller's list
// and stops at the first bad line, a line too long as soon as its byte past
// EntryLineMaxLength is fed.
class EntryReader {
 public:
  explicit EntryReader(std::vector<Range>& entries) : entries_(entries) {}
  // False once a bad line has been met; Error() then tells which.
  bool Feed(std::string_view text);
  // Reads the last line when it has no line feed.
  bool Finish();
  const std::optional<BadEntryLine>& Error() const { return error_; }

 private:
  bool ReadLine(std::string_view line);
  bool Keep(std::string_view piece);
  bool Stop(BadEntryLine bad);
  std::vector<Range>& entries_;
  std::string pending_;  // the start of a line the next piece goes on with
  std::uint64_t lineNumber_ = 0;
  std::optional<BadEntryLine> error_;
};

// A whole text at once, as a box of the window holds it.
std::variant<std::vector<Range>, BadEntryLine> ParseEntryList(std::string_view text);

// Sorts the entries by first address, in place, in linear time.
void SortByFirst(std::span<Range> entries);

// The union of the entries as disjoint ranges, neither touching the next, in
// address order. Sorts the entries in place.
std::vector<Range> MergeRanges(std::span<Range> entries);

// The fewest CIDR blocks whose union is exactly the entries' union, in address
// order; empty for no entry. Sorts the entries in place.
std::vector<Prefix> Summarize(std::span<Range> entries);

struct Cover {
  Prefix network;             // the longest prefix holding every entry
  std::uint64_t outside = 0;  // its addresses that no entry holds
};

// Empty for no entry. Sorts the entries in place.
std::optional<Cover> Covering(std::span<Range> entries);

}  // namespace ventrolis
