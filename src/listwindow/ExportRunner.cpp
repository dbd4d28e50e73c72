/*
 * Run takes an export from the save dialog through the checks to a worker job, and End receives
 * the finished job and turns its outcome into a message box or a status line. The job runner is
 * the state that Run and ConfirmQuit share: while it is busy, no second export starts and quitting
 * asks first.
 */
#include "listwindow/ExportRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <memory>

#include "forms/Dialogs.h"
#include "forms/FrenchNumbers.h"
#include "forms/Prompts.h"
#include "listwindow/ExportCheck.h"
#include "listwindow/ListTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::ListWindow;

// The suffix wins over the filter: "plan.TXT" gives text even under the Excel filter. Any other
// suffix gives CSV, and the filter then decides only about the byte-order mark.
TExportFormat FormatOf(const TSaveChoice& choice) {
  if (QFileInfo(choice.path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
    return TExportFormat::Text;
  return choice.filter == T::CsvForExcelFilter ? TExportFormat::CsvForExcel : TExportFormat::Csv;
}

}  // namespace

TExportRunner::TExportRunner(QMainWindow& window, TExportTexts texts)
    : window_(window), texts_(std::move(texts)), jobs_(window) {}

void TExportRunner::Run(const QString& suggestedName, const QStringList& filters, const WorkOf& workOf) {
  if (jobs_.Busy()) return jobs_.RaiseProgress();
  const TSaveChoice choice = PromptSaveFile(&window_, texts_.dialogTitle, suggestedName, filters);
  if (choice.path.isEmpty()) return;
  TExportWork work = workOf(FormatOf(choice), choice.path);
  if (!ExportMayStart(choice.path, work.rows, work.size)) return;
  // The path is captured by value because Run returns, and its choice is gone, before End is
  // called.
  jobs_.Start(std::make_unique<TJob<TExportResult>>(work.rows, std::move(work.write)), texts_.progress,
              std::function<void(TJob<TExportResult>&)>(
                  [this, path = choice.path](TJob<TExportResult>& job) { End(job, path); }));
}

void TExportRunner::End(TJob<TExportResult>& job, const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const TExportResult& result = job.Value();
  if (job.OutOfMemory() || result.outcome == TExportOutcome::Failed) {
    MessageDlg(texts_.failed(shown, job.OutOfMemory() ? T::OutOfMemory : result.reason), TMsgDlgType::mtError, mbOK);
    return;
  }
  if (result.outcome != TExportOutcome::Written) return;
  // Only a written file changes the remembered folder; a cancelled or failed export leaves it.
  RememberSaveFolder(path);
  window_.statusBar()->showMessage(
      texts_.written(shown, FrenchFileSize(static_cast<std::uint64_t>(QFileInfo(path).size()))));
}

bool TExportRunner::ConfirmQuit() {
  if (!jobs_.Busy()) return true;
  if (MessageDlg(T::AbandonExportAndQuit, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) return false;
  jobs_.Release();
  return true;
}

}  // namespace ventrolis
