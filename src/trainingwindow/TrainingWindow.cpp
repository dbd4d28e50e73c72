/*
 * Drives one series of exercises through three vectors of equal length, the exercises, the answers
 * typed and the marks given, all read at the index of the exercise shown. NewSeries fills the
 * three together and ShowExercise sets the index and redraws; checking, retrying and moving on
 * change the entries at that index. Typed text stays in the panel until KeepAnswers copies it
 * back, so code that marks, exports marks or moves on calls that first. The score line is worked
 * out again from the marks after each change.
 */
#include "trainingwindow/TrainingWindow.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QShortcut>
#include <QVBoxLayout>

#include "address/training/Series.h"
#include "address/training/StepWriters.h"
#include "address/training/Worksheet.h"
#include "forms/Accessible.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/FrenchNumbers.h"
#include "forms/Prompts.h"
#include "trainingwindow/ExercisePanel.h"
#include "trainingwindow/SeriesSettings.h"
#include "trainingwindow/TrainingTexts.h"
#include "trainingwindow/WorksheetFiles.h"

namespace ventrolis {

namespace {

namespace T = Texts::TrainingWindow;

// Gives the control back with its own class, so that creating, naming and storing it fit in one
// expression. The name is read as Latin-1.
template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// French typography for the core's texts in a page.
std::string SetFrench(std::string_view text) { return FrenchText(text).toStdString(); }

// Tests for Ctrl among the modifiers, not for Ctrl alone: Ctrl+Shift+→ counts too.
bool IsNextKey(const QKeyEvent* key) { return key->key() == Qt::Key_Right && (key->modifiers() & Qt::ControlModifier); }

}  // namespace

TTrainingWindow::TTrainingWindow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TrainingWindow"));
  setWindowTitle(T::Title);
  // Qt leaves this window out when it decides whether the last window has closed, so it does not
  // keep the program running by itself.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(SansSerifFont());
  ReadAsFrame(this);
  // Build comes before Connect, which uses the buttons and settings that Build creates.
  Build();
  Connect();
  resize(640, 640);
}

// Defined here because the header only declares TSeriesSettings: the unique_ptr needs the whole
// class to delete it.
TTrainingWindow::~TTrainingWindow() = default;

// Qt's default tab order follows the order of creation, so moving a creation line can change the
// keyboard's path even when the layout stays the same.
void TTrainingWindow::Build() {
  auto* layout = new QVBoxLayout(this);
  GBSeries = Named(new QGroupBox(T::SeriesGroup, this), "GBSeries");
  settings_ = std::make_unique<TSeriesSettings>(GBSeries);
  panel_ = Named(new TExercisePanel(this), "ExercisePanel");
  BCheck = Named(new TButton(T::Check, this), "BCheck");
  BSolution = Named(new TButton(T::ShowSolution, this), "BSolution");
  BRetry = Named(new TButton(T::Retry, this), "BRetry");
  BNext = Named(new TButton(T::Next, this), "BNext");
  LScore = Named(new QLabel(this), "LScore");
  // Keeps QLabel from guessing that a score text is rich text and reading it as markup.
  LScore->setTextFormat(Qt::PlainText);
  auto* answering = new QHBoxLayout;
  for (TButton* button : {BCheck, BSolution, BRetry, BNext}) answering->addWidget(button);
  answering->addWidget(LScore, 1, Qt::AlignRight);
  Solution = Named(new QTextBrowser(this), "Solution");
  Solution->setAccessibleName(T::SolutionName);
  // A click on a link must not make the browser leave the solution.
  Solution->setOpenLinks(false);
  Solution->hide();
  BExportSheet = Named(new TButton(T::ExportSheet, this), "BExportSheet");
  BExportMarks = Named(new TButton(T::ExportMarks, this), "BExportMarks");
  BClose = Named(new TButton(T::Close, this), "BClose");
  auto* closing = new QHBoxLayout;
  closing->addWidget(BExportSheet);
  closing->addWidget(BExportMarks);
  closing->addStretch(1);
  closing->addWidget(BClose);
  for (TButton* button : {BCheck, BSolution, BRetry, BNext, BExportSheet, BExportMarks, BClose, settings_->NewSeries})
    button->KeepCaptionRoom();
  layout->addWidget(GBSeries);
  // The panel and the solution share spare height equally; while the solution is hidden, the panel
  // takes it all.
  layout->addWidget(panel_, 2);
  layout->addLayout(answering);
  layout->addWidget(Solution, 2);
  layout->addLayout(closing);
}

