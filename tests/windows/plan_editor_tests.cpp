// The plan editor as a user drives it: opened from the Plan tab, the plan
// window and a dropped file; values typed in cells and refused with the old
// value kept; the operations by their keys, undone and redone back to the
// file's bytes; the file saved, its save failing without a loss, the
// questions on closing and quitting; copy, CSV and PDF; the map and what a
// screen reader reads.
#include <sys/resource.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <csignal>
#include <functional>

#include "EditorChecks.h"
#include "EditorUser.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "address/plandoc/Operations.h"
#include "address/plandoc/Writer.h"
#include "forms/FrenchNumbers.h"
#include "planeditor/AddressMap.h"
#include "planeditor/BlockModel.h"
#include "planeditor/BlockView.h"
#include "planeditor/PlanEditor.h"
#include "resultwindow/ResultWindow.h"

namespace plandoc = ventrolis::plandoc;
using plandoc::Net;

namespace {

// Dereferences the parse result unchecked, so the text must be a prefix ParseNet accepts, such as
// the literals used in these tests.
Net N(const char* text) { return *plandoc::ParseNet(text); }

// Unwraps an operation used to build a test document. A refusal there means the test's own setup
// is wrong, so qFatal prints the reason and ends the program instead of letting later checks run
// on a half-built plan. The outcome comes in by value, so the document is moved out of it, not
// copied.
plandoc::Document Done(plandoc::Outcome outcome) {
  if (auto* refusal = std::get_if<plandoc::Refusal>(&outcome)) qFatal("%s", refusal->reason.c_str());
  return std::get<plandoc::Change>(std::move(outcome)).document;
}

// Both families, nested blocks with values, free space.
plandoc::Document SitePlan() {
  plandoc::Document document =
      Done(plandoc::NewDocument(std::vector{N("10.20.0.0/16"), N("2001:db8:100::/48")}, "Siège"));
  plandoc::Needs needs;
  // Each need gets the smallest block whose usable hosts suffice: 200 fits a /24 (254), 100 a /25
  // (126), 50 a /26 (62).
  needs.ipv4 = {{"LAN", 200}, {"Wifi", 100}, {"Serveurs", 50}};
  document = Done(plandoc::Allocate(document, N("10.20.0.0/16"), needs));
  // The edits come after Allocate because they name the blocks it has just created.
  document = Done(plandoc::Edit(document, N("10.20.0.0/24"), plandoc::Field::Vlan, "10"));
  document = Done(plandoc::Edit(document, N("10.20.0.0/24"), plandoc::Field::Gateway, "10.20.0.1"));
  // The note has two lines on purpose: the table must show it in a one-line cell.
  document = Done(plandoc::Edit(document, N("10.20.1.0/25"), plandoc::Field::Note, "étage 2\nsalle B"));
  // No length is given, and the /48 is cut into sixteen /52, the count the map test relies on.
  document = Done(plandoc::Split(document, N("2001:db8:100::/48")));
  document = Done(plandoc::Edit(document, N("2001:db8:100::/52"), plandoc::Field::Name, "Bureaux"));
  return document;
}

// Runs act on the dialog a handler opens, once it is up.
void WhenDialogShows(std::function<void(QDialog*)> act) {
  // A modal dialog blocks the handler that opens it, so the action has to be queued before the key
  // or click is sent. The function captures the shared pointer to itself, which keeps it alive
  // between timer shots after this call has returned.
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, poll] {
    // Acting ends the polling, since the return skips the rearming below. One call therefore
    // serves one dialog, and it must be followed by something that opens one, or the action would
    // fall on a later dialog.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) return act(dialog);
    QTimer::singleShot(10, *poll);
  };
  // The first look also goes through the event loop, so nothing runs until the caller has gone on
  // to open its dialog.
  QTimer::singleShot(0, *poll);
}

// Return is pressed between lines and not after the last, so two lines give "a\nb" with no empty
// line at the end. Typing goes in at the cursor and replaces a selection if there is one.
void TypeLines(QPlainTextEdit* box, const QStringList& lines) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, lines[i]);
  }
}

// A real click on the button and not accept(), so that the dialog's own checks run and may keep it
// open.
void ClickOk(QDialog* dialog) {
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
}

}  // namespace

class PlanEditorTest : public QObject {
  Q_OBJECT
  WindowFixture fixture;
  // Shared by all the tests, as Qt Test runs them on one object: files written by one test are
  // still there in the next. The save test expects site.vplan alone in it, so a test that leaves
  // another file has to be declared after that one.
  QTemporaryDir folder;

  // The bytes are exactly those of WriteDocument, which lets the undo tests compare the document
  // written again with the file first opened. With the default name, each test replaces the file
  // of the one before.
  QString FileOf(const plandoc::Document& document, const QString& name = QStringLiteral("site.vplan")) {
    const QString path = folder.filePath(name);
    Write(path, QByteArray::fromStdString(plandoc::WriteDocument(document)));
    return path;
  }

  // The user: « Ouvrir un plan… » on the Plan tab, the file chosen.
  TPlanEditor* OpenThroughTab(const QString& path) {
    // The handler stands in for the file dialog and answers with the path. It has to be in place
    // before the click, and is cleared after it so that it answers no later opening.
    SetOpenFileHandler([path](const QString&, const QStringList&) { return path; });
    fixture.ShowPage(fixture.form()->TSPlan);
    fixture.Click(fixture.form()->TSPlan->findChild<QWidget*>(QStringLiteral("BOpenPlan")));
    SetOpenFileHandler({});
    const auto editors = PlanEditors();
    // Null stands for a refused file only when no editor was open before. Otherwise the last
    // editor already open would be returned.
    if (editors.empty()) return nullptr;
    TPlanEditor* editor = editors.back();
    // Keys and clicks need a window that is really on screen, so the tests get the editor only
    // once it is exposed.
    if (!QTest::qWaitForWindowExposed(editor)) return nullptr;
    return editor;
  }

  // Looks the row up anew at each call, because an edit can rebuild rows and leave an older index
  // stale. It finds free space as well as blocks, the prefix having to match exactly.
  QModelIndex Row(TPlanEditor* editor, const char* net, int column = 0) {
    return editor->Model()->IndexOf(N(net)).siblingAtColumn(column);
  }

