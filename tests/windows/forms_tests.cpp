// The platform layer the windows rely on: masked fields, exit handlers, radio
// clicks from code, combo changes, message boxes, the error handler, hints,
// the logo decoder and the desktop's "Open".
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <memory>
#include <vector>

#include "TestFiles.h"
#include "address/text/NumberText.h"
#include "forms/Accessible.h"
#include "forms/Controls.h"
#include "forms/DataFiles.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/HintMonitor.h"
#include "forms/JobRunner.h"
#include "forms/MaskEdit.h"
#include "forms/Picture.h"
#include "forms/Shell.h"
#include "forms/Translations.h"

using namespace ventrolis;

namespace {

// Two fields of one mask and a plain line edit in a shown window, so that the focus has somewhere
// to go. Exits are counted for the first field alone. The handler captures this and writes to
// exits, so the struct has to stay where it was built for as long as its widget can lose the
// focus.
struct Window {
  QWidget widget;
  TMaskEdit* first;
  TMaskEdit* second;
  QLineEdit* other;
  int exits = 0;

  explicit Window(EditMask mask = EditMask::Octet) {
    auto* layout = new QVBoxLayout(&widget);
    first = new TMaskEdit(mask, &widget);
    second = new TMaskEdit(mask, &widget);
    other = new QLineEdit(&widget);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(other);
    first->OnExit = {widget, [this] { ++exits; }};
    widget.show();
    // Activation is asked for here and comes later through the event loop. A test that relies on
    // the focus has to wait with qWaitForWindowActive first.
    widget.activateWindow();
  }
};

}  // namespace

// Each slot builds its own widgets and drives them with events or direct calls. What a slot
// changes for the whole process, such as the message box handler, the announcement handler or the
// working folder, it puts back before it ends, because the slots after it run in the same process.
class FormsTest : public QObject {
  Q_OBJECT

 private slots:
  void maskedFieldsGiveBackTheirTexts_data();
  void maskedFieldsGiveBackTheirTexts();
  void textsWrittenFromCode_data();
  void textsWrittenFromCode();
  void fullOctetFieldRefusesAnotherCharacter();
  void backspaceAndDeleteShiftTheRest();
  void pasteTypesWhatFits();
  void keyCodesAreRecognisedWhateverTheLayout_data();
  void keyCodesAreRecognisedWhateverTheLayout();
  void keyDownRunsBeforeTheFieldActs();
  void exitRunsWhenTheFocusMovesWithinTheWindow();
  void messageBoxDoesNotRunTheExitHandler();
  void textEntryTypesFreelyWithTheHandlersOfAField();
  void focusRequestOnHiddenFieldIsSkipped();
  void radioSwitchedOnFromCodeRunsItsClickOnce();
  void comboChangesOnlyForTheUser_data();
  void comboChangesOnlyForTheUser();
  void errorHandlerShowsTheMessage();
  void handlerRunsOnlyWhileItsContextLives();
  void messageBoxTitlesAndLineBreaks();
  void statusHintFollowsThePointer();
  void reasonIsToldWhereItStands();
  void logoDecodesWithLibjpeg();
  void shellTargetsResolve();
  void qtOwnTextsAreFrench();
  void octetFieldMenuUsesTheWordsOfTheOtherFields();
  void dataFilesAreLookedUpInTheWorkingFolderThenTheInstallation();
  void buildTreeProgramLooksInTheSourceTreeItsNoteNames();
  void jobThatRunsOutOfMemoryEndsToldSo();
  void releasedJobEndsUntoldWithItsWindow();
};

namespace {

// The entries of a menu as shown, without their shortcut column.
QStringList Entries(const QMenu& menu) {
  QStringList entries;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) entries << action->text().section(QLatin1Char('\t'), 0, 0);
  // Qt writes an action's shortcut after a tab, so "Cop&ier\tCtrl+C" keeps "Cop&ier". The
  // ampersands stay in, and the expected texts have to carry them.
  return entries;
}

// The words are read from a menu built at the call, so they are those of the translation installed
// by then. The caller owns the menu Qt returns; declared after the edit, it is deleted before the
// edit it came from.
QStringList StandardLineEditEntries() {
  QLineEdit edit;
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  return Entries(*menu);
}

}  // namespace

