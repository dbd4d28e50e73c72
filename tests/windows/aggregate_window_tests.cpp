// The aggregation window's files through real events: a named pipe, a list of
// two million lines, files that are not text, entries typed before a file is
// opened, and the cover's answer once the entries change.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "TestFiles.h"
#include "WindowFixture.h"
#include "aggregatewindow/AggregateWindow.h"
#include "aggregatewindow/EntryFile.h"
#include "forms/FrenchNumbers.h"
#include "resultwindow/ResultWindow.h"

namespace {

// French typography in the expected texts: the no-break space stands inside « » and before a
// colon, the narrow one between groups of three digits. They look like plain spaces in a failure
// message but don't compare equal to them.
const QString Nbsp = QStringLiteral("\u00A0");
const QString Nnbsp = QStringLiteral("\u202F");

// Returns the first progress dialog on screen, or null. A dialog that exists but is hidden doesn't
// count, so the tests can also use this to check that the progress has gone.
QProgressDialog* VisibleProgress() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

// The one who writes into a named pipe: waits until let go (or, should the
// window wait for it, a few seconds), then writes the text and closes.
class PipeWriter {
 public:
  // The thread holds its own copies of the path and the text, so the caller's strings may go away
  // while it waits.
  PipeWriter(const QString& path, QByteArray text)
      : thread_([this, path, text = std::move(text)] {
          std::unique_lock lock(mutex_);
          // The predicate covers a LetGo() that comes before the wait starts, as well as a
          // spurious wakeup. The three-second limit keeps a window that blocks on the pipe from
          // hanging the test: the writer comes by itself, and Came() then tells that it did.
          wakeup_.wait_for(lock, std::chrono::seconds(3), [this] { return letGo_; });
          came_ = true;
          // Opening a named pipe for writing blocks until someone opens it for reading. The lock
          // is released first so that Came() and LetGo() never wait behind that open.
          lock.unlock();
          QFile pipe(path);
          if (pipe.open(QIODevice::WriteOnly)) pipe.write(text);
        }) {}
  // Also runs when a check fails and the test returns early, so the thread is released and joined
  // either way; a std::thread destroyed while still joinable would end the program.
  ~PipeWriter() {
    LetGo();
    thread_.join();
  }
  void LetGo() {
    const std::lock_guard lock(mutex_);
    letGo_ = true;
    wakeup_.notify_all();
  }
  // It came to the pipe: let go, or tired of waiting.
  bool Came() {
    const std::lock_guard lock(mutex_);
    return came_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wakeup_;
  bool letGo_ = false;
  bool came_ = false;
  // Declared last on purpose: members are built in the order of declaration, and the thread uses
  // the mutex, the condition and both flags as soon as it starts.
  std::thread thread_;
};

// Two million addresses in a row from 10.0.0.0, one a line: 7 blocks.
QByteArray TwoMillionAddresses() {
  QByteArray text;
  text.reserve(2000000 * 13);
  for (std::uint32_t i = 0; i < 2000000; ++i) {
    // The shift binds tighter than the bar. The counter stays below 2^24, so it never reaches the
    // first octet: the last value, 1999999, gives 10.30.132.127. As 2000000 is 2^20 + 2^19 + 2^18
    // + 2^17 + 2^15 + 2^10 + 2^7, the run splits into the seven blocks /12, /13, /14, /15, /17,
    // /22 and /25.
    const std::uint32_t a = 10u << 24 | i;
    text += QByteArray::number(a >> 24) + '.' + QByteArray::number(a >> 16 & 255) + '.' +
            QByteArray::number(a >> 8 & 255) + '.' + QByteArray::number(a & 255) + '\n';
  }
  return text;
}

}  // namespace

// Each test clicks and types in a window opened afresh by init(), then compares the French texts
// to the character. Reading, summary and cover finish after the click returns, so their results
// are awaited with the QTRY macros; a plain QCOMPARE right after an action states that the effect
// is immediate.
class AggregateWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function and again for every data row. With a delay of
  // zero, the progress dialog can be looked for even when the work is short.
  void init() {
    fixture.Open();
    SetProgressDelay(0);
    QVERIFY(folder.isValid());
  }
  // Runs after a failed test too, where the test returned before its own resets. Otherwise a read
  // handler that throws, or a chosen path, would carry over into the next test.
  void cleanup() {
    SetEntryFileReadHandler({});
    SetProgressDelay(500);
    SetOpenFileHandler({});
    fixture.Close();
  }

