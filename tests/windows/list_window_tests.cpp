// The subnet list window: rows made on demand from a kept result, the
// selection as ranges, select-all and copy with their limits.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <numeric>

#include "WindowFixture.h"
#include "address/value/Ip6Text.h"
#include "listwindow/RowSelection.h"

namespace {

// Meant for literals known to be good: the parse result is unwrapped at once, so text that does
// not parse is an error in the test itself.
ventrolis::Address AddressOf(const std::string& dotted) { return ventrolis::ParseAddress(dotted).value(); }

// Turns a prefix length into the mask the window expects; Mask(28), for example, cuts a network
// into blocks of 16 addresses.
ventrolis::Address Mask(int prefix) { return ventrolis::Address(ventrolis::MaskOfLength(prefix)); }

// Joins the cells so that one comparison covers a whole row. A /31 row has no hosts, its third
// cell is " - ", and the joined text therefore shows two spaces on each side of the dash.
QString Row(const QStringList& texts) { return texts.join(" | "); }

}  // namespace

// QtTest calls the private slots in the order they are declared, and a slot ending in _data
// supplies the table for the slot of the same name. Most tests fill the list directly through
// ShowSubnetList, which allows any address, mask and class row; the others go through the main
// form's buttons. Dialogs are answered and recorded by the fixture, so a test checks
// fixture.messages and clears what it expected.
class ListTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this before every test function, and again before each row of a data table.
  void init() { fixture.Open(); }

  void rowsOfTheStartResult();
  void rowForms_data();
  void rowForms();
  void largestListShowsAtOnce();
  void selectAllStopsAtTheLimit_data();
  void selectAllStopsAtTheLimit();
  void copyPutsExactlyTheSelectedRows();
  void copyTakesTheSelectedRowsWhereverTheyStand_data();
  void copyTakesTheSelectedRowsWhereverTheyStand();
  void copyOfMoreThanTheLimitTakesTheFirstSelected();
  void copyOfNothingLeavesTheClipboard();
  void keyboardAndMouseSelect();
  void pressOutsideTheRowsSelectsNothing_data();
  void pressOutsideTheRowsSelectsNothing();
  void largestNumbersShowWhole();
  void statusLineCountsTheRowsAndTheCopied();
  void findCentresARowOutOfSight_data();
  void findCentresARowOutOfSight();
  void escapeHidesTheList();
  void listButtonsNeedAKeptResult();
  void closingOnlyHides();
  void rowSelectionMergesRanges();

 private:
  WindowFixture fixture;
};

void ListTest::rowsOfTheStartResult() {
  MainView* f = fixture.form();
  fixture.Click(f->BListSubnet);
  ListWindowView* list = fixture.list();
  QVERIFY(list->window->isVisible());
  QCOMPARE(list->window->windowTitle(), QString("Liste des sous-réseaux du réseau Classe C 192.168.10.0"));
  QCOMPARE(list->LV->RowCount(), 16);
  QCOMPARE(Row(list->window->LVData(0)), QString("1 | 192.168.10.0 | 192.168.10.1 - 192.168.10.14 | 192.168.10.15"));
  QCOMPARE(Row(list->window->LVData(15)),
           QString("16 | 192.168.10.240 | 192.168.10.241 - 192.168.10.254 | 192.168.10.255"));
  QCOMPARE(list->LV->Columns().size(), std::size_t(4));
  QCOMPARE(list->LV->Columns()[3].Caption, QString("Adresse de broacast"));
  QCOMPARE(list->Tools1->title(), QString("&Outils"));
  QCOMPARE(list->Copyselect->text(), QString("&Copier dans le presse-papier"));
  QCOMPARE(list->Selectall1->text(), QString("&Sélectionner tout"));
  QCOMPARE(list->Exitthelist2->text(), QString("&Quitter la liste"));
}

