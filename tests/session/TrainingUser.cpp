// The user in the training window: a new series now and then, an exercise
// answered with some fields right (in one of the forms they accept) and the
// others wrong (a known mistake when the field has one), marked by a click or
// Ctrl+Entrée, then the next exercise, and the window closed.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "User.h"
#include "address/training/AnswerText.h"
#include "trainingwindow/ExercisePanel.h"
#include "trainingwindow/SeriesSettings.h"
#include "trainingwindow/TrainingWindow.h"

namespace session_fuzz {

namespace {

using ventrolis::training::Field;
using ventrolis::training::Notation;

// The key in a form its field accepts, chosen by the bits given.
std::string RightForm(const Field& field, quint32 bits) {
  switch (bits % 3) {
    case 1:
      return "  " + field.answer + " ";
    case 2:
      if (field.notation == Notation::Address && field.answer != ventrolis::training::NoneAnswer)
        return ventrolis::training::DottedBits(*ventrolis::training::ReadAddressText(field.answer));
      return field.answer;
    default:
      return field.answer;
  }
}

// A tab would leave the field: the text without it.
std::string WrongForm(const Field& field, const Action& a, std::size_t i) {
  if (!field.mistakes.empty()) return field.mistakes[i % field.mistakes.size()].value;
  return QString(a.text).remove(QLatin1Char('\t')).toStdString();
}

// Each character as a key press carrying it, any character a keyboard may send.
void TypeInto(QLineEdit* entry, const QString& text) {
  QTest::mouseClick(entry, Qt::LeftButton);
  entry->selectAll();
  QTest::keyClick(entry, Qt::Key_Delete);
  for (const QChar ch : text) {
    const Qt::Key key = ch.isDigit() ? static_cast<Qt::Key>(Qt::Key_0 + ch.digitValue()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, entry, key, QString(ch), Qt::NoModifier);
  }
}

}  // namespace

void User::Train(const Action& a) {
  ShowPageOf("BTraining");
  QTest::mouseClick(f()->window->findChild<QPushButton*>("BTraining"), Qt::LeftButton);
  auto* window = f()->window->findChild<ventrolis::TTrainingWindow*>();
  if (!window || !window->isVisible()) return checks_.Fail("« Entraînement… » opened no training window");
  // Its keys are its own once it is the active window; the offscreen
  // platform may leave another side window active at first, as no window
  // manager hands the activation over.
  if (!QTest::qWaitFor(
          [window] {
            if (QApplication::activeWindow() != window) window->activateWindow();
            return QApplication::activeWindow() == window;
          },
          2000))
    return checks_.Fail(
        QString("the training window never became active: active %1, visible %2, modal %3, focus %4")
            .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : "none")
            .arg(window->isVisible())
            .arg(QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName() : "none")
            .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"));
  if (a.target & TrainingNewSeries) {
    ventrolis::TSeriesSettings* settings = window->Settings();
    settings->Seed->setText(QString::number(a.listRow % 100000));
    settings->Level->setCurrentIndex(std::min((a.target >> TrainingLevelShift) & 3, 2));
    QTest::mouseClick(settings->NewSeries, Qt::LeftButton);
    checks_.TrainingSeriesMade();
  }
  const ventrolis::training::Exercise& exercise = window->Series()[window->Current()];
  const auto rows = window->Panel()->ShownRows();
  std::vector<std::string> typed;
  for (std::size_t i = 0; i < exercise.fields.size(); ++i) {
    const bool right = (a.key >> (i % 8)) & 1;
    typed.push_back(right ? RightForm(exercise.fields[i], a.listRow >> (i % 32)) : WrongForm(exercise.fields[i], a, i));
    TypeInto(rows[i].entry, QString::fromStdString(typed.back()));
  }
  if (a.target & TrainingByKey)
    QTest::keyClick(rows.back().entry, Qt::Key_Return, Qt::ControlModifier);
  else
    QTest::mouseClick(window->findChild<QPushButton*>("BCheck"), Qt::LeftButton);
  checks_.CheckTraining(*window, typed);
  if (a.target & TrainingNext) QTest::mouseClick(window->findChild<QPushButton*>("BNext"), Qt::LeftButton);
  QTest::mouseClick(window->findChild<QPushButton*>("BClose"), Qt::LeftButton);
}

}  // namespace session_fuzz
