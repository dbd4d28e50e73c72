// The subnet list window on IPv6 lists of up to 2^63 rows: opened at once, the
// keys, the wheel and the scroll bar reaching every row exactly, find, copy,
// export beside the command line, the screen reader's table, and the switch
// between the two families.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "TestFiles.h"
#include "WindowFixture.h"
#include "address/value/Ip6Text.h"

namespace {

constexpr std::uint64_t TwoTo63 = std::uint64_t{1} << 63;

Prefix6 Network6(const char* text) { return *ParsePrefix6(text); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Row r of a list of /64s from base (its first /64), as the rows' own
// arithmetic makes it: r + 1, the block r /64s past the base, its first and
// last address.
QStringList Slash64Row(std::uint64_t baseHigh, std::uint64_t r) {
  const Address6 first(baseHigh + r, 0);
  const Address6 last(baseHigh + r, ~std::uint64_t{0});
  return {QString::number(r + 1), Q(ToString(*Prefix6::Make(first, 64))), Q(ToString(first)), Q(ToString(last))};
}

// ceil(value * lastTop / steps) on 128 bits: where a position of the bar
// puts the top row.
std::int64_t TopOfPosition(int value, std::int64_t lastTop, int steps) {
  const unsigned __int128 product = static_cast<unsigned __int128>(value) * static_cast<std::uint64_t>(lastTop);
  return static_cast<std::int64_t>((product + static_cast<unsigned>(steps) - 1) / static_cast<unsigned>(steps));
}

// Some text drawn in the band of the n-th row shown, in its first column.
bool RowTextPainted(TListView* lv, int n) {
  const QImage image = lv->viewport()->grab().toImage();
  const QColor base = lv->palette().color(QPalette::Base);
  const int top = lv->HeaderHeight() + n * lv->RowHeight() + 2;
  for (int y = top; y < top + lv->RowHeight() - 4; ++y)
    for (int x = 4; x < lv->Columns()[0].Width - 4; ++x)
      if (image.pixelColor(x, y) != base) return true;
  return false;
}

QStyleOptionSlider BarOption(const QScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  return option;
}

QRect BarPart(const QScrollBar* bar, QStyle::SubControl part) {
  const QStyleOptionSlider option = BarOption(bar);
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The user drags the thumb by its middle to y in the bar.
void DragThumbTo(QScrollBar* bar, int y) {
  const QPoint grip = BarPart(bar, QStyle::SC_ScrollBarSlider).center();
  QTest::mousePress(bar, Qt::LeftButton, {}, grip);
  QTest::mouseMove(bar, QPoint(grip.x(), (grip.y() + y) / 2));
  QTest::mouseMove(bar, QPoint(grip.x(), y));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(grip.x(), y));
}

void Wheel(QWidget* target, int delta) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(target, &event);
}

}  // namespace

class List6Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QSettings("Ventrolis", "Ventrolis").clear();
    fixture.Open();
  }

  void longestListsOpenAndReachTheirEnds_data();
  void longestListsOpenAndReachTheirEnds();
  void pageKeysAndArrowsMoveByRows();
  void draggingTheThumbShowsTheRowsThere_data();
  void draggingTheThumbShowsTheRowsThere();
  void wheelAndBarButtonsScrollByRows();
  void findGoesToTheAddressRow_data();
  void findGoesToTheAddressRow();
  void findOutsideTheNetworkOrOfBadTextChangesNothing_data();
  void findOutsideTheNetworkOrOfBadTextChangesNothing();
  void copyTakesTheFirstSelectedRows();
  void exportWritesTheCommandLinesRows_data();
  void exportWritesTheCommandLinesRows();
  void screenReadersGetACappedTable();
  void oneWindowSwitchesBetweenTheFamilies();
  void cellsAreCutWhereTheirTextStopsFitting();

 private:
  ListWindowView* Open6(const char* network, int length);
  void PressCtrl(ListWindowView* list, Qt::Key key) {
    list->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list->window));
    QTest::keyClick(list->window, key, Qt::ControlModifier);
  }
  // The current row is the only one selected, and shown.
  void ExpectCurrentAlone(TListView* lv, std::int64_t row) {
    QCOMPARE(lv->CurrentRow(), row);
    QCOMPARE(lv->Selection().Count(), 1u);
    QVERIFY(lv->IsSelected(row));
    QVERIFY(lv->TopRow() <= row && row - lv->TopRow() < lv->VisibleRowCount());
  }

  WindowFixture fixture;
};

