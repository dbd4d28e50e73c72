// The training window's marks against the core's marking of the same texts.
#include <QLabel>

#include "Checks.h"
#include "address/training/Marking.h"
#include "forms/FrenchNumbers.h"
#include "trainingwindow/ExercisePanel.h"
#include "trainingwindow/TrainingTexts.h"
#include "trainingwindow/TrainingWindow.h"

namespace session_fuzz {

namespace T = ventrolis::Texts::TrainingWindow;

// `typed` holds one text for each field of the current exercise, in field order. The call belongs
// after the marking and before the move to the next exercise, as `Current()` picks the exercise
// compared.
void Checks::CheckTraining(const ventrolis::TTrainingWindow& window, const std::vector<std::string>& typed) {
  ++checked.trainings;
  const auto& exercise = window.Series()[window.Current()];
  const ventrolis::training::ExerciseMark mark = ventrolis::training::Mark(exercise, typed);
  const auto rows = window.Panel()->ShownRows();
  // The counts are compared before the loop because its index reads the rows, the fields, the
  // marks and `typed` alike.
  if (rows.size() != exercise.fields.size()) return Fail("the training window shows the wrong number of fields");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString field = QString::fromStdString(exercise.fields[i].id);
    if (rows[i].entry->text() != QString::fromStdString(typed[i]))
      return Fail("training field " + field + " holds « " + rows[i].entry->text() + " », typed « " +
                  QString::fromStdString(typed[i]) + " »");
    if (rows[i].mark->text() != (mark.fields[i].right ? T::Right : T::Wrong))
      return Fail("training field " + field + " « " + QString::fromStdString(typed[i]) + " » marked " +
                  rows[i].mark->text());
    if (rows[i].diagnosis->text() != ventrolis::FrenchText(mark.fields[i].diagnosis))
      return Fail("training field " + field + " « " + QString::fromStdString(typed[i]) + " » says « " +
                  rows[i].diagnosis->text() + " »");
  }
  // The note must be visible exactly when the mark has one, so « visible » equal to « empty » is
  // the failure.
  if (window.Panel()->Note->isVisibleTo(&window) == mark.note.empty() ||
      window.Panel()->Note->text() != ventrolis::FrenchText(mark.note))
    return Fail("the training note is « " + window.Panel()->Note->text() + " »");
  // Stored under the exercise's index, so marking one again replaces its score instead of adding
  // to it. The right answers are summed over the exercises marked so far, the fields over the
  // whole series: 2 right in the first exercise of a series of 10 fields is 2/10.
  trainingScores_[window.Current()] = mark.Scored().right;
  int right = 0, asked = 0;
  for (const auto& [index, score] : trainingScores_) right += score;
  for (const auto& each : window.Series()) asked += static_cast<int>(each.fields.size());
  const QString expected = T::Score(QString::fromStdString(ventrolis::training::ScoreText(mark.Scored())),
                                    QStringLiteral("%1/%2").arg(right).arg(asked));
  const QString shown = window.findChild<QLabel*>("LScore")->text();
  if (shown != expected) Fail("the training score is « " + shown + " », not « " + expected + " »");
}

}  // namespace session_fuzz
