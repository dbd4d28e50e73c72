// The training window through real events: opened from the converters' tab,
// a series made from its settings (kept across runs), answers typed field by
// field and marked by « Corriger » and Ctrl+Entrée with each mistake named
// beside its field and told to screen readers, the solution, « Réessayer »,
// « Exercice suivant » and Ctrl+→, and the worksheets and marks exported.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "WindowFixture.h"
#include "address/training/Diagnoses.h"
#include "address/training/Marking.h"
#include "address/training/Series.h"
#include "address/training/Worksheet.h"
#include "forms/FrenchNumbers.h"
#include "forms/Settings.h"
#include "trainingwindow/ExercisePanel.h"
#include "trainingwindow/SeriesSettings.h"
#include "trainingwindow/TrainingTexts.h"
#include "trainingwindow/TrainingWindow.h"

namespace {

namespace T = Texts::TrainingWindow;
using namespace ventrolis::training;

QString QStr(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Tests of the training window, each starting from Open() and then driving the window with clicks
// and keys before reading back its state, its labels and what the fixture recorded. Most use seed
// 4821 at level 2: a seed, level, count and choice of kinds fix the series, so answers can be
// written here as literals. A change in how series are drawn would therefore break those literals.
class TrainingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The stored training settings go before the window opens. Otherwise a test would start from the
  // seed, level and kinds that an earlier test left behind, and the defaults checked in
  // opensFromTheConvertersTab would not hold.
  void init() {
    QSettings settings = ProgramSettings();
    settings.remove(QStringLiteral("entrainement"));
    fixture.Open();
  }
  // QtTest runs this after each test function, even a failed one, so every Open() in init is
  // matched. A test that closes the fixture itself must open it again before it ends.
  void cleanup() { fixture.Close(); }

  void opensFromTheConvertersTab();
  void settingsMakeTheSeriesAndAreKept();
  void rightAnswersAreMarkedRight();
  void mistakesAreNamedBesideTheirField();
  void aPlanInTheOtherOrderIsValidAndSaidSo();
  void solutionShowsTheStepsWithTheBitsColoured();
  void retryClearsTheExerciseAndNextMovesOn();
  void badSettingsAreRefused();
  void worksheetIsExportedAsHtmlAndPdf();
  void marksAreExportedAsCsv();

 private:
  TTrainingWindow* Open();
  // A series from the settings as the user types them, then « Nouvelle série ».
  void MakeSeries(TTrainingWindow* window, const QString& seed, int level, int count, const QStringList& kinds = {});
  // The user types the texts into the fields, in order.
  void Answer(TTrainingWindow* window, const std::vector<std::string>& answers);
  QString Marks(TTrainingWindow* window) const;
  // One folder serves all the test functions, since QtTest runs them on a single object; files
  // written by one test are still there for the next, so each uses its own file names.
  QTemporaryDir folder;
  WindowFixture fixture;
};

// Callers must test QTest::currentTestFailed() after this: a failed check in here is recorded but
// does not stop the caller, and the pointer returned may then be null.
TTrainingWindow* TrainingWindowTest::Open() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSConvert);
  auto* button = f->window->findChild<QPushButton*>(QStringLiteral("BTraining"));
  // The QtTest macros leave by a bare return, which would not compile in a function returning a
  // pointer, so they sit in a lambda that returns nothing.
  [&] {
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("&Entraînement…"));
  }();
  fixture.Click(button);
  auto* window = f->window->findChild<TTrainingWindow*>();
  [&] {
    QVERIFY(window);
    // Showing and activating a window depend on the event loop and the window system, hence the
    // repeated tries. Without an active window QApplication::focusWidget() is null, and the tests
    // send keys to it.
    QTRY_VERIFY(window->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), window);
  }();
  return window;
}

