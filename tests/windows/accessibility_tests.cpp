// What a screen reader gets through Qt's accessibility: controls named by
// their captions, the list as a table of cells read from its rows, the bit
// roles as one text, the main window as a frame.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "WindowFixture.h"
#include "address/value/Ip6Text.h"
#include "aggregatewindow/AggregateWindow.h"
#include "resultwindow/ResultWindow.h"

namespace {

QAccessibleInterface* Reading(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Every object a screen reader reaches from root, going down child by child.
void Reach(QAccessibleInterface* root, QSet<QObject*>& reached) {
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (!child || !child->object() || reached.contains(child->object())) continue;
    reached << child->object();
    Reach(child, reached);
  }
}

// Qt's warnings while a reader walks: each is a question left unanswered.
QStringList warnings;
void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) warnings << text;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture.Open(); }
  void cleanup() { fixture.Close(); }
  void controlsAreNamedByTheirCaptions();
  void ipv6FieldsAreNamedByTheirLabels();
  void hiddenControlsAreNotRead();
  void planNetworkFieldsAreReachedInEitherFamily();
  void countListsAreNamedNotValued();
  void countListsOfferTheirItems();
  void listIsATableReadFromItsRows();
  void listWindowReadsNoHiddenButton_data();
  void listWindowReadsNoHiddenButton();
  void summaryTableAnswersEveryIndexItAnnounces();
  void bitRolesAreOneText();
  void reservedBitsAreSaidReserved();
  void mainWindowIsAFrame();

 private:
  WindowFixture fixture;
};

// No entry field, result field or list is named by the text it holds.
void AccessibilityTest::controlsAreNamedByTheirCaptions() {
  QStringList unnamed;
  for (QLineEdit* edit : fixture.form()->window->findChildren<QLineEdit*>()) {
    const QString name = Reading(edit)->text(QAccessible::Name);
    if (name.isEmpty() || (!edit->text().trimmed().isEmpty() && name == edit->text()))
      unnamed << edit->objectName() + " « " + name + " »";
  }
  for (QComboBox* combo : fixture.form()->window->findChildren<QComboBox*>())
    if (Reading(combo)->text(QAccessible::Name) == combo->currentText()) unnamed << combo->objectName();
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

// A reader says each IPv6 field by its label as the tab shows it, colon
// aside, and reads the value, a wrapped one whole.
void AccessibilityTest::ipv6FieldsAreNamedByTheirLabels() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSIPv6);
  const std::pair<QWidget*, TLabel*> fields[] = {
      {f->EAddress6, f->LabelAddress6},
      {f->EExpanded6, f->LabelExpanded6},
      {f->ENetwork6, f->LabelNetwork6},
      {f->EFirst6, f->LabelFirst6},
      {f->ELast6, f->LabelLast6},
      {f->EAddresses6, f->LabelAddresses6},
      {f->ESubnets64, f->LabelSubnets64},
      {f->EInterfaceId6, f->LabelInterfaceId6},
      {f->EEmbeddedIpv4, f->LabelEmbeddedIpv4},
      {f->ESpace6, f->LabelSpace6},
      {f->EZone6, f->LabelZone6},
      {f->MESplit6, f->LabelSplit6},
  };
  QStringList names;
  for (const auto& [field, label] : fields) {
    QVERIFY2(label->Caption().endsWith(QStringLiteral("\u00A0:")), qPrintable(label->Caption()));
    QCOMPARE(Reading(field)->text(QAccessible::Name), label->Caption().chopped(2));
    names << Reading(field)->text(QAccessible::Name);
  }
  QCOMPARE(names, (QStringList{"Adresse IPv6", "Forme développée", "Réseau", "Première adresse", "Dernière adresse",
                               "Adresses", "Sous-réseaux /64", "Identifiant d'interface", "Adresse IPv4 incluse",
                               "Espace d'adressage", "Zone DNS inverse", "Découper en"}));
  QCOMPARE(Reading(f->EZone6)->text(QAccessible::Value), QString("0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"));
  QCOMPARE(Reading(f->EAddress6)->role(), QAccessible::EditableText);
}

