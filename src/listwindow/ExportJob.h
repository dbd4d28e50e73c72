// One export of a list on a thread of its own, over its own copy of the rows:
// the windows go on answering, and refilling or hiding the list changes
// nothing of the file being written.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

#include "listwindow/ListExport.h"
#include "listwindow/ListRows.h"

class QThread;

namespace ventrolis {

class TExportJob : public QObject {
  Q_OBJECT
 public:
  TExportJob(std::shared_ptr<const TListRows> rows, TExportFormat format, const QString& path);
  // Cancels the writing and waits for the thread: no partial file is left.
  ~TExportJob() override;

  void Start();
  // The thread stops after the chunk it is writing; the file is not created.
  void Cancel() { cancelled_ = true; }
  // Cancels, then waits for the thread to end.
  void Abandon();
  std::uint64_t RowsWritten() const { return rowsWritten_; }
  std::uint64_t RowCount() const { return rows_->Count(); }
  const QString& Path() const { return path_; }

 signals:
  // In the thread that created the job, once the thread has ended.
  void Finished(const ventrolis::TExportResult& result);

 private:
  const std::shared_ptr<const TListRows> rows_;
  const TExportFormat format_;
  const QString path_;
  std::unique_ptr<QThread> thread_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<std::uint64_t> rowsWritten_ = 0;
  TExportResult result_{TExportOutcome::Cancelled, {}};
};

}  // namespace ventrolis