// The row count is 2 to the power of the prefix minus the network's own length: a class C network
// (24 bits) in /30 blocks gives 2^6 = 64 rows. In this table classRow 1 gives a class A caption, 3
// class C and 25 the /20 supernet.
void ListTest::rowForms_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<int>("classRow");
  QTest::addColumn<int>("prefix");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("texts");
  // clang-format off
  QTest::newRow("no subnet bits")           << "192.168.10.10" << 3  << 24 << "Classe C 192.168.10.0"    << 1       << 0       << "1 | 192.168.10.0 | 192.168.10.1 - 192.168.10.254 | 192.168.10.255";
  QTest::newRow("/31 has no host range")    << "192.168.10.10" << 3  << 31 << "Classe C 192.168.10.0"    << 128     << 1       << "2 | 192.168.10.2 |  -  | 192.168.10.3";
  QTest::newRow("/30")                      << "192.168.10.10" << 3  << 30 << "Classe C 192.168.10.0"    << 64      << 0       << "1 | 192.168.10.0 | 192.168.10.1 - 192.168.10.2 | 192.168.10.3";
  // The list starts at the supernet's first address, not at the one given: 10 in the third byte
  // has none of the four bits a /20 keeps there, so it becomes 0. From /20 to /28 there are 2^8 =
  // 256 rows.
  QTest::newRow("supernet /20")             << "192.168.10.10" << 25 << 28 << "Supernet /20 192.168.0.0" << 256     << 0       << "1 | 192.168.0.0 | 192.168.0.1 - 192.168.0.14 | 192.168.0.15";
  QTest::newRow("host bits in the address") << "10.200.3.4"    << 1  << 16 << "Classe A 10.0.0.0"        << 256     << 255     << "256 | 10.255.0.0 | 10.255.0.1 - 10.255.255.254 | 10.255.255.255";
  QTest::newRow("largest, last row")        << "10.0.0.0"      << 1  << 31 << "Classe A 10.0.0.0"        << 8388608 << 8388607 << "8388608 | 10.255.255.254 |  -  | 10.255.255.255";
  // clang-format on
}

void ListTest::rowForms() {
  QFETCH(QString, address);
  QFETCH(int, classRow);
  QFETCH(int, prefix);
  QFETCH(QString, caption);
  QFETCH(int, rows);
  QFETCH(int, row);
  QFETCH(QString, texts);
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf(address.toStdString()), Mask(prefix), classRow);
  QCOMPARE(list->window->windowTitle(), "Liste des sous-réseaux du réseau " + caption);
  QCOMPARE(list->LV->RowCount(), rows);
  // LVData makes the texts of the one row asked for, so the last of 8388608 rows can be checked
  // without going through those before it.
  QCOMPARE(Row(list->window->LVData(row)), texts);
}

// Shows that 8388608 rows can be displayed and that End reaches the last of them, index 8388607,
// with the selection moving along rather than growing.
void ListTest::largestListShowsAtOnce() {
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf("10.0.0.0"), Mask(31), 1);
  QVERIFY(QTest::qWaitForWindowExposed(list->window));
  QTest::keyClick(list->LV, Qt::Key_End);
  QCOMPARE(list->LV->CurrentRow(), 8388607);
  // The last row has to stand on the last whole line of the page, so that scrolling to the end
  // leaves no blank lines under it.
  QCOMPARE(list->LV->TopRow() + list->LV->VisibleRowCount() - 1, 8388607);
  QVERIFY(list->LV->IsSelected(8388607));
  QCOMPARE(list->LV->Selection().Count(), 1);
  // A new filling clears the selection and shows the first row.
  list->window->ShowSubnetList(AddressOf("192.168.10.10"), Mask(28), 3);
  QCOMPARE(list->LV->TopRow(), 0);
  QVERIFY(list->LV->Selection().Empty());
}

// A class B network has 16 bits, so /29 gives 2^13 = 8192 rows, under the limit of 10000, and /30
// gives 2^14 = 16384, over it. The message is expected only when rows are left out.
void ListTest::selectAllStopsAtTheLimit_data() {
  QTest::addColumn<int>("classRow");
  QTest::addColumn<int>("prefix");
  QTest::addColumn<int>("selected");
  QTest::addColumn<bool>("message");
  // clang-format off
  QTest::newRow("8192 rows, all")      << 2 << 29 << 8192  << false;
  QTest::newRow("16384 rows, limit")   << 2 << 30 << 10000 << true;
  QTest::newRow("8388608 rows, limit") << 1 << 31 << 10000 << true;
  // clang-format on
}

