// A random user session in the plan editor: rows clicked, blocks split,
// joined, removed and allocated, networks added, values typed (right and
// wrong), undo and redo, saves and the file opened again, all by keys and
// clicks. After each step the document passes the core's checks and the
// table shows the document; undoing everything gives back the file the
// editor opened, byte for byte, and redoing everything the document again.
// The seed is printed so that a failure replays (VENTROLIS_FUZZ_SEED).
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <random>

#include "EditorChecks.h"
#include "EditorUser.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "address/plandoc/Operations.h"
#include "address/plandoc/Writer.h"
#include "planeditor/BlockModel.h"

namespace plandoc = ventrolis::plandoc;
using namespace editor_user;

namespace {

// A variable that is unset or does not read as an int gives the fallback.
int Setting(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

// Only for literals known to parse, since the result is dereferenced unchecked.
plandoc::Net N(const char* text) { return *plandoc::ParseNet(text); }

plandoc::Document Start() {
  auto made = plandoc::NewDocument(std::vector{N("10.0.0.0/16"), N("192.168.0.0/24"), N("2001:db8::/44")}, "Essai");
  plandoc::Document document = std::get<plandoc::Change>(made).document;
  for (const auto& [net, length] :
       {std::pair{"10.0.0.0/16", 18}, std::pair{"10.0.64.0/18", 21}, std::pair{"2001:db8::/44", 48}})
    document = std::get<plandoc::Change>(plandoc::Split(document, N(net), length)).document;
  document = std::get<plandoc::Change>(plandoc::Remove(document, N("10.0.128.0/18"))).document;
  return document;
}

// Acts on the dialog an action opens, once it is up; the watch ends when
// the returned flag is set, should the action open none.
std::shared_ptr<bool> WhenDialogShows(std::function<void(QDialog*)> act) {
  // Shared by the caller and the timer's handler, so it outlives whichever of them finishes first.
  auto done = std::make_shared<bool>(false);
  auto* timer = new QTimer;
  timer->setInterval(5);
  // The key press that opens a modal dialog is expected to return only once it closes, so the
  // answer has to come from the event loop running meanwhile. Callers therefore start the watch
  // before the key press.
  QObject::connect(timer, &QTimer::timeout, timer, [timer, done, act] {
    if (*done) return timer->deleteLater();
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    *done = true;
    // The flag is already set here, so a tick that comes while act runs events cannot act on the
    // dialog twice.
    timer->deleteLater();
    act(dialog);
  });
  timer->start();
  return done;
}

}  // namespace

// Open sets editor and opened together, and UndoAllRedoAll relies on the pair: the oldest state
// the editor can undo to is the file last opened. Step changes the document through the window,
// and the test slot checks it after each step.
class EditorSession : public QObject {
  Q_OBJECT
  WindowFixture fixture;
  QTemporaryDir folder;
  // Every choice draws from this one generator, so adding, dropping or reordering a draw changes
  // the rest of the session for a given seed.
  std::mt19937 random;
  TPlanEditor* editor = nullptr;
  QByteArray opened;  // the file as the editor opened it
  QStringList log;

  // Gives 0 to count - 1; count must be at least 1. The standard leaves the distribution's
  // algorithm to the library, so a seed may replay differently with another one.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
  // Pick(100) gives 0 to 99, so Chance(70) holds for the 70 values 0 to 69.
  bool Chance(int percent) { return Pick(100) < percent; }

  QString Path() { return folder.filePath(QStringLiteral("essai.vplan")); }

  void Open() {
    // Read before the editor has the file, as the reference for undoing everything.
    opened = Contents(Path());
    editor = OpenPlanFile(Path(), fixture.form()->TSPlan);
    QVERIFY(editor && QTest::qWaitForWindowExposed(editor));
  }

  // A row of the table, any of them, opened or not.
  QModelIndex AnyRow() {
    // Walks down from the top level: a leaf is always taken, a row with children four times in
    // ten, otherwise one of its children is tried. An empty table gives the invalid index, which
    // Step handles by adding a root.
    const TBlockModel* model = editor->Model();
    QModelIndex parent;
    for (;;) {
      const int rows = model->rowCount(parent);
      if (rows == 0) return parent;
      const QModelIndex row = model->index(Pick(rows), 0, parent);
      if (!model->hasChildren(row) || Chance(40)) return row;
      parent = row;
    }
  }

  // A sibling beside the current row, for a join.
  QModelIndex Beside(const QModelIndex& row) {
    // Beside the first or last row this can fall outside the table, so the caller tests the index
    // before using it.
    const int next = row.row() + (Chance(50) ? 1 : -1);
    return row.sibling(next, 0);
  }

