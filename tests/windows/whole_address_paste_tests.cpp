// An address pasted or dropped in one piece on an octet field: the row, and
// the tab's prefix where it has one, end as if the user had typed it and left
// the row; a text that is no address changes nothing.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMap>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "WindowFixture.h"

namespace {

// Every text and check of the main window, by control name.
QMap<QString, QString> Snapshot(QWidget* form) {
  // The search goes through all descendants, so fields on tabs that are not showing are compared
  // too. Line edits without an object name are left out, as they would overwrite one another under
  // the same empty key.
  QMap<QString, QString> state;
  for (const QLineEdit* edit : form->findChildren<QLineEdit*>())
    if (!edit->objectName().isEmpty()) state[edit->objectName()] = edit->text();
  for (const QRadioButton* radio : form->findChildren<QRadioButton*>())
    state[radio->objectName()] = radio->isChecked() ? "on" : "off";
  return state;
}

// Gives the text for a failure message; the verdict itself comes from comparing the two maps. It
// walks the keys of a, and a key missing from b reads as an empty text.
QString Differences(const QMap<QString, QString>& a, const QMap<QString, QString>& b) {
  QStringList lines;
  for (auto it = a.begin(); it != a.end(); ++it)
    if (b.value(it.key()) != it.value()) lines << it.key() + ": " + it.value() + " / " + b.value(it.key());
  return lines.join("; ");
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row that its _data slot supplies, and
// calls init before every such run, so no row sees what an earlier one left in the fields.
class PasteTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture.Open(); }
  void wholeAddressFillsTheRowAsTyping_data();
  void wholeAddressFillsTheRowAsTyping();
  void otherTextsChangeNothing_data();
  void otherTextsChangeNothing();
  void octetDigitsArePastedAsEver();
  void droppedAddressFillsTheRow();

 private:
  // Looks the control up by name on every call, so no pointer is kept across fixture.Open().
  TMaskEdit* Field(const QString& name) { return FindControl<TMaskEdit>(*fixture.form()->window, name.toLatin1()); }
  QWidget* Page(const QString& name) { return FindControl<QWidget>(*fixture.form()->window, name.toLatin1()); }
  // Pastes through real mouse and key events. The page must be showing before the click, and
  // selectAll comes after it because a click sets the cursor and drops a selection; the paste then
  // replaces the whole field.
  void Paste(const QString& page, const QString& field, const QString& text) {
    fixture.ShowPage(Page(page));
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(Field(field), Qt::LeftButton);
    Field(field)->selectAll();
    QTest::keyClick(Field(field), Qt::Key_V, Qt::ControlModifier);
  }

  WindowFixture fixture;
};

void PasteTest::wholeAddressFillsTheRowAsTyping_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("field");  // where it is pasted
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("row");  // the row's first field; the others follow it
  // Where the mask is typed after the row: the tab's prefix field, or the
  // first field of its mask row for a dotted mask; "" for none.
  QTest::addColumn<QString>("mask");
  // clang-format off
  QTest::newRow("mask tab")                  << "TSSubnet"  << "ME3"    << "172.20.30.40"      << "ME"    << "";
  // With an empty mask column the typed run enters the address alone, so the /12 must leave no
  // trace on this tab.
  QTest::newRow("mask tab, prefix ignored")  << "TSSubnet"  << "ME1"    << " 172.20.30.40/12 " << "ME"    << "";
  QTest::newRow("subnet tab")                << "TSNetwork" << "MEIP2"  << "10.1.2.3"          << "MEIP"  << "";
  QTest::newRow("subnet tab, with prefix")   << "TSNetwork" << "MEIP1"  << "10.1.2.3/20"       << "MEIP"  << "MEIMN";
  QTest::newRow("subnet mask")               << "TSNetwork" << "MEIM4"  << "255.255.240.0"     << "MEIM"  << "";
  // Typing gets the zeros as well, and the last check of the test expects the first field to read
  // 10.
  QTest::newRow("converter, leading zeros")  << "TSConvert" << "MEIPC4" << "010.001.002.003"   << "MEIPC" << "";
  QTest::newRow("converter, with prefix")    << "TSConvert" << "MEIPC1" << "192.168.7.9/26"    << "MEIPC" << "MESMCN";
  QTest::newRow("mask converter")            << "TSConvert" << "MESMC2" << "255.255.255.192"   << "MESMC" << "";
  QTest::newRow("wildcard")                  << "TSConvert" << "MEWC3"  << "0.0.15.255"        << "MEWC"  << "";
  // A mask name ending in 1 makes the typed run fill four fields, MEIM1 to MEIM4; a name such as
  // MEIMN takes the prefix in one field.
  QTest::newRow("subnet tab, dotted mask")   << "TSNetwork" << "MEIP3"  << "10.1.2.3\t255.255.255.128"     << "MEIP"  << "MEIM1";
  QTest::newRow("subnet tab, mask after /")  << "TSNetwork" << "MEIP1"  << "10.1.2.3/255.255.0.0"         << "MEIP"  << "MEIM1";
  QTest::newRow("converter, dotted mask")    << "TSConvert" << "MEIPC2" << " 192.168.7.9  255.255.255.192" << "MEIPC" << "MESMC1";
  QTest::newRow("mask tab, mask ignored")    << "TSSubnet"  << "ME4"    << "172.20.30.40 / 255.240.0.0"   << "ME"    << "";
  // clang-format on
}