void ListTest::selectAllStopsAtTheLimit() {
  QFETCH(int, classRow);
  QFETCH(int, prefix);
  QFETCH(int, selected);
  QFETCH(bool, message);
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf(classRow == 1 ? "10.0.0.0" : "172.16.0.0"), Mask(prefix), classRow);
  list->LV->SelectRow(list->LV->RowCount() - 1);  // an earlier selection stays
  list->Selectall2->trigger();
  // The last row, selected beforehand, adds one only when it lies outside the rows select-all
  // took. With 8192 rows it is index 8191, already inside, so the count stays 8192; with 16384
  // rows it is index 16383, so the count is 10001.
  QCOMPARE(list->LV->Selection().Count(), selected + (selected <= list->LV->LastRow() ? 1 : 0));
  QVERIFY(list->LV->IsSelected(selected - 1));
  QCOMPARE(fixture.messages.size(), message ? 1 : 0);
  if (message) {
    QCOMPARE(fixture.messages[0].text, QString("Trop d'élements. Ne peut sélectionner plus de 10000 lignes."));
    QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtInformation);
  }
  fixture.messages.clear();
}

// Rows 1 and 3 are copied without row 2 between them. The row number is left out, the other three
// cells are separated by tabs, and every line ends in CR LF, the last one too.
void ListTest::copyPutsExactlyTheSelectedRows() {
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf("192.168.10.10"), Mask(28), 3);
  list->LV->SelectRow(1);
  list->LV->SelectRow(3);
  list->Copyselect2->trigger();
  QCOMPARE(QApplication::clipboard()->text(),
           QString("192.168.10.16\t192.168.10.17 - 192.168.10.30\t192.168.10.31\r\n"
                   "192.168.10.48\t192.168.10.49 - 192.168.10.62\t192.168.10.63\r\n"));
  list->window->ShowSubnetList(AddressOf("10.0.0.0"), Mask(31), 1);
  list->Selectall1->trigger();
  // Select-all has just reported its limit; dropping that message leaves the final check to the
  // copy alone.
  fixture.messages.clear();
  list->Copyselect->trigger();
  const QStringList lines = QApplication::clipboard()->text().split("\r\n");
  // The text ends in CR LF, so splitting 10000 lines gives one more, empty, piece.
  QCOMPARE(lines.size(), 10001);
  // Row 9999 starts at offset 19998 = 78 * 256 + 30. Exactly 10000 rows are within the copy limit,
  // hence no message below.
  QCOMPARE(lines[9999], QString("10.0.78.30\t - \t10.0.78.31"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

namespace {

// Row i of 10.0.0.0/8 in /31 subnets as the clipboard holds it, from integers.
QString LargestListLine(std::uint32_t i) {
  // Shifts bind tighter than &, so each term is one byte of the address, from the highest down.
  const auto dotted = [](std::uint32_t a) {
    return QString("%1.%2.%3.%4").arg(a >> 24).arg(a >> 16 & 255).arg(a >> 8 & 255).arg(a & 255);
  };
  // Each row covers two addresses, so row i starts at offset 2 * i. The largest i, 8388607, gives
  // 16777214, which stays below bit 24 and cannot disturb the leading 10.
  const std::uint32_t subnet = 10u << 24 | i << 1;
  return dotted(subnet) + "\t - \t" + dotted(subnet + 1) + "\r\n";
}

// Covers rows first to first + count - 1. Each line brings its own CR LF, so the pieces are simply
// appended.
QString LargestListLines(std::uint32_t first, std::uint32_t count) {
  QString lines;
  for (std::uint32_t i = first; i < first + count; ++i) lines += LargestListLine(i);
  return lines;
}

}  // namespace

void ListTest::copyTakesTheSelectedRowsWhereverTheyStand_data() {
  QTest::addColumn<QString>("found");  // the row the search makes current; "" for End
  QTest::addColumn<int>("extraRows");  // then Shift+Down this many times
  QTest::addColumn<QString>("copied");
  // clang-format off
  QTest::newRow("one row far down")      << "10.200.3.77" << 0 << LargestListLine(6554022);
  QTest::newRow("five rows around 20001") << "10.0.156.66" << 4 << LargestListLines(20001, 5);
  QTest::newRow("the last row")          << ""            << 0 << LargestListLine(8388607);
  // clang-format on
}

void ListTest::copyTakesTheSelectedRowsWhereverTheyStand() {
  QFETCH(QString, found);
  QFETCH(int, extraRows);
  QFETCH(QString, copied);
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf("10.0.0.0"), Mask(31), 1);
  // The keys sent below include window shortcuts, which Qt delivers only while the window is
  // active.
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  // A known text replaces whatever an earlier copy left, so a copy that did nothing cannot pass by
  // luck.
  QApplication::clipboard()->setText("avant");
  if (found.isEmpty()) {
    QTest::keyClick(list->LV, Qt::Key_End);
  } else {
    // The answer must be in place before Ctrl+F, because the find asks its question while the key
    // press is still being handled.
    fixture.inputAnswers = {found};
    QTest::keyClick(list->window, Qt::Key_F, Qt::ControlModifier);
  }
  // The found row, or the last one after End, is both current row and anchor, so the selection
  // grows downwards from it.
  for (int n = 0; n < extraRows; ++n) QTest::keyClick(list->LV, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(list->LV, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), copied);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// More than the limit selected: the first 10000 selected rows, in row order,
// then the message. Ctrl+Home took the anchor along: the selection starts at
// the first row, not where the current row was.
void ListTest::copyOfMoreThanTheLimitTakesTheFirstSelected() {
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf("10.0.0.0"), Mask(31), 1);
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  TListView* lv = list->LV;
  // Forty presses end on row 40, which means that a fresh list has row 0 as its current row
  // although nothing is selected yet.
  for (int n = 0; n < 40; ++n) QTest::keyClick(lv, Qt::Key_Down);
  QCOMPARE(lv->CurrentRow(), 40);
  QTest::keyClick(lv, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(lv->CurrentRow(), 0);
  QTest::keyClick(lv, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(lv->CurrentRow(), 8388607);
  // The selection itself has no limit; only select-all and copy stop at 10000. Had the anchor
  // stayed on row 40, the count would be 8388568.
  QCOMPARE(lv->Selection().Count(), 8388608);
  QTest::keyClick(lv, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), LargestListLines(0, 10000));
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, QString("Trop d'éléments. Ne peut copier plus de 10000 lignes."));
  QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtInformation);
  fixture.messages.clear();

  // Rows apart: row 5, then 10000 rows from row 20000; the first 10000 are
  // row 5 and rows 20000 to 29998.
  lv->SetRowCount(lv->RowCount());
  lv->SelectRow(5);
  // Together with row 5 this makes 10001 selected rows, one more than a copy takes, so row 29999
  // is the one left out. The expected text has to pass over the gap between the ranges without
  // counting it.
  lv->SelectRange(20000, 29999);
  QTest::keyClick(lv, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), LargestListLine(5) + LargestListLines(20000, 9999));
  QCOMPARE(fixture.messages.size(), 1);
  fixture.messages.clear();

  // Ctrl+End alone takes the anchor too: Shift+Up then selects two rows.
  QTest::keyClick(lv, Qt::Key_Home);
  QTest::keyClick(lv, Qt::Key_End, Qt::ControlModifier);
  // With the anchor left on row 0 by the Home before it, this would select rows 0 to 8388606
  // instead of the last two.
  QTest::keyClick(lv, Qt::Key_Up, Qt::ShiftModifier);
  QCOMPARE(lv->Selection().Count(), 2);
  QVERIFY(lv->IsSelected(8388606) && lv->IsSelected(8388607));
}

