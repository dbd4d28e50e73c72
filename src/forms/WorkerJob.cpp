#include "forms/WorkerJob.h"

#include <QThread>
#include <new>

namespace ventrolis {

TWorkerJob::TWorkerJob(std::uint64_t total) : total_(total) {}

TWorkerJob::~TWorkerJob() { Stop(); }

// A work that runs out of memory gives back what it took as the exception
// unwinds it; the job then ends as any other, told as such.
void TWorkerJob::Start() {
  thread_.reset(QThread::create([this] {
    try {
      Run([this](std::uint64_t done) {
        done_ = done;
        return !cancelled_;
      });
    } catch (const std::bad_alloc&) {
      outOfMemory_ = true;
    }
  }));
  // Queued to this object's thread: the result is read once the working thread is done with it.
  connect(
      thread_.get(), &QThread::finished, this, [this] { emit Finished(); }, Qt::QueuedConnection);
  thread_->start();
}

void TWorkerJob::Stop() {
  Cancel();
  if (thread_) thread_->wait();
}

}  // namespace ventrolis