// The shortcuts' handlers are tied to handlerContext_, a member, so Qt cuts those connections when
// it is destroyed, before the QWidget part of the window goes.
void TTrainingWindow::Connect() {
  settings_->NewSeries->OnClick = {handlerContext_, [this] { NewSeries(); }};
  BCheck->OnClick = {handlerContext_, [this] { CheckAnswers(); }};
  BSolution->OnClick = {handlerContext_, [this] { ShowSolution(); }};
  BRetry->OnClick = {handlerContext_, [this] { Retry(); }};
  BNext->OnClick = {handlerContext_, [this] { NextExercise(); }};
  BExportSheet->OnClick = {handlerContext_, [this] { ExportSheet(); }};
  BExportMarks->OnClick = {handlerContext_, [this] { ExportMarks(); }};
  BClose->OnClick = {handlerContext_, [this] { hide(); }};
  // The handler is copied into the connection, since the parameter is gone once this lambda
  // returns.
  const auto key = [this](const QKeySequence& sequence, auto handler) {
    connect(new QShortcut(sequence, this), &QShortcut::activated, &handlerContext_, [handler] { RunHandler(handler); });
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { CheckAnswers(); });
  // Qt tells the keypad's Enter from the main Return key, so both are bound.
  key(QKeySequence(Qt::CTRL | Qt::Key_Enter), [this] { CheckAnswers(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { NextExercise(); });
  // Hiding keeps the window and its series: the next ShowWindow finds the same exercise and
  // answers.
  for (const QKeySequence& sequence : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
    connect(new QShortcut(sequence, this), &QShortcut::activated, this, &QWidget::hide);
}

// Ctrl+→ moves a field's cursor by a word; here it is the next exercise's
// key, in the fields too.
bool TTrainingWindow::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends ShortcutOverride to the focused field before it tries shortcuts, and a field that
  // accepts it keeps the key. Ignoring the event and stopping it here leaves the key to the
  // QShortcut. The type is tested first because the cast holds only for key events.
  if (event->type() == QEvent::ShortcutOverride && IsNextKey(static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TTrainingWindow::ShowWindow() {
  // Placed once only, so that a position the user has chosen since is kept.
  if (!shownBefore_) PlaceBeside(this, parentWidget());
  shownBefore_ = true;
  if (series_.empty()) NewSeries();
  show();
  raise();
  activateWindow();
  // Runs even when the series was already there, so each call puts the cursor back in the first
  // field.
  panel_->FocusFirstField();
}

void TTrainingWindow::NewSeries() {
  const auto spec = settings_->Read();
  // Without a spec nothing is touched: the series on hand stays with its answers and marks.
  if (!spec) return;
  spec_ = *spec;
  series_ = training::MakeSeries(spec_);
  // Both vectors take the length of the series, so one index serves all three. ShowExercise then
  // reads element 0, which needs a series of at least one exercise.
  answers_.assign(series_.size(), {});
  marks_.assign(series_.size(), std::nullopt);
  ShowExercise(0);
}

// Taken from the spec the series was made with, not from the settings, which may have been changed
// since.
QString TTrainingWindow::SeedText() const { return QString::number(spec_.seed); }

// Needs an index below series_.size(). It does not save what the panel holds: a caller that wants
// those answers kept calls KeepAnswers before, while current_ still points at them.
void TTrainingWindow::ShowExercise(std::size_t index) {
  current_ = index;
  const training::Exercise& exercise = series_[index];
  const QString heading = T::Heading(QString::fromStdString(training::SeriesTitle(spec_)), exercise.number,
                                     static_cast<int>(series_.size()), FrenchText(training::NameOf(exercise.kind)));
  panel_->Show(exercise, heading, answers_[index]);
  // Done at every showing, so that the fields the panel has now are covered; Qt does not call a
  // filter twice for being installed twice.
  for (QLineEdit* entry : panel_->findChildren<QLineEdit*>()) entry->installEventFilter(this);
  if (marks_[index]) panel_->ShowMarks(*marks_[index]);
  Solution->hide();
  Solution->clear();
  BNext->setEnabled(index + 1 < series_.size());
  ShowScore();
  panel_->FocusFirstField();
}

void TTrainingWindow::KeepAnswers() {
  if (!series_.empty()) answers_[current_] = panel_->Answers();
}

void TTrainingWindow::CheckAnswers() {
  if (series_.empty()) return;
  KeepAnswers();
  const training::ExerciseMark mark = training::Mark(series_[current_], answers_[current_]);
  // Stored before ShowScore, which reads marks_.
  marks_[current_] = mark;
  panel_->ShowMarks(mark);
  ShowScore();
  // One text for a screen reader: the count, then each wrong field and why.
  const training::Score score = mark.Scored();
  QString told = T::Marked(score.right, score.asked);
  const training::Exercise& exercise = series_[current_];
  // The mark's fields are matched to the exercise's by position, so both lists must keep one
  // order.
  for (std::size_t i = 0; i < mark.fields.size(); ++i)
    if (!mark.fields[i].right)
      told += ' ' + T::MarkedField(FrenchText(exercise.fields[i].label), FrenchText(mark.fields[i].diagnosis));
  if (!mark.note.empty()) told += ' ' + FrenchText(mark.note) + '.';
  Announce(LScore, told);
}

void TTrainingWindow::ShowScore() {
  training::Score series{0, 0};
  // Every field of the series is counted as asked, marked or not: with ten exercises of four
  // fields and one marked with three right, the total is 3 out of 40.
  for (std::size_t i = 0; i < series_.size(); ++i) {
    series.asked += static_cast<int>(series_[i].fields.size());
    if (marks_[i]) series.right += marks_[i]->Scored().right;
  }
  const QString exercise = !series_.empty() && marks_[current_]
                               ? QString::fromStdString(training::ScoreText(marks_[current_]->Scored()))
                               : T::NotMarked;
  LScore->setText(T::Score(exercise, QString::fromStdString(training::ScoreText(series))));
}

void TTrainingWindow::ShowSolution() {
  if (series_.empty()) return;
  Solution->setHtml(QString::fromStdString(training::StepsHtml(series_[current_].solution, SetFrench)));
  Solution->show();
}

void TTrainingWindow::Retry() {
  if (series_.empty()) return;
  // Both entries are emptied before ShowExercise, which refills the panel from them; the
  // exercise's right answers also leave the series total.
  answers_[current_].clear();
  marks_[current_].reset();
  ShowExercise(current_);
}

void TTrainingWindow::NextExercise() {
  // Adding to the index instead of subtracting from the unsigned size keeps an empty series from
  // wrapping around. Ctrl+→ comes here even when BNext is disabled.
  if (current_ + 1 >= series_.size()) return;
  KeepAnswers();
  ShowExercise(current_ + 1);
}

void TTrainingWindow::ExportSheet() {
  if (series_.empty()) return;
  const TSaveChoice choice =
      PromptSaveFile(this, T::ExportSheetTitle, T::SheetFileName(SeedText()), {T::HtmlFilter, T::PdfFilter});
  if (choice.path.isEmpty()) return;
  const QString date = QLocale(QLocale::French).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
  const std::string html = training::WorksheetHtml(spec_, series_, date.toStdString(), SetFrench);
  // The path's ending decides the format, in capitals or not: "serie.PDF" gives a PDF, any other
  // ending HTML.
  const bool pdf = choice.path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
  const bool written = pdf ? WritePdf(choice.path, QString::fromStdString(html)) : WriteTextFile(choice.path, html);
  if (!written) {
    MessageDlg(T::CannotWrite(choice.path), TMsgDlgType::mtError, mbOK);
    return;
  }
  RememberSaveFolder(choice.path);
}

void TTrainingWindow::ExportMarks() {
  if (series_.empty()) return;
  // Takes in text typed but not yet checked, since the CSV is made from answers_ and not from
  // marks_.
  KeepAnswers();
  const TSaveChoice choice = PromptSaveFile(this, T::ExportMarksTitle, T::MarksFileName(SeedText()), {T::CsvFilter});
  if (choice.path.isEmpty()) return;
  if (!WriteTextFile(choice.path, training::MarksCsv(series_, answers_))) {
    MessageDlg(T::CannotWrite(choice.path), TMsgDlgType::mtError, mbOK);
    return;
  }
  RememberSaveFolder(choice.path);
}

}  // namespace ventrolis
