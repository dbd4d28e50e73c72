// The aggregation window's files through real events: a named pipe, a list of
// two million lines, files that are not text, entries typed before a file is
// opened, and the cover's answer once the entries change.
#include <sys/stat.h>

#include <QApplication>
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
#include <thread>

#include "TestFiles.h"
#include "WindowFixture.h"
#include "aggregatewindow/AggregateWindow.h"
#include "resultwindow/ResultWindow.h"

namespace {

// The window's French texts put U+00A0 inside « » and before a colon, and U+202F between groups of
// three digits. The comparisons are exact, so a plain space in an expected text would fail them.
const QString Nbsp = QStringLiteral("\u00A0");
const QString Nnbsp = QStringLiteral("\u202F");

// Returns null while no progress dialog is visible, so the QTRY macros can poll it both for the
// dialog's coming and, negated, for its going.
QProgressDialog* VisibleProgress() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

// The one who writes into a named pipe: waits until let go (or, should the
// window wait for it, a few seconds), then writes the text and closes.
class PipeWriter {
 public:
  // The thread starts inside the constructor and uses the mutex, the condition and both flags at
  // once, so thread_ has to stay the last member: members are built in the order they are
  // declared.
  PipeWriter(const QString& path, QByteArray text)
      : thread_([this, path, text = std::move(text)] {
          std::unique_lock lock(mutex_);
          // The predicate is tested before sleeping, so a LetGo() that came first is not lost. The
          // 3 seconds are the way out when the window blocks on the pipe: the test thread could
          // then never reach LetGo(), and the test would hang instead of failing.
          wakeup_.wait_for(lock, std::chrono::seconds(3), [this] { return letGo_; });
          // Set before the pipe is opened, because opening a FIFO for writing blocks until a
          // reader has it. The lock is released first too, or Came() and LetGo() would block with
          // it.
          came_ = true;
          lock.unlock();
          QFile pipe(path);
          if (pipe.open(QIODevice::WriteOnly)) pipe.write(text);
        }) {}
  // A failed QVERIFY returns from the test early. The join still happens here, since destroying a
  // thread that can be joined ends the program.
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
  std::thread thread_;
};

// Two million addresses in a row from 10.0.0.0, one a line: 7 blocks.
QByteArray TwoMillionAddresses() {
  QByteArray text;
  text.reserve(2000000 * 13);
  for (std::uint32_t i = 0; i < 2000000; ++i) {
    // The shift binds tighter than the |, and i stays below 2^24, so the first octet remains 10: i
    // = 256 gives 10.0.1.0.
    const std::uint32_t a = 10u << 24 | i;
    text += QByteArray::number(a >> 24) + '.' + QByteArray::number(a >> 16 & 255) + '.' +
            QByteArray::number(a >> 8 & 255) + '.' + QByteArray::number(a & 255) + '\n';
  }
  return text;
}

}  // namespace

