// The converters tab: the address in three notations, the mask in three, each
// rewritten from the one edited and pushed into both calculators, and the
// address space and reverse zone that follow them.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "WindowFixture.h"

namespace {

// Binary octets are eight characters wide. A blanked one reads as eight spaces, so the tests
// compare with QString(8, ' ') and not with an empty string.
QStringList BinaryTexts(const MainView* f) { return Texts(f->BinaryFields()); }

// Looks a line edit up by its object name in the window. The name must match exactly, since the
// result is dereferenced or cast by the callers without a check.
QLineEdit* Field(const MainView* f, const char* name) { return FindControl<QLineEdit>(*f->window, name); }

// The wildcard row in octet order. Texts come padded to three characters: 0 reads "0  ", 15 reads
// "15 ", and a blanked octet reads three spaces.
QStringList WildcardTexts(const MainView* f) {
  return Texts({Field(f, "MEWC1"), Field(f, "MEWC2"), Field(f, "MEWC3"), Field(f, "MEWC4")});
}

const QString ToThirtyOne = QStringLiteral(" est hors limites\u00A0: il va de 128.0.0.0 (/1) à 255.255.255.254 (/31).");

// The reason a refusal told: in the status bar and the refused field's
// description, with an alert for a screen reader; none told when reason is
// empty.
void CheckReasonTold(WindowFixture& fixture, const QString& field, const QString& reason) {
  // A failed check in here returns from this helper and not from the test that called it: the test
  // is marked as failed but still runs its next lines.
  const MainView* f = fixture.form();
  // The descriptions below are compared once, without retrying, so events already queued are
  // handled first.
  QCoreApplication::processEvents();
  // One field may carry the reason and the other four must be empty, which also catches a reason
  // left behind on a field refused earlier. With an empty field name no entry matches, so the five
  // must all be empty.
  for (const char* name : {"MESMC1", "MESMC2", "MESMC3", "MESMC4", "MESMCN"})
    QCOMPARE(Field(f, name)->accessibleDescription(), name == field ? reason : QString());
  // With no refusal the status bar may still show some other text, so the check rules out just a
  // sentence that begins like a mask refusal.
  if (reason.isEmpty()) {
    QVERIFY2(!f->StatusPanel->text().startsWith("Le masque"), qPrintable(f->StatusPanel->text()));
    return;
  }
  // The status bar may be written after the event loop has turned, so this retries until the text
  // arrives or the time runs out.
  QTRY_COMPARE(f->StatusPanel->text(), reason);
  // The announcement must match in field name, event kind and text together. An alert raised for
  // another octet does not count.
  QVERIFY(fixture.announced.contains(Announcement{field, QAccessible::Alert, reason}));
}

// The address space and the zone are shown in plain text edits, not line edits, so they are found
// by that type and read through ShownText instead of Field and Texts.
QString SpaceText(const MainView* f) { return ShownText(*FindControl<QPlainTextEdit>(*f->window, "EASC")); }
QString ZoneText(const MainView* f) { return ShownText(*FindControl<QPlainTextEdit>(*f->window, "EDNSC")); }

}  // namespace

class ConverterTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and again before each data row, so a row does not
  // inherit what the row before it typed.
  void init() {
    fixture.Open();
    // Typing and tabbing need fields on the visible page. A test that types into a calculator has
    // to show that page itself first.
    fixture.ShowPage(fixture.form()->TSConvert);
  }

  void decimalConvertsAndPushes_data();
  void decimalConvertsAndPushes();
  void badDecimalIsRepairedAndNothingPushed_data();
  void badDecimalIsRepairedAndNothingPushed();
  void hexConvertsOnEnterAndOnLeaving();
  void badHexBlanksTheOtherNotations();
  void binaryConvertsOnLeaving();
  void badBinaryBlanksTheOtherNotations();
  void conversionsWithoutCheckWarn();
  void maskFromDotted_data();
  void maskFromDotted();
  void maskFromPrefix_data();
  void maskFromPrefix();
  void maskPushFillsTheCountTheMaskTabReads();
  void maskConversionsWithoutCheckWarn();
  void calculatorsFillTheConverters();
  void typedAddressShowsItsSpaceAndZone_data();
  void typedAddressShowsItsSpaceAndZone();
  void typedMaskShowsItsWildcardAndZone();
  void typedWildcardRewritesMaskAndPrefix_data();
  void typedWildcardRewritesMaskAndPrefix();
  void badWildcardWarnsOnLeavingTheRow_data();
  void badWildcardWarnsOnLeavingTheRow();
  void passingThroughTheWildcardChangesNothing();
  void wildcardOctetThatIsNoNumber();
  void subnetCalculatorPushFillsTheFacts();
  void factFieldsAreNamedAndHinted();

 private:
  // Shared by the tests and reopened by init. It collects the message boxes in messages and the
  // screen reader events in announced, which is where the tests look for warnings.
  WindowFixture fixture;
};