// Nothing selected: the clipboard keeps what it held, and no message.
void ListTest::copyOfNothingLeavesTheClipboard() {
  // The copy is tried both by shortcut and by menu action, since either could overwrite the
  // clipboard with an empty text.
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf("192.168.10.10"), Mask(28), 3);
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  QApplication::clipboard()->setText("avant");
  QTest::keyClick(list->LV, Qt::Key_C, Qt::ControlModifier);
  list->Copyselect2->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QString("avant"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ListTest::keyboardAndMouseSelect() {
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf("192.168.10.10"), Mask(28), 3);
  QVERIFY(QTest::qWaitForWindowExposed(list->window));
  TListView* lv = list->LV;
  // Gives the middle of a row in viewport coordinates. The header is part of the viewport, so its
  // height comes first, then the rows since the top one: row 2 of an unscrolled list is at the
  // header plus 2.5 row heights. The row must be on the page.
  const auto rowPoint = [lv](int row) {
    return QPoint(60, lv->HeaderHeight() + (row - lv->TopRow()) * lv->RowHeight() + lv->RowHeight() / 2);
  };
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, rowPoint(2));
  QCOMPARE(lv->Selection().Count(), 1);
  QVERIFY(lv->IsSelected(2));
  // Extends from the anchor at row 2 to row 5, four rows in all.
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(5));
  QCOMPARE(lv->Selection().Count(), 4);
  // Takes row 3 out and leaves 2, 4 and 5. The row still becomes current though unselected, which
  // is why Shift+Down next arrives at row 4.
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(3));
  QCOMPARE(lv->Selection().Count(), 3);
  QVERIFY(!lv->IsSelected(3));
  QTest::keyClick(lv, Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(lv->CurrentRow(), 4);
  QTest::keyClick(lv, Qt::Key_Home);
  QCOMPARE(lv->Selection().Count(), 1);
  QVERIFY(lv->IsSelected(0));
  QTest::keyClick(lv, Qt::Key_End, Qt::ShiftModifier);
  QCOMPARE(lv->Selection().Count(), 16);
  // Sent to the window rather than the list, so the shortcut has to work from there too. Shift+End
  // ran from row 0 to 15, hence 16 lines.
  QTest::keyClick(list->window, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text().count("\r\n"), 16);
}

