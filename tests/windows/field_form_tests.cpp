// The form of the counts the aggregation window shows: from five digits on,
// grouped by three with narrow no-break spaces, in its table and its cover.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "WindowFixture.h"
#include "aggregatewindow/AggregateWindow.h"
#include "resultwindow/ResultWindow.h"

// Drives the aggregation window as a user does, from the main form's button through typed entries
// to a click, and compares the counts it then shows. Each test starts from a freshly opened
// fixture, gets its networks typed by OpenAggregation and waits for the result, since the summary
// window or the cover's label may come after the click.
class FieldFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture.Open(); }
  void cleanup() { fixture.Close(); }

  void summaryCountsAreGroupedByThousands() {
    TAggregateWindow* window = OpenAggregation("10.0.0.0/16\n192.168.0.0/20");
    fixture.Click(window->findChild<QPushButton*>("BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    const TResultWindow* summary = window->SummaryWindow();
    QCOMPARE(summary->RowTexts(0), (QStringList{"10.0.0.0/16", "10.0.0.0", "10.0.255.255", "65\u202F536"}));
    // A /20 holds 2^12 = 4096 addresses, four digits, so it stays ungrouped; the /16 above holds
    // 2^16.
    QCOMPARE(summary->RowTexts(1), (QStringList{"192.168.0.0/20", "192.168.0.0", "192.168.15.255", "4096"}));
  }

  void coverCountOutsideIsGroupedByThousands() {
    TAggregateWindow* window = OpenAggregation("10.0.0.0/24\n10.0.255.0/24");
    fixture.Click(window->findChild<QPushButton*>("BCover"));
    auto* label = window->findChild<QLabel*>("LCover");
    QTRY_VERIFY(label->text().contains(QStringLiteral("10.0.0.0/16")));
    // The cover holds 65,536 addresses and the two /24s 512 of them: 65,536 - 512 = 65,024 lie
    // outside the entries.
    QVERIFY2(label->text().contains(QStringLiteral("65\u202F024")), qPrintable(label->text()));
  }

 private:
  TAggregateWindow* OpenAggregation(const QString& entries) {
    fixture.ShowPage(fixture.form()->window->findChild<QWidget*>("TSPlan"));
    fixture.Click(fixture.form()->window->findChild<QPushButton*>("BAggregate"));
    auto* window = fixture.form()->window->findChild<TAggregateWindow*>("AggregateWindow");
    // QVERIFY leaves with a bare return, which a function returning a pointer cannot have; the
    // lambda gives it a void function to leave.
    [&] { QVERIFY(window && QTest::qWaitForWindowExposed(window)); }();
    auto* box = window->findChild<QPlainTextEdit*>("MemoEntries");
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    for (const QString& line : entries.split('\n', Qt::SkipEmptyParts)) {
      QTest::keyClicks(box, line);
      QTest::keyClick(box, Qt::Key_Return);
    }
    return window;
  }

  WindowFixture fixture;
};

QTEST_MAIN(FieldFormTest)
#include "field_form_tests.moc"