// The decimal column holds the texts as the fields show them, padded with spaces to three
// characters, so 10 is expected as "10 ".
void ConverterTest::decimalConvertsAndPushes_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("decimal");
  QTest::addColumn<QString>("hex");
  QTest::addColumn<QStringList>("binary");
  // clang-format off
  QTest::newRow("start")      << QStringList{"192", "168", "10", "10"}   << QStringList{"192", "168", "10 ", "10 "} << "C0A80A0A" << QStringList{"11000000", "10101000", "00001010", "00001010"};
  QTest::newRow("zeros")      << QStringList{"0", "0", "0", "0"}         << QStringList{"0  ", "0  ", "0  ", "0  "} << "00000000" << QStringList(4, "00000000");
  QTest::newRow("ones")       << QStringList{"255", "255", "255", "255"} << QStringList(4, "255")                   << "FFFFFFFF" << QStringList(4, "11111111");
  // The full stop typed after the 1 is not kept and does not split the octet: "1.2" becomes 12,
  // which is 0C in hexadecimal and 00001100 in binary.
  QTest::newRow("dot inside") << QStringList{"1.2", "7", "0", "1"}       << QStringList{"12 ", "7  ", "0  ", "1  "} << "0C070001" << QStringList{"00001100", "00000111", "00000000", "00000001"};
  // clang-format on
}

void ConverterTest::decimalConvertsAndPushes() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, decimal);
  QFETCH(QString, hex);
  QFETCH(QStringList, binary);
  MainView* f = fixture.form();
  for (int i = 0; i < 4; ++i) fixture.TypeInto(f->ConverterAddressFields()[static_cast<std::size_t>(i)], typed[i]);
  // Enter in the last octet converts the whole row, not just the octet it is pressed in.
  fixture.Key(f->MEIPC4, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterAddressFields()), decimal);
  QCOMPARE(f->EIPCH->Text(), hex);
  QCOMPARE(BinaryTexts(f), binary);
  // The same four octets must have reached both calculators, the mask one and the subnet one, in
  // the same padded form.
  QCOMPARE(Texts(f->MaskAddressFields()), decimal);
  QCOMPARE(Texts(f->SubnetAddressFields()), decimal);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// Three kinds of bad octet, too large, missing and not numeric, which share one outcome and so
// need no column of expected results.
void ConverterTest::badDecimalIsRepairedAndNothingPushed_data() {
  QTest::addColumn<QString>("bad");
  // clang-format off
  QTest::newRow("out of range") << "300";
  QTest::newRow("empty")        << "";
  QTest::newRow("letters")      << "ab";
  // clang-format on
}

// Leaving a bad octet writes 0 in its place, but the repaired address is not converted. The other
// two notations go blank, so they do not go on showing the address that was there before.
void ConverterTest::badDecimalIsRepairedAndNothingPushed() {
  QFETCH(QString, bad);
  MainView* f = fixture.form();
  fixture.TypeInto(f->MEIPC2, bad);
  fixture.PressTab();
  QCOMPARE(f->MEIPC2->Text(), QString("0  "));
  QCOMPARE(f->EIPCH->Text(), QString(8, ' '));
  QCOMPARE(BinaryTexts(f), QStringList(4, QString(8, ' ')));
  // The calculators keep the 168 they had. Had the repaired 0 been pushed, both would read "0  ".
  QCOMPARE(f->ME2->Text(), QString("168"));
  QCOMPARE(f->MEIP2->Text(), QString("168"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::hexConvertsOnEnterAndOnLeaving() {
  MainView* f = fixture.form();
  // Lower-case digits are accepted: 0a000001 is 0A.00.00.01, or 10.0.0.1.
  fixture.TypeInto(f->EIPCH, "0a000001");
  fixture.Key(f->EIPCH, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"10 ", "0  ", "0  ", "1  "}));
  QCOMPARE(BinaryTexts(f), (QStringList{"00001010", "00000000", "00000000", "00000001"}));
  QCOMPARE(Texts(f->MaskAddressFields()), (QStringList{"10 ", "0  ", "0  ", "1  "}));
  // The class and the count below are results, not copied octets, so they show that the
  // calculators worked again on the pushed address.
  QCOMPARE(f->ESC->Text(), QString("Classe A"));
  QCOMPARE(Texts(f->SubnetAddressFields()), (QStringList{"10 ", "0  ", "0  ", "1  "}));
  // 1048576 is 2 to the power 20: the start-up /28 has 20 bits more than the 8 of a class A
  // address.
  QCOMPARE(f->ENS->Text(), QString("1048576"));

  fixture.TypeInto(f->EIPCH, "C0A80A0A");
  fixture.PressTab();
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"192", "168", "10 ", "10 "}));
  QCOMPARE(f->ME1->Text(), QString("192"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// Hexadecimal that cannot be read is left as typed so that it can be corrected, unlike a bad
// decimal octet, which is replaced by 0.
void ConverterTest::badHexBlanksTheOtherNotations() {
  MainView* f = fixture.form();
  // The first text has six of the eight digits. The second has the full length but contains
  // letters that are not hexadecimal digits.
  for (const QString& bad : {QString("C0A80A"), QString("GG000000")}) {
    fixture.TypeInto(f->EIPCH, bad);
    fixture.Key(f->EIPCH, Qt::Key_Return);
    // Blanked decimal octets are expected as empty strings here, while blanked binary ones are
    // eight spaces.
    QCOMPARE(Texts(f->ConverterAddressFields()), QStringList(4, ""));
    QCOMPARE(BinaryTexts(f), QStringList(4, QString(8, ' ')));
    // Trimmed because the field pads a short text: the six characters of C0A80A are followed by
    // two spaces.
    QCOMPARE(f->EIPCH->Text().trimmed(), bad);
    QCOMPARE(f->ME1->Text(), QString("192"));
  }
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::binaryConvertsOnLeaving() {
  MainView* f = fixture.form();
  // 10101100 is 172, or AC in hexadecimal. The other three octets keep their start-up values,
  // giving 172.168.10.10.
  fixture.TypeInto(f->EIPCB1, "10101100");
  fixture.Key(f->EIPCB1, Qt::Key_Return);  // moves on, and leaving converts
  QVERIFY(f->EIPCB2->hasFocus());
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"172", "168", "10 ", "10 "}));
  QCOMPARE(f->EIPCH->Text(), QString("ACA80A0A"));
  // A first octet from 128 to 191 is class B, so the move from 192 to 172 shows in the calculator
  // as a change of class.
  QCOMPARE(f->EDefaultSC->Text(), QString("Classe B"));
  fixture.TypeInto(f->EIPCB4, "11111111");
  fixture.Key(f->EIPCB4, Qt::Key_Return);
  QCOMPARE(f->MEIPC4->Text(), QString("255"));
  QCOMPARE(f->EHO->Text(), QString("Adr de broadcast"));
}

