// Every caption of both windows stays whole in the fixed layout: a label,
// radio button or check box's text ends before the next control on its row
// and inside its group box, a button's text keeps a margin to the button's
// edges, tab and column captions fit their tab or column. Run once per scale
// factor (QT_SCALE_FACTOR), since text widths do not scale exactly with the
// window.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "WindowFixture.h"
#include "aggregatewindow/AggregateWindow.h"
#include "resultwindow/ResultWindow.h"

namespace {

// Room a button keeps on each side of its caption.
constexpr qreal ButtonMargin = 6;
// Space a caption leaves before a field or button beside it; the bit letters,
// labels in one row, may touch.
constexpr qreal RowGap = 2;

// One caption that does not fit, kept for the failure message. The two positions share a
// coordinate system within one record but not between records: row captions use the parent's
// coordinates, buttons and group boxes their own, and the column checks store plain widths.
struct Overflow {
  QString control;
  QString text;
  qreal textRight;
  qreal roomRight;
};

// Gives the text as drawn, without the ampersands that mark shortcut letters. A doubled ampersand
// stands for a literal one, so it is parked as \x01 while the single ones are removed: "A && &B"
// becomes "A \x01 &B", then "A \x01 B", then "A & B".
QString WithoutMnemonic(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// Measures in the control's own font and in fractions of a pixel, so that a caption slightly too
// wide at an uneven scale factor is not rounded into fitting.
qreal TextWidth(const QWidget* control, const QString& text) {
  return QFontMetricsF(control->font()).horizontalAdvance(WithoutMnemonic(text));
}

// Accepts a QLabel or a kind of QAbstractButton and nothing else: the second cast is dereferenced
// without a check, so a new control type in CheckRowCaptions needs its own branch here.
QString Caption(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  return qobject_cast<const QAbstractButton*>(control)->text();
}

// Where the caption's text starts, in the parent's coordinates.
qreal TextLeft(const QWidget* control, qreal width) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    const QRect contents = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    // Left alignment is the default; the two tests below override it. With contents from 0 to 99
    // and a text 60 wide, a centred caption starts at 20 and a right-aligned one at 40. The + 1 is
    // needed because QRect::right() is the last pixel inside, not the edge after it.
    qreal left = contents.left();
    if (label->alignment() & Qt::AlignHCenter) left = contents.left() + (contents.width() - width) / 2;
    if (label->alignment() & Qt::AlignRight) left = contents.right() + 1 - width;
    return control->x() + left;
  }
  // The caption of a radio button or check box starts after its indicator, whose size and spacing
  // belong to the style, so the style is asked for the contents rectangle.
  QStyleOptionButton option;
  option.initFrom(control);
  option.text = Caption(control);
  const auto contents =
      qobject_cast<const QCheckBox*>(control) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
  return control->x() + control->style()->subElementRect(contents, &option, control).left();
}

// The right edge of the room: the nearest control to the right that shares
// the caption's rows, the parent's inner edge and, but for a label, which
// takes the width of its text, the caption's own widget.
qreal RoomRight(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  qreal right = parent->contentsRect().right() + 1;
  // Radio buttons and check boxes are held to their own width because they clip what they draw to
  // it, even when free space follows.
  if (!qobject_cast<const QLabel*>(control)) right = std::min<qreal>(right, control->geometry().right() + 1);
  const QRect rows = control->geometry();
  // Direct children only, because their geometry is in the same parent coordinates as the
  // caption's. Controls nested in a group box are measured against that box instead.
  for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // isHidden() is true for a control hidden explicitly, not for one whose parent is merely not
    // shown, so the result does not depend on the page being on screen. Child windows are left out
    // because their position is not relative to this parent.
    if (sibling == control || sibling->isHidden() || sibling->isWindow()) continue;
    const QRect other = sibling->geometry();
    const bool sameRow = other.top() <= rows.bottom() && other.bottom() >= rows.top();
    const qreal gap = qobject_cast<const QLabel*>(sibling) ? 0 : RowGap;
    // A sibling that starts at the same left edge or before it sets no limit. One starting at 100
    // limits the room to 98, or to 100 when it is a label.
    if (sameRow && other.left() > rows.left()) right = std::min<qreal>(right, other.left() - gap);
  }
  return right;
}

