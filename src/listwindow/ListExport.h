// Rows as lines of text: the clipboard's format and the CSV file's, and the
// export of a whole list to a file that appears only when complete.
#pragma once

#include <QFileDevice>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "address/rows/ExportSize.h"
#include "address/rows/RowText.h"

namespace ventrolis {

class TListRows;

// CSV for Excel is CSV after a UTF-8 byte-order mark: without it, Excel on a
// French Windows reads the file as cp1252 (« NÂ° »).
enum class TExportFormat { Csv, CsvForExcel, Text };

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

enum class TExportOutcome { Written, Cancelled, Failed };

struct TExportResult {
  TExportOutcome outcome;
  QString reason;  // why it failed, in French
};

// Writes one chunk of an export, on the export's thread; false when it failed
// (errno says why).
using ExportWriteHandler = std::function<bool(QFileDevice& file, const char* data, std::size_t size)>;
// Replaces how every export writes its chunks (tests: a disk that stalls); an
// empty function restores the plain write.
void SetExportWriteHandler(ExportWriteHandler handler);

// Rows written between two calls of keepGoing.
inline constexpr std::uint32_t ExportChunkRows = 16384;

// Writes every row of either family to path beside it and renames it there
// only when all is written, so a cancel or a failure leaves no partial file
// and an earlier file untouched. keepGoing(rows written) runs between chunks;
// false cancels.
TExportResult ExportRows(const TListRows& rows, TExportFormat format, const QString& path,
                         const std::function<bool(std::uint64_t)>& keepGoing);

// The size of the file ExportRows writes.
FileSize ExportSize(const TListRows& rows, TExportFormat format);
// A size with the bytes of the format's byte-order mark, if it has one.
FileSize WithByteOrderMark(FileSize size, TExportFormat format);

// The same for any table: header (its line end included, and the mark of the
// format), then each row that appendRow(text, i) appends with its line end;
// keepGoing(rows written) runs between chunks of ExportChunkRows rows.
TExportResult ExportTable(const QString& path, std::string_view header, std::uint64_t rowCount,
                          const std::function<void(std::string&, std::uint64_t)>& appendRow,
                          const std::function<bool(std::uint64_t)>& keepGoing);

}  // namespace ventrolis