ListWindowView* List6Test::Open6(const char* network, int length) {
  ListWindowView* list = fixture.list();
  list->window->ShowPrefixList(Network6(network), length);
  [&] { QVERIFY(QTest::qWaitForWindowActive(list->window)); }();
  return list;
}

void List6Test::longestListsOpenAndReachTheirEnds_data() {
  QTest::addColumn<QString>("network");
  QTest::addColumn<QString>("title");
  QTest::addColumn<quint64>("rows");
  QTest::addColumn<quint64>("baseHigh");  // the first /64's high half
  // clang-format off
  QTest::newRow("a /32 in /64s") << "2001:db8::/32" << "Liste des sous-réseaux /64 du réseau 2001:db8::/32" << (quint64{1} << 32) << quint64{0x20010db800000000};
  QTest::newRow("::/1 in /64s") << "::/1" << "Liste des sous-réseaux /64 du réseau ::/1" << quint64{TwoTo63} << quint64{0};
  QTest::newRow("host bits in the network") << "2001:db8:1:2::5/48" << "Liste des sous-réseaux /64 du réseau 2001:db8:1::/48" << quint64{65536} << quint64{0x20010db800010000};
  // clang-format on
}

void List6Test::longestListsOpenAndReachTheirEnds() {
  QFETCH(QString, network);
  QFETCH(QString, title);
  QFETCH(quint64, rows);
  QFETCH(quint64, baseHigh);
  ListWindowView* list = Open6(network.toLatin1().constData(), 64);
  TListView* lv = list->LV;
  QCOMPARE(list->window->windowTitle(), title);
  QCOMPARE(lv->RowCount(), rows);
  QCOMPARE(list->window->Rows().Count(), rows);
  QStringList captions;
  for (const TListView::Column& column : lv->Columns()) captions << column.Caption;
  QCOMPARE(captions, (QStringList{"#", "Réseau", "Première adresse", "Dernière adresse"}));
  QCOMPARE(lv->TopRow(), 0);
  QVERIFY(lv->Selection().Empty());
  QCOMPARE(list->window->LVData(0), Slash64Row(baseHigh, 0));
  QVERIFY(RowTextPainted(lv, 0));
  QVERIFY(RowTextPainted(lv, lv->VisibleRowCount() - 1));

  const auto last = static_cast<std::int64_t>(rows - 1);
  QTest::keyClick(lv, Qt::Key_End, Qt::ControlModifier);
  ExpectCurrentAlone(lv, last);
  QCOMPARE(lv->TopRow() - 1 + lv->VisibleRowCount(), last);
  QCOMPARE(lv->verticalScrollBar()->value(), lv->verticalScrollBar()->maximum());
  const QStringList lastRow = Slash64Row(baseHigh, rows - 1);
  QCOMPARE(list->window->LVData(last), lastRow);
  // Painted: the last row, at the bottom of the page, in the selection's colour.
  const QImage painted = lv->viewport()->grab().toImage();
  const int lastY = lv->HeaderHeight() + (lv->VisibleRowCount() - 1) * lv->RowHeight() + 2;
  QCOMPARE(painted.pixelColor(2, lastY), lv->palette().color(QPalette::Highlight));
  QVERIFY(painted.pixelColor(2, lv->HeaderHeight() + 2) != lv->palette().color(QPalette::Highlight));
  // Drawn whole: the columns are wide enough for the last row's texts.
  for (int column = 0; column < 4; ++column) QCOMPARE(lv->CellText(last, column), lastRow[column]);
  if (rows == TwoTo63) {
    QCOMPARE(lastRow, (QStringList{"9223372036854775808", "7fff:ffff:ffff:ffff::/64",
                                   "7fff:ffff:ffff:ffff::", "7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"}));
  }

  QTest::keyClick(lv, Qt::Key_Home, Qt::ControlModifier);
  ExpectCurrentAlone(lv, 0);
  QCOMPARE(lv->TopRow(), 0);
  QCOMPARE(lv->verticalScrollBar()->value(), 0);
  // Shift+Ctrl+End selects every row, counted exactly.
  QTest::keyClick(lv, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(lv->Selection().Count(), rows);
  QCOMPARE(lv->Selection().RangeCount(), std::size_t(1));
  QCOMPARE(lv->CurrentRow(), last);
}

// Page Down moves by a page less one row, as the IPv4 list does; at the ends
// the keys stop on the first or last row, the longest list's last row, 2^63 - 1,
// included.
void List6Test::pageKeysAndArrowsMoveByRows() {
  ListWindowView* list = Open6("::/1", 64);
  TListView* lv = list->LV;
  const std::int64_t page = lv->VisibleRowCount() - 1;
  const std::int64_t last = std::numeric_limits<std::int64_t>::max();
  QTest::keyClick(lv, Qt::Key_PageDown);
  ExpectCurrentAlone(lv, page);
  QTest::keyClick(lv, Qt::Key_PageDown);
  ExpectCurrentAlone(lv, 2 * page);
  QCOMPARE(lv->TopRow(), 2 * page - lv->VisibleRowCount() + 1);
  QTest::keyClick(lv, Qt::Key_PageUp);
  ExpectCurrentAlone(lv, page);
  QTest::keyClick(lv, Qt::Key_PageUp);
  QTest::keyClick(lv, Qt::Key_PageUp);
  ExpectCurrentAlone(lv, 0);
  QTest::keyClick(lv, Qt::Key_Up);
  ExpectCurrentAlone(lv, 0);

  QTest::keyClick(lv, Qt::Key_End);
  QTest::keyClick(lv, Qt::Key_Down);
  ExpectCurrentAlone(lv, last);
  QTest::keyClick(lv, Qt::Key_PageDown);
  ExpectCurrentAlone(lv, last);
  const std::int64_t lastTop = lv->TopRow();
  QTest::keyClick(lv, Qt::Key_PageUp);
  ExpectCurrentAlone(lv, last - page);
  QCOMPARE(lv->TopRow(), lastTop);
  QTest::keyClick(lv, Qt::Key_PageUp);
  ExpectCurrentAlone(lv, last - 2 * page);
  QCOMPARE(lv->TopRow(), last - 2 * page);
  QTest::keyClick(lv, Qt::Key_Up, Qt::ShiftModifier);
  QCOMPARE(lv->Selection().Count(), 2u);
  QVERIFY(lv->IsSelected(last - 2 * page - 1) && lv->IsSelected(last - 2 * page));
  QCOMPARE(list->window->LVData(lv->TopRow()), Slash64Row(0, static_cast<std::uint64_t>(lv->TopRow())));
}

void List6Test::draggingTheThumbShowsTheRowsThere_data() {
  QTest::addColumn<QString>("network");
  QTest::addColumn<quint64>("baseHigh");
  QTest::newRow("a /32 in /64s") << "2001:db8::/32" << quint64{0x20010db800000000};
  QTest::newRow("::/1 in /64s") << "::/1" << quint64{0};
}

// Wherever the thumb is dropped, the top row is the one its position stands
// for, worked out here on 128 bits, and the rows shown are that row's and the
// next ones; at the bottom of the bar, the last page.
void List6Test::draggingTheThumbShowsTheRowsThere() {
  QFETCH(QString, network);
  QFETCH(quint64, baseHigh);
  ListWindowView* list = Open6(network.toLatin1().constData(), 64);
  TListView* lv = list->LV;
  QScrollBar* bar = lv->verticalScrollBar();
  QVERIFY(bar->isVisible());
  const std::int64_t lastTop = static_cast<std::int64_t>(lv->RowCount() - 1) - lv->VisibleRowCount() + 1;
  const QRect groove = BarPart(bar, QStyle::SC_ScrollBarGroove);
  for (const int y : {groove.center().y(), groove.top() + groove.height() / 3, groove.bottom() + 20}) {
    DragThumbTo(bar, y);
    const int value = bar->value();
    QVERIFY(value > 0);
    const std::int64_t top = TopOfPosition(value, lastTop, bar->maximum());
    QCOMPARE(lv->TopRow(), top);
    for (const std::int64_t row : {top, top + 1, top - 1 + lv->VisibleRowCount()}) {
      const QStringList texts = Slash64Row(baseHigh, static_cast<std::uint64_t>(row));
      QCOMPARE(list->window->LVData(row), texts);
      // Drawn whole, not cut: the columns hold any row's texts.
      for (int column = 0; column < 4; ++column) QCOMPARE(lv->CellText(row, column), texts[column]);
    }
    QCOMPARE(lv->RowAt(lv->HeaderHeight() + lv->RowHeight() / 2), top);
    // A click on the top row selects that row, exactly.
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, QPoint(40, lv->HeaderHeight() + lv->RowHeight() / 2));
    ExpectCurrentAlone(lv, top);
  }
  QCOMPARE(bar->value(), bar->maximum());
  QCOMPARE(lv->TopRow(), lastTop);
  // Back to the top of the bar, the first row.
  DragThumbTo(bar, groove.top() - 20);
  QCOMPARE(bar->value(), 0);
  QCOMPARE(lv->TopRow(), 0);
}

