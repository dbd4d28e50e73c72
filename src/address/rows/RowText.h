// Both lists' rows as lines of text: the CSV files' columns, and the line the
// window copies and writes to a text file, its addresses tab-separated. The
// window's files and the command line write through these and through
// RowCsvWriter, so the two give the same bytes but for the line end.
#pragma once

#include <cstdint>
#include <string_view>

#include "address/rows/PrefixRows.h"
#include "address/rows/SubnetRows.h"
#include "address/value/Ip6.h"

namespace ventrolis {

inline constexpr std::string_view CsvHeader =
    "N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast\r\n";
// The header's columns without the line end.
inline constexpr std::string_view CsvColumns = CsvHeader.substr(0, CsvHeader.size() - 2);
inline constexpr std::string_view PrefixRowsCsvColumns = "#;Réseau;Première adresse;Dernière adresse";

// Subnet address, tab, host range text, tab, broadcast address, CR LF.
char* WriteTextLine(char* out, const SubnetRows& rows, std::uint64_t i);
// Block, tab, first address, tab, last address, CR LF.
char* WriteTextLine(char* out, const PrefixRows<Address6>& rows, std::uint64_t i);

// Room one text line may touch.
template <class Rows>
inline constexpr std::size_t TextLineMaxLength = 2 * DottedMaxLength + HostRangeMaxLength + 4;
template <>
inline constexpr std::size_t TextLineMaxLength<PrefixRows<Address6>> = Prefix6MaxLength + 2 * Address6MaxLength + 4;

}  // namespace ventrolis