  // The window opens a pipe no one writes into yet: it goes on answering,
  // shows its progress, and takes the text once written; « Annuler » stops
  // the wait and adds nothing.
  void namedPipeIsWaitedForWithoutBlocking() {
    const QString pipe = folder.filePath(QStringLiteral("tube"));
    // A pipe made this way has no writer yet, so a plain open for reading would block: that is the
    // wait the window must survive.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    OpenOn(pipe);
    TAggregateWindow* window = OpenAggregation();
    {
      // The writer lives in its own block: its destructor joins the thread at the closing brace,
      // so nobody is left to write when the pipe is opened a second time below.
      PipeWriter writer(pipe, "192.168.0.0/24\n");
      fixture.Click(Button(window, "BOpen"));
      // Had the click blocked on the pipe, the writer would have tired after three seconds and
      // come by itself. Not having come shows that the click returned before that.
      QVERIFY2(!writer.Came(), "the window waited for the pipe's writer");
      QVERIFY(window->Working());
      QTRY_VERIFY(VisibleProgress());
      // Typed while the read is still waiting, and before the writer is let go, so the order
      // checked below is fixed: the typed line first, the pipe's line after it.
      TypeEntries(window, QStringLiteral("10.9.9.9"));
      QCOMPARE(Box(window)->toPlainText(), QStringLiteral("10.9.9.9\n"));
      writer.LetGo();
      QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 10000);
    }
    QCOMPARE(Box(window)->toPlainText(), QStringLiteral("10.9.9.9\n192.168.0.0/24\n"));
    QVERIFY(!VisibleProgress());

