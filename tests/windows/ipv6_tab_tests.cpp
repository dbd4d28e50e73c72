// The IPv6 tab through real keys and clicks: what a typed address tells in
// each of its ten result fields, the warnings for texts that are no address,
// the list's length, the hook that shows the list, and its independence from
// the IPv4 tabs.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <limits>
#include <map>

#include "WindowFixture.h"
#include "address/value/Ip6.h"
#include "mainwindow/IPv6Tab.h"
#include "mainwindow/Texts.h"

namespace {

// A count as the window groups it: "65 536" with U+202F for the blanks.
QString Grouped(QString spaced) { return spaced.replace(QLatin1Char(' '), QChar(0x202F)); }

// The texts of every field of the IPv4 tabs.
std::map<QString, QString> Ipv4Texts(const MainView& f) {
  // Keyed by object name, so two fields sharing a name would leave one entry and a change in the
  // other would go unseen. findChildren also searches nested widgets, and a class derived from
  // QLineEdit counts as one.
  std::map<QString, QString> texts;
  for (QWidget* page : {f.TSSubnet, f.TSNetwork, f.TSConvert, f.window->findChild<QWidget*>("TSPlan")}) {
    for (const QLineEdit* field : page->findChildren<QLineEdit*>()) texts[field->objectName()] = field->text();
    for (const QPlainTextEdit* field : page->findChildren<QPlainTextEdit*>())
      texts[field->objectName()] = field->toPlainText();
  }
  return texts;
}

}  // namespace

// Qt Test runs the private slots as tests, except init, cleanup and the slots ending in _data,
// which supply the rows for the test of the same name.
class Ipv6TabTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and before each data row, so a row starts from a newly opened window and
  // not from what the previous row typed.
  void init() { fixture.Open(); }
  // Runs after a failed test too. One test closes the fixture itself, so Close must bear a second
  // call.
  void cleanup() { fixture.Close(); }
  void startsWithTheDocumentationPrefix();
  void typedAddressFillsEveryField_data();
  void typedAddressFillsEveryField();
  void textThatIsNoAddressIsWarnedAndKept_data();
  void textThatIsNoAddressIsWarnedAndKept();
  void theLongestAddressTextIsTakenWhole();
  void refusedTextIsWarnedOncePerEditAndTabLeaves();
  void pastedControlsAreQuotedHarmless();
  void theIpv4TabsAndTheIpv6TabDoNotPushIntoEachOther();
  void listButtonGivesTheNetworkAndTheLength();
  void listButtonOpensTheListWindow();

 private:
  // Types into the address field and ends it with the key (Enter or Tab).
  void Calculate(const QString& text, Qt::Key key = Qt::Key_Return);
  // Holds the window under test and collects the warnings in messages, as kind and text. The tests
  // count messages from zero, so nothing may be left there from the test before.
  WindowFixture fixture;
};

// Replaces the text the way a user would, so the focus and key handling of the field take part. A
// QVERIFY that fails in here returns from this helper only: the failure is recorded, but the
// calling test runs on.
void Ipv6TabTest::Calculate(const QString& text, Qt::Key key) {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSIPv6);
  QTest::mouseClick(f->EAddress6, Qt::LeftButton);
  QVERIFY(f->EAddress6->hasFocus());
  // Selecting comes after the click, because a click places the cursor and would drop the
  // selection.
  f->EAddress6->selectAll();
  // Deletes explicitly instead of typing over the selection: for an empty text keyClicks sends no
  // key, and the old address would stay.
  QTest::keyClick(f->EAddress6, Qt::Key_Delete);
  QTest::keyClicks(f->EAddress6, text);
  fixture.Key(f->EAddress6, key);
}