// An empty kinds list means every kind, and level counts from 1. Several tests call this more than
// once on the same window, so each setting is brought to the wanted value whatever it was before.
void TrainingWindowTest::MakeSeries(TTrainingWindow* window, const QString& seed, int level, int count,
                                    const QStringList& kinds) {
  TSeriesSettings* settings = window->Settings();
  for (int i = 0; i < settings->Kinds->count(); ++i) {
    QListWidgetItem* item = settings->Kinds->item(i);
    const bool wanted = kinds.isEmpty() || kinds.contains(item->data(Qt::UserRole).toString());
    // A click on the box toggles it, so only the items in the wrong state are clicked.
    if ((item->checkState() == Qt::Checked) != wanted) {
      const QRect box = settings->Kinds->visualItemRect(item);
      settings->Kinds->scrollToItem(item);
      // Scrolling may have moved the item, so its position is read again here; only the height
      // comes from the earlier rectangle. The point is 8 pixels in from the left and halfway down,
      // where the check box is, because a click on the text would select the row without checking
      // it.
      QTest::mouseClick(settings->Kinds->viewport(), Qt::LeftButton, {},
                        settings->Kinds->visualItemRect(item).topLeft() + QPoint(8, box.height() / 2));
    }
  }
  // The list's index is one less than the level: level 2 from index 0 takes one Down. Only one of
  // the two loops does anything. The level must be one the list offers, or the loop would never
  // end.
  settings->Level->setFocus();
  while (settings->Level->currentIndex() < level - 1) QTest::keyClick(settings->Level, Qt::Key_Down);
  while (settings->Level->currentIndex() > level - 1) QTest::keyClick(settings->Level, Qt::Key_Up);
  QTest::mouseDClick(settings->Count->findChild<QLineEdit*>(), Qt::LeftButton);
  settings->Count->selectAll();
  QTest::keyClicks(settings->Count, QString::number(count));
  QTest::mouseClick(settings->Seed, Qt::LeftButton);
  settings->Seed->selectAll();
  // Deleting first lets an empty seed really empty the field, as typing no keys would leave the
  // old text. The seed is passed as text so that a bad one such as "12a" can be typed.
  QTest::keyClick(settings->Seed, Qt::Key_Delete);
  QTest::keyClicks(settings->Seed, seed);
  fixture.Click(settings->NewSeries);
}

// Answers and rows are paired by position up to the shorter list. Fields past the last answer keep
// what they held, while an empty string clears its field. The focus stays in the last field typed
// into, which lets a caller send the next key to the focused widget.
void TrainingWindowTest::Answer(TTrainingWindow* window, const std::vector<std::string>& answers) {
  const auto rows = window->Panel()->ShownRows();
  for (std::size_t i = 0; i < answers.size() && i < rows.size(); ++i) {
    QTest::mouseClick(rows[i].entry, Qt::LeftButton);
    rows[i].entry->selectAll();
    QTest::keyClick(rows[i].entry, Qt::Key_Delete);
    QTest::keyClicks(rows[i].entry, QStr(answers[i]));
  }
}

// Each shown row's mark and diagnosis, « ✔ | » or « ✘ | why », one a line.
QString TrainingWindowTest::Marks(TTrainingWindow* window) const {
  // The text is compared whole, so the separator is written even for a row not yet marked: two
  // such rows give " | " twice, with a line break between.
  QStringList lines;
  for (const auto& row : window->Panel()->ShownRows()) lines << row.mark->text() + " | " + row.diagnosis->text();
  return lines.join('\n');
}

