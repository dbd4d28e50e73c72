// What a screen reader gets through Qt's accessibility: controls named by
// their captions, the list as a table of cells read from its rows, the bit
// roles as one text, the main window as a frame.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "WindowFixture.h"

namespace {

// Qt creates the interface and keeps it in its own cache, so the tests must not delete it.
QAccessibleInterface* Reading(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this slot before each test function, so text typed or rows selected in one test
  // do not reach the next, although the fixture is a single object.
  void init() { fixture.Open(); }
  void controlsAreNamedByTheirCaptions();
  void countListsAreNamedNotValued();
  void listIsATableReadFromItsRows();
  void bitRolesAreOneText();
  void mainWindowIsAFrame();

 private:
  WindowFixture fixture;
};

// No entry field, result field or list is named by the text it holds.
void AccessibilityTest::controlsAreNamedByTheirCaptions() {
  // Failures are gathered before the check, so one run names every control at fault.
  QStringList unnamed;
  for (QLineEdit* edit : fixture.form()->window->findChildren<QLineEdit*>()) {
    const QString name = Reading(edit)->text(QAccessible::Name);
    // An empty name always fails. A name equal to the text fails only when the field holds more
    // than blanks, since a blank field has no value to be mistaken for its name.
    if (name.isEmpty() || (!edit->text().trimmed().isEmpty() && name == edit->text()))
      unnamed << edit->objectName() + " « " + name + " »";
  }
  for (QComboBox* combo : fixture.form()->window->findChildren<QComboBox*>())
    if (Reading(combo)->text(QAccessible::Name) == combo->currentText()) unnamed << combo->objectName();
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

void AccessibilityTest::countListsAreNamedNotValued() {
  auto* hosts = fixture.form()->window->findChild<QComboBox*>("CBHost");
  auto* subnets = fixture.form()->window->findChild<QComboBox*>("CBSubnet");
  // The typed number must turn up as the value and leave the name alone.
  fixture.TypeInto(static_cast<TComboBox*>(subnets), "8388608");
  QCOMPARE(Reading(subnets)->text(QAccessible::Name), QString("Nombre de sous-réseaux requis"));
  QCOMPARE(Reading(subnets)->text(QAccessible::Value), QString("8388608"));
  QCOMPARE(Reading(subnets)->role(), QAccessible::ComboBox);
  QCOMPARE(Reading(hosts)->text(QAccessible::Name), QString("Nombre de machines requises par sous-réseau"));
}

void AccessibilityTest::listIsATableReadFromItsRows() {
  ListWindowView* list = fixture.list();
  list->window->ShowSubnetList(Address(10, 0, 0, 0), Address(MaskOfLength(31)), 1);
  QAccessibleInterface* view = Reading(list->LV);
  QCOMPARE(view->role(), QAccessible::Table);
  QAccessibleTableInterface* table = view->tableInterface();
  QVERIFY(table);
  QCOMPARE(table->rowCount(), 8388608);
  QCOMPARE(table->columnCount(), 4);
  QCOMPARE(table->columnDescription(2), QString("Adresses IP des machines"));

  // Each row covers two addresses, so row 6554022 starts 13108044 addresses after 10.0.0.0. That
  // is 200 * 65536 + 3 * 256 + 76, or 10.200.3.76. Rows count from 0 while the first column counts
  // from 1.
  QAccessibleInterface* cell = table->cellAt(6554022, 1);
  QVERIFY(cell && cell->tableCellInterface());
  QCOMPARE(cell->role(), QAccessible::Cell);
  QCOMPARE(cell->text(QAccessible::Name), QString("10.200.3.76"));
  QCOMPARE(table->cellAt(6554022, 0)->text(QAccessible::Name), QString("6554023"));
  QCOMPARE(table->cellAt(8388607, 3)->text(QAccessible::Name), QString("10.255.255.255"));
  // One row past the end gives no cell.
  QVERIFY(!table->cellAt(8388608, 0));
  const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
  QCOMPARE(headers.size(), 1);
  QCOMPARE(headers[0]->text(QAccessible::Name), QString("Adresse du sous-réseau"));
  QCOMPARE(cell->parent(), view);
  QCOMPARE(view->child(view->indexOfChild(cell)), cell);
  // The header line counts as a row of children, hence the one added.
  QCOMPARE(view->childCount(), (8388608 + 1) * 4);

  // The selection a user makes is the table's.
  fixture.inputAnswers = {"10.200.3.77"};
  list->window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  QTest::keyClick(list->window, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(list->LV, Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(table->selectedRowCount(), 2);
  QCOMPARE(table->selectedRows(), (QList<int>{6554022, 6554023}));
  QVERIFY(table->isRowSelected(6554023));
  // The cell was fetched before anything was selected: its state is read from the list when asked,
  // not stored.
  QVERIFY(cell->state().selected);
  // Changes the list's own selection, as the next line checks on the control itself.
  QVERIFY(table->unselectRow(6554022));
  QVERIFY(!list->LV->IsSelected(6554022));
  // A cell under the pointer, found from the point.
  const QRect shown = table->cellAt(list->LV->CurrentRow(), 1)->rect();
  QVERIFY(!shown.isEmpty());
  // rect and childAt both use screen coordinates, so the centre needs no conversion. Shift+Down
  // made 6554023 the current row, whose subnet starts two addresses after .76.
  QCOMPARE(view->childAt(shown.center().x(), shown.center().y())->text(QAccessible::Name), QString("10.200.3.78"));
}

void AccessibilityTest::bitRolesAreOneText() {
  QWidget* bevel = fixture.form()->window->findChild<QWidget*>("Bevel1");
  QAccessibleInterface* bar = Reading(bevel);
  // With no children, a reader gets the bar as a single item and its description as the whole
  // content.
  QCOMPARE(bar->childCount(), 0);
  QCOMPARE(bar->text(QAccessible::Name), QString("Rôle des bits"));
  // The start-up result: 192.168.10.10, class C, 16 subnets of /28.
  QCOMPARE(bar->text(QAccessible::Description),
           QString("octet 1\u00A0: 8 bits réseau\u202F; octet 2\u00A0: 8 bits réseau\u202F; "
                   "octet 3\u00A0: 8 bits réseau\u202F; octet 4\u00A0: 4 bits sous-réseau, 4 bits machine"));
  // Its labels are not read one by one from the group they stand in.
  QAccessibleInterface* group = Reading(fixture.form()->window->findChild<QWidget*>("GBResultSubnet"));
  for (int i = 0; i < group->childCount(); ++i) QVERIFY(group->child(i)->text(QAccessible::Name) != "r");
}

void AccessibilityTest::mainWindowIsAFrame() { QCOMPARE(Reading(fixture.form()->window)->role(), QAccessible::Window); }

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included here, after the
// class.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_tests.moc"