// Our buttons that never show (« Calculate », « Convert »...) are not met by
// a reader walking any tab; every one shown still is.
void AccessibilityTest::hiddenControlsAreNotRead() {
  QWidget* window = fixture.form()->window;
  QSet<QObject*> reached;
  Reach(Reading(window), reached);
  QStringList hidden, missed;
  for (TButton* button : window->findChildren<TButton*>()) {
    const bool onPage = button->parentWidget() && !button->parentWidget()->isHidden();
    if (button->isHidden() && reached.contains(button)) hidden << button->objectName();
    if (!button->isHidden() && onPage && !reached.contains(button)) missed << button->objectName();
  }
  QVERIFY2(hidden.isEmpty(), qPrintable("read though hidden: " + hidden.join(", ")));
  QVERIFY2(missed.isEmpty(), qPrintable("shown but not read: " + missed.join(", ")));
  for (const char* name : {"BCalculateSubnet", "BCalculateNetwork", "BCovertIPC1", "BConvertSMC2", "Button1"})
    QVERIFY(window->findChild<TButton*>(name)->isHidden());
  // A container still answers for the children it lists, and names itself.
  QAccessibleInterface* group = Reading(window->findChild<QWidget*>("GBSMC"));
  QCOMPARE(group->role(), QAccessible::Grouping);
  QCOMPARE(group->text(QAccessible::Name), QString("Convertisseur de Masque de Sous-réseaux"));
  for (int i = 0; i < group->childCount(); ++i) QCOMPARE(group->indexOfChild(group->child(i)), i);
  QVERIFY(reached.contains(window->findChild<QWidget*>("MESMCN")));
}

// The plan tab's IPv6 network hides while the IPv4 one shows, and the other
// way round: whichever shows, a reader walking the tab meets it in its group.
void AccessibilityTest::planNetworkFieldsAreReachedInEitherFamily() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->window->findChild<QWidget*>("TSPlan"));
  for (QRadioButton* family : {static_cast<QRadioButton*>(f->RBPlan6), static_cast<QRadioButton*>(f->RBPlan4)}) {
    fixture.Click(family);
    QSet<QObject*> reached;
    Reach(Reading(f->window), reached);
    for (QWidget* field : std::initializer_list<QWidget*>{f->EPN6, f->MEPN1, f->MEPNN}) {
      QVERIFY2(reached.contains(field), qPrintable(field->objectName()));
      QAccessibleInterface* group = Reading(field->parentWidget());
      const int index = group->indexOfChild(Reading(field));
      QVERIFY2(index >= 0, qPrintable(field->objectName()));
      QCOMPARE(group->child(index)->object(), field);
      QCOMPARE(Reading(field)->state().invisible, !field->isVisible());
    }
  }
  QCOMPARE(Reading(f->EPN6)->text(QAccessible::Name), QString("Réseau IPv6"));
}

void AccessibilityTest::countListsAreNamedNotValued() {
  auto* hosts = fixture.form()->window->findChild<QComboBox*>("CBHost");
  auto* subnets = fixture.form()->window->findChild<QComboBox*>("CBSubnet");
  fixture.TypeInto(static_cast<TComboBox*>(subnets), "8388608");
  QCOMPARE(Reading(subnets)->text(QAccessible::Name), QString("Nombre de sous-réseaux requis"));
  QCOMPARE(Reading(subnets)->text(QAccessible::Value), QString("8388608"));
  QCOMPARE(Reading(subnets)->role(), QAccessible::ComboBox);
  QCOMPARE(Reading(hosts)->text(QAccessible::Name), QString("Nombre de machines requises par sous-réseau"));
}

