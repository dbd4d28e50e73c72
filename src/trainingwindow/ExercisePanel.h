// One exercise as the training window shows it: its heading and statement,
// a row a field (its label, the learner's entry, ✔ or ✘ and the mistake
// named beside it), and the note a plan valid under another convention gets.
// Rows are kept from one exercise to the next, so that showing one builds no
// control a plan's forty fields would cost.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>
#include <string>
#include <vector>

#include "address/training/Exercise.h"
#include "address/training/Marking.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"

namespace ventrolis {

class TExercisePanel : public QWidget {
  Q_OBJECT
 public:
  explicit TExercisePanel(QWidget* parent);

  void Show(const training::Exercise& exercise, const QString& heading, const std::vector<std::string>& answers);
  // The texts typed, one a field of the exercise shown.
  std::vector<std::string> Answers() const;
  // Each field's ✔ or ✘ and diagnosis, told to screen readers with the
  // field's description; the note under the fields.
  void ShowMarks(const training::ExerciseMark& mark);
  void ClearMarks();
  void FocusFirstField();

  struct Row {
    QLabel* label;
    TTextEntry* entry;
    TLabel* mark;
    QLabel* diagnosis;
  };
  // The rows of the exercise shown.
  std::vector<Row> ShownRows() const { return {rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(shown_)}; }

  QLabel* Heading;
  QLabel* Statement;
  QLabel* Note;

 private:
  void EnsureRows(std::size_t count);
  QWidget* fields_;
  QGridLayout* grid_;
  QScrollArea* scroll_;
  std::vector<Row> rows_;
  std::size_t shown_ = 0;
};

}  // namespace ventrolis
