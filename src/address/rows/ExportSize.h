// The size of an export's file, known before a byte of it is written: exact
// where the rows' lengths add up by arithmetic, else between two bounds; on
// 128 bits, so that a list of 2^63 rows has its size too. Every export window
// asks its rows for one of these, and the same check reads it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "address/rows/PrefixRows.h"
#include "address/rows/RowWriter.h"
#include "address/rows/SubnetRows.h"
#include "address/value/Ip6.h"

namespace ventrolis {

struct FileSize {
  U128 least;
  U128 most;

  static constexpr FileSize Of(U128 bytes) { return {bytes, bytes}; }
  static constexpr FileSize Of(std::uint64_t bytes) { return Of(U128(bytes)); }
  bool Exact() const { return least == most; }
  bool operator==(const FileSize&) const = default;
};

// An export of more rows than this states its size and asks before writing.
inline constexpr std::uint64_t LargeExportRows = 16'777'216;

// The bytes of the decimal numbers 1 to count, written one after another.
U128 NumberBytes(std::uint64_t count);

// A list's files as the window and the command line write them: the CSV file
// (its columns line, then each row as RowCsvWriter writes it, every line ended
// by lineEnd) and the window's text file (WriteTextLine's lines). Exact, but
// where an IPv6 address of ::ffff:0:0/96 (written with its IPv4 tail) is among
// the rows: those count between their shortest and longest.
FileSize ListCsvSize(const SubnetRows& rows, LineEnd lineEnd);
FileSize ListCsvSize(const PrefixRows<Address6>& rows, LineEnd lineEnd);
FileSize ListTextSize(const SubnetRows& rows);
FileSize ListTextSize(const PrefixRows<Address6>& rows);

// Any table its writer makes row by row: header, then each row as
// appendRow(text, i) appends it. Exact; it makes every row, so it is for the
// tables held in memory, whose rows are few enough to hold.
FileSize MeasuredSize(std::string_view header, std::uint64_t rowCount,
                      const std::function<void(std::string&, std::uint64_t)>& appendRow);

}  // namespace ventrolis