void TrainingWindowTest::opensFromTheConvertersTab() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  QCOMPARE(window->windowTitle(), QStringLiteral("Entraînement"));
  // Every kind, level 1, ten exercises, a seed drawn: the settings' defaults.
  const SeriesSpec spec = window->Spec();
  QCOMPARE(window->Series().size(), 10u);
  // No kind listed stands for all of them.
  QVERIFY(spec.kinds.empty());
  QCOMPARE(spec.level, 1);
  // The seed is drawn, so only its range can be checked; the expected heading below takes its
  // value from the specification.
  QVERIFY(spec.seed >= 1 && spec.seed <= 99999);
  const Exercise& first = window->Series().front();
  QCOMPARE(window->Panel()->Heading->text(),
           QStringLiteral("Série %1 — exercice 1 sur 10\u00A0: %2").arg(spec.seed).arg(FrenchText(NameOf(first.kind))));
  QCOMPARE(window->Panel()->Statement->text(), FrenchText(first.statement));
  QCOMPARE(window->Panel()->ShownRows().size(), first.fields.size());
  QCOMPARE(window->Panel()->ShownRows()[0].label->text(), FrenchText(first.fields[0].label) + "\u00A0:");
  QCOMPARE(window->Panel()->ShownRows()[0].entry->accessibleName(), FrenchText(first.fields[0].label));
  // The user can type the first answer at once, without a click.
  QCOMPARE(QApplication::focusWidget(), window->Panel()->ShownRows()[0].entry);
  // The total counts fields, not exercises, and is summed here because it varies with the drawn
  // seed.
  QCOMPARE(window->findChild<QLabel*>("LScore")->text(), T::Score(T::NotMarked, QString("0/%1").arg([&] {
             int asked = 0;
             for (const Exercise& e : window->Series()) asked += static_cast<int>(e.fields.size());
             return asked;
           }())));
  // F1 opens the help page at the training section.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  QCOMPARE(fixture.opened.size(), 1);
  QVERIFY2(fixture.opened.front().endsWith("#entrainement"), qPrintable(fixture.opened.front()));
}

void TrainingWindowTest::settingsMakeTheSeriesAndAreKept() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  MakeSeries(window, "4821", 2, 13);
  TSeriesSettings* settings = window->Settings();
  // Both boxes start unchecked, since init cleared the settings, so one click turns each on. They
  // are clicked after MakeSeries has already made a series, hence the second click on the button
  // to apply them.
  fixture.Click(settings->NoSubnetZero);
  fixture.Click(settings->InputOrder);
  fixture.Click(settings->NewSeries);
  const SeriesSpec expected{4821, {}, 2, 13, {true, false, true}};
  QCOMPARE(window->Spec(), expected);
  // The qualified name is needed: inside this class, plain MakeSeries is the member that types the
  // settings. Equal statements show that the window's series is the one the specification alone
  // determines.
  const std::vector<Exercise> series = ventrolis::training::MakeSeries(expected);
  QCOMPARE(window->Series().size(), series.size());
  for (std::size_t i = 0; i < series.size(); ++i) QCOMPARE(window->Series()[i].statement, series[i].statement);
  QCOMPARE(window->Panel()->Statement->text(), FrenchText(series[0].statement));
  // The settings come back with the next run of the program.
  fixture.Close();
  // The window is taken anew after reopening, and the settings are reached through it: the
  // pointers from before the close are not used again.
  fixture.Open();
  window = Open();
  if (QTest::currentTestFailed()) return;
  QCOMPARE(window->Spec(), expected);
  QCOMPARE(window->Settings()->Seed->text(), QStringLiteral("4821"));
  QVERIFY(window->Settings()->NoSubnetZero->isChecked());
  QVERIFY(!window->Settings()->Links31->isChecked());
  QVERIFY(window->Settings()->InputOrder->isChecked());
  // A few kinds only: the series draws from them alone.
  MakeSeries(window, "7", 1, 6, {"masque", "eui64"});
  QCOMPARE(window->Spec().kinds, (std::vector<Kind>{Kind::Mask, Kind::Eui64}));
  for (const Exercise& exercise : window->Series())
    QVERIFY(exercise.kind == Kind::Mask || exercise.kind == Kind::Eui64);
}