// A refused character is dropped and the ones after it still count: "a2b" in a prefix field gives
// "/2 ". Prefix, hex and binary fields come back padded to their full length. An octet field keeps
// the blanks at the end but loses those at the front: "10" gives "10 ", " 5" gives "5 " and an
// untouched field gives an empty text.
void FormsTest::maskedFieldsGiveBackTheirTexts_data() {
  QTest::addColumn<int>("mask");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");
  const int octet = static_cast<int>(EditMask::Octet), prefix = static_cast<int>(EditMask::Prefix);
  const int hex = static_cast<int>(EditMask::Hex), binary = static_cast<int>(EditMask::Binary);
  const int prefix6 = static_cast<int>(EditMask::Prefix6);
  // clang-format off
  QTest::newRow("octet two characters")    << octet  << "10"       << "10 ";
  QTest::newRow("octet three")             << octet  << "192"      << "192";
  QTest::newRow("octet with full stop")    << octet  << "10."      << "10.";
  QTest::newRow("octet any character")     << octet  << "aé!"      << "aé!";
  QTest::newRow("octet empty")             << octet  << ""         << "";
  QTest::newRow("octet blank first")       << octet  << " 5"       << "5 ";
  QTest::newRow("octet too long")          << octet  << "1234"     << "123";
  QTest::newRow("prefix digits")           << prefix << "24"       << "/24";
  QTest::newRow("prefix one digit")        << prefix << "8"        << "/8 ";
  QTest::newRow("prefix refuses letters")  << prefix << "a2b"      << "/2 ";
  QTest::newRow("prefix empty")            << prefix << ""         << "/  ";
  QTest::newRow("IPv6 prefix three digits") << prefix6 << "128"    << "/128";
  QTest::newRow("IPv6 prefix too long")    << prefix6 << "1234"    << "/123";
  QTest::newRow("IPv6 prefix two digits")  << prefix6 << "64"      << "/64 ";
  QTest::newRow("IPv6 prefix no letters")  << prefix6 << "a6:"     << "/6  ";
  QTest::newRow("hex capitals as typed")   << hex    << "c0a80a0a" << "C0A80A0A";
  QTest::newRow("hex short")               << hex    << "C0A8"     << "C0A8    ";
  QTest::newRow("hex letters beyond F")    << hex    << "zz"       << "ZZ      ";
  QTest::newRow("hex refuses punctuation") << hex    << "1.2"      << "12      ";
  QTest::newRow("binary digits")           << binary << "11000000" << "11000000";
  QTest::newRow("binary refuses dots")     << binary << "10.1"     << "101     ";
  QTest::newRow("binary other digits")     << binary << "29"       << "29      ";
  // clang-format on
}

void FormsTest::maskedFieldsGiveBackTheirTexts() {
  QFETCH(int, mask);
  QFETCH(QString, typed);
  QFETCH(QString, text);
  Window window(static_cast<EditMask>(mask));
  QVERIFY(QTest::qWaitForWindowActive(&window.widget));
  window.first->SetText({});
  window.first->setFocus();
  // Position 0 lies before the fixed slash of the prefix masks. Digits typed from there have to
  // land after it: "24" gives "/24".
  window.first->setCursorPosition(0);
  // Characters by their text, as a layout that has them as keys sends them.
  for (QChar ch : typed) QTest::sendKeyEvent(QTest::Click, window.first, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  QCOMPARE(window.first->Text(), text);
}

void FormsTest::textsWrittenFromCode_data() {
  QTest::addColumn<int>("mask");
  QTest::addColumn<QString>("written");
  QTest::addColumn<QString>("text");
  const int octet = static_cast<int>(EditMask::Octet), prefix = static_cast<int>(EditMask::Prefix);
  const int hex = static_cast<int>(EditMask::Hex), binary = static_cast<int>(EditMask::Binary);
  const int prefix6 = static_cast<int>(EditMask::Prefix6);
  // clang-format off
  QTest::newRow("octet unpadded")          << octet  << "0"        << "0  ";
  QTest::newRow("octet padded")            << octet  << "10 "      << "10 ";
  QTest::newRow("octet empty")             << octet  << ""         << "";
  QTest::newRow("prefix full")             << prefix << "/24"      << "/24";
  QTest::newRow("prefix slash alone")      << prefix << "/"        << "/  ";
  QTest::newRow("prefix one digit")        << prefix << "/8"       << "/8 ";
  // A text written from code keeps its positions: the blank inside "/ 8" is not closed up, while
  // the short "/8" above is filled at its end.
  QTest::newRow("prefix blank then digit") << prefix << "/ 8"      << "/ 8";
  QTest::newRow("IPv6 prefix")             << prefix6 << "/64"     << "/64 ";
  QTest::newRow("IPv6 prefix slash alone") << prefix6 << "/"       << "/   ";
  QTest::newRow("hex")                     << hex    << "C0A80A0A" << "C0A80A0A";
  QTest::newRow("hex empty")               << hex    << ""         << "        ";
  QTest::newRow("binary")                  << binary << "00001010" << "00001010";
  // clang-format on
}

void FormsTest::textsWrittenFromCode() {
  QFETCH(int, mask);
  QFETCH(QString, written);
  QFETCH(QString, text);
  TMaskEdit field(static_cast<EditMask>(mask));
  int exits = 0;
  field.OnExit = {field, [&] { ++exits; }};
  field.SetText(written);
  QCOMPARE(field.Text(), text);
  // Indexed by the mask's number, so the order has to follow EditMask; a mask added or moved there
  // needs its length moved here. The fixed slash counts too: "/24" makes 3 and "/128" makes 4.
  const int lengths[] = {3, 3, 4, 8, 8};  // octet, prefix, IPv6 prefix, hex, binary
  QCOMPARE(field.MaxLength(), lengths[mask]);
  // Writing a text from code is not leaving the field, so the exit handler stays silent.
  QCOMPARE(exits, 0);
}

void FormsTest::fullOctetFieldRefusesAnotherCharacter() {
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.widget));
  window.first->SetText({});
  window.first->setFocus();
  // The full stop is refused for want of room, not for what it is: the octet mask takes any
  // character, and "10." in the table above keeps its stop.
  QTest::keyClicks(window.first, "192.");
  QCOMPARE(window.first->Text(), QString("192"));
}