void ConverterTest::badBinaryBlanksTheOtherNotations() {
  MainView* f = fixture.form();
  // Wrong twice over: it has four digits instead of eight, and one of them is a 2.
  fixture.TypeInto(f->EIPCB3, "1012");
  fixture.PressTab();
  QCOMPARE(Texts(f->ConverterAddressFields()), QStringList(4, ""));
  QCOMPARE(f->EIPCH->Text(), QString(8, ' '));
  // The faulty octet stays as typed, padded to eight characters, and the calculator below keeps
  // its third octet, 10.
  QCOMPARE(f->EIPCB3->Text(), QString("1012    "));
  QCOMPARE(f->MEIP3->Text(), QString("10 "));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The three buttons convert without the silent check made on Enter or on leaving a field: bad
// input brings up a message and puts the focus on the field at fault. SetText is used because it
// changes a field without passing the focus through it.
void ConverterTest::conversionsWithoutCheckWarn() {
  MainView* f = fixture.form();
  f->PC->tabBar()->setFocus();  // no field is left by the focus the messages give
  f->MEIPC3->SetText("x");
  f->BCovertIPC1->click();
  QVERIFY(f->MEIPC3->hasFocus());
  QCOMPARE(f->MEIPC3->Text(), QString("x  "));  // nothing written
  f->EIPCH->SetText("12");
  // The refusal before this may have left the focus in a converter field. Moving it back to the
  // tab bar keeps the next message from taking the focus out of that field, which would start a
  // conversion of its own.
  f->PC->tabBar()->setFocus();
  f->BCovertIPC2->click();
  f->PC->tabBar()->setFocus();
  // The four octets are made valid before one is spoiled, so EIPCB2 is the single fault and the
  // place where the focus must end up.
  for (TMaskEdit* field : f->BinaryFields()) field->SetText("00000000");
  f->EIPCB2->SetText("2");
  f->BCovertIPC3->click();
  // Checked before the list is indexed: one message for each button pressed, in the order they
  // were pressed.
  QCOMPARE(fixture.messages.size(), 3);
  QCOMPARE(fixture.messages[0].text,
           QString("Le format de l'adresse IP est incorrect.\rMerci d'enter un nombre entre 0 et 255."));
  QCOMPARE(fixture.messages[1].text,
           QString("Le format hexdécimal de l'adresse IP est incorrect.\rTous les caractères doivent être 0, 1, 2, "
                   "3, 4, 5, 6, 7, 8, 9, A, B, C, D ou F."));
  QCOMPARE(fixture.messages[2].text, QString("Valeure binaire invalide.\rTous les caractères doivent être 0 ou 1."));
  QVERIFY(f->EIPCB2->hasFocus());
  fixture.messages.clear();
}

// When a mask is refused, prefix is "/  ", the blank prefix field, and maskFromDotted takes that
// value to mean that nothing was pushed. The octets column is the row after any repair, while the
// reason quotes the mask as it was typed.
void ConverterTest::maskFromDotted_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("octets");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("refused");  // the field the reason is about
  QTest::addColumn<QString>("reason");
  const QString contiguous =
      " n'est pas contigu\u00A0: ses bits à 1 précèdent tous ses bits à 0, comme dans 255.255.240.0.";
  // clang-format off
  QTest::newRow("/24")            << QStringList{"255", "255", "255", "0"}   << QStringList{"255", "255", "255", "0  "} << "/24" << "" << "";
  // 254 is 11111110: seven ones, then zeros in the rest of the mask, so the prefix is 7. The field
  // pads it to "/7 ".
  QTest::newRow("/7")             << QStringList{"254", "0", "0", "0"}       << QStringList{"254", "0  ", "0  ", "0  "} << "/7 " << "" << "";
  QTest::newRow("/1")             << QStringList{"128", "0", "0", "0"}       << QStringList{"128", "0  ", "0  ", "0  "} << "/1 " << "" << "";
  QTest::newRow("/31")            << QStringList{"255", "255", "255", "254"} << QStringList{"255", "255", "255", "254"} << "/31" << "" << "";
  // The fourth octet is brought back to 0, so the row then shows 255.255.255.0. The prefix still
  // stays blank, because the repaired mask is not converted.
  QTest::newRow("fourth 255")     << QStringList{"255", "255", "255", "255"} << QStringList{"255", "255", "255", "0  "} << "/  " << "MESMC4" << "Le masque 255.255.255.255" + ToThirtyOne;
  // The same at the other end of the range: the first octet is brought back to 255 and the reason
  // is told on that field.
  QTest::newRow("first 0")        << QStringList{"0", "0", "0", "0"}         << QStringList{"255", "0  ", "0  ", "0  "} << "/  " << "MESMC1" << "Le masque 0.0.0.0" + ToThirtyOne;
  // Each octet is a valid mask octet by itself, so none is rewritten. Only the order of the bits
  // is wrong, and the reason is told on the first field.
  QTest::newRow("not contiguous") << QStringList{"255", "0", "255", "0"}     << QStringList{"255", "0  ", "255", "0  "} << "/  " << "MESMC1" << "Le masque 255.0.255.0" + contiguous;
  // The full stop is dropped and 25 is read as a number. In binary it is 00011001, with zeros
  // before ones, so the refusal is about contiguity and not about the format.
  QTest::newRow("dot typed")      << QStringList{"25.", "0", "0", "0"}       << QStringList{"25 ", "0  ", "0  ", "0  "} << "/  " << "MESMC1" << "Le masque 25.0.0.0" + contiguous;
  // The octet that is no number is replaced by 255, but the reason still quotes the x, so the user
  // can see what was refused.
  QTest::newRow("no number")      << QStringList{"255", "x", "0", "0"}       << QStringList{"255", "255", "0  ", "0  "} << "/  " << "MESMC2" << "Le masque 255.x.0.0 est incorrect\u00A0: chaque octet est un nombre entre 0 et 255.";
  // clang-format on
}

