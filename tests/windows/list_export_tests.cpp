// Export of the whole list to a file and finding an address's row, through
// the keyboard shortcuts and menus, with the save dialog and the text input
// answered by the fixture.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "StalledDisk.h"
#include "TestFiles.h"
#include "WindowFixture.h"

namespace {

// These texts are handed back by the fixture as the filter chosen in the dialog. The filter
// decides the suffix when the name has no known one, and whether a CSV file starts with the byte
// order mark.
const QString CsvFilter = "Fichier CSV (*.csv)";
const QString CsvForExcelFilter = "CSV pour Excel (UTF-8 avec BOM) (*.csv)";
const QString TextFilter = "Fichier texte (*.txt)";
const QByteArray ByteOrderMark = "\xEF\xBB\xBF";

// Reference on integers, independent of the program's writers.
std::string DottedOf(std::uint32_t a) {
  // Shifts bind tighter than &, so a >> 16 & 255 means (a >> 16) & 255.
  return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." + std::to_string(a >> 8 & 255) + "." +
         std::to_string(a & 255);
}

// Row k (from 0) of 10.0.0.0/8 split into /31 subnets, as a CSV line.
std::string LargestCsvLine(std::uint32_t k) {
  const std::uint32_t subnet = 10u << 24 | k << 1;
  return std::to_string(k + 1) + ";" + DottedOf(subnet) + ";;;" + DottedOf(subnet + 1) + "\r\n";
}

// Clicks "Annuler" of the progress dialog as soon as it shows.
class CancelClicker : public QObject {
 public:
  CancelClicker() {
    // The timer fires from the event loop, so the click can happen while the test is waiting for
    // the export. With this object as context, the connection ends when the clicker is destroyed.
    connect(&timer_, &QTimer::timeout, this, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        // A progress dialog exists before its delay has passed, so one that is still hidden is
        // skipped and looked for again at the next tick.
        if (!dialog || !dialog->isVisible()) continue;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
          if (button->text() == "Annuler") {
            QTest::mouseClick(button, Qt::LeftButton);
            clicked = true;
            timer_.stop();
          }
      }
    });
    timer_.start(1);
  }
  // Lets the test tell an export stopped by the button from one that simply finished before the
  // dialog was seen.
  bool clicked = false;

 private:
  QTimer timer_;
};

// The soft limit on the size of files this process writes, for one scope;
// a write past it fails (SIGXFSZ ignored) as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process. It is ignored before the limit is lowered, so that a
    // write past the limit returns an error instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit changes. The hard one stays as it was, so the destructor can raise the
    // soft limit again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back up before the signal's handler is restored, so there is no moment when
    // the low limit meets the default handler.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace

class ListExportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Some tests set this delay to 0, and it outlives them, so it is set again before each test.
    SetProgressDelay(500);
    // The folder saved to last must not pass from one test to the next, nor from an earlier run.
    QSettings("Ventrolis", "Ventrolis").clear();
    fixture.Open();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
  }

  void menusOfferExportAndFind();
  void exportOffersTheFolderLastUsed();
  void startListExports_data();
  void startListExports();
  void largestListExportsEveryRow();
  void cancelLeavesNoFileAndTheOldOneIntact();
  void refillingOrHidingTheListDoesNotStopTheExport();
  void quittingDuringAnExportAsks();
  void quittingWhileTheDiskStallsHidesTheWindows();
  void failuresSayWhyAndLeaveNoFile_data();
  void failuresSayWhyAndLeaveNoFile();
  void findSelectsShowsAndFocusesTheRow_data();
  void findSelectsShowsAndFocusesTheRow();
  void findOutsideTheNetworkOrOfBadTextChangesNothing_data();
  void findOutsideTheNetworkOrOfBadTextChangesNothing();

 private:
  // The start-up list, opened by its button, with row 3 selected.
  ListWindowView* OpenStartList();
  ListWindowView* OpenLargestList();
  // The shortcuts act in the active window; with no window manager on the
  // offscreen platform, a closed dialog does not give the activation back.
  void PressExport(ListWindowView* list) { Press(list, Qt::Key_S); }
  // The file is written on a thread of its own; the window learns of its end
  // through its event loop.
  void WaitForExport(ListWindowView* list) { QTRY_VERIFY_WITH_TIMEOUT(!list->window->ExportRunning(), 60000); }
  void PressFind(ListWindowView* list) { Press(list, Qt::Key_F); }
  // A failed QVERIFY returns only from this helper. The test goes on without the key having been
  // sent, but is still reported as failed.
  void Press(ListWindowView* list, Qt::Key key) {
    list->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list->window));
    QTest::keyClick(list->window, key, Qt::ControlModifier);
  }
  // Folders are left out, so a test that makes a folder in here can still expect an empty list.
  QStringList FolderEntries() const { return QDir(folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

  WindowFixture fixture;
  std::unique_ptr<QTemporaryDir> folder;  // a new one for each test
};

ListWindowView* ListExportTest::OpenStartList() {
  fixture.Click(fixture.form()->BListSubnet);
  ListWindowView* list = fixture.list();
  // QVERIFY contains a plain return and can't be used in a function that returns a value. If the
  // window doesn't become active, the list comes back without its selection.
  if (!QTest::qWaitForWindowActive(list->window)) return list;
  QTest::keyClick(list->LV, Qt::Key_Down);
  QTest::keyClick(list->LV, Qt::Key_Down);
  return list;
}

ListWindowView* ListExportTest::OpenLargestList() {
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(Address(10, 0, 0, 0), Address(MaskOfLength(31)), 1);
  // The lambda gives QVERIFY the void function it needs. A failure is recorded, yet the list is
  // returned all the same.
  [&] { QVERIFY(QTest::qWaitForWindowActive(list->window)); }();
  return list;
}

void ListExportTest::menusOfferExportAndFind() {
  ListWindowView* list = OpenStartList();
  for (QAction* action : {list->Exportlist1, list->Exportlist2})
    QCOMPARE(action->text(), QString("&Exporter la liste…"));
  for (QAction* action : {list->Findaddress1, list->Findaddress2})
    QCOMPARE(action->text(), QString("&Rechercher une adresse…"));
  QVERIFY(list->Tools1->actions().contains(list->Exportlist1));
  QVERIFY(list->Tools1->actions().contains(list->Findaddress1));
  QVERIFY(list->PopupMenu1->actions().contains(list->Exportlist2));
  QVERIFY(list->PopupMenu1->actions().contains(list->Findaddress2));
  QCOMPARE(list->Exportlist1->shortcut(), QKeySequence("Ctrl+S"));
  QCOMPARE(list->Findaddress1->shortcut(), QKeySequence("Ctrl+F"));
  // The pop-up menu's item runs the same export: a cancelled dialog writes nothing.
  list->Exportlist2->trigger();
  QCOMPARE(fixture.suggestedNames, QStringList{"sous-reseaux-192.168.10.0-28.csv"});
  QVERIFY(FolderEntries().isEmpty());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The dialog opens in the first folder it can, then in the folder saved to
// last; a folder where the export failed is not offered again.
void ListExportTest::exportOffersTheFolderLastUsed() {
  ListWindowView* list = OpenStartList();
  // Read before the first export, since a successful export changes it.
  const QString first = LastSaveFolder();
  fixture.saveAnswer = {folder->filePath("liste.csv"), CsvFilter};
  PressExport(list);
  WaitForExport(list);
  // No ordinary file can be created in /proc, even by root, so this export fails whoever runs the
  // tests.
  fixture.saveAnswer = {"/proc/ventrolis-liste.csv", CsvFilter};
  PressExport(list);
  WaitForExport(list);
  fixture.saveAnswer = {};
  PressExport(list);
  // The third question still offers the folder of the first export: the failure in between did not
  // replace it. The only message is the one for that failure.
  QCOMPARE(fixture.suggestedFolders, (QStringList{first, folder->path(), folder->path()}));
  QCOMPARE(fixture.messages.size(), 1);
}

void ListExportTest::startListExports_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("written");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QByteArray>("mark");
  QTest::addColumn<QString>("size");  // as the status line writes it
  // French units and decimal comma, with a no-break space before the unit. The byte order mark
  // adds only three bytes, so the rows that have it still expect 1,1 ko.
  const QString csvSize = "1,1\u00A0ko", textSize = "980\u00A0octets";
  // clang-format off
  QTest::newRow("csv") << "liste.csv" << CsvFilter << "liste.csv" << "sous-reseaux-192.168.10.0-28.csv" << QByteArray() << csvSize;
  QTest::newRow("text") << "liste.txt" << TextFilter << "liste.txt" << "sous-reseaux-192.168.10.0-28.txt" << QByteArray() << textSize;
  // A known suffix in the name decides the format, even against the filter: "liste.txt" saved with
  // the CSV filter holds the text form.
  QTest::newRow("the name's suffix wins") << "liste.txt" << CsvFilter << "liste.txt" << "sous-reseaux-192.168.10.0-28.txt" << QByteArray() << textSize;
  QTest::newRow("no suffix, csv filter") << "liste" << CsvFilter << "liste.csv" << "sous-reseaux-192.168.10.0-28.csv" << QByteArray() << csvSize;
  QTest::newRow("no suffix, text filter") << "liste" << TextFilter << "liste.txt" << "sous-reseaux-192.168.10.0-28.txt" << QByteArray() << textSize;
  // The trailing stop is not doubled: "liste." becomes "liste.csv" and not "liste..csv".
  QTest::newRow("a full stop, no suffix") << "liste." << CsvFilter << "liste.csv" << "sous-reseaux-192.168.10.0-28.csv" << QByteArray() << csvSize;
  // What follows the last stop of an address is no known suffix, so ".0" stays part of the name
  // and the filter's suffix is added after it.
  QTest::newRow("dots, csv filter") << "liste-10.0.0.0" << CsvFilter << "liste-10.0.0.0.csv" << "sous-reseaux-192.168.10.0-28.csv" << QByteArray() << csvSize;
  QTest::newRow("dots, text filter") << "liste-10.0.0.0" << TextFilter << "liste-10.0.0.0.txt" << "sous-reseaux-192.168.10.0-28.txt" << QByteArray() << textSize;
  // The suffix is recognised whatever its case, and the name is kept as typed.
  QTest::newRow("a suffix in capitals") << "LISTE.TXT" << CsvFilter << "LISTE.TXT" << "sous-reseaux-192.168.10.0-28.txt" << QByteArray() << textSize;
  QTest::newRow("csv for excel") << "liste.csv" << CsvForExcelFilter << "liste.csv" << "sous-reseaux-192.168.10.0-28.csv" << ByteOrderMark << csvSize;
  QTest::newRow("csv for excel, no suffix") << "liste" << CsvForExcelFilter << "liste.csv" << "sous-reseaux-192.168.10.0-28.csv" << ByteOrderMark << csvSize;
  // The mark goes with the CSV format only. The name makes this a text file, so it starts without
  // one although the filter asks for it.
  QTest::newRow("excel's filter, a text name") << "liste.txt" << CsvForExcelFilter << "liste.txt" << "sous-reseaux-192.168.10.0-28.txt" << QByteArray() << textSize;
  // clang-format on
}

// The file written, then named with its size in the window's status line.
void ListExportTest::startListExports() {
  QFETCH(QString, name);
  QFETCH(QString, filter);
  QFETCH(QString, written);
  QFETCH(QString, expected);
  QFETCH(QByteArray, mark);
  QFETCH(QString, size);
  ListWindowView* list = OpenStartList();
  // An older file waits under the final name, suffix included, so the export has to replace it.
  // Any part of it left behind would make the comparison of contents fail.
  Write(folder->filePath(written), "un ancien fichier\r\n");
  fixture.saveAnswer = {folder->filePath(name), filter};
  PressExport(list);
  WaitForExport(list);
  QCOMPARE(fixture.suggestedNames, QStringList{"sous-reseaux-192.168.10.0-28.csv"});
  const QByteArray file = Contents(folder->filePath(written));
  QCOMPARE(file, mark + Contents(QFINDTESTDATA("../data/" + expected)));
  // A single entry also shows that the old file was not kept under another name.
  QCOMPARE(FolderEntries(), QStringList{written});
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  QCOMPARE(list->window->statusBar()->currentMessage(),
           "Liste exportée dans " + folder->filePath(written) + " (" + size + ")");
  // Whatever the selection: only row 3 was selected, and it still is alone.
  QCOMPARE(list->LV->Selection().Count(), 1);
  QVERIFY(list->LV->IsSelected(2));
}

void ListExportTest::largestListExportsEveryRow() {
  ListWindowView* list = OpenLargestList();
  // From /8 to /31 there are 23 subnet bits, and 2^23 = 8388608.
  QCOMPARE(list->LV->RowCount(), 8388608);
  fixture.saveAnswer = {folder->filePath("grande.csv"), CsvFilter};
  PressExport(list);
  // Still running when the key press returns: the writing did not hold up the window.
  QVERIFY(list->window->ExportRunning());
  WaitForExport(list);
  QCOMPARE(fixture.suggestedNames, QStringList{"sous-reseaux-10.0.0.0-31.csv"});
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  // Units are decimal: the file has 321195030 bytes, about 321 million. Counting in units of 1024
  // would show 306.
  QCOMPARE(list->window->statusBar()->currentMessage(),
           "Liste exportée dans " + folder->filePath("grande.csv") + " (321\u00A0Mo)");

  QFile file(folder->filePath("grande.csv"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The file is mapped instead of being read into memory, as a copy would take over 300 MB.
  const uchar* data = file.map(0, file.size());
  QVERIFY(data != nullptr);
  const auto* begin = reinterpret_cast<const char*>(data);
  const char* end = begin + file.size();
  // The seed is fixed, so each run checks the same rows and a failure can be repeated.
  std::mt19937 random(31);
  std::vector<std::uint32_t> checked{0, 1, 4095, 8388606, 8388607};
  for (int n = 0; n < 20; ++n) checked.push_back(random() % 8388608);
  // The file is read once from start to end, so the rows to check must be in rising order.
  // Unsorted, a row already passed would not be found again.
  std::sort(checked.begin(), checked.end());
  const std::string header = "N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast\r\n";
  QCOMPARE(std::string(begin, header.size()), header);
  std::uint32_t line = 0;
  auto next = checked.begin();
  for (const char* p = begin + header.size(); p < end; ++line) {
    const char* eol = static_cast<const char*>(memchr(p, '\n', static_cast<std::size_t>(end - p)));
    QVERIFY(eol != nullptr);
    // A loop and not a single test, because the random draw may give the same row twice: next has
    // to pass all its copies before the line number grows.
    for (; next != checked.end() && *next == line; ++next)
      QCOMPARE(std::string(p, static_cast<std::size_t>(eol + 1 - p)), LargestCsvLine(line));
    p = eol + 1;
  }
  QCOMPARE(line, 8388608u);
  // Fails if a row to check was not reached, which would otherwise go unnoticed.
  QVERIFY(next == checked.end());
}

void ListExportTest::cancelLeavesNoFileAndTheOldOneIntact() {
  // With no delay the dialog shows at once, so there is something to cancel before the export
  // ends.
  SetProgressDelay(0);
  ListWindowView* list = OpenLargestList();
  // The round without a file comes first: it leaves the folder empty, and the second then writes
  // the old file that must survive.
  for (const bool earlierFile : {false, true}) {
    const QString path = folder->filePath("annule.csv");
    if (earlierFile) Write(path, "un ancien fichier\r\n");
    fixture.saveAnswer = {path, CsvFilter};
    CancelClicker clicker;
    PressExport(list);
    WaitForExport(list);
    // Without this the test could pass on an export that was not cancelled through the button.
    QVERIFY(clicker.clicked);
    QVERIFY(list->window->statusBar()->currentMessage().isEmpty());
    QCOMPARE(FolderEntries(), earlierFile ? QStringList{"annule.csv"} : QStringList{});
    if (earlierFile) QCOMPARE(Contents(path), QByteArray("un ancien fichier\r\n"));
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }
  // The window goes on answering: a find right after works.
  fixture.inputAnswers = {"10.255.255.255"};
  PressFind(list);
  QCOMPARE(list->LV->CurrentRow(), 8388607);
}

// While the largest list is written, the list is refilled from the main
// window and then hidden: the file is written whole all the same, from the
// rows it started with, and the progress stays on screen.
void ListExportTest::refillingOrHidingTheListDoesNotStopTheExport() {
  SetProgressDelay(0);
  ListWindowView* list = OpenLargestList();
  fixture.saveAnswer = {folder->filePath("complete.csv"), CsvFilter};
  PressExport(list);
  QVERIFY(list->window->ExportRunning());
  // The main window still holds its starting network, so the same list window now shows its 16
  // subnets while the earlier rows are being written.
  fixture.Click(fixture.form()->BListSubnet);
  QCOMPARE(list->LV->RowCount(), 16);
  QTest::keyClick(list->LV, Qt::Key_Escape);
  QVERIFY(!list->window->isVisible());
  // Checked after the refill and after the hiding, to make sure that both happened during the
  // export and not after its end.
  QVERIFY(list->window->ExportRunning());
  const auto progressShows = [] {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* w) { return qobject_cast<QProgressDialog*>(w) && w->isVisible(); });
  };
  QTRY_VERIFY(progressShows());
  WaitForExport(list);
  // The size of the whole list, header included. A file made from the 16 new rows would be far
  // smaller.
  QCOMPARE(QFileInfo(folder->filePath("complete.csv")).size(), 321195030);
  QFile file(folder->filePath("complete.csv"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.seek(file.size() - static_cast<qint64>(LargestCsvLine(8388607).size())));
  QCOMPARE(file.readAll().toStdString(), LargestCsvLine(8388607));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// Quitting while a file is written asks first: "Non" lets it go on to its
// end, "Oui" abandons it and leaves no file.
void ListExportTest::quittingDuringAnExportAsks() {
  ListWindowView* list = OpenLargestList();
  // "Non" has to come first: it leaves the windows open for the second round, and its finished
  // file is the one entry expected after "Oui".
  for (const int answer : {int(mrNo), int(mrYes)}) {
    const QString path = folder->filePath(answer == mrNo ? "continue.csv" : "abandon.csv");
    fixture.saveAnswer = {path, CsvFilter};
    PressExport(list);
    QVERIFY(list->window->ExportRunning());
    // Set before the click, because the question is asked and answered while the click is handled.
    fixture.confirmationAnswer = answer;
    fixture.Click(fixture.form()->Button2);
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, QString("Une exportation est en cours. L'abandonner et quitter\u202F?"));
    QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtConfirmation);
    // Emptied in each round, so that the next one again expects exactly one message.
    fixture.messages.clear();
    if (answer == mrNo) {
      QVERIFY(fixture.form()->window->isVisible());
      WaitForExport(list);
      QCOMPARE(QFileInfo(path).size(), 321195030);
    } else {
      QVERIFY(!fixture.form()->window->isVisible());
      // The window stops counting the export as running at once, although its thread may still
      // have the file open. That is why the folder is checked with a wait.
      QVERIFY(!list->window->ExportRunning());
      // The abandoned writing stops at its next chunk and takes its file away.
      QTRY_COMPARE(FolderEntries(), QStringList{"continue.csv"});
    }
  }
  // No export: the main window closes without a question.
  fixture.form()->window->show();
  fixture.Click(fixture.form()->Button2);
  QVERIFY(!fixture.form()->window->isVisible());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// Quitting while the disk stalls: the windows go at once, the writing is
// left to end on its own and leaves no file.
void ListExportTest::quittingWhileTheDiskStallsHidesTheWindows() {
  ListWindowView* list = OpenLargestList();
  StalledDisk disk;
  fixture.saveAnswer = {folder->filePath("bloque.csv"), CsvFilter};
  PressExport(list);
  // Waits until the writing has reached the stalled disk. Quitting earlier would not test the case
  // where the thread is held in a write.
  QTRY_VERIFY(disk.Writing());
  fixture.confirmationAnswer = mrYes;
  fixture.Click(fixture.form()->Button2);
  // Checked straight after the click and before the disk is released, the only moment that shows
  // whether quitting waited for it.
  QVERIFY2(!disk.Tired(), "the quit waited for the stalled disk");
  QCOMPARE(fixture.messages.size(), 1);
  for (QWidget* window : QApplication::topLevelWidgets())
    QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
  // Releases the writing so that it can end. Only after that, and after closing the fixture, can
  // the folder be expected to be empty.
  disk.LetGo();
  fixture.Close();
  QCOMPARE(FolderEntries(), QStringList{});
}

void ListExportTest::failuresSayWhyAndLeaveNoFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("reason");
  // clang-format off
  QTest::newRow("unwritable folder") << "unwritable" << "permission refusée";
  QTest::newRow("a folder's name")   << "folder"     << "c'est un dossier";
  QTest::newRow("disk full")         << "full"       << "fichier trop volumineux";
  QTest::newRow("no file in /proc")  << "proc"       << "aucun fichier ne peut être créé dans ce dossier";
  QTest::newRow("no such folder")    << "missing"    << "dossier introuvable";
  // clang-format on
}

void ListExportTest::failuresSayWhyAndLeaveNoFile() {
  QFETCH(QString, kind);
  QFETCH(QString, reason);
  ListWindowView* list = OpenLargestList();
  QString path = folder->filePath("liste.csv");
  QStringList entries;
  if (kind == "unwritable") {
    // Root writes into any folder whose mode forbids it; sysfs refuses it too.
    QDir(folder->path()).mkdir("lecture");
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    QFile::setPermissions(folder->filePath("lecture"), QFile::ReadOwner | QFile::ExeOwner);
    path = geteuid() == 0 ? "/sys/liste.csv" : folder->filePath("lecture/liste.csv");
  } else if (kind == "folder") {
    QDir(folder->path()).mkdir("liste.csv");
  } else if (kind == "proc") {
    path = "/proc/ventrolis-liste.csv";
  } else if (kind == "missing") {
    path = folder->filePath("absent/liste.csv");
  } else {
    // Only the "full" case comes here. An earlier file is put in place to check that a failure
    // halfway through leaves it whole.
    Write(path, "un ancien fichier\r\n");
    entries << "liste.csv";
  }
  fixture.saveAnswer = {path, CsvFilter};
  SetProgressDelay(0);
  {
    // 1 << 20 is 1 MiB, far below the 321 MB to be written, so the failure comes in the middle of
    // the export. The limit counts for the whole process, the writing thread included, so the
    // scope has to last until the export has ended.
    FileSizeLimit limit(kind == "full" ? 1 << 20 : RLIM_INFINITY);
    PressExport(list);
    WaitForExport(list);
  }
  QCOMPARE(fixture.messages.size(), 1);
  // The progress dialog must be gone before the error shows, or the two would lie on top of each
  // other.
  QVERIFY(!fixture.messages[0].overProgress);
  QCOMPARE(fixture.messages[0].text,
           "La liste n'a pas pu être enregistrée dans le fichier «\u00A0" + path + "\u00A0»\u00A0: " + reason + ".");
  QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtError);
  QVERIFY2(list->window->statusBar()->currentMessage().isEmpty(), "a failed export is not said to be written");
  // Folders are not listed, so the "folder" and "unwritable" cases expect nothing here even though
  // each made one.
  QCOMPARE(FolderEntries(), entries);
  if (kind == "full") QCOMPARE(Contents(path), QByteArray("un ancien fichier\r\n"));
  if (kind == "unwritable" || kind == "proc" || kind == "missing") QVERIFY(!QFile::exists(path));
  if (kind == "folder") QVERIFY(QFileInfo(path).isDir());
  // Gives back the right to write, so that the temporary folder can be removed with what it holds.
  // In the other cases the folder doesn't exist and the call merely returns false.
  QFile::setPermissions(folder->filePath("lecture"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void ListExportTest::findSelectsShowsAndFocusesTheRow_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<int>("row");
  // clang-format off
  QTest::newRow("first") << "10.0.0.0" << 0;
  QTest::newRow("first, its broadcast") << "10.0.0.1" << 0;
  QTest::newRow("last") << "10.255.255.255" << 8388607;
  // The offset is 128 * 65536 + 7 = 8388615, and half of it, rounded down, is 4194307. The blanks
  // around the address don't count.
  QTest::newRow("in the middle, blanks around") << " 10.128.0.7 " << 4194307;
  QTest::newRow("random") << "10.93.17.200" << ((93 << 16 | 17 << 8 | 200) >> 1);
  QTest::newRow("random, odd") << "10.3.250.33" << ((3 << 16 | 250 << 8 | 33) >> 1);
  // The address has bits set beyond its /24, so it is looked up as a single address and the prefix
  // changes nothing: offset 260641, row 130320.
  QTest::newRow("with a prefix") << "10.3.250.33/24" << ((3 << 16 | 250 << 8 | 33) >> 1);
  QTest::newRow("a subnet written as a network") << "10.3.250.32/31" << ((3 << 16 | 250 << 8 | 32) >> 1);
  QTest::newRow("a network inside a subnet") << "10.3.250.33/32" << ((3 << 16 | 250 << 8 | 33) >> 1);
  // clang-format on
}

void ListExportTest::findSelectsShowsAndFocusesTheRow() {
  QFETCH(QString, address);
  QFETCH(int, row);
  ListWindowView* list = OpenLargestList();
  TListView* lv = list->LV;
  // A wide selection made beforehand, which the search has to replace: afterwards only the row
  // found may be selected.
  lv->SelectRange(100, 200);
  QTest::keyClick(lv, Qt::Key_Down);  // the focus in the list, row 2 selected
  list->Tools1->setFocus();
  fixture.inputAnswers = {address};
  PressFind(list);
  QCOMPARE(lv->Selection().Count(), 1);
  QVERIFY(lv->IsSelected(row));
  QCOMPARE(lv->CurrentRow(), row);
  // The row must be inside the part of the list on screen. Being selected would not be enough, as
  // most rows lie far outside it.
  QVERIFY(lv->TopRow() <= row && row < lv->TopRow() + lv->VisibleRowCount());
  QVERIFY(lv->hasFocus());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  // The next question offers the text typed last.
  fixture.inputAnswers = {};
  list->Findaddress2->trigger();
  // The text is offered as it was typed, blanks and prefix included, not as it was understood.
  QCOMPARE(fixture.inputPrefills.last(), address);
  // With no answer set for the second question, the row found before stays current.
  QCOMPARE(lv->CurrentRow(), row);
}

void ListExportTest::findOutsideTheNetworkOrOfBadTextChangesNothing_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("kind");
  // The kind of message is stored as an int, which a Qt Test column can hold without the
  // enumeration being declared as a metatype.
  const int information = static_cast<int>(TMsgDlgType::mtInformation);
  const int warning = static_cast<int>(TMsgDlgType::mtWarning);
  // clang-format off
  QTest::newRow("other network") << "10.1.2.3" << "L'adresse 10.1.2.3 n'appartient pas au réseau classe C 192.168.10.0." << information;
  QTest::newRow("next network") << "192.168.11.0" << "L'adresse 192.168.11.0 n'appartient pas au réseau classe C 192.168.10.0." << information;
  // Leading zeros are dropped and the number is read as decimal: 010 is 10, not the 8 of octal
  // notation.
  QTest::newRow("leading zeros") << "010.1.2.3" << "L'adresse 10.1.2.3 n'appartient pas au réseau classe C 192.168.10.0." << information;
  QTest::newRow("letters") << "abc" << "«\u00A0abc\u00A0» n'est pas une adresse IP\u00A0: quatre nombres de 0 à 255 séparés par des points." << warning;
  QTest::newRow("three octets") << "192.168.10" << "«\u00A0192.168.10\u00A0» n'est pas une adresse IPv4\u00A0: l'adresse a 3 octets au lieu de 4." << warning;
  QTest::newRow("octet above 255") << "192.168.10.256" << "«\u00A0192.168.10.256\u00A0» n'est pas une adresse IPv4\u00A0: le quatrième octet dépasse 255." << warning;
  QTest::newRow("empty") << "" << "«\u00A0\u00A0» n'est pas une adresse IP\u00A0: quatre nombres de 0 à 255 séparés par des points." << warning;
  // The text is valid, so this is information and not a warning. A /24 covers all 16 subnets of
  // /28, so no single row answers it.
  QTest::newRow("a network wider than the subnets") << "192.168.10.0/24" << "Le réseau 192.168.10.0/24 est plus large que les sous-réseaux /28 de la liste." << information;
  QTest::newRow("prefix over 32") << "10.1.2.3/33" << "«\u00A010.1.2.3/33\u00A0» n'est pas une adresse IPv4\u00A0: le préfixe va de /0 à /32." << warning;
  // The other family's address is named as such, as the IPv6 list's find names an IPv4 one.
  QTest::newRow("an IPv6 address") << "2001:db8::1" << "«\u00A02001:db8::1\u00A0» n'est pas une adresse IPv4\u00A0: c'est une adresse IPv6 (une adresse IPv4 s'écrit en quatre nombres de 0 à 255 séparés par «\u00A0.\u00A0»)." << warning;
  QTest::newRow("an IPv6 network, a zone") << " fe80::1%eth0/64 " << "«\u00A0 fe80::1%eth0/64 \u00A0» n'est pas une adresse IPv4\u00A0: c'est une adresse IPv6 (une adresse IPv4 s'écrit en quatre nombres de 0 à 255 séparés par «\u00A0.\u00A0»)." << warning;
  // The escape character is shown as the four visible characters \x1B, so the message holds no
  // control character.
  QTest::newRow("an escape sequence") << "\x1B[2J10.1.2.3" << "«\u00A0\\x1B[2J10.1.2.3\u00A0» n'est pas une adresse IP\u00A0: quatre nombres de 0 à 255 séparés par des points." << warning;
  // A long text is cut to its first 40 characters and an ellipsis, which keeps the message short
  // whatever was typed.
  QTest::newRow("a page of text") << QString(10000, 'x') << "«\u00A0" + QString(40, 'x') + "\u2026\u00A0» n'est pas une adresse IP\u00A0: quatre nombres de 0 à 255 séparés par des points." << warning;
  // clang-format on
}

void ListExportTest::findOutsideTheNetworkOrOfBadTextChangesNothing() {
  QFETCH(QString, typed);
  QFETCH(QString, message);
  QFETCH(int, kind);
  ListWindowView* list = OpenStartList();
  TListView* lv = list->LV;
  QTest::keyClick(lv, Qt::Key_End);
  // End goes to row 15 and Shift+Up extends the selection to row 14. Two selected rows, with the
  // current one first, are a state that a careless search would disturb.
  QTest::keyClick(lv, Qt::Key_Up, Qt::ShiftModifier);
  // Noted before the search, so that any scrolling it caused would show.
  const int top = lv->TopRow();
  fixture.inputAnswers = {typed};
  PressFind(list);
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, message);
  QCOMPARE(static_cast<int>(fixture.messages[0].kind), kind);
  QCOMPARE(lv->Selection().Count(), 2);
  QVERIFY(lv->IsSelected(14) && lv->IsSelected(15));
  QCOMPARE(lv->CurrentRow(), 14);
  QCOMPARE(lv->TopRow(), top);
  // The title and the number of rows show that the list itself was not refilled for another
  // network.
  QCOMPARE(list->window->windowTitle(), QString("Liste des sous-réseaux du réseau Classe C 192.168.10.0"));
  QCOMPARE(list->LV->RowCount(), 16);
}

QTEST_MAIN(ListExportTest)
#include "list_export_tests.moc"