// Deleting closes the gap from the right and brings a blank in at the end, so the length stays the
// same: "192" loses its 2 and gives "19 ", then its 1 and gives "9  ". The field is not shown
// here, as QTest sends the keys straight to it.
void FormsTest::backspaceAndDeleteShiftTheRest() {
  TMaskEdit field(EditMask::Octet);
  field.SetText("192");
  field.setCursorPosition(3);
  QTest::keyClick(&field, Qt::Key_Backspace);
  QCOMPARE(field.Text(), QString("19 "));
  field.setCursorPosition(0);
  QTest::keyClick(&field, Qt::Key_Delete);
  QCOMPARE(field.Text(), QString("9  "));
  TMaskEdit prefix(EditMask::Prefix);
  prefix.SetText("/24");
  prefix.setCursorPosition(1);
  QTest::keyClick(&prefix, Qt::Key_Backspace);  // the fixed "/" stays
  QCOMPARE(prefix.Text(), QString("/24"));
  // The selection covers the slash as well, yet the digits alone are blanked.
  prefix.selectAll();
  QTest::keyClick(&prefix, Qt::Key_Backspace);
  QCOMPARE(prefix.Text(), QString("/  "));
}

void FormsTest::pasteTypesWhatFits() {
  TMaskEdit field(EditMask::Binary);
  // The x is skipped and the digits close up behind it: 1100, then 0011 fill the eight places, and
  // the six digits left over are dropped.
  QApplication::clipboard()->setText("1100x0011110000");
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(field.Text(), QString("11000011"));
  QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);  // no undo past the field's rules
  QCOMPARE(field.Text(), QString("11000011"));
}

// The code follows the key and the keypad flag. Shift changes nothing for the full stop, so a
// layout that needs Shift to type it gives 190 as well. The keypad's point and comma share 110,
// since layouts differ in what that key sends. The main comma and the digits give 0.
void FormsTest::keyCodesAreRecognisedWhateverTheLayout_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("code");
  // clang-format off
  QTest::newRow("backspace")                   << int(Qt::Key_Backspace) << 0                       << "\b" << 8;
  QTest::newRow("enter")                       << int(Qt::Key_Return)    << 0                       << "\r" << 13;
  QTest::newRow("keypad enter")                << int(Qt::Key_Enter)     << int(Qt::KeypadModifier) << "\r" << 13;
  QTest::newRow("full stop")                   << int(Qt::Key_Period)    << 0                       << "."  << 190;
  QTest::newRow("AZERTY full stop with shift") << int(Qt::Key_Period)    << int(Qt::ShiftModifier)  << "."  << 190;
  QTest::newRow("keypad point")                << int(Qt::Key_Period)    << int(Qt::KeypadModifier) << "."  << 110;
  QTest::newRow("keypad comma")                << int(Qt::Key_Comma)     << int(Qt::KeypadModifier) << ","  << 110;
  QTest::newRow("comma")                       << int(Qt::Key_Comma)     << 0                       << ","  << 0;
  QTest::newRow("digit")                       << int(Qt::Key_1)         << 0                       << "1"  << 0;
  // clang-format on
}

void FormsTest::keyCodesAreRecognisedWhateverTheLayout() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, text);
  QFETCH(int, code);
  const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
  QCOMPARE(PlatformKeyCode(&event), code);
}

void FormsTest::keyDownRunsBeforeTheFieldActs() {
  TMaskEdit field(EditMask::Octet);
  field.SetText("1");
  field.setCursorPosition(1);
  QString seenOnDown;
  QList<int> ups;
  bool useKey = false;
  // The handler sees the text as it stood before the key. Its answer decides what follows: false
  // lets the field act on the key, true uses the key up.
  field.OnKeyDown = {field, [&](int key) {
                       if (key == VK_BACK) seenOnDown = field.Text();
                       return useKey;
                     }};
  field.OnKeyUp = {field, [&](int key) { ups << key; }};
  QTest::keyClick(&field, Qt::Key_Backspace);
  QCOMPARE(seenOnDown, QString("1  "));
  QCOMPARE(field.Text(), QString(""));
  QTest::keyClick(&field, Qt::Key_Period, Qt::KeypadModifier);
  QCOMPARE(field.Text(), QString(".  "));  // the keypad key writes a full stop
  // Compared before the last key below, whose release may be reported as well.
  QCOMPARE(ups, (QList<int>{VK_BACK, VK_DECIMAL}));
  useKey = true;  // a key the handler uses up leaves the field as it was
  QTest::keyClick(&field, Qt::Key_Backspace);
  QCOMPARE(field.Text(), QString(".  "));
}

// Leaving by Tab, by a click on another field and by FocusControl each count once. Coming back
// into the first field, by click or setFocus, adds nothing, hence 1, 2 and 3.
void FormsTest::exitRunsWhenTheFocusMovesWithinTheWindow() {
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.widget));
  window.first->setFocus();
  QTest::keyClick(window.first, Qt::Key_Tab);
  QCOMPARE(window.exits, 1);
  QTest::mouseClick(window.first, Qt::LeftButton);
  QTest::mouseClick(window.other, Qt::LeftButton);
  QCOMPARE(window.exits, 2);
  window.first->setFocus();
  FocusControl(window.second);
  QCOMPARE(window.exits, 3);
}

