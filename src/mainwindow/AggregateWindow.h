// The aggregation window: a list of addresses, networks and ranges, typed,
// pasted or read from a file, summarised exactly into the summary window or
// covered by one network. The work runs on a thread of its own, its progress
// shown with « Annuler » when it lasts.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "address/Aggregate.h"
#include "forms/Controls.h"
#include "forms/Prompts.h"

class QThread;

namespace ventrolis {

class TResultWindow;

// That line of the box (from 1) selected and the box focused.
void SelectLineOf(QPlainTextEdit* box, std::uint64_t line);

// What one job found: a bad line, or the entries' summary or cover.
struct TEntryJobResult {
  std::optional<BadEntryLine> bad;
  std::size_t entries = 0;
  std::vector<Prefix> blocks;  // the exact summary
  std::optional<Cover> cover;
};

enum class TEntryJobKind { Summary, Cover };

// Reads the text and computes on a thread of its own; the text is the job's copy.
class TEntryJob : public QObject {
  Q_OBJECT
 public:
  TEntryJob(std::string text, TEntryJobKind kind);
  ~TEntryJob() override;
  void Start();
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }
  std::uint64_t TextBytes() const { return text_.size(); }
  std::uint64_t BytesRead() const { return read_; }
  TEntryJobResult& Result() { return result_; }

 signals:
  void Finished();

 private:
  void Run();
  const std::string text_;
  const TEntryJobKind kind_;
  std::unique_ptr<QThread> thread_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<std::size_t> read_ = 0;
  TEntryJobResult result_;
};

class TAggregateWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TAggregateWindow(QWidget* parent = nullptr);
  ~TAggregateWindow() override;
  // Brings the window forward, centred the first time.
  void ShowWindow();
  void OpenFile();
  void Summarize() { StartJob(TEntryJobKind::Summary); }
  void ShowCover() { StartJob(TEntryJobKind::Cover); }
  bool Working() const { return job_ != nullptr; }
  TResultWindow* SummaryWindow() const { return summaryWindow_; }

 private:
  // What the window's handlers are bound to; see forms/Handlers.h.
  QObject handlerContext_;
  void StartJob(TEntryJobKind kind);
  void EndJob();
  void ShowSummary(const TEntryJobResult& result);

  QPlainTextEdit* MemoEntries;
  TButton *BOpen, *BSummarize, *BCover;
  TLabel* LCover;
  TResultWindow* summaryWindow_ = nullptr;
  TEntryJob* job_ = nullptr;
  TEntryJobKind jobKind_ = TEntryJobKind::Summary;
  std::unique_ptr<TProgress> progress_;
  bool shownBefore_ = false;
};

}  // namespace ventrolis
