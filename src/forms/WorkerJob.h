// Work on a thread of its own, which the window that started it learns the
// end of through its event loop: an export, a file read, a long computation.
// The windows go on answering meanwhile; the work looks at a cancel between
// its pieces, and memory running out ends it as a failure of its own, the
// program and what the work was given untouched.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QThread;

namespace ventrolis {

// Called by a work between its pieces with how far it is (out of the job's
// total); false once the job is cancelled.
using KeepGoing = std::function<bool(std::uint64_t done)>;

class TWorkerJob : public QObject {
  Q_OBJECT
 public:
  // total: what Done() counts up to, 0 when not known (a pipe's length).
  explicit TWorkerJob(std::uint64_t total);
  ~TWorkerJob() override;

  void Start();
  // The work stops at its next piece.
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }
  // The work ran out of memory: what it made is gone.
  bool OutOfMemory() const { return outOfMemory_; }
  std::uint64_t Total() const { return total_; }
  std::uint64_t Done() const { return done_; }

 signals:
  // In the thread that created the job, once its thread has ended.
  void Finished();

 protected:
  // Cancels and waits for the thread. Each kind of job calls it from its own
  // destructor: its work and its result must outlive the thread.
  void Stop();

 private:
  // On the job's thread.
  virtual void Run(const KeepGoing& keepGoing) = 0;

  const std::uint64_t total_;
  std::unique_ptr<QThread> thread_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<bool> outOfMemory_ = false;
  std::atomic<std::uint64_t> done_ = 0;
};

// A job whose work makes a Result, read once the job has finished.
template <class Result>
class TJob : public TWorkerJob {
 public:
  using Work = std::function<Result(const KeepGoing& keepGoing)>;
  TJob(std::uint64_t total, Work work) : TWorkerJob(total), work_(std::move(work)) {}
  ~TJob() override { Stop(); }
  Result& Value() { return result_; }

 private:
  void Run(const KeepGoing& keepGoing) override { result_ = work_(keepGoing); }
  Work work_;
  Result result_{};
};

}  // namespace ventrolis
