// The two calculators driven as a user drives them (typing, leaving fields,
// clicking), and their propagation into each other and the converters.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMap>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "WindowFixture.h"
#include "forms/Translations.h"

namespace {

// Results of the mask tab in the order the tables below rely on: the class the address names, the
// class calculated with, four mask octets, the prefix (index 6), the number of subnets (7) and of
// hosts (8). The checks in maskCalculator read indexes 6 to 8, so a field inserted earlier shifts
// them.
QStringList MaskResults(const MainView* f) {
  return Texts({f->EDefaultSC, f->ESC, f->Emb1, f->Emb2, f->Emb3, f->Emb4, f->Emnb, f->ESubnet, f->EHost});
}

// Results of the subnet tab: four octets of the subnet address, four of the broadcast address,
// then the number of subnets (index 8), the usable hosts and the host's number. subnetCalculator
// finds "Réservée" at index 8, which ties that test to this order.
QStringList SubnetResults(const MainView* f) {
  return Texts({f->ENA1, f->ENA2, f->ENA3, f->ENA4, f->EBA1, f->EBA2, f->EBA3, f->EBA4, f->ENS, f->ENU, f->EHO});
}

// Joins the captions of the 32 bit labels into one string, so that a whole split is compared at
// once. For a class B address with /28 it gives 16 "r", 12 "s" and 4 "m": the class's bits, the
// subnet bits, the host bits.
QString Roles(const MainView* f) {
  QString roles;
  // The labels are counted from 1, as the bits of a prefix are; index 0 is left out.
  for (int n = 1; n <= 32; ++n) roles += f->LB[static_cast<std::size_t>(n)]->Caption();
  return roles;
}

// Writes the four texts without keys or a change of focus, so the caller still has to start the
// calculation by a click, Return or an exit handler. The index is not checked: texts must hold at
// least four entries.
void SetFields(const OctetFields& fields, const QStringList& texts) {
  for (int i = 0; i < 4; ++i) fields[static_cast<std::size_t>(i)]->SetText(texts[i]);
}

// Switches the button on with its own signals held back, so handlers connected to them do not run.
// Signals are simply let through again at the end, not put back to an earlier state, so a button
// blocked by the caller would come out unblocked.
void CheckQuietly(TRadioButton* radio) {
  radio->blockSignals(true);
  radio->setChecked(true);
  radio->blockSignals(false);
}

// The same class choice on both calculators, set without running anything,
// so that a push finds the other tab's button already on.
void SelectClassOnBothTabs(MainView* f, const QString& subnetButton, const QString& prefix) {
  // Pairs a button of the subnet tab with its counterpart on the mask tab. A name not listed
  // yields an empty string, and the lookup below would then no longer ask for a particular button;
  // a new class choice needs its pair here.
  const QMap<QString, QString> maskButton{
      {"RBD2", "RBDefault"}, {"RBA2", "RBClassA"}, {"RBB2", "RBClassB"}, {"RBC2", "RBClassC"}, {"RBS2", "RBSupernet"}};
  CheckQuietly(f->window->findChild<TRadioButton*>(subnetButton));
  CheckQuietly(f->window->findChild<TRadioButton*>(maskButton[subnetButton]));
  // The prefix is written whichever class is chosen. It has no effect on a row without supernet:
  // the forced class A row still counts its subnets from /8.
  f->MES2->SetText(prefix);
  f->MESupernet->SetText(prefix);
}

}  // namespace

// QTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and picks up its columns with QFETCH by name and
// type.
class CalculatorTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fixture.Open(); }

  void roadOfOneEvent();
  void maskCalculator_data();
  void maskCalculator();
  void maskCalculatorCountErrorsKeepTheBitRoles();
  void maskCheckRepairsSilently();
  void reservedAddressOnlyNamesTheClass();
  void countListsExcludeEachOther();
  void maskCalculationWithoutCheckWarns();
  void supernetWithoutDigitsIsRefused();
  void supernetLimitsAtBothEndsOnBothTabs_data();
  void supernetLimitsAtBothEndsOnBothTabs();
  void subnetCalculator_data();
  void subnetCalculator();
  void subnetCheckRepairsSilently();
  void subnetMaskErrors_data();
  void subnetMaskErrors();
  void subnetPushesIntoTheMaskTab();
  void forcedClassChainsThroughBothTabs();
  void supernetChoiceTravelsBetweenTabs();
  void nestedPushFromAForcedClassStaysConsistent();
  void countTypedKeyByKeyStaysAsTyped_data();
  void countTypedKeyByKeyStaysAsTyped();
  void typedCountEndsWithOneMaskInEveryTab();
  void supernetTypedAfterARefusalIsTheOneAnswered();
  void refusalReasonIsToldAndNamesTheAnswer();
  void refusalReasonStaysWithItsTab();
  void countRefusalNamesTheClassThatTakesIt();
  void resultRowsCopyAsOneValue_data();
  void resultRowsCopyAsOneValue();

 private:
  // QTest uses one CalculatorTest object for the whole run, so this member outlives the single
  // test. It gathers the message boxes and accessibility announcements; a test with several stages
  // clears them in between to compare one stage alone.
  WindowFixture fixture;
};

