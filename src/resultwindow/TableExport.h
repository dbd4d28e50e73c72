// A result table as its CSV file holds it: written on an export's thread
// (the table is shared and never changed, so the windows go on answering and
// may show another one), and measured before.
#pragma once

#include <QString>
#include <functional>

#include "address/rows/ExportSize.h"
#include "listwindow/ListExport.h"
#include "resultwindow/ResultTable.h"

namespace ventrolis {

// The header, then every row, each line ended by CR LF; for Excel, after a
// byte-order mark.
TExportResult ExportCsv(const TResultTable& table, TExportFormat format, const QString& path,
                        const std::function<bool(std::uint64_t)>& keepGoing);
// The exact size of that file, made row by row: the tables are held in memory.
FileSize CsvSize(const TResultTable& table, TExportFormat format);

}  // namespace ventrolis