void TrainingWindowTest::rightAnswersAreMarkedRight() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  MakeSeries(window, "4821", 2, 13);
  const Exercise& exercise = window->Series().front();
  std::vector<std::string> keys;
  for (const Field& field : exercise.fields) keys.push_back(field.answer);
  Answer(window, keys);
  // Clears what was announced while the fields were being filled, so that what follows comes from
  // the marking.
  fixture.announced.clear();
  // Sent to the field that still has the focus, since the shortcut has to work while the user is
  // typing.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
  // For two fields this builds "✔ | ", a line break and "✔ | ": a right answer has a mark and an
  // empty diagnosis.
  QString expected;
  for (std::size_t i = 0; i < keys.size(); ++i) expected += QString(i > 0 ? "\n" : "") + "✔ | ";
  QCOMPARE(Marks(window), expected);
  for (const auto& row : window->Panel()->ShownRows()) {
    QCOMPARE(row.entry->accessibleDescription(), T::FieldRight());
    QCOMPARE(row.mark->accessibleName(), T::RightName);
  }
  QVERIFY(window->Panel()->Note->isHidden());
  const int asked = static_cast<int>(keys.size());
  // The first figure is for this exercise, the second for the whole series: with two fields, 2/2
  // and 2/60. Exercises not yet answered count in the 60.
  QCOMPARE(window->findChild<QLabel*>("LScore")->text(),
           T::Score(QString("%1/%1").arg(asked), QString("%1/60").arg(asked)));
  // The announcement may come a little after the key, and back() must not be called on an empty
  // list.
  QTRY_VERIFY(!fixture.announced.isEmpty());
  QCOMPARE(fixture.announced.back().control, QStringLiteral("LScore"));
  QCOMPARE(fixture.announced.back().description, T::Marked(asked, asked));
}

void TrainingWindowTest::mistakesAreNamedBesideTheirField() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  // Series 4821 at level 2 opens on the 3rd /27 of 14.136.44.0/24: the 4th
  // block (the 2^n - 2 rule), the next network for the broadcast.
  MakeSeries(window, "4821", 2, 13);
  QCOMPARE(window->Series().front().kind, Kind::NthSubnet);
  // A /27 holds 32 addresses, so the third block starts at 2 × 32 = 64 and ends at 95. Address 96
  // is wrong twice for different reasons: as the network it is what skipping the first block
  // gives, and as the broadcast it is one past the end. The same text must therefore get a
  // diagnosis that depends on its field.
  Answer(window, {"14.136.44.96", "14.136.44.96"});
  fixture.announced.clear();
  fixture.Click(window->findChild<QPushButton*>("BCheck"));
  QCOMPARE(Marks(window), "✘ | " + FrenchText(Diagnoses::MinusTwoRule) + "\n✘ | " + FrenchText(Diagnoses::NextNetwork));
  const auto rows = window->Panel()->ShownRows();
  QCOMPARE(rows[1].entry->accessibleDescription(), T::FieldWrong(FrenchText(Diagnoses::NextNetwork)));
  QCOMPARE(rows[1].mark->accessibleName(), T::WrongName);
  // Marking leaves the typed text in place, so the user can correct it.
  QCOMPARE(rows[0].entry->text(), QStringLiteral("14.136.44.96"));
  QCOMPARE(window->findChild<QLabel*>("LScore")->text(), T::Score("0/2", "0/60"));
  QTRY_VERIFY(!fixture.announced.isEmpty());
  // The spoken text gives the count, then each wrong field with its reason, in the order of the
  // fields.
  QCOMPARE(fixture.announced.back().description,
           T::Marked(0, 2) + ' ' + T::MarkedField("Réseau", FrenchText(Diagnoses::MinusTwoRule)) + ' ' +
               T::MarkedField("Broadcast", FrenchText(Diagnoses::NextNetwork)));
  // One right, one left blank.
  Answer(window, {"14.136.44.64", ""});
  // The keypad's Enter is another key code than Return, which rightAnswersAreMarkedRight presses,
  // and it carries its own modifier; the shortcut has to accept both. The blank field still counts
  // as asked, giving 1/2.
  QTest::keyClick(rows[1].entry, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  QCOMPARE(Marks(window), "✔ | \n✘ | " + FrenchText(Diagnoses::Unanswered));
  QCOMPARE(window->findChild<QLabel*>("LScore")->text(), T::Score("1/2", "1/60"));
}

