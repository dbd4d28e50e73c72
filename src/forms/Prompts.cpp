#include "forms/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QProgressDialog>

namespace ventrolis {

namespace {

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

}  // namespace

TSaveChoice PromptSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                           const QStringList& filters) {
  if (SaveHandler()) return SaveHandler()(title, suggestedName, filters);
  TSaveChoice choice;
  choice.filter = filters.value(0);
  choice.path = QFileDialog::getSaveFileName(parent, title, QDir::current().filePath(suggestedName),
                                             filters.join(QStringLiteral(";;")), &choice.filter);
  return choice;
}

void SetSaveFileHandler(SaveFileHandler handler) { SaveHandler() = std::move(handler); }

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

TProgress::TProgress(QWidget* parent, const QString& label, int maximum)
    : dialog_(std::make_unique<QProgressDialog>(label, QStringLiteral("Annuler"), 0, maximum, parent)) {
  dialog_->setObjectName(QStringLiteral("Progress"));
  dialog_->setWindowTitle(QApplication::applicationName());
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(ProgressDelay());
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->setValue(0);
}

TProgress::~TProgress() = default;

bool TProgress::Step(int value) {
  dialog_->setValue(value);
  QCoreApplication::processEvents();
  return !dialog_->wasCanceled();
}

void SetProgressDelay(int milliseconds) { ProgressDelay() = milliseconds; }

}  // namespace ventrolis