void CheckRowCaptions(const QWidget* window, QVector<Overflow>& overflows) {
  QVector<const QWidget*> controls;
  for (const QLabel* label : window->findChildren<QLabel*>()) controls << label;
  for (const QRadioButton* radio : window->findChildren<QRadioButton*>()) controls << radio;
  for (const QCheckBox* box : window->findChildren<QCheckBox*>()) controls << box;
  for (const QWidget* control : controls) {
    const QString text = Caption(control);
    // Visibility is judged relative to the window passed in, so controls hidden on purpose are
    // skipped even though the window's own state is ignored.
    if (!control->isVisibleTo(window) || text.isEmpty()) continue;
    const qreal width = TextWidth(control, text);
    const qreal right = TextLeft(control, width) + width;
    const qreal room = RoomRight(control);
    if (right > room) overflows.push_back({control->objectName(), text, right, room});
  }
}

void CheckButtonCaptions(const QWidget* window, QVector<Overflow>& overflows) {
  for (const QPushButton* button : window->findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(window)) continue;
    const qreal width = TextWidth(button, button->text());
    // The caption is centred, so its right end lies at half the sum of both widths. On a button 80
    // wide, a text of 68 gives 74 + 6 = 80 and fits, while one of 70 gives 81 and is reported.
    const qreal right = (button->width() + width) / 2 + ButtonMargin;
    if (right > button->width())
      overflows.push_back({button->objectName(), button->text(), right, 0. + button->width()});
  }
}

void CheckGroupCaptions(const QWidget* window, QVector<Overflow>& overflows) {
  for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    // The style computes the title's place from these options, so the label and the frame must
    // both be requested before subControlRect is called.
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const qreal right = title.left() + TextWidth(group, group->title());
    if (right > group->width() - ButtonMargin)
      overflows.push_back({group->objectName(), group->title(), right, 0. + group->width() - ButtonMargin});
  }
}

// What a field of several lines fails to show of its text: the lines below
// its bottom or wider than it. Empty when the text is shown whole.
QString HiddenPart(const QPlainTextEdit* field) {
  // Only the first block is measured. That is enough because a valid second block already counts
  // as hidden text below.
  const QTextBlock block = field->document()->firstBlock();
  const QRectF shown = field->document()->documentLayout()->blockBoundingRect(block);
  bool tooWide = false;
  for (int i = 0; i < block.layout()->lineCount(); ++i)
    tooWide = tooWide || block.layout()->lineAt(i).naturalTextWidth() > field->viewport()->width();
  if (!block.next().isValid() && shown.bottom() <= field->viewport()->height() && !tooWide) return {};
  return QStringLiteral("%1 \"%2\": %3 lines down to %4 of %5, wider than %6: %7")
      .arg(field->objectName(), field->toPlainText())
      .arg(block.layout()->lineCount())
      .arg(shown.bottom())
      .arg(field->viewport()->height())
      .arg(field->viewport()->width())
      .arg(tooWide);
}

