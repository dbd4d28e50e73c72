/*
 * Writes a result table as CSV on a worker thread. Start runs ExportCsv there; its callback
 * publishes the row count and reads the cancel flag through atomics, and a queued handler then
 * emits Finished from the job's own thread.
 */
#include "resultwindow/TableExportJob.h"

#include <QThread>

namespace ventrolis {

namespace {

std::string CsvHeaderOf(const TResultTable& table) { return std::string(table.Columns()) + "\r\n"; }

std::function<void(std::string&, std::uint64_t)> CsvRowsOf(const TResultTable& table) {
  return [&table](std::string& out, std::uint64_t i) {
    table.AppendFields(out, static_cast<std::size_t>(i));
    out += "\r\n";
  };
}

}  // namespace

TExportResult ExportCsv(const TResultTable& table, const QString& path,
                        const std::function<bool(std::uint64_t)>& keepGoing) {
  return ExportTable(path, CsvHeaderOf(table), table.RowCount(), CsvRowsOf(table), keepGoing);
}

FileSize CsvSize(const TResultTable& table) {
  return MeasuredSize(CsvHeaderOf(table), table.RowCount(), CsvRowsOf(table));
}

TTableExportJob::TTableExportJob(std::shared_ptr<const TResultTable> table, const QString& path)
    : table_(std::move(table)), path_(path) {}

// The worker uses this object's members, so it must end before they go. Cancelling first makes the
// next callback return false.
TTableExportJob::~TTableExportJob() {
  Cancel();
  if (thread_) thread_->wait();
}

void TTableExportJob::Start() {
  thread_.reset(QThread::create([this] {
    result_ = ExportCsv(*table_, path_, [this](std::uint64_t written) {
      rowsWritten_ = written;
      return !cancelled_;
    });
  }));
  // result_ needs no lock: it is read here only after the thread has finished writing it.
  connect(
      thread_.get(), &QThread::finished, this, [this] { emit Finished(result_); }, Qt::QueuedConnection);
  thread_->start();
}

}  // namespace ventrolis
