// The modal questions of the windows: a file to save to, a line of text, and
// the progress of a long task with its "Annuler" button. Tests replace the
// first two with scripted answers so that no dialog ever blocks them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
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

// Opens in the folder of the last file saved (RememberSaveFolder), kept
// across runs, else in the user's documents, else in the home folder; never
// in the working folder, which is the program's own when it was started from
// its sources. The path chosen has its suffix (WithFilterSuffix) before the
// dialog checks it, so that replacing an existing file is always asked about.
TSaveChoice PromptSaveFile(QWidget* parent, const QString& title, const QString& suggestedName,
                           const QStringList& filters);
// The handler is given the suggested path: the folder and the name.
using SaveFileHandler =
    std::function<TSaveChoice(const QString& title, const QString& suggestedPath, const QStringList& filters)>;
// Replaces the dialog; an empty function restores it.
void SetSaveFileHandler(SaveFileHandler handler);
// The path with the chosen filter's first suffix added, unless its name
// already ends with a suffix one of the filters lists: "plan-10.0.0.0" gives
// "plan-10.0.0.0.csv", "plan." gives "plan.csv", "liste.TXT" stays.
QString WithFilterSuffix(const QString& path, const QString& chosenFilter, const QStringList& filters);
QString LastSaveFolder();
// Called once a file is written: a folder where saving failed is not offered again.
void RememberSaveFolder(const QString& savedPath);

// A file to read, opened in the folder of the last file saved; empty when cancelled.
QString PromptOpenFile(QWidget* parent, const QString& title, const QStringList& filters);
using OpenFileHandler = std::function<QString(const QString& title, const QStringList& filters)>;
void SetOpenFileHandler(OpenFileHandler handler);

// Asks for one line of text, prefilled with value; false when cancelled.
bool InputQuery(QWidget* parent, const QString& title, const QString& prompt, QString& value);
using InputQueryHandler = std::function<bool(const QString& title, const QString& prompt, QString& value)>;
void SetInputQueryHandler(InputQueryHandler handler);

// The progress of a task running on another thread, in a dialog of its own
// that appears only when the task lasts longer than the delay. It is a window
// of its own, not modal: the windows go on answering, and hiding the one that
// started the task does not hide its progress.
// It reads how far the task is (done out of total) every 50 ms; a total of 0,
// not known, shows a bar that only moves.
class TProgress {
 public:
  TProgress(const QString& label, std::uint64_t total, std::function<std::uint64_t()> done,
            std::function<void()> onCancel);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;
  void Raise();

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

// How long a task runs before its progress dialog appears (500 ms).
void SetProgressDelay(int milliseconds);

}  // namespace ventrolis
