// Typing addresses the way they are written, with real key presses and
// releases: Enter and the full stops move on, Backspace in an empty field
// moves back, and the last field of a row calculates.
#include <QApplication>
#include <QTest>
#include <string>

#include "WindowFixture.h"

namespace {

// Counts the calculations of a tab: each one starts by emptying its result.
class CalculationCounter {
 public:
  // Counts through textChanged, which QLineEdit emits only when the text really changes. Emptying
  // a field that is already empty adds nothing, so the result must hold text before each
  // calculation that is to be counted.
  explicit CalculationCounter(TEdit* result) {
    QObject::connect(result, &QLineEdit::textChanged, result, [this](const QString& text) {
      if (text.isEmpty()) ++count_;
    });
  }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace

// Qt Test runs init before each test function and again before each data row, so every case starts
// from a newly opened fixture and none relies on what an earlier case typed.
class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture.Open(); }

  void fullStopMovesOnAndLeavingCalculates();
  void fullFieldRefusesTheStopButMovesOn();
  void typingAnAddressCalculatesOncePerFieldLeft();
  void backspaceInEmptyFieldMovesBack();
  void backspaceBetweenRowsAndFromThePrefix();
  void backspaceThatMovesBackChangesNoField_data();
  void backspaceThatMovesBackChangesNoField();
  void firstFieldKeepsFocusWhileSelected();
  void binaryFieldsMoveOnEnterOnly();
  void enterInBlankLastMaskOctetCalculatesWithZero();
  void enterCalculatesOnceAndKeepsTheFocus_data();
  void enterCalculatesOnceAndKeepsTheFocus();
  void keypadDecimalKeyOfAnyLayoutMovesOn();

 private:
  WindowFixture fixture;
};

void KeyboardTest::fullStopMovesOnAndLeavingCalculates() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIP1, "10");
  // Press and release are sent apart because they do different work: the press puts the stop in
  // the text, giving "10.", and the release moves the focus and turns the stop into a blank,
  // giving "10 ".
  QTest::keyPress(f->MEIP1, Qt::Key_Period);
  QCOMPARE(f->MEIP1->Text(), QString("10."));
  QVERIFY(f->MEIP1->hasFocus());
  QTest::keyRelease(f->MEIP1, Qt::Key_Period);
  QVERIFY(f->MEIP2->hasFocus());
  QCOMPARE(f->MEIP1->Text(), QString("10 "));
  // Leaving the field has calculated without Enter. Class A has 8 network bits, so /28 leaves 28 -
  // 8 = 20 subnet bits, and 2^20 = 1048576.
  QCOMPARE(f->ENS->Text(), QString("1048576"));  // 10.168.10.10, class A, /28
}

void KeyboardTest::fullFieldRefusesTheStopButMovesOn() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  // Three digits already fill the field, so the stop finds no room and the text stays "192". The
  // move to the next field therefore can't depend on the stop having been inserted.
  fixture.TypeInto(f->MEIP1, "192.");
  QVERIFY(f->MEIP2->hasFocus());
  QCOMPARE(f->MEIP1->Text(), QString("192"));
}

void KeyboardTest::typingAnAddressCalculatesOncePerFieldLeft() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIP1, "");
  // Created only after the first field has been emptied, so that nothing this preparation does to
  // the result is counted.
  CalculationCounter calculations(f->ENS);
  // Each key goes to whatever field has the focus at that moment.
  for (char key : std::string("192.168.1.1")) QTest::keyClick(QApplication::focusWidget(), key);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QVERIFY(f->MEIP4->hasFocus());
  // Each of the three stops leaves a field and calculates once, and Return in the last field adds
  // the fourth. A higher count would mean that one key calculates twice, for example on the key
  // and again on the loss of focus.
  QCOMPARE(calculations.Count(), 4);
  // Short octets are padded with blanks to three characters: "1" reads back as "1  ", while "192"
  // and "168" fill their fields.
  QCOMPARE(Texts(f->SubnetAddressFields()), (QStringList{"192", "168", "1  ", "1  "}));
  QCOMPARE(f->ENA3->Text(), QString("1"));
  QCOMPARE(f->EHO->Text(), QString("1"));
}