// Qt sends a field a focus-out both when the focus moves within the window and when another window
// becomes active. The exit handler may run for the first alone: a handler that itself shows a
// message box would otherwise be called again by that box.
void FormsTest::messageBoxDoesNotRunTheExitHandler() {
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.widget));
  window.first->setFocus();
  QVERIFY(window.first->hasFocus());
  {
    QMessageBox box(QMessageBox::Warning, MessageDlgTitle(TMsgDlgType::mtWarning), "x", QMessageBox::Ok,
                    &window.widget);
    box.open();  // a real box, shown without blocking the test
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QCOMPARE(window.exits, 0);
    box.close();
  }
  window.widget.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window.widget));
  QCOMPARE(window.exits, 0);
  // The focus has to be back in the same field once the window is active again, without an exit on
  // the way.
  QVERIFY(window.first->hasFocus());
  // Another window of the program taking over is no exit either.
  QWidget otherWindow;
  otherWindow.show();
  otherWindow.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
  QCOMPARE(window.exits, 0);
}

// What no fixed positions hold is typed as in any line edit, up to its
// length; Enter goes to the key-down handler, and the exit runs as a masked
// field's: for a move within the window, not for a message box.
void FormsTest::textEntryTypesFreelyWithTheHandlersOfAField() {
  QWidget widget;
  auto* layout = new QVBoxLayout(&widget);
  auto* entry = new TTextEntry(&widget);
  entry->setMaxLength(20);
  auto* other = new QLineEdit(&widget);
  layout->addWidget(entry);
  layout->addWidget(other);
  int exits = 0;
  // Filled by the key-down handler below, which returns false so that the entry still acts on the
  // key.
  QList<int> keys;
  entry->OnExit = {widget, [&] { ++exits; }};
  entry->OnKeyDown = {widget, [&](int key) {
                        keys << key;
                        return false;
                      }};
  widget.show();
  widget.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&widget));
  entry->SetText(QStringLiteral("2001:db8::/48"));
  QCOMPARE(exits, 0);
  QTest::mouseClick(entry, Qt::LeftButton);
  entry->selectAll();
  QTest::keyClicks(entry, QStringLiteral("fe80::1%eth0/64 and more"));
  // The typed text has 24 characters and the entry holds 20, so it ends at the blank after "and"
  // and "more" is dropped.
  QCOMPARE(entry->Text(), QStringLiteral("fe80::1%eth0/64 and "));
  entry->setCursorPosition(4);
  QTest::keyClick(entry, Qt::Key_Backspace);
  QCOMPARE(entry->Text(), QStringLiteral("fe8::1%eth0/64 and "));
  QTest::keyClick(entry, Qt::Key_Return);
  // The letters and digits typed before are not in the list: the handler is told of Backspace and
  // Return, not of plain text.
  QCOMPARE(keys, (QList<int>{VK_BACK, VK_RETURN}));
  QCOMPARE(exits, 0);
  {
    QMessageBox box(QMessageBox::Warning, MessageDlgTitle(TMsgDlgType::mtWarning), "x", QMessageBox::Ok, &widget);
    box.open();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.close();
  }
  widget.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&widget));
  QCOMPARE(exits, 0);
  QVERIFY(entry->hasFocus());
  QTest::keyClick(entry, Qt::Key_Tab);
  QCOMPARE(exits, 1);
  QVERIFY(other->hasFocus());
}

// A request for a field that cannot take the focus has to leave the focus where it is. Were the
// first field to lose it, its exit would run although the user went nowhere.
void FormsTest::focusRequestOnHiddenFieldIsSkipped() {
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.widget));
  window.first->setFocus();
  window.second->hide();
  FocusControl(window.second);
  QVERIFY(window.first->hasFocus());
  QCOMPARE(window.exits, 0);
  // Shown again but disabled, so that each of the two reasons for skipping is tested without the
  // other.
  window.second->show();
  window.second->setEnabled(false);
  FocusControl(window.second);
  QVERIFY(window.first->hasFocus());
}

void FormsTest::radioSwitchedOnFromCodeRunsItsClickOnce() {
  QWidget group;
  TRadioButton a("a", &group), b("b", &group);
  // This is Qt's own setChecked, called before the handlers are set. SetChecked further down is
  // the button's own method, the one that runs the click handler.
  a.setChecked(true);
  int clicksA = 0, clicksB = 0;
  a.OnClick = {group, [&] { ++clicksA; }};
  b.OnClick = {group, [&] { ++clicksB; }};
  // Both buttons have the same parent, so Qt switches a off when b goes on. Being switched off is
  // no click, which is why clicksA stays 0.
  b.SetChecked(true);
  QCOMPARE(clicksB, 1);
  QVERIFY(!a.Checked());
  b.SetChecked(true);  // already on: nothing
  QCOMPARE(clicksB, 1);
  QCOMPARE(clicksA, 0);
  group.show();
  QTest::mouseClick(&a, Qt::LeftButton);
  QCOMPARE(clicksA, 1);
  // A click on the button that is already on runs no handler, so the count stays at 1.
  QTest::mouseClick(&a, Qt::LeftButton);
  QCOMPARE(clicksA, 1);
}

// The items are "14" and "30". The rows cover a text that merely begins like an item, one equal to
// an item, and one that matches none, each left by a click elsewhere, some after Enter.
void FormsTest::comboChangesOnlyForTheUser_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("enter");
  // clang-format off
  QTest::newRow("prefix of an item, leave")    << "1"  << false;
  QTest::newRow("another whole item, leave")   << "30" << false;
  QTest::newRow("another whole item, Enter")   << "30" << true;
  QTest::newRow("no item, Enter")              << "7"  << true;
  // clang-format on
}

