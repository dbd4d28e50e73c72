// A document as rows: one a block, depth first in address order, a
// container's free space beside its children at their level. The rows of the
// command line's `--ouvrir`, as CSV or as JSON objects.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "address/json/JsonWriter.h"
#include "address/plandoc/Document.h"

namespace ventrolis::plandoc {

struct Row {
  std::size_t level = 0;  // 0 for a root
  Net net;
  const Block* block = nullptr;  // null for free space
};

// Every row of the document, in order. A block with children is followed by
// its children and its free blocks; a block without any shows no free space.
void ForEachRow(const Document& document, const std::function<void(const Row&)>& visit);
// The row of a block of the document, or of free space in one, at its level.
Row RowOf(const Document& document, const Net& net);

inline constexpr std::string_view RowCsvHeader =
    "Niveau;Réseau;Préfixe;Nom;État;VLAN;Passerelle;DHCP;Réservées;Première adresse;Dernière adresse;Adresses;Note";

// The row's CSV fields without line end: ranges `a-b` joined by `, `, a
// note's line breaks written `\n`, a field holding `;` or `"` quoted as RFC
// 4180 does. A free row is named `(libre)`.
void AppendRowCsv(std::string& out, const Row& row);
// The row as one JSON object, keys from the CSV's column names.
void WriteRowJson(json::Writer& writer, const Row& row);

}  // namespace ventrolis::plandoc
