// A subnet list's rows as lines of text: the clipboard's format and the CSV
// file's. The window's export and the command line write through these, so the
// two give the same bytes but for the line end.
#pragma once

#include <cstdint>
#include <string_view>

#include "address/rows/SubnetRows.h"

namespace ventrolis {

// Room one line of either format may touch.
inline constexpr std::size_t LineMaxLength = 80;

inline constexpr std::string_view CsvHeader =
    "N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast\r\n";
// The header's columns without the line end.
inline constexpr std::string_view CsvColumns = CsvHeader.substr(0, CsvHeader.size() - 2);

// Subnet address, tab, host range text, tab, broadcast address, CR LF.
char* WriteTextLine(char* out, const SubnetRows& rows, std::uint32_t i);
// Number;subnet;first host;last host;broadcast, the hosts empty when the
// subnets have no host range; no line end.
char* WriteCsvFields(char* out, const SubnetRows& rows, std::uint32_t i);
// The CSV fields, then CR LF.
char* WriteCsvLine(char* out, const SubnetRows& rows, std::uint32_t i);

}  // namespace ventrolis