// Leaving the text or pressing Enter makes the toolkit pick the item equal to
// the typed text; only the user's keys and picks are changes.
void FormsTest::comboChangesOnlyForTheUser() {
  QFETCH(QString, typed);
  QFETCH(bool, enter);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* combo = new TComboBox(&window);
  auto* other = new QLineEdit(&window);
  layout->addWidget(combo);
  layout->addWidget(other);
  combo->AddItem("14");
  combo->AddItem("30");
  int changes = 0;
  combo->OnChange = {window, [&] { ++changes; }};
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // A text that is no item can be written from code as well, and counts as no change.
  combo->SetText("254");
  QCOMPARE(changes, 0);

  QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo, typed);
  // One change for each character typed: "30" makes two, "1" and "7" make one.
  QCOMPARE(changes, typed.size());
  if (enter) QTest::keyClick(combo, Qt::Key_Return);
  QTest::mouseClick(other, Qt::LeftButton);
  QVERIFY(other->hasFocus());
  QCOMPARE(changes, typed.size());
  // Guards against completion: "1" must not turn into "14" when the user leaves the box.
  QCOMPARE(combo->Text(), typed);
  QCOMPARE(combo->count(), 2);  // Enter adds no item

  // Selecting the item from code counts for nothing; the activated signal sent by hand below makes
  // the one change more.
  combo->setCurrentIndex(1);
  emit combo->activated(1);  // what a pick from the list emits
  QCOMPARE(changes, typed.size() + 1);
}

void FormsTest::errorHandlerShowsTheMessage() {
  QVector<QPair<QString, TMsgDlgType>> shown;
  // Takes the place of the real message boxes, which would block the test until someone answered
  // them.
  SetMessageDlgHandler([&](const QString& text, TMsgDlgType kind, TMsgDlgButtons) {
    shown.push_back({text, kind});
    return int(mrOk);
  });
  bool after = false;
  // An empty text is no number. The error has to stop inside RunHandler and come out as a message,
  // so that the calls after it still run.
  RunHandler([] { StrToInt(""); });
  RunHandler([] { HexToBin("é"); });  // the message is UTF-8
  RunHandler([&] { after = true; });
  // Taken out before the comparisons: the handler writes to the local list by reference, and a
  // failing QCOMPARE returns at once, which would leave it set with that list gone.
  SetMessageDlgHandler({});
  QCOMPARE(shown.size(), 2);
  QCOMPARE(shown[0].first, QString("'' is not a valid integer value"));
  QCOMPARE(shown[0].second, TMsgDlgType::mtError);
  QCOMPARE(shown[1].first, QString("é pas dans l'essemble 0..F"));
  QCOMPARE(shown[1].second, TMsgDlgType::mtError);
  QVERIFY(after);
}

// A window's handlers die with the context it holds as a member, before its
// controls are torn down: a control that outlives the context runs nothing.
void FormsTest::handlerRunsOnlyWhileItsContextLives() {
  TMaskEdit field(EditMask::Octet);
  int runs = 0;
  {
    QObject context;
    field.OnExit = {context, [&] { ++runs; }};
    // The comma operator counts the run, then answers true, so the test can tell an answer of this
    // handler from the false that a dead one gives.
    field.OnKeyDown = {context, [&](int) { return ++runs, true; }};
    QVERIFY(field.OnExit);
    field.OnExit();
    QVERIFY(field.OnKeyDown(VK_RETURN));
    QCOMPARE(runs, 2);
  }
  // With its context gone a handler tests false and can still be called: the exit does nothing,
  // and the key-down answers false, which leaves the key to the field.
  QVERIFY(!field.OnExit);
  QVERIFY(!field.OnKeyDown);
  field.OnExit();
  QVERIFY(!field.OnKeyDown(VK_RETURN));
  // Rebound gives no live handler either once the context is gone, so wrapping a dead handler
  // cannot bring it back to life.
  QVERIFY(!field.OnExit.Rebound([&] { ++runs; }));
  QCOMPARE(runs, 2);
}

void FormsTest::messageBoxTitlesAndLineBreaks() {
  QCOMPARE(MessageDlgTitle(TMsgDlgType::mtWarning), QString("Avertissement"));
  QCOMPARE(MessageDlgTitle(TMsgDlgType::mtError), QString("Erreur"));
  QCOMPARE(MessageDlgTitle(TMsgDlgType::mtInformation), QString("Information"));
  QCOMPARE(MessageDlgTitle(TMsgDlgType::mtConfirmation), QString("Confirmation"));
  QWidget parent;
  parent.show();
  // MessageDlg returns once the box is answered, so the check is queued before the call. The timer
  // fires within the box's own event loop, reads the box there and clicks OK, which gives the mrOk
  // compared below.
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("Avertissement"));
    // The carriage return in the text passed to MessageDlg has to reach the box as a line feed.
    QCOMPARE(box->text(), QString("a\nb"));
    QCOMPARE(box->icon(), QMessageBox::Warning);
    // QFontInfo gives the font really used rather than the one asked for, so the two compare alike
    // even where the system puts another font in its place.
    QCOMPARE(QFontInfo(box->font()).family(), QFontInfo(SansSerifFont()).family());
    QCOMPARE(QFontInfo(box->font()).pixelSize(), QFontInfo(SansSerifFont()).pixelSize());
    box->button(QMessageBox::Ok)->click();
  });
  QCOMPARE(MessageDlg("a\rb", TMsgDlgType::mtWarning, mbOK), int(mrOk));
}

