/*
 * Runs one worker job as a child of the window, with job_ non-null exactly while the runner
 * follows one.
 */
#include "forms/JobRunner.h"

#include <utility>

#include "forms/ErrorHandler.h"

namespace ventrolis {

void TJobRunner::StartJob(std::unique_ptr<TWorkerJob> job, const QString& label, std::function<void()> onEnd) {
  job_ = job.release();
  job_->setParent(&window_);
  QObject::connect(job_, &TWorkerJob::Finished, &window_, [this, onEnd = std::move(onEnd)] {
    progress_.reset();
    // Cleared before onEnd runs, so that onEnd finds Busy() false and may start another job; the
    // ended one lives on until deleteLater, since onEnd reads it.
    TWorkerJob* ended = std::exchange(job_, nullptr);
    RunHandler(onEnd);
    ended->deleteLater();
  });
  TWorkerJob* started = job_;
  progress_ = std::make_unique<TProgress>(
      label, started->Total(), [started] { return started->Done(); }, [started] { started->Cancel(); });
  started->Start();
}

void TJobRunner::RaiseProgress() {
  if (progress_) progress_->Raise();
}

void TJobRunner::Release() {
  if (!job_) return;
  progress_.reset();
  QObject::disconnect(job_, &TWorkerJob::Finished, &window_, nullptr);
  std::exchange(job_, nullptr)->Cancel();
}

void TJobRunner::Abandon() {
  if (!job_) return;
  // The progress goes first because its callbacks hold the bare job pointer.
  progress_.reset();
  delete std::exchange(job_, nullptr);
}

}  // namespace ventrolis
