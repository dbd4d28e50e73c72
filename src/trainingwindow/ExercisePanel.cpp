/*
 * Shows an exercise as a column of reusable rows, takes the learner's answers from them and
 * displays the marking. Show fills the rows and sets shown_, the number of rows in use; Answers,
 * ShowMarks and FocusFirstField go by that count, so they follow a call to Show. The rows beyond
 * shown_ stay in rows_, hidden, for a later exercise with more fields.
 */
#include "trainingwindow/ExercisePanel.h"

#include <QVBoxLayout>

#include "forms/FrenchNumbers.h"
#include "trainingwindow/TrainingTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::TrainingWindow;

const QColor RightColor(0, 128, 0);
const QColor WrongColor(192, 0, 0);

QString QStr(const std::string& text) { return QString::fromStdString(text); }

// Plain text keeps Qt from reading a statement or a note that contains < or & as rich text.
QLabel* WrappedLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

TExercisePanel::TExercisePanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Heading = WrappedLabel("LHeading", this);
  QFont bold = Heading->font();
  bold.setBold(true);
  Heading->setFont(bold);
  Statement = WrappedLabel("LStatement", this);
  Statement->setFocusPolicy(Qt::StrongFocus);
  Statement->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("ScrollFields"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  fields_ = new QWidget(scroll_);
  // The rows from the top, the room left below them.
  auto* column = new QVBoxLayout(fields_);
  grid_ = new QGridLayout;
  grid_->setColumnStretch(3, 1);
  column->addLayout(grid_);
  column->addStretch(1);
  scroll_->setWidget(fields_);
  Note = WrappedLabel("LNote", this);
  layout->addWidget(Heading);
  layout->addWidget(Statement);
  layout->addWidget(scroll_, 1);
  layout->addWidget(Note);
}

void TExercisePanel::EnsureRows(std::size_t count) {
  while (rows_.size() < count) {
    const int at = static_cast<int>(rows_.size());
    const QByteArray number = QByteArray::number(at);
    Row row{new QLabel(fields_), new TTextEntry(fields_), new TLabel(QString(), fields_), new QLabel(fields_)};
    row.label->setObjectName(QString::fromLatin1("LField" + number));
    row.entry->setObjectName(QString::fromLatin1("EField" + number));
    row.mark->setObjectName(QString::fromLatin1("LMark" + number));
    row.diagnosis->setObjectName(QString::fromLatin1("LDiagnosis" + number));
    row.label->setBuddy(row.entry);
    // Room for about forty digits in the entry's own font.
    row.entry->setMinimumWidth(row.entry->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    row.diagnosis->setWordWrap(true);
    row.diagnosis->setTextFormat(Qt::PlainText);
    grid_->addWidget(row.label, at, 0);
    grid_->addWidget(row.entry, at, 1);
    grid_->addWidget(row.mark, at, 2);
    grid_->addWidget(row.diagnosis, at, 3);
    rows_.push_back(row);
  }
}

// Going from eight fields to three leaves eight rows in rows_, sets shown_ to 3 and hides rows 3
// to 7. Answers may be shorter than the fields, or empty: the entries without one are blanked,
// which also removes what was typed for the previous exercise.
void TExercisePanel::Show(const training::Exercise& exercise, const QString& heading,
                          const std::vector<std::string>& answers) {
  Heading->setText(heading);
  Statement->setText(FrenchText(exercise.statement));
  EnsureRows(exercise.fields.size());
  shown_ = exercise.fields.size();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const bool shown = i < shown_;
    for (QWidget* control : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.entry),
                             static_cast<QWidget*>(row.mark), static_cast<QWidget*>(row.diagnosis)})
      control->setVisible(shown);
    if (!shown) continue;
    const QString label = FrenchText(exercise.fields[i].label);
    row.label->setText(label + QStringLiteral("\u00A0:"));
    row.entry->setAccessibleName(label);
    row.entry->SetText(i < answers.size() ? QStr(answers[i]) : QString());
  }
  // Tab goes down the fields in their order.
  for (std::size_t i = 1; i < shown_; ++i) QWidget::setTabOrder(rows_[i - 1].entry, rows_[i].entry);
  // The rows are reused, so the marks of the previous exercise would otherwise still stand beside
  // the new fields.
  ClearMarks();
  scroll_->ensureVisible(0, 0);
}

// Stops at shown_, since hidden rows may still hold text typed for an earlier exercise.
std::vector<std::string> TExercisePanel::Answers() const {
  std::vector<std::string> answers;
  for (std::size_t i = 0; i < shown_; ++i) answers.push_back(rows_[i].entry->Text().toStdString());
  return answers;
}

// Pairs marks and rows by index and stops at the shorter of the two, so a row without a mark keeps
// what it had.
void TExercisePanel::ShowMarks(const training::ExerciseMark& mark) {
  for (std::size_t i = 0; i < shown_ && i < mark.fields.size(); ++i) {
    const Row& row = rows_[i];
    const training::FieldMark& field = mark.fields[i];
    const QString diagnosis = FrenchText(field.diagnosis);
    row.mark->SetCaption(field.right ? T::Right : T::Wrong);
    row.mark->SetFontColor(field.right ? RightColor : WrongColor);
    // The caption is a bare ✔ or ✘, so the accessible name gives the verdict in words.
    row.mark->setAccessibleName(field.right ? T::RightName : T::WrongName);
    row.diagnosis->setText(diagnosis);
    row.entry->setAccessibleDescription(field.right ? T::FieldRight() : T::FieldWrong(diagnosis));
  }
  Note->setText(FrenchText(mark.note));
  Note->setVisible(!mark.note.empty());
}

// Goes through the hidden rows too, so that none comes back later with an old mark. The colour is
// left as it is, because ShowMarks sets it again with each caption.
void TExercisePanel::ClearMarks() {
  for (const Row& row : rows_) {
    row.mark->SetCaption(QString());
    row.mark->setAccessibleName(QString());
    row.diagnosis->clear();
    row.entry->setAccessibleDescription(QString());
  }
  Note->clear();
  Note->hide();
}

// Does nothing before the first Show or for an exercise without fields, when rows_ may be empty.
void TExercisePanel::FocusFirstField() {
  if (shown_ > 0) FocusControl(rows_[0].entry);
}

}  // namespace ventrolis
