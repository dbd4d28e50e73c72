// One job at a time for a window, its progress shown in a dialog of its own
// once it lasts; asked again while a job runs, the window brings the progress
// forward. The job is a child of the window: one left to end on its own (a
// write stalled on a hung disk, at quitting) goes with the window.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "forms/Prompts.h"
#include "forms/WorkerJob.h"

namespace ventrolis {

class TJobRunner {
 public:
  explicit TJobRunner(QObject& window) : window_(window) {}
  // Cancels the job under way and waits for it.
  ~TJobRunner() { Abandon(); }
  TJobRunner(const TJobRunner&) = delete;
  TJobRunner& operator=(const TJobRunner&) = delete;

  bool Busy() const { return job_ != nullptr; }
  // Starts the job, its progress labelled, « Annuler » cancelling it; once it
  // has ended, the progress goes first (it would hide a message), then
  // onEnd(job) runs on the window's thread, cancelled or not.
  template <class Result>
  void Start(std::unique_ptr<TJob<Result>> job, const QString& label, std::function<void(TJob<Result>&)> onEnd) {
    TJob<Result>& typed = *job;
    StartJob(std::move(job), label, [&typed, onEnd = std::move(onEnd)] { onEnd(typed); });
  }
  void RaiseProgress();
  // Cancels the job under way without waiting: its end is never told, and it
  // goes with the window.
  void Release();
  // Cancels the job under way and waits for it.
  void Abandon();

 private:
  void StartJob(std::unique_ptr<TWorkerJob> job, const QString& label, std::function<void()> onEnd);

  QObject& window_;
  TWorkerJob* job_ = nullptr;  // a child of the window, while it runs
  std::unique_ptr<TProgress> progress_;
};

}  // namespace ventrolis