  void ClickRow(TPlanEditor* editor, const char* net, int column = 0, Qt::KeyboardModifiers modifiers = {}) {
    editor_user::ClickRow(editor, Row(editor, net, column), modifiers);
  }
  void Key(TPlanEditor* editor, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    editor_user::Key(editor, key, modifiers);
  }
  // The row is found before the typing starts, so net is the prefix the block has before the edit,
  // even when the text typed is its new prefix.
  void TypeInCell(TPlanEditor* editor, const char* net, int column, const QString& text) {
    editor_user::TypeInCell(editor, Row(editor, net, column), text);
  }

  // For blocks that exist: free space has a row but no block, and the lookup is dereferenced
  // unchecked. Read the reference before the next edit, which may replace what it refers to.
  const plandoc::Block& BlockOf(TPlanEditor* editor, const char* net) {
    return plandoc::BlockAt(editor->Document(), *plandoc::FindBlock(editor->Document(), N(net)));
  }

 private slots:
  // Qt Test calls init before and cleanup after each test, so recorded messages and queued answers
  // are counted from a newly opened fixture.
  void init() { fixture.Open(); }
  void cleanup() { fixture.Close(); }

  void opensFromThePlanTabAsATreeTableOfItsBlocksAndFreeSpace() {
    const QString path = FileOf(SitePlan());
    TPlanEditor* editor = OpenThroughTab(path);
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("site.vplan — Éditeur de plan"));
    // An empty string means the table shows what the document holds. Comparing with it, and not
    // testing a bool, makes a failure print the difference itself.
    QCOMPARE(TableDifference(*editor), QString());
    // The first root opens expanded: its blocks, then its free space shaded.
    QVERIFY(editor->View()->isExpanded(Row(editor, "10.20.0.0/16")));
    QCOMPARE(Row(editor, "10.20.1.192/26", TBlockModel::NameColumn).data().toString(), QStringLiteral("(libre)"));
    QVERIFY(Row(editor, "10.20.1.192/26").data(Qt::BackgroundRole).isValid());
    QVERIFY(!Row(editor, "10.20.0.0/24").data(Qt::BackgroundRole).isValid());
    QCOMPARE(Row(editor, "10.20.0.0/24", TBlockModel::VlanColumn).data().toString(), QStringLiteral("10"));
    QCOMPARE(Row(editor, "10.20.0.0/24", TBlockModel::GatewayColumn).data().toString(), QStringLiteral("10.20.0.1"));
    // The line break of the note is shown as an arrow, which keeps the row one line high.
    QCOMPARE(Row(editor, "10.20.1.0/25", TBlockModel::NoteColumn).data().toString(),
             QStringLiteral("étage 2 ↵ salle B"));
    // The three blocks hold 256 + 128 + 64 = 448 of 65 536 addresses, or 0.68 %, rounded to 0,7.
    // The space before the sign is a narrow no-break one.
    QCOMPARE(Row(editor, "10.20.0.0/16", TBlockModel::UsageColumn).data().toString(), QStringLiteral("0,7\u202F%"));
    // The sixteen /52 fill the /48 without a gap, hence the full hundred.
    QCOMPARE(Row(editor, "2001:db8:100::/48", TBlockModel::UsageColumn).data().toString(),
             QStringLiteral("100,0\u202F%"));
    // A /48 holds 2^80 addresses, beyond any 64-bit integer, which is why the expected number is
    // passed as text.
    QCOMPARE(Row(editor, "2001:db8:100::/48", TBlockModel::AddressesColumn).data().toString(),
             FrenchNumber(std::string_view("1208925819614629174706176")));
    // The same file opened again brings its window forward: one a document.
    QCOMPARE(OpenThroughTab(path), editor);
    QCOMPARE(PlanEditors().size(), std::size_t{1});
  }

  void aValueTypedInACellIsCheckedAndAWrongOneKeepsTheOld() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::NameColumn, QStringLiteral("Bureaux RDC"));
    QCOMPARE(BlockOf(editor, "10.20.0.0/24").name, std::string("Bureaux RDC"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("site.vplan* — Éditeur de plan"));
    // Outside 1 to 4094, so refused. The document, the cell and the status line are each checked,
    // since a cell could go on showing the refused text while the document kept the old value.
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::VlanColumn, QStringLiteral("5000"));
    QCOMPARE(BlockOf(editor, "10.20.0.0/24").vlan, 10);
    QCOMPARE(Row(editor, "10.20.0.0/24", TBlockModel::VlanColumn).data().toString(), QStringLiteral("10"));
    QCOMPARE(editor->StatusText(), QStringLiteral("le VLAN doit être un entier de 1 à 4094 (lu\u00A0: 5000)"));
    // The last address of the /24, its broadcast, and so refused though it lies inside the block.
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::GatewayColumn, QStringLiteral("10.20.0.255"));
    QCOMPARE(*BlockOf(editor, "10.20.0.0/24").gateway, U128(0x0A140001));
    QCOMPARE(editor->StatusText(), QStringLiteral("la passerelle ne peut pas être l'adresse de broadcast"));
    // The reason is the row's: another row current, it goes.
    ClickRow(editor, "10.20.1.0/25");
    QCOMPARE(editor->StatusText(), QString());
    // A new prefix moves the block, once its cell's editor is let go.
    TypeInCell(editor, "10.20.1.128/26", TBlockModel::NetworkColumn, QStringLiteral("10.20.2.0/26"));
    QTRY_VERIFY(plandoc::FindBlock(editor->Document(), N("10.20.2.0/26")).has_value());
    // Without this check, a copy left at the old prefix would pass for a move.
    QVERIFY(!plandoc::FindBlock(editor->Document(), N("10.20.1.128/26")));
    QCOMPARE(TableDifference(*editor), QString());
    // The state is picked from its four words.
    ClickRow(editor, "10.20.1.0/25", TBlockModel::StateColumn);
    Key(editor, Qt::Key_F2);
    // The cell's editor is found by its focus. A null here means that F2 opened no list of states.
    auto* states = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(states);
    // One step down from the state the block has leads to the planned one.
    QTest::keyClick(states, Qt::Key_Down);
    QTest::keyClick(states, Qt::Key_Return);
    // Lets the work queued by closing the cell's editor run before the document is read.
    QCoreApplication::processEvents();
    QCOMPARE(BlockOf(editor, "10.20.1.0/25").state, plandoc::State::Planned);
    QCOMPARE(Row(editor, "10.20.1.0/25", TBlockModel::StateColumn).data().toString(), QStringLiteral("Prévu"));
  }

  void theArrowKeysReachEveryCellAndF2EditsTheOneReached() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    QTreeView* view = editor->View();
    // Only the first root opens expanded, so this second one is still closed, as the next step
    // needs.
    ClickRow(editor, "2001:db8:100::/48");
    // Right opens a closed block first, then goes from cell to cell.
    Key(editor, Qt::Key_Right);
    QVERIFY(view->isExpanded(Row(editor, "2001:db8:100::/48")));
    // Opening the block used up the key press: the current cell has not moved.
    QCOMPARE(view->currentIndex(), Row(editor, "2001:db8:100::/48"));
    Key(editor, Qt::Key_Down);
    QCOMPARE(view->currentIndex(), Row(editor, "2001:db8:100::/52"));
    // From the network column, three steps pass the name and the state and reach the VLAN.
    for (int i = 0; i < 3; ++i) Key(editor, Qt::Key_Right);
    QCOMPARE(view->currentIndex(), Row(editor, "2001:db8:100::/52", TBlockModel::VlanColumn));
    Key(editor, Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell);
    QTest::keyClicks(cell, QStringLiteral("64"));
    QTest::keyClick(cell, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(BlockOf(editor, "2001:db8:100::/52").vlan, 64);
    // The cell edited stays the current one.
    QCOMPARE(view->currentIndex(), Row(editor, "2001:db8:100::/52", TBlockModel::VlanColumn));
    // On an open block, Right goes to the next cell too.
    ClickRow(editor, "10.20.0.0/16");
    QVERIFY(view->isExpanded(Row(editor, "10.20.0.0/16")));
    Key(editor, Qt::Key_Right);
    QCOMPARE(view->currentIndex(), Row(editor, "10.20.0.0/16", TBlockModel::NameColumn));
    ClickRow(editor, "2001:db8:100::/52", TBlockModel::VlanColumn);
    // Left goes back cell by cell, then climbs as in any tree.
    for (int i = 0; i < 3; ++i) Key(editor, Qt::Key_Left);
    QCOMPARE(view->currentIndex(), Row(editor, "2001:db8:100::/52"));
    Key(editor, Qt::Key_Left);
    QCOMPARE(view->currentIndex(), Row(editor, "2001:db8:100::/48"));
  }

  void escapeLeavesACellAsItWasThenClosesTheWindow() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    // Becomes null when the editor is deleted, which is how the test sees that the window is gone
    // and not merely hidden.
    QPointer<TPlanEditor> watched = editor;
    ClickRow(editor, "10.20.0.0/24", TBlockModel::NameColumn);
    Key(editor, Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell);
    QTest::keyClicks(cell, QStringLiteral("xyz"));
    QTest::keyClick(cell, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // The first Escape must be used up by the cell. If it reached the window too, the editor would
    // close with the edit.
    QVERIFY(watched);
    QCOMPARE(BlockOf(editor, "10.20.0.0/24").name, std::string("LAN"));
    QVERIFY(!editor->Modified());
    Key(editor, Qt::Key_Escape);
    // The deletion may come later through the event loop, so the check waits for it. Past this
    // line the raw editor pointer must not be used.
    QTRY_VERIFY(!watched);
    // The abandoned text left the document unmodified, so closing had nothing to ask.
    QVERIFY(fixture.messages.isEmpty());
  }

  void splitJoinRemoveEachUndoneAndRedoneBackToTheFilesBytes() {
    const QString path = FileOf(SitePlan());
    const QByteArray before = Contents(path);
    TPlanEditor* editor = OpenThroughTab(path);
    QVERIFY(editor);
    ClickRow(editor, "10.20.1.0/25");
    // Queued before the key, since the question is asked and answered while the key is being
    // handled.
    fixture.inputAnswers << QStringLiteral("/27");
    Key(editor, Qt::Key_D, Qt::ControlModifier);
    // The question proposes one bit more than the /25, that is, two halves. The answer given goes
    // further: /27 makes 2^(27-25) = 4 pieces.
    QCOMPARE(fixture.inputPrefills, QStringList{QStringLiteral("/26")});
    QCOMPARE(BlockOf(editor, "10.20.1.0/25").children.size(), std::size_t{4});
    QVERIFY(editor->View()->isExpanded(Row(editor, "10.20.1.0/25")));
    QCOMPARE(TableDifference(*editor), QString());
    // Two of the pieces, picked with Ctrl, join into their /26.
    ClickRow(editor, "10.20.1.0/27");
    ClickRow(editor, "10.20.1.32/27", 0, Qt::ControlModifier);
    Key(editor, Qt::Key_J, Qt::ControlModifier);
    // Two of the four pieces became one, so three children remain: the /26 and two /27.
    QCOMPARE(BlockOf(editor, "10.20.1.0/25").children.size(), std::size_t{3});
    QCOMPARE(editor->View()->currentIndex(), Row(editor, "10.20.1.0/26"));
    // A block with values is removed only when the user says so.
    ClickRow(editor, "10.20.0.0/24");
    // Answering no must leave the block in place and add no undo step. The count of undos below
    // depends on it.
    fixture.confirmationAnswer = mrNo;
    Key(editor, Qt::Key_Delete);
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY(fixture.messages[0].text.startsWith(QStringLiteral("Supprimer 10.20.0.0/24")));
    QVERIFY(plandoc::FindBlock(editor->Document(), N("10.20.0.0/24")));
    fixture.confirmationAnswer = mrYes;
    Key(editor, Qt::Key_Delete);
    QVERIFY(!plandoc::FindBlock(editor->Document(), N("10.20.0.0/24")));
    // The prefix still has a row after the removal, now one of free space, and it stays current.
    QCOMPARE(editor->View()->currentIndex(), Row(editor, "10.20.0.0/24"));
    QCOMPARE(Row(editor, "10.20.0.0/24", TBlockModel::NameColumn).data().toString(), QStringLiteral("(libre)"));
    // A bare block goes without a question.
    ClickRow(editor, "10.20.1.64/27");
    Key(editor, Qt::Key_Delete);
    QCOMPARE(fixture.messages.size(), 2);
    QCOMPARE(TableDifference(*editor), QString());

    // Kept as the state that the redos must come back to.
    const std::string removed = plandoc::WriteDocument(editor->Document());
    // Four steps were made: the split, the join and two removals. The removal that was declined is
    // not one of them.
    for (int i = 0; i < 4; ++i) Key(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(QByteArray::fromStdString(plandoc::WriteDocument(editor->Document())), before);
    QCOMPARE(TableDifference(*editor), QString());
    QVERIFY(!editor->Modified());
    QCOMPARE(editor->windowTitle(), QStringLiteral("site.vplan — Éditeur de plan"));
    // Exactly four: nothing is left to undo.
    QVERIFY(!editor->findChild<QAction*>(QStringLiteral("Undo"))->isEnabled());
    for (int i = 0; i < 4; ++i) Key(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(plandoc::WriteDocument(editor->Document()), removed);
    QCOMPARE(TableDifference(*editor), QString());
  }

  void splittingSeveralBlocksIsOneStepAndARefusalChangesNothing() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    const std::string start = plandoc::WriteDocument(editor->Document());
    // A click with Ctrl adds to the selection, where a plain click starts a new one. The order of
    // these two lines matters.
    ClickRow(editor, "10.20.1.128/26");
    ClickRow(editor, "10.20.1.192/26", 0, Qt::ControlModifier);  // free space becomes blocks
    fixture.inputAnswers << QStringLiteral("4");
    Key(editor, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(BlockOf(editor, "10.20.1.128/26").children.size(), std::size_t{4});
    QVERIFY(plandoc::FindBlock(editor->Document(), N("10.20.1.240/28")));
    // One undo takes back both splits, so they were recorded as a single step.
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(plandoc::WriteDocument(editor->Document()), start);
    // The second block cannot be split so: neither is.
    ClickRow(editor, "10.20.1.0/25");
    ClickRow(editor, "2001:db8:100::/48", 0, Qt::ControlModifier);
    // A length that suits the /25 but not the /48, which needs a longer one. The first block alone
    // could have been split, so the unchanged document shows that the operation is all or nothing.
    fixture.inputAnswers << QStringLiteral("/27");
    Key(editor, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(plandoc::WriteDocument(editor->Document()), start);
    QCOMPARE(editor->StatusText(), QStringLiteral("2001:db8:100::/48 se découpe en /49 à /128 (lu\u00A0: /27)"));
    QCOMPARE(TableDifference(*editor), QString());
    QVERIFY(!editor->Modified());
    // The two blocks are still selected. Twelve is no power of two, so this answer is refused as
    // such.
    fixture.inputAnswers << QStringLiteral("12");
    Key(editor, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(editor->StatusText(), QStringLiteral("«\u00A012\u00A0» n'est ni une longueur (/24) ni un nombre de blocs "
                                                  "puissance de deux (16)"));
  }

  void theJoinDialogShowsEachDifferingValueAndJoinsTheNotes() {
    plandoc::Document document = SitePlan();
    // The pieces and their differing values are put in the file itself, so the editor opens
    // unmodified and the join is its first undo step.
    document = Done(plandoc::Split(document, N("10.20.1.0/25"), 27));
    document = Done(plandoc::Edit(document, N("10.20.1.0/27"), plandoc::Field::Name, "Wifi A"));
    document = Done(plandoc::Edit(document, N("10.20.1.32/27"), plandoc::Field::Name, "Wifi B"));
    document = Done(plandoc::Edit(document, N("10.20.1.0/27"), plandoc::Field::Note, "borne 1"));
    document = Done(plandoc::Edit(document, N("10.20.1.32/27"), plandoc::Field::Note, "borne 2"));
    TPlanEditor* editor = OpenThroughTab(FileOf(document));
    QVERIFY(editor);
    ClickRow(editor, "10.20.1.0/27");
    ClickRow(editor, "10.20.1.32/27", 0, Qt::ControlModifier);
    QStringList shown;
    // The list is captured by reference, which holds because Key returns only after the dialog has
    // closed. The same holds for reading it right after.
    WhenDialogShows([&shown](QDialog* dialog) {
      auto* names = dialog->findChild<QComboBox*>(QStringLiteral("Choice_nom"));
      for (int i = 0; i < names->count(); ++i) shown << names->itemText(i);
      names->setFocus();
      // Moves the choice from the first name to the second, so that the result differs from what
      // accepting the dialog as it opened would give.
      QTest::keyClick(names, Qt::Key_Down);
      QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("JoinNotes")), Qt::LeftButton);
      ClickOk(dialog);
    });
    Key(editor, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(shown, (QStringList{QStringLiteral("«\u00A0Wifi A\u00A0» (10.20.1.0/27)"),
                                 QStringLiteral("«\u00A0Wifi B\u00A0» (10.20.1.32/27)")}));
    const plandoc::Block& joined = BlockOf(editor, "10.20.1.0/26");
    QCOMPARE(joined.name, std::string("Wifi B"));
    // The two notes follow the order of the addresses, with a blank line between them.
    QCOMPARE(joined.note, std::string("borne 1\n\nborne 2"));
    QCOMPARE(TableDifference(*editor), QString());
    // Annuler in the dialog joins nothing.
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    ClickRow(editor, "10.20.1.0/27");
    ClickRow(editor, "10.20.1.32/27", 0, Qt::ControlModifier);
    WhenDialogShows([](QDialog* dialog) { dialog->reject(); });
    Key(editor, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(plandoc::FindBlock(editor->Document(), N("10.20.1.32/27")));
    QVERIFY(!editor->Modified());
  }

  void allocateTakesNeedsAsThePlanTabDoesWithItsOptions() {
    // The container inside the root is there for its open state, which must outlive the rebuilding
    // of the rows around it.
    plandoc::Document document = Done(plandoc::Split(SitePlan(), N("10.20.0.0/24")));
    TPlanEditor* editor = OpenThroughTab(FileOf(document));
    QVERIFY(editor);
    ClickRow(editor, "10.20.0.0/25");
    QVERIFY(editor->View()->isExpanded(Row(editor, "10.20.0.0/24")));
    ClickRow(editor, "10.20.0.0/16");
    // Two actions are chained on one dialog. The second is armed after the refused OK and finds
    // the same dialog still open, so the pointer to the box of needs stays valid.
    WhenDialogShows([](QDialog* dialog) {
      auto* needs = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Needs"));
      TypeLines(needs, {QStringLiteral("Caisse 20"), QStringLiteral("Labo cinquante")});
      ClickOk(dialog);
      // The wrong line is told and the dialog stays for it.
      WhenDialogShows([needs](QDialog* again) {
        // Selects the refused lines, so that typing replaces them and does not add to them.
        needs->selectAll();
        TypeLines(needs, {QStringLiteral("Caisse 20"), QStringLiteral("Labo 50")});
        QTest::mouseClick(again->findChild<QCheckBox*>(QStringLiteral("Margin")), Qt::LeftButton);
        ClickOk(again);
      });
    });
    Key(editor, Qt::Key_L, Qt::ControlModifier);
    // One message, for the wrong line. The corrected needs were accepted without another.
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY(fixture.messages[0].text.contains(QStringLiteral("«\u00A0Labo cinquante\u00A0» n'indique pas un nombre")));
    // With 20 % more: 24 hosts a /27, 60 hosts a /26.
    QCOMPARE(BlockOf(editor, "10.20.1.192/26").name, std::string("Labo"));
    QCOMPARE(BlockOf(editor, "10.20.2.0/27").name, std::string("Caisse"));
    QCOMPARE(TableDifference(*editor), QString());
    // The root's rows were made again: the container opened in it stays open.
    QVERIFY(editor->View()->isExpanded(Row(editor, "10.20.0.0/24")));
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!plandoc::FindBlock(editor->Document(), N("10.20.2.0/27")));
    QVERIFY(editor->View()->isExpanded(Row(editor, "10.20.0.0/24")));
  }

  void addANetworkAndFindAnAddressOrAPrefix() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    // One answer is used by each Ctrl+R, in this order: first a network with host bits, then a
    // right one.
    fixture.inputAnswers << QStringLiteral("192.168.1.1/24") << QStringLiteral("192.168.0.0/24");
    Key(editor, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(editor->StatusText(), QStringLiteral("192.168.1.1/24 a des bits d'hôte (le bloc est 192.168.1.0/24)"));
    Key(editor, Qt::Key_R, Qt::ControlModifier);
    // The two roots of the file and the one just added. The refused network added none.
    QCOMPARE(editor->Document().roots.size(), std::size_t{3});
    QCOMPARE(editor->View()->currentIndex(), Row(editor, "192.168.0.0/24"));
    fixture.inputAnswers << QStringLiteral("10.20.1.130") << QStringLiteral("2001:db8:100:1234::/64")
                         << QStringLiteral("172.16.0.1");
    Key(editor, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(editor->View()->currentIndex(), Row(editor, "10.20.1.128/26"));
    Key(editor, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(editor->View()->currentIndex(), Row(editor, "2001:db8:100:1000::/52"));
    Key(editor, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(editor->StatusText(), QStringLiteral("«\u00A0172.16.0.1\u00A0» n'est dans aucun bloc du plan"));
    // A search that finds nothing leaves the current row where the one before had put it.
    QCOMPARE(editor->View()->currentIndex(), Row(editor, "2001:db8:100:1000::/52"));
  }

  void saveWritesTheFileAndAFailedSaveKeepsTheOldFileAndTheChanges() {
    const QString path = FileOf(SitePlan());
    const QByteArray before = Contents(path);
    TPlanEditor* editor = OpenThroughTab(path);
    QVERIFY(editor);
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::NameColumn, QStringLiteral("Accueil"));
    // A disk that takes a few bytes only.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, to 100 bytes. The hard one is left as it was, since without
    // it an unprivileged process could not raise the limit again.
    const rlimit small{100, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    Key(editor, Qt::Key_S, Qt::ControlModifier);
    // The limit holds for all files this process writes, so it is lifted right after the save. The
    // signal's handling comes back last, so that it is never at its default while the limit is
    // low.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(
        fixture.messages[0].text.startsWith(QStringLiteral("Le plan n'a pas pu être enregistré dans «\u00A0") + path),
        qPrintable(fixture.messages[0].text));
    QVERIFY(fixture.messages[0].text.endsWith(QStringLiteral("Le fichier d'avant est resté tel quel.")));
    QCOMPARE(Contents(path), before);
    QVERIFY(editor->Modified());
    // The failed save must leave no partial file beside the plan. This counts the whole shared
    // folder, so the tests declared earlier may leave nothing but site.vplan there.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("site.vplan")});
    Key(editor, Qt::Key_S, Qt::ControlModifier);
    // The same key now succeeds: the count is still that of the failed save.
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY(!editor->Modified());
    QCOMPARE(editor->windowTitle(), QStringLiteral("site.vplan — Éditeur de plan"));
    QCOMPARE(Contents(path), QByteArray::fromStdString(plandoc::WriteDocument(editor->Document())));
    QVERIFY(Contents(path).contains("\"nom\": \"Accueil\""));
    // Undone past the save, then changed otherwise: the file's state is out
    // of reach, the document differs from it.
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(editor->Modified());
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::NameColumn, QStringLiteral("Hall"));
    QVERIFY(editor->Modified());
    QCOMPARE(editor->windowTitle(), QStringLiteral("site.vplan* — Éditeur de plan"));
  }

  void aFileChangedOnDiskIsAskedAboutBeforeItIsReplaced() {
    const QString path = FileOf(SitePlan());
    TPlanEditor* editor = OpenThroughTab(path);
    QVERIFY(editor);
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::NameColumn, QStringLiteral("Accueil"));
    // The replacement has the same length as the word it replaces, so the file's size does not
    // give the change away.
    const QByteArray theirs = Contents(path).replace("Wifi", "WiFi");
    // Puts some time between the editor's reading of the file and this write, so that the two do
    // not fall on the same moment.
    QTest::qWait(20);
    Write(path, theirs);
    fixture.confirmationAnswer = mrNo;
    Key(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY(fixture.messages[0].text.contains(QStringLiteral("a changé sur le disque")));
    // Declining leaves the other program's bytes in the file and the user's changes in the editor.
    QCOMPARE(Contents(path), theirs);
    QVERIFY(editor->Modified());
    fixture.confirmationAnswer = mrYes;
    Key(editor, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(Contents(path).contains("Accueil"));
    // Saved now: the next save asks nothing.
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::NameColumn, QStringLiteral("Hall"));
    Key(editor, Qt::Key_S, Qt::ControlModifier);
    // The two questions asked so far, one for each of the first two saves. The third save added
    // none, so the editor had taken its own write as the known state of the file.
    QCOMPARE(fixture.messages.size(), 2);
    QVERIFY(Contents(path).contains("Hall"));
  }

  void closingOrQuittingWithChangesAsksAndAnnulerKeepsEverything() {
    const QString path = FileOf(SitePlan());
    TPlanEditor* editor = OpenThroughTab(path);
    QVERIFY(editor);
    QPointer<TPlanEditor> watched = editor;
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::NameColumn, QStringLiteral("Accueil"));
    // The closing question has three answers: cancel keeps the window, yes saves and closes, no
    // closes without saving. Each is tried in turn here.
    fixture.confirmationAnswer = mrCancel;
    Key(editor, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, QStringLiteral("Enregistrer les modifications de site.vplan\u202F?"));
    QVERIFY(watched && editor->isVisible());
    // Ctrl+Q asks the editor too; Annuler keeps the program.
    QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(fixture.messages.size(), 2);
    QVERIFY(watched && editor->isVisible());
    // Cancelling in one editor has to stop the whole quit, so the main window is checked as well
    // as the editor.
    QVERIFY(fixture.form()->TSPlan->window()->isVisible());
    QCOMPARE(BlockOf(editor, "10.20.0.0/24").name, std::string("Accueil"));
    // Enregistrer saves, then closes.
    fixture.confirmationAnswer = mrYes;
    Key(editor, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!watched);
    QVERIFY(Contents(path).contains("Accueil"));
    // Ne pas enregistrer closes, the file as it was.
    editor = OpenThroughTab(path);
    watched = editor;
    TypeInCell(editor, "10.20.0.0/24", TBlockModel::NameColumn, QStringLiteral("Hall"));
    fixture.confirmationAnswer = mrNo;
    Key(editor, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!watched);
    QVERIFY(!Contents(path).contains("Hall"));
  }

  void thePlanWindowsResultOpensAsAnUnsavedDocument() {
    fixture.ShowPage(fixture.form()->TSPlan);
    const PlanTabView tab(*fixture.form()->TSPlan);
    for (const auto& [field, text] : {std::pair{tab.MEPN3, "0"}, std::pair{tab.MEPNN, "24"}})
      fixture.TypeInto(field, text);
    auto* needs = fixture.form()->TSPlan->findChild<QPlainTextEdit*>(QStringLiteral("MemoNeeds"));
    needs->setPlainText(QStringLiteral("LAN 50\nWifi 20"));
    fixture.Click(fixture.form()->TSPlan->findChild<QWidget*>(QStringLiteral("BPlan")));
    auto* planWindow = fixture.form()->TSPlan->window()->findChild<TResultWindow*>(QStringLiteral("PlanWindow"));
    QVERIFY(planWindow && QTest::qWaitForWindowExposed(planWindow));
    // Opens the result in an editor. No file is asked for at this point, only when the document is
    // first saved.
    planWindow->findChild<QAction*>(QStringLiteral("SaveAsPlan"))->trigger();
    QCOMPARE(PlanEditors().size(), std::size_t{1});
    TPlanEditor* editor = PlanEditors().front();
    // Marked as changed from the start, because no file holds this document yet.
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sans titre* — Éditeur de plan"));
    const plandoc::Document& document = editor->Document();
    QCOMPARE(document.roots.size(), std::size_t{1});
    QCOMPARE(plandoc::NetText(document.roots[0].net), std::string("192.168.0.0/24"));
    QCOMPARE(document.roots[0].children.size(), std::size_t{2});
    // The need for 50 hosts takes the /26 at the start, and the one for 20 hosts the /27 right
    // after it, at .64.
    QCOMPARE(plandoc::NetText(document.roots[0].children[0].net), std::string("192.168.0.0/26"));
    QCOMPARE(document.roots[0].children[0].name, std::string("LAN"));
    QCOMPARE(plandoc::NetText(document.roots[0].children[1].net), std::string("192.168.0.64/27"));
    QCOMPARE(TableDifference(*editor), QString());
    // Unsaved: closing asks, and « Enregistrer » asks where.
    fixture.confirmationAnswer = mrYes;
    // The answer to the save dialog, the path and the filter chosen, has to be ready before
    // closing: the dialog comes up within the same key press.
    fixture.saveAnswer = {folder.filePath(QStringLiteral("resultat.vplan")),
                          QStringLiteral("Plan Ventrolis (*.vplan)")};
    QPointer<TPlanEditor> watched = editor;
    Key(editor, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!watched);
    QCOMPARE(fixture.suggestedNames, QStringList{QStringLiteral("plan.vplan")});
    QVERIFY(Contents(folder.filePath(QStringLiteral("resultat.vplan"))).contains("\"nom\": \"Wifi\""));
  }

  void aPlanDroppedOnTheMainWindowOpensInAnEditor() {
    const QString path = FileOf(SitePlan());
    QWidget* main = fixture.form()->TSPlan->window();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The drag is built by hand and sent straight to the window, as no real pointer can drag a
    // file in. The entry must be accepted for a drop to follow, so it is checked first.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main, &drop);
    QCOMPARE(PlanEditors().size(), std::size_t{1});
    QCOMPARE(PlanEditors().front()->Path(), path);
    // Anything else is not taken.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("liste.csv")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    // Cleared beforehand, so that the flag read afterwards is the window's own answer.
    refused.ignore();
    QApplication::sendEvent(main, &refused);
    QVERIFY(!refused.isAccepted());
  }

  void aFileWithFaultsIsToldAndOpensNothing() {
    const QString path = folder.filePath(QStringLiteral("faux.vplan"));
    Write(path,
          "{\n  \"format\": \"ventrolis-plan\",\n  \"version\": 1,\n  \"reseaux\": [\n    {\"prefixe\": "
          "\"10.0.1.0/23\"}\n  ]\n}\n");
    QVERIFY(!OpenThroughTab(path));
    QCOMPARE(fixture.messages.size(), 1);
    // The message is compared whole: its heading, then after a \r the file's name, the line, the
    // place in the document and the network that was probably meant.
    QCOMPARE(fixture.messages[0].text,
             QStringLiteral("Ce fichier n'est pas un plan valide\u202F; rien n'en est ouvert.\rfaux.vplan\u00A0: ligne "
                            "5, reseaux[0].prefixe\u00A0: 10.0.1.0/23 a des bits d'hôte (le bloc est 10.0.0.0/23)"));
    QVERIFY(PlanEditors().empty());
  }

  void copyGivesTabSeparatedTextAndAnHtmlTable() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    ClickRow(editor, "10.20.0.0/24");
    ClickRow(editor, "10.20.1.192/26", 0, Qt::ControlModifier);
    Key(editor, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Nine columns, a header row and a CRLF after each row, the last included. Empty values keep
    // their tabs, so the later columns stay in place when pasted. A block without children shows
    // no usage.
    QCOMPARE(data->text(), QStringLiteral("Réseau\tNom\tÉtat\tVLAN\tPasserelle\tDHCP\tAdresses\tUtilisation\tNote\r\n"
                                          "10.20.0.0/24\tLAN\tEn service\t10\t10.20.0.1\t\t256\t\t\r\n"
                                          "10.20.1.192/26\t(libre)\t\t\t\t\t64\t\t\r\n"));
    QVERIFY(data->html().contains(QStringLiteral("<tr><td>10.20.0.0/24</td><td>LAN</td>")));
    QVERIFY(data->html().contains(QStringLiteral("<th>Réseau</th>")));
    // Counts the two rows selected. The header is not one of them.
    QCOMPARE(editor->StatusText(), QStringLiteral("2 lignes copiées"));
  }

  void csvIsTheCommandLinesAndPdfHasTitleDatePagesAndMap() {
    const QString path = FileOf(SitePlan());
    TPlanEditor* editor = OpenThroughTab(path);
    QVERIFY(editor);
    const QString csv = folder.filePath(QStringLiteral("site.csv"));
    fixture.saveAnswer = {csv, QStringLiteral("CSV (*.csv)")};
    editor->findChild<QAction*>(QStringLiteral("ExportCsv"))->trigger();
    QProcess cli;
    // The command line reads the same file, which the editor has not changed yet, so the two
    // outputs can be compared byte for byte. The CSV has to be exported before the split below.
    cli.start(QStringLiteral(VENTROLIS_CLI), {QStringLiteral("--ouvrir"), path});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(Contents(csv), cli.readAllStandardOutput());
    QCOMPARE(editor->StatusText(), QStringLiteral("Plan exporté dans ") + csv);

    // Many rows shown, over several pages.
    ClickRow(editor, "10.20.2.0/23");
    fixture.inputAnswers << QStringLiteral("/30");
    Key(editor, Qt::Key_D, Qt::ControlModifier);
    const QString pdf = folder.filePath(QStringLiteral("site.pdf"));
    fixture.saveAnswer = {pdf, QStringLiteral("PDF (*.pdf)")};
    editor->findChild<QAction*>(QStringLiteral("ExportPdf"))->trigger();
    QVERIFY(Contents(pdf).startsWith("%PDF"));
    QProcess text;
    // The final dash sends the text to standard output, and -layout keeps the columns of the page
    // side by side.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(), "pdftotext (poppler-utils) is needed");
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(pages.contains(QStringLiteral("Siège — ")), qPrintable(pages.left(300)));
    QVERIFY(pages.contains(QStringLiteral("Page 1 / 3")));
    QVERIFY(pages.contains(QStringLiteral("Page 3 / 3")));
    // Together with the lines above: three pages, neither more nor fewer.
    QVERIFY(!pages.contains(QStringLiteral("Page 4")));
    QVERIFY(pages.contains(QStringLiteral("10.20.3.252/30")));
    // The map of the first root heads the first page.
    QVERIFY(pages.indexOf(QStringLiteral("10.20.0.0/16 — 65 536 adresses")) < pages.indexOf(QStringLiteral("Réseau")));
  }

  void theMapDrawsTheSelectedBlockTellsASegmentAndAClickSelectsItsRow() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    ClickRow(editor, "2001:db8:100::/48");
    TAddressMap* map = editor->Map();
    QCOMPARE(plandoc::NetText(map->Space()), std::string("2001:db8:100::/48"));
    QCOMPARE(map->Segments().size(), std::size_t{16});
    // A /52 holds 2^76 addresses, so this number too is passed as text.
    QCOMPARE(map->SegmentText(0), QStringLiteral("2001:db8:100::/52, Bureaux, ") +
                                      FrenchNumber(std::string_view("75557863725914323419136")) +
                                      QStringLiteral(" adresses"));
    // Sixteen equal segments side by side.
    const QRect first = map->SegmentRect(0), second = map->SegmentRect(1);
    // QRect::right() is the last pixel inside the rectangle, so the neighbour begins one further.
    // There is neither gap nor overlap.
    QCOMPARE(first.right() + 1, second.left());
    // The width of the bar need not divide by sixteen, so segments may differ by one pixel from
    // rounding.
    QVERIFY(std::abs(first.width() - second.width()) <= 1);
    // Segments are counted from 0 in address order: the fourth /52 starts at 3000.
    QTest::mouseClick(map, Qt::LeftButton, {}, map->SegmentRect(3).center());
    QCOMPARE(editor->View()->currentIndex(), Row(editor, "2001:db8:100:3000::/52"));
    // The map now draws that block alone.
    QCOMPARE(map->Segments().size(), std::size_t{1});
    // Read as a list of its segments.
    ClickRow(editor, "10.20.0.0/16");
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(map);
    QCOMPARE(reading->role(), QAccessible::List);
    QCOMPARE(reading->text(QAccessible::Name), QStringLiteral("Carte des adresses"));
    QCOMPARE(reading->childCount(), static_cast<int>(map->Segments().size()));
    QCOMPARE(reading->child(0)->role(), QAccessible::ListItem);
    QCOMPARE(reading->child(0)->text(QAccessible::Name), QStringLiteral("10.20.0.0/24, LAN, 256 adresses"));
    // The free space is a segment like the blocks, fourth here after the /24, the /25 and the /26.
    QCOMPARE(reading->child(3)->text(QAccessible::Name), QStringLiteral("10.20.1.192/26, (libre), 64 adresses"));
    QCOMPARE(reading->indexOfChild(reading->child(3)), 3);
  }

  void aMapOf65536BlocksDrawsOneRectangleAColumn() {
    // The map works without an editor: it is given a size, a block to show and an image to be
    // painted on, and is never put on screen.
    TAddressMap map;
    map.resize(800, 80);
    plandoc::Document document = Done(plandoc::NewDocument(std::vector{N("10.0.0.0/8")}));
    // From /8 to /24 makes 2^16 = 65 536 blocks. On a map 800 pixels wide that is about 82 blocks
    // to a pixel column, so no single block has a column to itself.
    document = Done(plandoc::Split(document, N("10.0.0.0/8"), 24));
    map.ShowBlock(document.roots[0]);
    QImage image(map.size(), QImage::Format_RGB32);
    map.render(&image);
    // Every column of the bar coloured as in service: no gap left undrawn.
    const int middle = map.SegmentRect(0).center().y();
    // Takes one column in seven, away from the two ends of the bar. The colour for blocks in
    // service has more green than red, which tells it from an undrawn gray or white.
    for (int x = map.SegmentRect(0).left() + 1; x < map.SegmentRect(65535).right() - 1; x += 7)
      QCOMPARE(QColor(image.pixel(x, middle)).green() > QColor(image.pixel(x, middle)).red(), true);
    // Many blocks share the last column. Going from a segment to its place and back must still
    // give that segment, here the last one.
    QCOMPARE(map.SegmentAt(map.SegmentRect(65535).center()), 65535);
  }

  void theTableIsReadAsATreeTableAndEveryMenuItemIsNamed() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(editor->View());
    QCOMPARE(table->role(), QAccessible::Tree);
    QAccessibleTableInterface* cells = table->tableInterface();
    // Read as a tree, yet with cells by row and column: a reader needs both the levels and the
    // columns.
    QVERIFY(cells);
    QCOMPARE(cells->columnCount(), static_cast<int>(TBlockModel::ColumnCount));
    QAccessibleInterface* root = cells->cellAt(0, 0);
    QCOMPARE(root->text(QAccessible::Name), QStringLiteral("10.20.0.0/16"));
    QVERIFY(root->state().expandable);
    QVERIFY(root->state().expanded);
    QAccessibleInterface* six = nullptr;
    // The second root comes below the open rows of the first, so its row number depends on the
    // plan. It is looked for by name.
    for (int row = 0; row < cells->rowCount(); ++row)
      if (cells->cellAt(row, 0)->text(QAccessible::Name) == QStringLiteral("2001:db8:100::/48"))
        six = cells->cellAt(row, 0);
    QVERIFY(six);
    QVERIFY(six->state().expandable);
    // This root starts closed, unlike the first, so both states are seen to be reported.
    QVERIFY(!six->state().expanded);
    for (const QMenu* menu : editor->findChildren<QMenu*>())
      for (const QAction* action : menu->actions())
        if (!action->isSeparator()) QVERIFY2(!action->text().isEmpty(), qPrintable(action->objectName()));
    QCOMPARE(editor->View()->accessibleName(), editor->windowTitle());
  }

  void newOpensAnEmptyWindowAndRecentFilesReopenOne() {
    const QString path = FileOf(SitePlan());
    TPlanEditor* editor = OpenThroughTab(path);
    QVERIFY(editor);
    QCOMPARE(QAccessible::queryAccessibleInterface(editor)->role(), QAccessible::Window);
    Key(editor, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(PlanEditors().size(), std::size_t{2});
    TPlanEditor* fresh = PlanEditors().back();
    QVERIFY(fresh != editor);
    // No star: an empty new document has nothing to lose, unlike a result taken over from the plan
    // window.
    QCOMPARE(fresh->windowTitle(), QStringLiteral("Sans titre — Éditeur de plan"));
    QVERIFY(fresh->Document().roots.empty());
    // Nothing changed: closing asks nothing; the first editor stays.
    QPointer<TPlanEditor> watched = fresh;
    Key(fresh, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!watched);
    QVERIFY(fixture.messages.isEmpty());
    QCOMPARE(PlanEditors(), std::vector<TPlanEditor*>{editor});
    // The first editor is closed too, so that choosing the file later has to open a new window and
    // cannot bring an old one forward.
    watched = editor;
    Key(editor, Qt::Key_Escape);
    QTRY_VERIFY(!watched);
    // The file is among the recent ones of a new editor, and opens from there.
    fresh = OpenNewPlan(fixture.form()->TSPlan);
    auto* recent = fresh->findChild<QMenu*>(QStringLiteral("RecentMenu"));
    // The signal a menu sends before it pops up, sent by hand so that the list can be filled
    // without showing the menu.
    emit recent->aboutToShow();
    // The latest first.
    QVERIFY(!recent->actions().isEmpty());
    // The list holds canonical paths, which differ from the one opened if the temporary folder is
    // reached through a symbolic link.
    QCOMPARE(recent->actions().front()->text(), QFileInfo(path).canonicalFilePath());
    recent->actions().front()->trigger();
    // The file opens in a window of its own, beside the empty one it was chosen from.
    QCOMPARE(PlanEditors().size(), std::size_t{2});
    QCOMPARE(PlanEditors().back()->Path(), QFileInfo(path).canonicalFilePath());
  }

  void f1OpensTheEditorsHelpSection() {
    TPlanEditor* editor = OpenThroughTab(FileOf(SitePlan()));
    QVERIFY(editor);
    // Sent to the table, where the focus is during work, so the key must be handled from there as
    // well. The fixture records the address to be opened.
    QTest::keyClick(editor->View(), Qt::Key_F1);
    QCOMPARE(fixture.opened.size(), 1);
    QVERIFY2(fixture.opened[0].endsWith(QStringLiteral("#editeur")), qPrintable(fixture.opened[0]));
  }
};

// Makes the application and one test object, then runs the private slots in the order they are
// declared.
QTEST_MAIN(PlanEditorTest)
#include "plan_editor_tests.moc"