// Nothing is typed here: the values must already stand when the window opens, and without a
// warning.
void Ipv6TabTest::startsWithTheDocumentationPrefix() {
  MainView* f = fixture.form();
  QCOMPARE(f->PC->indexOf(f->TSIPv6), 4);
  QCOMPARE(f->EAddress6->Text(), QString("2001:db8::/48"));
  QCOMPARE(f->ENetwork6->Text(), QString("2001:db8::/48"));
  // A /48 leaves 64 - 48 = 16 bits for the /64 networks, and 2^16 = 65 536.
  QCOMPARE(f->ESubnets64->Text(), Grouped("65 536"));
  // The field shows a slash and three places, so a length of two digits ends in a blank.
  // Comparisons with its text must keep that blank.
  QCOMPARE(f->MESplit6->Text(), QString("/64 "));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The results follow the order of Ipv6Results: address written out, network, first and last
// address, number of addresses, number of /64 networks, interface part, embedded IPv4 address,
// kind, reverse zone. In these rows the interface part is filled from /64 on and empty for shorter
// prefixes. The split column is the length then proposed for the list: /64 below a /64 network,
// four bits more for /64 and /96, /128 for a /128, and /63 for ::/0.
void Ipv6TabTest::typedAddressFillsEveryField_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  QTest::addColumn<QStringList>("results");
  QTest::addColumn<QString>("split");
  const int enter = Qt::Key_Return, tab = Qt::Key_Tab;
  // A /56 ends in the middle of group four: 2b30 keeps its upper eight bits, so the network starts
  // at 2b00 and ends at 2bff. The host part has 128 - 56 = 72 bits, there are 2^(64 - 56) = 256
  // networks of /64, and the reverse zone has 56 / 4 = 14 digits.
  QTest::newRow("global prefix, capitals, blanks, Enter")
      << "  2A01:E0A:1F:2B30::1/56 " << enter
      << QStringList{"2a01:0e0a:001f:2b30:0000:0000:0000:0001",
                     "2a01:e0a:1f:2b00::/56",
                     "2a01:e0a:1f:2b00::",
                     "2a01:e0a:1f:2bff:ffff:ffff:ffff:ffff",
                     Grouped("4 722 366 482 869 645 213 696") + " (2^72)",
                     "256",
                     "",
                     "",
                     "Unicast global (RFC\u00A04291)",
                     "b.2.f.1.0.0.a.0.e.0.1.0.a.2.ip6.arpa"}
      << "/64 ";
  // The digits of the addresses the space names are no numbers to group.
  QTest::newRow("a network wider than its block")
      << "fc00::/7" << enter
      << QStringList{"fc00:0000:0000:0000:0000:0000:0000:0000",
                     "fc00::/7",
                     "fc00::",
                     "fdff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                     Grouped("2 658 455 991 569 831 745 807 614 120 560 689 152") + " (2^121)",
                     Grouped("144 115 188 075 855 872"),
                     "",
                     "",
                     "Adresses locales uniques, moitié non attribuée (RFC\u00A04193)\u202F; le réseau fc00::/7 "
                     "dépasse ce bloc (fc00::/8)",
                     "c.f.ip6.arpa \u2026 d.f.ip6.arpa (2 zones)"}
      << "/64 ";
  // Without a prefix the network is the one address, hence 2^0 = 1 address, no /64 and all 32
  // digits in the reverse name. The Tab key makes this row check that the focus moves on as well.
  QTest::newRow("address alone is a /128, left by Tab")
      << "2001:db8::1" << tab
      << QStringList{"2001:0db8:0000:0000:0000:0000:0000:0001",
                     "2001:db8::1/128",
                     "2001:db8::1",
                     "2001:db8::1",
                     "1 (2^0)",
                     "0",
                     "0000:0000:0000:0001",
                     "",
                     "Documentation (RFC\u00A03849)",
                     "1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa"}
      << "/128";
  // The zone stands before the slash and appears in none of the results. The MAC comes from the
  // interface part 0211:22ff:fe33:4455: the ff:fe in its middle is taken out and the bit of value
  // 2 in the first byte is flipped, 02 to 00.
  QTest::newRow("link-local with a zone, EUI-64") << "fe80::211:22ff:fe33:4455%eth0/64" << enter
                                                  << QStringList{"fe80:0000:0000:0000:0211:22ff:fe33:4455",
                                                                 "fe80::/64",
                                                                 "fe80::",
                                                                 "fe80::ffff:ffff:ffff:ffff",
                                                                 Grouped("18 446 744 073 709 551 616") + " (2^64)",
                                                                 "1",
                                                                 "0211:22ff:fe33:4455 (EUI-64, MAC 00:11:22:33:44:55)",
                                                                 "",
                                                                 "Local au lien (RFC\u00A04291)",
                                                                 "0.0.0.0.0.0.0.0.0.0.0.0.0.8.e.f.ip6.arpa"}
                                                  << "/68 ";
  // The last 32 bits c000:0201 are read bytewise as 192, 0, 2, 1. The network and its two ends
  // keep the dotted form, while the written-out address and the interface part stay hexadecimal.
  QTest::newRow("IPv4-mapped")
      << "::ffff:192.0.2.1" << tab
      << QStringList{"0000:0000:0000:0000:0000:ffff:c000:0201",
                     "::ffff:192.0.2.1/128",
                     "::ffff:192.0.2.1",
                     "::ffff:192.0.2.1",
                     "1 (2^0)",
                     "0",
                     "0000:ffff:c000:0201",
                     "192.0.2.1 (IPv4 mappée)",
                     "Adresse IPv4 mappée (RFC\u00A04291)",
                     "1.0.2.0.0.0.0.c.f.f.f.f.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.ip6.arpa"}
      << "/128";
  // Here the IPv4 address follows the leading 2002, not at the end: c000:0201 gives 192.0.2.1. It
  // is shown although the /48 is too short for an interface part.
  QTest::newRow("6to4") << "2002:c000:201::1/48" << enter
                        << QStringList{"2002:c000:0201:0000:0000:0000:0000:0001",
                                       "2002:c000:201::/48",
                                       "2002:c000:201::",
                                       "2002:c000:201:ffff:ffff:ffff:ffff:ffff",
                                       Grouped("1 208 925 819 614 629 174 706 176") + " (2^80)",
                                       Grouped("65 536"),
                                       "",
                                       "192.0.2.1 (6to4, RFC\u00A03056)",
                                       "6to4 (RFC\u00A03056)",
                                       "1.0.2.0.0.0.0.c.2.0.0.2.ip6.arpa"}
                        << "/64 ";
  // Teredo stores the client's address with its bits inverted: 3fff:fdd2 becomes c000:022d, which
  // is 192.0.2.45. Read without the inversion, the field would show another address.
  QTest::newRow("Teredo client")
      << "2001:0:4136:e378:8000:63bf:3fff:fdd2" << enter
      << QStringList{"2001:0000:4136:e378:8000:63bf:3fff:fdd2",
                     "2001:0:4136:e378:8000:63bf:3fff:fdd2/128",
                     "2001:0:4136:e378:8000:63bf:3fff:fdd2",
                     "2001:0:4136:e378:8000:63bf:3fff:fdd2",
                     "1 (2^0)",
                     "0",
                     "8000:63bf:3fff:fdd2",
                     "192.0.2.45 (client Teredo, RFC\u00A04380)",
                     "Teredo (RFC\u00A04380)",
                     "2.d.d.f.f.f.f.3.f.b.3.6.0.0.0.8.8.7.3.e.6.3.1.4.0.0.0.0.1.0.0.2.ip6.arpa"}
      << "/128";
  // The dotted tail lies wholly in the 32 host bits, so the network drops it while the IPv4 field
  // still shows it: the embedded address comes from the typed address, not from the network. c6,
  // 33, 64, 07 are 198, 51, 100, 7.
  QTest::newRow("NAT64 written with its IPv4 tail")
      << "64:ff9b::198.51.100.7/96" << enter
      << QStringList{"0064:ff9b:0000:0000:0000:0000:c633:6407",
                     "64:ff9b::/96",
                     "64:ff9b::",
                     "64:ff9b::ffff:ffff",
                     Grouped("4 294 967 296") + " (2^32)",
                     "0",
                     "0000:0000:c633:6407",
                     "198.51.100.7 (NAT64, RFC\u00A06052)",
                     "Traduction IPv4/IPv6, NAT64 (RFC\u00A06052)",
                     "0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.b.9.f.f.4.6.0.0.ip6.arpa"}
      << "/100";
  // The scope is the fourth hexadecimal digit of the address: the 2 of ff02 means link.
  QTest::newRow("multicast, link scope")
      << "ff02::1" << enter
      << QStringList{"ff02:0000:0000:0000:0000:0000:0000:0001",
                     "ff02::1/128",
                     "ff02::1",
                     "ff02::1",
                     "1 (2^0)",
                     "0",
                     "0000:0000:0000:0001",
                     "",
                     "Multidiffusion, portée lien (RFC\u00A04291)",
                     "1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.2.0.f.f.ip6.arpa"}
      << "/128";
  // Both counts, 2^128 and 2^64, exceed an unsigned 64-bit integer, so they need wider arithmetic,
  // and a rounded floating-point value would show in the digits. The proposed length is /63
  // because /64 would make 2^64 blocks, more than the 2^63 a list may have. With no prefix digit
  // the reverse zone is the bare ip6.arpa.
  QTest::newRow("the whole space, counted exactly")
      << "::/0" << enter
      << QStringList{"0000:0000:0000:0000:0000:0000:0000:0000",
                     "::/0",
                     "::",
                     "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
                     Grouped("340 282 366 920 938 463 463 374 607 431 768 211 456") + " (2^128)",
                     Grouped("18 446 744 073 709 551 616"),
                     "",
                     "",
                     "Tout l'espace d'adressage (route par défaut)",
                     "ip6.arpa"}
      << "/63 ";
}