void ConverterTest::maskFromDotted() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, octets);
  QFETCH(QString, prefix);
  QFETCH(QString, refused);
  QFETCH(QString, reason);
  MainView* f = fixture.form();
  // Kept from before the input, because a refused mask must leave the subnet calculator's mask
  // exactly as it was.
  const QStringList subnetMaskBefore = Texts(f->SubnetMaskFields());
  // SetText fills the row without moving the focus. The last octet is then typed for real and left
  // with Tab, which is what sets off the conversion of the whole row.
  for (int i = 0; i < 4; ++i) f->ConverterMaskFields()[static_cast<std::size_t>(i)]->SetText(typed[i]);
  fixture.TypeInto(f->MESMC4, typed[3]);
  fixture.PressTab();
  QCOMPARE(Texts(f->ConverterMaskFields()), octets);
  QCOMPARE(f->MESMCN->Text(), prefix);
  CheckReasonTold(fixture, refused, reason);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  // A blank prefix marks a refused row. In the other rows the calculator must show the same octets
  // as the converter.
  if (prefix == "/  ")
    QCOMPARE(Texts(f->SubnetMaskFields()), subnetMaskBefore);
  else
    QCOMPARE(Texts(f->SubnetMaskFields()), octets);
}

// The slash belongs to the field and is not typed. Empty octets mark the rows where no mask
// results, and maskFromPrefix relies on that to choose its checks.
void ConverterTest::maskFromPrefix_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("octets");
  QTest::addColumn<QString>("prefixText");
  QTest::addColumn<QString>("reason");
  // clang-format off
  QTest::newRow("/24")   << "24" << QStringList{"255", "255", "255", "0  "} << "/24" << "";
  // The space typed before the 8 is kept in the field, yet the number is still read as 8.
  QTest::newRow("/ 8")   << " 8" << QStringList{"255", "0  ", "0  ", "0  "} << "/ 8" << "";
  QTest::newRow("/0")    << "0"  << QStringList(4, "")                      << "/0 " << "Le masque /0" + ToThirtyOne;
  QTest::newRow("/32")   << "32" << QStringList(4, "")                      << "/32" << "Le masque /32" + ToThirtyOne;
  // The field keeps "/ 0" as typed, while the reason gives the number without the space: "/0".
  QTest::newRow("/ 0")   << " 0" << QStringList(4, "")                      << "/ 0" << "Le masque /0" + ToThirtyOne;
  // An empty prefix blanks the octets like a refused one, but there is no number to complain
  // about, so no reason is told.
  QTest::newRow("empty") << ""   << QStringList(4, "")                      << "/  " << "";
  // clang-format on
}

