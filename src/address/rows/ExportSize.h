// The size of an export's file, known before a byte of it is written: exact
// where the rows' lengths add up by arithmetic, else between two bounds. Every
// export window asks its rows for one of these, and the same check reads it.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "address/rows/PrefixRows.h"
#include "address/rows/SubnetRows.h"
#include "address/value/Ip6.h"

namespace ventrolis {

struct FileSize {
  // A count of bytes past 2^64 - 1 stays at this value.
  static constexpr std::uint64_t Beyond = std::numeric_limits<std::uint64_t>::max();

  std::uint64_t least = 0;
  std::uint64_t most = 0;

  static constexpr FileSize Of(std::uint64_t bytes) { return {bytes, bytes}; }
  bool Exact() const { return least == most && most != Beyond; }
  bool operator==(const FileSize&) const = default;
};

// An export of more rows than this states its size and asks before writing.
inline constexpr std::uint64_t LargeExportRows = 16'777'216;

// The bytes of the decimal numbers 1 to count, written one after another.
std::uint64_t NumberBytes(std::uint64_t count);

// The list window's files, exactly: the CSV file (its header, then lines
// ended by CR LF) and the text file (lines ended by CR LF).
FileSize SubnetListCsvSize(const SubnetRows& rows);
FileSize SubnetListTextSize(const SubnetRows& rows);

// An IPv6 list as `--liste` writes it: the columns line, then
// number;block;first address;last address per row, every line ended by
// lineEnd. Exact, but where an address of ::ffff:0:0/96 (written with its IPv4
// tail) is among the rows: those count between their shortest and longest.
FileSize PrefixListCsvSize(const PrefixRows<Address6>& rows, std::string_view lineEnd);
// The same list as the window's text file writes it: block, first and last
// address, tab-separated, each line ended by CR LF; bounded alike.
FileSize PrefixListTextSize(const PrefixRows<Address6>& rows);

// Any table its writer makes row by row: header, then each row as
// appendRow(text, i) appends it. Exact; it makes every row, so it is for the
// tables held in memory, whose rows are few enough to hold.
FileSize MeasuredSize(std::string_view header, std::uint64_t rowCount,
                      const std::function<void(std::string&, std::uint64_t)>& appendRow);

}  // namespace ventrolis
