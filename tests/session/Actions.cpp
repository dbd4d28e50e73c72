#include "Actions.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <limits>
#include <span>

namespace session_fuzz {

namespace {

const QString Alphabet = QStringLiteral("0123456789012345678901234567890123456789. . /aFz-+éÉ€字\t");
// Counts on and around the boundaries of the mask formulas.
const char* const Counts[] = {"14",    "15",    "30",   "62",    "126",     "254",     "2",        "1",
                              "0",     "3",     "8",    "16",    "17",      "32",      "100",      "128",
                              "129",   "1000",  "4094", "65534", "999",     "-5",      "16777214", "16777215",
                              "65536", "32768", "300",  "50",    "8388608", "8388609", "4194304",  "abc"};
const char* const Addresses[] = {"10.200.3.4", "172.16.5.9",      "192.168.10.10", "127.0.0.1", "224.1.2.3",
                                 "0.0.0.0",    "255.255.255.255", "1.2.3.4",       "128.0.0.1", "191.255.0.7",
                                 "223.1.1.1",  "10.0.0.0",        "300.1.2.3",     "12..3",     "9.9.9.9"};
const char* const Masks[] = {"255.255.255.254", "255.0.0.0",   "255.255.0.0",     "255.255.255.0", "255.255.255.252",
                             "255.255.240.0",   "255.128.0.0", "255.255.255.128", "255.0.255.0",   "0.0.0.0",
                             "255.255.255.255", "128.0.0.0",   "255.255.254.0"};
const char* const Wildcards[] = {"0.0.0.255",       "0.0.3.255",     "0.255.255.255", "0.0.0.3", "0.0.0.1",
                                 "127.255.255.255", "7.255.255.255", "0.0.5.15",      "0.0.0.0", "255.255.255.255",
                                 "0.0.255.0",       "0.0.15.255",    "1.255.255.255"};
// What each of MaskRows is given.
const std::span<const char* const> MaskRowValues[] = {Masks, Masks, Wildcards};
static_assert(std::size(MaskRowValues) == std::size(MaskRows));
const char* const Prefixes[] = {"8", "9", "16", "20", "24", "28", "30", "31", "32", "5", "0", "1"};
// IPv6 texts: addresses and networks of every kind the tab describes, and
// texts that are none (two ::, a fifth digit, a length beyond 128,
// brackets, a bad zone, blanks inside); the random edits of an action make
// more of both. No dotted form is edited: the tail's octets are the IPv4
// parser's affair.
const char* const Ipv6Texts[] = {"2001:db8::/48",
                                 "2001:db8:abcd:12::5/60",
                                 "fe80::211:22ff:fe33:4455%eth0/64",
                                 "::ffff:192.0.2.1",
                                 "2002:c000:201::1/48",
                                 "2001:0:4136:e378:8000:63bf:3fff:fdd2",
                                 "64:ff9b::198.51.100.7/96",
                                 "ff02::1",
                                 "ff05::2/16",
                                 "::/0",
                                 "::",
                                 "::1",
                                 "fc00::/7",
                                 "FE80::1%en0/10",
                                 "2001:db8::1/127",
                                 " 2001:db8::7/64 ",
                                 "2001:db8::1::2",
                                 "2001:db8:12345::1",
                                 "2001:db8::/129",
                                 "[2001:db8::1]",
                                 "fe80::1%",
                                 "fe80::1%a b",
                                 "2001:db8::/064",
                                 "1:2:3:4:5:6:7:8:9",
                                 "::ffff:192.0.2.256",
                                 "2001 :db8::1",
                                 "5f00:ffff::/17",
                                 "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/3",
                                 "100::/64",
                                 "3fff:0:0::/20"};
const QString Ipv6Alphabet = QStringLiteral("0123456789abcdefABCDEF::::/%z");

QString EditedIpv6(QRandomGenerator& random) {
  QString text = QString::fromLatin1(Ipv6Texts[random.bounded(static_cast<int>(std::size(Ipv6Texts)))]);
  const int edits = text.contains(QLatin1Char('.')) ? 0 : random.bounded(3);
  for (int i = 0; i < edits && !text.isEmpty(); ++i) {
    const int at = random.bounded(static_cast<int>(text.size()));
    if (random.bounded(2) == 0)
      text.remove(at, 1);
    else
      text.insert(at, Ipv6Alphabet[random.bounded(static_cast<int>(Ipv6Alphabet.size()))]);
  }
  return text;
}

// A plan's lines: a name and its separator, then a count (ties, links of two
// hosts and a few wrong counts among them).
const char* const NeedNames[] = {"", "", "LAN ", "DMZ=", "Wifi;", "Salle 2 ", "x = "};
const char* const NeedCounts[] = {"1",  "2",  "2",   "3",   "6",   "14", "14", "30",
                                  "50", "62", "100", "126", "500", "0",  "-3", "x"};
// Groups that start or mark what the IPv6 tab names: special-purpose and
// registry blocks, multicast scopes, the fffe of an EUI-64 and the U/L bit
// around it, the ffff of a mapped address.
const quint16 MarkGroups[] = {0x1,    0x2,    0x3,    0x64,   0xff9b, 0x100,  0x2001, 0x2002, 0xdb8,
                              0x2620, 0x4f,   0x8000, 0x3fff, 0x5f00, 0xfc00, 0xfd00, 0xfe80, 0xfec0,
                              0xff02, 0xff0e, 0xff08, 0xff00, 0xffff, 0x2ff,  0xfe00, 0x10,   0x20,
                              0x30,   0x112,  0xfffe, 0xfe33, 0x4000, 0xe000, 0xf800, 0x211,  0x4136};

// An address built group by group, each zero, random or a mark, in either
// case, its longest run of zeros sometimes written ::, at any length or none,
// a zone now and then.
QString BuiltIpv6(QRandomGenerator& random) {
  QStringList groups;
  for (int i = 0; i < 8; ++i) {
    const int kind = random.bounded(3);
    const quint16 group = kind == 0   ? 0
                          : kind == 1 ? static_cast<quint16>(random.bounded(0x10000))
                                      : MarkGroups[random.bounded(static_cast<int>(std::size(MarkGroups)))];
    groups << QString::number(group, 16);
  }
  QString text = groups.join(QLatin1Char(':'));
  if (random.bounded(2) == 0) text = text.toUpper();
  if (random.bounded(2) == 0) {
    static const QRegularExpression zeros(QStringLiteral("(^|:)0(:0)+(:|$)"));
    if (const QRegularExpressionMatch run = zeros.match(text); run.hasMatch())
      text.replace(run.capturedStart(), run.capturedLength(), QStringLiteral("::"));
  }
  if (random.bounded(8) == 0) text += QStringLiteral("%eth0");
  if (random.bounded(4) != 0) text += QStringLiteral("/%1").arg(random.bounded(129));
  return text;
}

// An IPv6 plan's: /64 counts on and around nibble boundaries, blocks, links.
const char* const NeedValues6[] = {"1",    "3",    "16",  "17", "/62", "/60", "/64", "lien",
                                   "lien", "4096", "/48", "0",  "/65", "x",   "/0",  "12"};

template <class T, std::size_t N>
constexpr int CountOf(const T (&)[N]) {
  return static_cast<int>(N);
}

QString PickText(QRandomGenerator& random, std::span<const char* const> texts) {
  return QString::fromLatin1(texts[random.bounded(static_cast<int>(texts.size()))]);
}

QString RandomText(QRandomGenerator& random, int maxLength) {
  QString text;
  const int length = random.bounded(maxLength + 1);
  for (int i = 0; i < length; ++i) text += Alphabet[random.bounded(static_cast<int>(Alphabet.size()))];
  return text;
}

QString NeedLines(QRandomGenerator& random, std::span<const char* const> values) {
  QStringList lines;
  const int count = 1 + random.bounded(5);
  for (int i = 0; i < count; ++i) {
    if (random.bounded(10) == 0) {
      lines << QString();
      continue;
    }
    const QString name = PickText(random, NeedNames);
    lines << name + PickText(random, values);
  }
  return lines.join(QLatin1Char('\n'));
}

// The fields an action of its kind draws, in the order it draws them.
void Draw(QRandomGenerator& random, Action& a) {
  switch (a.kind) {
    case Kind::Type:
      a.target = random.bounded(CountOf(EntryNames));
      a.text = RandomText(random, 5);
      a.key = random.bounded(2);  // select the whole text first
      break;
    case Kind::Key:
      a.key = random.bounded(CountOf(Keys));
      break;
    case Kind::Paste:
      a.text = RandomText(random, random.bounded(10) == 0 ? 400 : 12);
      break;
    case Kind::Radio:
      a.target = random.bounded(CountOf(RadioNames));
      break;
    case Kind::Combo:
      a.target = random.bounded(2);
      a.key = random.bounded(24);
      break;
    case Kind::Tab:
      a.target = random.bounded(4);
      break;
    case Kind::Hidden:
      a.target = random.bounded(CountOf(HiddenNames));
      break;
    case Kind::ListButton:
      a.target = random.bounded(2);
      break;
    case Kind::ListKey:
      a.key = random.bounded(6);
      break;
    case Kind::Focus:
      a.target = random.bounded(CountOf(FocusNames));
      break;
    case Kind::Count:
      a.target = random.bounded(2);
      a.text = PickText(random, Counts);
      break;
    case Kind::BackspaceMove:
      a.target = random.bounded(CountOf(BackspaceNames));
      break;
    case Kind::Address:
      a.target = random.bounded(CountOf(AddressRows));
      a.text = PickText(random, Addresses);
      a.key = random.bounded(3);  // how the row ends: Enter, a full stop, Tab
      break;
    case Kind::Mask:
      a.target = random.bounded(CountOf(MaskRows) + CountOf(PrefixNames));
      a.text = PickText(random, a.target < CountOf(MaskRows) ? MaskRowValues[a.target] : Prefixes);
      a.key = random.bounded(3);
      break;
    case Kind::Plan:
      a.target = random.bounded(2 * Ipv6Plan);
      a.key = random.bounded(CountOf(Margins));
      a.text = (a.target & Ipv6Plan) != 0 ? NeedLines(random, NeedValues6) : NeedLines(random, NeedCounts);
      break;
    case Kind::ListFind:
      a.target = random.bounded(static_cast<int>(FindTargets));
      a.key = random.bounded(std::numeric_limits<int>::max());
      break;
    case Kind::Training:
      a.target = random.bounded(32);
      a.key = random.bounded(256);
      a.text = RandomText(random, 8);
      break;
    case Kind::Ipv6:
      a.text = random.bounded(2) == 0 ? EditedIpv6(random) : BuiltIpv6(random);
      a.key = random.bounded(4);
      a.target = random.bounded(2) == 0 ? 0 : random.bounded(CountOf(SplitLengths));
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<Action> Generate(quint32 seed, int count) {
  QRandomGenerator random(seed);
  // A stream of its own for the list rows: the actions a seed draws do not
  // depend on them.
  const quint32 rowSeed[] = {seed, 1};
  QRandomGenerator rows(rowSeed);
  std::vector<Action> actions;
  for (int i = 0; i < count; ++i) {
    Action a;
    a.kind = static_cast<Kind>(random.bounded(static_cast<int>(Kind::KindCount)));
    Draw(random, a);
    a.listRow = rows.generate();
    actions.push_back(a);
  }
  return actions;
}

QString Describe(const Action& a) {
  static const char* const kinds[] = {"Type",    "Key",    "Paste",      "Radio",         "Combo",
                                      "Tab",     "Hidden", "ListButton", "ListSelectAll", "ListCopy",
                                      "ListKey", "Focus",  "Count",      "BackspaceMove", "Address",
                                      "Mask",    "Plan",   "Ipv6",       "ListFind",      "Training"};
  return QStringLiteral("{%1 target=%2 key=%3 text=\"%4\" listRow=%5}")
      .arg(QString::fromLatin1(kinds[static_cast<int>(a.kind)]))
      .arg(a.target)
      .arg(a.key)
      .arg(a.text.left(40))
      .arg(a.listRow);
}

}  // namespace session_fuzz