// A notch of the wheel moves three rows, on the rows or on the bar, and the
// bar's arrows one row and its trough a page, however many rows a step of the
// bar holds.
void List6Test::wheelAndBarButtonsScrollByRows() {
  ListWindowView* list = Open6("::/1", 64);
  TListView* lv = list->LV;
  QScrollBar* bar = lv->verticalScrollBar();
  const int lines = QApplication::wheelScrollLines();
  const int page = lv->VisibleRowCount();
  Wheel(lv->viewport(), -120);
  QCOMPARE(lv->TopRow(), lines);
  Wheel(bar, -240);
  QCOMPARE(lv->TopRow(), 3 * lines);
  Wheel(lv->viewport(), 20);  // less than a row waits for the rest
  QCOMPARE(lv->TopRow(), 3 * lines);
  Wheel(lv->viewport(), 100);
  QCOMPARE(lv->TopRow(), 2 * lines);
  QTest::mouseClick(bar, Qt::LeftButton, {}, BarPart(bar, QStyle::SC_ScrollBarAddLine).center());
  QCOMPARE(lv->TopRow(), 2 * lines + 1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, BarPart(bar, QStyle::SC_ScrollBarSubLine).center());
  QTest::mouseClick(bar, Qt::LeftButton, {}, BarPart(bar, QStyle::SC_ScrollBarSubLine).center());
  QCOMPARE(lv->TopRow(), 2 * lines - 1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, BarPart(bar, QStyle::SC_ScrollBarAddPage).center());
  QCOMPARE(lv->TopRow(), 2 * lines - 1 + page);

  // At the end, the same moves back from the last page.
  QTest::keyClick(lv, Qt::Key_End, Qt::ControlModifier);
  const std::int64_t lastTop = lv->TopRow();
  QCOMPARE(lastTop, std::numeric_limits<std::int64_t>::max() - page + 1);
  Wheel(lv->viewport(), -120);
  QCOMPARE(lv->TopRow(), lastTop);
  Wheel(lv->viewport(), 120);
  QCOMPARE(lv->TopRow(), lastTop - lines);
  QCOMPARE(bar->value(), bar->maximum() - 1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, BarPart(bar, QStyle::SC_ScrollBarSubPage).center());
  QCOMPARE(lv->TopRow(), lastTop - lines - page);
  QCOMPARE(list->window->LVData(lv->TopRow()), Slash64Row(0, static_cast<std::uint64_t>(lv->TopRow())));
  // The selection stays where it was, on the last row.
  QCOMPARE(lv->CurrentRow(), std::numeric_limits<std::int64_t>::max());
  QCOMPARE(lv->Selection().Count(), 1u);
}