void Ipv6TabTest::typedAddressFillsEveryField() {
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(QStringList, results);
  QFETCH(QString, split);
  MainView* f = fixture.form();
  Calculate(typed, Qt::Key(key));
  QCOMPARE(f->Ipv6Results(), results);
  // The field keeps the text exactly as typed, capitals and outer blanks included; only the
  // results are normalised.
  QCOMPARE(f->EAddress6->Text(), typed);
  QCOMPARE(f->MESplit6->Text(), split);
  QCOMPARE(f->PC->currentWidget(), f->TSIPv6);
  // Checked for Tab alone; the rows ended with Enter make no claim about where the focus is.
  if (key == Qt::Key_Tab) QVERIFY(!f->EAddress6->hasFocus());
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The reason column is the part of the sentence that AddressWarning wraps. Groups are counted from
// 1, and the quoted pieces stand between no-break spaces, which must match exactly.
void Ipv6TabTest::textThatIsNoAddressIsWarnedAndKept_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("reason");
  const int enter = Qt::Key_Return, tab = Qt::Key_Tab;
  const QString nbsp(QChar(0x00A0));
  QTest::newRow("two ::") << "2001:db8::1::2" << enter << "«" + nbsp + "::" + nbsp + "» apparaît deux fois";
  QTest::newRow("fifth digit") << "2001:db8:12345::1" << tab
                               << "le groupe 3 «" + nbsp + "12345" + nbsp + "» a plus de quatre chiffres hexadécimaux";
  // The first length outside the range: /0 and /128 are both accepted in other tests.
  QTest::newRow("/129") << "2001:db8::/129" << enter << "le préfixe /129 n'est pas entre /0 et /128";
  QTest::newRow("brackets") << "[2001:db8::1]" << tab
                            << "les crochets «" + nbsp + "[ ]" + nbsp + "» ne font pas partie de l'adresse";
  QTest::newRow("empty") << "" << enter << "l'adresse est vide";
}

