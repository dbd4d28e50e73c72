// The converters tab: the address in three notations, the mask in two, each
// rewritten from the one edited and pushed into both calculators.
#include <QTest>

#include "WindowFixture.h"

namespace {

QStringList BinaryTexts(const TestableMainForm* f) { return Texts(f->BinaryFields()); }

}  // namespace

class ConverterTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture.Open();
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

 private:
  WindowFixture fixture;
};

// Expected texts carry the blanks that pad a field to its full width, so 10 is read back as "10 ".
// Hexadecimal and binary follow octet by octet: 192 is C0 and 11000000, 168 is A8 and 10101000.
void ConverterTest::decimalConvertsAndPushes_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("decimal");
  QTest::addColumn<QString>("hex");
  QTest::addColumn<QStringList>("binary");
  // clang-format off
  QTest::newRow("start")      << QStringList{"192", "168", "10", "10"}   << QStringList{"192", "168", "10 ", "10 "} << "C0A80A0A" << QStringList{"11000000", "10101000", "00001010", "00001010"};
  QTest::newRow("zeros")      << QStringList{"0", "0", "0", "0"}         << QStringList{"0  ", "0  ", "0  ", "0  "} << "00000000" << QStringList(4, "00000000");
  QTest::newRow("ones")       << QStringList{"255", "255", "255", "255"} << QStringList(4, "255")                   << "FFFFFFFF" << QStringList(4, "11111111");
  // The dot is dropped and the digits close up, so "1.2" becomes 12, which is 0C in hexadecimal.
  QTest::newRow("dot inside") << QStringList{"1.2", "7", "0", "1"}       << QStringList{"12 ", "7  ", "0  ", "1  "} << "0C070001" << QStringList{"00001100", "00000111", "00000000", "00000001"};
  // clang-format on
}

void ConverterTest::decimalConvertsAndPushes() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, decimal);
  QFETCH(QString, hex);
  QFETCH(QStringList, binary);
  TestableMainForm* f = fixture.form();
  for (int i = 0; i < 4; ++i) fixture.TypeInto(f->ConverterAddressFields()[static_cast<std::size_t>(i)], typed[i]);
  // Return in the fourth field triggers the conversion. The checks below then cover both the other
  // notations and the address fields of the two calculators.
  fixture.Key(f->MEIPC4, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterAddressFields()), decimal);
  QCOMPARE(f->EIPCH->Text(), hex);
  QCOMPARE(BinaryTexts(f), binary);
  QCOMPARE(Texts(f->MaskAddressFields()), decimal);
  QCOMPARE(Texts(f->SubnetAddressFields()), decimal);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::badDecimalIsRepairedAndNothingPushed_data() {
  QTest::addColumn<QString>("bad");
  // clang-format off
  QTest::newRow("out of range") << "300";
  QTest::newRow("empty")        << "";
  QTest::newRow("letters")      << "ab";
  // clang-format on
}