void List6Test::findGoesToTheAddressRow_data() {
  QTest::addColumn<QString>("network");
  QTest::addColumn<int>("length");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<qint64>("row");
  // clang-format off
  QTest::newRow("the first") << "::/1" << 64 << "::" << qint64{0};
  QTest::newRow("the last") << "::/1" << 64 << "7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff" << std::numeric_limits<qint64>::max();
  QTest::newRow("the middle") << "::/1" << 64 << "4000::1" << (qint64{1} << 62);
  QTest::newRow("with its prefix, blanks around") << "2001:db8::/32" << 64 << " 2001:db8:1234:5678:9::/80 " << qint64{0x12345678};
  QTest::newRow("upper case, a zone") << "fe80::/48" << 64 << "FE80::ABCD:1%eth0" << qint64{0};
  QTest::newRow("an IPv4 tail, in /128s") << "::ffff:0:0/96" << 128 << "::ffff:192.0.2.1" << qint64{0xc0000201};
  QTest::newRow("in /127 links") << "2001:db8::/64" << 127 << "2001:db8::ffff:ffff:ffff:fffe" << qint64{0x7fffffffffffffff};
  QTest::newRow("a block written as a network") << "2001:db8::/32" << 48 << "2001:db8:5::/48" << qint64{5};
  // clang-format on
}

