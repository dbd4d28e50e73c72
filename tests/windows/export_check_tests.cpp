// Every export against the room it has: on small file systems of the test's
// own (tmpfs mounted for the test; skipped where mounting is not allowed), a
// file that cannot fit is refused before a byte is written, a disk filled or a
// folder removed during the writing leaves nothing behind, and a table of more
// than 16,777,216 rows asks first.
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>

#include "TestFiles.h"
#include "WindowFixture.h"
#include "address/rows/ExportSize.h"
#include "address/rows/RowText.h"
#include "address/value/Ip6.h"
#include "forms/FrenchNumbers.h"
#include "listwindow/ExportCheck.h"
#include "listwindow/ListExport.h"
#include "resultwindow/ResultWindow.h"

namespace {

const QString CsvFilter = "Fichier CSV (*.csv)";
const QString CsvForExcelFilter = "CSV pour Excel (UTF-8 avec BOM) (*.csv)";
const QString TextFilter = "Fichier texte (*.txt)";
constexpr qint64 Page = 4096;

// A tmpfs of `bytes` (rounded up to pages) mounted on a folder of its own for
// the test's scope.
class SmallDisk {
 public:
  explicit SmallDisk(qint64 bytes) {
    const QByteArray options = "size=" + QByteArray::number(bytes);
    mounted_ = folder_.isValid() &&
               mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  QString FilePath(const QString& name) const { return folder_.filePath(name); }
  // Every entry, hidden ones too: a temporary file left would show.
  QStringList Entries() const { return EntriesOf(folder_.path()); }
  static QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

 private:
  QTemporaryDir folder_;
  bool mounted_ = false;
};

#define MOUNT_OR_SKIP(disk) \
  if (!(disk).Mounted()) QSKIP("mounting a tmpfs is not allowed here (it takes root)")

// Another program takes every byte left.
void FillDisk(const QString& path) {
  QFile filler(path);
  QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  const QByteArray block(64 * 1024, 'x');
  while (filler.write(block) == block.size()) {
  }
}

// Runs `before` ahead of the export's write number `at` (from 1), then
// writes as the program does.
class WriteHook {
 public:
  WriteHook(int at, std::function<void()> before) {
    SetExportWriteHandler([this, at, before](QFileDevice& file, const char* data, std::size_t size) {
      if (++writes == at) {
        before();
        errno = 0;  // what the hook did says nothing of the export's own write
      }
      return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    });
  }
  ~WriteHook() { SetExportWriteHandler({}); }
  int writes = 0;
};

std::string DottedOf(std::uint32_t a) {
  return std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 255) + "." + std::to_string(a >> 8 & 255) + "." +
         std::to_string(a & 255);
}

// The file of 10.0.0.0's list in /maskLength subnets, line by line on
// integers, independent of the program's writers.
QByteArray ClassAListFile(int maskLength, bool csv) {
  const std::uint32_t size = 1u << (32 - maskLength);
  std::string file = csv ? std::string(CsvHeader) : "";
  for (std::uint32_t k = 0; k < 1u << (maskLength - 8); ++k) {
    const std::uint32_t subnet = 10u << 24 | k * size, broadcast = subnet + size - 1;
    const bool hosts = maskLength <= 30;
    const std::string first = hosts ? DottedOf(subnet + 1) : "", last = hosts ? DottedOf(broadcast - 1) : "";
    if (csv)
      file += std::to_string(k + 1) + ";" + DottedOf(subnet) + ";" + first + ";" + last + ";" + DottedOf(broadcast);
    else
      file += DottedOf(subnet) + "\t" + first + " - " + last + "\t" + DottedOf(broadcast);
    file += "\r\n";
  }
  return QByteArray::fromStdString(file);
}

// Rows of one or two digits, as many as asked: a table may hold any count.
class NumberedRows : public TResultTable {
 public:
  explicit NumberedRows(std::size_t rows) : rows_(rows) {}
  std::size_t RowCount() const override { return rows_; }
  std::string_view Columns() const override { return "Reste"; }
  void AppendFields(std::string& out, std::size_t i) const override { out += std::to_string(i % 100); }
  bool CountColumn(std::size_t) const override { return false; }
  // The CSV file's bytes: "Reste", then each row, CR LF after each line.
  std::uint64_t FileBytes() const {
    std::uint64_t bytes = 7;
    for (std::size_t i = 0; i < rows_; ++i) bytes += (i % 100 < 10 ? 1 : 2) + 2;
    return bytes;
  }