// A bad octet is replaced by 0 on leaving, yet that 0 is not treated as an entry: the hexadecimal
// and binary fields go blank, and both calculators keep their 168.
void ConverterTest::badDecimalIsRepairedAndNothingPushed() {
  QFETCH(QString, bad);
  TestableMainForm* f = fixture.form();
  fixture.TypeInto(f->MEIPC2, bad);
  fixture.PressTab();
  QCOMPARE(f->MEIPC2->Text(), QString("0  "));
  // The blanked field reads back as eight spaces rather than as an empty string.
  QCOMPARE(f->EIPCH->Text(), QString(8, ' '));
  QCOMPARE(BinaryTexts(f), QStringList(4, QString(8, ' ')));
  QCOMPARE(f->ME2->Text(), QString("168"));
  QCOMPARE(f->MEIP2->Text(), QString("168"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::hexConvertsOnEnterAndOnLeaving() {
  TestableMainForm* f = fixture.form();
  // Lower-case digits are accepted as well: 0a000001 gives 10.0.0.1.
  fixture.TypeInto(f->EIPCH, "0a000001");
  fixture.Key(f->EIPCH, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"10 ", "0  ", "0  ", "1  "}));
  QCOMPARE(BinaryTexts(f), (QStringList{"00001010", "00000000", "00000000", "00000001"}));
  QCOMPARE(Texts(f->MaskAddressFields()), (QStringList{"10 ", "0  ", "0  ", "1  "}));
  QCOMPARE(f->ESC->Text(), QString("Classe A"));
  QCOMPARE(Texts(f->SubnetAddressFields()), (QStringList{"10 ", "0  ", "0  ", "1  "}));
  // With the opening prefix /28 and a class A address, 28 - 8 = 20 bits are left for subnets, and
  // 2 to the power of 20 is 1048576.
  QCOMPARE(f->ENS->Text(), QString("1048576"));

  // The second half takes the other route, leaving the field with Tab instead of pressing Return,
  // and must push to the calculators just the same.
  fixture.TypeInto(f->EIPCH, "C0A80A0A");
  fixture.PressTab();
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"192", "168", "10 ", "10 "}));
  QCOMPARE(f->ME1->Text(), QString("192"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::badHexBlanksTheOtherNotations() {
  TestableMainForm* f = fixture.form();
  // One value is too short, the other has the right length but letters outside A to F. The bad
  // text itself stays for correction, padded by the field, hence the trimmed() below.
  for (const QString& bad : {QString("C0A80A"), QString("GG000000")}) {
    fixture.TypeInto(f->EIPCH, bad);
    fixture.Key(f->EIPCH, Qt::Key_Return);
    QCOMPARE(Texts(f->ConverterAddressFields()), QStringList(4, ""));
    QCOMPARE(BinaryTexts(f), QStringList(4, QString(8, ' ')));
    QCOMPARE(f->EIPCH->Text().trimmed(), bad);
    // The calculator still shows the opening address, so a refused value was not pushed.
    QCOMPARE(f->ME1->Text(), QString("192"));
  }
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::binaryConvertsOnLeaving() {
  TestableMainForm* f = fixture.form();
  fixture.TypeInto(f->EIPCB1, "10101100");
  fixture.Key(f->EIPCB1, Qt::Key_Return);  // moves on, and leaving converts
  QVERIFY(f->EIPCB2->hasFocus());
  // Only the first octet was typed; the others come from the binary fields filled at opening.
  // 10101100 is 172, or AC in hexadecimal, and 172 lies in class B, 128 to 191.
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"172", "168", "10 ", "10 "}));
  QCOMPARE(f->EIPCH->Text(), QString("ACA80A0A"));
  QCOMPARE(f->EDefaultSC->Text(), QString("Classe B"));
  fixture.TypeInto(f->EIPCB4, "11111111");
  fixture.Key(f->EIPCB4, Qt::Key_Return);
  QCOMPARE(f->MEIPC4->Text(), QString("255"));
  QCOMPARE(f->EHO->Text(), QString("Adr de broadcast"));
}

