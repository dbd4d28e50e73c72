#include "listwindow/ExportJob.h"

#include <QThread>

namespace ventrolis {

TExportJob::TExportJob(std::shared_ptr<const TListRows> rows, TExportFormat format, const QString& path)
    : rows_(std::move(rows)), format_(format), path_(path) {}

TExportJob::~TExportJob() { Abandon(); }

void TExportJob::Start() {
  thread_.reset(QThread::create([this] {
    result_ = ExportRows(*rows_, format_, path_, [this](std::uint64_t written) {
      rowsWritten_ = written;
      return !cancelled_;
    });
  }));
  // Queued to this object's thread: the result is read once the writing thread is done with it.
  connect(
      thread_.get(), &QThread::finished, this, [this] { emit Finished(result_); }, Qt::QueuedConnection);
  thread_->start();
}

void TExportJob::Abandon() {
  Cancel();
  if (thread_) thread_->wait();
}

}  // namespace ventrolis