// The blocks follow the order of the needs, each starting on a multiple of its size. The /26 at
// 32.0 ends at 32.63, but the /25 after it can only start at 32.128, so the addresses between are
// left unused. The networks do not overlap, so the plan is valid although it is not the one asked
// for.
void TrainingWindowTest::aPlanInTheOtherOrderIsValidAndSaidSo() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  MakeSeries(window, "4821", 2, 13);
  // Eleven moves lead from index 0 to index 11, the twelfth exercise. The focused widget is asked
  // for each time, as the focus may change with the exercise.
  for (int i = 1; i < 12; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
  QCOMPARE(window->Current(), 11u);
  QCOMPARE(window->Series()[11].kind, Kind::Vlsm);
  // 130.181.32.0/21 in the order the needs are given.
  Answer(window, {"130.181.32.0", "/26", "", "", "", "130.181.32.128", "/25", "", "", "130.181.33.0",
                  "130.181.33.0", "/27", "", "", "", "130.181.34.0",   "/24", "", "", "",
                  "130.181.35.0", "/26", "", "", "", "130.181.36.0",   "/24"});
  fixture.Click(window->findChild<QPushButton*>("BCheck"));
  QVERIFY(window->Panel()->Note->isVisible());
  QCOMPARE(window->Panel()->Note->text(),
           FrenchText("plan valable, mais dans l'ordre saisi : le plus grand d'abord était demandé"));
  const auto rows = window->Panel()->ShownRows();
  QCOMPARE(rows[0].mark->text(), T::Right);
  QCOMPARE(rows[9].mark->text(), T::Wrong);
  QCOMPARE(rows[9].diagnosis->text(), FrenchText(Diagnoses::NextNetwork));
}

void TrainingWindowTest::solutionShowsTheStepsWithTheBitsColoured() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  // A single kind, so that the exercise shown is one whose solution colours the bits.
  MakeSeries(window, "4821", 2, 13, {"reseau"});
  auto* solution = window->findChild<QTextBrowser*>("Solution");
  QVERIFY(solution->isHidden());
  fixture.Click(window->findChild<QPushButton*>("BSolution"));
  QVERIFY(solution->isVisible());
  // Plain text writes the no-break spaces as spaces.
  const auto spaced = [](QString text) { return text.replace(QChar(0xA0), ' ').replace(QChar(0x202F), ' '); };
  const QString text = spaced(solution->toPlainText());
  for (const Step& step : window->Series().front().solution)
    if (const auto* line = std::get_if<TextStep>(&step))
      QVERIFY2(text.contains(spaced(FrenchText(line->text))), qPrintable(text));
  // The network bits green, the subnet bits blue, the host bits red.
  const QString html = solution->toHtml();
  for (const char* colour : {"#008000", "#0000ff", "#ff0000"}) QVERIFY2(html.contains(colour), colour);
  // The next exercise comes without it.
  fixture.Click(window->findChild<QPushButton*>("BNext"));
  QVERIFY(solution->isHidden());
}

