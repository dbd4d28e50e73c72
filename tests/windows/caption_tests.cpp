// Every caption of both windows stays whole in the fixed layout: a label,
// radio button or check box's text ends before the next control on its row
// and inside its group box, a button's text keeps a margin to the button's
// edges, tab and column captions fit their tab or column. Run once per scale
// factor (QT_SCALE_FACTOR), since text widths do not scale exactly with the
// window.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeView>
#include <cmath>

#include "WindowFixture.h"
#include "address/plandoc/Operations.h"
#include "aggregatewindow/AggregateWindow.h"
#include "planeditor/AddressMap.h"
#include "planeditor/BlockModel.h"
#include "planeditor/BlockView.h"
#include "planeditor/PlanEditor.h"
#include "resultwindow/ResultWindow.h"

namespace {

// Room a button keeps on each side of its caption.
constexpr qreal ButtonMargin = 6;
// Space a caption leaves before a field or button beside it; the bit letters,
// labels in one row, may touch.
constexpr qreal RowGap = 2;

struct Overflow {
  QString control;
  QString text;
  qreal textRight;
  qreal roomRight;
};

QString WithoutMnemonic(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

qreal TextWidth(const QWidget* control, const QString& text) {
  return QFontMetricsF(control->font()).horizontalAdvance(WithoutMnemonic(text));
}

QString Caption(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  return qobject_cast<const QAbstractButton*>(control)->text();
}

// Where the caption's text starts, in the parent's coordinates.
qreal TextLeft(const QWidget* control, qreal width) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    const QRect contents = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    qreal left = contents.left();
    if (label->alignment() & Qt::AlignHCenter) left = contents.left() + (contents.width() - width) / 2;
    if (label->alignment() & Qt::AlignRight) left = contents.right() + 1 - width;
    return control->x() + left;
  }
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
  if (!qobject_cast<const QLabel*>(control)) right = std::min<qreal>(right, control->geometry().right() + 1);
  const QRect rows = control->geometry();
  for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (sibling == control || sibling->isHidden() || sibling->isWindow()) continue;
    const QRect other = sibling->geometry();
    const bool sameRow = other.top() <= rows.bottom() && other.bottom() >= rows.top();
    const qreal gap = qobject_cast<const QLabel*>(sibling) ? 0 : RowGap;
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
    if (!control->isVisibleTo(window) || text.isEmpty()) continue;
    // A label that wraps its text keeps it whole over its lines, within its height.
    if (const auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap()) {
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height()) overflows.push_back({label->objectName(), text, 0. + needed, 0. + label->height()});
      continue;
    }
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

