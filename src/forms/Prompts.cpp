/*
 * Puts each question to a handler when one is set, otherwise to a Qt dialog. A save name goes
 * through WithFilterSuffix as the dialog is accepted and again on the way out, which also covers
 * names a handler gave. The save and open dialogs start from one remembered folder, which
 * RememberSaveFolder writes to the settings. TProgress asks nothing: a timer in its dialog polls
 * the task's count for as long as the object lives.
 */
#include "forms/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include "forms/FileTypes.h"
#include "forms/Settings.h"

namespace ventrolis {

namespace {

// Built on the first call, so a handler can be set even while other static objects are being
// initialised. An empty function tests false, which selects the real dialog.
SaveFileHandler& SaveHandler() {
  static SaveFileHandler handler;
  return handler;
}

InputQueryHandler& InputHandler() {
  static InputQueryHandler handler;
  return handler;
}

int& ProgressDelay() {
  static int milliseconds = 500;
  return milliseconds;
}

const QString SaveFolderKey = QStringLiteral("export/dossier");

// Suffixes of "Fichier CSV (*.csv)" or "Listes (*.txt *.lst)", without their dot.
QStringList SuffixesOfFilter(const QString& filter) {
  // "Listes (*.txt *.lst)" gives txt, then lst; "*" and "*.*" match nothing, so such a filter adds
  // no suffix.
  static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
  QStringList suffixes;
  for (const QRegularExpressionMatch& match : pattern.globalMatch(filter)) suffixes << match.captured(1);
  return suffixes;
}

// Qt's dialog adds its default suffix only to names without a full stop, and
// "plan-10.0.0.0" has three: the name is given its suffix before the dialog
// looks for an existing file of that name.
class TSaveDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = name ? name->text() : QString();
    // A folder's name stays as typed, so that accepting it enters the folder rather than naming a
    // file.
    if (!typed.isEmpty() && !QFileInfo(directory().filePath(typed)).isDir())
      name->setText(WithFilterSuffix(typed, selectedNameFilter(), nameFilters()));
    QFileDialog::accept();
  }
};

// Qt's own dialog, so that file types are named by our provider, and sizes
// and dates written in the program's locale, in the open dialog as in the
// save dialogs. typeNames outlives the dialog.
void ShowOwnFileDetails(QFileDialog& dialog, TFileTypeNames& typeNames, const QStringList& filters) {
  // A native dialog would ignore the proxy model below, and would lack the name field TSaveDialog
  // looks for.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&typeNames);
  dialog.setProxyModel(new TLocalFileDetails(&dialog));
  dialog.setNameFilters(filters);
}

TSaveChoice RunSaveDialog(QWidget* parent, const QString& title, const QString& suggestedPath,
                          const QStringList& filters) {
  TSaveDialog dialog(parent, title);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  TFileTypeNames typeNames;
  ShowOwnFileDetails(dialog, typeNames, filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectNameFilter(filters.value(0));
  dialog.setDirectory(QFileInfo(suggestedPath).absolutePath());
  dialog.selectFile(QFileInfo(suggestedPath).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}

}  // namespace

// A suffix counts whichever filter lists it: with CSV chosen and "*.txt" also offered, "a.txt"
// stays. The size test wants something before the full stop, so a bare ".csv" becomes ".csv.csv".
// A path already completed comes back unchanged.
QString WithFilterSuffix(const QString& path, const QString& chosenFilter, const QStringList& filters) {
  const QString name = QFileInfo(path).fileName();
  for (const QString& filter : filters)
    for (const QString& suffix : SuffixesOfFilter(filter))
      if (name.endsWith(u'.' + suffix, Qt::CaseInsensitive) && name.size() > suffix.size() + 1) return path;
  const QStringList chosen = SuffixesOfFilter(chosenFilter);
  if (chosen.isEmpty()) return path;
  return (path.endsWith(u'.') ? path : path + u'.') + chosen.first();
}

QString LastSaveFolder() {
  const QString remembered = ProgramSettings().value(SaveFolderKey).toString();
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
  // A dialog given a folder that does not exist opens in the working folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberSaveFolder(const QString& savedPath) {
  ProgramSettings().setValue(SaveFolderKey, QFileInfo(savedPath).absolutePath());
}

TSaveChoice PromptSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                           const QStringList& filters) {
  const QString suggestedPath = QDir(LastSaveFolder()).filePath(suggestedName);
  TSaveChoice choice = SaveHandler() ? SaveHandler()(title, suggestedPath, filters)
                                     : RunSaveDialog(parent, title, suggestedPath, filters);
  // An empty path means cancelled and must stay so: with the filter "Texte (*.txt)" it would come
  // out as ".txt" and pass for a choice.
  if (!choice.path.isEmpty()) choice.path = WithFilterSuffix(choice.path, choice.filter, filters);
  return choice;
}

