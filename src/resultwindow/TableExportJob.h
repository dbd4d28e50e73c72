// The export of a result table on a thread of its own: the table is shared and
// never changed, so the windows go on answering and may show another one.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

#include "listwindow/ListExport.h"
#include "resultwindow/ResultTable.h"

class QThread;

namespace ventrolis {

class TTableExportJob : public QObject {
  Q_OBJECT
 public:
  TTableExportJob(std::shared_ptr<const TResultTable> table, const QString& path);
  // Cancels the writing and waits for the thread: no partial file is left.
  ~TTableExportJob() override;

  void Start();
  void Cancel() { cancelled_ = true; }
  std::uint64_t RowsWritten() const { return rowsWritten_; }
  std::uint64_t RowCount() const { return table_->RowCount(); }
  const QString& Path() const { return path_; }

 signals:
  // In the thread that created the job, once the thread has ended.
  void Finished(const ventrolis::TExportResult& result);

 private:
  const std::shared_ptr<const TResultTable> table_;
  const QString path_;
  std::unique_ptr<QThread> thread_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<std::uint64_t> rowsWritten_ = 0;
  TExportResult result_{TExportOutcome::Cancelled, {}};
};

// The table as the CSV file holds it: header, then every row, each line ended
// by CR LF.
TExportResult ExportCsv(const TResultTable& table, const QString& path,
                        const std::function<bool(std::uint64_t)>& keepGoing);
// The exact size of that file, made row by row: the tables are held in memory.
FileSize CsvSize(const TResultTable& table);

}  // namespace ventrolis