void KeyboardTest::backspaceInEmptyFieldMovesBack() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIP3, "");
  QTest::keyClick(f->MEIP3, Qt::Key_Backspace);
  QVERIFY(f->MEIP2->hasFocus());
  QCOMPARE(f->MEIP2->Text(), QString("168"));  // nothing deleted there
  // The opposite case: with a digit in the field, Backspace deletes it and the focus stays. Only a
  // Backspace that finds the field already empty moves back.
  fixture.TypeInto(f->MEIP3, "7");
  QTest::keyClick(f->MEIP3, Qt::Key_Backspace);
  QVERIFY(f->MEIP3->hasFocus());
  QCOMPARE(f->MEIP3->Text(), QString(""));
  // The same rule is checked on the subnet tab, whose fields are separate from those of the
  // network tab.
  fixture.ShowPage(f->TSSubnet);
  fixture.TypeInto(f->ME4, "");
  QTest::keyClick(f->ME4, Qt::Key_Backspace);
  QVERIFY(f->ME3->hasFocus());
}

void KeyboardTest::backspaceBetweenRowsAndFromThePrefix() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  // The first mask field goes back to the last address field, so the way back crosses from one row
  // to the other just as typing goes forward.
  fixture.TypeInto(f->MEIM1, "");
  QTest::keyClick(f->MEIM1, Qt::Key_Backspace);
  QVERIFY(f->MEIP4->hasFocus());
  fixture.TypeInto(f->MEIMN, "");
  QTest::keyClick(f->MEIMN, Qt::Key_Backspace);
  QVERIFY(f->MEIM4->hasFocus());
  // The slash belongs to the field and is not typed text: after "2" is deleted the field reads "/
  // ". The focus stays, since there was a digit to delete.
  fixture.TypeInto(f->MEIMN, "2");
  QTest::keyClick(f->MEIMN, Qt::Key_Backspace);
  QVERIFY(f->MEIMN->hasFocus());
  QCOMPARE(f->MEIMN->Text(), QString("/  "));
}

// The field left is repaired by its tab's check; the Backspace that moved the
// focus must neither delete from that repair nor from the field entered, and
// the tab's results follow the repaired text.
void KeyboardTest::backspaceThatMovesBackChangesNoField_data() {
  // The first three columns and "result" are object names, looked up in the window by the test.
  // "shown" is the result's text just after the focus has moved back, "afterEnter" its text once
  // Return has been pressed in the field entered.
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("previous");
  QTest::addColumn<QString>("repaired");
  QTest::addColumn<QString>("kept");
  QTest::addColumn<QString>("result");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("afterEnter");
  // clang-format off
  QTest::newRow("MESMC2") << "TSConvert" << "MESMC2" << "MESMC1" << "255" << "255" << "MESMCN" << "/  " << "/28";
  // An emptied first mask octet is repaired to 255 and not to 0, which restores the /28 mask. With
  // a class C address, 28 - 24 = 4 subnet bits give 2^4 = 16.
  QTest::newRow("MEIM1") << "TSNetwork" << "MEIM1" << "MEIP4" << "255" << "10 " << "ENS" << "" << "16";
  QTest::newRow("MEIM4") << "TSNetwork" << "MEIM4" << "MEIM3" << "0  " << "255" << "ENU" << "254" << "254";
  QTest::newRow("MEIP3") << "TSNetwork" << "MEIP3" << "MEIP2" << "0  " << "168" << "ENA3" << "" << "0";
  QTest::newRow("MEIPC3") << "TSConvert" << "MEIPC3" << "MEIPC2" << "0  " << "168" << "EIPCH" << "        " << "C0A8000A";
  QTest::newRow("ME3") << "TSSubnet" << "ME3" << "ME2" << "0  " << "168" << "EHost" << "" << "14";
  // Three octets of 255 and a last one of 0 make 24 one-bits, hence /24.
  QTest::newRow("MESMC4") << "TSConvert" << "MESMC4" << "MESMC3" << "0  " << "255" << "MESMCN" << "/  " << "/24";
  // clang-format on
}