void List6Test::findGoesToTheAddressRow() {
  QFETCH(QString, network);
  QFETCH(int, length);
  QFETCH(QString, typed);
  QFETCH(qint64, row);
  ListWindowView* list = Open6(network.toLatin1().constData(), length);
  TListView* lv = list->LV;
  lv->SelectRange(100, 200);
  fixture.inputAnswers = {typed};
  PressCtrl(list, Qt::Key_F);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  QCOMPARE(fixture.inputPrefills.last(), QString());
  ExpectCurrentAlone(lv, row);
  QVERIFY(lv->hasFocus());
  // Out of sight, it comes to the middle of the page, or as near as the
  // list's ends let it.
  const std::int64_t top = lv->TopRow(), lastTop = lv->LastRow() - lv->VisibleRowCount() + 1;
  const std::int64_t above = row - top, below = top + lv->VisibleRowCount() - 1 - row;
  QVERIFY2(qAbs(above - below) <= 1 || (top == 0 && above < below) || (top == lastTop && below < above),
           qPrintable(QString("%1 rows above, %2 below").arg(above).arg(below)));
  // The row holds the address typed.
  const Address6 address = (*ParseZonedPrefix6(typed.trimmed().toStdString())).prefix.Addr();
  const Prefix6 rowBlock = *ParsePrefix6(list->window->LVData(row)[1].toStdString());
  QVERIFY(rowBlock.Contains(address));
  QCOMPARE(list->window->LVData(row)[0], QString::number(static_cast<quint64>(row) + 1));
  // The next question offers the text typed last.
  fixture.inputAnswers = {};
  list->Findaddress2->trigger();
  QCOMPARE(fixture.inputPrefills.last(), typed);
  QCOMPARE(fixture.inputPrefills.size(), 2);
}

void List6Test::findOutsideTheNetworkOrOfBadTextChangesNothing_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("kind");
  const int information = static_cast<int>(TMsgDlgType::mtInformation);
  const int warning = static_cast<int>(TMsgDlgType::mtWarning);
  const QString notIPv6 = "\u00A0» n'est pas une adresse IPv6\u00A0: ";
  // clang-format off
  QTest::newRow("just past the network") << "8000::" << "L'adresse 8000:: n'appartient pas au réseau ::/1." << information;
  QTest::newRow("the top of the space") << "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/64" << "L'adresse ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff n'appartient pas au réseau ::/1." << information;
  QTest::newRow("a network wider than the blocks") << "2001:db8::/32" << "Le réseau 2001:db8::/32 est plus large que les sous-réseaux /64 de la liste." << information;
  QTest::newRow("the list's whole network") << "::/1" << "Le réseau ::/1 est plus large que les sous-réseaux /64 de la liste." << information;
  QTest::newRow("an IPv4 address") << "10.1.2.3" << "«\u00A010.1.2.3" + notIPv6 + "c'est une adresse IPv4 (une adresse IPv6 s'écrit en groupes hexadécimaux séparés par «\u00A0:\u00A0»)." << warning;
  QTest::newRow("seven groups") << "1:2:3:4:5:6:7" << "«\u00A01:2:3:4:5:6:7" + notIPv6 + "l'adresse n'a que 7 groupes\u00A0: il en faut huit, ou un «\u00A0::\u00A0»." << warning;
  QTest::newRow("a fifth digit") << "2001:db8::12345" << "«\u00A02001:db8::12345" + notIPv6 + "le groupe 3 «\u00A012345\u00A0» a plus de quatre chiffres hexadécimaux." << warning;
  QTest::newRow("empty") << "" << "«\u00A0" + notIPv6 + "l'adresse est vide." << warning;
  // clang-format on
}