  // Three draws in five give an empty, slashless or non-numeric answer. The others ask for one to
  // four bits more, capped at the address size: a /18 gives /19 to /22, and an IPv4 /30 at most
  // /32.
  QString LengthAnswer(const QModelIndex& row) {
    const plandoc::Net net = editor->Model()->NetAt(row);
    switch (Pick(5)) {
      case 0:
        return {};
      case 1:
        return QStringLiteral("4");
      case 2:
        return QStringLiteral("sept");
      default:
        return QLatin1Char('/') + QString::number(std::min(net.Bits(), net.length + 1 + Pick(4)));
    }
  }

  QString ValueFor(int column, const QModelIndex& row) {
    const plandoc::Net net = editor->Model()->NetAt(row);
    const QString first = QString::fromStdString(plandoc::AddressText(net.v6, net.first + U128(1)));
    const QStringList choices[] = {
        {QString::fromStdString(plandoc::NetText(net)), QStringLiteral("10.9.0.0/16"), QStringLiteral("x")},
        {QStringLiteral("LAN"), QStringLiteral("Étage 2"), QString()},
        {},
        {QStringLiteral("10"), QStringLiteral("5000"), QString(), QStringLiteral("dix")},
        {first, QStringLiteral("10.255.255.255"), QString()},
        {first + QLatin1Char('-') + first, QStringLiteral("1.2.3.4-1.2.3.5"), QString()},
    };
    const QStringList& values = choices[column];
    // An empty list must not reach Pick, whose range would then be invalid.
    return values.isEmpty() ? QString() : values[Pick(static_cast<int>(values.size()))];
  }