// A reader finds the items of a count list under it, as Qt gives any combo
// box: the list first, then the text field; the caption stays the name.
void AccessibilityTest::countListsOfferTheirItems() {
  auto* hosts = fixture.form()->window->findChild<QComboBox*>("CBHost");
  QAccessibleInterface* combo = Reading(hosts);
  QCOMPARE(combo->childCount(), 2);
  QAccessibleInterface* list = combo->child(0);
  QVERIFY(list);
  QCOMPARE(list->role(), QAccessible::List);
  QVERIFY(hosts->count() > 2);
  QCOMPARE(list->childCount(), hosts->count());
  for (int i : {0, hosts->count() - 1}) QCOMPARE(list->child(i)->text(QAccessible::Name), hosts->itemText(i));
  QCOMPARE(combo->child(1)->object(), hosts->lineEdit());
  QCOMPARE(combo->indexOfChild(list), 0);
  QCOMPARE(combo->indexOfChild(combo->child(1)), 1);
  QCOMPARE(combo->text(QAccessible::Name), QString("Nombre de machines requises par sous-réseau"));
  // Its action opens the list, as the arrow does.
  QAccessibleActionInterface* actions = combo->actionInterface();
  QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  QTRY_VERIFY(hosts->view()->isVisible());
  hosts->hidePopup();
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

  QAccessibleInterface* cell = table->cellAt(6554022, 1);
  QVERIFY(cell && cell->tableCellInterface());
  QCOMPARE(cell->role(), QAccessible::Cell);
  QCOMPARE(cell->text(QAccessible::Name), QString("10.200.3.76"));
  QCOMPARE(table->cellAt(6554022, 0)->text(QAccessible::Name), QString("6554023"));
  QCOMPARE(table->cellAt(8388607, 3)->text(QAccessible::Name), QString("10.255.255.255"));
  QVERIFY(!table->cellAt(8388608, 0));
  const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
  QCOMPARE(headers.size(), 1);
  QCOMPARE(headers[0]->text(QAccessible::Name), QString("Adresse du sous-réseau"));
  QCOMPARE(cell->parent(), view);
  QCOMPARE(view->child(view->indexOfChild(cell)), cell);
  QCOMPARE(view->childCount(), 8388608 * 4);

  // The selection a user makes is the table's.
  fixture.inputAnswers = {"10.200.3.77"};
  list->window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(list->window));
  QTest::keyClick(list->window, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(list->LV, Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(table->selectedRowCount(), 2);
  QCOMPARE(table->selectedRows(), (QList<int>{6554022, 6554023}));
  QVERIFY(table->isRowSelected(6554023));
  QVERIFY(cell->state().selected);
  QVERIFY(table->unselectRow(6554022));
  QVERIFY(!list->LV->IsSelected(6554022));
  // A cell under the pointer, found from the point.
  const QRect shown = table->cellAt(list->LV->CurrentRow(), 1)->rect();
  QVERIFY(!shown.isEmpty());
  QCOMPARE(view->childAt(shown.center().x(), shown.center().y())->text(QAccessible::Name), QString("10.200.3.78"));
}

void AccessibilityTest::listWindowReadsNoHiddenButton_data() {
  QTest::addColumn<bool>("ipv6");
  QTest::newRow("IPv4 list") << false;
  QTest::newRow("IPv6 list") << true;
}

// The old form's buttons stay hidden, English captions and all: a reader
// walking the window meets its list, menu and status line, not them.
void AccessibilityTest::listWindowReadsNoHiddenButton() {
  QFETCH(bool, ipv6);
  ListWindowView* list = fixture.list();
  if (ipv6)
    list->window->ShowPrefixList(*ParsePrefix6("2001:db8::/32"), 48);
  else
    fixture.Click(fixture.form()->BListSubnet);
  QVERIFY(QTest::qWaitForWindowExposed(list->window));
  QSet<QObject*> reached;
  Reach(Reading(list->window), reached);
  QStringList read;
  for (QObject* object : reached)
    if (QAccessibleInterface* reading = Reading(object)) read << reading->text(QAccessible::Name);
  for (const QWidget* button : {static_cast<QWidget*>(list->BExit), static_cast<QWidget*>(list->BClip)}) {
    QVERIFY(button->isHidden());
    QVERIFY2(!reached.contains(const_cast<QWidget*>(button)), qPrintable(button->objectName()));
  }
  QVERIFY2(!read.contains("&Exit List") && !read.contains("Exit List") && !read.contains("Copy to Clipboard"),
           qPrintable(read.join(", ")));
  QVERIFY(reached.contains(list->LV));
  QVERIFY(reached.contains(list->RowCount));
  QCOMPARE(Reading(list->RowCount)->text(QAccessible::Name),
           ipv6 ? QString("65\u202F536 lignes") : QString("16 lignes"));
}

// A reader walking the summary's table asks for every child and every cell
// the table says it has, and for the row and column of each: each question
// gets its answer, without a warning (a reader's bridge once crashed on the
// last row's indexes).
void AccessibilityTest::summaryTableAnswersEveryIndexItAnnounces() {
  fixture.ShowPage(fixture.form()->window->findChild<QWidget*>("TSPlan"));
  fixture.Click(fixture.form()->window->findChild<QPushButton*>("BAggregate"));
  auto* window = fixture.form()->window->findChild<TAggregateWindow*>("AggregateWindow");
  QVERIFY(window && QTest::qWaitForWindowExposed(window));
  auto* box = window->findChild<QPlainTextEdit*>("MemoEntries");
  for (const QStringList& entries :
       {QStringList{"10.0.0.0/24", "10.0.1.0/24", "192.168.0.5", "172.16.0.0 - 172.16.0.9"},
        QStringList{"10.0.0.0/8"}}) {
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QString& line : entries) {
      QTest::keyClicks(box, line);
      QTest::keyClick(box, Qt::Key_Return);
    }
    fixture.Click(window->findChild<QPushButton*>("BSummarize"));
    QTRY_VERIFY(window->SummaryWindow() && window->SummaryWindow()->isVisible());
    QAccessibleInterface* view = Reading(window->SummaryWindow()->View());
    QAccessibleTableInterface* table = view->tableInterface();
    QTRY_COMPARE(table->rowCount(), window->SummaryWindow()->Table()->RowCount());
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(RecordWarning);
    QStringList unanswered;
    // A reader's bridge asks for child i as the cell at row i / columns,
    // column i % columns, straight from the table.
    for (int i = 0; i < view->childCount(); ++i) {
      QAccessibleInterface* child = view->child(i);
      QAccessibleInterface* cell = table->cellAt(i / table->columnCount(), i % table->columnCount());
      if (!child || cell != child || view->indexOfChild(child) != i || child->text(QAccessible::Name).isEmpty())
        unanswered << QStringLiteral("child %1").arg(i);
    }
    for (int column = 0; column < table->columnCount(); ++column) {
      const auto headers = table->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
      if (headers.size() != 1 || headers[0]->text(QAccessible::Name) != table->columnDescription(column))
        unanswered << QStringLiteral("header %1").arg(column);
    }
    for (int row = 0; row < table->rowCount(); ++row)
      for (int column = 0; column < table->columnCount(); ++column) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        if (!cell || cell->tableCellInterface()->rowIndex() != row ||
            cell->tableCellInterface()->columnIndex() != column)
          unanswered << QStringLiteral("cell %1, %2").arg(row).arg(column);
      }
    qInstallMessageHandler(before);
    QVERIFY2(unanswered.isEmpty(), qPrintable(unanswered.join(", ")));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join("\n")));
  }
}

void AccessibilityTest::bitRolesAreOneText() {
  QWidget* bevel = fixture.form()->window->findChild<QWidget*>("Bevel1");
  QAccessibleInterface* bar = Reading(bevel);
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

// 127 is of the reserved class: the row shows every bit "r", but none of them
// is a network bit.
void AccessibilityTest::reservedBitsAreSaidReserved() {
  MainView* f = fixture.form();
  fixture.TypeInto(f->ME1, "127");
  fixture.PressTab();
  QCOMPARE(f->ESC->Text(), QString("Réservée"));
  const QString octet = QStringLiteral("8 bits réservés");
  QCOMPARE(
      Reading(f->window->findChild<QWidget*>("Bevel1"))->text(QAccessible::Description),
      QStringLiteral("octet 1\u00A0: %1\u202F; octet 2\u00A0: %1\u202F; octet 3\u00A0: %1\u202F; octet 4\u00A0: %1")
          .arg(octet));
}

void AccessibilityTest::mainWindowIsAFrame() { QCOMPARE(Reading(fixture.form()->window)->role(), QAccessible::Window); }

QTEST_MAIN(AccessibilityTest)
#include "accessibility_tests.moc"