// The message says why; the selection, the top row and the list stay.
void List6Test::findOutsideTheNetworkOrOfBadTextChangesNothing() {
  QFETCH(QString, typed);
  QFETCH(QString, message);
  QFETCH(int, kind);
  ListWindowView* list = Open6("::/1", 64);
  TListView* lv = list->LV;
  QTest::keyClick(lv, Qt::Key_End);
  QTest::keyClick(lv, Qt::Key_Up, Qt::ShiftModifier);
  const std::int64_t top = lv->TopRow();
  fixture.inputAnswers = {typed};
  PressCtrl(list, Qt::Key_F);
  QCOMPARE(fixture.inputPrefills, QStringList{QString()});
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, message);
  QCOMPARE(static_cast<int>(fixture.messages[0].kind), kind);
  QCOMPARE(lv->Selection().Count(), 2u);
  QCOMPARE(lv->CurrentRow(), std::numeric_limits<std::int64_t>::max() - 1);
  QCOMPARE(lv->TopRow(), top);
  QCOMPARE(lv->RowCount(), TwoTo63);
  QCOMPARE(list->window->windowTitle(), QString("Liste des sous-réseaux /64 du réseau ::/1"));
  // The text stays for the next question.
  fixture.inputAnswers = {};
  PressCtrl(list, Qt::Key_F);
  QCOMPARE(fixture.inputPrefills.last(), typed);
}

// The rows' block, first and last address, tab-separated, CR LF; past 10,000
// selected rows, the first 10,000 wherever they stand, and the message.
void List6Test::copyTakesTheFirstSelectedRows() {
  ListWindowView* list = Open6("::/1", 64);
  TListView* lv = list->LV;
  const auto line = [](std::uint64_t r) { return Slash64Row(0, r).mid(1).join('\t') + "\r\n"; };
  QApplication::clipboard()->setText("avant");
  QTest::keyClick(lv, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(lv, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(lv, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(),
           "7fff:ffff:ffff:fffe::/64\t7fff:ffff:ffff:fffe::\t7fff:ffff:ffff:fffe:ffff:ffff:ffff:ffff\r\n"
           "7fff:ffff:ffff:ffff::/64\t7fff:ffff:ffff:ffff::\t7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff\r\n");
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));

  // Row 5, then every row from 2^62 to the last: row 5 and 9,999 rows from 2^62.
  lv->SetRowCount(lv->RowCount());
  lv->SelectRow(5);
  lv->SelectRange(std::int64_t{1} << 62, std::numeric_limits<std::int64_t>::max());
  QCOMPARE(lv->Selection().Count(), (std::uint64_t{1} << 62) + 1);
  QTest::keyClick(lv, Qt::Key_C, Qt::ControlModifier);
  QString expected = line(5);
  for (std::uint64_t r = std::uint64_t{1} << 62; r < (std::uint64_t{1} << 62) + 9999; ++r) expected += line(r);
  QCOMPARE(QApplication::clipboard()->text(), expected);
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, QString("Trop d'éléments. Ne peut copier plus de 10000 lignes."));
  QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtInformation);
}

void List6Test::exportWritesTheCommandLinesRows_data() {
  QTest::addColumn<QString>("network");
  QTest::addColumn<int>("length");
  QTest::addColumn<QString>("suggested");
  // clang-format off
  QTest::newRow("2001:db8::/56 in /64s") << "2001:db8::/56" << 64 << "sous-reseaux-2001_db8__-56-64.csv";
  QTest::newRow("fe80::/120 in /127s") << "fe80::/120" << 127 << "sous-reseaux-fe80__-120-127.csv";
  QTest::newRow("the top /126 in /128s") << "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffc/126" << 128 << "sous-reseaux-ffff_ffff_ffff_ffff_ffff_ffff_ffff_fffc-126-128.csv";
  // clang-format on
}