void ConverterTest::maskFromPrefix() {
  QFETCH(QString, typed);
  QFETCH(QStringList, octets);
  QFETCH(QString, prefixText);
  QFETCH(QString, reason);
  MainView* f = fixture.form();
  fixture.TypeInto(f->MESMCN, typed);
  fixture.Key(f->MESMCN, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterMaskFields()), octets);
  QCOMPARE(f->MESMCN->Text(), prefixText);
  CheckReasonTold(fixture, "MESMCN", reason);
  if (!octets[0].isEmpty()) {
    QCOMPARE(f->MEIMN->Text(), prefixText);
    QCOMPARE(Texts(f->SubnetMaskFields()), octets);
  } else {
    // Nothing was pushed, so the subnet calculator still has its start-up prefix.
    QCOMPARE(f->MEIMN->Text(), QString("/28"));
  }
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  // The remaining steps check that a reason goes away, so rows that told none end here.
  if (reason.isEmpty()) return;
  // The next mask converted takes the reason away.
  fixture.TypeInto(f->MESMCN, "24");
  fixture.Key(f->MESMCN, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterMaskFields()), (QStringList{"255", "255", "255", "0  "}));
  // No field name matches "", so the five descriptions must be empty and the status bar must no
  // longer show a mask refusal.
  CheckReasonTold(fixture, "", "");
}

// The mask tab takes either a number of subnets or a number of hosts, and a pushed mask fills the
// one last asked for and empties the other.
void ConverterTest::maskPushFillsTheCountTheMaskTabReads() {
  MainView* f = fixture.form();
  fixture.TypeInto(f->MESMCN, "26");
  fixture.Key(f->MESMCN, Qt::Key_Return);
  QCOMPARE(f->CBSubnet->Text(), QString(""));
  // A /26 leaves 6 bits for hosts: 2 to the power 6 is 64, less the network and broadcast
  // addresses makes 62.
  QCOMPARE(f->CBHost->Text(), QString("62"));
  QCOMPARE(f->Emnb->Text(), QString("/26"));
  QVERIFY(f->window->Kept().countKind == RequestKind::Hosts);

  fixture.ShowPage(f->TSSubnet);
  // Typing a number of subnets changes the kind of count that is kept, so the next push has to
  // fill CBSubnet instead of CBHost.
  fixture.TypeInto(f->CBSubnet, "2");
  fixture.ShowPage(f->TSConvert);
  fixture.TypeInto(f->MESMC4, "240");
  fixture.PressTab();
  QCOMPARE(f->CBHost->Text(), QString(""));
  QCOMPARE(f->CBSubnet->Text(), QString("16"));
  QCOMPARE(f->Emnb->Text(), QString("/28"));
  QVERIFY(f->window->Kept().countKind == RequestKind::Subnets);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The mask buttons report bad input with a message box where Enter and leaving a field use the
// status bar. The texts are listed in the order the steps below provoke them, so the two must be
// changed together.
void ConverterTest::maskConversionsWithoutCheckWarn() {
  MainView* f = fixture.form();
  const QStringList texts{"Le format du masque est incorrect.\rEntrer 128, 192, 224, 240, 248, 252 ou 255.",
                          "Le format du masque est incorrect.\rEntrer 0, 128, 192, 224, 240, 248, 252 ou 255.",
                          "Le masque n'est pas contigüe.\rEnter un masque contigüe.",
                          "Le format du masque est incorrect.\rEntrer un nombre entre 1 et 32."};
  f->MESMC1->SetText("0");
  f->BConvertSMC1->click();
  // Each step puts right the octet spoiled before it, so that a single fault is left to decide
  // which message appears.
  f->MESMC1->SetText("255");
  f->MESMC3->SetText("256");
  f->BConvertSMC1->click();
  f->MESMC3->SetText("255");
  // The octets are now valid one by one, but 255.0.255 has ones after zeros, which brings the
  // message about contiguity.
  f->MESMC2->SetText("0");
  f->BConvertSMC1->click();
  f->MESMCN->SetText("/0");
  f->BConvertSMC2->click();
  QCOMPARE(fixture.messages.size(), 4);
  for (int i = 0; i < 4; ++i) QCOMPARE(fixture.messages[i].text, texts[i]);
  QVERIFY(f->MESMCN->hasFocus());
  // Cleared so that the last check sees just what the /32 conversion brings up.
  fixture.messages.clear();
  f->MESMCN->SetText("/32");  // the prefix conversion itself admits /32
  f->BConvertSMC2->click();
  QCOMPARE(Texts(f->ConverterMaskFields()), QStringList(4, "255"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::calculatorsFillTheConverters() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIP1, "10");
  fixture.TypeInto(f->MEIM4, "0");
  fixture.Key(f->MEIM4, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"10 ", "168", "10 ", "10 "}));
  QCOMPARE(f->EIPCH->Text(), QString("0AA80A0A"));
  QCOMPARE(Texts(f->ConverterMaskFields()), (QStringList{"255", "255", "255", "0  "}));
  QCOMPARE(f->MESMCN->Text(), QString("/24"));
}