// Follows one typed octet from the mask tab through the subnet tab to the converters. The checks
// go in that order, so the first one to fail shows how far the value got.
void CalculatorTest::roadOfOneEvent() {
  MainView* f = fixture.form();
  fixture.TypeInto(f->ME1, "172");
  fixture.PressTab();
  // 172 makes the address class B with /16. The 14 hosts still asked for need 4 bits, since 2^4 -
  // 2 = 14, hence /28; the 12 bits between 16 and 28 make 4096 subnets.
  QCOMPARE(MaskResults(f), (QStringList{"Classe B", "Classe B", "255", "255", "255", "240", "/28", "4096", "14"}));
  QCOMPARE(Roles(f), QString(16, 'r') + QString(12, 's') + "mmmm");
  // Input octets are filled up with blanks to three characters, so 10 reads back as "10 ". The
  // result fields carry no such blanks, which is why the two kinds are compared with different
  // texts.
  QCOMPARE(Texts(f->SubnetAddressFields()), (QStringList{"172", "168", "10 ", "10 "}));
  QCOMPARE(Texts(f->SubnetMaskFields()), (QStringList{"255", "255", "255", "240"}));
  QVERIFY(f->RBD2->Checked());
  // In the last octet 10 and 240 have no bit in common, so the subnet ends in 0 and the broadcast
  // address in 15; the host's number is the 10 left over.
  QCOMPARE(SubnetResults(f), (QStringList{"172", "168", "10", "0", "172", "168", "10", "15", "4096", "14", "10"}));
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"172", "168", "10 ", "10 "}));
  // The address octet by octet in hexadecimal: 172 is AC, 168 is A8 and 10 is 0A.
  QCOMPARE(f->EIPCH->Text(), QString("ACA80A0A"));
  QCOMPARE(Texts(f->ConverterMaskFields()), (QStringList{"255", "255", "255", "240"}));
  QCOMPARE(f->MESMCN->Text(), QString("/28"));
  // The pushes into the other tabs must leave the focus where Tab put it, in the next octet.
  QVERIFY(f->ME2->hasFocus());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void CalculatorTest::maskCalculator_data() {
  QTest::addColumn<QStringList>("address");
  QTest::addColumn<QString>("classButton");
  QTest::addColumn<QString>("supernet");
  QTest::addColumn<QString>("hosts");
  QTest::addColumn<QString>("subnets");
  // In the order of MaskResults. The first row as an example: 5 subnets need 3 bits, class A's /8
  // becomes /11 with 8 subnets, and the 21 bits left give 2^21 - 2 = 2097150 hosts.
  QTest::addColumn<QStringList>("results");
  // Under the default choice this address counts as class A and the one below as class C, so the
  // two give different limits for the same count.
  const QStringList a10{"10", "1", "2", "3"};
  const QStringList start{"192", "168", "10", "10"};
  // clang-format off
  QTest::newRow("default class A, 5 subnets")  << a10                               << "RBDefault"  << ""    << ""            << "5"   << QStringList{"Classe A", "Classe A", "255", "224", "0", "0", "/11", "8", "2097150"};
  // The address still names class A, but the calculation starts from the forced /24: 28 - 24 = 4
  // bits, 16 subnets.
  QTest::newRow("forced class C, 14 hosts")    << a10                               << "RBClassC"   << ""    << "14"          << ""    << QStringList{"Classe A", "Classe C", "255", "255", "255", "240", "/28", "16", "14"};
  // Same mask as for class C, but counted from /20: 8 subnet bits, 256 subnets.
  QTest::newRow("supernet /20, 14 hosts")      << start                             << "RBSupernet" << "/20" << "14"          << ""    << QStringList{"Classe C", "Supernet /20", "255", "255", "255", "240", "/28", "256", "14"};
  // The most class C takes: 7 bits for 128 subnets reach /31, whose single host bit leaves 2^1 - 2
  // = 0 hosts.
  QTest::newRow("class C, 128 subnets")        << start                             << "RBDefault"  << ""    << ""            << "128" << QStringList{"Classe C", "Classe C", "255", "255", "255", "254", "/31", "128", "0"};
  // One more subnet would need an eighth bit and a /32. The refusal stands in the field of the
  // refused count; both class fields stay filled while mask, prefix and the other count go blank.
  QTest::newRow("class C, 129 subnets")        << start                             << "RBDefault"  << ""    << ""            << "129" << QStringList{"Classe C", "Classe C", "", "", "", "", "", "Nb de réseaux trop grand", ""};
  // 2^24 - 2 is what class A's 24 host bits hold, so the mask stays at /8 with a single subnet.
  // The next row asks for one host more and is refused.
  QTest::newRow("class A, most hosts")         << a10                               << "RBDefault"  << ""    << "16777214"    << ""    << QStringList{"Classe A", "Classe A", "255", "0", "0", "0", "/8", "1", "16777214"};
  QTest::newRow("class A, one host too many")  << a10                               << "RBDefault"  << ""    << "16777215"    << ""    << QStringList{"Classe A", "Classe A", "", "", "", "", "", "", "Nombre de machines trop grand"};
  // Zero is a valid count and gives the smallest network, /31 with no usable host; the negative
  // count below ends the same way.
  QTest::newRow("zero hosts")                  << start                             << "RBDefault"  << ""    << "0"           << ""    << QStringList{"Classe C", "Classe C", "255", "255", "255", "254", "/31", "128", "0"};
  QTest::newRow("negative hosts")              << start                             << "RBDefault"  << ""    << "-5"          << ""    << QStringList{"Classe C", "Classe C", "255", "255", "255", "254", "/31", "128", "0"};
  // Zero subnets are answered like one: no subnet bits, the class's own /24.
  QTest::newRow("zero subnets")                << start                             << "RBDefault"  << ""    << ""            << "0"   << QStringList{"Classe C", "Classe C", "255", "255", "255", "0", "/24", "1", "254"};
  QTest::newRow("hosts not a number")          << start                             << "RBDefault"  << ""    << "abc"         << ""    << QStringList{"Classe C", "Classe C", "", "", "", "", "", "", "Nombre de machines incorrect"};
  // Eleven digits do not fit a 32-bit integer, so the count is refused as incorrect and not as too
  // large. A trailing blank, in the next row, makes a count incorrect too.
  QTest::newRow("hosts overflow")              << start                             << "RBDefault"  << ""    << "99999999999" << ""    << QStringList{"Classe C", "Classe C", "", "", "", "", "", "", "Nombre de machines incorrect"};
  QTest::newRow("hosts with trailing blank")   << start                             << "RBDefault"  << ""    << "14 "         << ""    << QStringList{"Classe C", "Classe C", "", "", "", "", "", "", "Nombre de machines incorrect"};
  QTest::newRow("subnets not a number")        << start                             << "RBDefault"  << ""    << ""            << "x"   << QStringList{"Classe C", "Classe C", "", "", "", "", "", "Nb de ss-réseaux incorrect", ""};
  // Forcing a class gets a calculation out of a reserved address: the first field still says so,
  // while the second counts 2^(28-8) = 1048576 subnets from class A.
  QTest::newRow("forced class A on 127.0.0.1") << QStringList{"127", "0", "0", "1"} << "RBClassA"   << ""    << "14"          << ""    << QStringList{"Réservée", "Classe A", "255", "255", "255", "240", "/28", "1048576", "14"};
  // A supernet out of range leaves even the two class fields blank, unlike a refused count.
  QTest::newRow("supernet /5 refused")         << start                             << "RBSupernet" << "/5"  << "14"          << ""    << QStringList{"", "", "", "", "", "", "", "Supernet invalide", ""};
  QTest::newRow("address octet with a dot")    << QStringList{"1.2", "0", "0", "1"} << "RBDefault"  << ""    << "14"          << ""    << QStringList{"Classe A", "Classe A", "255", "255", "255", "240", "/28", "1048576", "14"};
  // clang-format on
}