// The warning names what is wrong; the focus comes back to the text as
// typed, beside results emptied: nothing is described but what was typed.
void Ipv6TabTest::textThatIsNoAddressIsWarnedAndKept() {
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(QString, reason);
  MainView* f = fixture.form();
  // A good address first, so that the emptied results below are a change and not just fields never
  // filled. Its /64 is also what sets the proposed length to /68.
  Calculate(QStringLiteral("2001:db8::1/64"));
  QVERIFY(!f->ENetwork6->Text().isEmpty());
  Calculate(typed, Qt::Key(key));
  // Exactly one box, though ending with Tab involves both a key and a loss of focus.
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].kind, TMsgDlgType::mtWarning);
  QCOMPARE(fixture.messages[0].text, Texts::Ipv6Tab::AddressWarning(reason));
  QVERIFY(f->EAddress6->hasFocus());
  QCOMPARE(f->EAddress6->Text(), typed);
  // Ten empty strings: the fields are emptied, not left with the previous network.
  QCOMPARE(f->Ipv6Results(), QStringList(10, QString()));
  QCOMPARE(f->MESplit6->Text(), QString("/68 "));  // the last network's
}

// The longest text an address is written with: eight groups of which the
// last two dotted, a zone of 32 characters and /128, 82 characters in all. The
// field takes it whole and not a character more: a key past it is dropped.
void Ipv6TabTest::theLongestAddressTextIsTakenWhole() {
  MainView* f = fixture.form();
  const QString zone = QStringLiteral("vlan-0123.abcdefghij_KLMNOPQRSTU");
  // Counted out: six groups with their colons 30, the dotted tail 15, the percent sign 1, the zone
  // 32, the prefix 4, together 82.
  const QString longest = "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255%" + zone + "/128";
  QCOMPARE(zone.size(), 32);
  QCOMPARE(f->EAddress6->maxLength(), longest.size());
  const QString all = "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";
  // The dotted tail comes back in hexadecimal, 255.255 being ffff. The scope digit is f, which is
  // reserved, and 128 bits make 32 reverse digits.
  const QStringList results{all,
                            all + "/128",
                            all,
                            all,
                            "1 (2^0)",
                            "0",
                            "ffff:ffff:ffff:ffff",
                            "",
                            "Multidiffusion, portée réservée (RFC\u00A04291)",
                            QString("f.").repeated(32) + "ip6.arpa"};
  // The second text has one character too many. If the field took the 8, the prefix would read
  // /1288 and be refused; dropped, it leaves the first text and the same results.
  for (const QString& typed : {longest, longest + "8"}) {
    Calculate(typed);
    QCOMPARE(f->EAddress6->Text(), longest);
    QCOMPARE(f->Ipv6Results(), results);
    QCOMPARE(f->MESplit6->Text(), QString("/128"));
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  }
}