void ListTest::pressOutsideTheRowsSelectsNothing_data() {
  QTest::addColumn<int>("prefix");
  QTest::addColumn<int>("topRow");
  QTest::addColumn<QString>("press");
  QTest::addColumn<int>("widened");  // the column whose border is dragged, or -1
  // clang-format off
  QTest::newRow("header border, scrolled") << 29 << 300 << "border" << 0;
  QTest::newRow("last header border") << 29 << 300 << "last border" << 3;
  QTest::newRow("header caption, scrolled") << 29 << 300 << "caption" << -1;
  QTest::newRow("below the last row") << 28 << 0 << "below" << -1;
  // clang-format on
}

// A drag that starts on the column headers or below the rows selects no row
// on its way; one that starts on a header border widens that column.
void ListTest::pressOutsideTheRowsSelectsNothing() {
  QFETCH(int, prefix);
  QFETCH(int, topRow);
  QFETCH(QString, press);
  QFETCH(int, widened);
  ListWindowView* list = fixture.list();
  // The /28 case uses class row 3, which gives just 16 rows and leaves empty space below them to
  // press on. The /29 cases have 8192 rows, enough to scroll to row 300.
  list->window->ShowSubnetList(AddressOf("172.16.0.0"), Mask(prefix), prefix == 28 ? 3 : 2);
  QVERIFY(QTest::qWaitForWindowExposed(list->window));
  TListView* lv = list->LV;
  // The scroll bar counts rows, not pixels, so its value is the top row.
  lv->verticalScrollBar()->setValue(topRow);
  QCOMPARE(lv->TopRow(), topRow);
  const auto widths = [lv] {
    QList<int> result;
    for (const TListView::Column& column : lv->Columns()) result << column.Width;
    return result;
  };
  const QList<int> before = widths();
  const int header = lv->HeaderHeight() / 2;
  // The x position of a column's right border: the sum of the widths up to and including that
  // column. The end of the summed range is exclusive, hence the + 1.
  const auto border = [&before](int column) { return std::accumulate(before.begin(), before.begin() + column + 1, 0); };
  QPoint start;
  // One pixel past the border, already over the next column, still takes hold of column 0. The
  // last border is tried from its inner side instead, and the caption case starts 20 pixels into
  // column 2, clear of any border.
  if (press == "border") start = QPoint(border(0) + 1, header);
  if (press == "last border") start = QPoint(border(3) - 1, header);
  if (press == "caption") start = QPoint(border(1) + 20, header);
  if (press == "below") start = QPoint(60, lv->HeaderHeight() + lv->RowCount() * lv->RowHeight() + 10);
  QWidget* view = lv->viewport();
  QTest::mousePress(view, Qt::LeftButton, {}, start);
  // The pointer first goes 10 pixels left of the start, then 30 right of it, and finally down over
  // the rows with the button held. A dragged column must end exactly 30 wider, whatever the path,
  // and the rows crossed must stay unselected.
  QTest::mouseMove(view, start + QPoint(-10, 0));
  QTest::mouseMove(view, start + QPoint(30, 0));
  QTest::mouseMove(view, QPoint(start.x() + 30, lv->HeaderHeight() + 5 * lv->RowHeight()));
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(start.x() + 30, lv->HeaderHeight() + 5 * lv->RowHeight()));
  QVERIFY(lv->Selection().Empty());
  // Ctrl+C confirms by a second route that nothing is selected: the clipboard must keep this text.
  QApplication::clipboard()->setText("avant");
  QTest::keyClick(list->window, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QString("avant"));
  QList<int> after = before;
  if (widened >= 0) after[widened] += 30;
  QCOMPARE(widths(), after);

  // A drag over the rows still selects them.
  const auto rowPoint = [lv](int row) {
    return QPoint(60, lv->HeaderHeight() + (row - lv->TopRow()) * lv->RowHeight() + lv->RowHeight() / 2);
  };
  // The same view must react normally after the release, so no state of the earlier drag may
  // remain. Dragging from topRow + 1 to topRow + 3 selects three rows.
  QTest::mousePress(view, Qt::LeftButton, {}, rowPoint(topRow + 1));
  QTest::mouseMove(view, rowPoint(topRow + 3));
  QTest::mouseRelease(view, Qt::LeftButton, {}, rowPoint(topRow + 3));
  QCOMPARE(lv->Selection().Count(), 3);
  QTest::keyClick(list->window, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text().count("\r\n"), 3);
  // Cell 1 is the first one copied, as the row number in cell 0 is left out.
  QVERIFY(QApplication::clipboard()->text().startsWith(list->window->LVData(topRow + 1)[1] + "\t"));
}