 private:
  std::size_t rows_;
};

// The sizes in French units, or in bytes where those read alike.
QString Refusal(const QString& path, U128 fileBytes, std::uint64_t freeBytes, bool inBytes = false) {
  const auto size = [inBytes](U128 bytes) {
    return inBytes ? FrenchNumber(bytes) + "\u00A0octets" : FrenchFileSize(bytes);
  };
  return "Le fichier «\u00A0" + path + "\u00A0» ne tiendrait pas sur le disque\u00A0: il ferait " + size(fileBytes) +
         ", et l'espace libre n'est que de " + size(U128(freeBytes)) + ".";
}

QString ListFailure(const QString& path, const QString& reason) {
  return "La liste n'a pas pu être enregistrée dans le fichier «\u00A0" + path + "\u00A0»\u00A0: " + reason + ".";
}

}  // namespace

class ExportSpaceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    SetProgressDelay(500);
    fixture.Open();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
  }
  void cleanup() { table.reset(); }

  void listExportThatCannotFitIsRefused_data();
  void listExportThatCannotFitIsRefused();
  void listExportThatJustFitsIsWritten();
  void tableExportThatCannotFitIsRefused();
  void excelsMarkIsCountedInTheCheck();
  void excelsMarkIsCountedInTheListsCheck();
  void diskFilledDuringTheExportLeavesNoFile();
  void folderRemovedDuringTheExportLeavesNoFile();
  void failedRenameLeavesNoTemporaryFile();
  void largeTableExportsAskFirst_data();
  void largeTableExportsAskFirst();
  void boundedSizesSayWhichBound();
  void ipv6ListExportsAreCheckedAlike_data();
  void ipv6ListExportsAreCheckedAlike();

 private:
  ListWindowView* OpenClassAList(int maskLength) {
    ListWindowView* list = fixture.list();
    list->window->ShowSubnetList(Address(10, 0, 0, 0), Address(MaskOfLength(maskLength)), 1);
    [&] { QVERIFY(QTest::qWaitForWindowActive(list->window)); }();
    return list;
  }
  // The shortcuts act in the active window.
  void PressSave(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
  }
  void ExportList(ListWindowView* list, const QString& path, const QString& filter = CsvFilter) {
    fixture.saveAnswer = {path, filter};
    PressSave(list->window);
    QTRY_VERIFY_WITH_TIMEOUT(!list->window->ExportRunning(), 60000);
  }
  TResultWindow* OpenTable(std::size_t rows) {
    table = std::make_unique<TResultWindow>("EssaiWindow", "&Exporter...", "Exporter le tableau");
    auto rowsTable = std::make_shared<NumberedRows>(rows);
    table->ShowTable("Essai", rowsTable, "", "essai.csv");
    return table.get();
  }
  void ExpectOneMessage(const QString& text, TMsgDlgType kind) {
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, text);
    QCOMPARE(fixture.messages[0].kind, kind);
  }

  WindowFixture fixture;
  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<TResultWindow> table;
};

void ExportSpaceTest::listExportThatCannotFitIsRefused_data() {
  QTest::addColumn<int>("maskLength");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<int>("pagesShort");  // the disk's pages below the file's, or 0 for 1 MiB
  QTest::addColumn<bool>("inBytes");
  QTest::newRow("the largest list, CSV") << 31 << CsvFilter << 0 << false;
  QTest::newRow("the largest list, text") << 31 << TextFilter << 0 << false;
  QTest::newRow("one page short: 239 ko, 238 ko") << 20 << CsvFilter << 1 << false;
  QTest::newRow("one page short: 1,9 Mo both, in bytes") << 23 << CsvFilter << 1 << true;
}

void ExportSpaceTest::listExportThatCannotFitIsRefused() {
  QFETCH(int, maskLength);
  QFETCH(QString, filter);
  QFETCH(int, pagesShort);
  QFETCH(bool, inBytes);
  const qint64 fileBytes = ClassAListFile(maskLength, filter == CsvFilter).size();
  const qint64 diskBytes = pagesShort == 0 ? 1 << 20 : ((fileBytes + Page - 1) / Page - pagesShort) * Page;
  SmallDisk disk(diskBytes);
  MOUNT_OR_SKIP(disk);
  ListWindowView* list = OpenClassAList(maskLength);
  const QString path = disk.FilePath(filter == CsvFilter ? "liste.csv" : "liste.txt");
  fixture.saveAnswer = {path, filter};
  PressSave(list->window);
  // Refused at once: no export started, no progress, nothing on the disk.
  QVERIFY(!list->window->ExportRunning());
  ExpectOneMessage(
      Refusal(path, U128(static_cast<std::uint64_t>(fileBytes)), static_cast<std::uint64_t>(diskBytes), inBytes),
      TMsgDlgType::mtError);
  QVERIFY(!fixture.messages[0].overProgress);
  QCOMPARE(disk.Entries(), QStringList());
}