// After the box, Tab leaves the field: the same text is not warned again,
// and the reason stays in the field's hint (the status bar under the pointer)
// and in what a screen reader says of it. An edit is warned anew; a text the
// tab accepts gives the field its own hint back.
void Ipv6TabTest::refusedTextIsWarnedOncePerEditAndTabLeaves() {
  MainView* f = fixture.form();
  const QString reason = "le groupe 3 «\u00A0g\u00A0» n'est pas un chiffre hexadécimal";
  const QString refusal = Texts::Ipv6Tab::AddressRefusal(reason);
  Calculate("2001:db8::g");
  QCOMPARE(fixture.messages.size(), 1);
  QCOMPARE(fixture.messages[0].text, Texts::Ipv6Tab::AddressWarning(reason));
  QVERIFY(f->EAddress6->hasFocus());
  // The refused text has not been edited since its box, so this Tab must go through; warning again
  // would trap the keyboard user in the field.
  fixture.Key(f->EAddress6, Qt::Key_Tab);
  QCOMPARE(fixture.messages.size(), 1);
  // The focus must land on the next field in the tab order, not merely leave this one.
  QCOMPARE(QApplication::focusWidget(), f->EExpanded6);
  QCOMPARE(f->EAddress6->Text(), QString("2001:db8::g"));
  QCOMPARE(f->Ipv6Results(), QStringList(10, QString()));
  QCOMPARE(Hint(f->EAddress6), refusal);
  QCOMPARE(f->EAddress6->accessibleDescription(), refusal);
  QTest::mouseMove(f->window->windowHandle(), f->EAddress6->mapTo(f->window, QPoint(3, 3)));
  // Retried for a while, because the status text follows the mouse move only once its events have
  // been handled.
  QTRY_COMPARE(f->StatusPanel->text(), refusal);
  // Back into the field and on out again, with no edit: no box.
  fixture.Key(f->EExpanded6, Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(f->EAddress6->hasFocus());
  fixture.Key(f->EAddress6, Qt::Key_Tab);
  QCOMPARE(fixture.messages.size(), 1);
  QVERIFY(!f->EAddress6->hasFocus());

  fixture.Key(f->EExpanded6, Qt::Key_Backtab, Qt::ShiftModifier);
  // End clears any selection made on entering by keyboard, so the g is appended and the text
  // becomes 2001:db8::gg, an edit of the refused text.
  fixture.Key(f->EAddress6, Qt::Key_End);
  QTest::keyClicks(f->EAddress6, "g");
  fixture.Key(f->EAddress6, Qt::Key_Tab);
  QCOMPARE(fixture.messages.size(), 2);
  QVERIFY(f->EAddress6->hasFocus());
  // The edited text follows the same rule as the first one: one box, then Tab leaves.
  fixture.Key(f->EAddress6, Qt::Key_Tab);
  QCOMPARE(fixture.messages.size(), 2);
  QCOMPARE(QApplication::focusWidget(), f->EExpanded6);

  Calculate("2001:db8::1");
  QCOMPARE(f->ENetwork6->Text(), QString("2001:db8::1/128"));
  QCOMPARE(Hint(f->EAddress6), Texts::Ipv6Tab::AddressHint);
  QVERIFY(f->EAddress6->accessibleDescription().isEmpty());
  // Still the two boxes from before: accepting a text adds none.
  QCOMPARE(fixture.messages.size(), 2);
}

// What the reason quotes of a pasted text shows its controls as \xNN: the
// box never holds a raw escape sequence or bell.
void Ipv6TabTest::pastedControlsAreQuotedHarmless() {
  MainView* f = fixture.form();
  fixture.ShowPage(f->TSIPv6);
  QTest::mouseClick(f->EAddress6, Qt::LeftButton);
  f->EAddress6->selectAll();
  // The literal is split after \x1B because a hexadecimal escape takes in all the hexadecimal
  // digits that follow, and the c would become part of it.
  QApplication::clipboard()->setText(
      QStringLiteral("2001:db8::1\x1B"
                     "c\a/64"));
  QTest::keyClick(f->EAddress6, Qt::Key_V, Qt::ControlModifier);
  // The field itself keeps the raw controls; only the wording of the warning replaces them.
  QCOMPARE(f->EAddress6->Text(), QStringLiteral("2001:db8::1\x1B"
                                                "c\a/64"));
  fixture.Key(f->EAddress6, Qt::Key_Return);
  QCOMPARE(fixture.messages.size(), 1);
  const QString nbsp(QChar(0x00A0));
  // The reason quotes the whole third group and then its first wrong character, both with the
  // controls written out.
  QCOMPARE(fixture.messages[0].text,
           Texts::Ipv6Tab::AddressWarning("le groupe 3 «" + nbsp + "1\\x1Bc\\x07" + nbsp + "» contient «" + nbsp +
                                          "\\x1B" + nbsp + "», qui n'est pas un chiffre hexadécimal"));
  QVERIFY(!fixture.messages[0].text.contains(QChar(0x1B)) && !fixture.messages[0].text.contains(QChar(0x07)));
}

// An IPv6 calculation leaves every IPv4 field as it was, and the other way
// round.
void Ipv6TabTest::theIpv4TabsAndTheIpv6TabDoNotPushIntoEachOther() {
  MainView* f = fixture.form();
  const auto before = Ipv4Texts(*f);
  // An IPv4-mapped address is the input with an IPv4 address to carry over, so a link between the
  // tabs would show here. The /120 clears the last byte, 3 to 0.
  Calculate(QStringLiteral("::ffff:10.1.2.3/120"));
  QCOMPARE(f->ENetwork6->Text(), QString("::ffff:10.1.2.0/120"));
  QVERIFY(Ipv4Texts(*f) == before);
  const QStringList ipv6 = f->Ipv6Results();
  fixture.ShowPage(f->TSSubnet);
  const OctetFields row = f->MaskAddressFields();
  const char* octets[] = {"10", "1", "2", "3"};
  for (std::size_t i = 0; i < row.size(); ++i) fixture.TypeInto(row[i], QString::fromLatin1(octets[i]));
  fixture.Key(row[3], Qt::Key_Return);
  // Shows that the IPv4 calculation really ran and reached the converter; without this, unchanged
  // IPv6 results would prove nothing. The octets are padded to three places.
  QCOMPARE(::Texts(f->ConverterAddressFields()), (QStringList{"10 ", "1  ", "2  ", "3  "}));
  QCOMPARE(f->Ipv6Results(), ipv6);
  QCOMPARE(f->EAddress6->Text(), QString("::ffff:10.1.2.3/120"));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
}

// The tab on a page of its own, with a hook that records what it is asked to
// list: the network of the address calculated last and the length shown, or
// nothing beside a warning.
// In the window, « Lister les sous-réseaux » shows the network's blocks of
// the length asked in the list window, 2^63 of them at most.
void Ipv6TabTest::listButtonOpensTheListWindow() {
  MainView* f = fixture.form();
  Calculate("2001:db8:ab::5/48");
  QTest::mouseClick(f->MESplit6, Qt::LeftButton);
  f->MESplit6->selectAll();
  QTest::keyClicks(f->MESplit6, "/56");
  QTest::mouseClick(f->window->findChild<TButton*>("BList6"), Qt::LeftButton);
  ListWindowView* list = fixture.list();
  QVERIFY(QTest::qWaitForWindowExposed(list->window));
  QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.MessagesText()));
  // From /48 to /56 there are 8 bits, so 2^8 = 256 rows.
  QCOMPARE(list->window->Rows().Count(), 256u);
  QCOMPARE(list->window->LVData(0),
           (QStringList{"1", "2001:db8:ab::/56", "2001:db8:ab::", "2001:db8:ab:ff:ffff:ffff:ffff:ffff"}));
  // Rows are indexed from 0, so row 255 holds the last block: ff in the upper byte of group four
  // gives ff00.
  QCOMPARE(list->window->LVData(255).value(1), QString("2001:db8:ab:ff00::/56"));
  // The longest list of a /1: 2^63 rows.
  f->window->activateWindow();
  // The list window may have taken the activation; the main window needs it back before keys are
  // typed into its fields.
  QVERIFY(QTest::qWaitForWindowActive(f->window));
  Calculate("::/1");
  QCOMPARE(f->MESplit6->Text(), QString("/64 "));
  QTest::mouseClick(f->window->findChild<TButton*>("BList6"), Qt::LeftButton);
  // The count 2^63 does not fit a signed 64-bit integer, hence the unsigned constant. So many rows
  // cannot be stored; they have to be worked out from their index.
  QCOMPARE(list->window->Rows().Count(), std::uint64_t{1} << 63);
  // The last index, 2^63 - 1, is exactly the largest signed 64-bit value. Its bits are
  // 7fff:ffff:ffff:ffff, which are also the first four groups of the last /64 in ::/1.
  QCOMPARE(list->window->LVData(std::numeric_limits<std::int64_t>::max()).value(1),
           QString("7fff:ffff:ffff:ffff::/64"));
}