// Sets up one row, starts a calculation and compares the nine fields, the kept result and, for
// three of the refusals, the hint. The address goes in before the counts, because typing a count
// may already calculate with it.
void CalculatorTest::maskCalculator() {
  QFETCH(QStringList, address);
  QFETCH(QString, classButton);
  QFETCH(QString, supernet);
  QFETCH(QString, hosts);
  QFETCH(QString, subnets);
  QFETCH(QStringList, results);
  MainView* f = fixture.form();
  SetFields(f->MaskAddressFields(), address);
  if (!supernet.isEmpty()) f->MESupernet->SetText(supernet);
  if (!subnets.isEmpty()) fixture.TypeInto(f->CBSubnet, subnets);
  if (!hosts.isEmpty()) fixture.TypeInto(f->CBHost, hosts);
  auto* radio = f->window->findChild<TRadioButton*>(classButton);
  // A button that is already on offers no change of class, so such a row calculates through the
  // handler for leaving ME1; the others calculate through the click that chooses their class.
  if (radio->Checked())
    f->ME1->OnExit();
  else
    fixture.Click(radio);
  QCOMPARE(MaskResults(f), results);
  // The prefix is filled in exactly the rows that end in a mask, so it tells a success from a
  // refusal without a column of its own.
  const bool success = !results[6].isEmpty();
  QCOMPARE(f->window->Kept().maskCalc.listReady, success);
  // Hints have no column and are picked by the refusal's text. The class and its maximum are
  // written out here, so a new row with the same refusal in another class needs its own
  // expectation.
  if (results[7] == "Nb de réseaux trop grand")
    QCOMPARE(Hint(f->ESubnet), QString("Le nombre maximum pour Classe C est 128 — choisissez «\u00A0Classe B\u00A0»"));
  if (results[8] == "Nombre de machines trop grand")
    QCOMPARE(Hint(f->EHost), QString("Le nombre maximum pour Classe A est 16777214"));
  if (results[7] == "Supernet invalide") QCOMPARE(Hint(f->ESubnet), QString("La valeure doit être entre 8 et 31"));
  // Entries 2 to 5 are the four mask octets; joined by dots they must equal the mask the window
  // keeps.
  if (success) QCOMPARE(ToString(f->window->Kept().maskCalc.mask), (results.mid(2, 4).join('.')).toStdString());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// A count that cannot be read changes the texts but neither the bit labels nor the kept mask.
// listReady turning false is what marks that mask as no longer belonging to what is shown.
void CalculatorTest::maskCalculatorCountErrorsKeepTheBitRoles() {
  MainView* f = fixture.form();
  const QString before = Roles(f);
  fixture.TypeInto(f->CBHost, "abc");
  QCOMPARE(Roles(f), before);
  QCOMPARE(f->EHost->Text(), QString("Nombre de machines incorrect"));
  QCOMPARE(Hint(f->EHost), QString("Nombre de machines incorrect.\rSélectionner à partir de la liste ou entrer un "
                                   "nombre entier valide."));
  QVERIFY(!f->window->Kept().maskCalc.listReady);
  QCOMPARE(ToString(f->window->Kept().maskCalc.mask), std::string("255.255.255.240"));  // the kept result stays
  // A good count after the refusal has to undo all of it: 30 hosts take 5 bits, so /27, with the
  // hint gone and the result ready again.
  fixture.TypeInto(f->CBHost, "30");
  QCOMPARE(f->Emnb->Text(), QString("/27"));
  QVERIFY(Hint(f->EHost).isEmpty());
  QVERIFY(f->window->Kept().maskCalc.listReady);
}

void CalculatorTest::maskCheckRepairsSilently() {
  MainView* f = fixture.form();
  fixture.TypeInto(f->ME1, "300");
  fixture.PressTab();
  QCOMPARE(f->ME1->Text(), QString("0  "));
  QCOMPARE(MaskResults(f), QStringList(9, ""));
  QVERIFY(!f->window->Kept().maskCalc.listReady);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  fixture.PressTab();  // leaving ME2 calculates with the repaired octet
  QCOMPARE(f->EDefaultSC->Text(), QString("Classe A"));
  QCOMPARE(Texts(f->MaskAddressFields()), (QStringList{"0  ", "168", "10 ", "10 "}));
  fixture.TypeInto(f->ME3, "abc");
  fixture.PressTab();
  QCOMPARE(f->ME3->Text(), QString("0  "));
}

// Under the default class a reserved address is named in both class fields and goes no further: no
// mask, 32 bits shown as "r" in one colour, and no push to the other tabs.
void CalculatorTest::reservedAddressOnlyNamesTheClass() {
  MainView* f = fixture.form();
  // Taken before typing, so that the comparison at the end can tell "not pushed" from "pushed and
  // blanked".
  const QStringList subnetBefore = SubnetResults(f);
  fixture.TypeInto(f->ME1, "127");
  fixture.PressTab();
  QCOMPARE(MaskResults(f), (QStringList{"Réservée", "Réservée", "", "", "", "", "", "", ""}));
  QCOMPARE(Roles(f), QString(32, 'r'));
  for (int n = 1; n <= 32; ++n) QCOMPARE(f->LB[static_cast<std::size_t>(n)]->FontColor(), QColor::fromRgb(clFuchsia));
  QVERIFY(!f->window->Kept().maskCalc.listReady);
  QCOMPARE(SubnetResults(f), subnetBefore);  // nothing pushed
  // The converters still hold the first octet of the start address, not 127.
  QCOMPARE(f->MEIP1->Text(), QString("192"));
}

// Only one of the two counts drives the mask. Typing into one list empties the other, and
// countKind records which of them is in charge for later calculations.
void CalculatorTest::countListsExcludeEachOther() {
  MainView* f = fixture.form();
  fixture.TypeInto(f->CBSubnet, "8");
  QCOMPARE(f->CBHost->Text(), QString(""));
  QVERIFY(f->window->Kept().countKind == RequestKind::Subnets);
  // 8 subnets take 3 bits from class C's /24.
  QCOMPARE(f->Emnb->Text(), QString("/27"));
  QCOMPARE(f->ESubnet->Text(), QString("8"));
  // With both lists empty there is nothing to ask: the results go blank without a message, unlike
  // the button in maskCalculationWithoutCheckWarns, which warns.
  fixture.TypeInto(f->CBSubnet, "");
  QCOMPARE(MaskResults(f), QStringList(9, ""));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  f->CBHost->setCurrentIndex(4);  // the user picks "62"
  // QComboBox sends activated for a user's choice, not for setCurrentIndex, so the test emits it
  // itself. 62 hosts are 2^6 - 2, hence /26.
  emit f->CBHost->activated(4);
  QVERIFY(f->window->Kept().countKind == RequestKind::Hosts);
  QCOMPARE(f->Emnb->Text(), QString("/26"));
}

// Calls the button's handler directly, with no field left beforehand, so the silent repair has not
// run. The calculation then meets the bad input itself, shows one message and moves the focus to
// the field at fault.
void CalculatorTest::maskCalculationWithoutCheckWarns() {
  MainView* f = fixture.form();
  f->PC->tabBar()->setFocus();  // no field of the tab is left by the focus request
  f->CBHost->SetText({});
  f->BCalculateSubnet->OnClick();
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, QString("Sélectionner un nombre de machines ou de sous-réseaux."));
  QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtWarning);
  QVERIFY(f->CBHost->hasFocus());
  QVERIFY(f->window->Kept().maskCalc.listReady);  // the message stops leave the kept result

  // With a count back in place, the octet is all that is left to complain about.
  f->CBHost->SetText("14");
  f->ME3->SetText("x");
  fixture.messages.clear();
  f->PC->tabBar()->setFocus();
  f->BCalculateSubnet->OnClick();
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text,
           QString("Le format de l'adresse IP est incorrect.\rEntrer un nombre entre 0 et 255."));
  QVERIFY(f->ME3->hasFocus());
  // The text is left as typed for the user to correct, whereas leaving the field would have
  // replaced it by 0.
  QCOMPARE(f->ME3->Text(), QString("x  "));
  fixture.messages.clear();
}