void KeyboardTest::backspaceThatMovesBackChangesNoField() {
  QFETCH(QString, page);
  QFETCH(QString, field);
  QFETCH(QString, previous);
  QFETCH(QString, repaired);
  QFETCH(QString, kept);
  QFETCH(QString, result);
  QFETCH(QString, shown);
  QFETCH(QString, afterEnter);
  MainView* f = fixture.form();
  fixture.ShowPage(f->window->findChild<QWidget*>(page));
  auto* left = f->window->findChild<TMaskEdit*>(field);
  auto* entered = f->window->findChild<TMaskEdit*>(previous);
  auto* results = f->window->findChild<QLineEdit*>(result);
  fixture.TypeInto(left, "");
  // The key goes down in the empty field and comes up in the field entered.
  QTest::keyPress(left, Qt::Key_Backspace);
  QVERIFY(entered->hasFocus());
  // The release goes to the field that now has the focus, as it would with a real keyboard. It
  // must not be taken there for a second Backspace, which would delete a character or move back
  // once more.
  QTest::keyRelease(entered, Qt::Key_Backspace);
  QCOMPARE(left->Text(), repaired);
  QCOMPARE(entered->Text(), kept);
  // Checked before Return, so that a result left over from the old text can't pass for one that
  // follows the repair.
  QCOMPARE(results->text(), shown);
  // Moving on from the field entered calculates with the repaired text.
  QTest::keyClick(entered, Qt::Key_Return);
  QCOMPARE(left->Text(), repaired);
  QCOMPARE(entered->Text(), kept);
  QCOMPARE(results->text(), afterEnter);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void KeyboardTest::firstFieldKeepsFocusWhileSelected() {
  MainView* f = fixture.form();
  QTRY_VERIFY(f->ME1->hasFocus());
  QCOMPARE(f->ME1->SelLength(), 3);
  // While the whole text is selected, Return leaves the focus where it is. Once typing has
  // replaced the selection, the same key moves on, as the end of this test shows.
  QTest::keyClick(f->ME1, Qt::Key_Return);
  QVERIFY(f->ME1->hasFocus());
  QTest::keyClick(f->ME1, Qt::Key_Period);
  QVERIFY(f->ME2->hasFocus());               // the stop replaced the selection, which is gone
  QCOMPARE(f->ME1->Text(), QString("0  "));  // "." alone is no octet: repaired on leaving
  // QLineEdit selects its whole text when the focus comes by Tab, which brings back the state the
  // test began with.
  f->ME1->setFocus(Qt::TabFocusReason);
  QCOMPARE(f->ME1->SelLength(), 3);
  QTest::keyClicks(f->ME1, "10");
  QTest::keyClick(f->ME1, Qt::Key_Return);
  QVERIFY(f->ME2->hasFocus());
  // First octet 10 lies in the class A range, so the class shown proves that leaving the field
  // calculated with the text just typed.
  QCOMPARE(f->ESC->Text(), QString("Classe A"));
}

void KeyboardTest::binaryFieldsMoveOnEnterOnly() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSConvert);
  for (TMaskEdit* field : {f->EIPCB1, f->EIPCB2, f->EIPCB3}) {
    fixture.Click(field);
    // A full stop has no meaning between binary digits, so the focus must stay. The Return that
    // follows shows that the field does react to keys.
    QTest::keyClick(field, Qt::Key_Period);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!field->hasFocus());
  }
  // The loop only checks that each field was left; this checks where the last move led.
  QVERIFY(f->EIPCB4->hasFocus());
  // The third field is emptied before the fourth, which must have the focus when Backspace is
  // pressed.
  fixture.TypeInto(f->EIPCB3, "");
  fixture.TypeInto(f->EIPCB4, "");
  QTest::keyClick(f->EIPCB4, Qt::Key_Backspace);
  QVERIFY(f->EIPCB3->hasFocus());
}

