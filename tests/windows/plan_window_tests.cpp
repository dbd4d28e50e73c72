// The plan tab, the plan window and the aggregation window through real
// events: keys, clicks, the clipboard and the recorded dialogs.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "StalledDisk.h"
#include "WindowFixture.h"
#include "aggregatewindow/AggregateWindow.h"
#include "resultwindow/ResultWindow.h"

namespace {

const QString Nbsp = QStringLiteral("\u00A0");

// The three needs of the plan whose window the tests look at: 64 + 32 + 16
// addresses of 192.168.0.0/24, then a /28 and a /25 left.
const QString ThreeNeeds = QStringLiteral("LAN 50\nDMZ;20\n\n10\n");

const QByteArray ThreeNeedsCsv =
    "Segment;Machines demandées;Adresse du sous-réseau;Préfixe;Masque;Première machine;Dernière machine;"
    "Adresse de broadcast;Machines disponibles\r\n"
    "LAN;50;192.168.0.0;/26;255.255.255.192;192.168.0.1;192.168.0.62;192.168.0.63;62\r\n"
    "DMZ;20;192.168.0.64;/27;255.255.255.224;192.168.0.65;192.168.0.94;192.168.0.95;30\r\n"
    "Segment 3;10;192.168.0.96;/28;255.255.255.240;192.168.0.97;192.168.0.110;192.168.0.111;14\r\n"
    "(libre);;192.168.0.112;/28;255.255.255.240;192.168.0.113;192.168.0.126;192.168.0.127;14\r\n"
    "(libre);;192.168.0.128;/25;255.255.255.128;192.168.0.129;192.168.0.254;192.168.0.255;126\r\n";

// Copied rows have the same fields and CR LF ends as the exported ones, with a tab for the
// separator, so one constant serves both checks. This holds as long as no field contains a
// semicolon itself. The parameter is taken by value, so replacing in place leaves the constant
// alone.
QByteArray Tabbed(QByteArray csv) { return csv.replace(';', '\t'); }

// The plan with every option that the command line's test writes too:
// `ventrolis --plan 192.168.0.0/24 --ordre-saisi --marge 20 --liaisons-31 Routeurs=2 LAN=50 1`.
const char* const OptionsExport = "tests/data/plan-192.168.0.0-24-options.csv";

// The IPv6 plan the tests type: 12 and 3 /64s, a /62 and a link in a /56.
const QString FourNeeds6 = QStringLiteral("Wifi 12\nLAN;3\n\nDMZ = /62\nR1 lien\n");

// The IPv6 plan with every option that the command line's test writes too:
// `ventrolis --plan --ordre-saisi --sans-quartets 2001:db8:0:100::/56 R1=lien Wifi=12 DMZ=/62 3`.
const char* const Options6Export = "tests/data/plan-2001_db8_0_100__-56-options.csv";

// The options the last run left behind would change every plan.
void ForgetPlanOptions() { QSettings(QStringLiteral("Ventrolis"), QStringLiteral("Ventrolis")).remove("plan"); }

// Returns null while no progress dialog is on screen, so that a test can poll it with QTRY_VERIFY.
// A dialog that exists but is still hidden does not count.
QProgressDialog* VisibleProgress() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// of the test it is named after. init() and cleanup() surround each test and each data row, so no
// test may rely on the window left by another. The helpers stay in the plain private section:
// PlanThreeNeeds(), void and without parameters, would run as a test if it were a slot.
class PlanWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The options must go before Open(), since a newly opened window takes them from the settings.
    ForgetPlanOptions();
    fixture.Open();
  }
  void cleanup() {
    // The handler set by openedFileFillsTheBox() refers to a local variable of that test, so it
    // must not outlive it. cleanup() also runs after a failed test, which is why the reset is here
    // and not at the end of the test.
    SetOpenFileHandler({});
    // Some tests have already closed the fixture themselves, so Close() has to bear a second call.
    // The options are forgotten after it, so that nothing stored up to the closing reaches the
    // next test.
    fixture.Close();
    ForgetPlanOptions();
  }

  void typedPlanOpensTheWindowWithItsSummary() {
    TypeNetwork("192.168.0.0", "24");
    TypeNeeds(ThreeNeeds);
    // From the box, Tab goes through the options (the margin's field is off
    // with its box) to « Planifier », and Space presses it.
    for (const char* next : {"CheckInputOrder", "CheckMargin", "CheckLinks31", "BPlan"}) {
      // The focus is checked after each Tab and not just at the end, so a control that is missing,
      // added or out of order is named by the failure.
      fixture.PressTab();
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    TResultWindow* window = PlanWindow();
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Plan d'adressage de 192.168.0.0/24"));
    QCOMPARE(window->View()->RowCount(), 5);
    // 64 + 32 + 16 = 112 addresses, and 112 / 256 = 43.75 %, shown as 43,8. The two free blocks
    // hold 16 + 128 = 144, which gives the five rows with the three needs.
    QCOMPARE(window->SummaryText(),
             QStringLiteral("112 adresses attribuées sur 256 (43,8\u202F%), 144 libres en 2 blocs."));
    // Rows are numbered from 0: row 2 is the last need and row 3 the first free block, so these
    // two lines check where the shading starts.
    QVERIFY(!window->Table()->Shaded(2));
    QVERIFY(window->Table()->Shaded(3));
    QVERIFY(fixture.messages.isEmpty());
    // Escape hides the window; it is not modal and comes back with the next plan.
    QTest::keyClick(window->View(), Qt::Key_Escape);
    // The window is hidden, not deleted, so the pointer is still good here and the next plan can
    // show the same window again.
    QVERIFY(!window->isVisible());
  }

  void pastedSpreadsheetColumnsAndCtrlEnterPlan() {
    TypeNetwork("192.168.0.0", "24");
    // A spreadsheet copies its columns with tabs and CR LF. The row of two empty cells arrives as
    // a lone tab and has to count as a blank line, so that 10 is still the third need and the plan
    // is that of ThreeNeeds.
    PasteNeedsAndPlan(QStringLiteral("LAN\t50\r\nDMZ\t20\r\n\t\r\n10\r\n"));
    TResultWindow* window = PlanWindow();
    QVERIFY2(window && window->isVisible(), qPrintable(fixture.MessagesText()));
    // The window has to be active before the shortcuts are sent to its view. Activation comes with
    // a later event, so it is polled and not checked once.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTest::keyClick(window->View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->View(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), Tabbed(ThreeNeedsCsv));
  }

  // Checks a selection with a gap in it: a click on row 1, then a click with Ctrl on row 4, which
  // adds that row without dropping the first.
  void copyTakesTheHeaderAndTheSelectedRowsOnly() {
    PlanThreeNeeds();
    TResultWindow* window = PlanWindow();
    QTest::mouseClick(window->View()->viewport(), Qt::LeftButton, {}, RowPoint(window, 1));
    QTest::mouseClick(window->View()->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(window, 4));
    // Emptied first, so that text left on the clipboard cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(window->View(), Qt::Key_C, Qt::ControlModifier);
    const QList<QByteArray> lines = Tabbed(ThreeNeedsCsv).split('\n');
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), lines[0] + '\n' + lines[2] + '\n' + lines[5] + '\n');
    // The status line counts the rows, then the two copied, the header aside.
    QCOMPARE(window->StatusLine()->RowCountText(), QStringLiteral("5 lignes"));
    QCOMPARE(window->StatusLine()->currentMessage(), QStringLiteral("2 lignes copiées"));
  }

  // The name given in the dialog and the file that must come of it. A lone full stop at the end is
  // not doubled ("plan." gives "plan.csv"), the last ".0" of an address is not taken for a suffix,
  // and ".CSV" in capitals is recognised, so nothing is added to it.
  void exportWritesTheCsvBytes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "plan"
                               << "plan.csv";
    QTest::newRow("a full stop, no suffix") << "plan."
                                            << "plan.csv";
    QTest::newRow("a dotted address, no suffix") << "plan-10.0.0.0"
                                                 << "plan-10.0.0.0.csv";
    QTest::newRow("a suffix in capitals") << "PLAN.CSV"
                                          << "PLAN.CSV";
  }

  void exportWritesTheCsvBytes() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    PlanThreeNeeds();
    QTemporaryDir folder;
    // The answer is set before the shortcut, because the save dialog takes it as soon as Ctrl+S
    // opens it.
    fixture.saveAnswer = {folder.filePath(name), QStringLiteral("Fichier CSV (*.csv)")};
    TResultWindow* window = PlanWindow();
    QTest::keyClick(window->View(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture.suggestedNames, QStringList{QStringLiteral("plan-192.168.0.0-24.csv")});
    // The file is written while the event loop goes on, so it can be read only once the export has
    // ended.
    QTRY_VERIFY(!window->ExportRunning());
    // Comparing the whole folder, and not just looking for the file, also shows that no temporary
    // or second file stays beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QFile file(folder.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ThreeNeedsCsv);
  }

  // The plan's, the summary's and the list's exports share the folder saved
  // to last; a cancelled dialog changes nothing of it.
  void everyExportOffersTheFolderSavedToLast() {
    // The folder saved to last is kept in these settings. They are cleared so that `first` is the
    // folder offered when nothing has been saved yet, whatever earlier tests wrote.
    QSettings(QStringLiteral("Ventrolis"), QStringLiteral("Ventrolis")).clear();
    const QString first = LastSaveFolder();
    QTemporaryDir planFolder, summaryFolder;
    PlanThreeNeeds();
    fixture.saveAnswer = {planFolder.filePath(QStringLiteral("plan.csv")), QStringLiteral("Fichier CSV (*.csv)")};
    QTest::keyClick(PlanWindow()->View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!PlanWindow()->ExportRunning());
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, "10.0.0.0/24");
    fixture.Click(window->findChild<QPushButton*>("BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    TResultWindow* summary = window->SummaryWindow();
    // An empty answer is a cancelled dialog. It still records the folder it offered, which is why
    // the plan's folder is expected twice below.
    fixture.saveAnswer = {};
    QTest::keyClick(summary->View(), Qt::Key_S, Qt::ControlModifier);
    fixture.saveAnswer = {summaryFolder.filePath(QStringLiteral("r")), QStringLiteral("Fichier CSV (*.csv)")};
    QTest::keyClick(summary->View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!summary->ExportRunning());
    QVERIFY(QFile::exists(summaryFolder.filePath(QStringLiteral("r.csv"))));
    fixture.saveAnswer = {};
    fixture.list()->window->ShowSubnetList(Address(192, 168, 10, 0), Address(MaskOfLength(28)), 3);
    fixture.list()->Exportlist1->trigger();
    // One entry for each of the four dialogs. The plan's offers the starting folder. The summary's
    // first one offers the plan's folder and is cancelled, so its second offers the same again and
    // saves to summaryFolder. The list's, cancelled too, offers that last folder.
    QCOMPARE(fixture.suggestedFolders,
             (QStringList{first, planFolder.path(), planFolder.path(), summaryFolder.path()}));
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }

  // Quitting while a plan is written asks first, as for the list: "Non" lets
  // it go on to its end, "Oui" abandons it and leaves no file.
  void quittingDuringAPlanExportAsks() {
    TypeNetwork("10.0.0.0", "8");
    // 400,000 needs make a file long enough to be still in writing when the quit is clicked. A
    // need of 1 machine takes 1 + 2 = 3 addresses, hence a /30, and the 1,600,000 addresses fit in
    // the /8.
    PasteNeedsAndPlan(QStringLiteral("1\n").repeated(400000));
    TResultWindow* window = PlanWindow();
    QVERIFY2(window && window->isVisible(), qPrintable(fixture.MessagesText()));
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTemporaryDir folder;
    // The order matters: after "Non" the main window is still there for the second pass, whereas
    // "Oui" hides it.
    for (const int answer : {int(mrNo), int(mrYes)}) {
      const QString path = folder.filePath(answer == mrNo ? "continue.csv" : "abandon.csv");
      fixture.saveAnswer = {path, QStringLiteral("Fichier CSV (*.csv)")};
      // The progress of the last export took the activation with it (no window
      // manager gives it back offscreen).
      window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window));
      QTest::keyClick(window->View(), Qt::Key_S, Qt::ControlModifier);
      // If the export were already over here, the click on Button6 would ask nothing and the pass
      // would test nothing.
      QVERIFY(window->ExportRunning());
      fixture.confirmationAnswer = answer;
      fixture.Click(Find<QPushButton>("Button6"));
      QCOMPARE(fixture.messages.size(), 1);
      QCOMPARE(fixture.messages[0].text, QString("Une exportation est en cours. L'abandonner et quitter\u202F?"));
      // Each pass expects exactly one message, so the first question must be gone before the
      // second pass.
      fixture.messages.clear();
      QCOMPARE(fixture.form()->window->isVisible(), answer == mrNo);
      // In the first pass this waits for the whole file to be written, in the second for the
      // writing to notice that it was abandoned; hence a limit well above the default one.
      QTRY_VERIFY_WITH_TIMEOUT(!window->ExportRunning(), 30000);
    }
    // The abandoned writing stops at its next chunk and takes its file away.
    QTRY_COMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"continue.csv"});
    QFile written(folder.filePath("continue.csv"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray csv = written.readAll();
    // The needs take 1,600,000 of the 16,777,216 addresses. The 15,177,216 left split into ten
    // aligned powers of two, one for each bit set in that number. The largest comes last: the /9
    // checked below.
    QCOMPARE(csv.count('\n'), 1 + 400000 + 10);  // the header, the needs, ten free blocks
    QVERIFY(csv.endsWith("(libre);;10.128.0.0;/9;255.128.0.0;10.128.0.1;10.255.255.254;10.255.255.255;8388606\r\n"));
  }

  // Each option through its control, its effect on the rows and the line
  // under the table that names it.
  void eachOptionChangesThePlanAndIsNamed_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("needs");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QString>("optionsLine");
    // Placed as typed, the /28 comes first and the /26 has to skip to the next multiple of 64. The
    // plan leaves 16-31, 32-63 and 128-255 free: two needs and three blocks make five rows.
    // Without the option, Atelier would come first.
    QTest::newRow("in the order typed")
        << "CheckInputOrder"
        << "Accueil 10\nAtelier 50\n"
        << 5 << QStringList{"Accueil",     "10",           "192.168.0.0",  "/28", "255.255.255.240",
                            "192.168.0.1", "192.168.0.14", "192.168.0.15", "14"}
        << "Options" + Nbsp + ": dans l'ordre saisi.";
    // 53 is chosen because the margin changes the size of the subnet: 53 x 1.2 = 63.6, rounded up
    // to 64, and 64 + 2 no longer fits in 64 addresses, so a /25 is taken. Without the margin, 55
    // addresses fit in a /26. The grown number has a column of its own, so the row has ten texts
    // and not nine.
    QTest::newRow("a growth margin") << "SpinMargin"
                                     << "LAN 53\n"
                                     << 2 << QStringList{"LAN",
                                                         "53",
                                                         "64",
                                                         "192.168.0.0",
                                                         "/25",
                                                         "255.255.255.128",
                                                         "192.168.0.1",
                                                         "192.168.0.126",
                                                         "192.168.0.127",
                                                         "126"}
                                     << "Options" + Nbsp + ": marge de croissance de 20\u202F%.";
    // In a /31 both addresses belong to machines, so the first machine is the network address
    // itself and the broadcast column is empty. The 254 addresses left split into seven blocks,
    // /31 to /25, hence eight rows.
    QTest::newRow("/31 links")
        << "CheckLinks31"
        << "Routeurs 2\n"
        << 8
        << QStringList{"Routeurs", "2", "192.168.0.0", "/31", "255.255.255.254", "192.168.0.0", "192.168.0.1", "", "2"}
        << "Options" + Nbsp + ": liaisons en /31 (RFC" + Nbsp + "3021).";
  }

  void eachOptionChangesThePlanAndIsNamed() {
    QFETCH(QString, option);
    QFETCH(QString, needs);
    QFETCH(int, rows);
    QFETCH(QStringList, firstRow);
    QFETCH(QString, optionsLine);
    TypeNetwork("192.168.0.0", "24");
    // The margin is the one option with two controls: its box has to be checked first, because the
    // percent field is disabled until then.
    if (option == "SpinMargin") {
      ClickCheckBox("CheckMargin");
      TypeMargin("20");
    } else {
      ClickCheckBox(qPrintable(option));
    }
    TypeNeeds(needs);
    fixture.Click(Find<QPushButton>("BPlan"));
    TResultWindow* window = PlanWindow();
    QVERIFY2(window && QTest::qWaitForWindowExposed(window), qPrintable(fixture.MessagesText()));
    QCOMPARE(window->View()->RowCount(), rows);
    QCOMPARE(window->RowTexts(0), firstRow);
    // The options stand on the second line of the summary. value(1) gives an empty string when
    // there is no such line, so a missing line fails the comparison instead of reading past the
    // end of the list.
    QCOMPARE(window->SummaryText().split('\n').value(1), optionsLine);
    // Unchecked again, the same needs plan without options and no line names them.
    ClickCheckBox(option == "SpinMargin" ? "CheckMargin" : qPrintable(option));
    // The second plan lands in the window already open, so the same pointer shows the new rows and
    // summary.
    fixture.Click(Find<QPushButton>("BPlan"));
    QVERIFY(!window->SummaryText().contains('\n'));
    // Nine columns again: the one added by the margin must go with it.
    QCOMPARE(window->RowTexts(0).size(), 9);
    QVERIFY(window->RowTexts(0) != firstRow);
  }

  // The window's export of a plan with every option is the command line's
  // output for the same needs, but for its CR LF line ends.
  void exportWithEveryOptionIsTheCommandLinesCsv() {
    // The options act on one another here. With 20 %, 2 routers become 2.4, rounded up to 3, which
    // no longer fit a /31 and take 8 addresses. LAN grows to 60 and takes the 64 from .64 on. The
    // single machine becomes 2 and does get a /31. That makes 8 + 64 + 2 = 74 addresses.
    TypeNetwork("192.168.0.0", "24");
    for (const char* box : {"CheckInputOrder", "CheckMargin", "CheckLinks31"}) ClickCheckBox(box);
    TypeMargin("20");
    TypeNeeds(QStringLiteral("Routeurs 2\nLAN = 50\n1"));
    fixture.Click(Find<QPushButton>("BPlan"));
    TResultWindow* window = PlanWindow();
    QVERIFY2(window && QTest::qWaitForWindowExposed(window), qPrintable(fixture.MessagesText()));
    QCOMPARE(window->SummaryText(),
             "74 adresses attribuées sur 256 (28,9\u202F%), 182 libres en 9 blocs.\nOptions" + Nbsp +
                 ": dans l'ordre saisi, marge de croissance de 20\u202F%, liaisons en /31 (RFC" + Nbsp + "3021).");
    QTemporaryDir folder;
    fixture.saveAnswer = {folder.filePath(QStringLiteral("plan.csv")), QStringLiteral("Fichier CSV (*.csv)")};
    QTest::keyClick(window->View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!window->ExportRunning());
    QFile written(folder.filePath(QStringLiteral("plan.csv")));
    // The path is relative, so the tests have to run from the directory that contains tests/data.
    QFile expected(QString::fromLatin1(OptionsExport));
    QVERIFY(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expected.readAll());
  }

  // The options come back as the last run left them; the percent field
  // follows its check box, in the tab order and in being enabled.
  void optionsAreKeptAcrossRuns() {
    // init() has just cleared the settings, so the first checks below see the defaults: margin
    // off, with 20 waiting in the disabled field.
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    auto* spin = Find<QSpinBox>("SpinMargin");
    QVERIFY(!spin->isEnabled());
    QCOMPARE(spin->value(), 20);
    ClickCheckBox("CheckMargin");
    QVERIFY(spin->isEnabled());
    QCOMPARE(Find<QCheckBox>("CheckMargin")->nextInFocusChain(), spin);
    TypeMargin("150");
    ClickCheckBox("CheckLinks31");
    fixture.Close();
    fixture.Open();
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    // From here on the controls are looked up afresh: `spin` belongs to the window from before
    // Close().
    QVERIFY(!Find<QCheckBox>("CheckInputOrder")->isChecked());
    QVERIFY(Find<QCheckBox>("CheckMargin")->isChecked());
    QVERIFY(Find<QCheckBox>("CheckLinks31")->isChecked());
    QCOMPARE(Find<QSpinBox>("SpinMargin")->value(), 150);
    QVERIFY(Find<QSpinBox>("SpinMargin")->isEnabled());
    // A margin beyond 1000 % cannot be typed.
    TypeMargin("2000");
    // The field refuses a digit that would take it past its maximum: 2, 20 and 200 are accepted,
    // the last 0 would make 2000 and is dropped, so 200 remains.
    QCOMPARE(Find<QSpinBox>("SpinMargin")->value(), 200);
  }

  void optionsAreNamedByTheirCaptions() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    // The name a screen reader announces for each control. SpinMargin has no text of its own and
    // must take that of its check box, and EPN6 needs a name as well.
    const std::pair<const char*, QString> named[] = {
        {"CheckInputOrder", QStringLiteral("Dans l'ordre saisi")},
        {"CheckMargin", QStringLiteral("Marge de croissance")},
        {"SpinMargin", QStringLiteral("Marge de croissance")},
        {"CheckLinks31", "Liaisons en /31 (RFC" + Nbsp + "3021)"},
        {"CheckNibbles", QStringLiteral("Aligner sur les quartets")},
        {"RBPlan4", QStringLiteral("IPv4")},
        {"RBPlan6", QStringLiteral("IPv6")},
        {"EPN6", QStringLiteral("Réseau IPv6")},
    };
    for (const auto& [name, caption] : named) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find<QWidget>(name));
      QVERIFY2(accessible, name);
      QCOMPARE(accessible->text(QAccessible::Name), caption);
      // The lookup also filters by type: for SpinMargin and EPN6, which are no buttons, it gives
      // null and the visible text is not compared.
      if (auto* button = Find<QAbstractButton>(name)) QCOMPARE(button->text(), caption);
    }
  }

  // Quitting while the disk stalls: the windows go at once, the writing is
  // left to end on its own and leaves no file.
  void quittingWhileThePlanWriteStallsHidesTheWindows() {
    PlanThreeNeeds();
    TResultWindow* window = PlanWindow();
    QTemporaryDir folder;
    // Set up before the export starts, so that the writing already runs into it.
    StalledDisk disk;
    fixture.saveAnswer = {folder.filePath("plan.csv"), QStringLiteral("Fichier CSV (*.csv)")};
    QTest::keyClick(window->View(), Qt::Key_S, Qt::ControlModifier);
    // The quit must come while the writing is held up, not before it has begun; otherwise the test
    // would show nothing about the stall.
    QTRY_VERIFY(disk.Writing());
    fixture.confirmationAnswer = mrYes;
    fixture.Click(Find<QPushButton>("Button6"));
    QVERIFY2(!disk.Tired(), "the quit waited for the stalled disk");
    QCOMPARE(fixture.messages.size(), 1);
    for (QWidget* shown : QApplication::topLevelWidgets())
      QVERIFY2(!shown->isVisible(), qPrintable(shown->objectName()));
    // The checks on the windows come before this line, so they hold while the disk is still
    // stalled. Only then may the writing go on to its end.
    disk.LetGo();
    fixture.Close();
    // This looks once and does not poll, so the writing has to be over, and its file removed, by
    // the time Close() returns.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{});
  }

  // `selected` is the text expected to be selected in the needs box afterwards: the faulty line
  // when one line is to blame, nothing when the whole plan or the network is.
  void badInputIsRefusedAndNothingOpens_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("needs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("selected");
    QTest::newRow("a line without a number")
        << "24"
        << "LAN 50\nDMZ 20\nLAN cinquante\n"
        << "Ligne 3" + Nbsp + ": «" + Nbsp + "LAN cinquante" + Nbsp + "» n'indique pas un nombre de machines."
        << "LAN cinquante";
    QTest::newRow("no need") << "24"
                             << "\n  \n"
                             << "Aucun besoin" + Nbsp + ": indiquez au moins un nombre de machines."
                             << "";
    // 300 + 2 = 302 addresses round up to 512, twice what the /24 offers; 512 is a /23, the
    // network the message suggests.
    QTest::newRow("a network too small")
        << "24"
        << "300\n"
        << "Le réseau 192.168.0.0/24 est trop petit pour ce plan" + Nbsp +
               ": il offre 256 adresses, le plan en demande 512\u202F; le plus petit réseau qui convient est un /23."
        << "";
    // 4294967294 + 2 is exactly 2^32, so each need fills the whole IPv4 space and the two together
    // ask for 2^33 = 8,589,934,592. The count has to go past 32 bits without wrapping round, and
    // no prefix can be suggested.
    QTest::newRow("no IPv4 network can hold it") << "0"
                                                 << "4294967294\n4294967294\n"
                                                 << "Le réseau 0.0.0.0/0 est trop petit pour ce plan" + Nbsp +
                                                        ": il offre 4\u202F294\u202F967\u202F296 adresses, le plan en "
                                                        "demande 8\u202F589\u202F934\u202F592\u202F; "
                                                        "aucun réseau IPv4 ne peut le contenir."
                                                 << "";
  }

  void badInputIsRefusedAndNothingOpens() {
    QFETCH(QString, prefix);
    QFETCH(QString, needs);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    TypeNetwork(prefix == "0" ? "0.0.0.0" : "192.168.0.0", prefix);
    TypeNeeds(needs);
    fixture.Click(Find<QPushButton>("BPlan"));
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, message);
    // The fixture is new for each row, so no earlier plan could have left a window: null means
    // that this refusal opened nothing.
    QVERIFY(!PlanWindow());
    QCOMPARE(Find<QPlainTextEdit>("MemoNeeds")->textCursor().selectedText(), selected);
  }

  // The network typed in the IPv6 field, the needs of the three kinds: with
  // nibble alignment (the default) LAN's three /64s take a /60, without it a
  // /62, and the blocks after it move. Blanks around the network and a zone
  // index after its address change nothing.
  void ipv6PlanIsTypedInTheTab_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("nibbles");
    QTest::addColumn<QList<QStringList>>("needRows");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("summary");
    const QString last = "2001:db8:0:1ff:ffff:ffff:ffff:ffff";
    // Sizes are counted in /64s. Wifi's 12 round up to 16, a /60. LAN's 3 would need 4, but the
    // alignment on four bits makes it a /60 too. DMZ keeps the /62 it asked for, and the link is a
    // /127 that uses up one /64. 16 + 16 + 4 + 1 = 37, and the 219 left split into six blocks: ten
    // rows. The typed 1ff is cut to 100 by the /56.
    QTest::newRow("nibbles") << " 2001:db8:0:1ff::/56\t" << true
                             << QList<QStringList>{{"Wifi", "12", "2001:db8:0:100::", "/60",
                                                    "2001:db8:0:100::", "2001:db8:0:10f:ffff:ffff:ffff:ffff", "16"},
                                                   {"LAN", "3", "2001:db8:0:110::", "/60",
                                                    "2001:db8:0:110::", "2001:db8:0:11f:ffff:ffff:ffff:ffff", "16"},
                                                   {"DMZ", "/62", "2001:db8:0:120::", "/62",
                                                    "2001:db8:0:120::", "2001:db8:0:123:ffff:ffff:ffff:ffff", "4"},
                                                   {"R1", "lien", "2001:db8:0:124::", "/127",
                                                    "2001:db8:0:124::", "2001:db8:0:124::1", "1"}}
                             << 10
                             << QStringLiteral(
                                    "37 sous-réseaux /64 attribués sur 256 (14,5\u202F%), 219 libres en "
                                    "6 blocs.");
    // Without the alignment LAN takes a /62 of 4, so the sum is 16 + 4 + 4 + 1 = 25 of 256. LAN
    // and DMZ are then the same size, and DMZ comes first although it was typed after LAN.
    QTest::newRow("no nibbles")
        << "2001:db8:0:1ff::%br-lan/56" << false
        << QList<QStringList>{{"Wifi", "12", "2001:db8:0:100::", "/60",
                               "2001:db8:0:100::", "2001:db8:0:10f:ffff:ffff:ffff:ffff", "16"},
                              {"DMZ", "/62", "2001:db8:0:110::", "/62",
                               "2001:db8:0:110::", "2001:db8:0:113:ffff:ffff:ffff:ffff", "4"},
                              {"LAN", "3", "2001:db8:0:114::", "/62",
                               "2001:db8:0:114::", "2001:db8:0:117:ffff:ffff:ffff:ffff", "4"},
                              {"R1", "lien", "2001:db8:0:118::", "/127", "2001:db8:0:118::", "2001:db8:0:118::1", "1"}}
        << 10
        << "25 sous-réseaux /64 attribués sur 256 (9,8\u202F%), 231 libres en 6 blocs.\nOptions" + Nbsp +
               ": sans alignement sur les quartets.";
  }

  void ipv6PlanIsTypedInTheTab() {
    QFETCH(QString, typed);
    QFETCH(bool, nibbles);
    QFETCH(QList<QStringList>, needRows);
    QFETCH(int, rows);
    QFETCH(QString, summary);
    // The family comes first: it brings up the plan tab, shows the IPv6 field and enables
    // CheckNibbles, all of which the next steps click on.
    ChooseFamily("RBPlan6");
    TypeNetwork6(typed);
    // The alignment is on by default, so one click turns it off.
    if (!nibbles) ClickCheckBox("CheckNibbles");
    TypeNeeds(FourNeeds6);
    // From the box, Tab goes through the options IPv6 has to « Planifier ».
    for (const char* next : {"CheckInputOrder", "CheckNibbles", "BPlan"}) {
      fixture.PressTab();
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    TResultWindow* window = PlanWindow();
    QVERIFY2(window && QTest::qWaitForWindowExposed(window), qPrintable(fixture.MessagesText()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Plan d'adressage de 2001:db8:0:100::/56"));
    QCOMPARE(window->View()->RowCount(), rows);
    for (int i = 0; i < needRows.size(); ++i) {
      QCOMPARE(window->RowTexts(i), needRows[i]);
      QVERIFY(!window->Table()->Shaded(static_cast<std::size_t>(i)));
    }
    // The four needs fill rows 0 to 3, so row 4 is the first free block and the first one shaded.
    QVERIFY(window->Table()->Shaded(4));
    QCOMPARE(window->RowTexts(rows - 1), (QStringList{"(libre)", "", "2001:db8:0:180::", "/57", "2001:db8:0:180::",
                                                      "2001:db8:0:1ff:ffff:ffff:ffff:ffff", "128"}));
    QCOMPARE(window->SummaryText(), summary);
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
    // Copied, the header and the rows as the table holds them, tab-separated.
    QTest::keyClick(window->View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->View(), Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Each line ends in CR LF, the last one included, so the split gives the header, the rows and
    // one empty piece at the end.
    QCOMPARE(copied.size(), rows + 2);
    QCOMPARE(copied[0], QStringLiteral("Segment\tDemande\tRéseau\tPréfixe\tPremière adresse\tDernière adresse\t"
                                       "Sous-réseaux /64"));
    QCOMPARE(copied[1], needRows[0].join('\t'));
  }

  // The window's export of an IPv6 plan with every option is the command
  // line's output for the same needs, but for its CR LF line ends; the file
  // suggested names the network without a colon.
  void ipv6ExportIsTheCommandLinesCsv() {
    ChooseFamily("RBPlan6");
    TypeNetwork6(QStringLiteral("2001:db8:0:100::/56"));
    ClickCheckBox("CheckInputOrder");
    ClickCheckBox("CheckNibbles");
    // In the order typed, the link takes the /64 numbered 100, Wifi goes to the next multiple of
    // 16 (110), DMZ to 120 and the last need to 124. That is 1 + 16 + 4 + 4 = 25 /64s. The gap
    // after the link leaves four free blocks and the end of the /56 four more, hence eight.
    TypeNeeds(QStringLiteral("R1 lien\nWifi 12\nDMZ /62\n3"));
    fixture.Click(Find<QPushButton>("BPlan"));
    TResultWindow* window = PlanWindow();
    QVERIFY2(window && QTest::qWaitForWindowExposed(window), qPrintable(fixture.MessagesText()));
    QCOMPARE(window->SummaryText(),
             "25 sous-réseaux /64 attribués sur 256 (9,8\u202F%), 231 libres en 8 blocs.\nOptions" + Nbsp +
                 ": dans l'ordre saisi, sans alignement sur les quartets.");
    QTemporaryDir folder;
    fixture.saveAnswer = {folder.filePath(QStringLiteral("plan6")), QStringLiteral("Fichier CSV (*.csv)")};
    QTest::keyClick(window->View(), Qt::Key_S, Qt::ControlModifier);
    // Colons become underscores and the slash a hyphen, as neither can stand in a Windows file
    // name; the "::" at the end therefore gives two underscores.
    QCOMPARE(fixture.suggestedNames, QStringList{QStringLiteral("plan-2001_db8_0_100__-56.csv")});
    QTRY_VERIFY(!window->ExportRunning());
    QFile written(folder.filePath(QStringLiteral("plan6.csv")));
    QFile expected(QString::fromLatin1(Options6Export));
    QVERIFY(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expected.readAll());
  }

  // Counts past 2^64 are written exactly: the whole space as one block.
  void wholeIpv6SpaceCountsExactly() {
    ChooseFamily("RBPlan6");
    TypeNetwork6(QStringLiteral("::/0"));
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds. It would fit a /1,
    // but the alignment on four bits, on by default, widens that to /0. The block then counts 2^64
    // /64s, one more than an unsigned 64-bit integer holds.
    TypeNeeds(QStringLiteral("Tout 9223372036854775808"));
    fixture.Click(Find<QPushButton>("BPlan"));
    TResultWindow* window = PlanWindow();
    QVERIFY2(window && QTest::qWaitForWindowExposed(window), qPrintable(fixture.MessagesText()));
    const QString all = "18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F616";
    QCOMPARE(window->RowTexts(0), (QStringList{"Tout", "9223372036854775808", "::", "/0",
                                               "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", all}));
    QCOMPARE(window->SummaryText(),
             all + " sous-réseaux /64 attribués sur " + all + " (100,0\u202F%), 0 libre en 0 bloc.");
  }

  // `focus` names the control that must have the focus after the message: the network field for a
  // bad network, the needs box for a bad line, and the button just clicked when both read well but
  // the plan does not fit.
  void badIpv6InputIsRefusedAndNothingOpens_data() {
    QTest::addColumn<QString>("network");
    QTest::addColumn<bool>("nibbles");
    QTest::addColumn<QString>("needs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("selected");
    // The start shared by two messages; each row adds the last figures. 256 + 16 = 272 /64s round
    // up to 512, a /55, and with the alignment on four bits the suggestion becomes a /52.
    const QString small = "Le réseau 2001:db8::/56 est trop petit pour ce plan" + Nbsp +
                          ": il offre 256 sous-réseaux /64, le plan en demande 272\u202F; le plus petit réseau qui "
                          "convient est un /";
    QTest::newRow("too small, nibbles") << "2001:db8::/56" << true << "256\n16" << small + "52."
                                        << "BPlan"
                                        << "";
    QTest::newRow("too small, no nibbles") << "2001:db8::/56" << false << "256\n16" << small + "55."
                                           << "BPlan"
                                           << "";
    // With the alignment, the need of 2^63 takes the whole space of 2^64 /64s, and the link asks
    // for one more. The message must show 2^64 + 1 to the last digit.
    QTest::newRow("no IPv6 network can hold it")
        << "::/0" << true << "9223372036854775808\nlien"
        << "Le réseau ::/0 est trop petit pour ce plan" + Nbsp +
               ": il offre 18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F616 sous-réseaux /64, le plan en "
               "demande 18\u202F446\u202F744\u202F073\u202F709\u202F551\u202F617\u202F; aucun réseau IPv6 ne peut le "
               "contenir."
        << "BPlan"
        << "";
    // The groups are counted as written: 2001, db8, then g. The "::" between them is not a group,
    // so the faulty one is the third.
    QTest::newRow("not a network") << "2001:db8::g/48" << true << "3"
                                   << "«" + Nbsp + "2001:db8::g/48" + Nbsp + "» n'est pas un réseau IPv6" + Nbsp +
                                          ": le groupe 3 «" + Nbsp + "g" + Nbsp + "» n'est pas un chiffre hexadécimal."
                                   << "EPN6"
                                   << "";
    // An address alone is its /128, as on the command line.
    QTest::newRow("no length") << "2001:db8::" << true << "3"
                               << "Le réseau 2001:db8::/128 est plus long qu'un /64" + Nbsp +
                                      ": un plan IPv6 répartit des sous-réseaux /64 entiers."
                               << "EPN6"
                               << "";
    QTest::newRow("a bad zone") << "fe80::%eth 0/64" << true << "3"
                                << "«" + Nbsp + "fe80::%eth 0/64" + Nbsp + "» n'est pas un réseau IPv6" + Nbsp +
                                       ": une adresse IPv6 ne contient pas d'espace."
                                << "EPN6"
                                << "";
    // The message names the network and not the address typed: 1:2 lies in the last 32 bits, which
    // the /96 clears.
    QTest::newRow("longer than a /64") << "2001:db8::1:2/96" << true << "3"
                                       << "Le réseau 2001:db8::/96 est plus long qu'un /64" + Nbsp +
                                              ": un plan IPv6 répartit des sous-réseaux /64 entiers."
                                       << "EPN6"
                                       << "";
    QTest::newRow("an IPv4 network") << "10.0.0.0/8" << true << "3"
                                     << "«" + Nbsp + "10.0.0.0/8" + Nbsp + "» n'est pas un réseau IPv6" + Nbsp +
                                            ": c'est une adresse IPv4 (une adresse IPv6 s'écrit en groupes "
                                            "hexadécimaux séparés par «" +
                                            Nbsp + ":" + Nbsp + "»)."
                                     << "EPN6"
                                     << "";
    QTest::newRow("a need of machines")
        << "2001:db8::/48" << true << "Wifi 12\nLAN 50 machines\n"
        << "Ligne 2" + Nbsp + ": «" + Nbsp + "LAN 50 machines" + Nbsp +
               "» n'indique ni un nombre de sous-réseaux /64, ni un bloc /L, ni une liaison «" + Nbsp + "lien" + Nbsp +
               "»."
        << "MemoNeeds"
        << "LAN 50 machines";
    QTest::newRow("a block too long") << "2001:db8::/48" << true << "DMZ /65"
                                      << "Ligne 1" + Nbsp + ": le bloc de «" + Nbsp + "DMZ /65" + Nbsp +
                                             "» va de /1 à /64."
                                      << "MemoNeeds"
                                      << "DMZ /65";
    QTest::newRow("no need") << "2001:db8::/48" << true << "\n \n"
                             << "Aucun besoin" + Nbsp +
                                    ": indiquez au moins un nombre de sous-réseaux /64, un bloc /L ou une liaison «" +
                                    Nbsp + "lien" + Nbsp + "»."
                             << "MemoNeeds"
                             << "";
  }

  void badIpv6InputIsRefusedAndNothingOpens() {
    QFETCH(QString, network);
    QFETCH(bool, nibbles);
    QFETCH(QString, needs);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, selected);
    ChooseFamily("RBPlan6");
    TypeNetwork6(network);
    if (!nibbles) ClickCheckBox("CheckNibbles");
    TypeNeeds(needs);
    fixture.Click(Find<QPushButton>("BPlan"));
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, message);
    QVERIFY(!PlanWindow());
    // The focus is compared once the message has been answered, so it shows where the user can go
    // on typing.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(Find<QPlainTextEdit>("MemoNeeds")->textCursor().selectedText(), selected);
  }

  // A pasted network with a group of 5,000 digits: the warning quotes the
  // start of it, on one line, and never the whole.
  void aHugeGroupIsQuotedShort() {
    ChooseFamily("RBPlan6");
    QLineEdit* field = fixture.form()->EPN6;
    QTest::mouseClick(field, Qt::LeftButton);
    const QString group(5000, QLatin1Char('f'));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Pasted, because typing thousands of characters one by one would be slow.
    QApplication::clipboard()->setText("2001:db8::" + group + "/48");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // 10 characters of "2001:db8::", the 5,000 digits and 3 of "/48": the field itself cut
    // nothing, so the shortening checked below is the message's own.
    QCOMPARE(field->text().size(), 5013);
    TypeNeeds("3");
    fixture.Click(Find<QPushButton>("BPlan"));
    QCOMPARE(fixture.messages.size(), 1);
    // Both quotations stop at 40 characters and then show an ellipsis: the network keeps its 10
    // first characters and 30 of the digits, the group 40 digits.
    QCOMPARE(fixture.messages[0].text, "«" + Nbsp + "2001:db8::" + group.left(30) + "\u2026" + Nbsp +
                                           "» n'est pas un réseau IPv6" + Nbsp + ": le groupe 3 «" + Nbsp +
                                           group.left(40) + "\u2026" + Nbsp +
                                           "» a plus de quatre chiffres hexadécimaux.");
    QVERIFY(!PlanWindow());
  }

  // Each family shows its network and enables its options; back to IPv4,
  // the IPv4 plan is as it was, the margin's field following its box again.
  // The nibble alignment is kept across runs like the other options.
  void familySwitchesBackAndForth() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    MainView* f = fixture.form();
    // A QCOMPARE that fails in here returns from the lambda only: the failure is recorded and the
    // test goes on with its next step.
    const auto expectFamily = [&](bool ipv6) {
      QCOMPARE(f->RBPlan6->isChecked(), ipv6);
      QCOMPARE(f->RBPlan4->isChecked(), !ipv6);
      for (QWidget* field :
           {static_cast<QWidget*>(f->MEPN1), static_cast<QWidget*>(f->MEPN4), static_cast<QWidget*>(f->MEPNN)})
        QCOMPARE(field->isVisible(), !ipv6);
      QCOMPARE(f->EPN6->isVisible(), ipv6);
      QCOMPARE(f->CheckNibbles->isEnabled(), ipv6);
      QCOMPARE(Find<QCheckBox>("CheckInputOrder")->isEnabled(), true);
      QCOMPARE(Find<QCheckBox>("CheckMargin")->isEnabled(), !ipv6);
      QCOMPARE(Find<QCheckBox>("CheckLinks31")->isEnabled(), !ipv6);
      // The percent field depends on two things, the family and its own box, so it must stay
      // disabled in IPv6 even while the box is checked.
      QCOMPARE(Find<QSpinBox>("SpinMargin")->isEnabled(), !ipv6 && Find<QCheckBox>("CheckMargin")->isChecked());
      const QString needsLabel =
          ipv6 ? "Besoins (un par ligne" + Nbsp + ": nom et nombre de /64, /L ou lien)" + Nbsp + ":"
               : "Besoins (un par ligne" + Nbsp + ": nom et nombre de machines)" + Nbsp + ":";
      QCOMPARE(f->LabelNeeds->text(), needsLabel);
      QCOMPARE(QAccessible::queryAccessibleInterface(Find<QPlainTextEdit>("MemoNeeds"))->text(QAccessible::Name),
               needsLabel);
    };
    expectFamily(false);
    QVERIFY(f->CheckNibbles->isChecked());
    QCOMPARE(f->EPN6->text(), QStringLiteral("2001:db8::/48"));
    // Checked before the switch on purpose: the return to IPv4 then has to enable the percent
    // field again, and not merely leave it off.
    ClickCheckBox("CheckMargin");
    // The arrow keys switch, as in any group of radio buttons.
    QTest::mouseClick(f->RBPlan4, Qt::LeftButton, {}, QPoint(6, f->RBPlan4->height() / 2));
    QTest::keyClick(f->RBPlan4, Qt::Key_Right);
    expectFamily(true);
    ClickCheckBox("CheckNibbles");
    TypeNetwork6(QStringLiteral("2001:db8:5::/48"));
    ChooseFamily("RBPlan4");
    expectFamily(false);
    // Unchecked again before planning, because a margin would add a column and the row would no
    // longer match the CSV.
    ClickCheckBox("CheckMargin");
    PlanThreeNeeds();
    TResultWindow* window = PlanWindow();
    // The line still carries its '\r', which trimmed() takes off before the split. That removes no
    // field, since the row neither starts nor ends with an empty one.
    QCOMPARE(window->RowTexts(0), QString::fromUtf8(Tabbed(ThreeNeedsCsv).split('\n')[1]).trimmed().split('\t'));
    QCOMPARE(window->SummaryText(),
             QStringLiteral("112 adresses attribuées sur 256 (43,8\u202F%), 144 libres en 2 blocs."));
    ChooseFamily("RBPlan6");
    expectFamily(true);
    QCOMPARE(f->EPN6->text(), QStringLiteral("2001:db8:5::/48"));
    QVERIFY(!f->CheckNibbles->isChecked());
    fixture.Close();
    fixture.Open();
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    // Of the two things changed before the restart, the alignment comes back as it was left, but
    // the family does not: the window opens on IPv4 again.
    QVERIFY(!fixture.form()->CheckNibbles->isChecked());
    QVERIFY(fixture.form()->RBPlan4->isChecked());
  }

  void badPrefixIsRefused() {
    // 32 is the longest IPv4 prefix, so 33 is the first value refused.
    TypeNetwork("192.168.0.0", "33");
    TypeNeeds(ThreeNeeds);
    fixture.Click(Find<QPushButton>("BPlan"));
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY(fixture.messages[0].text.startsWith(QStringLiteral("Le préfixe du réseau est incorrect.")));
    QVERIFY(!PlanWindow());
  }

  void fullStopsAndBackspaceMoveAndAWholeNetworkPastes() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    TMaskEdit* first = Find<TMaskEdit>("MEPN1");
    // The full stop is typed into the first octet and has to move the focus to the second; the
    // paste below then goes to whatever has the focus.
    fixture.TypeInto(first, "10.");
    QCOMPARE(QApplication::focusWidget(), Find<TMaskEdit>("MEPN2"));
    QApplication::clipboard()->setText(QStringLiteral("172.16.5.9/20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    // The paste was made in the second field but fills the four from the first one on. The address
    // stays as pasted, 9 included, and is not cut to its /20. The fields pad their text with
    // blanks to three characters, hence "16 " and "5  ".
    QCOMPARE(Texts(fixture.form()->PlanNetworkFields()), (QStringList{"172", "16 ", "5  ", "9  "}));
    QCOMPARE(Find<TMaskEdit>("MEPNN")->Text(), QStringLiteral("/20"));
    fixture.TypeInto(Find<TMaskEdit>("MEPN3"), "");
    // In an octet with nothing in it, Backspace has no character to remove and goes back to the
    // octet before.
    QTest::keyClick(Find<TMaskEdit>("MEPN3"), Qt::Key_Backspace);
    QCOMPARE(QApplication::focusWidget(), Find<TMaskEdit>("MEPN2"));
  }

  // A full stop goes with the octet it ends, as in the other tabs; an octet
  // that is no number stays as typed, for « Planifier » to name. An address
  // pasted with its dotted mask gives the network and its prefix.
  void typedFullStopsGoAndADottedMaskGivesThePrefix() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    MainView* f = fixture.form();
    fixture.TypeInto(f->MEPN1, "");
    // The keys go to whichever field has the focus, so the four octets land in their places only
    // if each full stop moves on. "x." also moves on but keeps its full stop, unlike the numbers.
    for (const char* octet : {"10.", "1.", "x.", "3."}) QTest::keyClicks(QApplication::focusWidget(), octet);
    QCOMPARE(QApplication::focusWidget(), f->MEPNN);
    QCOMPARE(Texts(f->PlanNetworkFields()), (QStringList{"10 ", "1  ", "x. ", "3  "}));
    for (const auto& [pasted, prefix] :
         {std::pair{"10.20.30.0 255.255.254.0", "/23"}, std::pair{"192.168.1.0/255.255.255.128", "/25"}}) {
      QApplication::clipboard()->setText(QString::fromLatin1(pasted));
      QTest::mouseClick(f->MEPN2, Qt::LeftButton);
      QTest::keyClick(f->MEPN2, Qt::Key_V, Qt::ControlModifier);
      // Joined with full stops and without the padding, the fields must give what stood before the
      // first blank or slash of the pasted text.
      QCOMPARE(Texts(f->PlanNetworkFields()).join('.').remove(' '),
               QString::fromLatin1(pasted).section(QRegularExpression("[ /]"), 0, 0));
      QCOMPARE(f->MEPNN->Text(), QString::fromLatin1(prefix));
    }
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }

  // An IPv6 network pasted on an octet switches the family and lands whole in
  // the IPv6 field; the octets stay as they were.
  void ipv6NetworkPastedOnAnOctetSwitchesTheFamily() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    MainView* f = fixture.form();
    // Kept for comparison below: the paste must leave them untouched, so that a return to IPv4
    // finds the earlier network.
    const QStringList octets = Texts(f->PlanNetworkFields());
    QApplication::clipboard()->setText(QStringLiteral(" 2001:db8:7::/48\n"));
    QTest::mouseClick(f->MEPN2, Qt::LeftButton);
    QTest::keyClick(f->MEPN2, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(f->RBPlan6->isChecked());
    QVERIFY(f->EPN6->isVisible() && !f->MEPN2->isVisible());
    QCOMPARE(f->EPN6->text(), QStringLiteral("2001:db8:7::/48"));
    // The octet that received the paste is hidden by the switch, so the focus has to move to the
    // field that took the text.
    QCOMPARE(QApplication::focusWidget(), f->EPN6);
    QCOMPARE(Texts(f->PlanNetworkFields()), octets);
    TypeNeeds(QStringLiteral("LAN 3"));
    fixture.Click(Find<QPushButton>("BPlan"));
    QVERIFY2(PlanWindow() && PlanWindow()->isVisible(), qPrintable(fixture.MessagesText()));
    QCOMPARE(PlanWindow()->windowTitle(), QStringLiteral("Plan d'adressage de 2001:db8:7::/48"));
  }

  // The push brings the plan back to IPv4, as the user just calculated an
  // IPv4 subnet; the IPv6 network typed waits in its field.
  void subnetCalculatorPushesItsSubnet() {
    ChooseFamily("RBPlan6");
    TypeNetwork6(QStringLiteral("2001:db8:7::/48"));
    fixture.ShowPage(Find<QWidget>("TSNetwork"));
    QApplication::clipboard()->setText(QStringLiteral("10.1.2.3/16"));
    QTest::mouseClick(Find<TMaskEdit>("MEIP1"), Qt::LeftButton);
    QTest::keyClick(Find<TMaskEdit>("MEIP1"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Texts(fixture.form()->PlanNetworkFields()), (QStringList{"10 ", "1  ", "0  ", "0  "}));
    QCOMPARE(Find<TMaskEdit>("MEPNN")->Text(), QStringLiteral("/16"));
    QVERIFY(fixture.form()->RBPlan4->isChecked());
    // isVisible() is false for a control on a tab that is not shown, so the plan tab has to come
    // forward before the two fields are compared.
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    QVERIFY(fixture.form()->MEPN1->isVisible());
    QVERIFY(!fixture.form()->EPN6->isVisible());
    ChooseFamily("RBPlan6");
    QCOMPARE(fixture.form()->EPN6->text(), QStringLiteral("2001:db8:7::/48"));
  }

  void aggregationSummarisesIntoTheResultWindow() {
    TAggregateWindow* window = OpenAggregation();
    // The comment line is no entry, hence three. The two /24s merge into a /23 of 512 addresses.
    // The range .1 to .6 cannot be one network: it splits at aligned addresses into .1/32, .2/31,
    // .4/31 and .6/32. That makes five networks and 512 + 6 = 518 addresses, sorted by address and
    // not in the order typed.
    TypeEntries(window, "192.168.0.0/24\n192.168.1.0/24\n# passerelles\n10.0.0.1 - 10.0.0.6\n");
    fixture.Click(window->findChild<QPushButton*>("BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    TResultWindow* summary = window->SummaryWindow();
    QCOMPARE(summary->SummaryText(), QStringLiteral("3 entrées, 5 réseaux, 518 adresses."));
    QCOMPARE(summary->View()->RowCount(), 5);
    QCOMPARE(summary->RowTexts(0), (QStringList{"10.0.0.1/32", "10.0.0.1", "10.0.0.1", "1"}));
    QCOMPARE(summary->RowTexts(4), (QStringList{"192.168.0.0/23", "192.168.0.0", "192.168.1.255", "512"}));
    QTemporaryDir folder;
    fixture.saveAnswer = {folder.filePath(QStringLiteral("r.csv")), QStringLiteral("Fichier CSV (*.csv)")};
    QTest::keyClick(summary->View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!summary->ExportRunning());
    QFile file(folder.filePath(QStringLiteral("r.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Réseau;Première adresse;Dernière adresse;Adresses\r\n"
                                        "10.0.0.1/32;10.0.0.1;10.0.0.1;1\r\n10.0.0.2/31;10.0.0.2;10.0.0.3;2\r\n"
                                        "10.0.0.4/31;10.0.0.4;10.0.0.5;2\r\n10.0.0.6/32;10.0.0.6;10.0.0.6;1\r\n"
                                        "192.168.0.0/23;192.168.0.0;192.168.1.255;512\r\n"));
  }

  // The number announced is the size of the covering network less the addresses entered: 1024 -
  // 512 = 512 for the /22, 8 - 7 = 1 for the /29, which takes the singular, and 2^32 - 2 =
  // 4,294,967,294 for the two ends of the space. When nothing is added, the sentence changes.
  void coveringNetworkSaysWhatItAdds_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two /24 apart") << "192.168.0.0/24\n192.168.2.0/24"
                                   << "Réseau englobant" + Nbsp +
                                          ": 192.168.0.0/22\n512 adresses de ce réseau ne sont dans aucune entrée.";
    QTest::newRow("one address short") << "10.0.0.0-10.0.0.6"
                                       << "Réseau englobant" + Nbsp +
                                              ": 10.0.0.0/29\n1 adresse de ce réseau n'est dans aucune entrée.";
    QTest::newRow("the whole space") << "0.0.0.0-255.255.255.255"
                                     << "Réseau englobant" + Nbsp + ": 0.0.0.0/0\nAucune adresse en plus.";
    QTest::newRow("large counts grouped") << "0.0.0.0/32\n255.255.255.255"
                                          << "Réseau englobant" + Nbsp +
                                                 ": 0.0.0.0/0\n4\u202F294\u202F967\u202F294 adresses de ce réseau "
                                                 "ne sont dans aucune entrée.";
  }

  void coveringNetworkSaysWhatItAdds() {
    QFETCH(QString, entries);
    QFETCH(QString, shown);
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, entries);
    fixture.Click(window->findChild<QPushButton*>("BCover"));
    auto* label = window->findChild<QLabel*>("LCover");
    // The answer is not ready when the click returns, so the label is polled until it shows the
    // expected text.
    QTRY_COMPARE(label->text(), shown);
    QVERIFY(fixture.messages.isEmpty());
  }

  void badEntryLineIsNamedAndSelected() {
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, "10.0.0.1\n\n10.0.0.9-10.0.0.2\n");
    fixture.Click(window->findChild<QPushButton*>("BSummarize"));
    QTRY_COMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text,
             "Ligne 3" + Nbsp + ": la plage «" + Nbsp + "10.0.0.9-10.0.0.2" + Nbsp + "» commence après sa fin.");
    auto* box = window->findChild<QPlainTextEdit*>("MemoEntries");
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("10.0.0.9-10.0.0.2"));
    QVERIFY(!window->SummaryWindow());
  }

  // A long list shows its progress; « Annuler » there computes nothing and
  // leaves the window answering.
  void cancelledSummaryShowsNothing() {
    QString entries;
    for (int i = 0; i < 300000; ++i) entries += QStringLiteral("10.%1.%2.0/24\n").arg(i >> 8 & 255).arg(i & 255);
    QApplication::clipboard()->setText(entries);
    TAggregateWindow* window = OpenAggregation();
    auto* box = window->findChild<QPlainTextEdit*>("MemoEntries");
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // The text ends in a line feed, so the box has one empty block after the 300,000 lines.
    QCOMPARE(box->blockCount(), 300001);
    // Without a delay the dialog shows at once, so the test does not depend on how long the work
    // takes. The delay is set to 500 as soon as the dialog has been found.
    SetProgressDelay(0);
    fixture.Click(window->findChild<QPushButton*>("BSummarize"));
    QProgressDialog* progress = nullptr;
    QTRY_VERIFY((progress = VisibleProgress()));
    SetProgressDelay(500);
    QVERIFY(window->Working());
    QPushButton* cancel = progress->findChild<QPushButton*>();
    QCOMPARE(cancel->text(), QStringLiteral("Annuler"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancelling only asks the work to stop; it ends a little later, and the checks below need it
    // over.
    QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 20000);
    QVERIFY(!window->SummaryWindow());
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
    // The same window, with the same long list, must be able to work again after the cancellation,
    // this time to the end.
    fixture.Click(window->findChild<QPushButton*>("BCover"));
    QTRY_COMPARE_WITH_TIMEOUT(window->findChild<QLabel*>("LCover")->text(),
                              "Réseau englobant" + Nbsp + ": 10.0.0.0/8\n" + "Aucune adresse en plus.", 20000);
  }

  void openedFileFillsTheBox() {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("liste.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The string is in two pieces because a \x escape takes in all the hexadecimal digits that
    // follow it: written together, "\xBF10" would be read as one escape. The byte order mark and
    // the carriage returns must not reach the box.
    file.write(
        "\xEF\xBB\xBF"
        "10.0.0.0/25\r\n10.0.0.128/25\r\n");
    // Closed before the window opens it, so that the bytes are on disk and not in this object's
    // buffer.
    file.close();
    SetOpenFileHandler([&](const QString&, const QStringList&) { return file.fileName(); });
    TAggregateWindow* window = OpenAggregation();
    fixture.Click(window->findChild<QPushButton*>("BOpen"));
    QTRY_COMPARE(window->findChild<QPlainTextEdit*>("MemoEntries")->toPlainText(),
                 QStringLiteral("10.0.0.0/25\n10.0.0.128/25\n"));
    fixture.Click(window->findChild<QPushButton*>("BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    QCOMPARE(window->SummaryWindow()->RowTexts(0).front(), QStringLiteral("10.0.0.0/24"));
  }

 private:
  // Searches the main window's descendants, by type as well as by name, and gives null when either
  // does not match. It starts from the fixture's present form, so after Close() and Open() it
  // finds the new controls.
  template <class Control>
  Control* Find(const char* name) {
    return fixture.form()->window->findChild<Control*>(QString::fromLatin1(name));
  }
  // Null until a first plan has succeeded, which is how the tests of refused input see that
  // nothing opened.
  TResultWindow* PlanWindow() { return Find<TResultWindow>("PlanWindow"); }
  // A click on the box itself, as the user aims at it.
  void ClickCheckBox(const char* name) {
    // The click is aimed six pixels from the left edge, at the box and not at the caption. The
    // check below makes a click that missed, or fell on a disabled box, fail here and not later on
    // a wrong plan.
    auto* box = Find<QCheckBox>(name);
    QVERIFY2(box, name);
    const bool was = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(box->isChecked(), !was);
  }
  // A click on the family's button, as the user aims at it.
  void ChooseFamily(const char* name) {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    auto* button = Find<QRadioButton>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY(button->isChecked());
  }
  void TypeNetwork6(const QString& network) {
    // Ctrl+A before typing makes the text replace the network already in the field. The field can
    // take a click only in the IPv6 family, so ChooseFamily() comes first.
    QLineEdit* field = fixture.form()->EPN6;
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, network);
  }
  void TypeMargin(const QString& percent) {
    auto* spin = Find<QSpinBox>("SpinMargin");
    // The final Tab leaves the field, which makes the spin box take the typed text as its value.
    // The field must be enabled, hence CheckMargin checked beforehand.
    QTest::mouseClick(spin, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), percent);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // A point 10 pixels in and 3 below the top of the row, counted from 0 under the header. It
  // leaves out any scrolling, so the table must be at its top and the row in view.
  QPoint RowPoint(TResultWindow* window, int row) {
    return {10, window->View()->HeaderHeight() + row * window->View()->RowHeight() + 3};
  }

  // Each octet goes to its own field, so the address must have four parts; a shorter one would
  // read past the end of the list.
  void TypeNetwork(const QString& address, const QString& prefix) {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    const QStringList octets = address.split('.');
    const OctetFields fields = fixture.form()->PlanNetworkFields();
    for (int i = 0; i < 4; ++i) fixture.TypeInto(fields[static_cast<std::size_t>(i)], octets[i]);
    fixture.TypeInto(Find<TMaskEdit>("MEPNN"), prefix);
  }
  // The user pastes the needs into the box and plans with Ctrl+Enter.
  void PasteNeedsAndPlan(const QString& needs) {
    // The text is pasted where the cursor stands, without clearing the box, so this is meant for a
    // box that is still empty.
    QApplication::clipboard()->setText(needs);
    auto* box = Find<QPlainTextEdit>("MemoNeeds");
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
  }
  // Replaces what the box holds. Return follows each piece, the last one too, so the text ends
  // with one or two blank lines, which the plan skips. The clicks go to the viewport, the part of
  // a text box that receives the mouse.
  void TypeNeeds(const QString& needs) {
    auto* box = Find<QPlainTextEdit>("MemoNeeds");
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QString& line : needs.split('\n')) {
      QTest::keyClicks(box, line);
      QTest::keyClick(box, Qt::Key_Return);
    }
  }
  // A QVERIFY that fails in a helper returns from the helper only. The failure is recorded, but
  // the calling test goes on.
  void PlanThreeNeeds() {
    TypeNetwork("192.168.0.0", "24");
    TypeNeeds(ThreeNeeds);
    fixture.Click(Find<QPushButton>("BPlan"));
    QVERIFY(PlanWindow() && QTest::qWaitForWindowExposed(PlanWindow()));
  }
  TAggregateWindow* OpenAggregation() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    fixture.Click(Find<QPushButton>("BAggregate"));
    auto* window = Find<TAggregateWindow>("AggregateWindow");
    // QVERIFY contains a plain `return;`, which does not compile in a function that returns a
    // pointer; the lambda gives it a void function to return from. The window is returned even if
    // the check failed.
    [&] { QVERIFY(window && QTest::qWaitForWindowExposed(window)); }();
    return window;
  }
  // Adds to what the box holds, unlike TypeNeeds(), so it expects the box of a newly opened
  // window.
  void TypeEntries(TAggregateWindow* window, const QString& entries) {
    auto* box = window->findChild<QPlainTextEdit*>("MemoEntries");
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    for (const QString& line : entries.split('\n')) {
      QTest::keyClicks(box, line);
      QTest::keyClick(box, Qt::Key_Return);
    }
  }

  // One fixture serves the whole run. init() and cleanup() open and close its window, so pointers
  // to controls are good for one test at most.
  WindowFixture fixture;
};

// Supplies main() with the application object that the widgets need. The .moc file is included
// below because a class with Q_OBJECT declared in a .cpp file has its generated code compiled with
// that same file.
QTEST_MAIN(PlanWindowTest)
#include "plan_window_tests.moc"
