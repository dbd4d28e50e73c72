// The aggregation window: a list of addresses, networks and ranges of both
// families, typed, pasted or read from files, summarised exactly into the
// summary window or covered by one network per family. Reading a file and the work run on a thread of their
// own, their progress shown with « Annuler » when they last.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "address/aggregate/Aggregate.h"
#include "forms/Controls.h"
#include "forms/Prompts.h"

class QThread;

namespace ventrolis {

class TResultWindow;

// Work on a thread of its own, which the window learns the end of through its
// event loop. A job that ends is deleted by its window only: each kind's
// destructor cancels and waits, before its results go.
class TThreadJob : public QObject {
  Q_OBJECT
 public:
  ~TThreadJob() override;
  void Start();
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }
  // Bytes to go through, 0 while unknown (a pipe), and those gone through.
  std::uint64_t Total() const { return total_; }
  std::uint64_t Done() const { return done_; }

 signals:
  void Finished();

 protected:
  virtual void Run() = 0;
  // Cancels and waits for the thread.
  void Stop();
  std::atomic<bool> cancelled_ = false;
  std::atomic<std::uint64_t> total_ = 0;
  std::atomic<std::uint64_t> done_ = 0;

 private:
  std::unique_ptr<QThread> thread_;
};

// What one job found: a bad line, or the entries' summary or cover.
struct TEntryJobResult {
  std::optional<BadEntryLine> bad;
  std::size_t entries = 0;
  std::vector<Prefix> blocks;  // the exact summary, IPv4
  std::vector<Prefix6> blocks6;
  std::optional<Cover> cover;  // the covering network of each family present
  std::optional<Cover6> cover6;
};

enum class TEntryJobKind { Summary, Cover };

// The box's text (the job's copy) read, with the entries of the files held
// beside it, then summarised or covered.
class TEntryJob : public TThreadJob {
  Q_OBJECT
 public:
  TEntryJob(std::string text, std::shared_ptr<const MixedEntries> held, TEntryJobKind kind);
  ~TEntryJob() override { Stop(); }
  TEntryJobKind Kind() const { return kind_; }
  TEntryJobResult& Result() { return result_; }

 private:
  void Run() override;
  const std::string text_;
  const std::shared_ptr<const MixedEntries> held_;
  const TEntryJobKind kind_;
  TEntryJobResult result_;
};

// A file as the window takes it: its text when the box can show it, else its
// entries; or why it is refused.
struct TFileReadResult {
  enum class Outcome { Text, Entries, CannotRead, NotText, BadLine };
  Outcome outcome = Outcome::CannotRead;
  QString text;
  MixedEntries entries;
  std::optional<BadEntryLine> bad;
};

// Reads a file without ever blocking the window: a named pipe waits for its
// writer, and the wait is cancelled like the reading.
class TFileReadJob : public TThreadJob {
  Q_OBJECT
 public:
  explicit TFileReadJob(QString path);
  ~TFileReadJob() override { Stop(); }
  const QString& Path() const { return path_; }
  TFileReadResult& Result() { return result_; }

 private:
  void Run() override;
  const QString path_;
  TFileReadResult result_;
};

// Files of more lines or bytes than this are held as their entries, not shown
// in the box: its text costs hundreds of bytes a line.
inline constexpr std::uint64_t BoxLineLimit = 10000;
inline constexpr std::size_t BoxByteLimit = 4 << 20;

class TAggregateWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TAggregateWindow(QWidget* parent = nullptr);
  ~TAggregateWindow() override;
  // Brings the window forward, beside the main window the first time.
  // « Fermer », Escape and Ctrl+W hide it.
  void ShowWindow();
  void OpenFile();
  void Summarize() { StartEntryJob(TEntryJobKind::Summary); }
  void ShowCover() { StartEntryJob(TEntryJobKind::Cover); }
  // Forgets the entries of the files too long for the box.
  void DropHeldEntries();
  bool Working() const { return job_ != nullptr; }
  std::size_t HeldEntries() const { return held_ ? held_->ipv4.size() + held_->ipv6.size() : 0; }
  TResultWindow* SummaryWindow() const { return summaryWindow_; }

 private:
  // What the window's handlers are bound to; see forms/Handlers.h.
  QObject handlerContext_;
  void StartJob(TThreadJob* job, const QString& label);
  void StartEntryJob(TEntryJobKind kind);
  void EndJob();
  void EndEntryJob(TEntryJob& job);
  void EndFileRead(TFileReadJob& job);
  void AddToBox(const QString& text);
  void HoldEntries(MixedEntries entries, const QString& fileName);
  void WriteCover(const TEntryJobResult& result);
  void ShowSummary(const TEntryJobResult& result);

  QPlainTextEdit* MemoEntries;
  TButton *BOpen, *BSummarize, *BCover, *BDropFiles, *BClose;
  TLabel *LCover, *LFiles;
  TResultWindow* summaryWindow_ = nullptr;
  TThreadJob* job_ = nullptr;
  std::unique_ptr<TProgress> progress_;
  // The entries of files too long for the box, and how many files gave them.
  std::shared_ptr<const MixedEntries> held_;
  int heldFiles_ = 0;
  QString heldFileName_;
  bool shownBefore_ = false;
};

}  // namespace ventrolis
