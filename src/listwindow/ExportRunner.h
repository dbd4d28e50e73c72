// The export of a window's rows, the same for every window that has one (the
// subnet list, the plan, the summary): the save dialog in the folder saved to
// last, the checks before a byte is written, the writing on a thread of its
// own with its progress; then the folder remembered and the file named with
// its size in the window's status line, or the failure told; at quitting,
// the question whether to abandon it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "address/rows/ExportSize.h"
#include "forms/JobRunner.h"
#include "forms/WorkerJob.h"
#include "listwindow/ListExport.h"

namespace ventrolis {

// What an export writes once its file is chosen: how many rows, the file's
// size for the checks, and the writing itself, run on the export's thread.
struct TExportWork {
  std::uint64_t rows = 0;
  FileSize size;
  std::function<TExportResult(const KeepGoing& keepGoing)> write;
};

// The texts of one window's export.
struct TExportTexts {
  QString dialogTitle;
  QString progress;
  std::function<QString(const QString& path, const QString& reason)> failed;
  // The status line once written: the path, the file's size in French units.
  std::function<QString(const QString& path, const QString& size)> written;
};

class TExportRunner {
 public:
  using WorkOf = std::function<TExportWork(TExportFormat format, const QString& path)>;
  TExportRunner(QMainWindow& window, TExportTexts texts);

  // One export at a time: asked again while one runs, its progress comes
  // forward. The name's suffix decides between CSV and text (the dialog gives
  // it the filter's when it has neither); CSV is for Excel when its filter was
  // chosen.
  void Run(const QString& suggestedName, const QStringList& filters, const WorkOf& workOf);
  bool Running() const { return jobs_.Busy(); }
  // True when the program may end: no export runs, or the user chose to
  // abandon it. The writing may be stalled on a hung disk: it is cancelled,
  // not waited for; it ends with the window, once the windows are off the
  // screen.
  bool ConfirmQuit();
  // Stops the export under way and waits for it: no file is written.
  void Abandon() { jobs_.Abandon(); }

 private:
  void End(TJob<TExportResult>& job, const QString& path);

  QMainWindow& window_;
  const TExportTexts texts_;
  TJobRunner jobs_;
};

}  // namespace ventrolis