void ConverterTest::badBinaryBlanksTheOtherNotations() {
  TestableMainForm* f = fixture.form();
  // The text fails twice, with a 2 among the digits and four characters instead of eight. It is
  // kept as typed, while the other two notations are blanked and the calculator keeps its 10.
  fixture.TypeInto(f->EIPCB3, "1012");
  fixture.PressTab();
  QCOMPARE(Texts(f->ConverterAddressFields()), QStringList(4, ""));
  QCOMPARE(f->EIPCH->Text(), QString(8, ' '));
  QCOMPARE(f->EIPCB3->Text(), QString("1012    "));
  QCOMPARE(f->MEIP3->Text(), QString("10 "));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::conversionsWithoutCheckWarn() {
  TestableMainForm* f = fixture.form();
  f->PC->tabBar()->setFocus();  // no field is left by the focus the messages give
  // SetText followed by click() leaves the bad text in place: click() does not move the focus, so
  // no check on leaving repairs it first. The button's own conversion then has to refuse it with a
  // message.
  f->MEIPC3->SetText("x");
  f->BCovertIPC1->click();
  QVERIFY(f->MEIPC3->hasFocus());
  QCOMPARE(f->MEIPC3->Text(), QString("x  "));  // nothing written
  f->EIPCH->SetText("12");
  // The message has put the focus into a field. Moving it back to the tab bar before the next
  // click keeps each warning independent of the previous one.
  f->PC->tabBar()->setFocus();
  f->BCovertIPC2->click();
  f->PC->tabBar()->setFocus();
  // Valid digits everywhere else leave EIPCB2 as the one faulty field, so the focus check at the
  // end shows that the right field was found.
  for (TMaskEdit* field : f->BinaryFields()) field->SetText("00000000");
  f->EIPCB2->SetText("2");
  f->BCovertIPC3->click();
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

// A prefix of "/  " marks a refused mask. Some refused octets are repaired, others stay as typed,
// and maskFromDotted uses the blank prefix to tell that nothing may reach the subnet calculator.
void ConverterTest::maskFromDotted_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("octets");
  QTest::addColumn<QString>("prefix");
  // clang-format off
  QTest::newRow("/24")            << QStringList{"255", "255", "255", "0"}   << QStringList{"255", "255", "255", "0  "} << "/24";
  // 254 is 11111110, seven leading ones, hence /7.
  QTest::newRow("/7")             << QStringList{"254", "0", "0", "0"}       << QStringList{"254", "0  ", "0  ", "0  "} << "/7 ";
  QTest::newRow("/1")             << QStringList{"128", "0", "0", "0"}       << QStringList{"128", "0  ", "0  ", "0  "} << "/1 ";
  QTest::newRow("/31")            << QStringList{"255", "255", "255", "254"} << QStringList{"255", "255", "255", "254"} << "/31";
  // 255 is not accepted in the fourth octet on leaving and is reset to 0, so /32 cannot be entered
  // this way.
  QTest::newRow("fourth 255")     << QStringList{"255", "255", "255", "255"} << QStringList{"255", "255", "255", "0  "} << "/  ";
  // A first octet of 0 is reset to 255, although it is the fourth field that is typed into and
  // left: the check covers the whole mask.
  QTest::newRow("first 0")        << QStringList{"0", "0", "0", "0"}         << QStringList{"255", "0  ", "0  ", "0  "} << "/  ";
  // Each octet is valid by itself here, so nothing is repaired; the mask is refused because ones
  // follow zeros.
  QTest::newRow("not contiguous") << QStringList{"255", "0", "255", "0"}     << QStringList{"255", "0  ", "255", "0  "} << "/  ";
  QTest::newRow("dot typed")      << QStringList{"25.", "0", "0", "0"}       << QStringList{"25 ", "0  ", "0  ", "0  "} << "/  ";
  // clang-format on
}

void ConverterTest::maskFromDotted() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, octets);
  QFETCH(QString, prefix);
  TestableMainForm* f = fixture.form();
  // Taken before the entry, since a refused mask must leave the subnet calculator exactly as it
  // was.
  const QStringList subnetMaskBefore = Texts(f->SubnetMaskFields());
  for (int i = 0; i < 4; ++i) f->ConverterMaskFields()[static_cast<std::size_t>(i)]->SetText(typed[i]);
  fixture.TypeInto(f->MESMC4, typed[3]);
  fixture.PressTab();
  QCOMPARE(Texts(f->ConverterMaskFields()), octets);
  QCOMPARE(f->MESMCN->Text(), prefix);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  if (prefix == "/  ")
    QCOMPARE(Texts(f->SubnetMaskFields()), subnetMaskBefore);
  else
    QCOMPARE(Texts(f->SubnetMaskFields()), octets);
}

void ConverterTest::maskFromPrefix_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("octets");
  QTest::addColumn<QString>("prefixText");
  // clang-format off
  QTest::newRow("/24")   << "24" << QStringList{"255", "255", "255", "0  "} << "/24";
  // The blank before the digit is accepted and kept, so the field still reads "/ 8" rather than
  // "/8 ".
  QTest::newRow("/ 8")   << " 8" << QStringList{"255", "0  ", "0  ", "0  "} << "/ 8";
  // 0 and 32 are refused on entry: the four octets are emptied, while the typed prefix stays in
  // its field.
  QTest::newRow("/0")    << "0"  << QStringList(4, "")                      << "/0 ";
  QTest::newRow("/32")   << "32" << QStringList(4, "")                      << "/32";
  QTest::newRow("empty") << ""   << QStringList(4, "")                      << "/  ";
  // clang-format on
}

