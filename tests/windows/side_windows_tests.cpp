// The windows opened beside the main one (the list, the plan, the aggregation
// and its summary, the training), each opened by the user's clicks: placed clear of the
// window that opened it and on its screen, hidden by Escape, Ctrl+W and its
// own close command, and met by a screen reader as a window.
#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "WindowFixture.h"
#include "aggregatewindow/AggregateWindow.h"
#include "resultwindow/ResultWindow.h"

namespace {

// How far right and down of its opener a window opens.
const QPoint Offset(40, 40);

QString Describe(const QRect& rect) {
  return QString("%1,%2 %3x%4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height());
}

// Empty when the window's frame stands Offset right of and below its
// opener's, or, where it may stick out of the screen there, moved back
// against the screen's edge; else what is wrong.
QString PlacementFault(const QWidget* window, const QWidget* opener, bool mayStickOut) {
  const QRect screen = opener->screen()->availableGeometry();
  const QRect frame = window->frameGeometry();
  const QPoint wanted = opener->frameGeometry().topLeft() + Offset;
  const auto along = [mayStickOut](int at, int wantedAt, int farEdge, int screenEdge) {
    return at == wantedAt || (mayStickOut && at < wantedAt && farEdge == screenEdge);
  };
  const QString where = Describe(frame) + " beside " + Describe(opener->frameGeometry()) + " on " + Describe(screen);
  if (!screen.contains(frame)) return "off its screen: " + where;
  if (!along(frame.left(), wanted.x(), frame.right(), screen.right()) ||
      !along(frame.top(), wanted.y(), frame.bottom(), screen.bottom()))
    return "misplaced: " + where;
  return {};
}

}  // namespace

class SideWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture.Open(); }
  void cleanup() { fixture.Close(); }

  void windowOpensBesideItsOpener_data();
  void windowOpensBesideItsOpener();
  void escapeCtrlWAndItsCommandHideTheWindow_data();
  void escapeCtrlWAndItsCommandHideTheWindow();
  void screenReadersMeetAWindow_data();
  void screenReadersMeetAWindow();

 private:
  static void AddWindows() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"list", "plan", "aggregation", "summary", "training"})
      QTest::newRow(name) << QString(name);
  }
  template <class Control>
  Control* Find(const char* name) {
    return fixture.form()->window->findChild<Control*>(QString::fromLatin1(name));
  }
  TAggregateWindow* Aggregation() { return Find<TAggregateWindow>("AggregateWindow"); }
  QWidget* OpenerOf(const QString& window) {
    return window == "summary" ? static_cast<QWidget*>(Aggregation()) : fixture.form()->window;
  }
  // The window opened as a user opens it, shown and active.
  QWidget* Open(const QString& window);
  void OpenAggregation() {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    fixture.Click(Find<QPushButton>("BAggregate"));
  }

  WindowFixture fixture;
};

QWidget* SideWindowsTest::Open(const QString& window) {
  MainView* f = fixture.form();
  f->window->activateWindow();
  QWidget* opened = nullptr;
  if (window == "list") {
    fixture.ShowPage(f->TSSubnet);
    fixture.Click(f->BListSubnet);
    opened = fixture.list()->window;
  } else if (window == "plan") {
    fixture.ShowPage(Find<QWidget>("TSPlan"));
    auto* needs = Find<QPlainTextEdit>("MemoNeeds");
    QTest::mouseClick(needs->viewport(), Qt::LeftButton);
    QTest::keyClick(needs, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(needs, "LAN 5");
    fixture.Click(Find<QPushButton>("BPlan"));
    opened = Find<TResultWindow>("PlanWindow");
  } else if (window == "aggregation") {
    OpenAggregation();
    opened = Aggregation();
  } else if (window == "training") {
    fixture.ShowPage(f->TSConvert);
    fixture.Click(Find<QPushButton>("BTraining"));
    opened = Find<QWidget>("TrainingWindow");
  } else if (window == "summary") {
    OpenAggregation();
    auto* entries = Aggregation()->findChild<QPlainTextEdit*>("MemoEntries");
    QTest::keyClick(entries, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(entries, "10.0.0.0/24");
    fixture.Click(Aggregation()->findChild<QPushButton*>("BSummarize"));
    [&] { QTRY_VERIFY2(Aggregation()->SummaryWindow(), qPrintable(fixture.MessagesText())); }();
    opened = Aggregation()->SummaryWindow();
  }
  [&] {
    QVERIFY2(opened, qPrintable(fixture.MessagesText()));
    QTRY_VERIFY(opened->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), opened->window());
  }();
  return opened;
}

void SideWindowsTest::windowOpensBesideItsOpener_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<bool>("inTheCorner");  // the main window against the screen's bottom right corner
  for (const char* name : {"list", "plan", "aggregation", "summary", "training"}) {
    QTest::addRow("%s, main window at the top left", name) << QString(name) << false;
    QTest::addRow("%s, main window in the bottom right corner", name) << QString(name) << true;
  }
}

void SideWindowsTest::windowOpensBesideItsOpener() {
  QFETCH(QString, window);
  QFETCH(bool, inTheCorner);
  QWidget* main = fixture.form()->window;
  const QRect screen = main->screen()->availableGeometry();
  main->move(inTheCorner
                 ? screen.bottomRight() - QPoint(main->frameGeometry().width() - 1, main->frameGeometry().height() - 1)
                 : screen.topLeft());
  QWidget* opened = Open(window);
  if (QTest::currentTestFailed()) return;
  const QString fault = PlacementFault(opened, OpenerOf(window), inTheCorner);
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void SideWindowsTest::escapeCtrlWAndItsCommandHideTheWindow_data() { AddWindows(); }

// The keys reach the window where the user left the focus; the window comes
// back with the next opening.
void SideWindowsTest::escapeCtrlWAndItsCommandHideTheWindow() {
  QFETCH(QString, window);
  for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
    QWidget* opened = Open(window);
    if (QTest::currentTestFailed()) return;
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused->window() == opened);
    QTest::keyClick(focused, key.key(), key.keyboardModifiers());
    QVERIFY2(!opened->isVisible(), qPrintable(QKeySequence(key).toString()));
  }
  QWidget* opened = Open(window);
  if (QTest::currentTestFailed()) return;
  if (window == "aggregation" || window == "training") {
    auto* close = opened->findChild<QPushButton*>("BClose");
    QVERIFY(close && close->isVisible());
    QCOMPARE(close->text(), QString("&Fermer"));
    fixture.Click(close);
  } else {
    auto* item = opened->findChild<QAction*>(window == "list" ? "Exitthelist1" : "Close");
    QVERIFY(item);
    item->trigger();
  }
  QVERIFY(!opened->isVisible());
  QVERIFY(fixture.form()->window->isVisible());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void SideWindowsTest::screenReadersMeetAWindow_data() { AddWindows(); }

// A window, which AT-SPI lists as a frame, named by its title.
void SideWindowsTest::screenReadersMeetAWindow() {
  QFETCH(QString, window);
  QWidget* opened = Open(window);
  if (QTest::currentTestFailed()) return;
  QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(opened);
  QVERIFY(reading);
  QCOMPARE(reading->role(), QAccessible::Window);
  QCOMPARE(reading->text(QAccessible::Name), opened->windowTitle());
  QVERIFY(!opened->windowTitle().isEmpty());
}

QTEST_MAIN(SideWindowsTest)
#include "side_windows_tests.moc"