  void Step() {
    // Twelve equal draws; split and undo own two each, so they come twice as often as the others.
    const int action = Pick(12);
    const QModelIndex row = AnyRow();
    if (!row.isValid()) {
      // Answers are queued before the key press, because the question is asked while the key is
      // handled.
      fixture.inputAnswers << QStringLiteral("172.16.%1.0/24").arg(Pick(256));
      log << QStringLiteral("add root");
      return Key(editor, Qt::Key_R, Qt::ControlModifier);
    }
    ClickRow(editor, row);
    switch (action) {
      case 0:
      case 1:
        fixture.inputAnswers << LengthAnswer(row);
        log << QStringLiteral("split ") + row.data().toString() + QStringLiteral(" ") + fixture.inputAnswers.last();
        return Key(editor, Qt::Key_D, Qt::ControlModifier);
      case 2: {
        const QModelIndex other = Beside(row);
        // Control adds the neighbour to the selection instead of replacing the first row.
        if (other.isValid()) ClickRow(editor, other, Qt::ControlModifier);
        log << QStringLiteral("join ") + row.data().toString();
        // The values differ: the first choice, or the other, and the notes joined.
        const bool pick = Chance(50);
        const auto watch = WhenDialogShows([pick](QDialog* dialog) {
          if (pick)
            for (QComboBox* box : dialog->findChildren<QComboBox*>()) box->setCurrentIndex(box->count() - 1);
          if (auto* notes = dialog->findChild<QCheckBox*>(QStringLiteral("JoinNotes"))) notes->setChecked(true);
          dialog->accept();
        });
        // Once this returns, setting the flag ends the watch, so it cannot answer a dialog of a
        // later step.
        Key(editor, Qt::Key_J, Qt::ControlModifier);
        *watch = true;
        return;
      }
      case 3:
        fixture.confirmationAnswer = Chance(70) ? mrYes : mrNo;
        log << QStringLiteral("remove ") + row.data().toString();
        return Key(editor, Qt::Key_Delete);
      case 4: {
        // Skips column 2: a draw of 2 gives column 3.
        const int column = std::array{0, 1, 3, 4, 5}[static_cast<std::size_t>(Pick(5))];
        const QString value = ValueFor(column, row);
        log << QStringLiteral("edit ") + row.data().toString() + QStringLiteral(" ") + QString::number(column) +
                   QStringLiteral(" ") + value;
        // A row without a block gets no typing, though the log already names the edit.
        if (!editor->Model()->BlockAt(row)) return;
        TypeInCell(editor, row.siblingAtColumn(column), value);
        QTest::qWait(1);  // a prefix typed applies once its cell is let go
        return;
      }
      case 5: {
        log << QStringLiteral("allocate in ") + row.data().toString();
        const bool v6 = editor->Model()->NetAt(row).v6;
        const QString needs = v6 ? QStringLiteral("Bureaux 2") : QStringLiteral("Caisse %1").arg(1 + Pick(300));
        // The OK button is clicked, rather than the dialog accepted directly, so that the button's
        // own handling runs. Both children must exist, as neither pointer is tested.
        const auto watch = WhenDialogShows([needs](QDialog* dialog) {
          dialog->findChild<QPlainTextEdit*>(QStringLiteral("Needs"))->setPlainText(needs);
          QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
        });
        Key(editor, Qt::Key_L, Qt::ControlModifier);
        *watch = true;
        return;
      }
      case 6:
      case 7:
        log << QStringLiteral("undo");
        return Key(editor, Qt::Key_Z, Qt::ControlModifier);
      case 8:
        log << QStringLiteral("redo");
        return Key(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      case 9:
        log << QStringLiteral("find");
        fixture.inputAnswers << QString::fromStdString(plandoc::NetText(editor->Model()->NetAt(row)));
        Key(editor, Qt::Key_F, Qt::ControlModifier);
        // Finding the network of the row just clicked must leave the current row on that same
        // network.
        QCOMPARE(editor->Model()->NetAt(editor->View()->currentIndex()), editor->Model()->NetAt(row));
        return;
      case 10:
        log << QStringLiteral("save and open again");
        return SaveAndReopen();
      default:
        log << QStringLiteral("undo all, redo all");
        return UndoAllRedoAll();
    }
  }

  void SaveAndReopen() {
    Key(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Contents(Path()), QByteArray::fromStdString(plandoc::WriteDocument(editor->Document())));
    QVERIFY(!editor->Modified());
    // Copied now, because the editor that owns the document is about to be destroyed.
    const plandoc::Document saved = editor->Document();
    // A QPointer turns null when its widget is deleted, which lets the wait below see the close
    // finish.
    QPointer<TPlanEditor> closing = editor;
    Key(editor, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!closing);
    // Also renews opened, so later undoing goes back to this save and not to the first file.
    Open();
    QVERIFY(editor->Document() == saved);
  }

  void UndoAllRedoAll() {
    QAction* undo = editor->findChild<QAction*>(QStringLiteral("Undo"));
    QAction* redo = editor->findChild<QAction*>(QStringLiteral("Redo"));
    const std::string now = plandoc::WriteDocument(editor->Document());
    // Some changes may already be undone. With ten changes and three undone, seven undos reach the
    // start, and seven redos must come back with redo still enabled for the other three.
    const bool redoBefore = redo->isEnabled();
    int steps = 0;
    while (undo->isEnabled()) {
      Key(editor, Qt::Key_Z, Qt::ControlModifier);
      ++steps;
    }
    QCOMPARE(QByteArray::fromStdString(plandoc::WriteDocument(editor->Document())), opened);
    QCOMPARE(TableDifference(*editor), QString());
    for (int i = 0; i < steps; ++i) Key(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(redo->isEnabled(), redoBefore);
    QCOMPARE(plandoc::WriteDocument(editor->Document()), now);
  }

 private slots:
  void aRandomSessionKeepsTheDocumentTheTableAndTheUndoRight() {
    // The shift drops the top bit, so the random seed fits a non-negative int and the printed
    // value can be read back by Setting.
    const auto seed =
        static_cast<unsigned>(Setting("VENTROLIS_FUZZ_SEED", static_cast<int>(std::random_device()() >> 1)));
    const int actions = Setting("VENTROLIS_FUZZ_ACTIONS", 400);
    qInfo("seed %u, %d actions (VENTROLIS_FUZZ_SEED, VENTROLIS_FUZZ_ACTIONS)", seed, actions);
    random.seed(seed);
    fixture.Open();
    Write(Path(), QByteArray::fromStdString(plandoc::WriteDocument(Start())));
    Open();
    for (int i = 0; i < actions; ++i) {
      Step();
      // Answers no question took must not be left for the next step.
      fixture.inputAnswers.clear();
      // A failed QVERIFY or QCOMPARE returns only from the function it stands in, so the loop has
      // to ask whether the step failed.
      if (QTest::currentTestFailed()) break;
      const QString fault = DocumentFault(editor->Document());
      QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("after ") + log.join(QStringLiteral(" | ")).right(600) +
                                           QStringLiteral(": ") + fault));
      const QString difference = TableDifference(*editor);
      QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after ") + log.join(QStringLiteral(" | ")).right(600) +
                                                QStringLiteral(": ") + difference));
    }
    // Reached with a failure only when a step failed itself; the two checks in the loop return at
    // once with their own shorter log.
    if (QTest::currentTestFailed()) qInfo("steps: %s", qPrintable(log.join(QStringLiteral(" | ")).right(2000)));
    UndoAllRedoAll();
    fixture.Close();
  }
};

QTEST_MAIN(EditorSession)
#include "editor_session_tests.moc"
