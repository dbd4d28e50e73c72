/*
 * Builds a result table's CSV text for ExportTable and MeasuredSize. ExportCsv and CsvSize hand
 * over the same header and the same row writer, so the size measured and the file written come
 * from the same text.
 */
#include "resultwindow/TableExport.h"

#include <string>

namespace ventrolis {

namespace {

std::string CsvHeaderOf(const TResultTable& table, TExportFormat format) {
  const std::string_view mark = format == TExportFormat::CsvForExcel ? Utf8ByteOrderMark : std::string_view();
  return std::string(mark) + std::string(table.Columns()) + "\r\n";
}

// The function returned holds the table by reference, so the table must outlive it.
std::function<void(std::string&, std::uint64_t)> CsvRowsOf(const TResultTable& table) {
  return [&table](std::string& out, std::uint64_t i) {
    table.AppendFields(out, static_cast<std::size_t>(i));
    out += "\r\n";
  };
}

}  // namespace

TExportResult ExportCsv(const TResultTable& table, TExportFormat format, const QString& path,
                        const std::function<bool(std::uint64_t)>& keepGoing) {
  return ExportTable(path, CsvHeaderOf(table, format), table.RowCount(), CsvRowsOf(table), keepGoing);
}

FileSize CsvSize(const TResultTable& table, TExportFormat format) {
  return MeasuredSize(CsvHeaderOf(table, format), table.RowCount(), CsvRowsOf(table));
}

}  // namespace ventrolis
