// The modal questions of the windows: a file to save to, a line of text, and
// the progress of a long task with its "Annuler" button. Tests replace the
// first two with scripted answers so that no dialog ever blocks them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ventrolis {

// The user's choice in a save dialog; an empty path when cancelled.
struct TSaveChoice {
  QString path;
  QString filter;  // the chosen entry of the filters, e.g. "Texte (*.txt)"
};

TSaveChoice PromptSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                           const QStringList& filters);
using SaveFileHandler =
    std::function<TSaveChoice(const QString& title, const QString& suggestedName, const QStringList& filters)>;
// Replaces the dialog; an empty function restores it.
void SetSaveFileHandler(SaveFileHandler handler);

// Asks for one line of text, prefilled with value; false when cancelled.
bool InputQuery(QWidget* parent, const QString& title, const QString& prompt, QString& value);
using InputQueryHandler = std::function<bool(const QString& title, const QString& prompt, QString& value)>;
void SetInputQueryHandler(InputQueryHandler handler);

// A window-modal progress dialog that appears only when the task lasts longer
// than the delay; Step lets the windows repaint and answer.
class TProgress {
 public:
  TProgress(QWidget* parent, const QString& label, int maximum);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;
  // False once the user pressed "Annuler".
  bool Step(int value);

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

// How long a task runs before its progress dialog appears (500 ms).
void SetProgressDelay(int milliseconds);

}  // namespace ventrolis