void FormsTest::statusHintFollowsThePointer() {
  QWidget window;
  window.resize(200, 100);
  auto* withHint = new TButton("a", &window);
  withHint->setGeometry(0, 0, 100, 50);
  SetHint(withHint, "hint a");
  auto* disabled = new TMaskEdit(EditMask::Prefix, &window);
  disabled->setGeometry(0, 50, 100, 50);
  // A disabled field has to show its hint like any other, as the user may want to know what it is
  // for.
  disabled->setEnabled(false);
  SetHint(disabled, "hint b");
  QSignalSpy changes(&THintMonitor::Instance(), &THintMonitor::CurrentHintChanged);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The moves go to the window, not to a control, so that Qt finds what lies under the pointer:
  // (10, 10) is in the button, (10, 60) in the disabled field and (150, 60) on bare window.
  QTest::mouseMove(window.windowHandle(), QPoint(10, 10));
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString("hint a"));
  SetHint(withHint, "changed while resting");
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString("changed while resting"));
  QTest::mouseMove(window.windowHandle(), QPoint(10, 60));
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString("hint b"));
  QTest::mouseMove(window.windowHandle(), QPoint(150, 60));
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString());
  // One signal for each new hint: "hint a", its changed text, "hint b" and the empty one. The
  // change made while the pointer rests counts too.
  QCOMPARE(changes.count(), 4);
}

// A refusal's reason stands in the status bar while the pointer rests where it
// was, gives way to the hints once the pointer goes over another control, and
// is the field's description, which a screen reader is told of when the
// handler has run: the last one it wrote, alerted while the field shows.
void FormsTest::reasonIsToldWhereItStands() {
  using Sent = QList<std::pair<QWidget*, QAccessible::Event>>;
  Sent sent;
  SetAnnouncementHandler([&sent](QWidget* control, QAccessible::Event event) { sent.append({control, event}); });
  // Declared after the list, so it runs before the list is destroyed, also when a check fails and
  // returns early: the handler never outlives what it writes to.
  const auto restore = qScopeGuard([] { SetAnnouncementHandler({}); });
  QWidget window;
  window.resize(200, 100);
  auto* button = new TButton("a", &window);
  button->setGeometry(0, 0, 100, 50);
  SetHint(button, "hint a");
  auto* field = new TEdit(&window);
  field->setGeometry(0, 50, 100, 50);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::mouseMove(window.windowHandle(), QPoint(10, 10));
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString("hint a"));

  // Three reasons in a row without a turn of the event loop stand for one handler that changes its
  // mind. The description is written at once, but nothing is announced until the loop runs; then
  // the last reason gives one description change and one alert, in that order.
  for (const char* reason : {"", "first", "reason"}) TellReason(field, reason);  // one handler
  QCOMPARE(field->accessibleDescription(), QString("reason"));
  QVERIFY(sent.isEmpty());
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString("reason"));
  QTRY_COMPARE(sent, (Sent{{field, QAccessible::DescriptionChanged}, {field, QAccessible::Alert}}));
  QTest::mouseMove(window.windowHandle(), QPoint(30, 20));  // still over the button
  // Nothing is expected to change here, so QTRY_COMPARE would pass before the move had come
  // through. The fixed wait gives the move time to arrive first.
  QTest::qWait(10);
  QCOMPARE(THintMonitor::Instance().Hint(), QString("reason"));
  QTest::mouseMove(window.windowHandle(), QPoint(10, 60));  // over the field, which has no hint
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString());
  QTest::mouseMove(window.windowHandle(), QPoint(10, 10));
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString("hint a"));

  sent.clear();
  // The description is already "reason", so no change of it is sent, just the alert.
  TellReason(field, "reason");  // the same refusal again: shown and alerted again
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString("reason"));
  QTRY_COMPARE(sent, (Sent{{field, QAccessible::Alert}}));
  sent.clear();
  // An empty reason takes the refusal back: the hint of the button under the pointer returns and
  // the description is cleared. That change is sent, but there is nothing to alert.
  TellReason(field, {});
  QTRY_COMPARE(THintMonitor::Instance().Hint(), QString("hint a"));
  QCOMPARE(field->accessibleDescription(), QString());
  QTRY_COMPARE(sent, (Sent{{field, QAccessible::DescriptionChanged}}));

  sent.clear();
  field->hide();  // as on a page not shown: described, neither shown nor alerted
  TellReason(field, "hidden");
  QTRY_COMPARE(sent, (Sent{{field, QAccessible::DescriptionChanged}}));
  QCOMPARE(THintMonitor::Instance().Hint(), QString("hint a"));
  QCOMPARE(field->accessibleDescription(), QString("hidden"));
}

