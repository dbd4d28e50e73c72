/*
 * Turns rows into a file through QSaveFile, which writes to a temporary file and puts it in place
 * at commit. ExportRows takes its lines from a TListRows through a buffer of fixed size, while
 * ExportTable lets a callback append rows to a growing string; both write a chunk, report the rows
 * done, and stop if told to. Each system step is preceded by clearing errno, so that ReasonOf
 * explains that step and not an earlier one.
 */
#include "listwindow/ListExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "listwindow/ListRows.h"
#include "listwindow/ListTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::ListWindow;

// The system's reason in French for the errors a user can meet; Qt's own text
// for the others. A folder that exists but takes no new file (/proc, /sys)
// answers "no such file" too: the reason then says which it is.
QString ReasonOf(int error, const QFileDevice& file, const QString& path) {
  switch (error) {
    case EACCES:
    case EPERM:
      return T::PermissionDenied;
    case EISDIR:
      return T::IsFolder;
    case ENOSPC:
      return T::DiskFull;
    case EFBIG:
      return T::FileTooLarge;
    case EDQUOT:
      return T::QuotaExceeded;
    case EROFS:
      return T::ReadOnlyFileSystem;
    case ENOENT:
    case ENOTDIR:
      return QFileInfo(path).absoluteDir().exists() ? T::NoFileCanBeCreated : T::FolderNotFound;
    case ENAMETOOLONG:
      return T::NameTooLong;
    case EIO:
      return T::InputOutputError;
    default:
      // An error of 0 also lands here: Qt refused without the system setting errno.
      return file.errorString();
  }
}

// The reason is built before cancelWriting, while the file still describes the step that failed.
// Once cancelled, the temporary file is discarded and the target stays as it was.
TExportResult Failure(int error, QSaveFile& file, const QString& path) {
  TExportResult result{TExportOutcome::Failed, ReasonOf(error, file, path)};
  file.cancelWriting();
  return result;
}

// One handler for the whole process, created on first use. Exporting threads read it without a
// lock, so it must be set while no export is writing.
ExportWriteHandler& WriteHandler() {
  static ExportWriteHandler handler;
  return handler;
}

bool WriteAll(QSaveFile& file, const char* data, std::size_t size) {
  errno = 0;
  if (WriteHandler()) return WriteHandler()(file, data, size);
  // A short write counts as a failure, like an error.
  return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
}

}  // namespace

void SetExportWriteHandler(ExportWriteHandler handler) { WriteHandler() = std::move(handler); }

TExportResult ExportRows(const TListRows& rows, TExportFormat format, const QString& path,
                         const std::function<bool(std::uint64_t)>& keepGoing) {
  QSaveFile file(path);
  // QSaveFile refuses a folder without a system error to report.
  if (QFileInfo(path).isDir()) return {TExportOutcome::Failed, ReasonOf(EISDIR, file, path)};
  errno = 0;
  // Unbuffered makes each write reach the system at once, so a full disk shows up in the call
  // whose errno is read.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Failure(errno, file, path);
  const bool csv = format != TExportFormat::Text;
  const std::string_view mark = format == TExportFormat::CsvForExcel ? Utf8ByteOrderMark : std::string_view();
  const std::string_view header = csv ? rows.CsvHeader() : std::string_view();
  // The first chunk shares the buffer with the mark and the header, so their sizes are added to
  // the room for a full chunk of longest lines.
  std::vector<char> buffer(ExportChunkRows * rows.LineRoom() + mark.size() + header.size());
  char* out = std::copy(header.begin(), header.end(), std::copy(mark.begin(), mark.end(), buffer.data()));
  // The writer is obtained once for the whole file: the IPv6 list's CSV writer advances from row
  // to row, and a new one per chunk would start over.
  const TLineWriter writeLines = csv ? rows.CsvLines() : [&rows](char* at, std::uint64_t first, std::uint64_t end) {
    return rows.WriteTextLines(at, first, end);
  };
  for (std::uint64_t first = 0; first < rows.Count();) {
    // Taking the minimum of what remains keeps first + chunk from overflowing or passing the end:
    // 40000 rows end their chunks at 16384, 32768 and 40000.
    const std::uint64_t end = first + std::min<std::uint64_t>(ExportChunkRows, rows.Count() - first);
    out = writeLines(out, first, end);
    if (!WriteAll(file, buffer.data(), static_cast<std::size_t>(out - buffer.data())))
      return Failure(errno, file, path);
    out = buffer.data();
    first = end;
    // This also runs after the last chunk, so a cancel at that point still prevents the file from
    // appearing.
    if (!keepGoing(first)) {
      file.cancelWriting();
      return {TExportOutcome::Cancelled, {}};
    }
  }
  // True only when there were no rows: the mark and header are still in the buffer, and a CSV file
  // gets them all the same.
  if (out != buffer.data() && !WriteAll(file, buffer.data(), static_cast<std::size_t>(out - buffer.data())))
    return Failure(errno, file, path);
  errno = 0;
  if (!file.commit()) return {TExportOutcome::Failed, ReasonOf(errno, file, path)};
  return {TExportOutcome::Written, {}};
}

FileSize ExportSize(const TListRows& rows, TExportFormat format) {
  return format == TExportFormat::Text ? rows.TextSize() : WithByteOrderMark(rows.CsvSize(), format);
}

FileSize WithByteOrderMark(FileSize size, TExportFormat format) {
  if (format != TExportFormat::CsvForExcel) return size;
  // The mark is 3 bytes, added to both bounds: 100 to 120 bytes becomes 103 to 123.
  const U128 mark(Utf8ByteOrderMark.size());
  return {size.least + mark, size.most + mark};
}

TExportResult ExportTable(const QString& path, std::string_view header, std::uint64_t rowCount,
                          const std::function<void(std::string&, std::uint64_t)>& appendRow,
                          const std::function<bool(std::uint64_t)>& keepGoing) {
  QSaveFile file(path);
  if (QFileInfo(path).isDir()) return {TExportOutcome::Failed, ReasonOf(EISDIR, file, path)};
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Failure(errno, file, path);
  // The header travels with the first chunk. If there are no rows, the write after the loop sends
  // it alone.
  std::string chunk(header);
  for (std::uint64_t first = 0; first < rowCount;) {
    const std::uint64_t end = first + std::min<std::uint64_t>(ExportChunkRows, rowCount - first);
    for (std::uint64_t i = first; i < end; ++i) appendRow(chunk, i);
    if (!WriteAll(file, chunk.data(), chunk.size())) return Failure(errno, file, path);
    chunk.clear();
    first = end;
    if (!keepGoing(first)) {
      file.cancelWriting();
      return {TExportOutcome::Cancelled, {}};
    }
  }
  if (!chunk.empty() && !WriteAll(file, chunk.data(), chunk.size())) return Failure(errno, file, path);
  errno = 0;
  if (!file.commit()) return {TExportOutcome::Failed, ReasonOf(errno, file, path)};
  return {TExportOutcome::Written, {}};
}

}  // namespace ventrolis