void SetSaveFileHandler(SaveFileHandler handler) { SaveHandler() = std::move(handler); }

namespace {

OpenFileHandler& OpenHandler() {
  static OpenFileHandler handler;
  return handler;
}

QString RunOpenDialog(QWidget* parent, const QString& title, const QStringList& filters) {
  QFileDialog dialog(parent, title, LastSaveFolder());
  dialog.setObjectName(QStringLiteral("OpenDialog"));
  TFileTypeNames typeNames;
  ShowOwnFileDetails(dialog, typeNames, filters);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString PromptOpenFile(QWidget* parent, const QString& title, const QStringList& filters) {
  if (OpenHandler()) return OpenHandler()(title, filters);
  return RunOpenDialog(parent, title, filters);
}

void SetOpenFileHandler(OpenFileHandler handler) { OpenHandler() = std::move(handler); }

// When the dialog is cancelled, value is left as it was. An empty line accepted with OK still
// returns true, so a caller that needs some text must test for it.
bool InputQuery(QWidget* parent, const QString& title, const QString& prompt, QString& value) {
  if (InputHandler()) return InputHandler()(title, prompt, value);
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(value);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Annuler"));
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.textValue();
  return true;
}

void SetInputQueryHandler(InputQueryHandler handler) { InputHandler() = std::move(handler); }

namespace {
// The bar counts in int, too narrow for a 64-bit total, so progress is scaled to thousandths.
constexpr int ProgressSteps = 1000;
}

TProgress::TProgress(const QString& label, std::uint64_t total, std::function<std::uint64_t()> done,
                     std::function<void()> onCancel)
    : dialog_(std::make_unique<QProgressDialog>(label, QStringLiteral("Annuler"), 0, ProgressSteps)) {
  dialog_->setObjectName(QStringLiteral("Progress"));
  dialog_->setWindowTitle(QApplication::applicationName());
  dialog_->setWindowModality(Qt::NonModal);
  dialog_->setMinimumDuration(ProgressDelay());
  // With both off, reaching the maximum neither resets nor hides the dialog, which stays until it
  // is cancelled or the TProgress goes.
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(), std::move(onCancel));
  // A total not known (a pipe's length): the bar only shows that work goes on.
  if (total == 0) dialog_->setRange(0, 0);
  dialog_->setValue(0);
  // A child of the dialog: it stops with it, before the task it reads goes.
  auto* timer = new QTimer(dialog_.get());
  timer->setInterval(50);
  // done is called on the dialog's thread while the task counts on another, so it must be fit to
  // be read from there. Capturing this relies on TProgress never being copied or moved.
  QObject::connect(timer, &QTimer::timeout, dialog_.get(), [this, total, done = std::move(done)] {
    // Multiplied first, as integer division drops the fraction: 3 of 8 gives 3000 / 8 = 375, where
    // 3 / 8 would give 0.
    if (total > 0) dialog_->setValue(static_cast<int>(done() * ProgressSteps / total));
  });
  timer->start();
}

TProgress::~TProgress() = default;

// A dialog still waiting for its delay, or already cancelled, is not brought up by this.
void TProgress::Raise() {
  if (!dialog_->isVisible()) return;
  dialog_->raise();
  dialog_->activateWindow();
}

void SetProgressDelay(int milliseconds) { ProgressDelay() = milliseconds; }

}  // namespace ventrolis