// The CSV file holds the command line's bytes with CR LF for LF; the text
// file, the lines a copy of every row gives.
void List6Test::exportWritesTheCommandLinesRows() {
  QFETCH(QString, network);
  QFETCH(int, length);
  QFETCH(QString, suggested);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  ListWindowView* list = Open6(network.toLatin1().constData(), length);
  fixture.saveAnswer = {folder.filePath("liste.csv"), "Fichier CSV (*.csv)"};
  PressCtrl(list, Qt::Key_S);
  QTRY_VERIFY_WITH_TIMEOUT(!list->window->ExportRunning(), 20000);
  fixture.saveAnswer = {folder.filePath("liste.txt"), "Fichier texte (*.txt)"};
  PressCtrl(list, Qt::Key_S);
  QTRY_VERIFY_WITH_TIMEOUT(!list->window->ExportRunning(), 20000);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  QCOMPARE(fixture.suggestedNames, (QStringList{suggested, suggested}));
  QVERIFY(!suggested.contains(':'));

  QProcess cli;
  cli.start(VENTROLIS_CLI, {"--liste", network, QString::number(length)});
  QVERIFY(cli.waitForFinished(20000));
  QCOMPARE(cli.exitCode(), 0);
  QByteArray expected = cli.readAllStandardOutput();
  QVERIFY(expected.startsWith("#;Réseau;Première adresse;Dernière adresse\n"));
  QVERIFY(!expected.contains('\r'));
  expected.replace("\n", "\r\n");
  QCOMPARE(Contents(folder.filePath("liste.csv")), expected);

  list->LV->SelectRange(0, list->LV->LastRow());
  QTest::keyClick(list->LV, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QString::fromLatin1(Contents(folder.filePath("liste.txt"))), QApplication::clipboard()->text());
  QCOMPARE(QApplication::clipboard()->text().count("\r\n"), static_cast<qsizetype>(list->LV->RowCount()));
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"liste.csv", "liste.txt"}));
}