void KeyboardTest::enterInBlankLastMaskOctetCalculatesWithZero() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIM4, "");
  QTest::keyClick(f->MEIM4, Qt::Key_Return);
  QCOMPARE(f->MEIM4->Text(), QString("0  "));
  QCOMPARE(f->ENU->Text(), QString("254"));
  QVERIFY(f->MEIM4->hasFocus());
}

void KeyboardTest::enterCalculatesOnceAndKeepsTheFocus_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("result");
  // clang-format off
  QTest::newRow("ME4")        << "TSSubnet"  << "ME4"        << "EHost";
  // This row and the MES2 row need more than a click on the field: the test first gives them a
  // prefix and chooses their radio button.
  QTest::newRow("MESupernet") << "TSSubnet"  << "MESupernet" << "EHost";
  QTest::newRow("MEIP4")      << "TSNetwork" << "MEIP4"      << "ENS";
  QTest::newRow("MEIM4")      << "TSNetwork" << "MEIM4"      << "ENS";
  QTest::newRow("MEIMN")      << "TSNetwork" << "MEIMN"      << "ENS";
  QTest::newRow("MES2")       << "TSNetwork" << "MES2"       << "ENS";
  // The rows of the conversion tab watch ENS too, the same result as the network rows, so Return
  // there has to run the calculation that empties it.
  QTest::newRow("MEIPC4")     << "TSConvert" << "MEIPC4"     << "ENS";
  QTest::newRow("EIPCH")      << "TSConvert" << "EIPCH"      << "ENS";
  QTest::newRow("EIPCB4")     << "TSConvert" << "EIPCB4"     << "ENS";
  QTest::newRow("MESMC4")     << "TSConvert" << "MESMC4"     << "ENS";
  QTest::newRow("MESMCN")     << "TSConvert" << "MESMCN"     << "ENS";
  // clang-format on
}

void KeyboardTest::enterCalculatesOnceAndKeepsTheFocus() {
  QFETCH(QString, page);
  QFETCH(QString, field);
  QFETCH(QString, result);
  MainView* f = fixture.form();
  fixture.ShowPage(f->window->findChild<QWidget*>(page));
  if (field == "MESupernet") {
    f->MESupernet->SetText("/24");
    fixture.Click(f->RBSupernet);
  }
  if (field == "MES2") {
    f->MES2->SetText("/24");
    fixture.Click(f->RBS2);
  }
  auto* edit = f->window->findChild<TMaskEdit*>(field);
  fixture.Click(edit);
  // The counter comes after the clicks and the change of prefix, so calculations they may start
  // are left out and the single one expected belongs to Return.
  CalculationCounter calculations(f->window->findChild<TEdit*>(result));
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(calculations.Count(), 1);
  QVERIFY(edit->hasFocus());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void KeyboardTest::keypadDecimalKeyOfAnyLayoutMovesOn() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSConvert);
  fixture.TypeInto(f->MEIPC1, "10");
  // On some layouts the keypad's decimal key sends a comma. The event carries both the text ","
  // and the keypad modifier, and the field must move on without keeping the comma.
  QTest::sendKeyEvent(QTest::Click, f->MEIPC1, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
  QVERIFY(f->MEIPC2->hasFocus());
  QCOMPARE(f->MEIPC1->Text(), QString("10 "));
  QCOMPARE(f->EIPCH->Text(), QString("0AA80A0A"));
  fixture.TypeInto(f->MEIPC2, "1");
  QTest::keyClick(f->MEIPC2, Qt::Key_Period, Qt::ShiftModifier);  // the AZERTY full stop
  QVERIFY(f->MEIPC3->hasFocus());
}

// The class with Q_OBJECT is declared in this .cpp file, so the code moc generates for it has to
// be included here, after the class.
QTEST_MAIN(KeyboardTest)
#include "key_navigation_tests.moc"