// A slash without a number is refused like a prefix out of range, with the same text and hint. The
// mask tab shows it in ESubnet, the subnet tab in ENU, and no message box appears on either.
void CalculatorTest::supernetWithoutDigitsIsRefused() {
  MainView* f = fixture.form();
  // Chosen without signals, so the button's handler below is what calculates and not the choice of
  // the class.
  CheckQuietly(f->RBSupernet);
  f->MESupernet->SetText("/");
  f->BCalculateSubnet->OnClick();
  QCOMPARE(f->ESubnet->Text(), QString("Supernet invalide"));
  QCOMPARE(Hint(f->ESubnet), QString("La valeure doit être entre 8 et 31"));
  QVERIFY(!f->window->Kept().maskCalc.listReady);
  f->MESupernet->SetText("/40");
  f->BCalculateSubnet->OnClick();
  QCOMPARE(f->ESubnet->Text(), QString("Supernet invalide"));

  CheckQuietly(f->RBS2);
  f->MES2->SetText("/");
  f->BCalculateNetwork->OnClick();
  QCOMPARE(f->ENU->Text(), QString("Supernet invalide"));
  QCOMPARE(Hint(f->ENU), QString("La valeure doit être entre 8 et 31"));
  QVERIFY(!f->window->Kept().subnetCalc.listReady);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void CalculatorTest::subnetCalculator_data() {
  QTest::addColumn<QStringList>("address");
  QTest::addColumn<QString>("classButton");
  QTest::addColumn<QString>("mask");  // dotted, or a prefix from "/"
  // In the order of SubnetResults. Where the address is the subnet's first or last, a text takes
  // the place of the host's number.
  QTest::addColumn<QStringList>("results");
  // clang-format off
  QTest::newRow("start values")       << QStringList{"192", "168", "10", "10"} << "RBD2" << "255.255.255.240" << QStringList{"192", "168", "10", "0", "192", "168", "10", "15", "16", "14", "10"};
  // The host's number is read across the three host octets: 1 * 65536 + 2 * 256 + 3 = 66051.
  QTest::newRow("prefix /8")          << QStringList{"10", "1", "2", "3"}      << "RBD2" << "/8"              << QStringList{"10", "0", "0", "0", "10", "255", "255", "255", "1", "16777214", "66051"};
  QTest::newRow("broadcast host")     << QStringList{"172", "16", "5", "255"}  << "RBD2" << "255.255.255.0"   << QStringList{"172", "16", "5", "0", "172", "16", "5", "255", "256", "254", "Adr de broadcast"};
  QTest::newRow("subnet host")        << QStringList{"172", "16", "5", "0"}    << "RBD2" << "255.255.255.0"   << QStringList{"172", "16", "5", "0", "172", "16", "5", "255", "256", "254", "Adr de ss-réseau"};
  // A /31 has two addresses, the subnet's and the broadcast one, so an address in it can be no
  // usable host: the odd one is the broadcast, the even one the subnet.
  QTest::newRow("/31 odd")            << QStringList{"192", "168", "1", "1"}   << "RBD2" << "255.255.255.254" << QStringList{"192", "168", "1", "0", "192", "168", "1", "1", "128", "0", "Adr de broadcast"};
  QTest::newRow("/31 even")           << QStringList{"192", "168", "1", "0"}   << "RBD2" << "255.255.255.254" << QStringList{"192", "168", "1", "0", "192", "168", "1", "1", "128", "0", "Adr de ss-réseau"};
  // The same subnet as in the first row; only the number of subnets changes, to 2^(28-8), since it
  // is counted from class A's /8.
  QTest::newRow("forced class A")     << QStringList{"192", "168", "10", "10"} << "RBA2" << "255.255.255.240" << QStringList{"192", "168", "10", "0", "192", "168", "10", "15", "1048576", "14", "10"};
  QTest::newRow("supernet /20")       << QStringList{"192", "168", "10", "10"} << "RBS2" << "255.255.252.0"   << QStringList{"192", "168", "8", "0", "192", "168", "11", "255", "4", "1022", "522"};
  // Reserved addresses leave the fields blank but for the word in the place of the number of
  // subnets.
  QTest::newRow("reserved 127")       << QStringList{"127", "0", "0", "1"}     << "RBD2" << "255.255.255.0"   << QStringList{"", "", "", "", "", "", "", "", "Réservée", "", ""};
  QTest::newRow("reserved 230")       << QStringList{"230", "1", "1", "1"}     << "RBD2" << "255.255.255.0"   << QStringList{"", "", "", "", "", "", "", "", "Réservée", "", ""};
  // With a forced class the same 127 is calculated like another address: /16 in class A gives 2^8
  // = 256 subnets.
  QTest::newRow("127 forced class A") << QStringList{"127", "0", "0", "1"}     << "RBA2" << "255.255.0.0"     << QStringList{"127", "0", "0", "0", "127", "0", "255", "255", "256", "65534", "1"};
  // clang-format on
}

// Places address and class without starting anything, enters the mask as a prefix or as octets,
// and calculates with Return. A result must also reach the mask tab and the converters; a reserved
// address stops before that.
void CalculatorTest::subnetCalculator() {
  QFETCH(QStringList, address);
  QFETCH(QString, classButton);
  QFETCH(QString, mask);
  QFETCH(QStringList, results);
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  SetFields(f->SubnetAddressFields(), address);
  SelectClassOnBothTabs(f, classButton, "/20");
  if (mask.startsWith('/')) {
    // The field shows its own slash, so only the digits are typed.
    fixture.TypeInto(f->MEIMN, mask.mid(1));
    fixture.Key(f->MEIMN, Qt::Key_Return);
  } else {
    SetFields(f->SubnetMaskFields(), mask.split('.'));
    // Retypes the octet it already holds: the Return that calculates then comes from a field the
    // user has edited.
    fixture.TypeInto(f->MEIP4, address[3]);
    fixture.Key(f->MEIP4, Qt::Key_Return);
  }
  QCOMPARE(SubnetResults(f), results);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  if (results[8] == "Réservée") {
    QVERIFY(!f->window->Kept().subnetCalc.listReady);
    // There is no result to compare further, and the checks below expect one.
    return;
  }
  QVERIFY(f->window->Kept().subnetCalc.listReady);
  QCOMPARE(ToString(f->window->Kept().subnetCalc.address), address.join('.').toStdString());
  // The two forms of the mask follow each other: a typed prefix fills the four octets and, in the
  // next check, typed octets fill the prefix.
  if (mask == "/8") QCOMPARE(Texts(f->SubnetMaskFields()), (QStringList{"255", "0  ", "0  ", "0  "}));
  if (mask == "255.255.255.240") QCOMPARE(f->MEIMN->Text(), QString("/28"));
  // The mask tab and the converters now describe the same address.
  QCOMPARE(Texts(f->MaskAddressFields()), Texts(f->SubnetAddressFields()));
  QCOMPARE(Texts(f->ConverterAddressFields()), Texts(f->SubnetAddressFields()));
}

// Repairs on the subnet tab depend on the field: a bad address octet becomes 0, an unreadable
// second mask octet 255, a blank last one 0.
void CalculatorTest::subnetCheckRepairsSilently() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIP2, "300");
  fixture.PressTab();
  QCOMPARE(f->MEIP2->Text(), QString("0  "));
  QCOMPARE(SubnetResults(f), QStringList(11, ""));
  QVERIFY(!f->window->Kept().subnetCalc.listReady);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));

  fixture.TypeInto(f->MEIM2, "abc");
  fixture.TypeInto(f->MEIM4, "");  // leaving MEIM2 for MEIM4 repaired MEIM2
  QCOMPARE(f->MEIM2->Text(), QString("255"));
  fixture.PressTab();  // a blank MEIM4 becomes 0 and the calculation runs
  QCOMPARE(f->MEIM4->Text(), QString("0  "));
  QCOMPARE(f->ENU->Text(), QString("254"));
  QVERIFY(f->window->Kept().subnetCalc.listReady);

  fixture.TypeInto(f->MEIMN, "");
  fixture.PressTab();  // a blank prefix: results empty, nothing else
  QCOMPARE(SubnetResults(f), QStringList(11, ""));
  // A blank prefix empties the display but does not count as a refusal: the result calculated
  // before stays ready.
  QVERIFY(f->window->Kept().subnetCalc.listReady);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void CalculatorTest::supernetLimitsAtBothEndsOnBothTabs_data() {
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<bool>("taken");
  // Pairs each limit with its neighbour outside: 8 and 31 are taken, 7 and 32 refused.
  for (const auto& [prefix, taken] : {std::pair{"7", false}, {"8", true}, {"31", true}, {"32", false}})
    QTest::newRow(prefix) << QString(prefix) << taken;
}