// The check counts the file's exact bytes: to the page, it is written whole.
void ExportSpaceTest::listExportThatJustFitsIsWritten() {
  const QByteArray expected = ClassAListFile(20, true);
  SmallDisk disk((expected.size() + Page - 1) / Page * Page);
  MOUNT_OR_SKIP(disk);
  ExportList(OpenClassAList(20), disk.FilePath("liste.csv"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  QCOMPARE(disk.Entries(), QStringList{"liste.csv"});
  QCOMPARE(Contents(disk.FilePath("liste.csv")), expected);
}

// The result windows go through the same check.
void ExportSpaceTest::tableExportThatCannotFitIsRefused() {
  SmallDisk disk(1 << 20);
  MOUNT_OR_SKIP(disk);
  TResultWindow* window = OpenTable(300000);
  const QString path = disk.FilePath("essai.csv");
  fixture.saveAnswer = {path, CsvFilter};
  PressSave(window);
  QVERIFY(!window->ExportRunning());
  ExpectOneMessage(Refusal(path, U128(NumberedRows(300000).FileBytes()), 1 << 20), TMsgDlgType::mtError);
  QCOMPARE(disk.Entries(), QStringList());
}

// A table whose CSV file fills its disk to two bytes or less: written, and
// named with its size in the status line; for Excel, its three bytes of
// byte-order mark more cannot fit, and the refusal says so to the byte.
void ExportSpaceTest::excelsMarkIsCountedInTheCheck() {
  std::size_t rows = 1;
  while ((NumberedRows(rows).FileBytes() + 2) % Page > 2) ++rows;
  const std::uint64_t bytes = NumberedRows(rows).FileBytes();
  const qint64 diskBytes = (static_cast<qint64>(bytes) + Page - 1) / Page * Page;
  SmallDisk disk(diskBytes);
  MOUNT_OR_SKIP(disk);
  TResultWindow* window = OpenTable(rows);
  const QString path = disk.FilePath("essai.csv");
  fixture.saveAnswer = {path, CsvForExcelFilter};
  PressSave(window);
  QVERIFY(!window->ExportRunning());
  ExpectOneMessage(Refusal(path, U128(bytes + 3), static_cast<std::uint64_t>(diskBytes), true), TMsgDlgType::mtError);
  QCOMPARE(disk.Entries(), QStringList());
  QVERIFY(window->statusBar()->currentMessage().isEmpty());

  fixture.messages.clear();
  fixture.saveAnswer = {path, CsvFilter};
  PressSave(window);
  QTRY_VERIFY(!window->ExportRunning());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  QCOMPARE(static_cast<std::uint64_t>(QFileInfo(path).size()), bytes);
  QCOMPARE(window->statusBar()->currentMessage(), "Tableau exporté dans " + path + " (" + FrenchFileSize(bytes) + ")");
}

// The same for the list window: the 256 /51s of 2001:db8::/43 fill five
// pages but one byte, and cannot be written for Excel there.
void ExportSpaceTest::excelsMarkIsCountedInTheListsCheck() {
  const Prefix6 network = *ParsePrefix6("2001:db8::/43");
  const U128 bytes = ListCsvSize(PrefixRows<Address6>(network, 51), LineEnd::CrLf).least;
  QCOMPARE(bytes, U128(5 * Page - 1));
  SmallDisk disk(5 * Page);
  MOUNT_OR_SKIP(disk);
  ListWindowView* list = fixture.list();
  list->window->ShowPrefixList(network, 51);
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  const QString path = disk.FilePath("liste.csv");
  ExportList(list, path, CsvForExcelFilter);
  ExpectOneMessage(Refusal(path, bytes + U128(3), 5 * Page, true), TMsgDlgType::mtError);
  QCOMPARE(disk.Entries(), QStringList());
  fixture.messages.clear();
  ExportList(list, path, CsvFilter);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  QCOMPARE(U128(static_cast<std::uint64_t>(QFileInfo(path).size())), bytes);
}

// Another program fills the disk between the check and the second chunk of
// rows: the first chunk is on the disk when the writing fails.
void ExportSpaceTest::diskFilledDuringTheExportLeavesNoFile() {
  SmallDisk disk(4 << 20);
  MOUNT_OR_SKIP(disk);
  ListWindowView* list = OpenClassAList(23);  // 32,768 rows: two chunks of 16,384
  const QString path = disk.FilePath("liste.csv");
  {
    WriteHook hook(2, [&] { FillDisk(disk.FilePath("autre.bin")); });
    ExportList(list, path);
    QCOMPARE(hook.writes, 2);
  }
  ExpectOneMessage(ListFailure(path, "le disque est plein"), TMsgDlgType::mtError);
  QCOMPARE(disk.Entries(), QStringList{"autre.bin"});
  // The room the export took is given back.
  QFile::remove(disk.FilePath("autre.bin"));
  fixture.messages.clear();
  ExportList(list, path);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  QCOMPARE(Contents(path), ClassAListFile(23, true));
}

void ExportSpaceTest::folderRemovedDuringTheExportLeavesNoFile() {
  QVERIFY(QDir(folder->path()).mkdir("dossier"));
  const QString path = folder->filePath("dossier/liste.csv");
  {
    WriteHook hook(1, [&] { QVERIFY(QDir(folder->filePath("dossier")).removeRecursively()); });
    ExportList(OpenClassAList(20), path);
    QCOMPARE(hook.writes, 1);
  }
  ExpectOneMessage(ListFailure(path, "dossier introuvable"), TMsgDlgType::mtError);
  QCOMPARE(SmallDisk::EntriesOf(folder->path()), QStringList());
}

// A folder takes the file's name while it is written: the rename at the end
// fails, and the rows written beside are not left there.
void ExportSpaceTest::failedRenameLeavesNoTemporaryFile() {
  const QString path = folder->filePath("liste.csv");
  {
    WriteHook hook(1, [&] {
      QVERIFY(QDir(folder->path()).mkpath("liste.csv/dedans"));
      Write(path + "/dedans/note.txt", "occupé\n");
    });
    ExportList(OpenClassAList(20), path);
  }
  ExpectOneMessage(ListFailure(path, "c'est un dossier"), TMsgDlgType::mtError);
  QCOMPARE(SmallDisk::EntriesOf(folder->path()), QStringList{"liste.csv"});
  QVERIFY(QFileInfo(path).isDir());
  QCOMPARE(SmallDisk::EntriesOf(path), QStringList{"dedans"});
}

void ExportSpaceTest::largeTableExportsAskFirst_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<int>("answer");
  QTest::newRow("16,777,216 rows: not asked") << 16777216 << false << int(mrNo);
  QTest::newRow("16,777,217 rows: « Non »") << 16777217 << true << int(mrNo);
  QTest::newRow("16,777,217 rows: « Oui »") << 16777217 << true << int(mrYes);
}

void ExportSpaceTest::largeTableExportsAskFirst() {
  QFETCH(int, rows);
  QFETCH(bool, asked);
  QFETCH(int, answer);
  TResultWindow* window = OpenTable(static_cast<std::size_t>(rows));
  const QString path = folder->filePath("essai.csv");
  fixture.saveAnswer = {path, CsvFilter};
  fixture.confirmationAnswer = answer;
  PressSave(window);
  QTRY_VERIFY_WITH_TIMEOUT(!window->ExportRunning(), 60000);
  const std::uint64_t bytes = NumberedRows(static_cast<std::size_t>(rows)).FileBytes();
  if (asked)
    ExpectOneMessage("Cette exportation écrit " + FrenchNumber(static_cast<std::uint64_t>(rows)) +
                         " lignes, un fichier de " + FrenchFileSize(bytes) + ". Continuer\u202F?",
                     TMsgDlgType::mtConfirmation);
  else
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  if (answer == mrNo && asked) {
    QCOMPARE(SmallDisk::EntriesOf(folder->path()), QStringList());
  } else {
    QCOMPARE(SmallDisk::EntriesOf(folder->path()), QStringList{"essai.csv"});
    QCOMPARE(static_cast<std::uint64_t>(QFileInfo(path).size()), bytes);
  }
}

// An IPv6 list's size, bounded where it holds addresses written with their
// IPv4 tail, says which bound it gives: the least where it is refused, the
// most where it asks. Past 2^64 bytes it is exact: 2^63 rows of some 107
// bytes.
void ExportSpaceTest::boundedSizesSayWhichBound() {
  SmallDisk disk(std::int64_t{1} << 40);
  MOUNT_OR_SKIP(disk);
  const QString path = disk.FilePath("liste.csv");
  const PrefixRows<Address6> huge(*ParsePrefix6("::/1"), 64), mapped(*ParsePrefix6("::ffff:0:0/96"), 128);
  fixture.confirmationAnswer = mrNo;
  QVERIFY(!ExportMayStart(path, huge.Count(), ListCsvSize(huge, LineEnd::CrLf)));
  QVERIFY(!ExportMayStart(path, mapped.Count(), ListCsvSize(mapped, LineEnd::CrLf)));
  QCOMPARE(fixture.messages.size(), 2);
  QCOMPARE(fixture.messages[0].text, "Le fichier «\u00A0" + path +
                                         "\u00A0» ne tiendrait pas sur le disque\u00A0: il ferait 986\u00A0Eo, "
                                         "et l'espace libre n'est que de 1,1\u00A0To.");
  QCOMPARE(fixture.messages[1].text,
           "Cette exportation écrit 4\u202F294\u202F967\u202F296 lignes, un fichier d'au plus " +
               FrenchFileSize(ListCsvSize(mapped, LineEnd::CrLf).most) + ". Continuer\u202F?");
  QCOMPARE(fixture.messages[1].kind, TMsgDlgType::mtConfirmation);
  QCOMPARE(disk.Entries(), QStringList());
}

void ExportSpaceTest::ipv6ListExportsAreCheckedAlike_data() {
  QTest::addColumn<QString>("network");
  QTest::addColumn<int>("length");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<qint64>("diskBytes");
  QTest::addColumn<bool>("written");
  QTest::newRow("2^63 rows, refused") << "::/1" << 64 << CsvFilter << (qint64{1} << 20) << false;
  QTest::newRow("2^25 rows, asked, no") << "2001:db8::/32" << 57 << CsvFilter << (qint64{1} << 40) << false;
  QTest::newRow("4,096 rows, CSV, fits") << "2001:db8::/52" << 64 << CsvFilter << (qint64{1} << 20) << true;
  QTest::newRow("4,096 rows, text, fits") << "2001:db8::/52" << 64 << TextFilter << (qint64{1} << 20) << true;
  QTest::newRow("65,536 rows, text, refused") << "2001:db8::/48" << 64 << TextFilter << (qint64{1} << 20) << false;
}

// The IPv6 list's export goes through the check with the size of the format
// chosen: refused when it cannot fit, asked above 16,777,216 rows, and
// written to its computed size.
void ExportSpaceTest::ipv6ListExportsAreCheckedAlike() {
  QFETCH(QString, network);
  QFETCH(int, length);
  QFETCH(QString, filter);
  QFETCH(qint64, diskBytes);
  QFETCH(bool, written);
  SmallDisk disk(diskBytes);
  MOUNT_OR_SKIP(disk);
  const Prefix6 prefix = *ParsePrefix6(network.toStdString());
  const PrefixRows<Address6> rows(prefix, length);
  ListWindowView* list = fixture.list();
  list->window->ShowPrefixList(prefix, length);
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  fixture.confirmationAnswer = mrNo;
  const QString path = disk.FilePath(filter == CsvFilter ? "liste.csv" : "liste.txt");
  ExportList(list, path, filter);
  const FileSize size = filter == CsvFilter ? ListCsvSize(rows, LineEnd::CrLf) : ListTextSize(rows);
  if (written) {
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
    QVERIFY(size.Exact());
    QCOMPARE(static_cast<std::uint64_t>(QFileInfo(path).size()), size.least.Low());
    return;
  }
  QCOMPARE(fixture.messages.size(), 1);
  const bool asked = rows.Count() > LargeExportRows && size.least <= U128(static_cast<std::uint64_t>(diskBytes));
  QCOMPARE(fixture.messages[0].kind, asked ? TMsgDlgType::mtConfirmation : TMsgDlgType::mtError);
  if (size.Exact() && !asked)
    QCOMPARE(fixture.messages[0].text, Refusal(path, size.least, static_cast<std::uint64_t>(diskBytes)));
  QCOMPARE(disk.Entries(), QStringList());
}

QTEST_MAIN(ExportSpaceTest)
#include "export_check_tests.moc"