void FormsTest::logoDecodesWithLibjpeg() {
  QFile logo(QFINDTESTDATA("../../src/mainwindow/logo.jpg"));
  QVERIFY(logo.open(QIODevice::ReadOnly));
  const QByteArray data = logo.readAll();
  const QImage image = DecodeJpeg(data);
  QCOMPARE(image.size(), QSize(283, 106));
  // Bytes that are no JPEG, and no bytes at all, give a null image rather than an error.
  QVERIFY(DecodeJpeg("not a jpeg").isNull());
  QVERIFY(DecodeJpeg({}).isNull());

  TImage picture;
  picture.resize(300, 120);
  picture.SetJpeg(data);
  const QImage drawn = picture.grab().toImage();
  // The picture is drawn at its own size from the top left corner of a larger control, so the same
  // points compare without scaling; (282, 105) is the last pixel of a 283 by 106 image.
  for (const QPoint at : {QPoint(0, 0), QPoint(140, 50), QPoint(282, 105)})
    QCOMPARE(drawn.pixelColor(at), image.pixelColor(at));
  QCOMPARE(picture.Picture().size(), QSize(283, 106));
  picture.SetJpeg("not a jpeg");
  QVERIFY(picture.Picture().isNull());
  // Painted once more with no picture set, which the control has to get through.
  picture.grab();
}

void FormsTest::shellTargetsResolve() {
  // A target that starts with "./" is a file under the working folder, a bare host name gets
  // https, and an address that names its scheme is kept as it is.
  QCOMPARE(ResolveShellTarget("./help/index.html"),
           QUrl::fromLocalFile(QDir::current().absoluteFilePath("help/index.html")));
  QCOMPARE(ResolveShellTarget("ventrolis.example.org"), QUrl("https://ventrolis.example.org"));
  QCOMPARE(ResolveShellTarget("http://a.example"), QUrl("http://a.example"));
  // A section of a page is the address's fragment, not a part of the file's name.
  QCOMPARE(ResolveShellTarget("./help/index.html", "ipv6-onglet").toString(),
           QUrl::fromLocalFile(QDir::current().absoluteFilePath("help/index.html")).toString() + "#ipv6-onglet");
}

// The program's windows are French; so must be what Qt itself draws in them.
void FormsTest::qtOwnTextsAreFrench() {
  // The translations have to be installed before the menus and boxes below are built, since these
  // take their words as they are made.
  QVERIFY(InstallQtTranslations());
  QCOMPARE(StandardLineEditEntries(),
           (QStringList{"&Annuler", "&Rétablir", "Co&uper", "Cop&ier", "Co&ller", "Supprimer", "Tout sélectionner"}));
  // A text box builds its menu apart from the line edit's, so its words are checked on their own.
  QPlainTextEdit memo("text");
  memo.setReadOnly(true);
  const std::unique_ptr<QMenu> memoMenu(memo.createStandardContextMenu());
  QVERIFY2(Entries(*memoMenu).contains("Tout sélectionner"), qPrintable(Entries(*memoMenu).join(", ")));
  QMessageBox box(QMessageBox::Question, "t", "x",
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Annuler"));
  QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Oui"));
  QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Non"));
}

void FormsTest::octetFieldMenuUsesTheWordsOfTheOtherFields() {
  QVERIFY(InstallQtTranslations());
  const QStringList standard = StandardLineEditEntries();
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.widget));
  window.first->SetText("12 ");
  window.first->selectAll();
  QStringList shown;
  // Queued before the event is sent, because the field's menu holds sendEvent until it closes. The
  // timer runs within the menu's loop, reads the entries and closes it.
  QTimer::singleShot(0, &window.widget, [&shown] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    shown = Entries(*menu);
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), window.first->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(window.first, &event);
  // Entries 2 to 6 are cut, copy, paste, delete and select all. The first two, undo and redo, are
  // left out, as a masked field has no undo.
  QCOMPARE(shown, (QStringList{standard[2], standard[3], standard[4], standard[5], standard[6]}));
  QCOMPARE(window.first->Text(), QString("12 "));  // closing the menu changed nothing
}

void FormsTest::dataFilesAreLookedUpInTheWorkingFolderThenTheInstallation() {
  // The name as given comes first, then the share/ventrolis folder beside the program's own:
  // "/opt/v/bin" leads to "/opt/v/share/ventrolis". A leading "./" is dropped in the second.
  QCOMPARE(DataFileCandidates("license.txt", "/opt/v/bin"),
           (QStringList{"license.txt", "/opt/v/share/ventrolis/license.txt"}));
  QCOMPARE(DataFileCandidates("./help/index.html", "/usr/bin"),
           (QStringList{"./help/index.html", "/usr/share/ventrolis/help/index.html"}));

  // This test program's own "installation": its folder's ../share/ventrolis.
  const QString dataDir = InstalledDataDir(QCoreApplication::applicationDirPath());
  // The test goes on only if this folder is not there yet, because the guard below deletes it with
  // its whole contents.
  QVERIFY2(!QFileInfo::exists(dataDir), qPrintable(dataDir));
  QVERIFY(QDir().mkpath(dataDir));
  const auto removeData = qScopeGuard([&] {
    QDir(dataDir).removeRecursively();
    // Takes away the share folder as well, if it is empty: rmdir refuses a folder that still holds
    // something.
    QDir().rmdir(QDir::cleanPath(dataDir + "/.."));
  });
  QFile installed(dataDir + "/license.txt");
  QVERIFY(installed.open(QIODevice::WriteOnly));
  installed.close();
  QTemporaryDir work;
  const QString home = QDir::currentPath();
  // Declared after the temporary folder, so the working folder is put back before that one is
  // deleted.
  const auto restore = qScopeGuard([&] { QDir::setCurrent(home); });
  QDir::setCurrent(work.path());
  QCOMPARE(FindDataFile("license.txt"), installed.fileName());
  QVERIFY(mkfifo("license.txt", 0600) == 0);  // no regular file: the installed one all the same
  QCOMPARE(FindDataFile("license.txt"), installed.fileName());
  QVERIFY(QFile::remove("license.txt"));
  QFile own("license.txt");
  QVERIFY(own.open(QIODevice::WriteOnly));
  own.close();
  // A regular file in the working folder now wins over the installed one, and comes back under the
  // name asked for, not as a full path.
  QCOMPARE(FindDataFile("license.txt"), QString("license.txt"));
  // Found nowhere, the name comes back unchanged; the caller finds out when it opens the file.
  QCOMPARE(FindDataFile("help/none.html"), QString("help/none.html"));
  // What a message about a file found nowhere names.
  QCOMPARE(SearchedPlaces("./help/none.html"),
           (QStringList{QDir(work.path()).filePath("help/none.html"), dataDir + "/help/none.html"}));
}

