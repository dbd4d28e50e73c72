// The aggregation window: a list of addresses, networks and ranges of both
// families, typed, pasted or read from files, summarised exactly into the
// summary window or covered by one network per family. Reading a file and the
// work run on a thread of their own, their progress shown with « Annuler »
// when they last; memory running out there leaves the window as it was.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "address/aggregate/Aggregate.h"
#include "aggregatewindow/EntryFile.h"
#include "forms/Controls.h"
#include "forms/JobRunner.h"

namespace ventrolis {

class TResultWindow;

enum class TEntryJobKind { Summary, Cover };

// What the work on the entries found: a bad line, or their summary or cover.
struct TEntryJobResult {
  TEntryJobKind kind = TEntryJobKind::Summary;
  std::optional<BadEntryLine> bad;
  std::uint64_t entries = 0;
  std::vector<Prefix> blocks;  // the exact summary, IPv4
  std::vector<Prefix6> blocks6;
  std::optional<Cover> cover;  // the covering network of each family present
  std::optional<Cover6> cover6;
};

// The box's text read, with the entries of the files held beside it, then
// summarised or covered; keepGoing(bytes of the text read) between pieces.
TEntryJobResult WorkOnEntries(const std::string& text, const EntryUnion* held, TEntryJobKind kind,
                              const KeepGoing& keepGoing);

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
  bool Working() const { return jobs_.Busy(); }
  std::uint64_t HeldEntries() const { return held_ ? held_->Entries() : 0; }
  TResultWindow* SummaryWindow() const { return summaryWindow_; }

 private:
  // What the window's handlers are bound to; see forms/Handlers.h.
  QObject handlerContext_;
  void StartEntryJob(TEntryJobKind kind);
  void EndEntryJob(TJob<TEntryJobResult>& job);
  void EndFileRead(TJob<TEntryFile>& job, const QString& path);
  void AddToBox(const QString& text);
  void HoldEntries(EntryUnion entries, const QString& fileName);
  void WriteCover(const TEntryJobResult& result);
  void ShowSummary(TEntryJobResult& result);

  QPlainTextEdit* MemoEntries;
  TButton *BOpen, *BSummarize, *BCover, *BDropFiles, *BClose;
  TLabel *LCover, *LFiles;
  TResultWindow* summaryWindow_ = nullptr;
  TJobRunner jobs_{*this};
  // The entries of files too long for the box, and how many files gave them;
  // shared with a job under way, which reads them only.
  std::shared_ptr<const EntryUnion> held_;
  int heldFiles_ = 0;
  QString heldFileName_;
  bool shownBefore_ = false;
};

}  // namespace ventrolis