    // This time nothing will ever write into the pipe, so only the cancel button can end the work.
    fixture.Click(Button(window, "BOpen"));
    QProgressDialog* progress = nullptr;
    // The macro evaluates its expression again and again until it holds; the assignment inside
    // keeps the pointer from the try that succeeded. The extra parentheses mark the assignment as
    // intended.
    QTRY_VERIFY((progress = VisibleProgress()));
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    QTRY_VERIFY(!window->Working());
    QCOMPARE(Box(window)->toPlainText(), QStringLiteral("10.9.9.9\n192.168.0.0/24\n"));
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }

  // Two million lines are read on the window's thread of work, with their
  // progress, and held as entries beside the box, not as its text.
  void longListIsHeldAsEntries() {
    const QString path = folder.filePath(QStringLiteral("longue.txt"));
    Write(path, TwoMillionAddresses());
    OpenOn(path);
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, QStringLiteral("192.168.1.1"));
    fixture.Click(Button(window, "BOpen"));
    // Checked without any wait: the work must still be going on when the click returns, which
    // takes a list this long.
    QVERIFY2(window->Working(), "the file was read before the click returned");
    QProgressDialog* progress = nullptr;
    QTRY_VERIFY((progress = VisibleProgress()));
    QCOMPARE(progress->labelText(), QStringLiteral("Lecture du fichier…"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 60000);
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
    // Only the file's lines are counted here; the address typed in the box is not a held entry.
    QCOMPARE(window->HeldEntries(), std::size_t{2000000});
    QCOMPARE(Box(window)->toPlainText(), QStringLiteral("192.168.1.1\n"));
    auto* files = window->findChild<QLabel*>(QStringLiteral("LFiles"));
    QVERIFY(files->isVisible());
    QCOMPARE(files->text(), "Fichier «" + Nbsp + "longue.txt" + Nbsp + "»" + Nbsp + ": 2" + Nnbsp + "000" + Nnbsp +
                                "000 entrées ajoutées à celles de la zone, sans y être affichées (plus de 10" + Nnbsp +
                                "000 lignes).");

    fixture.Click(Button(window, "BSummarize"));
    QTRY_VERIFY_WITH_TIMEOUT(window->SummaryWindow() && window->SummaryWindow()->isVisible(), 60000);
    QCOMPARE(window->SummaryWindow()->SummaryText(),
             "2" + Nnbsp + "000" + Nnbsp + "001 entrées, 8 réseaux, 2" + Nnbsp + "000" + Nnbsp + "001 adresses.");
    window->SummaryWindow()->hide();

    fixture.Click(Button(window, "BDropFiles"));
    QCOMPARE(window->HeldEntries(), std::size_t{0});
    QVERIFY(!files->isVisible());
    // With the files dropped, only the typed address is left, so its own /32 covers it exactly.
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(), "Réseau englobant" + Nbsp + ": 192.168.1.1/32\nAucune adresse en plus.");
  }

  // The file's lines come after those typed, in one edit that Ctrl+Z takes back.
  void openedFileIsAddedToTypedEntriesAndUndone() {
    const QString path = folder.filePath(QStringLiteral("liste.txt"));
    // A byte order mark, a CR LF and no final line end: the box must show neither the mark nor the
    // CR, and must not gain an end of line. The literal is cut after the mark because a
    // hexadecimal escape takes every hex digit that follows, and would swallow the 10.
    Write(path,
          "\xEF\xBB\xBF"
          "10.0.0.0/25\r\n10.0.0.128/25");
    OpenOn(path);
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, QStringLiteral("192.168.0.1"));
    QTest::keyClick(Box(window), Qt::Key_Backspace);  // no line end after the typed entry
    fixture.Click(Button(window, "BOpen"));
    QTRY_COMPARE(Box(window)->toPlainText(), QStringLiteral("192.168.0.1\n10.0.0.0/25\n10.0.0.128/25"));
    QTest::keyClick(Box(window), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Box(window)->toPlainText(), QStringLiteral("192.168.0.1"));
    // Ctrl+Shift+Z redoes the edit, so the summary is made from the file's lines as well.
    QTest::keyClick(Box(window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    fixture.Click(Button(window, "BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    QCOMPARE(window->SummaryWindow()->SummaryText(), QStringLiteral("3 entrées, 2 réseaux, 257 adresses."));
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }

  void fileThatIsNotTextIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the constructor would otherwise stop at the NUL: 9 bytes for the
    // first line, 8 for the second address, the NUL and the line end make 19.
    QTest::newRow("a NUL byte") << QByteArray("10.0.0.1\n10.0.0.2\0\n", 19);
    QTest::newRow("a byte that is never UTF-8") << QByteArray("10.0.0.1\n\xFF\n");
    // In UTF-8, E9 opens a sequence of three bytes, but a plain letter follows. The bad byte
    // stands on a line that starts with #, which doesn't excuse it.
    QTest::newRow("Latin-1") << QByteArray("# r\xE9seaux\n10.0.0.1\n");
    // C0 AF would spell the slash in two bytes; UTF-8 allows only the shortest form.
    QTest::newRow("an overlong form") << QByteArray("10.0.0.1\n\xC0\xAF\n");
    // ED A0 80 would decode to U+D800, half of a UTF-16 pair and not a character.
    QTest::newRow("a surrogate") << QByteArray("10.0.0.1\n\xED\xA0\x80\n");
    // The first two bytes of a sequence of three: the fault shows only once the end of the file is
    // reached.
    QTest::newRow("cut short at the end") << QByteArray("10.0.0.1\n\xE2\x82");
    // 200000 lines of 9 bytes put the NUL after 1800000 good bytes, so checking only the start of
    // the file would let it through.
    QTest::newRow("a NUL past the first megabyte") << QByteArray("10.0.0.1\n").repeated(200000) + QByteArray(1, '\0');
  }

  // Refused with its name: the box, its undo and the held entries unchanged.
  void fileThatIsNotTextIsRefused() {
    QFETCH(QByteArray, bytes);
    const QString path = folder.filePath(QStringLiteral("donnees.bin"));
    Write(path, bytes);
    OpenOn(path);
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, QStringLiteral("10.1.1.1"));
    fixture.Click(Button(window, "BOpen"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 20000);
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, "Le fichier «" + Nbsp + "donnees.bin" + Nbsp +
                                           "» n'est pas un texte (un octet nul, ou des octets qui ne sont pas de "
                                           "l'UTF-8)" +
                                           Nbsp + ": rien n'a été ajouté.");
    QCOMPARE(Box(window)->toPlainText(), QStringLiteral("10.1.1.1\n"));
    QCOMPARE(window->HeldEntries(), std::size_t{0});
    // Had the refused file left an edit behind, this undo would take back that one, and the typed
    // line would still stand.
    QTest::keyClick(Box(window), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Box(window)->toPlainText() != QStringLiteral("10.1.1.1\n"));  // the typing is what undo takes back
  }

  void longFileWithABadLineIsRefused_data() {
    QTest::addColumn<QByteArray>("bad");
    QTest::newRow("not an address") << QByteArray("10.0.0.300");
    QTest::newRow("a range of two families") << QByteArray("10.0.0.1 - 2001:db8::1");
  }

  // Too long for the box, a file with a bad line is refused with its name and
  // line; nothing is held.
  void longFileWithABadLineIsRefused() {
    QFETCH(QByteArray, bad);
    QByteArray text = QByteArray("10.0.0.1\n").repeated(10004) + bad + "\n" + QByteArray("10.0.0.2\n").repeated(10);
    const QString path = folder.filePath(QStringLiteral("longue.txt"));
    Write(path, text);
    OpenOn(path);
    TAggregateWindow* window = OpenAggregation();
    fixture.Click(Button(window, "BOpen"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 20000);
    QCOMPARE(fixture.messages.size(), 1);
    const QString message = fixture.messages[0].text;
    // Only the start, the quoted entry and the end are fixed: the reason in between is not the
    // same for the two rows.
    QVERIFY2(
        message.startsWith("Fichier «" + Nbsp + "longue.txt" + Nbsp + "», ligne 10" + Nnbsp + "005" + Nbsp + ": ") &&
            message.contains(QString::fromLatin1(bad)) && message.endsWith("\rRien n'a été ajouté."),
        qPrintable(message));
    QCOMPARE(window->HeldEntries(), std::size_t{0});
    QVERIFY(Box(window)->toPlainText().isEmpty());
  }

  // Both families in one list, opened from the command line's own file: the
  // summary's blocks are its `--resume` lines, IPv4 first, each counted
  // exactly; the covers are its `--englobant` networks, one per family.
  void mixedListIsSummarisedAndCoveredPerFamily() {
    // The path is relative, here and for the two .out files below, so the test has to run from the
    // directory that holds tests/.
    OpenOn(QStringLiteral("tests/data/cli/mixte.txt"));
    TAggregateWindow* window = OpenAggregation();
    fixture.Click(Button(window, "BOpen"));
    QTRY_VERIFY(!window->Working());
    QVERIFY(Box(window)->toPlainText().contains(QStringLiteral("2001:db8:0:2:: - 2001:db8:0:3:ffff:ffff:ffff:ffff")));
    fixture.Click(Button(window, "BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    TResultWindow* summary = window->SummaryWindow();
    QFile resume(QStringLiteral("tests/data/cli/resume-mixte.out"));
    QVERIFY(resume.open(QIODevice::ReadOnly));
    const QStringList blocks = QString::fromUtf8(resume.readAll()).split('\n', Qt::SkipEmptyParts);
    // Compared before the loop, so that no row is asked for beyond the table's end.
    QCOMPARE(summary->View()->RowCount(), blocks.size());
    for (int i = 0; i < blocks.size(); ++i) QCOMPARE(summary->RowTexts(i).front(), blocks[i]);
    QCOMPARE(summary->RowTexts(1), (QStringList{"192.168.0.1/32", "192.168.0.1", "192.168.0.1", "1"}));
    // A /62 leaves 66 bits, hence 2^66 addresses. The range seen in the box above, from
    // 2001:db8:0:2:: on, is the upper half of this block.
    QCOMPARE(summary->RowTexts(3), (QStringList{"2001:db8::/62", "2001:db8::", "2001:db8:0:3:ffff:ffff:ffff:ffff",
                                                "73" + Nnbsp + "786" + Nnbsp + "976" + Nnbsp + "294" + Nnbsp + "838" +
                                                    Nnbsp + "206" + Nnbsp + "464"}));
    // The rows add up by family: 512 + 1 for IPv4, and 2^66 plus a single address for IPv6.
    QCOMPARE(summary->SummaryText(), "7 entrées, 4 réseaux, 513 adresses IPv4 et 73" + Nnbsp + "786" + Nnbsp + "976" +
                                         Nnbsp + "294" + Nnbsp + "838" + Nnbsp + "206" + Nnbsp + "465 adresses IPv6.");
    summary->hide();

    fixture.Click(Button(window, "BCover"));
    QFile englobant(QStringLiteral("tests/data/cli/englobant-mixte.out"));
    QVERIFY(englobant.open(QIODevice::ReadOnly));
    const QStringList cover = QString::fromUtf8(englobant.readAll()).split('\n', Qt::SkipEmptyParts);
    // Two lines for each family, the network and then its count of extra addresses: indexes 0 and
    // 2 are networks, 1 and 3 are counts.
    QCOMPARE(cover.size(), 4);
    QTRY_VERIFY(!Cover(window)->text().isEmpty());
    // The extra addresses are the cover's size less those listed: 2^32 - 513 for IPv4, and 2^126 -
    // 2^66 - 1 for IPv6.
    QCOMPARE(Cover(window)->text().split('\n'),
             (QStringList{"Réseau englobant" + Nbsp + ": " + cover[0],
                          "4" + Nnbsp + "294" + Nnbsp + "966" + Nnbsp +
                              "783 adresses de ce réseau ne sont dans aucune "
                              "entrée.",
                          "Réseau englobant" + Nbsp + ": " + cover[2],
                          "85" + Nnbsp + "070" + Nnbsp + "591" + Nnbsp + "730" + Nnbsp + "234" + Nnbsp + "615" + Nnbsp +
                              "792" + Nnbsp + "056" + Nnbsp + "675" + Nnbsp + "563" + Nnbsp + "103" + Nnbsp + "846" +
                              Nnbsp + "399 adresses de ce réseau ne sont dans aucune entrée."}));
    // The same two numbers as in the window, but the command line's file writes them without digit
    // groups.
    QCOMPARE(cover[1], QStringLiteral("# 4294966783 adresses hors de la liste"));
    QCOMPARE(cover[3], QStringLiteral("# 85070591730234615792056675563103846399 adresses hors de la liste"));
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }

  // The whole IPv6 space holds 2^128 addresses, one more than 128 bits
  // count: written exactly, in the table, its export and the line under it.
  void wholeSpacesAreCountedExactly() {
    TAggregateWindow* window = OpenAggregation();
    // IPv6 is typed first, yet the table must begin with IPv4: the order of the families doesn't
    // follow the typing.
    TypeEntries(window, QStringLiteral("::/0\n0.0.0.0/0"));
    fixture.Click(Button(window, "BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    TResultWindow* summary = window->SummaryWindow();
    const QString all6 = QStringLiteral("340282366920938463463374607431768211456");
    const QString grouped6 = FrenchNumber(all6.toStdString());
    // 2^128 has 39 digits, so 13 groups of three with 12 spaces between them. This checks the
    // helper before its result is used as an expected text.
    QCOMPARE(grouped6.count(Nnbsp), 12);
    QCOMPARE(summary->RowTexts(0), (QStringList{"0.0.0.0/0", "0.0.0.0", "255.255.255.255",
                                                "4" + Nnbsp + "294" + Nnbsp + "967" + Nnbsp + "296"}));
    QCOMPARE(summary->RowTexts(1), (QStringList{"::/0", "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", grouped6}));
    QCOMPARE(summary->SummaryText(), "2 entrées, 2 réseaux, 4" + Nnbsp + "294" + Nnbsp + "967" + Nnbsp +
                                         "296 adresses IPv4 et " + grouped6 + " adresses IPv6.");
    // The answer to the save dialog has to be in place before Ctrl+S asks for it.
    fixture.saveAnswer = {folder.filePath(QStringLiteral("r.csv")), QStringLiteral("Fichier CSV (*.csv)")};
    QTest::keyClick(summary->View(), Qt::Key_S, Qt::ControlModifier);
    // The export goes on after the key press; the file is complete only once it has stopped.
    QTRY_VERIFY(!summary->ExportRunning());
    QFile file(folder.filePath(QStringLiteral("r.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The export keeps the digits ungrouped, unlike the table, and ends its lines in CR LF.
    QCOMPARE(file.readAll(),
             "Réseau;Première adresse;Dernière adresse;Adresses\r\n"
             "0.0.0.0/0;0.0.0.0;255.255.255.255;4294967296\r\n"
             "::/0;::;ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff;" +
                 all6.toUtf8() + "\r\n");
    summary->hide();

    Box(window)->clear();
    // The first and the last address of the space: only ::/0 holds both, which leaves 2^128 - 2
    // addresses outside the list.
    TypeEntries(window, QStringLiteral("::\nffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"));
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(), "Réseau englobant" + Nbsp + ": ::/0\n" +
                                            FrenchNumber(std::string_view("340282366920938463463374607431768211454")) +
                                            " adresses de ce réseau ne sont dans aucune entrée.");
  }

  // The help page's example of both families, as the window shows it.
  void helpPagesMixedExampleIsWhatTheWindowShows() {
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window,
                QStringLiteral("2001:db8::/120\n10.1.0.0/24\n2001:db8::100/120\n10.1.1.0/24\n2001:db8::300/120"));
    fixture.Click(Button(window, "BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    QCOMPARE(window->SummaryWindow()->SummaryText(),
             QStringLiteral("5 entrées, 3 réseaux, 512 adresses IPv4 et 768 adresses IPv6."));
    // Copied, every line ends in CR LF, as the list's and the plan's copies do.
    QTRY_COMPARE(QApplication::activeWindow(), window->SummaryWindow());
    QTest::keyClick(window->SummaryWindow()->View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->SummaryWindow()->View(), Qt::Key_C, Qt::ControlModifier);
    // The copy starts with the column titles, separates the cells with tabs and leaves the counts
    // ungrouped.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Réseau\tPremière adresse\tDernière adresse\tAdresses\r\n"
                            "10.1.0.0/23\t10.1.0.0\t10.1.1.255\t512\r\n"
                            "2001:db8::/119\t2001:db8::\t2001:db8::1ff\t512\r\n"
                            "2001:db8::300/120\t2001:db8::300\t2001:db8::3ff\t256\r\n"));
    window->SummaryWindow()->hide();
    fixture.Click(Button(window, "BCover"));
    // The IPv6 cover runs from 2001:db8:: to 2001:db8::3ff, 1024 addresses of which 768 are
    // listed; the 256 others are ::200 to ::2ff.
    QTRY_COMPARE(Cover(window)->text(), "Réseau englobant" + Nbsp + ": 10.1.0.0/23\nAucune adresse en plus.\n" +
                                            "Réseau englobant" + Nbsp +
                                            ": 2001:db8::/118\n256 adresses de ce réseau ne sont dans aucune entrée.");
  }

  // A range from one family to the other is a bad line, typed or held.
  void mixedFamilyRangeIsABadLine() {
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, QStringLiteral("10.0.0.1\n\n2001:db8::1 - 10.0.0.9"));
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, "Ligne 3" + Nbsp + ": la plage «" + Nbsp + "2001:db8::1 - 10.0.0.9" + Nbsp +
                                           "» va d'une adresse IPv6 à une adresse IPv4" + Nbsp +
                                           ": ses deux bouts doivent être de la même famille.");
    // The bad line is left selected in the box, so the user can see it and type over it.
    QCOMPARE(Box(window)->textCursor().selectedText(), QStringLiteral("2001:db8::1 - 10.0.0.9"));
    QVERIFY(Cover(window)->text().isEmpty());
    QVERIFY(!window->SummaryWindow());
  }

  // A file too long for the box holds both families beside it.
  void longMixedFileIsHeldWithBothFamilies() {
    const QString path = folder.filePath(QStringLiteral("mixte.txt"));
    // 5001 pairs make 10002 lines, just too many for the box. Repeated lines count as entries each
    // time, but their addresses count only once.
    Write(path, QByteArray("2001:db8::/64\n10.0.2.0/24\n").repeated(5001));
    OpenOn(path);
    TAggregateWindow* window = OpenAggregation();
    fixture.Click(Button(window, "BOpen"));
    QTRY_VERIFY(!window->Working());
    QCOMPARE(window->HeldEntries(), std::size_t{10002});
    // The neighbour of the held /64: the two merge into 2001:db8::/63, which holds 2^65 addresses.
    // This shows that typed and held entries are summarised together.
    TypeEntries(window, QStringLiteral("2001:db8:0:1::/64"));
    fixture.Click(Button(window, "BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    TResultWindow* summary = window->SummaryWindow();
    QCOMPARE(summary->View()->RowCount(), 2);
    QCOMPARE(summary->RowTexts(0).front(), QStringLiteral("10.0.2.0/24"));
    QCOMPARE(summary->RowTexts(1).front(), QStringLiteral("2001:db8::/63"));
    QCOMPARE(summary->SummaryText(), "10" + Nnbsp + "003 entrées, 2 réseaux, 256 adresses IPv4 et 36" + Nnbsp + "893" +
                                         Nnbsp + "488" + Nnbsp + "147" + Nnbsp + "419" + Nnbsp + "103" + Nnbsp +
                                         "232 adresses IPv6.");
  }

  // Memory running out while a long file is read: a French message, and the
  // window goes on with what was typed and held before.
  void memoryRunningOutLeavesTheEntriesAsTheyWere() {
    const QString held = folder.filePath(QStringLiteral("longue.txt"));
    // One line over the box's limit, so that something is already held when the second file fails.
    Write(held, QByteArray("10.0.2.0/24\n").repeated(10001));
    OpenOn(held);
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, QStringLiteral("192.168.1.1"));
    fixture.Click(Button(window, "BOpen"));
    QTRY_VERIFY(!window->Working());
    QCOMPARE(window->HeldEntries(), std::uint64_t{10001});
    auto* files = window->findChild<QLabel*>(QStringLiteral("LFiles"));
    const QString heldText = files->text();

    const QString large = folder.filePath(QStringLiteral("grande.txt"));
    Write(large, TwoMillionAddresses());
    // Atomic because the handler runs on the thread that reads the file, while the test reads the
    // count from its own.
    std::atomic<int> reads = 0;
    SetEntryFileReadHandler([&reads](int fd, char* buffer, std::size_t size) -> ssize_t {
      // The first two reads deliver real data, so the failure comes when part of the list has
      // already been taken in and has to be thrown away.
      if (++reads == 3) throw std::bad_alloc();  // in the middle of the file
      return ::read(fd, buffer, size);
    });
    OpenOn(large);
    fixture.Click(Button(window, "BOpen"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 20000);
    SetEntryFileReadHandler({});
    // Exactly three: nothing was read again after the failure.
    QCOMPARE(reads.load(), 3);
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, "Mémoire insuffisante pour lire le fichier «" + Nbsp + "grande.txt" + Nbsp +
                                           "»" + Nbsp + ": rien n'a été ajouté.");
    QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtError);
    QCOMPARE(Box(window)->toPlainText(), QStringLiteral("192.168.1.1\n"));
    QCOMPARE(window->HeldEntries(), std::uint64_t{10001});
    QCOMPARE(files->text(), heldText);
    fixture.Click(Button(window, "BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    // The held 10001 lines and the typed one make 10002 entries, but the repeated /24 counts once:
    // 256 + 1 addresses.
    QCOMPARE(window->SummaryWindow()->SummaryText(), "10" + Nnbsp + "002 entrées, 2 réseaux, 257 adresses.");
  }

  // The cover answers the entries it was asked about: typing, undoing or a
  // file's entries make it go.
  void coverGoesWhenTheEntriesChange() {
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, QStringLiteral("10.0.0.0/24\n10.0.1.0/24"));
    const QString shown = "Réseau englobant" + Nbsp + ": 10.0.0.0/23\nAucune adresse en plus.";
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(), shown);
    // Only the last line end goes, so the networks are the same as before. The cover must vanish
    // all the same: any edit makes it go, without comparing the entries.
    QTest::keyClick(Box(window), Qt::Key_Backspace);
    QCOMPARE(Cover(window)->text(), QString());
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(), shown);
    QTest::keyClick(Box(window), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Cover(window)->text(), QString());

    const QString path = folder.filePath(QStringLiteral("longue.txt"));
    Write(path, QByteArray("10.0.2.0/24\n").repeated(10001));
    OpenOn(path);
    // Shown again before the file is opened. The file is too long for the box, whose text
    // therefore doesn't change: the cover has to go because of the held entries alone.
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(), shown);
    fixture.Click(Button(window, "BOpen"));
    QTRY_VERIFY(!window->Working());
    QCOMPARE(window->HeldEntries(), std::size_t{10001});
    QCOMPARE(Cover(window)->text(), QString());
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(),
                 "Réseau englobant" + Nbsp + ": 10.0.0.0/22\n256 adresses de ce réseau ne sont dans aucune entrée.");
    fixture.Click(Button(window, "BDropFiles"));
    QCOMPARE(Cover(window)->text(), QString());
  }

 private:
  // Searches the main form's descendants by object name and type; null if no object matches both.
  template <class Control>
  Control* Find(const char* name) {
    return fixture.form()->window->findChild<Control*>(QString::fromLatin1(name));
  }
  static QPushButton* Button(TAggregateWindow* window, const char* name) {
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
  }
  static QPlainTextEdit* Box(TAggregateWindow* window) {
    return window->findChild<QPlainTextEdit*>(QStringLiteral("MemoEntries"));
  }
  static QLabel* Cover(TAggregateWindow* window) { return window->findChild<QLabel*>(QStringLiteral("LCover")); }
  static void OpenOn(const QString& path) {
    // Stands in for the open dialog: whatever it is asked, it answers this path. The path is
    // captured by value because the handler outlives the caller's string.
    SetOpenFileHandler([path](const QString&, const QStringList&) { return path; });
  }
  TAggregateWindow* OpenAggregation() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    fixture.Click(Find<QPushButton>("BAggregate"));
    auto* window = Find<TAggregateWindow>("AggregateWindow");
    // QVERIFY contains a bare return, which wouldn't compile in a function that returns a pointer,
    // hence the lambda. A failure is recorded, but leaves only the lambda.
    [&] { QVERIFY(window && QTest::qWaitForWindowExposed(window)); }();
    return window;
  }
  // Each line typed, then Return.
  static void TypeEntries(TAggregateWindow* window, const QString& entries) {
    // The click gives the box the focus but also moves the cursor, so Ctrl+End brings it back
    // after the existing text. As Return follows every line, the last included, the box always
    // ends in a line end; an empty line is just a Return.
    QPlainTextEdit* box = Box(window);
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (const QString& line : entries.split('\n')) {
      QTest::keyClicks(box, line);
      QTest::keyClick(box, Qt::Key_Return);
    }
  }

  WindowFixture fixture;
  // Made once for the whole class and shared by its tests, several of which use the same file
  // name: each writes its own content before opening it.
  QTemporaryDir folder;
};

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included here, after the class; without it the slots would not be found and the program would
// not link.
QTEST_MAIN(AggregateWindowTest)
#include "aggregate_window_tests.moc"