void TrainingWindowTest::retryClearsTheExerciseAndNextMovesOn() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  MakeSeries(window, "4821", 2, 3);
  // Wrong answers, so that there are marks, reasons and descriptions for the retry to clear.
  Answer(window, {"1.2.3.4", "5.6.7.8"});
  fixture.Click(window->findChild<QPushButton*>("BCheck"));
  // Kept to show that retrying stays on the same exercise.
  const QString heading = window->Panel()->Heading->text();
  fixture.Click(window->findChild<QPushButton*>("BRetry"));
  QCOMPARE(window->Panel()->Heading->text(), heading);
  QCOMPARE(Marks(window), QStringLiteral(" | \n | "));
  for (const auto& row : window->Panel()->ShownRows()) {
    QCOMPARE(row.entry->text(), QString());
    QCOMPARE(row.entry->accessibleDescription(), QString());
  }
  // Retrying also withdraws the marking from the score: the exercise is again not marked, rather
  // than 0 out of its fields.
  QCOMPARE(window->findChild<QLabel*>("LScore")->text(),
           T::Score(T::NotMarked, "0/" + QString::number([&] {
                                    int asked = 0;
                                    for (const Exercise& e : window->Series())
                                      asked += static_cast<int>(e.fields.size());
                                    return asked;
                                  }())));
  // Ctrl+→ from inside a field: the next exercise, not the next word.
  Answer(window, {"14.136.44.64"});
  // A line edit uses Ctrl+→ itself to jump a word, so the window has to take the key before the
  // field does.
  QTest::keyClick(window->Panel()->ShownRows()[0].entry, Qt::Key_Right, Qt::ControlModifier);
  QCOMPARE(window->Current(), 1u);
  QVERIFY(window->Panel()->Heading->text().contains("exercice 2 sur 3"));
  // The fields start empty: the address just typed belongs to the exercise left behind.
  QCOMPARE(window->Panel()->ShownRows()[0].entry->text(), QString());
  fixture.Click(window->findChild<QPushButton*>("BNext"));
  QCOMPARE(window->Current(), 2u);
  // The last one has no next.
  QVERIFY(!window->findChild<QPushButton*>("BNext")->isEnabled());
  // The shortcut must stop at the last exercise as the button does, or the current index would
  // pass the end of the series.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
  QCOMPARE(window->Current(), 2u);
}

void TrainingWindowTest::badSettingsAreRefused() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  MakeSeries(window, "4821", 2, 4);
  // A copy, to compare with the window's series after the refused attempt.
  const std::vector<Exercise> before = window->Series();
  MakeSeries(window, "12a", 2, 4);
  QCOMPARE(fixture.MessagesText(), T::BadSeed);
  // The focus goes to the setting at fault, ready to be corrected.
  QCOMPARE(QApplication::focusWidget(), window->Settings()->Seed);
  QCOMPARE(window->Series().front().statement, before.front().statement);
  // Emptied so that the next comparison sees the second refusal alone.
  fixture.messages.clear();
  TSeriesSettings* settings = window->Settings();
  // Set directly, because MakeSeries takes an empty list of kinds to mean all of them and cannot
  // ask for none.
  for (int i = 0; i < settings->Kinds->count(); ++i) settings->Kinds->item(i)->setCheckState(Qt::Unchecked);
  fixture.Click(settings->NewSeries);
  // The seed field still holds "12a" here, so this also fixes the order of the checks: the missing
  // kind is reported before the bad seed, and only one message is given.
  QCOMPARE(fixture.MessagesText(), T::NoKind);
  QCOMPARE(QApplication::focusWidget(), settings->Kinds);
}