void PasteTest::wholeAddressFillsTheRowAsTyping() {
  QFETCH(QString, page);
  QFETCH(QString, field);
  QFETCH(QString, pasted);
  QFETCH(QString, row);
  QFETCH(QString, mask);
  Paste(page, field, pasted);
  // Both results must be taken before the window is opened again for the typed run.
  const auto afterPaste = Snapshot(fixture.form()->window);
  const auto pasteMessages = fixture.MessagesText();

  // The same by hand, on fresh windows.
  fixture.Open();
  fixture.ShowPage(Page(page));
  const QStringList parts = pasted.trimmed().split(QRegularExpression("\\s*/\\s*|\\s+"));
  const QStringList octets = parts[0].split('.');
  for (int i = 0; i < 4; ++i) fixture.TypeInto(Field(row + QString::number(i + 1)), octets[i]);
  if (!mask.isEmpty() && mask.endsWith('1')) {
    const QStringList maskOctets = parts[1].split('.');
    for (int i = 0; i < 4; ++i) fixture.TypeInto(Field(mask.chopped(1) + QString::number(i + 1)), maskOctets[i]);
  } else if (!mask.isEmpty()) {
    fixture.TypeInto(Field(mask), parts[1]);
  }
  // Leaves the last field typed into, so that whatever happens on leaving the row is part of the
  // comparison.
  fixture.PressTab();
  const auto typed = Snapshot(fixture.form()->window);
  QVERIFY2(afterPaste == typed, qPrintable(Differences(afterPaste, typed)));
  QCOMPARE(pasteMessages, fixture.MessagesText());
  // Two equal snapshots could both be wrong, so the first octet is also checked against the pasted
  // text. toInt turns "010" into 10, and trimmed drops the blanks that pad a short octet.
  QCOMPARE(afterPaste[row + "1"].trimmed(), QString::number(octets[0].toInt()));
}

void PasteTest::otherTextsChangeNothing_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("pasted");
  // clang-format off
  QTest::newRow("three octets")           << "TSSubnet"  << "ME1"    << "172.20.30";
  QTest::newRow("octet above 255")        << "TSNetwork" << "MEIP1"  << "10.1.2.256";
  QTest::newRow("prefix above 32")        << "TSNetwork" << "MEIP3"  << "10.1.2.3/33";
  QTest::newRow("a mask with a prefix")   << "TSNetwork" << "MEIM1"  << "255.255.0.0/16";
  QTest::newRow("two addresses")          << "TSConvert" << "MEIPC1" << "10.1.2.3 10.1.2.4";
  QTest::newRow("letters")                << "TSSubnet"  << "ME2"    << "abc";
  QTest::newRow("digits and a letter")    << "TSConvert" << "MESMC3" << "1a";
  // One digit more than an octet field holds, and no dots to make it an address.
  QTest::newRow("four digits")            << "TSNetwork" << "MEIP4"  << "1234";
  QTest::newRow("mask not contiguous")    << "TSNetwork" << "MEIP2"  << "10.1.2.3 255.0.255.0";
  QTest::newRow("a mask after an address and a prefix") << "TSConvert" << "MEIPC1" << "10.1.2.3/8 255.0.0.0";
  QTest::newRow("a dotted mask on a mask row") << "TSNetwork" << "MEIM3" << "255.255.0.0 255.255.0.0";
  // clang-format on
}

void PasteTest::otherTextsChangeNothing() {
  QFETCH(QString, page);
  QFETCH(QString, field);
  QFETCH(QString, pasted);
  // The page is shown before the first snapshot, so anything that showing it changes is not blamed
  // on the paste.
  fixture.ShowPage(Page(page));
  const auto before = Snapshot(fixture.form()->window);
  Paste(page, field, pasted);
  const auto after = Snapshot(fixture.form()->window);
  QVERIFY2(after == before, qPrintable(Differences(before, after)));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// One octet's digits are pasted into the field as they always were.
void PasteTest::octetDigitsArePastedAsEver() {
  Paste("TSSubnet", "ME1", "12");
  QCOMPARE(Field("ME1")->Text().trimmed(), QString("12"));
}

void PasteTest::droppedAddressFillsTheRow() {
  fixture.ShowPage(Page("TSNetwork"));
  // The events keep only a pointer to this object, so it must outlive both of them.
  QMimeData data;
  data.setText("192.168.50.77/27");
  TMaskEdit* target = Field("MEIP2");
  // A real drag reaches the drop only if the widget accepted the enter event. sendEvent skips that
  // rule, so acceptance is checked by hand for both events.
  QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QVERIFY(drop.isAccepted());
  const auto after = Snapshot(fixture.form()->window);
  // Octet fields pad to three characters, hence "50 " and "77 ", and the prefix field's text
  // includes its slash.
  QCOMPARE((QStringList{after["MEIP1"], after["MEIP2"], after["MEIP3"], after["MEIP4"], after["MEIMN"]}),
           (QStringList{"192", "168", "50 ", "77 ", "/27"}));
  // The calculated row must follow the drop as well: /27 leaves 5 host bits, so blocks are 32 wide
  // and 77 falls in the one starting at 64.
  QCOMPARE((QStringList{after["ENA1"], after["ENA2"], after["ENA3"], after["ENA4"]}),
           (QStringList{"192", "168", "50", "64"}));
}

// Supplies main with a QApplication, which the widgets and the clipboard need. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PasteTest)
#include "whole_address_paste_tests.moc"