// A result window's columns each as wide as its caption and every cell, and
// all of them inside the window, unless it already fills the screen.
QVector<Overflow> ColumnOverflows(const TResultWindow* window) {
  TListView* view = window->View();
  const int headerMargin = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view);
  QVector<Overflow> overflows;
  int columns = 0;
  for (std::size_t c = 0; c < view->Columns().size(); ++c) {
    const TListView::Column& column = view->Columns()[c];
    columns += column.Width;
    qreal needed = TextWidth(view, column.Caption) + 2 * headerMargin;
    for (int row = 0; row <= view->LastRow(); ++row)
      needed =
          std::max(needed, TextWidth(view, window->RowTexts(row).value(static_cast<qsizetype>(c))) + 2 * headerMargin);
    if (needed > column.Width) overflows.push_back({column.Caption, QString(), needed, 0. + column.Width});
  }
  const bool screenFull = window->frameGeometry().width() >= window->screen()->availableGeometry().width() * 9 / 10;
  if (columns > view->viewport()->width() && !screenFull)
    overflows.push_back(
        {QStringLiteral("LV"), QStringLiteral("columns"), 0. + columns, 0. + view->viewport()->width()});
  return overflows;
}
// The controls of a group that reach past the frame's sides or bottom, where
// they are cut; along the top, the fixed layout sets them beside the title.
QStringList OutsideTheirGroup(const QWidget* page) {
  QStringList outside;
  for (const QGroupBox* group : page->findChildren<QGroupBox*>()) {
    const QRect inside = group->contentsRect().adjusted(0, -group->contentsRect().top(), 0, 0);
    for (const QWidget* control : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (control->isVisibleTo(group) && !inside.contains(control->geometry()))
        outside << QStringLiteral("%1 at %2,%3 %4x%5 in %6 (inside %7,%8 to %9,%10)")
                       .arg(control->objectName())
                       .arg(control->x())
                       .arg(control->y())
                       .arg(control->width())
                       .arg(control->height())
                       .arg(group->objectName())
                       .arg(inside.left())
                       .arg(inside.top())
                       .arg(inside.right())
                       .arg(inside.bottom());
  }
  return outside;
}

// The edges of a box of lines whose frame line is not drawn: in the middle of
// each edge, the outer pixels (two at most scales, three at 150 %) hold
// nothing darker than the window around it.
QStringList LostFrameLines(QPlainTextEdit* box) {
  const QImage image = box->grab().toImage();
  const int dark = box->palette().color(QPalette::Window).lightness() - 16;
  const int band = static_cast<int>(std::ceil(image.devicePixelRatio())) + 1;
  const int w = image.width(), h = image.height();
  // Where each edge's band starts, and the step inwards.
  const struct {
    const char* edge;
    QPoint outer, inwards;
  } edges[] = {
      {"left", {0, h / 2}, {1, 0}},
      {"right", {w - 1, h / 2}, {-1, 0}},
      {"top", {w / 2, 0}, {0, 1}},
      {"bottom", {w / 2, h - 1}, {0, -1}},
  };
  QStringList lost;
  for (const auto& [edge, outer, inwards] : edges) {
    // A scroll bar is drawn over its side of the frame, with its own edge.
    if (inwards.x() < 0 && box->verticalScrollBar()->isVisible()) continue;
    bool drawn = false;
    for (int i = 0; i < band; ++i) drawn = drawn || image.pixelColor(outer + i * inwards).lightness() < dark;
    if (!drawn) lost << box->objectName() + " " + edge;
  }
  return lost;
}

}  // namespace

class CaptionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture.Open(); }
  void cleanup() { fixture.Close(); }

  void mainWindowCaptionsFitTheirRoom_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("ipv6");
    for (int page = 0; page < 6; ++page)
      QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page << false;
    // The plan tab's IPv6 network and captions.
    QTest::newRow("page 3, IPv6") << 3 << true;
  }

  void mainWindowCaptionsFitTheirRoom() {
    QFETCH(int, page);
    QFETCH(bool, ipv6);
    QWidget* sheet = fixture.form()->PC->widget(page);
    fixture.ShowPage(sheet);
    if (ipv6) {
      fixture.Click(fixture.form()->RBPlan6);
      QVERIFY(fixture.form()->EPN6->isVisible());
    }
    QVector<Overflow> overflows;
    CheckRowCaptions(sheet, overflows);
    CheckButtonCaptions(sheet, overflows);
    CheckGroupCaptions(sheet, overflows);
    QVERIFY2(overflows.isEmpty(), qPrintable(Describe(overflows)));
  }

  // Every control of a group stands inside its frame, and every box of
  // lines shows its frame whole, at each scale.
  void controlsStayInsideTheirGroupsAndKeepTheirFrames_data() {
    QTest::addColumn<int>("page");
    for (int page = 0; page < 6; ++page) QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
  }
  void controlsStayInsideTheirGroupsAndKeepTheirFrames() {
    QFETCH(int, page);
    QWidget* sheet = fixture.form()->PC->widget(page);
    fixture.ShowPage(sheet);
    QStringList faults = OutsideTheirGroup(sheet);
    for (QPlainTextEdit* box : sheet->findChildren<QPlainTextEdit*>())
      if (box->isVisible()) faults << LostFrameLines(box);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  void tabCaptionsFitOnOneRow() {
    const QTabBar* bar = fixture.form()->PC->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      const QRect tab = bar->tabRect(i);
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
    QTest::newRow("128 zones of /24")    << QStringList{"223", "255", "128", "0"}   << "17";
    QTest::newRow("128 zones of /16")    << QStringList{"223", "128", "0", "0"}     << "9";
    QTest::newRow("AMT tunnels")         << QStringList{"192", "52", "193", "254"}  << "25";
    QTest::newRow("6to4 relay anycast")  << QStringList{"192", "88", "99", "1"}     << "25";
    QTest::newRow("IPv4 continuity")     << QStringList{"192", "0", "0", "1"}       << "29";
    // A network wider than its block: the longest note, the one whose lines
    // come nearest the box's width, and a /32 block at the start-up mask.
    QTest::newRow("AMT tunnels' /23")    << QStringList{"192", "52", "193", "254"}  << "23";
    QTest::newRow("TEST-NET-2's /22")    << QStringList{"198", "51", "100", "7"}    << "22";
    QTest::newRow("PCP anycast at /28")  << QStringList{"192", "0", "0", "9"}       << "28";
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
    fixture.Key(fields[3], Qt::Key_Return);

    for (const char* name : {"EASC", "EDNSC"}) {
      auto* field = f->window->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
      QVERIFY(!field->toPlainText().isEmpty());
      const QString hidden = HiddenPart(field);
      QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }
  }

  // The summary window is wide enough for each column's caption and widest
  // cell whenever a summary is shown, as far as the screen allows: a first
  // summary of small counts, then one of large counts, then the whole IPv6
  // space's 39 digits.
  void summaryWindowShowsEveryColumnWhole() {
    fixture.ShowPage(fixture.form()->PC->widget(3));
    fixture.Click(fixture.form()->window->findChild<QPushButton*>(QStringLiteral("BAggregate")));
    auto* window = fixture.form()->window->findChild<TAggregateWindow*>(QStringLiteral("AggregateWindow"));
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("MemoEntries"));
    int entries = 0;
    for (const char* line : {"192.168.3.7", "0.0.0.0/1", "::/0"}) {
      ++entries;
      QTest::mouseClick(box->viewport(), Qt::LeftButton);
      QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClicks(box, QString::fromLatin1(line));
      QTest::keyClick(box, Qt::Key_Return);
      fixture.Click(window->findChild<QPushButton*>(QStringLiteral("BSummarize")));
      QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
      TResultWindow* summary = window->SummaryWindow();
      QTRY_VERIFY(summary->SummaryText().startsWith(QStringLiteral("%1 entr").arg(entries)));
      QVERIFY(QTest::qWaitForWindowExposed(summary));
      const QVector<Overflow> overflows = ColumnOverflows(summary);
      QVERIFY2(overflows.isEmpty(), qPrintable(line + (": " + Describe(overflows))));
    }
  }

  // The IPv6 plan's widest rows (a link's /127, the last unused blocks of
  // ::/0) are shown whole, as far as the screen allows.
  void ipv6PlanWindowShowsEveryColumnWhole() {
    MainView* f = fixture.form();
    fixture.ShowPage(f->PC->widget(3));
    fixture.Click(f->RBPlan6);
    f->EPN6->setText(QStringLiteral("::/0"));
    auto* box = f->window->findChild<QPlainTextEdit*>(QStringLiteral("MemoNeeds"));
    box->setPlainText(QStringLiteral("Liaison du site principal lien\n1152921504606846976"));
    fixture.Click(f->window->findChild<QPushButton*>(QStringLiteral("BPlan")));
    auto* window = f->window->findChild<TResultWindow*>(QStringLiteral("PlanWindow"));
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    QVERIFY(window->View()->RowCount() > 60);
    const QVector<Overflow> overflows = ColumnOverflows(window);
    QVERIFY2(overflows.isEmpty(), qPrintable(Describe(overflows)));
  }

  void planAndIpv6TabsAreBetweenConvertersAndAbout() {
    const QTabBar* bar = fixture.form()->PC->tabBar();
    QCOMPARE(bar->count(), 6);
    QCOMPARE(bar->tabText(2), QStringLiteral("Convertisseurs"));
    QCOMPARE(bar->tabText(3), QStringLiteral("Plan"));
    QCOMPARE(bar->tabText(4), QStringLiteral("IPv6"));
    QCOMPARE(bar->tabText(5), QStringLiteral("A Propos..."));
    QVERIFY(!bar->usesScrollButtons());
    QCOMPARE(bar->elideMode(), Qt::ElideNone);
  }

  // The longest value of each IPv6 result shows whole in its field: a line
  // field holds its text within its width, a wrapped one over its lines.
  void ipv6FactsShowWhole_data() {
    QTest::addColumn<QString>("typed");
    // clang-format off
    QTest::newRow("longest addresses and network") << "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe/128";
    QTest::newRow("2^128 and two zones of PTR names") << "::/0";
    QTest::newRow("two PTR names, EUI-64")          << "2001:db8:aaaa:bbbb:2aa:bbff:fecc:ddee/127";
    QTest::newRow("longest embedded IPv4")          << "2001:0:4136:e378:8000:63bf:0:0/125";
    QTest::newRow("longest multicast scope")        << "ff04:ffff:ffff:ffff:ffff:ffff:ffff:ffff/125";
    QTest::newRow("longest special block")          << "5f00:ffff:ffff:ffff:ffff:ffff:ffff:ffff/65";
    // A network wider than its block: the longest note, and the one whose
    // lines come nearest the field's width.
    QTest::newRow("unique local half's /7")         << "fc00::/7";
    QTest::newRow("unassigned multicast's /7")      << "ff06::1/7";
    // Names of digits and dots alone until ip6.arpa, where a line may only
    // break past the first digit.
    QTest::newRow("eight PTR names of zeros")       << "2001:db8::/125";
    QTest::newRow("two PTR names of digits")        << "2001:db8:1234:5678:9abc:def0:1234:5678/127";
    // clang-format on
  }
  void ipv6FactsShowWhole() {
    QFETCH(QString, typed);
    MainView* f = fixture.form();
    fixture.ShowPage(f->TSIPv6);
    QTest::mouseClick(f->EAddress6, Qt::LeftButton);
    f->EAddress6->selectAll();
    QTest::keyClicks(f->EAddress6, typed);
    fixture.Key(f->EAddress6, Qt::Key_Return);
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
    QStringList cut;
    // A line field clipping its text says so in its tooltip, when asked.
    for (TEdit* field : {f->EExpanded6, f->ENetwork6, f->EFirst6, f->ELast6, f->ESubnets64, f->EEmbeddedIpv4}) {
      if (field->Text().isEmpty()) continue;  // a line that does not apply
      QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(field, &ask);
      if (!field->toolTip().isEmpty()) cut << field->objectName() + " \"" + field->Text() + "\"";
    }
    for (QPlainTextEdit* field : {f->EAddresses6, f->EInterfaceId6, f->ESpace6, f->EZone6}) {
      const QString hidden = HiddenPart(field);
      if (!hidden.isEmpty()) cut << hidden;
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
  }

  // The plan editor's column captions and the cells it first shows are whole;
  // the map keeps its caption line and a bar of a line's height at least.
  void planEditorShowsItsCaptionsAndCellsWhole() {
    plandoc::Document document =
        std::get<plandoc::Change>(plandoc::NewDocument(std::vector{*plandoc::ParseNet("10.20.0.0/16"),
                                                                   *plandoc::ParseNet("2001:db8:100::/48")}))
            .document;
    plandoc::Needs needs;
    needs.ipv4 = {{"Imprimantes du deuxième étage", 20}, {"LAN", 200}};
    document =
        std::get<plandoc::Change>(plandoc::Allocate(document, *plandoc::ParseNet("10.20.0.0/16"), needs)).document;
    document = std::get<plandoc::Change>(
                   plandoc::Edit(document, *plandoc::ParseNet("10.20.1.0/27"), plandoc::Field::State, "obsolete"))
                   .document;
    document = std::get<plandoc::Change>(plandoc::Split(document, *plandoc::ParseNet("10.20.0.0/24"), 26)).document;
    TPlanEditor* editor = OpenUnsavedPlan(document, fixture.form()->window);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QTreeView* view = editor->View();
    // A row opened deeper than the first ones.
    view->expand(editor->Model()->IndexOf(*plandoc::ParseNet("10.20.0.0/24")));
    const int headerMargin = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view);
    QVector<Overflow> overflows;
    for (int column = 0; column < TBlockModel::ColumnCount; ++column) {
      const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
      qreal needed = TextWidth(view, caption) + 2 * headerMargin;
      for (QModelIndex row = view->model()->index(0, 0); row.isValid(); row = view->indexBelow(row)) {
        const QRect cell = view->visualRect(row.siblingAtColumn(column));
        const qreal text = TextWidth(view, row.siblingAtColumn(column).data().toString()) + headerMargin;
        if (text > cell.width())
          overflows.push_back({caption, row.siblingAtColumn(column).data().toString(), text, 0. + cell.width()});
      }
      if (needed > view->columnWidth(column))
        overflows.push_back({caption, caption, needed, 0. + view->columnWidth(column)});
    }
    QVERIFY2(overflows.isEmpty(), qPrintable(Describe(overflows)));
    const int line = QFontMetrics(editor->Map()->font()).height();
    QVERIFY(editor->Map()->height() >= 3 * line);
    QVERIFY(editor->Map()->SegmentRect(0).height() >= line);
  }

  // The training window's settings, its longest kinds' statements, labels,
  // marks and diagnoses, and its buttons.
  void trainingWindowCaptionsFitTheirRoom_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("level");
    for (const char* kind : {"vlsm", "decoupage", "resume", "ipv6_forme", "classe", "eui64", "inverse"})
      QTest::newRow(kind) << QString(kind) << 3;
  }
  void trainingWindowCaptionsFitTheirRoom() {
    QFETCH(QString, kind);
    QFETCH(int, level);
    MainView* f = fixture.form();
    fixture.ShowPage(f->TSConvert);
    fixture.Click(f->window->findChild<QPushButton*>(QStringLiteral("BTraining")));
    auto* window = f->window->findChild<QWidget*>(QStringLiteral("TrainingWindow"));
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    auto* kinds = window->findChild<QListWidget*>(QStringLiteral("ListKinds"));
    for (int i = 0; i < kinds->count(); ++i)
      kinds->item(i)->setCheckState(kinds->item(i)->data(Qt::UserRole).toString() == kind ? Qt::Checked
                                                                                          : Qt::Unchecked);
    window->findChild<QComboBox*>(QStringLiteral("ComboLevel"))->setCurrentIndex(level - 1);
    window->findChild<QLineEdit*>(QStringLiteral("EditSeed"))->setText(QStringLiteral("4821"));
    fixture.Click(window->findChild<QPushButton*>(QStringLiteral("BNewSeries")));
    // Every field answered wrong, so that each shows its mark and diagnosis.
    for (QLineEdit* entry : window->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^EField"))))
      if (entry->isVisibleTo(window)) entry->setText(QStringLiteral("10.0.0.1"));
    fixture.Click(window->findChild<QPushButton*>(QStringLiteral("BCheck")));
    fixture.Click(window->findChild<QPushButton*>(QStringLiteral("BSolution")));
    QCoreApplication::processEvents();
    QVector<Overflow> overflows;
    CheckRowCaptions(window, overflows);
    CheckButtonCaptions(window, overflows);
    CheckGroupCaptions(window, overflows);
    QVERIFY2(overflows.isEmpty(), qPrintable(Describe(overflows)));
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

QTEST_MAIN(CaptionTest)
#include "caption_tests.moc"