void TrainingWindowTest::worksheetIsExportedAsHtmlAndPdf() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  MakeSeries(window, "4821", 2, 13);
  // Stands for the user's answer to the save dialog: the path, and the filter that selects the
  // format.
  fixture.saveAnswer = {folder.filePath("serie-4821.html"), T::HtmlFilter};
  fixture.Click(window->findChild<QPushButton*>("BExportSheet"));
  QCOMPARE(fixture.suggestedNames, QStringList{"serie-4821.html"});
  QFile html(folder.filePath("serie-4821.html"));
  QVERIFY(html.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(html.readAll());
  QVERIFY(page.contains("<title>Série 4821 — Ventrolis</title>"));
  const QString date = QLocale(QLocale::French).toString(QDate::currentDate(), "d MMMM yyyy");
  QVERIFY2(page.contains("<p>" + date + "</p>"), qPrintable(date));
  // The statements with room to answer, then from the key's page each answer.
  const qsizetype key = page.indexOf(">Corrigé — Série 4821 — Ventrolis<");
  // This position divides the page in two, the statements before it and the key after it; the
  // searches below rely on it.
  QVERIFY(key > 0);
  for (const Exercise& exercise : window->Series()) {
    // Escaped as the page must escape it, or a statement with a character such as < would not be
    // found.
    const QString statement = FrenchText(exercise.statement).toHtmlEscaped();
    QVERIFY2(page.indexOf(statement) < key, qPrintable(statement));
    QVERIFY2(page.indexOf(statement, key) > key, qPrintable(statement));
    QVERIFY(page.indexOf(FrenchText(exercise.fields.front().answer).toHtmlEscaped(), key) > key);
  }
  // The PDF: its key from a new page, so two pages at least.
  fixture.saveAnswer = {folder.filePath("serie-4821.pdf"), T::PdfFilter};
  fixture.Click(window->findChild<QPushButton*>("BExportSheet"));
  QFile pdf(folder.filePath("serie-4821.pdf"));
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  QVERIFY(bytes.startsWith("%PDF"));
  // Counts the PDF's page objects. The expression excludes /Pages, the node that groups them,
  // which would otherwise add to the count. Latin-1 gives one character per byte, so the binary
  // parts of the file do no harm to the search.
  const qsizetype pages = QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page\\b(?!s)"));
  QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
  // Nothing may have been reported so far, which also means that the message compared below can
  // only come from the failed export.
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  // A folder that cannot be written is said so.
  fixture.saveAnswer = {folder.filePath("absent/serie.html"), T::HtmlFilter};
  fixture.Click(window->findChild<QPushButton*>("BExportSheet"));
  QCOMPARE(fixture.MessagesText(), T::CannotWrite(folder.filePath("absent/serie.html")));
}

void TrainingWindowTest::marksAreExportedAsCsv() {
  TTrainingWindow* window = Open();
  if (QTest::currentTestFailed()) return;
  MakeSeries(window, "4821", 2, 3);
  Answer(window, {"14.136.44.64", "14.136.44.96"});
  // The first exercise is left without pressing « Corriger »: the export marks the typed answers
  // itself, and must keep those of exercises no longer shown.
  fixture.Click(window->findChild<QPushButton*>("BNext"));
  Answer(window, {"2001:db8:a2cf::ac:0:3d6a"});
  fixture.saveAnswer = {folder.filePath("notes.csv"), T::CsvFilter};
  fixture.Click(window->findChild<QPushButton*>("BExportMarks"));
  QCOMPARE(fixture.suggestedNames, QStringList{"notes-serie-4821.csv"});
  QFile csv(folder.filePath("notes.csv"));
  QVERIFY(csv.open(QIODevice::ReadOnly));
  const std::string written = csv.readAll().toStdString();
  // One list of answers for each exercise; the empty one is the third, never reached. The expected
  // text comes from MarksCsv itself, so this shows that the window passes on the right answers,
  // while the literals below check the format.
  QCOMPARE(written, MarksCsv(window->Series(), {{"14.136.44.64", "14.136.44.96"}, {"2001:db8:a2cf::ac:0:3d6a"}, {}}));
  QVERIFY(
      written.find(
          "\n1;numero;broadcast;14.136.44.96;non;c'est l'adresse du réseau suivant, pas le broadcast;14.136.44.95\n") !=
      std::string::npos);
  // Two points: the network of the first exercise and the address of the second. The unanswered
  // third exercise adds its fields to the total only.
  QVERIFY(written.ends_with("Score;;;;2/" + std::to_string([&] {
                              int asked = 0;
                              for (const Exercise& e : window->Series()) asked += static_cast<int>(e.fields.size());
                              return asked;
                            }()) +
                            ";;\n"));
}

QTEST_MAIN(TrainingWindowTest)
#include "training_window_tests.moc"