// A /28 is smaller than the 256 addresses of one reverse zone, so the zone text names the zone of
// the first three octets, reversed, and then the delegation inside it, which starts with the
// network's last octet and the prefix.
void ConverterTest::typedAddressShowsItsSpaceAndZone_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QString>("space");
  QTest::addColumn<QString>("zone");
  // The mask stays the start-up /28.
  // clang-format off
  QTest::newRow("private")      << QStringList{"10", "1", "2", "3"}     << "Privé (RFC\u00A01918)"       << "2.1.10.in-addr.arpa (délégation RFC\u00A02317\u00A0: 0/28.2.1.10.in-addr.arpa)";
  // The space is looked up for the full address ending in 9, while the zone is that of its
  // network: 9 with the mask octet 240 gives 0, hence 0/28.
  QTest::newRow("host bits")    << QStringList{"192", "0", "0", "9"}    << "Anycast PCP (RFC\u00A07723)" << "0.0.192.in-addr.arpa (délégation RFC\u00A02317\u00A0: 0/28.0.0.192.in-addr.arpa)";
  // 200 is 11001000. The mask octet 240 keeps the first four bits, 11000000, so the delegation
  // starts at 192.
  QTest::newRow("public")       << QStringList{"8", "8", "8", "200"}    << "Public"                 << "8.8.8.in-addr.arpa (délégation RFC\u00A02317\u00A0: 192/28.8.8.8.in-addr.arpa)";
  QTest::newRow("limited bcast") << QStringList{"255", "255", "255", "255"} << "Diffusion limitée (RFC\u00A0919)" << "255.255.255.in-addr.arpa (délégation RFC\u00A02317\u00A0: 240/28.255.255.255.in-addr.arpa)";
  // A much longer name than in the other rows, which must still be read back whole.
  QTest::newRow("long space")   << QStringList{"192", "52", "193", "1"} << "Tunnels de multidiffusion AMT (RFC\u00A07450)" << "193.52.192.in-addr.arpa (délégation RFC\u00A02317\u00A0: 0/28.193.52.192.in-addr.arpa)";
  // clang-format on
}