void Ipv6TabTest::listButtonGivesTheNetworkAndTheLength() {
  // The fixture's window is closed so that the bare window below can be the active one. The
  // fixture's messages still receive the warnings and are read further down.
  fixture.Close();
  QWidget window;
  auto* page = new QWidget(&window);
  page->setGeometry(0, 0, 460, 390);
  // Declared before the tab, whose hook refers to it: locals are destroyed in reverse order, so
  // the list outlives the tab.
  QVector<std::pair<QString, int>> listed;
  const TIPv6Tab tab({page, &window, [] {}}, [&](const Prefix6& network, int length) {
    listed.push_back({QString::fromStdString(ToString(network)), length});
  });
  window.resize(460, 390);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* address = window.findChild<TTextEntry*>("EAddress6");
  auto* split = window.findChild<TMaskEdit*>("MESplit6");
  auto* list = window.findChild<TButton*>("BList6");
  // The cast is unchecked, so only widgets derived from QLineEdit may be passed.
  const auto type = [&](QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    static_cast<QLineEdit*>(field)->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  };

  // Clicked before anything is typed: the starting address already counts as calculated.
  QTest::mouseClick(list, Qt::LeftButton);
  QCOMPARE(listed, (QVector<std::pair<QString, int>>{{"2001:db8::/48", 64}}));

  // A /60 keeps the first three digits of group four: 0012 becomes 0010, written as 10.
  type(address, "2001:db8:abcd:12::5/60");
  QTest::mouseClick(list, Qt::LeftButton);
  QCOMPARE(listed.back(), std::pair(QString("2001:db8:abcd:10::/60"), 64));

  // For a /60 the limits named in the warnings are 60 and 123, since 60 + 63 = 123 gives the most
  // blocks allowed, 2^63. The rows lie below the network's length, just above the upper limit,
  // beyond 128, and empty.
  const struct {
    const char* typed;
    QString warning;
  } refused[] = {
      {"56", Texts::Ipv6Tab::SplitTooShort(56, "2001:db8:abcd:10::/60", 60, 123)},
      {"124", Texts::Ipv6Tab::SplitTooLong(124, "2001:db8:abcd:10::/60", 60, 123)},
      {"200", Texts::Ipv6Tab::SplitBeyond128(200, "2001:db8:abcd:10::/60", 60, 123)},
      {"", Texts::Ipv6Tab::SplitMissing("2001:db8:abcd:10::/60", 60, 123)},
  };
  for (const auto& [typed, warning] : refused) {
    type(split, QString::fromLatin1(typed));
    // Cleared for each row, so that the count of one below refers to this row alone.
    fixture.messages.clear();
    QTest::keyClick(split, Qt::Key_Return);
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].text, warning);
    QVERIFY(split->hasFocus());
    // Still the two entries from the clicks above: a refused length must not reach the hook.
    QCOMPARE(listed.size(), 2);
  }
  // 124 - 60 = 64 bits, so the warning has to name 2^64 blocks.
  QVERIFY(Texts::Ipv6Tab::SplitTooLong(124, "n", 60, 123).contains("2^64 sous-réseaux"));

  // The upper limit itself is accepted, one below the refused 124.
  type(split, "123");
  QTest::keyClick(split, Qt::Key_Return);
  QCOMPARE(listed.back(), std::pair(QString("2001:db8:abcd:10::/60"), 123));

  // The button's shortcut leaves no field: the text typed is calculated first.
  type(address, "fe80::1%eth0/10");
  QTest::keyClick(address, Qt::Key_L, Qt::AltModifier);
  QTRY_COMPARE(listed.back(), std::pair(QString("fe80::/10"), 64));  // a shortcut's click comes after a while
  QVERIFY(address->hasFocus());
  // The new network also replaces the 123 typed before with its own proposal.
  QCOMPARE(split->Text(), QString("/64 "));

  // A text refused when the click leaves it is warned once, and lists nothing.
  type(address, "fe80::1::2");
  fixture.messages.clear();
  QTest::mouseClick(list, Qt::LeftButton);
  QCOMPARE(fixture.messages.size(), 1);
  QVERIFY(address->hasFocus());
  // The four are the starting network, the /60 with 64, the /60 with 123 and fe80::/10.
  QCOMPARE(listed.size(), 4);
}

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(Ipv6TabTest)
#include "ipv6_tab_tests.moc"