QString Describe(const QVector<Overflow>& overflows) {
  QStringList lines;
  for (const Overflow& o : overflows)
    lines << QStringLiteral("%1 \"%2\" ends at %3, room ends at %4")
                 .arg(o.control, o.text)
                 .arg(o.textRight)
                 .arg(o.roomRight);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

class CaptionTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and each data row, so every measurement starts from a freshly
  // opened window.
  void init() { fixture.Open(); }
  void cleanup() { fixture.Close(); }

  void mainWindowCaptionsFitTheirRoom_data() {
    QTest::addColumn<int>("page");
    // The page count is fixed here. planTabIsBetweenConvertersAndAbout expects the same five tabs,
    // so a page added later fails there until both places are changed.
    for (int page = 0; page < 5; ++page) QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
  }

  void mainWindowCaptionsFitTheirRoom() {
    QFETCH(int, page);
    QWidget* sheet = fixture.form()->PC->widget(page);
    fixture.ShowPage(sheet);
    QVector<Overflow> overflows;
    CheckRowCaptions(sheet, overflows);
    CheckButtonCaptions(sheet, overflows);
    CheckGroupCaptions(sheet, overflows);
    // Overflows are collected first and checked once, so a single run lists each caption that
    // fails on the page.
    QVERIFY2(overflows.isEmpty(), qPrintable(Describe(overflows)));
  }

  void tabCaptionsFitOnOneRow() {
    const QTabBar* bar = fixture.form()->PC->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      const QRect tab = bar->tabRect(i);
      // tab.right() is the tab's last pixel, so it must be strictly less than the width. A tab
      // beyond the edge would have to be scrolled to.
      QVERIFY2(tab.right() < fixture.form()->PC->width(), qPrintable(bar->tabText(i)));
      QVERIFY2(TextWidth(bar, bar->tabText(i)) + 2 * ButtonMargin <= tab.width(), qPrintable(bar->tabText(i)));
    }
  }

  void listWindowCaptionsFitTheirRoom() {
    fixture.Click(fixture.form()->BListSubnet);
    ListWindowView* list = fixture.list();
    QVERIFY(QTest::qWaitForWindowExposed(list->window));
    QVector<Overflow> overflows;
    CheckRowCaptions(list->window, overflows);
    CheckButtonCaptions(list->window, overflows);
    // The header keeps this margin on both sides of a caption. With a margin of 4, a caption 50
    // wide needs a column of 58.
    const int headerMargin = list->LV->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->LV);
    for (const TListView::Column& column : list->LV->Columns()) {
      const qreal needed = TextWidth(list->LV, column.Caption) + 2 * headerMargin;
      if (needed > column.Width) overflows.push_back({QStringLiteral("LV"), column.Caption, needed, 0. + column.Width});
    }
    QVERIFY2(overflows.isEmpty(), qPrintable(Describe(overflows)));
  }

  // The longest address spaces and reverse zones stay whole in the
  // converters' fields: the zone over its two lines.
  void converterFactsShowWhole_data() {
    QTest::addColumn<QStringList>("address");
    QTest::addColumn<QString>("prefix");
    // clang-format off
    QTest::newRow("RFC 2317 at /31")     << QStringList{"223", "255", "255", "254"} << "31";
    // A /17 spans the third octets 128 to 255, hence 128 reverse zones of /24.
    QTest::newRow("128 zones of /24")    << QStringList{"223", "255", "128", "0"}   << "17";
    // A /9 spans the second octets 128 to 255, hence 128 reverse zones of /16.
    QTest::newRow("128 zones of /16")    << QStringList{"223", "128", "0", "0"}     << "9";
    QTest::newRow("AMT tunnels")         << QStringList{"192", "52", "193", "254"}  << "25";
    QTest::newRow("6to4 relay anycast")  << QStringList{"192", "88", "99", "1"}     << "25";
    QTest::newRow("IPv4 continuity")     << QStringList{"192", "0", "0", "1"}       << "29";
    // clang-format on
  }
  void converterFactsShowWhole() {
    QFETCH(QStringList, address);
    QFETCH(QString, prefix);
    MainView* f = fixture.form();
    fixture.ShowPage(f->TSConvert);
    fixture.TypeInto(f->MESMCN, prefix);
    fixture.Key(f->MESMCN, Qt::Key_Return);
    const OctetFields fields = f->ConverterAddressFields();
    for (std::size_t i = 0; i < fields.size(); ++i) fixture.TypeInto(fields[i], address[static_cast<qsizetype>(i)]);
    // Return comes last, once the prefix and the four octets are in place, so the texts read below
    // belong to the complete entry.
    fixture.Key(fields[3], Qt::Key_Return);

    for (const char* name : {"EASC", "EDNSC"}) {
      auto* field = f->window->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
      // An empty field would pass HiddenPart, which finds nothing cut off in it, so a conversion
      // that produced no text has to be caught here.
      QVERIFY(!field->toPlainText().isEmpty());
      const QString hidden = HiddenPart(field);
      QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }
  }

  // The summary window is wide enough for each column's caption and widest
  // cell whenever a summary is shown, as far as the screen allows: a first
  // summary of small counts, then one of large counts.
  void summaryWindowShowsEveryColumnWhole() {
    fixture.ShowPage(fixture.form()->PC->widget(3));
    fixture.Click(fixture.form()->window->findChild<QPushButton*>(QStringLiteral("BAggregate")));
    auto* window = fixture.form()->window->findChild<TAggregateWindow*>(QStringLiteral("AggregateWindow"));
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("MemoEntries"));
    // Entries add up in the box: the first summary covers one address, the second also a /1 of
    // 2147483648 addresses. The order matters, because the columns must widen in a summary window
    // that is already open.
    for (const char* line : {"192.168.3.7", "0.0.0.0/1"}) {
      QTest::mouseClick(box->viewport(), Qt::LeftButton);
      // The click above gives the box focus but may put the cursor anywhere, so Ctrl+End moves it
      // behind the lines already entered.
      QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClicks(box, QString::fromLatin1(line));
      QTest::keyClick(box, Qt::Key_Return);
      fixture.Click(window->findChild<QPushButton*>(QStringLiteral("BSummarize")));
      QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
      TResultWindow* summary = window->SummaryWindow();
      // On the second pass the summary window is still visible from the first, so visibility alone
      // proves nothing. Waiting for the new entry count keeps stale rows from being measured.
      QTRY_VERIFY(summary->SummaryText().startsWith(QString::fromUtf8(line[0] == '0' ? "2 entrées" : "1 entrée")));
      QVERIFY(QTest::qWaitForWindowExposed(summary));
      TListView* view = summary->View();
      const int headerMargin = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view);
      QVector<Overflow> overflows;
      int columns = 0;
      for (std::size_t c = 0; c < view->Columns().size(); ++c) {
        const TListView::Column& column = view->Columns()[c];
        columns += column.Width;
        qreal needed = TextWidth(view, column.Caption) + 2 * headerMargin;
        // LastRow() is an index, not a count, hence the <=. The widest cell or the caption decides
        // the width needed.
        for (int row = 0; row <= view->LastRow(); ++row)
          needed = std::max(
              needed, TextWidth(view, summary->RowTexts(row).value(static_cast<qsizetype>(c))) + 2 * headerMargin);
        if (needed > column.Width) overflows.push_back({column.Caption, QString(), needed, 0. + column.Width});
      }
      // A window that already takes nine tenths of the available screen width cannot reasonably
      // grow, so its columns may then exceed the viewport and scroll. Each column must still be
      // wide enough for its own texts.
      const bool screenFull =
          summary->frameGeometry().width() >= summary->screen()->availableGeometry().width() * 9 / 10;
      if (columns > view->viewport()->width() && !screenFull)
        overflows.push_back(
            {QStringLiteral("LV"), QStringLiteral("columns"), 0. + columns, 0. + view->viewport()->width()});
      // The inner parentheses make a QString first; without them two character pointers would be
      // added, which does not compile.
      QVERIFY2(overflows.isEmpty(), qPrintable(line + (": " + Describe(overflows))));
    }
  }

  void planTabIsBetweenConvertersAndAbout() {
    const QTabBar* bar = fixture.form()->PC->tabBar();
    // Other tests here open the plan page by its index 3, so a change in tab order must be carried
    // over to them as well.
    QCOMPARE(bar->count(), 5);
    QCOMPARE(bar->tabText(2), QStringLiteral("Convertisseurs"));
    QCOMPARE(bar->tabText(3), QStringLiteral("Plan"));
    QCOMPARE(bar->tabText(4), QStringLiteral("A Propos..."));
  }

  void aggregationWindowCaptionsFitTheirRoom() {
    fixture.ShowPage(fixture.form()->PC->widget(3));
    fixture.Click(fixture.form()->window->findChild<QPushButton*>(QStringLiteral("BAggregate")));
    auto* window = fixture.form()->window->findChild<QWidget*>(QStringLiteral("AggregateWindow"));
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    QVector<Overflow> overflows;
    CheckRowCaptions(window, overflows);
    CheckButtonCaptions(window, overflows);
    QVERIFY2(overflows.isEmpty(), qPrintable(Describe(overflows)));
  }

 private:
  WindowFixture fixture;
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(CaptionTest)
#include "caption_tests.moc"