// Qt's table interface counts in ints: the longest list is reported as the
// rows that int numbers with their cells, without a wrap; the cell under the
// pointer on the last page is still read whole.
void List6Test::screenReadersGetACappedTable() {
  ListWindowView* list = Open6("::/1", 64);
  TListView* lv = list->LV;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(lv);
  QVERIFY(table && table->tableInterface());
  const int most = std::numeric_limits<int>::max() / 4;
  QCOMPARE(table->tableInterface()->rowCount(), most);
  QCOMPARE(table->childCount(), most * 4);
  QCOMPARE(table->tableInterface()->columnCount(), 4);
  QTest::keyClick(lv, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(table->tableInterface()->selectedRowCount(), std::numeric_limits<int>::max());
  QCOMPARE(table->tableInterface()->selectedRows().size(), 10000);
  QCOMPARE(table->tableInterface()->selectedRows().first(), 0);
  QTest::keyClick(lv, Qt::Key_End, Qt::ControlModifier);
  const QPoint lastRow(lv->Columns()[0].Width + 10,
                       lv->HeaderHeight() + (lv->VisibleRowCount() - 1) * lv->RowHeight() + lv->RowHeight() / 2);
  QAccessibleInterface* cell =
      table->childAt(lv->viewport()->mapToGlobal(lastRow).x(), lv->viewport()->mapToGlobal(lastRow).y());
  QVERIFY(cell && cell->tableCellInterface());
  QCOMPARE(cell->text(QAccessible::Name), QString("7fff:ffff:ffff:ffff::/64"));
  QCOMPARE(cell->tableCellInterface()->rowIndex(), std::numeric_limits<int>::max());
  QVERIFY(cell->state().selected);
  QCOMPARE(table->indexOfChild(cell), -1);
  QVERIFY(lv->accessibleDescription().startsWith("# 9223372036854775808, Réseau 7fff:ffff:ffff:ffff::/64, "));
}

// An IPv4 list, an IPv6 list, the IPv4 list again: each with its own title,
// columns, rows, find and export name, and the window's width back to the
// IPv4 list's.
void List6Test::oneWindowSwitchesBetweenTheFamilies() {
  ListWindowView* list = fixture.list();
  fixture.Click(fixture.form()->BListSubnet);
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  const QSize ipv4Size = list->window->size();
  const std::vector<TListView::Column> ipv4Columns = list->LV->Columns();
  const auto captions = [list] {
    QStringList result;
    for (const TListView::Column& column : list->LV->Columns()) result << column.Caption;
    return result;
  };
  for (int round = 0; round < 2; ++round) {
    list->window->ShowPrefixList(Network6("::/1"), 64);
    QCOMPARE(list->window->windowTitle(), QString("Liste des sous-réseaux /64 du réseau ::/1"));
    QCOMPARE(captions(), (QStringList{"#", "Réseau", "Première adresse", "Dernière adresse"}));
    QCOMPARE(list->LV->RowCount(), TwoTo63);
    QCOMPARE(list->window->LVData(list->LV->LastRow()), Slash64Row(0, TwoTo63 - 1));
    QCOMPARE(list->window->SuggestedExportName(), QString("sous-reseaux-__-1-64.csv"));
    // Wider than an IPv4 list, so that every column shows whole.
    QVERIFY(list->window->width() > ipv4Size.width());
    int columns = 0;
    for (const TListView::Column& column : list->LV->Columns()) columns += column.Width;
    // The bars show or hide once the event loop runs.
    QTRY_VERIFY(list->LV->verticalScrollBar()->isVisible());
    QVERIFY(!list->LV->horizontalScrollBar()->isVisible());
    QVERIFY(list->LV->viewport()->width() >= columns);
    fixture.inputAnswers = {"1234:5678:9abc:def0::1"};
    PressCtrl(list, Qt::Key_F);
    ExpectCurrentAlone(list->LV, 0x123456789abcdef0);

    fixture.Click(fixture.form()->BListSubnet);
    QCOMPARE(list->window->windowTitle(), QString("Liste des sous-réseaux du réseau Classe C 192.168.10.0"));
    QCOMPARE(list->LV->Columns(), ipv4Columns);
    QCOMPARE(list->window->size(), ipv4Size);
    QCOMPARE(list->LV->RowCount(), 16u);
    QCOMPARE(list->window->LVData(15),
             (QStringList{"16", "192.168.10.240", "192.168.10.241 - 192.168.10.254", "192.168.10.255"}));
    QCOMPARE(list->window->SuggestedExportName(), QString("sous-reseaux-192.168.10.0-28.csv"));
    fixture.inputAnswers = {"192.168.10.77"};
    PressCtrl(list, Qt::Key_F);
    ExpectCurrentAlone(list->LV, 4);
  }
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The cells of addresses and numbers are laid out from the font's glyphs and
// kerning ("11", "ff" kern in the list's face): a column as wide as the text
// measures shows it whole, a pixel less cuts it, as for the texts Qt lays out.
void List6Test::cellsAreCutWhereTheirTextStopsFitting() {
  ListWindowView* list = Open6("2001:db8:1111:ff00::/56", 64);
  TListView* lv = list->LV;
  const QStringList texts = list->window->LVData(17);
  QCOMPARE(texts, (QStringList{"18", "2001:db8:1111:ff11::/64",
                               "2001:db8:1111:ff11::", "2001:db8:1111:ff11:ffff:ffff:ffff:ffff"}));
  const std::vector<TListView::Column> fitted = lv->Columns();
  for (int c = 0; c < 4; ++c) {
    std::vector<TListView::Column> columns = fitted;
    columns[static_cast<std::size_t>(c)].Width = lv->ColumnWidthFor(texts[c]);
    lv->SetColumns(columns);
    QCOMPARE(lv->CellText(17, c), texts[c]);
    columns[static_cast<std::size_t>(c)].Width -= 1;
    lv->SetColumns(columns);
    const QString cut = lv->CellText(17, c);
    QVERIFY2(cut.endsWith(QChar(0x2026)) && texts[c].startsWith(cut.chopped(1)), qPrintable(cut));
    QVERIFY(lv->ColumnWidthFor(cut) <= columns[static_cast<std::size_t>(c)].Width);
  }
}

QTEST_MAIN(List6Test)
#include "list_window6_tests.moc"