void ConverterTest::typedAddressShowsItsSpaceAndZone() {
  QFETCH(QStringList, typed);
  QFETCH(QString, space);
  QFETCH(QString, zone);
  MainView* f = fixture.form();
  for (int i = 0; i < 4; ++i) fixture.TypeInto(f->ConverterAddressFields()[static_cast<std::size_t>(i)], typed[i]);
  fixture.Key(f->MEIPC4, Qt::Key_Return);
  QCOMPARE(SpaceText(f), space);
  QCOMPARE(ZoneText(f), zone);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The address typed in hexadecimal, then the mask as a prefix and as octets:
// the wildcard and the zone follow each.
void ConverterTest::typedMaskShowsItsWildcardAndZone() {
  MainView* f = fixture.form();
  // AC100509 is 172.16.5.9.
  fixture.TypeInto(f->EIPCH, "AC100509");
  fixture.Key(f->EIPCH, Qt::Key_Return);
  QCOMPARE(SpaceText(f), QString("Privé (RFC\u00A01918)"));
  fixture.TypeInto(f->MESMCN, "20");
  fixture.Key(f->MESMCN, Qt::Key_Return);
  QCOMPARE(WildcardTexts(f), (QStringList{"0  ", "0  ", "15 ", "255"}));
  QCOMPARE(ZoneText(f), QString("0.16.172.in-addr.arpa … 15.16.172.in-addr.arpa (16 zones)"));
  fixture.TypeInto(f->MESMC3, "255");
  fixture.TypeInto(f->MESMC4, "0");
  fixture.PressTab();
  QCOMPARE(WildcardTexts(f), (QStringList{"0  ", "0  ", "0  ", "255"}));
  QCOMPARE(ZoneText(f), QString("5.16.172.in-addr.arpa"));
  // A refused mask leaves no wildcard and no zone; the address keeps its space.
  fixture.TypeInto(f->MESMC2, "0");
  fixture.PressTab();
  QCOMPARE(WildcardTexts(f), QStringList(4, "   "));
  QCOMPARE(ZoneText(f), QString(""));
  QCOMPARE(SpaceText(f), QString("Privé (RFC\u00A01918)"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The last column is the row as shown afterwards, which may differ from what was typed. Mask
// octets are 255 less the wildcard's: 15 gives 240.
void ConverterTest::typedWildcardRewritesMaskAndPrefix_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("mask");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QStringList>("wildcard");
  // clang-format off
  QTest::newRow("/20") << QStringList{"0", "0", "15", "255"}   << QStringList{"255", "255", "240", "0  "} << "/20" << QStringList{"0  ", "0  ", "15 ", "255"};
  QTest::newRow("/1")  << QStringList{"127", "255", "255", "255"} << QStringList{"128", "0  ", "0  ", "0  "} << "/1 " << QStringList{"127", "255", "255", "255"};
  QTest::newRow("/31") << QStringList{"0", "0", "0", "1"}      << QStringList{"255", "255", "255", "254"} << "/31" << QStringList{"0  ", "0  ", "0  ", "1  "};
  // An octet typed as 000 is read as 0 and written back as "0  ".
  QTest::newRow("/8 zeros written 000") << QStringList{"000", "255", "255", "255"} << QStringList{"255", "0  ", "0  ", "0  "} << "/8 " << QStringList{"0  ", "255", "255", "255"};
  // clang-format on
}

// Typed octet by octet with the full stop that moves on, ended with Enter.
void ConverterTest::typedWildcardRewritesMaskAndPrefix() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, mask);
  QFETCH(QString, prefix);
  QFETCH(QStringList, wildcard);
  MainView* f = fixture.form();
  // Field returns a plain line edit and TypeInto is given a TMaskEdit here, so the cast relies on
  // the wildcard fields being of that type.
  auto* first = static_cast<TMaskEdit*>(Field(f, "MEWC1"));
  fixture.TypeInto(first, typed[0]);
  for (int i = 1; i < 4; ++i) {
    // The keys go to whichever field has the focus, not to a named one, so a full stop that failed
    // to move on would put the next octet in the wrong place. The check after the loop confirms
    // that the fourth field was reached.
    fixture.Key(QApplication::focusWidget(), Qt::Key_Period);
    QTest::keyClicks(QApplication::focusWidget(), typed[i]);
  }
  QCOMPARE(QApplication::focusWidget(), Field(f, "MEWC4"));
  fixture.Key(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterMaskFields()), mask);
  QCOMPARE(f->MESMCN->Text(), prefix);
  QCOMPARE(WildcardTexts(f), wildcard);
  QCOMPARE(Texts(f->SubnetMaskFields()), mask);  // pushed as a typed mask
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::badWildcardWarnsOnLeavingTheRow_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QString>("warning");
  const QString notContiguous(
      "Le masque inverse n'est pas contigu.\rSes bits à 1 suivent tous ses bits à 0, comme dans 0.0.15.255.");
  // Expected when the bits are in order but the mask would be /0 or /32, outside the range from /1
  // to /31.
  const QString range(
      "Le masque inverse est hors limites.\rIl va de 0.0.0.1 (/31) à 127.255.255.255 (/1), comme le masque.");
  // clang-format off
  QTest::newRow("not contiguous") << QStringList{"0", "255", "0", "255"}     << notContiguous;
  // The single one, at the end of the third octet, is followed by eight zeros.
  QTest::newRow("ones after gap") << QStringList{"0", "0", "1", "0"}         << notContiguous;
  QTest::newRow("/0")             << QStringList{"255", "255", "255", "255"} << range;
  QTest::newRow("/32")            << QStringList{"0", "0", "0", "0"}         << range;
  // clang-format on
}

// Tabbing through the row says nothing; leaving it warns once and changes
// neither mask nor prefix.
void ConverterTest::badWildcardWarnsOnLeavingTheRow() {
  QFETCH(QStringList, typed);
  QFETCH(QString, warning);
  MainView* f = fixture.form();
  const QStringList mask = Texts(f->ConverterMaskFields());
  const QString prefix = f->MESMCN->Text();
  for (int i = 0; i < 4; ++i) {
    // The temporary string holding the name lives until the end of this whole statement, so the
    // pointer from c_str() stays valid while Field uses it.
    fixture.TypeInto(static_cast<TMaskEdit*>(Field(f, ("MEWC" + std::to_string(i + 1)).c_str())), typed[i]);
    // Checked after each octet: going from one field of the row to the next is not leaving the
    // row, even when the octets so far make no valid wildcard.
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }
  // Tab in the fourth octet leaves the row, which is the moment the four octets are judged
  // together.
  fixture.PressTab();
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, warning);
  QCOMPARE(Texts(f->ConverterMaskFields()), mask);
  QCOMPARE(f->MESMCN->Text(), prefix);
  fixture.messages.clear();
}