// Opened from its button, the "#" column shows the largest row numbers in
// full. (Where the window opens: side_windows_tests.)
void ListTest::largestNumbersShowWhole() {
  MainView* f = fixture.form();
  fixture.TypeInto(f->ME1, "10");
  fixture.Click(f->RBClassA);
  fixture.TypeInto(f->CBHost, "");
  // 8388608 is 2^23, so the 8 bits of the class A network grow to a /31 prefix, the longest list
  // these forms give for 10.0.0.0.
  fixture.TypeInto(f->CBSubnet, "8388608");
  fixture.Click(f->BListSubnet);
  ListWindowView* list = fixture.list();
  QVERIFY(QTest::qWaitForWindowExposed(list->window));
  TListView* lv = list->LV;
  QCOMPARE(lv->RowCount(), 8388608);
  QTest::keyClick(lv, Qt::Key_End);
  QCOMPARE(lv->CellText(8388607, 0), QString("8388608"));
  QCOMPARE(lv->CellText(8388607, 3), QString("10.255.255.255"));
}

// The count grouped the French way, « ligne » agreeing with it; a copy's
// count shows beside it for a while, until the next filling.
void ListTest::statusLineCountsTheRowsAndTheCopied() {
  MainView* f = fixture.form();
  fixture.Click(f->BListSubnet);
  ListWindowView* list = fixture.list();
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  QCOMPARE(list->RowCount->text(), QString("16 lignes"));
  QVERIFY(list->RowCount->isVisible());
  QCOMPARE(list->StatusBar->currentMessage(), QString());
  QTest::keyClick(list->LV, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(list->LV, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text().count("\r\n"), 16);
  QCOMPARE(list->StatusBar->currentMessage(), QString("16 lignes copiées"));
  QTest::keyClick(list->LV, Qt::Key_Home);
  QTest::keyClick(list->LV, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QString("192.168.10.0\t192.168.10.1 - 192.168.10.14\t192.168.10.15\r\n"));
  QCOMPARE(list->StatusBar->currentMessage(), QString("1 ligne copiée"));
  QCOMPARE(list->RowCount->text(), QString("16 lignes"));

  // A /24 in a class C network is one single row, which needs the singular « ligne ». The new
  // filling also has to remove the copy count left in the status bar.
  list->window->ShowSubnetList(AddressOf("192.168.10.10"), Mask(24), 3);
  QCOMPARE(list->RowCount->text(), QString("1 ligne"));
  QCOMPARE(list->StatusBar->currentMessage(), QString());
  QTest::keyClick(list->LV, Qt::Key_C, Qt::ControlModifier);  // nothing selected, nothing copied
  QCOMPARE(list->StatusBar->currentMessage(), QString());

  // Past the limit, the rows the clipboard got.
  list->window->ShowSubnetList(AddressOf("10.0.0.0"), Mask(31), 1);
  // U+202F is the narrow no-break space that groups the digits; it is written as an escape because
  // it cannot be told from a plain space in the source.
  QCOMPARE(list->RowCount->text(), QString("8\u202F388\u202F608 lignes"));
  QTest::keyClick(list->LV, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(list->LV, Qt::Key_C, Qt::ControlModifier);
  // The count is that of the rows copied, 10000, not of the 8388608 selected.
  QCOMPARE(list->StatusBar->currentMessage(), QString("10\u202F000 lignes copiées"));
  QCOMPARE(QApplication::clipboard()->text().count("\r\n"), 10000);
  QCOMPARE(fixture.messages.size(), 1);
  fixture.messages.clear();

  // From /1 to /64 there are 2^63 rows, one more than a signed 64-bit integer can hold, so the
  // count shown must not pass through one.
  list->window->ShowPrefixList(*ParsePrefix6("::/1"), 64);
  QCOMPARE(list->RowCount->text(), QString("9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808 lignes"));
  QCOMPARE(list->StatusBar->currentMessage(), QString());
}

void ListTest::findCentresARowOutOfSight_data() {
  QTest::addColumn<int>("top");  // the top row before the find
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("shown");  // where the row then stands
  // clang-format off
  QTest::newRow("far below")               << 0       << "10.200.3.77"    << 6554022 << "middle";
  QTest::newRow("far above")               << 8000000 << "10.0.39.16"     << 5000    << "middle";
  // Needs a page of at most 30 rows, so that row 1030 is out of sight with row 1000 on top; the
  // next case needs at least 7, so that row 1006 is in sight.
  QTest::newRow("a little below the page") << 1000    << "10.0.8.12"      << 1030    << "middle";
  QTest::newRow("on the page")             << 1000    << "10.0.7.220"     << 1006    << "unmoved";
  QTest::newRow("on the first half page")  << 8000000 << "10.0.0.5"       << 2       << "first page";
  QTest::newRow("on the last half page")   << 0       << "10.255.255.250" << 8388605 << "last page";
  // clang-format on
}

// A row found out of sight comes to the middle of the page, the rows around it
// readable: on the last line it sat half cut by the bottom edge.
void ListTest::findCentresARowOutOfSight() {
  QFETCH(int, top);
  QFETCH(QString, typed);
  QFETCH(int, row);
  QFETCH(QString, shown);
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf("10.0.0.0"), Mask(31), 1);
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  TListView* lv = list->LV;
  lv->verticalScrollBar()->setValue(top);
  QCOMPARE(lv->TopRow(), top);
  fixture.inputAnswers = {typed};
  QTest::keyClick(list->window, Qt::Key_F, Qt::ControlModifier);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  QCOMPARE(lv->CurrentRow(), row);
  QVERIFY(lv->IsSelected(row));
  const int page = lv->VisibleRowCount();
  // The rows on the page before and after the found one; a negative value on either side means
  // that it is out of sight. Together they make page - 1.
  const std::int64_t above = row - lv->TopRow();
  const std::int64_t below = lv->TopRow() + page - 1 - row;
  QVERIFY2(above >= 0 && below >= 0, qPrintable(QString("top %1, page %2").arg(lv->TopRow()).arg(page)));
  // On a page with an even number of rows the two sides cannot be equal: 20 rows leave 10 above
  // and 9 below. A difference of one is therefore still the middle.
  if (shown == "middle")
    QVERIFY2(qAbs(above - below) <= 1, qPrintable(QString("%1 above, %2 below").arg(above).arg(below)));
  if (shown == "unmoved") QCOMPARE(lv->TopRow(), top);
  // Row 2 cannot come to the middle without blank lines above row 0, so the scrolling stops at the
  // top. At the other end it stops with the last row on the last line: with a page of 20, the top
  // row is 8388588.
  if (shown == "first page") QCOMPARE(lv->TopRow(), 0);
  if (shown == "last page") QCOMPARE(lv->TopRow(), lv->LastRow() - page + 1);
}

void ListTest::escapeHidesTheList() {
  MainView* f = fixture.form();
  fixture.Click(f->BListSubnet);
  ListWindowView* list = fixture.list();
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  QTest::keyClick(list->LV, Qt::Key_Escape);
  QVERIFY(!list->window->isVisible());
  // Hiding must not lose the result: the same button brings the 16 rows back.
  fixture.Click(f->BListSubnet);
  QVERIFY(list->window->isVisible());
  QCOMPARE(list->LV->RowCount(), 16);
}

void ListTest::listButtonsNeedAKeptResult() {
  MainView* f = fixture.form();
  // A host count that is no number leaves the subnet page without a result to list, so its button
  // must open nothing. The network page keeps a result of its own, and its list still opens.
  fixture.TypeInto(f->CBHost, "abc");
  QVERIFY(!f->window->Kept().maskCalc.listReady);
  fixture.Click(f->BListSubnet);
  QVERIFY(!fixture.list()->window->isVisible());
  fixture.ShowPage(f->TSNetwork);
  fixture.Click(f->BListNetwork);
  QVERIFY(fixture.list()->window->isVisible());
  QCOMPARE(fixture.list()->LV->RowCount(), 16);
  fixture.ShowPage(f->TSSubnet);
  fixture.Click(f->BListSubnet);  // still nothing: the open list keeps its network
  QCOMPARE(fixture.list()->LV->RowCount(), 16);
}

void ListTest::closingOnlyHides() {
  // The window is used again after close(), through the same pointer, so closing must not destroy
  // it. The menu's exit action has to hide it in the same way.
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(AddressOf("192.168.10.10"), Mask(28), 3);
  list->window->close();
  QVERIFY(!list->window->isVisible());
  list->window->ShowSubnetList(AddressOf("192.168.10.10"), Mask(28), 3);
  list->Exitthelist1->trigger();
  QVERIFY(!list->window->isVisible());
}

void ListTest::rowSelectionMergesRanges() {
  TRowSelection selection;
  // Each row touches the end of the range before it, so the 10000 calls must leave one range, not
  // 10000.
  for (int row = 0; row < 10000; ++row) selection.Select(row);
  QCOMPARE(selection.RangeCount(), std::size_t(1));
  QCOMPARE(selection.Count(), 10000);
  // Taking out a row inside a range splits it, here into 0 to 499 and 501 to 9999.
  selection.Toggle(500);
  QCOMPARE(selection.RangeCount(), std::size_t(2));
  QVERIFY(!selection.IsSelected(500));
  QVERIFY(selection.IsSelected(499));
  QVERIFY(selection.IsSelected(501));
  selection.SelectRange(20000, 8388607);
  // Overlaps the ends of both neighbours and fills the gap between them, so 501 to 9999 and 20000
  // to 8388607 become one range. With 0 to 499 that makes two, and only row 500 is missing from
  // the count.
  selection.SelectRange(9990, 20005);
  QCOMPARE(selection.RangeCount(), std::size_t(2));
  QCOMPARE(selection.Count(), 8388608 - 1);
  // Removing the first and the last row shortens a range at its edge instead of splitting it; with
  // row 500 that makes three rows missing.
  selection.Deselect(0);
  selection.Deselect(8388607);
  QCOMPARE(selection.Count(), 8388608 - 3);
  // The selection is not told how many rows there are, so asking about an index beyond either end
  // must simply answer no.
  QVERIFY(!selection.IsSelected(-1));
  QVERIFY(!selection.IsSelected(8388608));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ListTest)
#include "list_window_tests.moc"