void ConverterTest::maskFromPrefix() {
  QFETCH(QString, typed);
  QFETCH(QStringList, octets);
  QFETCH(QString, prefixText);
  TestableMainForm* f = fixture.form();
  fixture.TypeInto(f->MESMCN, typed);
  fixture.Key(f->MESMCN, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterMaskFields()), octets);
  QCOMPARE(f->MESMCN->Text(), prefixText);
  // An empty first octet marks the refused rows. For those, the subnet calculator must still show
  // its opening /28.
  if (!octets[0].isEmpty()) {
    QCOMPARE(f->MEIMN->Text(), prefixText);
    QCOMPARE(Texts(f->SubnetMaskFields()), octets);
  } else {
    QCOMPARE(f->MEIMN->Text(), QString("/28"));
  }
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::maskPushFillsTheCountTheMaskTabReads() {
  TestableMainForm* f = fixture.form();
  fixture.TypeInto(f->MESMCN, "26");
  fixture.Key(f->MESMCN, Qt::Key_Return);
  QCOMPARE(f->CBSubnet->Text(), QString(""));
  // A /26 leaves 32 - 26 = 6 host bits, so 2 to the power of 6 less the network and broadcast
  // addresses gives 62.
  QCOMPARE(f->CBHost->Text(), QString("62"));
  QCOMPARE(f->Emnb->Text(), QString("/26"));
  QVERIFY(f->CountKind == RequestKind::Hosts);

  fixture.ShowPage(f->TSSubnet);
  // Typing a subnet count switches CountKind from hosts to subnets. The next push must then fill
  // the subnet count and blank the host count, the reverse of the first half.
  fixture.TypeInto(f->CBSubnet, "2");
  fixture.ShowPage(f->TSConvert);
  fixture.TypeInto(f->MESMC4, "240");
  fixture.PressTab();
  QCOMPARE(f->CBHost->Text(), QString(""));
  QCOMPARE(f->CBSubnet->Text(), QString("16"));
  QCOMPARE(f->Emnb->Text(), QString("/28"));
  QVERIFY(f->CountKind == RequestKind::Subnets);
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::maskConversionsWithoutCheckWarn() {
  TestableMainForm* f = fixture.form();
  const QStringList texts{"Le format du masque est incorrect.\rEntrer 128, 192, 224, 240, 248, 252 ou 255.",
                          "Le format du masque est incorrect.\rEntrer 0, 128, 192, 224, 240, 248, 252 ou 255.",
                          "Le masque n'est pas contigüe.\rEnter un masque contigüe.",
                          "Le format du masque est incorrect.\rEntrer un nombre entre 1 et 32."};
  // The four faults are set one after another, in the order of the texts above: first octet 0, an
  // octet out of range, a gap in the mask, prefix 0. Each earlier fault is corrected before the
  // next click, so that one click gives one message.
  f->MESMC1->SetText("0");
  f->BConvertSMC1->click();
  f->MESMC1->SetText("255");
  f->MESMC3->SetText("256");
  f->BConvertSMC1->click();
  f->MESMC3->SetText("255");
  f->MESMC2->SetText("0");
  f->BConvertSMC1->click();
  f->MESMCN->SetText("/0");
  f->BConvertSMC2->click();
  QCOMPARE(fixture.messages.size(), 4);
  for (int i = 0; i < 4; ++i) QCOMPARE(fixture.messages[i].text, texts[i]);
  QVERIFY(f->MESMCN->hasFocus());
  // The four expected messages are dropped so that the final check sees only what the /32
  // conversion adds.
  fixture.messages.clear();
  f->MESMCN->SetText("/32");  // the prefix conversion itself admits /32
  f->BConvertSMC2->click();
  QCOMPARE(Texts(f->ConverterMaskFields()), QStringList(4, "255"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

void ConverterTest::calculatorsFillTheConverters() {
  TestableMainForm* f = fixture.form();
  fixture.ShowPage(f->TSNetwork);
  fixture.TypeInto(f->MEIP1, "10");
  fixture.TypeInto(f->MEIM4, "0");
  fixture.Key(f->MEIM4, Qt::Key_Return);
  QCOMPARE(Texts(f->ConverterAddressFields()), (QStringList{"10 ", "168", "10 ", "10 "}));
  QCOMPARE(f->EIPCH->Text(), QString("0AA80A0A"));
  QCOMPARE(Texts(f->ConverterMaskFields()), (QStringList{"255", "255", "255", "0  "}));
  QCOMPARE(f->MESMCN->Text(), QString("/24"));
}

QTEST_MAIN(ConverterTest)
#include "converter_tests.moc"