// Each calculator's own check takes the supernet's limits and refuses one
// past either, typed and left as a user does; a /31 mask and one subnet give
// a result for every prefix taken.
void CalculatorTest::supernetLimitsAtBothEndsOnBothTabs() {
  QFETCH(QString, prefix);
  QFETCH(bool, taken);
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  // /31 is the longest mask the tab takes, so it lies within each supernet tried, even /31 itself.
  // It leaves no usable host, which is why a taken prefix shows "0".
  SetFields(f->SubnetMaskFields(), {"255", "255", "255", "254"});
  // The click also enables MES2, which takes input only while the supernet is chosen.
  fixture.Click(f->RBS2);
  fixture.TypeInto(f->MES2, prefix);
  fixture.PressTab();
  QCOMPARE(f->ENU->Text(), taken ? QString("0") : QString("Supernet invalide"));
  QCOMPARE(f->window->Kept().subnetCalc.listReady, taken);

  fixture.ShowPage(f->TSSubnet);
  fixture.Click(f->RBSupernet);
  // One subnet needs no bits, so the mask equals the prefix and fits up to /31. The 14 hosts of
  // the start state need a /28 and would be refused for /31.
  fixture.TypeInto(f->CBSubnet, "1");
  fixture.TypeInto(f->MESupernet, prefix);
  fixture.PressTab();
  QCOMPARE(f->ESubnet->Text(), taken ? QString("1") : QString("Supernet invalide"));
  QCOMPARE(f->window->Kept().maskCalc.listReady, taken);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void CalculatorTest::subnetMaskErrors_data() {
  QTest::addColumn<QString>("mask");
  QTest::addColumn<QString>("classButton");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("hint");
  QTest::addColumn<bool>("listReady");
  const QString firstOctet =
      "Le format du masque est incorrect. Le premier octet doit être 128, 192, 224, 240, 248, 252 ou 255.";
  // clang-format off
  QTest::newRow("not contiguous")       << "255.0.255.0"     << "RBD2" << "Masque invalide"   << "Le masque n'est pas contigüe"                                   << false;
  QTest::newRow("first octet 0")        << "0.255.255.0"     << "RBD2" << "Masque incorrect"  << firstOctet                                                       << false;
  QTest::newRow("all ones")             << "255.255.255.255" << "RBD2" << "Masque incorrect"  << firstOctet                                                       << true;
  QTest::newRow("shorter than class C") << "255.255.0.0"     << "RBC2" << "Masque invalide"   << "Le nombre minimum pour Classe C est /24 — choisissez «\u00A0Classe B\u00A0»" << false;
  // Prefixes have a hint of their own with the range 8 to 31, and a value past either end gets the
  // same one.
  QTest::newRow("prefix 7")             << "/7"              << "RBD2" << "Masque incorrect"  << "Le format du masque est incorrect. Il doit être entre 8 et 31." << false;
  QTest::newRow("prefix 40")            << "/40"             << "RBD2" << "Masque incorrect"  << "Le format du masque est incorrect. Il doit être entre 8 et 31." << false;
  // The mask itself is good here; it is the supernet /7 that is refused, with the supernet's text
  // and hint.
  QTest::newRow("supernet /7")          << "255.255.255.0"   << "RBS2" << "Supernet invalide" << "La valeure doit être entre 8 et 31"                             << false;
  // clang-format on
}

void CalculatorTest::subnetMaskErrors() {
  QFETCH(QString, mask);
  QFETCH(QString, classButton);
  QFETCH(QString, text);
  QFETCH(QString, hint);
  QFETCH(bool, listReady);
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  SetFields(f->SubnetAddressFields(), {"10", "0", "0", "1"});
  // The /7 goes into both tabs for each row but matters only where RBS2 is chosen.
  SelectClassOnBothTabs(f, classButton, "/7");
  if (mask.startsWith('/')) {
    fixture.TypeInto(f->MEIMN, mask.mid(1));
    fixture.Key(f->MEIMN, Qt::Key_Return);
  } else {
    SetFields(f->SubnetMaskFields(), mask.split('.'));
    fixture.Key(f->MEIM4, Qt::Key_Return);
  }
  QCOMPARE(f->ENU->Text(), text);
  QCOMPARE(Hint(f->ENU), hint);
  QCOMPARE(f->window->Kept().subnetCalc.listReady, listReady);
  QCOMPARE(f->ENS->Text(), QString(""));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// A subnet calculation answers the mask tab in the count in charge there. First that is the number
// of hosts, so /24 arrives as 254 in CBHost.
void CalculatorTest::subnetPushesIntoTheMaskTab() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIM4, "0");
  fixture.Key(f->MEIM4, Qt::Key_Return);
  QCOMPARE(f->CBHost->Text(), QString("254"));
  QCOMPARE(f->Emnb->Text(), QString("/24"));
  QVERIFY(f->window->Kept().countKind == RequestKind::Hosts);
  QCOMPARE(Texts(f->ConverterMaskFields()), (QStringList{"255", "255", "255", "0  "}));
  QCOMPARE(f->MESMCN->Text(), QString("/24"));

  fixture.ShowPage(f->TSSubnet);
  // Typing here puts the number of subnets in charge. The /29 that follows therefore arrives as
  // 2^(29-24) = 32 in CBSubnet, and CBHost stays empty.
  fixture.TypeInto(f->CBSubnet, "4");
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIMN, "29");
  fixture.Key(f->MEIMN, Qt::Key_Return);
  QCOMPARE(f->CBSubnet->Text(), QString("32"));
  QCOMPARE(f->CBHost->Text(), QString(""));
  QCOMPARE(f->Emnb->Text(), QString("/29"));
  QCOMPARE(Texts(f->SubnetMaskFields()), (QStringList{"255", "255", "255", "248"}));
  QCOMPARE(Roles(f), QString(24, 'r') + "sssss" + "mmm");
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// A class forced on one tab switches the other tab's button too, in both directions. The /28
// stays, so only the split moves: 28 - 8 = 20 subnet bits for class A, 28 - 16 = 12 for class B.
void CalculatorTest::forcedClassChainsThroughBothTabs() {
  MainView* f = fixture.form();
  fixture.Click(f->RBClassA);
  QVERIFY(f->RBA2->Checked());
  QCOMPARE(f->ESC->Text(), QString("Classe A"));
  QCOMPARE(f->ENS->Text(), QString("1048576"));
  QCOMPARE(Roles(f), QString(8, 'r') + QString(20, 's') + "mmmm");

  fixture.ShowPage(f->TSNetwork);
  fixture.Click(f->RBB2);  // pushes RBClassB on, whose click recalculates with propagation
  QVERIFY(f->RBClassB->Checked());
  QCOMPARE(f->ESC->Text(), QString("Classe B"));
  QCOMPARE(f->ENS->Text(), QString("4096"));
  QCOMPARE(f->ESubnet->Text(), QString("4096"));
  QVERIFY(!f->MESupernet->isEnabled());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void CalculatorTest::supernetChoiceTravelsBetweenTabs() {
  MainView* f = fixture.form();
  // Written before the click, so the calculation the click starts already finds /20.
  f->MESupernet->SetText("/20");
  fixture.Click(f->RBSupernet);
  QVERIFY(f->MESupernet->isEnabled());
  QCOMPARE(f->ESC->Text(), QString("Supernet /20"));
  QVERIFY(f->RBS2->Checked());
  QVERIFY(f->MES2->isEnabled());
  QCOMPARE(f->MES2->Text(), QString("/20"));
  // Both tabs count from the same prefix: 2^(28-20) = 256. Back on the default class it is
  // 2^(28-24) = 16.
  QCOMPARE(f->ENS->Text(), QString("256"));
  fixture.Click(f->RBDefault);
  QVERIFY(!f->MESupernet->isEnabled());
  QVERIFY(f->RBD2->Checked());
  QVERIFY(!f->MES2->isEnabled());
  QCOMPARE(f->ENS->Text(), QString("16"));
}

// Found by the session fuzzer: with the subnet count driving the mask tab,
// forcing class A on the subnet tab pushes "Classe A" into the mask tab, whose
// click runs its own calculation there and then. The subnet tab keeps the /24
// its fields show, and every tab ends describing that /24 in class A.
void CalculatorTest::nestedPushFromAForcedClassStaysConsistent() {
  MainView* f = fixture.form();
  f->CBSubnet->setCurrentIndex(16);
  // The signal stands for the user's choice, as in countListsExcludeEachOther. 65536 subnets need
  // 16 bits, where class C has room for 7 up to /31.
  emit f->CBSubnet->activated(16);  // 65536 subnets: too many for class C
  QCOMPARE(f->ESubnet->Text(), QString("Nb de réseaux trop grand"));
  fixture.ShowPage(f->TSNetwork);
  // Left blank on purpose: the click below takes the focus away, the blank octet becomes 0 and the
  // mask 255.255.255.0.
  fixture.TypeInto(f->MEIM4, "");
  fixture.Click(f->RBA2);
  QVERIFY(f->RBClassA->Checked());
  QCOMPARE(f->MEIMN->Text(), QString("/24"));
  QCOMPARE(Texts(f->SubnetMaskFields()), (QStringList{"255", "255", "255", "0  "}));
  // In class A the /24 leaves 24 - 8 = 16 subnet bits, exactly the 65536 still asked for on the
  // mask tab, so both tabs can agree.
  QCOMPARE(SubnetResults(f), (QStringList{"192", "168", "10", "0", "192", "168", "10", "255", "65536", "254", "10"}));
  QCOMPARE(f->CBSubnet->Text(), QString("65536"));
  QCOMPARE(f->Emnb->Text(), QString("/24"));
  QCOMPARE(f->ESC->Text(), QString("Classe A"));
  QCOMPARE(Texts(f->ConverterMaskFields()), (QStringList{"255", "255", "255", "0  "}));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// Each row first gets a count refused in one list, then changes the class and types into the other
// list. An empty classBefore leaves the default class in place for the first count.
void CalculatorTest::countTypedKeyByKeyStaysAsTyped_data() {
  QTest::addColumn<QString>("classBefore");
  QTest::addColumn<QString>("firstList");
  QTest::addColumn<QString>("firstCount");
  QTest::addColumn<QString>("classButton");
  QTest::addColumn<QString>("typedList");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("results");  // mask, prefix, subnets, hosts
  // clang-format off
  QTest::newRow("hosts after too many subnets") << "" << "CBSubnet" << "999" << "RBClassC" << "CBHost" << "14"
      << QStringList{"255.255.255.240", "/28", "16", "14"};
  // 300 hosts exceed class C's 254. Then 50 subnets take 6 bits, which gives 64 subnets, /30 and 2
  // hosts; the list must still read 50 and not 64.
  QTest::newRow("subnets after too many hosts") << "RBClassC" << "CBHost" << "300" << "RBDefault" << "CBSubnet" << "50"
      << QStringList{"255.255.255.252", "/30", "64", "2"};
  // clang-format on
}

// Each key of a count starts a calculation whose pushes may come back into
// the mask tab through a radio button's click; the list being typed in keeps
// what the user typed.
void CalculatorTest::countTypedKeyByKeyStaysAsTyped() {
  QFETCH(QString, classBefore);
  QFETCH(QString, firstList);
  QFETCH(QString, firstCount);
  QFETCH(QString, classButton);
  QFETCH(QString, typedList);
  QFETCH(QString, typed);
  QFETCH(QStringList, results);
  MainView* f = fixture.form();
  if (!classBefore.isEmpty()) fixture.Click(f->window->findChild<TRadioButton*>(classBefore));
  fixture.TypeInto(f->window->findChild<TComboBox*>(firstList), firstCount);
  fixture.Click(f->window->findChild<TRadioButton*>(classButton));
  auto* list = f->window->findChild<TComboBox*>(typedList);
  // Emptied first, so that the keys below build the number from nothing.
  fixture.TypeInto(list, "");
  for (int i = 0; i < typed.size(); ++i) {
    // One key at a time, compared after each. Typing "5" already calculates 8 subnets; were that 8
    // written back into the list, the next key would make "80" instead of "50".
    QTest::keyClick(list->lineEdit(), typed[i].toLatin1());
    QCOMPARE(list->Text(), typed.left(i + 1));
  }
  // The count refused earlier must not come back with a push.
  QCOMPARE(f->window->findChild<TComboBox*>(firstList)->Text(), QString());
  QCOMPARE((QStringList{Texts({f->Emb1, f->Emb2, f->Emb3, f->Emb4}).join('.'), f->Emnb->Text(), f->ESubnet->Text(),
                        f->EHost->Text()}),
           results);
  // The last two expected values, subnets and hosts, must also stand on the subnet tab.
  QCOMPARE(Texts({f->ENS, f->ENU}), results.mid(2));
  // Blanks that fill up short octets are taken out, so "0  " compares as "0".
  QCOMPARE(Texts(f->SubnetMaskFields()).join('.').remove(' '), results[0]);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// Found by the session fuzzer: the count's calculation pushes the supernet
// choice into the subnet tab, whose prefix field held another prefix. The
// subnet tab takes the prefix pushed with it, and every tab ends with the
// typed count on the mask tab's own /24, the list holding what was typed.
void CalculatorTest::typedCountEndsWithOneMaskInEveryTab() {
  MainView* f = fixture.form();
  fixture.Click(f->RBSupernet);  // both tabs on supernet /24
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIM2, "253");  // not contiguous: the subnet tab refuses, pushes nothing
  // Leaves the two tabs with different prefixes: 9 here, /24 on the mask tab. The mask refused
  // here keeps the change from being pushed.
  fixture.TypeInto(f->MES2, "9");
  fixture.Click(f->RBD2);
  QCOMPARE(f->ENU->Text(), QString("Masque invalide"));
  fixture.ShowPage(f->TSSubnet);
  QVERIFY(f->RBSupernet->Checked());
  QCOMPARE(f->MESupernet->Text(), QString("/24"));

  // One subnet needs no bits, so the mask is the supernet's own /24.
  fixture.TypeInto(f->CBSubnet, "1");
  QCOMPARE(f->CBSubnet->Text(), QString("1"));
  QCOMPARE(f->CBHost->Text(), QString());
  QCOMPARE(MaskResults(f), (QStringList{"Classe C", "Supernet /24", "255", "255", "255", "0", "/24", "1", "254"}));
  QVERIFY(f->RBS2->Checked());
  // The 9 typed earlier has given way to the pushed /24. Had it stayed, the subnet tab would count
  // its subnets from /9 and not from /24.
  QCOMPARE(Texts({f->MESupernet, f->MES2, f->MEIMN}), (QStringList{"/24", "/24", "/24"}));
  QCOMPARE(Texts(f->SubnetMaskFields()), (QStringList{"255", "255", "255", "0  "}));
  QCOMPARE(SubnetResults(f), (QStringList{"192", "168", "10", "0", "192", "168", "10", "255", "1", "254", "10"}));
  QCOMPARE(Texts(f->ConverterMaskFields()), (QStringList{"255", "255", "255", "0  "}));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// A /20 refused for class C, then the supernet chosen and /16 typed: the tab
// answers the /20 in a /16 its fields show, and pushes that; the other tab's
// own class switch brings back none of its older question.
void CalculatorTest::supernetTypedAfterARefusalIsTheOneAnswered() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIMN, "20");
  fixture.Key(f->MEIMN, Qt::Key_Return);
  QCOMPARE(f->ENU->Text(), QString("Masque invalide"));
  // The supernet is still /24 at this point, and a /20 is too short for that as well.
  fixture.Click(f->RBS2);
  QCOMPARE(f->ENU->Text(), QString("Masque invalide"));
  fixture.TypeInto(f->MES2, "16");
  fixture.Key(f->MES2, Qt::Key_Return);
  QCOMPARE(Texts({f->MES2, f->MEIMN}), (QStringList{"/16", "/20"}));
  QCOMPARE(Texts(f->SubnetMaskFields()), (QStringList{"255", "255", "240", "0  "}));
  // From /16 to /20 are 4 bits, so 16 subnets of 2^12 - 2 = 4094 hosts. 10 and 240 give 0 in the
  // third octet, so the host's number is 10 * 256 + 10 = 2570.
  QCOMPARE(SubnetResults(f), (QStringList{"192", "168", "0", "0", "192", "168", "15", "255", "16", "4094", "2570"}));
  QVERIFY(f->RBS2->Checked() && f->RBSupernet->Checked());
  QCOMPARE(f->MESupernet->Text(), QString("/16"));
  QCOMPARE(f->CBHost->Text(), QString("4094"));
  QCOMPARE(MaskResults(f), (QStringList{"Classe C", "Supernet /16", "255", "255", "240", "0", "/20", "16", "4094"}));
  QCOMPARE(Texts(f->ConverterMaskFields()), (QStringList{"255", "255", "240", "0  "}));
  QCOMPARE(f->MESMCN->Text(), QString("/20"));
  QVERIFY(f->window->Kept().subnetCalc.listReady);
  QCOMPARE(ToString(f->window->Kept().subnetCalc.mask), std::string("255.255.240.0"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The refusal's reason goes to the status bar, where the pointer rests, and to
// the refusing field's description, which a screen reader is alerted to;
// it names the one choice that answers. A refusal on a tab not shown is
// described there, neither shown nor alerted.
void CalculatorTest::refusalReasonIsToldAndNamesTheAnswer() {
  MainView* f = fixture.form();
  // Reads the description through the accessibility interface, as a screen reader would, and not
  // from a property of the widget.
  const auto description = [](QWidget* field) {
    return QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description);
  };
  // Compares the whole list: first the changed description, then the alert, both from ENU. A
  // further event or the other order fails too.
  const auto told = [this](const QString& reason) {
    return fixture.announced ==
           QVector<Announcement>{{"ENU", QAccessible::DescriptionChanged, reason}, {"ENU", QAccessible::Alert, reason}};
  };
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIMN, "20");
  fixture.Key(f->MEIMN, Qt::Key_Return);
  const QString classC = "Le nombre minimum pour Classe C est /24 — choisissez «\u00A0Classe B\u00A0»";
  QCOMPARE(f->ENU->Text(), QString("Masque invalide"));
  // Waits for the text, since the status bar may be updated a little after the calculation has
  // returned.
  QTRY_COMPARE(f->StatusPanel->text(), classC);
  QCOMPARE(description(f->ENU), classC);
  QVERIFY2(told(classC), qPrintable(QString::number(fixture.announced.size())));
  // A pointer moved to another control replaces the reason by that control's own hint.
  QTest::mouseMove(f->RBD2);
  QTRY_COMPARE(f->StatusPanel->text(), QString("Choisir la classe IP."));

  // Emptied so that the next comparison sees just the events of this refusal.
  fixture.announced.clear();
  fixture.Click(f->RBS2);
  const QString supernet =
      "Le nombre minimum pour Supernet /24 est /24 — choisissez un «\u00A0Supernet\u00A0» de /20 ou moins";
  QTRY_COMPARE(f->StatusPanel->text(), supernet);
  QCOMPARE(Hint(f->ENU), supernet);
  QVERIFY(told(supernet));

  fixture.announced.clear();
  // The pointer rests on the field before the calculation succeeds, so there is a known hint for
  // the status bar to show once the reason is gone.
  QTest::mouseMove(f->MES2);
  fixture.TypeInto(f->MES2, "16");
  fixture.Key(f->MES2, Qt::Key_Return);
  QCOMPARE(f->ENU->Text(), QString("4094"));
  QTRY_COMPARE(f->StatusPanel->text(), Hint(f->MES2));
  QCOMPARE(description(f->ENU), QString());
  // A success takes the description back with a single event and no alert.
  QCOMPARE(fixture.announced, (QVector<Announcement>{{"ENU", QAccessible::DescriptionChanged, ""}}));

  // A /12 pushed from the converters into the subnet tab's supernet /16.
  fixture.ShowPage(f->TSConvert);
  fixture.announced.clear();
  fixture.TypeInto(f->MESMCN, "12");
  fixture.Key(f->MESMCN, Qt::Key_Return);
  QCOMPARE(f->ENU->Text(), QString("Masque invalide"));
  const QString pushed =
      "Le nombre minimum pour Supernet /16 est /16 — choisissez un «\u00A0Supernet\u00A0» de /12 ou moins";
  // /12 is shorter than the supernet's /16, so the push is refused. The subnet tab is not shown,
  // so its field gets the description without an alert.
  QTRY_COMPARE(fixture.announced, (QVector<Announcement>{{"ENU", QAccessible::DescriptionChanged, pushed}}));
  QVERIFY2(f->StatusPanel->text() != pushed, qPrintable(f->StatusPanel->text()));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// A reason is about a field of its own tab: choosing another tab by its
// caption, which takes the focus out of the refusing field, leaves the reason
// with that field and off the status bar of the tab now shown.
void CalculatorTest::refusalReasonStaysWithItsTab() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIMN, "20");
  fixture.Key(f->MEIMN, Qt::Key_Return);
  const QString classC = "Le nombre minimum pour Classe C est /24 — choisissez «\u00A0Classe B\u00A0»";
  QTRY_COMPARE(f->StatusPanel->text(), classC);
  // Makes sure the focus is still in the field that caused the refusal; the test is about taking
  // it away from there by a click on a caption.
  QVERIFY(f->MEIMN->hasFocus());

  QTabBar* bar = f->PC->tabBar();
  const QPoint ipv6Caption = bar->tabRect(f->PC->indexOf(f->TSIPv6)).center();
  // Moves the pointer to the caption first, so that it no longer rests on a field whose hint could
  // fill the status bar.
  QTest::mouseMove(bar, ipv6Caption);
  QTest::mouseClick(bar, Qt::LeftButton, {}, ipv6Caption);
  QCOMPARE(f->PC->currentWidget(), f->TSIPv6);
  QTRY_COMPARE(f->StatusPanel->text(), QString());
  QCOMPARE(f->ENU->Text(), QString("Masque invalide"));
  QCOMPARE(QAccessible::queryAccessibleInterface(f->ENU)->text(QAccessible::Description), classC);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// A count beyond the class's maximum names the class that takes it, or for a
// supernet the longest prefix that does; the largest class names none.
void CalculatorTest::countRefusalNamesTheClassThatTakesIt() {
  MainView* f = fixture.form();
  // 300 hosts need 9 bits, since 2^8 - 2 is 254. Class B has room for them, and among supernets
  // /23 is the longest prefix with 9 host bits, which is the hint expected after the next click.
  fixture.TypeInto(f->CBHost, "300");
  QCOMPARE(f->EHost->Text(), QString("Nombre de machines trop grand"));
  const QString classC = "Le nombre maximum pour Classe C est 254 — choisissez «\u00A0Classe B\u00A0»";
  QTRY_COMPARE(f->StatusPanel->text(), classC);
  QCOMPARE(QAccessible::queryAccessibleInterface(f->EHost)->text(QAccessible::Description), classC);
  fixture.Click(f->RBSupernet);
  QTRY_COMPARE(f->StatusPanel->text(),
               QString("Le nombre maximum pour Supernet /24 est 254 — choisissez un «\u00A0Supernet\u00A0» de /23 ou "
                       "moins"));
  fixture.Click(f->RBClassA);
  // One more than 2^23, the number of subnets class A reaches at /31. No class is larger, so the
  // hint gives the maximum without a choice.
  fixture.TypeInto(f->CBSubnet, "8388609");
  QTRY_COMPARE(f->StatusPanel->text(), QString("Le nombre maximum pour Classe A est 8388608"));
  QCOMPARE(Hint(f->ESubnet), QString("Le nombre maximum pour Classe A est 8388608"));
  // With the number of subnets in charge, the earlier refusal of the hosts must not leave its hint
  // behind.
  QCOMPARE(Hint(f->EHost), QString());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void CalculatorTest::resultRowsCopyAsOneValue_data() {
  QTest::addColumn<QString>("page");
  // One octet stands for its row, taken from a different position in each: third, first and last.
  // Addresses are copied with their prefix, the mask without one.
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("copied");
  // clang-format off
  QTest::newRow("subnet")    << "TSNetwork" << "ENA3" << "192.168.10.0/28";
  QTest::newRow("broadcast") << "TSNetwork" << "EBA1" << "192.168.10.15/28";
  QTest::newRow("mask")      << "TSSubnet"  << "Emb4" << "255.255.255.240";
  // clang-format on
}

// Ctrl+C in any octet of a result row, and the first entry of its menu, copy
// the row's whole value; while the row shows nothing, both leave the
// clipboard alone.
void CalculatorTest::resultRowsCopyAsOneValue() {
  QFETCH(QString, page);
  QFETCH(QString, field);
  QFETCH(QString, copied);
  QVERIFY(InstallQtTranslations());
  MainView* f = fixture.form();
  fixture.ShowPage(f->window->findChild<QWidget*>(page));
  auto* octet = f->window->findChild<TEdit*>(field);
  fixture.Click(octet);
  QVERIFY(octet->hasFocus());
  QApplication::clipboard()->clear();
  fixture.Key(octet, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), copied);

  // Opens the octet's context menu, reads its first entry and may trigger it. Returns the entry's
  // text and whether it was enabled.
  const auto firstEntry = [octet](bool trigger) {
    QString entry;
    bool enabled = false;
    // Queued before the menu opens, because the event sent below does not return while the menu is
    // up; the timer then fires inside the menu's own event loop. That is also why the locals
    // captured by reference are still alive.
    QTimer::singleShot(0, octet, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // QVERIFY leaves just this lambda. The entry then stays empty and disabled, and the caller
      // goes on with those values.
      QVERIFY(menu);
      QAction* first = menu->actions().first();
      // Takes out the mark of the keyboard shortcut, which is part of an action's text.
      entry = first->text().remove('&');
      enabled = first->isEnabled();
      // Closing the menu ends its event loop and lets the sent event return; without it the test
      // would hang here.
      menu->close();
      if (trigger) first->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), octet->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(octet, &event);
    return std::pair{entry, enabled};
  };
  QApplication::clipboard()->clear();
  QCOMPARE(firstEntry(true), std::pair(QString("Copier " + copied), true));
  QCOMPARE(QApplication::clipboard()->text(), copied);
  f->window->activateWindow();  // no window manager gives it back after the menu offscreen
  QVERIFY(QTest::qWaitForWindowActive(f->window));

  // A count that is no number leaves the mask tab no mask; /40 the subnet tab
  // no subnet.
  if (page == "TSSubnet") {
    // Empties the mask row by a refused count; the other rows are emptied by a prefix past 31.
    fixture.TypeInto(f->CBHost, "abc");
  } else {
    fixture.TypeInto(f->MEIMN, "40");
    fixture.Key(f->MEIMN, Qt::Key_Return);
  }
  QVERIFY(octet->Text().isEmpty());
  // A marker that a copy, even of an empty text, would overwrite.
  QApplication::clipboard()->setText("before");
  fixture.Click(octet);
  fixture.Key(octet, Qt::Key_C, Qt::ControlModifier);
  // Triggers the entry although it is disabled, so the check below covers the menu as well as the
  // key.
  QCOMPARE(firstEntry(true).second, false);
  QCOMPARE(QApplication::clipboard()->text(), QString("before"));
}

// Supplies main with a QApplication and runs the class. The class with Q_OBJECT stands in this
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(CalculatorTest)
#include "calculator_tabs_tests.moc"