// Each test opens the aggregation window from the main form and drives it by clicks and keys on
// controls found by object name. The file dialog is replaced by a handler that answers with a path
// chosen by the test.
class AggregateWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test and each data row, with cleanup() after it even on failure.
  // The folder is shared by them all, so a file name used twice is simply written again.
  void init() {
    fixture.Open();
    // With no delay the progress is there to be seen even for a short read; cleanup() sets 500.
    SetProgressDelay(0);
    QVERIFY(folder.isValid());
  }
  void cleanup() {
    SetProgressDelay(500);
    // The handler holds the last test's path, which must not answer a dialog of the next one.
    SetOpenFileHandler({});
    fixture.Close();
  }

  // The window opens a pipe no one writes into yet: it goes on answering,
  // shows its progress, and takes the text once written; « Annuler » stops
  // the wait and adds nothing.
  void namedPipeIsWaitedForWithoutBlocking() {
    const QString pipe = folder.filePath(QStringLiteral("tube"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    OpenOn(pipe);
    TAggregateWindow* window = OpenAggregation();
    {
      // The block ends the writer's life before the pipe is opened a second time, so that the
      // second opening finds no writer and has to be cancelled.
      PipeWriter writer(pipe, "192.168.0.0/24\n");
      fixture.Click(Button(window, "BOpen"));
      // This is how blocking is detected: a click stuck on the pipe would return only after the
      // writer's 3 seconds, with came_ already set.
      QVERIFY2(!writer.Came(), "the window waited for the pipe's writer");
      QVERIFY(window->Working());
      QTRY_VERIFY(VisibleProgress());
      // Typed while the read is pending, to show that the box still takes keys and that the file's
      // text is later placed after them.
      TypeEntries(window, QStringLiteral("10.9.9.9"));
      QCOMPARE(Box(window)->toPlainText(), QStringLiteral("10.9.9.9\n"));
      writer.LetGo();
      QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 10000);
    }
    QCOMPARE(Box(window)->toPlainText(), QStringLiteral("10.9.9.9\n192.168.0.0/24\n"));
    QVERIFY(!VisibleProgress());

    fixture.Click(Button(window, "BOpen"));
    QProgressDialog* progress = nullptr;
    // The inner parentheses hold an assignment whose value is tested, so the loop repeats until a
    // dialog is found and progress then points to it.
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
    // Checked with no event loop run in between: the click must only have started the read.
    QVERIFY2(window->Working(), "the file was read before the click returned");
    QProgressDialog* progress = nullptr;
    QTRY_VERIFY((progress = VisibleProgress()));
    QCOMPARE(progress->labelText(), QStringLiteral("Lecture du fichier…"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 60000);
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
    // The typed entry is not counted here; it stays in the box and joins the others when the
    // summary is made.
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
    // With the file's entries dropped, the cover is that of the typed address alone, a /32 with
    // nothing to spare.
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(), "Réseau englobant" + Nbsp + ": 192.168.1.1/32\nAucune adresse en plus.");
  }

  // The file's lines come after those typed, in one edit that Ctrl+Z takes back.
  void openedFileIsAddedToTypedEntriesAndUndone() {
    const QString path = folder.filePath(QStringLiteral("liste.txt"));
    // The file has a byte order mark, a CRLF and no final line end. The box must show neither the
    // mark nor the carriage return.
    Write(path,
          "\xEF\xBB\xBF"
          "10.0.0.0/25\r\n10.0.0.128/25");
    OpenOn(path);
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, QStringLiteral("192.168.0.1"));
    QTest::keyClick(Box(window), Qt::Key_Backspace);  // no line end after the typed entry
    fixture.Click(Button(window, "BOpen"));
    // A line end is put between the two texts; without it the first lines would run together as
    // 192.168.0.110.0.0.0/25. The single undo below takes that line end back too.
    QTRY_COMPARE(Box(window)->toPlainText(), QStringLiteral("192.168.0.1\n10.0.0.0/25\n10.0.0.128/25"));
    QTest::keyClick(Box(window), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Box(window)->toPlainText(), QStringLiteral("192.168.0.1"));
    QTest::keyClick(Box(window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    fixture.Click(Button(window, "BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    QCOMPARE(window->SummaryWindow()->SummaryText(), QStringLiteral("3 entrées, 2 réseaux, 257 adresses."));
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }

  void fileThatIsNotTextIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the constructor would otherwise stop at the NUL: 9 + 8 bytes of
    // addresses, the NUL and the line end make 19.
    QTest::newRow("a NUL byte") << QByteArray("10.0.0.1\n10.0.0.2\0\n", 19);
    QTest::newRow("a byte that is never UTF-8") << QByteArray("10.0.0.1\n\xFF\n");
    // In UTF-8, 0xE9 opens a three-byte sequence, which the letter s cannot continue. The rows
    // below are a slash spelled in two bytes, U+D800, and a three-byte sequence missing its last
    // byte.
    QTest::newRow("Latin-1") << QByteArray("# r\xE9seaux\n10.0.0.1\n");
    QTest::newRow("an overlong form") << QByteArray("10.0.0.1\n\xC0\xAF\n");
    QTest::newRow("a surrogate") << QByteArray("10.0.0.1\n\xED\xA0\x80\n");
    QTest::newRow("cut short at the end") << QByteArray("10.0.0.1\n\xE2\x82");
    // 200,000 lines of 9 bytes put the NUL at offset 1,800,000, so testing just the start of the
    // file would miss it.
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
    QTest::keyClick(Box(window), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Box(window)->toPlainText() != QStringLiteral("10.1.1.1\n"));  // the typing is what undo takes back
  }

  // Too long for the box, a file with a bad line is refused with its name and
  // line; nothing is held.
  void longFileWithABadLineIsRefused() {
    // The bad line is number 10,005 of 10,015, which is over the 10,000 lines the box takes, so
    // the file goes the way of held entries.
    QByteArray text = QByteArray("10.0.0.1\n").repeated(10004) + "10.0.0.300\n" + QByteArray("10.0.0.2\n").repeated(10);
    const QString path = folder.filePath(QStringLiteral("longue.txt"));
    Write(path, text);
    OpenOn(path);
    TAggregateWindow* window = OpenAggregation();
    fixture.Click(Button(window, "BOpen"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->Working(), 20000);
    QCOMPARE(fixture.messages.size(), 1);
    const QString message = fixture.messages[0].text;
    QVERIFY2(
        message.startsWith("Fichier «" + Nbsp + "longue.txt" + Nbsp + "», ligne 10" + Nnbsp + "005" + Nbsp + ": ") &&
            message.contains(QStringLiteral("10.0.0.300")) && message.endsWith("\rRien n'a été ajouté."),
        qPrintable(message));
    QCOMPARE(window->HeldEntries(), std::size_t{0});
    QVERIFY(Box(window)->toPlainText().isEmpty());
  }

  // The cover answers the entries it was asked about: typing, undoing or a
  // file's entries make it go.
  void coverGoesWhenTheEntriesChange() {
    TAggregateWindow* window = OpenAggregation();
    TypeEntries(window, QStringLiteral("10.0.0.0/24\n10.0.1.0/24"));
    const QString shown = "Réseau englobant" + Nbsp + ": 10.0.0.0/23\nAucune adresse en plus.";
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(), shown);
    // Only the last line end goes and the entries stay the same, yet the cover is cleared: it
    // follows edits, not their meaning. The comparison does not wait, so the clearing must happen
    // within the key press.
    QTest::keyClick(Box(window), Qt::Key_Backspace);
    QCOMPARE(Cover(window)->text(), QString());
    fixture.Click(Button(window, "BCover"));
    QTRY_COMPARE(Cover(window)->text(), shown);
    QTest::keyClick(Box(window), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Cover(window)->text(), QString());

    const QString path = folder.filePath(QStringLiteral("longue.txt"));
    // One line over the box's limit, so the entries are held. They are identical and still count
    // as 10,001.
    Write(path, QByteArray("10.0.2.0/24\n").repeated(10001));
    OpenOn(path);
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
    // The path is captured by value because the handler runs later, at the click on BOpen.
    SetOpenFileHandler([path](const QString&, const QStringList&) { return path; });
  }
  TAggregateWindow* OpenAggregation() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    fixture.Click(Find<QPushButton>("BAggregate"));
    auto* window = Find<TAggregateWindow>("AggregateWindow");
    // QVERIFY leaves by a bare return, which does not compile in a function returning a pointer;
    // the lambda gives it a void function to leave.
    [&] { QVERIFY(window && QTest::qWaitForWindowExposed(window)); }();
    return window;
  }
  // Each line typed, then Return.
  static void TypeEntries(TAggregateWindow* window, const QString& entries) {
    QPlainTextEdit* box = Box(window);
    // A scroll area takes mouse events on its viewport and keys on itself. The click gives the box
    // the focus but also moves the cursor, hence Ctrl+End before typing.
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (const QString& line : entries.split('\n')) {
      QTest::keyClicks(box, line);
      QTest::keyClick(box, Qt::Key_Return);
    }
  }

  WindowFixture fixture;
  QTemporaryDir folder;
};

QTEST_MAIN(AggregateWindowTest)
#include "aggregate_window_tests.moc"