// A program of a build tree has, beside it, a note of the source tree it was
// built from, whose files it reads last; blanks around the path are the
// note's line, not the path's.
void FormsTest::buildTreeProgramLooksInTheSourceTreeItsNoteNames() {
  QTemporaryDir build;
  const QString programDir = build.filePath("libexec");
  QVERIFY(QDir().mkpath(programDir));
  // The line feed at the end of the note must not end up in the path built from it.
  Write(QDir(programDir).filePath(SourceTreeNoteName), "/src/ventrolis\n");
  QCOMPARE(DataFileCandidates("./help/index.html", programDir),
           (QStringList{"./help/index.html", build.filePath("share/ventrolis/help/index.html"),
                        "/src/ventrolis/help/index.html"}));
  // Without the note the source tree drops out and two places are left.
  QVERIFY(QFile::remove(QDir(programDir).filePath(SourceTreeNoteName)));
  QCOMPARE(DataFileCandidates("license.txt", programDir),
           (QStringList{"license.txt", build.filePath("share/ventrolis/license.txt")}));
}

namespace {

// What a job's end saw, on which thread.
struct JobEnd {
  bool outOfMemory;
  bool cancelled;
  // Stays 0 where the work ended without a result.
  int value;
  bool onWindowThread;
};

}  // namespace

// A work whose memory runs out ends as a job told so, on the window's
// thread, with no result; the window's next job runs as any other.
void FormsTest::jobThatRunsOutOfMemoryEndsToldSo() {
  QWidget window;
  TJobRunner jobs(window);
  std::vector<JobEnd> ends;
  // One runner does both jobs in turn, first the one that fails. 2^60 bytes is still within what a
  // vector of char may ask for, so it is the allocation that fails, not the vector's check of its
  // length.
  for (const bool exhaust : {true, false}) {
    jobs.Start(std::make_unique<TJob<int>>(10,
                                           [exhaust](const KeepGoing& keepGoing) {
                                             keepGoing(5);
                                             // Far more than the machine has: the allocation fails.
                                             if (exhaust)
                                               return static_cast<int>(std::vector<char>(std::size_t{1} << 60).size());
                                             return 42;
                                           }),
               "Calcul", std::function<void(TJob<int>&)>([&](TJob<int>& job) {
                 ends.push_back(
                     {job.OutOfMemory(), job.Cancelled(), job.Value(), QThread::currentThread() == window.thread()});
               }));
    // Busy however quick the work is: the job's end runs on the window's thread, and its turn
    // comes in the event loop that the next line runs.
    QVERIFY(jobs.Busy());
    QTRY_VERIFY(!jobs.Busy());
  }
  QCOMPARE(ends.size(), std::size_t{2});
  QVERIFY(ends[0].outOfMemory && !ends[0].cancelled && ends[0].value == 0 && ends[0].onWindowThread);
  QVERIFY(!ends[1].outOfMemory && !ends[1].cancelled && ends[1].value == 42 && ends[1].onWindowThread);
}

// At quitting, a job is let go without waiting (its disk may be stalled): it
// is cancelled, its end is never told, and it goes with its window.
void FormsTest::releasedJobEndsUntoldWithItsWindow() {
  auto window = std::make_unique<QWidget>();
  TJobRunner jobs(*window);
  // Written by the worker and read by the window's thread, hence atomic.
  std::atomic<bool> running = true;
  bool told = false;
  jobs.Start(std::make_unique<TJob<int>>(0,
                                         [&running](const KeepGoing& keepGoing) {
                                           // The loop has no end of its own: it stops when
                                           // keepGoing answers false, so running turning false
                                           // shows that the job was cancelled.
                                           for (std::uint64_t i = 0; keepGoing(i); ++i) QThread::msleep(1);
                                           running = false;
                                           return 0;
                                         }),
             "Calcul", std::function<void(TJob<int>&)>([&told](TJob<int>&) { told = true; }));
  QTest::qWait(20);
  jobs.Release();
  QVERIFY(!jobs.Busy());
  // Also keeps the test from ending while the worker can still write to this local; setting it is
  // the last use the work makes of it.
  QTRY_VERIFY(!running);
  QTest::qWait(20);  // the job's end, had it been told, has come through the event loop
  QVERIFY(!told);
  // The job let go is still the window's child, so deleting the window below deletes it too.
  QCOMPARE(window->findChildren<TWorkerJob*>().size(), 1);
  window.reset();
}

QTEST_MAIN(FormsTest)
#include "forms_tests.moc"