// Tab through the row as it was written, and through it blanked by a refused
// mask: no warning, no push.
void ConverterTest::passingThroughTheWildcardChangesNothing() {
  MainView* f = fixture.form();
  const QStringList mask = Texts(f->ConverterMaskFields());
  fixture.Click(Field(f, "MEWC1"));
  // Starting in the first octet, three Tabs cross the row and the fourth leaves it.
  for (int i = 0; i < 4; ++i) fixture.PressTab();
  QCOMPARE(Texts(f->ConverterMaskFields()), mask);
  fixture.TypeInto(f->MESMC2, "7");
  fixture.PressTab();
  QCOMPARE(WildcardTexts(f), QStringList(4, "   "));
  fixture.Click(Field(f, "MEWC1"));
  for (int i = 0; i < 4; ++i) fixture.PressTab();
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// An octet that is no number: leaving the row gives back the mask's wildcard
// and says so (an octet only emptied is given back silently); Enter says
// what is wrong and stays on the octet.
void ConverterTest::wildcardOctetThatIsNoNumber() {
  MainView* f = fixture.form();
  const QStringList wildcard = WildcardTexts(f);
  const QStringList mask = Texts(f->ConverterMaskFields());
  fixture.TypeInto(static_cast<TMaskEdit*>(Field(f, "MEWC3")), "");
  // The click lands outside the wildcard row, so this counts as leaving it.
  fixture.Click(f->MEIPC1);
  QCOMPARE(WildcardTexts(f), wildcard);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  // Run twice, so the row restored after the first refusal must also be in a state where a second
  // bad octet is noticed and put right again.
  for (const char* typed : {"300", "999"}) {
    fixture.TypeInto(static_cast<TMaskEdit*>(Field(f, "MEWC3")), typed);
    fixture.Click(f->MESMCN);
    QCOMPARE(WildcardTexts(f), wildcard);
    QCOMPARE(Texts(f->ConverterMaskFields()), mask);
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text,
             QString("Le format du masque inverse est incorrect\u00A0: chaque octet est un nombre entre 0 et 255.\r"
                     "Le masque inverse du masque affiché est rétabli."));
    // The warning must not pull the user back: the focus stays on the field that was clicked.
    QCOMPARE(QApplication::focusWidget(), f->MESMCN);
    fixture.messages.clear();
  }
  fixture.TypeInto(static_cast<TMaskEdit*>(Field(f, "MEWC3")), "256");
  // Enter is pressed in the fourth octet while the fault is in the third. The focus must go to the
  // faulty octet, and the message differs from the one on leaving because nothing is restored.
  fixture.Key(Field(f, "MEWC4"), Qt::Key_Return);
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text,
           QString("Le format du masque inverse est incorrect.\rEntrer un nombre entre 0 et 255."));
  QCOMPARE(QApplication::focusWidget(), Field(f, "MEWC3"));
  fixture.messages.clear();
}

void ConverterTest::subnetCalculatorPushFillsTheFacts() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  for (const auto& [field, text] : {std::pair{f->MEIP1, "172"},
                                    {f->MEIP2, "16"},
                                    {f->MEIP3, "5"},
                                    {f->MEIP4, "9"},
                                    {f->MEIM3, "240"},
                                    {f->MEIM4, "0"}})
    fixture.TypeInto(field, text);
  fixture.Key(f->MEIM4, Qt::Key_Return);
  QCOMPARE(WildcardTexts(f), (QStringList{"0  ", "0  ", "15 ", "255"}));
  QCOMPARE(SpaceText(f), QString("Privé (RFC\u00A01918)"));
  QCOMPARE(ZoneText(f), QString("0.16.172.in-addr.arpa … 15.16.172.in-addr.arpa (16 zones)"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// Each new field is named for a screen reader by its caption's words, and
// shows its hint in the status bar under the pointer.
void ConverterTest::factFieldsAreNamedAndHinted() {
  MainView* f = fixture.form();
  const struct {
    const char* field;
    const char* label;
    QString name;
    QString hint;
  } rows[] = {
      {"MEWC1", "Label32", "Masque inverse, octet 1",
       "Le masque inverse des listes d'accès des routeurs. Valeur comprise entre 0 et 255."},
      {"MEWC4", "Label32", "Masque inverse, octet 4",
       "Le masque inverse des listes d'accès des routeurs. Valeur comprise entre 0 et 255."},
      {"EASC", "Label30", "Espace d'adressage",
       "Le bloc à usage particulier du registre de l'IANA qui contient cette adresse."},
      {"EDNSC", "Label31", "Zone DNS inverse", "La zone DNS inverse de ce réseau, pour ses noms PTR."},
  };
  for (const auto& row : rows) {
    auto* field = FindControl<QWidget>(*f->window, row.field);
    QCOMPARE(field->accessibleName(), row.name);
    // The caption is the accessible name up to its first comma, followed by a no-break space and a
    // colon. "Masque inverse, octet 1" thus gives "Masque inverse", and a name without a comma is
    // used whole.
    QCOMPARE(f->window->findChild<QLabel*>(QString::fromLatin1(row.label))->text(),
             row.name.section(QLatin1Char(','), 0, 0) + QStringLiteral("\u00A0:"));
    // The pointer is placed in window coordinates, so a point just inside the field is mapped to
    // the window first. The hint appears once the move has been handled, hence the retrying
    // comparison.
    QTest::mouseMove(f->window->windowHandle(), field->mapTo(f->window, QPoint(3, 3)));
    QTRY_COMPARE(f->StatusPanel->text(), row.hint);
  }
}

// Supplies main with a QApplication, which the widgets need. As the class with Q_OBJECT is defined
// in a .cpp file, its generated moc code has to be included after it.
QTEST_MAIN(ConverterTest)
#include "convert_tab_tests.moc"
