// Random user sessions over every input of every tab and the list window.
//
// The session watches the window's handlers run (it wraps them) and, each
// time a handler started by the user returns, checks every tab against a
// model that computes the tab from that tab's own inputs with 32-bit integers,
// never from the program's results or routines. When the handler ended in a
// successful calculation with propagation, it also checks that every push
// reached its target: the other tabs describe the same address, mask, class
// choice and counts, and the kept results for the list are those shown.
// A failing session is shrunk to a short replay.
//
// VENTROLIS_FUZZ_ACTIONS and VENTROLIS_FUZZ_SEED make a long run (CI runs one
// under AddressSanitizer); without them a few fixed seeds run.
// VENTROLIS_FUZZ_SHRINK sets how many runs the shrinking may take (0: none).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "WatchHandlers.h"
#include "WindowFixture.h"

namespace {

// Kinds of user action a session can draw. Generate turns a random number straight into a Kind,
// and Describe uses the value as an index into its table of names, so a new kind goes before
// KindCount and gets a name at the same position there.
enum class Kind {
  Type,
  Key,
  Paste,
  Radio,
  Combo,
  Tab,
  Hidden,
  ListButton,
  ListSelectAll,
  ListCopy,
  ListKey,
  Focus,
  Count,
  BackspaceMove,
  Address,
  Mask,
  // Must stay last: it is the exclusive upper bound of the random draw and stands for no action
  // itself.
  KindCount
};

// One user step, with its random choices already made, so a replay or a shrunk list repeats it
// without drawing again. The meaning of target and key depends on kind: for Type, key says whether
// to select the old text first, for Key it indexes Keys, for Address and Mask it says how the row
// ends.
struct Action {
  Kind kind = Kind::Type;
  int target = 0;
  QString text;
  int key = 0;
};

// Object names looked up with findChild. Each must exist in the window and be a line edit or a
// combo box, because ClickInto uses the found widget directly and Perform casts the result to
// QLineEdit.
const char* const EntryNames[] = {"ME1",    "ME2",    "ME3",    "ME4",    "MESupernet", "MEIP1",  "MEIP2",    "MEIP3",
                                  "MEIP4",  "MEIM1",  "MEIM2",  "MEIM3",  "MEIM4",      "MEIMN",  "MES2",     "MEIPC1",
                                  "MEIPC2", "MEIPC3", "MEIPC4", "EIPCH",  "EIPCB1",     "EIPCB2", "EIPCB3",   "EIPCB4",
                                  "MESMC1", "MESMC2", "MESMC3", "MESMC4", "MESMCN",     "CBHost", "CBSubnet", "MEPN1",
                                  "MEPN2",  "MEPN3",  "MEPN4",  "MEPNN"};
// Two groups of five, the mask tab's and then the subnet tab's, both in the order own class, A, B,
// C, supernet.
const char* const RadioNames[] = {"RBDefault", "RBClassA", "RBClassB", "RBClassC", "RBSupernet",
                                  "RBD2",      "RBA2",     "RBB2",     "RBC2",     "RBS2"};
// Buttons pressed through click() instead of the mouse. BCalculateSubnet and BCalculateNetwork
// start their calculation without the tab's silent check, which CheckMaskTab and CheckSubnetTab
// allow for.
const char* const HiddenNames[] = {"BCalculateSubnet", "BCalculateNetwork", "BCovertIPC1", "BCovertIPC2",
                                   "BCovertIPC3",      "BConvertSMC1",      "BConvertSMC2"};
// Places to click that are not inputs of the model. A click here can take the focus out of the
// entry being typed in, which ends that entry the way a user would.
const char* const FocusNames[] = {"EHost", "ENS", "BExplainSubnet", "Emb1", "EHO"};
// The fields with a Backspace rule: empty, Backspace moves back.
const char* const BackspaceNames[] = {"ME2",    "ME3",    "ME4",    "MEIP2",  "MEIP3",  "MEIP4",  "MEIM1",  "MEIM2",
                                      "MEIM3",  "MEIM4",  "MEIMN",  "MEIPC2", "MEIPC3", "MEIPC4", "MESMC2", "MESMC3",
                                      "MESMC4", "EIPCB2", "EIPCB3", "EIPCB4", "MEPN2",  "MEPN3",  "MEPN4",  "MEPNN"};
// The first field of each row an address or dotted mask is typed into.
const char* const RowStarts[] = {"ME1", "MEIP1", "MEIPC1", "MEIM1", "MESMC1", "MEPN1"};
// Entries that hold a prefix length. A Mask action reaches them with targets 2 to 6, since targets
// 0 and 1 stand for the two dotted mask rows.
const char* const PrefixNames[] = {"MESupernet", "MES2", "MEIMN", "MESMCN", "MEPNN"};
// Pairs of key and modifier. The keypad modifier tells the keypad's Enter, full stop and comma
// from those of the main keyboard.
const int Keys[][2] = {{Qt::Key_Backspace, 0},
                       {Qt::Key_Return, 0},
                       {Qt::Key_Enter, Qt::KeypadModifier},
                       {Qt::Key_Period, 0},
                       {Qt::Key_Period, Qt::KeypadModifier},
                       {Qt::Key_Comma, Qt::KeypadModifier},
                       {Qt::Key_Tab, 0},
                       {Qt::Key_Backtab, Qt::ShiftModifier},
                       {Qt::Key_Delete, 0},
                       {Qt::Key_Home, 0},
                       {Qt::Key_End, 0},
                       {Qt::Key_Left, 0}};
// The digits are repeated four times so that 40 of the 55 characters are digits and random text is
// often a usable number. The rest are separators, signs, letters, non-ASCII characters and a tab,
// which moves the focus in the middle of a text.
const QString Alphabet = QStringLiteral("0123456789012345678901234567890123456789. . /aFz-+éÉ€字\t");
// Counts on and around the boundaries of the mask formulas.
const char* const Counts[] = {"14",    "15",    "30",   "62",    "126",     "254",     "2",        "1",
                              "0",     "3",     "8",    "16",    "17",      "32",      "100",      "128",
                              "129",   "1000",  "4094", "65534", "999",     "-5",      "16777214", "16777215",
                              "65536", "32768", "300",  "50",    "8388608", "8388609", "4194304",  "abc"};
// Covers both sides of the class limits in the first octet (126/127/128, 191/192 and 223/224 are
// where OwnClass changes its answer), plus an octet out of range and a text of only three parts
// with an empty one in the middle.
const char* const Addresses[] = {"10.200.3.4", "172.16.5.9",      "192.168.10.10", "127.0.0.1", "224.1.2.3",
                                 "0.0.0.0",    "255.255.255.255", "1.2.3.4",       "128.0.0.1", "191.255.0.7",
                                 "223.1.1.1",  "10.0.0.0",        "300.1.2.3",     "12..3",     "9.9.9.9"};
const char* const Masks[] = {"255.255.255.254", "255.0.0.0",   "255.255.0.0",     "255.255.255.0", "255.255.255.252",
                             "255.255.240.0",   "255.128.0.0", "255.255.255.128", "255.0.255.0",   "0.0.0.0",
                             "255.255.255.255", "128.0.0.0",   "255.255.254.0"};
// 8 and 31 are the ends of the supernet range that SupernetPrefixAdmitted accepts; 5, 0, 1 and 32
// lie outside it.
const char* const Prefixes[] = {"8", "9", "16", "20", "24", "28", "30", "31", "32", "5", "0", "1"};

// Takes the array by reference, so a plain pointer does not compile, and returns int to fit the
// int overload of bounded().
template <class T, std::size_t N>
constexpr int CountOf(const T (&)[N]) {
  return static_cast<int>(N);
}

// The length is drawn from 0 to maxLength inclusive, so an empty text is a possible result.
QString RandomText(QRandomGenerator& random, int maxLength) {
  QString text;
  const int length = random.bounded(maxLength + 1);
  for (int i = 0; i < length; ++i) text += Alphabet[random.bounded(static_cast<int>(Alphabet.size()))];
  return text;
}

// The same seed and count give the same list. Each action draws from the one generator, so adding,
// removing or reordering a draw changes every later action of a seed. The window is not consulted:
// an action that cannot apply when its turn comes is skipped by Perform, which also lets Shrink
// remove actions freely.
std::vector<Action> Generate(quint32 seed, int count) {
  QRandomGenerator random(seed);
  std::vector<Action> actions;
  for (int i = 0; i < count; ++i) {
    Action a;
    // Each of the sixteen kinds is equally likely.
    a.kind = static_cast<Kind>(random.bounded(static_cast<int>(Kind::KindCount)));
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
        // About one paste in ten may be up to 400 characters long, far more than an entry has room
        // for; the others stay within 12.
        a.text = RandomText(random, random.bounded(10) == 0 ? 400 : 12);
        break;
      case Kind::Radio:
        a.target = random.bounded(CountOf(RadioNames));
        break;
      case Kind::Combo:
        a.target = random.bounded(2);
        // May lie past the end of the list; Perform compares it with the combo box's count and
        // skips the action then.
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
        // Indexes the two parallel arrays of keys and modifiers in Perform, so the bound must
        // equal their length.
        a.key = random.bounded(6);
        break;
      case Kind::Focus:
        a.target = random.bounded(CountOf(FocusNames));
        break;
      case Kind::Count:
        a.target = random.bounded(2);
        a.text = QString::fromLatin1(Counts[random.bounded(CountOf(Counts))]);
        break;
      case Kind::BackspaceMove:
        a.target = random.bounded(CountOf(BackspaceNames));
        break;
      case Kind::Address:
        // Picks one of the first three entries of RowStarts, the address rows; the dotted mask
        // rows begin at index 3.
        a.target = random.bounded(3);
        a.text = QString::fromLatin1(Addresses[random.bounded(CountOf(Addresses))]);
        a.key = random.bounded(3);  // how the row ends: Enter, a full stop, Tab
        break;
      case Kind::Mask:
        // Drawn before the text, because the target decides whether a dotted mask (0 or 1) or a
        // prefix length (2 and up) is typed.
        a.target = random.bounded(2 + CountOf(PrefixNames));
        a.text = QString::fromLatin1(a.target < 2 ? Masks[random.bounded(CountOf(Masks))]
                                                  : Prefixes[random.bounded(CountOf(Prefixes))]);
        a.key = random.bounded(3);
        break;
      // ListSelectAll and ListCopy need no parameters.
      default:
        break;
    }
    actions.push_back(a);
  }
  return actions;
}

// Gives one replay step in the failure report. The table of names must follow the order of Kind.
// The text is cut to 40 characters, so a long paste is shown only in part and has to be
// regenerated from the seed.
QString Describe(const Action& a) {
  static const char* const kinds[] = {"Type",   "Key",           "Paste",         "Radio",    "Combo",   "Tab",
                                      "Hidden", "ListButton",    "ListSelectAll", "ListCopy", "ListKey", "Focus",
                                      "Count",  "BackspaceMove", "Address",       "Mask"};
  return QStringLiteral("{%1 target=%2 key=%3 text=\"%4\"}")
      .arg(QString::fromLatin1(kinds[static_cast<int>(a.kind)]))
      .arg(a.target)
      .arg(a.key)
      .arg(a.text.left(40));
}

// ---- independent arithmetic

// A decimal integer the way the program converts text: leading blanks, an
// optional sign, digits and nothing after them, in the signed 32-bit range.
std::optional<std::int32_t> ParseInteger(const QString& text) {
  // Only blanks are skipped here; a tab in front makes the text unreadable, since the digit loop
  // refuses it.
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  // Reached with nothing left when the text is empty, all blanks or only a sign: none of these is
  // a number, and none counts as zero.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
    // Exactly 2147483648 is let through because it is a legal magnitude behind a minus sign.
    if (value > (std::int64_t{1} << 31)) return std::nullopt;
  }
  if (negative) value = -value;
  // Refuses the one value the loop let through for the negative case: "2147483648" stops here,
  // while "-2147483648" is accepted.
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Blanks and full stops are removed wherever they stand, so "1 2" reads as 12 and a field of
// blanks is unreadable. The range is inclusive; callers narrow it for mask octets.
std::optional<std::uint32_t> ParseOctet(const QString& text, int lo = 0, int hi = 255) {
  QString digits = text;
  digits.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
  const auto value = ParseInteger(digits);
  if (!value || *value < lo || *value > hi) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

// Fields come most significant first. One unreadable octet makes the whole address unreadable.
std::optional<std::uint32_t> ParseAddress(const OctetFields& fields) {
  std::uint32_t address = 0;
  for (const TMaskEdit* field : fields) {
    const auto octet = ParseOctet(field->Text());
    if (!octet) return std::nullopt;
    // Shifts the earlier octets up by eight bits: 10, 200, 3, 4 builds 0x0AC80304.
    address = address << 8 | *octet;
  }
  return address;
}

// Skips the first character, the slash, and reads at most two more with blanks removed: "/8 "
// gives 8, and "/" alone gives nothing. The result may still be out of range, up to 99 or
// negative, so callers check it themselves.
std::optional<std::int32_t> ParsePrefix(const QString& text) { return ParseInteger(text.mid(1, 2).remove(' ')); }

// Zero needs its own case because shifting a 32-bit value by 32 is undefined. The prefix must not
// exceed 32 for the same reason, as the shift would be negative. MaskOf(20) is 255.255.240.0.
std::uint32_t MaskOf(int prefix) { return prefix <= 0 ? 0 : ~std::uint32_t{0} << (32 - prefix); }

QString Dotted(std::uint32_t a) {
  return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg(a >> 16 & 255).arg(a >> 8 & 255).arg(a & 255);
}

// Cut to 32 bits, the width the model works in. Callers compute in 64 bits first, so a shift by a
// full word is no problem for them.
QString Count(std::uint64_t value) { return QString::number(static_cast<std::uint32_t>(value)); }

// A class choice: the address's own class (0 bits when reserved), a forced
// class, or a supernet of the given prefix.
struct ClassRow {
  // Length of the class or supernet part of the address; the subnet bits begin right after it.
  int netBits = 0;
  QString name;
  // Goes by the name and not by netBits, so each row with no usable class must carry exactly this
  // text.
  bool reserved() const { return name == QStringLiteral("Réservée"); }
  bool operator==(const ClassRow&) const = default;
};

ClassRow OwnClass(std::uint32_t address) {
  const std::uint32_t first = address >> 24;
  if (first < 127) return {8, "Classe A"};
  if (first >= 128 && first <= 191) return {16, "Classe B"};
  if (first >= 192 && first <= 223) return {24, "Classe C"};
  return {0, "Réservée"};
}

// Which of the five class buttons is on: 0 own class, 1..3 A..C, 4 supernet.
std::optional<ClassRow> ChosenClass(std::uint32_t address, int choice, const QString& prefixText) {
  switch (choice) {
    case 1:
      return ClassRow{8, "Classe A"};
    case 2:
      return ClassRow{16, "Classe B"};
    case 3:
      return ClassRow{24, "Classe C"};
    case 4: {
      const auto prefix = ParsePrefix(prefixText);
      // Wider than SupernetPrefixAdmitted, which starts at 8. A calculation started without the
      // tab's check can get here with 1 to 7, and the model must then give a result for them.
      if (!prefix || *prefix < 0 || *prefix > 31) return std::nullopt;
      // A supernet of length zero is handled as reserved, not as an invalid prefix, so ModelMask
      // gives Reserved for it and not BadSupernet.
      if (*prefix == 0) return ClassRow{0, "Réservée"};
      return ClassRow{*prefix, QStringLiteral("Supernet /%1").arg(*prefix)};
    }
    // Also covers -1, which CheckedIndex returns when no button of the group is on.
    default:
      return OwnClass(address);
  }
}

// The position in the list is the choice number used by ChosenClass, so callers must list the
// buttons as own class, A, B, C, supernet. Returns -1 when none is on.
int CheckedIndex(std::initializer_list<const TRadioButton*> group) {
  int i = 0;
  for (const TRadioButton* radio : group) {
    if (radio->Checked()) return i;
    ++i;
  }
  return -1;
}

// What the mask calculator shows for its inputs.
struct MaskOutcome {
  // NoResult means the calculation did not start; the other values before Success are refusals,
  // each with its own trace on the tab that ErrorShown looks for.
  enum Result { NoResult, BadSupernet, Reserved, CountBad, CountTooBig, Success } result = NoResult;
  // Which count was evaluated; it selects the wording of the two count errors.
  bool hosts = true;
  // Name of the address's natural class, shown beside the chosen row even when a class is forced.
  QString own;
  ClassRow row;
  int length = 0;
};

// Snapshot of everything the mask calculation depends on. It is comparable so that CheckMaskTab
// can tell whether a handler changed its own inputs before it returned.
struct MaskInputs {
  std::optional<std::uint32_t> address;
  int choice = 0;
  QString prefix, hostCount, subnetCount;
  // True when the host count decides, false for the subnet count. No widget shows this, so the
  // session keeps track of it.
  bool hostKind = true;
  bool operator==(const MaskInputs&) const = default;
};

// Takes a copy, because remove() changes the string it is called on.
bool BlankText(QString text) { return text.remove(' ').isEmpty(); }

// Applies only when the supernet button is on. An unreadable prefix becomes 0 and is refused like
// any other below 8.
bool SupernetPrefixAdmitted(int choice, const QString& prefixText) {
  const auto prefix = ParsePrefix(prefixText).value_or(0);
  return choice != 4 || (prefix >= 8 && prefix <= 31);
}

// Whether the mask tab's silent check lets its calculation run.
bool MaskCheckPasses(const MaskInputs& in) {
  // A count of only blanks is as good as none here, whereas ModelMask tests for a truly empty
  // text. So a single blank stops the check, but a calculation started without it goes on to a
  // count error.
  return in.address && SupernetPrefixAdmitted(in.choice, in.prefix) &&
         !(BlankText(in.hostCount) && BlankText(in.subnetCount));
}

// The calculation itself, which other tabs also start without the check.
MaskOutcome ModelMask(const MaskInputs& in) {
  MaskOutcome out;
  if (!in.address || (in.hostCount.isEmpty() && in.subnetCount.isEmpty())) return out;
  // Set before the refusals below, so an outcome past this point carries the natural class even
  // when it has no result.
  out.own = OwnClass(*in.address).name;
  const auto row = ChosenClass(*in.address, in.choice, in.prefix);
  if (!row) {
    out.result = MaskOutcome::BadSupernet;
    return out;
  }
  out.row = *row;
  if (row->reserved()) {
    out.result = MaskOutcome::Reserved;
    return out;
  }
  out.hosts = in.hostKind;
  // Only the list of the current kind is read. If it is empty while the other holds a number, the
  // outcome is a count error and not NoResult.
  const auto count = ParseInteger(in.hostKind ? in.hostCount : in.subnetCount);
  if (!count) {
    out.result = MaskOutcome::CountBad;
    return out;
  }
  const int hostBits = 32 - row->netBits;
  // Hosts lose the network and broadcast addresses; subnets must leave at least one host bit. With
  // class C and its 8 host bits the limits are 254 hosts or 128 subnets.
  const std::int64_t maximum = in.hostKind ? (std::int64_t{1} << hostBits) - 2 : std::int64_t{1} << (hostBits - 1);
  // Only the upper limit refuses. Zero and negative counts go on and end at the smallest number of
  // bits in the loops below.
  if (*count > maximum) {
    out.result = MaskOutcome::CountTooBig;
    return out;
  }
  if (in.hostKind) {
    // The count and its two reserved addresses are added in 32 bits: from
    // 2147483646 on the sum wraps and the mask is /31.
    const auto needed = static_cast<std::int32_t>(static_cast<std::uint32_t>(*count) + 2u);
    // Starts at one host bit, so the longest mask is /31. 100 hosts need 102 addresses, which
    // takes 7 bits and gives /25; 254 hosts need exactly 256 and give /24. A negative count also
    // ends at /31.
    int bits = 1;
    while ((std::int64_t{1} << bits) < needed) ++bits;
    out.length = 32 - bits;
  } else {
    // Starts at zero bits, so one subnet, or a count of zero or less, leaves the class mask as it
    // is. 100 subnets take 7 bits, which in class B gives /23.
    int bits = 0;
    while ((std::int64_t{1} << bits) < *count) ++bits;
    out.length = row->netBits + bits;
  }
  out.result = MaskOutcome::Success;
  return out;
}

// Snapshot of the subnet calculator's inputs, compared in the same way as MaskInputs. The mask is
// empty when an octet is outside the range SubnetTabInputs allows for its position.
struct SubnetInputs {
  std::optional<std::uint32_t> address;
  std::optional<std::uint32_t> mask;  // read as the calculator reads a dotted mask
  int choice = 0;
  QString prefix;
  bool operator==(const SubnetInputs&) const = default;
};

// The class row and prefix length the subnet calculator shows results for, or
// nothing when its check or calculation refuses the inputs.
std::optional<std::pair<ClassRow, int>> ModelSubnet(const SubnetInputs& in) {
  if (!in.address || !in.mask) return std::nullopt;
  const auto row = ChosenClass(*in.address, in.choice, in.prefix);
  if (!row || row->reserved()) return std::nullopt;
  const int length = std::popcount(*in.mask);
  if (*in.mask != MaskOf(length) || length < row->netBits) return std::nullopt;
  return std::pair{*row, length};
}

// The only boxes a session may leave behind; CheckMessages treats another text as a failure. The
// comparison is exact, so spelling, accents and the \r must match what the program shows.
const QSet<QString>& ProgramMessages() {
  static const QSet<QString> texts{
      "Sélectionner un nombre de machines ou de sous-réseaux.",
      "Le format de l'adresse IP est incorrect.\rEntrer un nombre entre 0 et 255.",
      "Le format du masque est incorrect.\rEntrer 0, 128, 192, 224, 240, 248, 252 ou 255.",
      "Le format de l'adresse IP est incorrect.\rMerci d'enter un nombre entre 0 et 255.",
      "Le format hexdécimal de l'adresse IP est incorrect.\rTous les caractères doivent être 0, 1, 2, 3, 4, 5, 6, "
      "7, 8, 9, A, B, C, D ou F.",
      "Valeure binaire invalide.\rTous les caractères doivent être 0 ou 1.",
      "Le format du masque est incorrect.\rEntrer 128, 192, 224, 240, 248, 252 ou 255.",
      "Le masque n'est pas contigüe.\rEnter un masque contigüe.",
      "Le format du masque est incorrect.\rEntrer un nombre entre 1 et 32."};
  return texts;
}
// The two limit messages are missing from ProgramMessages on purpose: TakeMessage removes each one
// where it may be shown, so one appearing at another moment fails as unexpected. Their spelling
// differs and both are compared letter by letter.
const QString SelectLimitMessage = QStringLiteral("Trop d'élements. Ne peut sélectionner plus de 10000 lignes.");
const QString CopyLimitMessage = QStringLiteral("Trop d'éléments. Ne peut copier plus de 10000 lignes.");
// Unsigned to compare with row numbers; it is cast where it meets the list's int row count.
constexpr std::uint32_t RowLimit = 10000;

// ---- the session

enum class Tab { None, Mask, Subnet, AddressConverter, MaskConverter };

// A result kept for the list: address, mask and class row.
struct Kept {
  std::uint32_t address = 0, mask = 0;
  ClassRow row;
  bool operator==(const Kept&) const = default;
};

// Brings the program's address type down to the plain 32-bit integer the model uses, so that both
// can be compared.
std::uint32_t Value(Address a) { return a.Value(); }

// What the model knows of a calculator's result kept for the list: nothing
// while the tab's inputs are being typed, since its results are not checked
// then.
struct KeptModel {
  // When this is true and kept is empty, the list must have nothing to offer from that calculator.
  // When it is false, whatever the program keeps is accepted.
  bool known = true;
  std::optional<Kept> kept;
};

// Plays actions on the real window and compares it with the model. Wrapped handlers report to
// Enter and Leave: Enter decides whether a handler starts a calculation and saves the inputs, and
// the outermost Leave checks tabs and pushes while that source is still known. Run checks once
// more after each action. A session can be run repeatedly, as Shrink does; the fixture must
// outlive it.
class Session {
 public:
  explicit Session(WindowFixture& fixture) : fx_(fixture) {}

  // How many times each kind of shown result was checked.
  struct {
    // Reset leaves these alone, so they add up over all runs of the session. The test prints them
    // before shrinking, while they still describe a single run.
    int maskResults = 0, subnetResults = 0, addresses = 0, masks = 0, pushes = 0, lists = 0, copies = 0;
  } checked;

  // The first broken rule, with the action that broke it; empty when none.
  QString Run(const std::vector<Action>& actions) {
    // The order matters: Watch wraps the handlers of the window the fixture has open, and Reset
    // must clear the state before a wrapped handler can write to it.
    fx_.Open();
    Reset();
    Watch();
    Fail(CheckTabs());
    if (!failure_.isEmpty()) return "at start: " + failure_;
    for (std::size_t i = 0; i < actions.size(); ++i) {
      action_ = &actions[i];
      Perform(actions[i]);
      // Comes after Perform has taken the list's limit messages away, and empties the record for
      // the next action. A failure found earlier inside a handler is kept, since Fail ignores
      // later ones.
      Fail(CheckMessages());
      Fail(CheckTabs());
      Fail(CheckList());
      // The test reads the index back as the second word of this text, so it must go on starting
      // with "action" and the number. Passing both strings in one arg() call keeps a percent sign
      // in either from being taken for a place marker.
      if (!failure_.isEmpty()) return QStringLiteral("action %1 %2: %3").arg(i).arg(Describe(actions[i]), failure_);
    }
    return {};
  }

 private:
  MainView* f() const { return fx_.form(); }
  ListWindowView* list() const { return fx_.list(); }

  // Returns to the state the model expects of a newly opened window: the host count decides,
  // nothing is kept for the list and no field is waiting to be read.
  void Reset() {
    failure_.clear();
    dirty_.clear();
    hostKind_ = true;
    maskKept_ = {};
    subnetKept_ = {};
    listed_.reset();
    stack_.clear();
    copied_ = false;
  }

  // Keeps the first failure, because later ones are often just its consequences. An empty text
  // means success, so the result of a check can be passed in directly.
  void Fail(const QString& failure) {
    if (failure_.isEmpty() && !failure.isEmpty()) failure_ = failure;
  }

  // ---- watching the handlers

  struct Handler {
    QWidget* control = nullptr;
    Tab tab = Tab::None;
    HandlerKind type = HandlerKind::Exit;
  };

  // Maps a control to the tab it belongs to by its name. Longer prefixes must be tested before the
  // shorter ones they contain: MEIPC1 also starts with MEIP, and MESMC1 with ME, so another order
  // would put converter fields on a calculator's tab.
  Tab TabOf(const QWidget* control) const {
    const QString name = control->objectName();
    // The plan tab's network calculates nothing: it only receives.
    if (name.startsWith("MEPN")) return Tab::None;
    if (name.startsWith("MEIPC") || name.startsWith("EIPC") || name.startsWith("BCovertIPC"))
      return Tab::AddressConverter;
    if (name.startsWith("MESMC") || name.startsWith("MEWC") || name.startsWith("BConvertSMC"))
      return Tab::MaskConverter;
    // MES2 and the radio buttons ending in 2 are the subnet tab's twins of mask tab controls;
    // without this test they would fall into the general ME and RB group below.
    if (name.startsWith("MEIP") || name.startsWith("MEIM") || name == "MES2" ||
        (name.startsWith("RB") && name.endsWith('2')) || name == "BCalculateNetwork")
      return Tab::Subnet;
    if (name.startsWith("ME") || name.startsWith("RB") || name.startsWith("CB") || name == "BCalculateSubnet")
      return Tab::Mask;
    return Tab::None;
  }

  // The keys that start a calculation in the last field of a row.
  static bool CalculatingKey(const QString& field, HandlerKind type, int key) {
    const bool enter = key == VK_RETURN, stop = key == VK_DECIMAL || key == VK_OEM_PERIOD;
    // The three sets differ in the event that calculates and in the keys accepted. A key left out
    // here makes Enter set no source, and its calculation would then go without the check of its
    // pushes.
    static const QSet<QString> upAnyMoveKey{"ME4", "MEIP4", "MEIPC4", "MESMC4", "MEWC4"};
    static const QSet<QString> upEnterOnly{"EIPCH", "EIPCB4", "MESMCN"};
    static const QSet<QString> downEnter{"MESupernet", "MEIM4", "MEIMN", "MES2"};
    if (type == HandlerKind::KeyUp) {
      if (upAnyMoveKey.contains(field)) return enter || stop;
      if (upEnterOnly.contains(field)) return enter;
      // MEIM4 is split between both events: a full stop calculates on release, Enter on press.
      return field == "MEIM4" && stop;
    }
    return downEnter.contains(field) && enter;
  }

  void Watch() {
    // Each handler is wrapped together with its control, the tab it belongs to and its kind, so
    // Enter need not work them out again.
    ForEachHandler(f()->window, [this](QWidget* control, HandlerKind kind, auto& handler) {
      Wrap(handler, {control, TabOf(control), kind});
    });
  }

  void Wrap(ControlHandler<void()>& handler, Handler h) {
    // An unset handler stays unset; wrapping it would give the control a handler it does not have.
    if (!handler) return;
    // The capture copies the handler as it is before the assignment. Capturing a reference instead
    // would make the wrapper call itself without end.
    handler = handler.Rebound([this, h, original = handler] {
      Enter(h, 0);
      original();
      Leave();
    });
  }

  template <class Result>
  void Wrap(ControlHandler<Result(int)>& handler, Handler h) {
    if (!handler) return;
    handler = handler.Rebound([this, h, original = handler](int key) {
      Enter(h, key);
      // A void result cannot be stored, so it needs a branch of its own. In both branches Leave
      // runs after the original and before control returns to the caller, so the checks see the
      // window just as the handler left it.
      if constexpr (std::is_void_v<Result>) {
        original(key);
        Leave();
      } else {
        const Result result = original(key);
        Leave();
        return result;
      }
    });
  }

  // Runs before the original handler. Depth 1 is a handler the user's event started; deeper ones
  // are set off by the program's own changes and start no source, except for the exit caused by a
  // key that moves the focus.
  void Enter(const Handler& h, int key) {
    stack_.push_back(h);
    const std::size_t depth = stack_.size();
    if (depth == 1) {
      top_ = h;
      source_ = Tab::None;
      movedByKey_ = false;
      edited_.reset();
      // Typing in or choosing from a count list makes its kind the deciding one. An empty text
      // changes nothing, so clearing a list does not switch the kind. The text is saved so that
      // Leave can tell whether the handler rewrote it under the user's hands.
      if (h.type == HandlerKind::Change) {
        auto* combo = static_cast<TComboBox*>(h.control);
        if (!combo->Text().isEmpty()) hostKind_ = combo == f()->CBHost;
        edited_ = {combo, combo->Text()};
      }
      // A key handler counts as a calculation only for the keys CalculatingKey names; exits,
      // changes and clicks always go on to StartSource.
      const bool isKey = h.type == HandlerKind::KeyDown || h.type == HandlerKind::KeyUp;
      if (!isKey || CalculatingKey(h.control->objectName(), h.type, key)) StartSource(h);
    } else if (depth == 2 && h.type == HandlerKind::Exit &&
               (top_.type == HandlerKind::KeyDown || top_.type == HandlerKind::KeyUp)) {
      // The key moved the focus, so the exit of the field it left ran inside the key handler. That
      // exit becomes the source, replacing one the key itself may have set.
      movedByKey_ = true;
      StartSource(h);
    }
  }

  // A wildcard row converts only a contiguous wildcard that differs from the
  // mask shown; leaving it otherwise rewrites nothing and pushes nothing.
  bool WildcardConverts() const {
    const auto wildcard = ParseAddress(f()->window->WildcardFields());
    const auto mask = ParseAddress(f()->window->ConverterMaskFields());
    // A wildcard equal to the inverse of the mask shown says nothing new, so no conversion is
    // expected.
    if (!wildcard || !mask || *wildcard == ~*mask) return false;
    const std::uint32_t inverse = ~*wildcard;
    return inverse != 0 && inverse != ~0u && (inverse | (inverse - 1)) == ~0u;
  }

  // Must run before the original handler, while the fields still hold what the user entered. The
  // saved inputs let the tab checks demand a result only where the handler left its inputs alone.
  void StartSource(const Handler& h) {
    if (h.control->objectName().startsWith("MEWC") && !WildcardConverts()) return;
    source_ = h.tab;
    sourceControl_ = h.control;
    maskBefore_ = MaskTabInputs();
    subnetBefore_ = SubnetTabInputs();
    // Needed by CheckMaskPushes when the subnet tab's old prefix travels back into the mask tab
    // during the calculation.
    prefixBefore_ = f()->MES2->Text();
    prefixTravelled_ = false;
  }

  void Leave() {
    // Copied, because the entry is removed from the stack on the next line.
    const Handler h = stack_.back();
    stack_.pop_back();
    // The supernet button a mask calculation switches on runs the subnet
    // calculator, whose own push brings the prefix the subnet tab held back
    // into the mask tab before the mask calculation copies its prefix over.
    if (stack_.size() == 1 && source_ == Tab::Mask && h.control == f()->RBS2 && !f()->ENA1->Text().isEmpty())
      prefixTravelled_ = true;
    // Only the outermost handler is checked. While nested handlers run, the tabs are partly
    // updated and may rightly disagree.
    if (!stack_.empty()) return;
    if (source_ != Tab::None) {
      // The calculators read or repair every input of their tab; a converter
      // reads only the notation it converts from.
      if (source_ == Tab::Mask || source_ == Tab::Subnet)
        ClearDirty(source_);
      else
        dirty_.erase(sourceControl_);
      // These checks run while source_ is still set; that is what lets them demand a result and
      // its pushes. Repeating them later from Run only compares what is shown.
      Fail(CheckMessages());
      Fail(CheckTabs());
      Fail(CheckPushes());
    }
    // A calculation may push counts into the lists, but the list the user is typing in must keep
    // its text, or the next character would go into something else.
    if (edited_ && edited_->first->Text() != edited_->second)
      Fail("count list " + edited_->first->objectName() + " rewritten while typed in: \"" + edited_->second +
           "\" became \"" + edited_->first->Text() + "\"");
    // Taken as the handler ends, to be compared once the rest of the same key event has been
    // delivered.
    if (movedByKey_) textsAfterMove_ = AllTexts();
    // From here on an empty result is no longer a failure, since no calculation is under way.
    source_ = Tab::None;
  }

  // ---- dirty fields: typed into since their tab last read them

  void ClearDirty(Tab tab) {
    // erase() returns the next element, so the loop steps forward by itself only when it keeps an
    // entry.
    for (auto it = dirty_.begin(); it != dirty_.end();) it = TabOf(*it) == tab ? dirty_.erase(it) : std::next(it);
  }

  // True when none of the given fields has been typed into since its tab last read it; only then
  // can shown results be compared with the inputs.
  bool Clean(std::initializer_list<QWidget*> fields) const {
    return std::none_of(fields.begin(), fields.end(), [this](QWidget* w) { return dirty_.count(w) > 0; });
  }

  // Keyed by object name, so each field needs a name of its own, or two would share one entry.
  std::map<QString, QString> AllTexts() const {
    std::map<QString, QString> texts;
    for (const TMaskEdit* field : f()->window->findChildren<TMaskEdit*>()) texts[field->objectName()] = field->Text();
    return texts;
  }

  // A key that moved the focus acts on no field after the move.
  void CheckNothingTypedAfterMove() {
    // Compares just once after a key that moved the focus: for instance, a Backspace that jumps
    // back from an empty field must not also delete a character in the field it lands in.
    if (!textsAfterMove_) return;
    const auto after = AllTexts();
    for (const auto& [name, text] : *textsAfterMove_)
      if (after.at(name) != text)
        Fail(QStringLiteral("%1 changed from \"%2\" to \"%3\" by the key that moved the focus")
                 .arg(name, text, after.at(name)));
    textsAfterMove_.reset();
  }

  // ---- the user

  void SendKey(QWidget* target, Qt::Key key, const QString& text = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Marked before the key is sent, because the handlers run inside sendKeyEvent and a
    // calculation there takes the mark off again. Marking afterwards would leave a field dirty
    // that had just been read. Keys that change nothing, such as Home, mark it too, which only
    // delays a check.
    if (qobject_cast<TMaskEdit*>(target)) dirty_.insert(target);
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
    CheckNothingTypedAfterMove();
  }

  void TypeChar(QChar ch) {
    // Asked anew for each character, since the one before may have moved the focus to the next
    // field.
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    // The event carries both a key code and a text: handlers judge the code, while the entry
    // inserts the text. Characters without a code here, such as letters, go as unknown keys with
    // their text.
    const Qt::Key key = ch == QLatin1Char('.')    ? Qt::Key_Period
                        : ch == QLatin1Char('\t') ? Qt::Key_Tab
                        : ch.isDigit()            ? static_cast<Qt::Key>(Qt::Key_0 + ch.digitValue())
                                                  : Qt::Key_unknown;
    SendKey(target, key, QString(ch));
  }

  void TypeText(const QString& text) {
    for (QChar ch : text) TypeChar(ch);
  }

  // Clicks into an entry (a combo box's text for a count list); false when it
  // cannot take the focus now.
  QWidget* ClickInto(const char* name) {
    auto* widget = f()->window->findChild<QWidget*>(name);
    QWidget* input = qobject_cast<QComboBox*>(widget) ? static_cast<QComboBox*>(widget)->lineEdit() : widget;
    // An entry on another page is not visible, so the action is dropped; callers that need the
    // page call ShowPageOf first.
    if (!input->isVisible() || !input->isEnabled()) return nullptr;
    // A real click, so the focus leaves the previous field and its exit handler runs as it would
    // for a user.
    QTest::mouseClick(input, Qt::LeftButton);
    return input;
  }

  void ShowPageOf(const char* name) {
    QWidget* widget = f()->window->findChild<QWidget*>(name);
    // Clicks the tab only when the widget lies on a page other than the current one, so no
    // needless page change is caused.
    for (int i = 0; i < f()->PC->count(); ++i)
      if (f()->PC->widget(i)->isAncestorOf(widget) && f()->PC->currentIndex() != i) {
        QTabBar* bar = f()->PC->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
      }
  }

  void EndRow(int how) {
    // Sends the end of the row to whichever field has the focus after typing, which need not be
    // the one the row started in. 0 is Enter, 1 a full stop, 2 Tab.
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    if (how == 0) SendKey(target, Qt::Key_Return);
    if (how == 1) SendKey(target, Qt::Key_Period, ".");
    if (how == 2) SendKey(target, Qt::Key_Tab);
  }

  void Perform(const Action& a) {
    // Entries take the focus only in the active window, and the list window may have become
    // active. Processing the events lets the activation take effect before the first click.
    if (!f()->window->isActiveWindow()) {
      f()->window->activateWindow();
      QCoreApplication::processEvents();
    }
    switch (a.kind) {
      case Kind::Type: {
        QWidget* input = ClickInto(EntryNames[a.target]);
        if (!input) return;
        if (a.key) static_cast<QLineEdit*>(input)->selectAll();
        TypeText(a.text);
        break;
      }
      case Kind::Key:
        if (QWidget* target = QApplication::focusWidget())
          SendKey(target, static_cast<Qt::Key>(Keys[a.key][0]), {}, Qt::KeyboardModifiers(Keys[a.key][1]));
        break;
      case Kind::Paste:
        // Overwrites the clipboard that a list copy is checked against, which is why ListCopy
        // saves its text right before copying.
        QApplication::clipboard()->setText(a.text);
        if (QWidget* target = QApplication::focusWidget()) SendKey(target, Qt::Key_V, {}, Qt::ControlModifier);
        break;
      case Kind::Radio: {
        auto* radio = f()->window->findChild<TRadioButton*>(RadioNames[a.target]);
        // Clicks near the left edge, on the button's circle. A radio button does not react to
        // clicks beyond its label, which is where the centre of a wide one may lie.
        if (radio->isVisible()) QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        break;
      }
      case Kind::Combo: {
        TComboBox* combo = a.target ? f()->CBHost : f()->CBSubnet;
        if (!combo->isVisible() || a.key >= combo->count()) return;
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        // setCurrentIndex does not emit activated(), which Qt reserves for a choice made by the
        // user, so it is emitted by hand to complete the choice.
        combo->setCurrentIndex(a.key);
        emit combo->activated(a.key);
        break;
      }
      case Kind::Tab: {
        QTabBar* bar = f()->PC->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(a.target).center());
        break;
      }
      case Kind::Hidden:
        // click() also works on a button that is not visible, which a mouse click could not reach.
        f()->window->findChild<TButton*>(HiddenNames[a.target])->click();
        break;
      case Kind::ListButton:
        (a.target ? f()->BListNetwork : f()->BListSubnet)->click();
        // Notes, at the moment of the click, which result the list was asked to show; later
        // calculations change the kept result but not a list already filled.
        RecordListed(a.target != 0);
        break;
      case Kind::ListSelectAll:
        if (list()->window->isVisible()) SelectAll();
        break;
      case Kind::ListCopy:
        if (!list()->window->isVisible()) return;
        clipboardBefore_ = QApplication::clipboard()->text();
        // The steps belong together: the clipboard saved just before serves as the expected text
        // when nothing is selected, copied_ asks the next CheckList to compare, and the limit
        // message is taken off before CheckMessages would report it.
        list()->Copyselect->trigger();
        copied_ = true;
        copyLimitShown_ = TakeMessage(CopyLimitMessage);
        break;
      case Kind::ListKey: {
        if (!list()->window->isVisible()) return;
        // Shift+Down and Ctrl+Shift+End extend the selection; Ctrl+Home moves
        // the anchor as Home does.
        const Qt::Key keys[] = {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier,      Qt::NoModifier,
                                                   Qt::NoModifier,      Qt::ShiftModifier,
                                                   Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier};
        QTest::keyClick(list()->LV, keys[a.key], modifiers[a.key]);
        break;
      }
      case Kind::Focus: {
        auto* widget = f()->window->findChild<QWidget*>(FocusNames[a.target]);
        if (widget->isVisible()) QTest::mouseClick(widget, Qt::LeftButton);
        break;
      }
      case Kind::Count: {
        ShowPageOf("CBHost");
        QWidget* input = ClickInto(a.target ? "CBHost" : "CBSubnet");
        if (!input) return;
        // The list is emptied first so that the count typed is the whole text. The empty state in
        // between does not change which count decides, because Enter ignores an empty list.
        static_cast<QLineEdit*>(input)->selectAll();
        SendKey(input, Qt::Key_Delete);
        TypeText(a.text);
        break;
      }
      case Kind::BackspaceMove: {
        ShowPageOf(BackspaceNames[a.target]);
        QWidget* input = ClickInto(BackspaceNames[a.target]);
        if (!input) return;
        // Delete empties the field, so the Backspace that follows meets the field's rule for
        // moving back instead of deleting a character.
        static_cast<QLineEdit*>(input)->selectAll();
        SendKey(input, Qt::Key_Delete);
        SendKey(input, Qt::Key_Backspace);
        break;
      }
      case Kind::Address:
      case Kind::Mask: {
        // Targets are offsets into two tables: an address row is RowStarts[0..2], a dotted mask
        // row RowStarts[3..4], and a prefix entry PrefixNames[target - 2].
        const char* start = a.kind == Kind::Address ? RowStarts[a.target]
                            : a.target < 2          ? RowStarts[3 + a.target]
                                                    : PrefixNames[a.target - 2];
        ShowPageOf(start);
        QWidget* input = ClickInto(start);
        if (!input) return;
        // The octets go one field each: the full stop moves on.
        const QStringList parts = a.text.split('.');
        for (qsizetype i = 0; i < parts.size(); ++i) {
          // The old octet is selected so that typing replaces it. The focused field is asked for
          // on each turn, as the full stop has moved it on.
          if (QWidget* target = QApplication::focusWidget()) static_cast<QLineEdit*>(target)->selectAll();
          TypeText(parts[i]);
          if (i + 1 < parts.size()) TypeChar('.');
        }
        EndRow(a.key);
        break;
      }
      case Kind::KindCount:
        break;
    }
  }

  // ---- the model of each tab

  MaskInputs MaskTabInputs() const {
    // Values stand in the order of the fields of MaskInputs. The count kind comes from the
    // session's own record, because no control shows it.
    return {ParseAddress(f()->window->MaskAddressFields()),
            CheckedIndex({f()->RBDefault, f()->RBClassA, f()->RBClassB, f()->RBClassC, f()->RBSupernet}),
            f()->MESupernet->Text(),
            f()->CBHost->Text(),
            f()->CBSubnet->Text(),
            hostKind_};
  }

  SubnetInputs SubnetTabInputs() const {
    // Starts as a present zero so that the loop can shift octets into it; the first octet outside
    // its range empties it and ends the loop.
    std::optional<std::uint32_t> mask = 0;
    const OctetFields fields = f()->window->SubnetMaskFields();
    const int lo[] = {1, 0, 0, 0}, hi[] = {255, 255, 255, 254};
    for (std::size_t i = 0; i < 4 && mask; ++i) {
      const auto octet = ParseOctet(fields[i]->Text(), lo[i], hi[i]);
      mask = octet ? std::optional(*mask << 8 | *octet) : std::nullopt;
    }
    return {ParseAddress(f()->window->SubnetAddressFields()), mask,
            CheckedIndex({f()->RBD2, f()->RBA2, f()->RBB2, f()->RBC2, f()->RBS2}), f()->MES2->Text()};
  }

  QString CheckMessages() {
    QString failure;
    // A box of the error kind means an exception got out of a handler, so it fails whatever its
    // text; another box must be one of the program's known texts.
    for (const RecordedMessage& message : fx_.messages) {
      if (message.kind == TMsgDlgType::mtError)
        failure = "an exception escaped: " + message.text;
      else if (!ProgramMessages().contains(message.text))
        failure = "unexpected message: " + message.text;
      if (!failure.isEmpty()) break;
    }
    // Emptied even after a failure, so that a message is judged only once.
    fx_.messages.clear();
    return failure;
  }

  QString CheckTabs() {
    // The braces run all three checks, in this order, before the loop looks at the first result.
    // Each therefore updates its counters and kept model even when an earlier one failed.
    for (const QString& failure : {CheckMaskTab(), CheckSubnetTab(), CheckConverters()})
      if (!failure.isEmpty()) return failure;
    return {};
  }

  QString CheckMaskTab() {
    MainView* f = this->f();
    // While an input is being typed the tab still shows the result of older inputs, so nothing is
    // compared, and what the program keeps can no longer be tied to the model.
    if (!Clean({f->ME1, f->ME2, f->ME3, f->ME4, f->MESupernet})) {
      maskKept_.known = false;
      return {};
    }
    const MaskInputs inputs = MaskTabInputs();
    const MaskOutcome model = ModelMask(inputs);
    const bool shown = !f->Emnb->Text().isEmpty();
    const QString subject =
        QStringLiteral("mask tab (%1, class choice %2, %3 \"%4\"): ")
            .arg(inputs.address ? Dotted(*inputs.address) : "bad address")
            .arg(inputs.choice)
            .arg(inputs.hostKind ? "hosts" : "subnets", inputs.hostKind ? inputs.hostCount : inputs.subnetCount);
    // The hidden button calculates without the tab's silent check, so only the other ways of
    // starting are excused when that check refuses.
    const bool checkPasses = sourceControl_ == f->BCalculateSubnet || MaskCheckPasses(inputs);
    // A missing result counts as a failure only inside a calculation started on this tab, and only
    // if the handler left its inputs as they were; otherwise the model would be judging inputs the
    // calculation never saw.
    if (source_ == Tab::Mask && checkPasses && model.result == MaskOutcome::Success && !shown && inputs == maskBefore_)
      return subject + "no result after a calculation that should succeed";
    if (shown) {
      ++checked.maskResults;
      if (model.result != MaskOutcome::Success) return subject + "a result shown where none is due";
      const int length = model.length, netBits = model.row.netBits;
      if (f->EDefaultSC->Text() != model.own || f->ESC->Text() != model.row.name)
        return subject + "class " + f->EDefaultSC->Text() + " as " + f->ESC->Text();
      const QStringList octets{f->Emb1->Text(), f->Emb2->Text(), f->Emb3->Text(), f->Emb4->Text()};
      if (octets.join('.') != Dotted(MaskOf(length)) || f->Emnb->Text() != QStringLiteral("/%1").arg(length))
        return subject + "mask " + octets.join('.') + " " + f->Emnb->Text() + QStringLiteral(", /%1 due").arg(length);
      // One subnet for each pattern of the bits between class part and mask: a /23 in class B
      // gives 2^7 = 128.
      if (f->ESubnet->Text() != Count(std::uint64_t{1} << (length - netBits)))
        return subject + "subnets " + f->ESubnet->Text();
      // All addresses of a subnet but its first and last; for /31 that leaves 0.
      if (f->EHost->Text() != Count((std::uint64_t{1} << (32 - length)) - 2))
        return subject + "hosts " + f->EHost->Text();
      // Bits are numbered from 1 at the left: r up to the class length, s up to the mask length, m
      // for the rest. Class B with /23 has 16 r, 7 s and 9 m.
      for (int n = 1; n <= 32; ++n) {
        const QString expected = n <= netBits ? "r" : n <= length ? "s" : "m";
        if (f->LB[static_cast<std::size_t>(n)]->Caption() != expected) return subject + QStringLiteral("bit %1").arg(n);
      }
      if (!f->window->Kept().maskCalc.listReady) return subject + "result shown but not kept for the list";
      // The list is filled from the kept result and not from the screen, so the two must agree in
      // address, mask and class row.
      const Kept kept{*inputs.address, MaskOf(length), model.row};
      if (Kept{Value(f->window->Kept().maskCalc.address), Value(f->window->Kept().maskCalc.mask),
               KeptRow(f->window->Kept().maskCalc.classRow)} != kept)
        return subject + "kept result differs from the one shown";
      // Remembered as the last result shown, the only one the list may offer after the tab is
      // cleared.
      maskKept_ = {true, kept};
      return {};
    }
    return CheckKeptAfterNoResult(
        f->window->Kept().maskCalc.listReady, maskKept_,
        [&] {
          return Kept{Value(f->window->Kept().maskCalc.address), Value(f->window->Kept().maskCalc.mask),
                      KeptRow(f->window->Kept().maskCalc.classRow)};
        },
        ErrorShown(model, subject));
  }

  // An error text the mask tab shows for its inputs: the reason its result is
  // not kept. Empty when no error is shown (or one is wrongly shown: then
  // the failure).
  std::optional<QString> ErrorShown(const MaskOutcome& model, const QString& subject) {
    MainView* f = this->f();
    // The tab writes its errors into the result fields for counts, so text there without a mask
    // shown is an error message. The return value has three states: absent for no error, empty for
    // a correct error, and a text for a failure.
    const QString hosts = f->EHost->Text(), subnets = f->ESubnet->Text();
    QString due;
    switch (model.result) {
      case MaskOutcome::CountBad:
        due = model.hosts ? "Nombre de machines incorrect" : "Nb de ss-réseaux incorrect";
        break;
      case MaskOutcome::CountTooBig:
        due = model.hosts ? "Nombre de machines trop grand" : "Nb de réseaux trop grand";
        break;
      case MaskOutcome::BadSupernet:
        due = "Supernet invalide";
        break;
      default:
        break;
    }
    const QString shown = hosts.isEmpty() ? subnets : hosts;
    if (shown.isEmpty()) {
      // Class names on their own are legitimate only for a reserved class, which stops the
      // calculation after naming it without another error text.
      if (f->ESC->Text().isEmpty()) return std::nullopt;
      if (model.result != MaskOutcome::Reserved) return subject + "class names shown without a result";
      return QString();
    }
    // The tab's check refuses supernet prefixes the calculation would accept. With /5 the model
    // may call for success or a count error, yet the message about the supernet is correct.
    const bool checkRefusesSupernet =
        shown == "Supernet invalide" &&
        !SupernetPrefixAdmitted(CheckedIndex({f->RBDefault, f->RBClassA, f->RBClassB, f->RBClassC, f->RBSupernet}),
                                f->MESupernet->Text());
    // An exact match with the model's reason is required, so an error left over from earlier
    // inputs is caught as well.
    if (shown != due && !checkRefusesSupernet) return subject + "shows \"" + shown + "\" where \"" + due + "\" is due";
    return QString();
  }

  static ClassRow KeptRow(int row) {
    // The kept class row is a plain number: 1 to 3 are the classes, and 6 to 36 stand for
    // supernets /1 to /31, offset by five. Row 25 is thus /20. Other values count as reserved.
    if (row >= 1 && row <= 3) return {row * 8, QStringLiteral("Classe %1").arg(QChar('A' + row - 1))};
    if (row > 5 && row <= 36) return {row - 5, QStringLiteral("Supernet /%1").arg(row - 5)};
    return {0, "Réservée"};
  }

  // With no result shown the list may only offer the last result shown, and
  // nothing once an error was shown.
  template <class ReadKept>
  QString CheckKeptAfterNoResult(bool ready, KeptModel& model, ReadKept readKept, const std::optional<QString>& error) {
    // A non-empty text is already a failure found by the caller and goes before the rules below.
    if (error && !error->isEmpty()) return *error;
    if (error && ready) return "an error is shown but the result is still kept for the list";
    // Nothing is kept, so the model is certain again, even if typing had made it unknown.
    if (!ready) {
      model = {true, std::nullopt};
      return {};
    }
    // Something is still kept without a result on screen. That is accepted only if it equals the
    // last result shown, or if typing has made the model unknown.
    if (model.known && (!model.kept || readKept() != *model.kept))
      return "the list keeps a result that was never shown";
    return {};
  }

  QString CheckSubnetTab() {
    MainView* f = this->f();
    // Covers address, dotted mask, prefix length and supernet prefix; one field still being typed
    // suspends the comparison of the whole tab.
    if (!Clean({f->MEIP1, f->MEIP2, f->MEIP3, f->MEIP4, f->MEIM1, f->MEIM2, f->MEIM3, f->MEIM4, f->MEIMN, f->MES2})) {
      subnetKept_.known = false;
      return {};
    }
    const SubnetInputs inputs = SubnetTabInputs();
    const auto model = ModelSubnet(inputs);
    const bool shown = !f->ENA1->Text().isEmpty();
    const bool checkPasses =
        sourceControl_ == f->BCalculateNetwork || SupernetPrefixAdmitted(inputs.choice, inputs.prefix);
    // Held to the same terms as the mask tab: a calculation started here, with unchanged inputs
    // the model accepts. Calculations started from MEIMN are exempt.
    if (source_ == Tab::Subnet && sourceControl_ != f->MEIMN && checkPasses && model && !shown &&
        inputs == subnetBefore_)
      return QStringLiteral("subnet tab (%1/%2, class choice %3): no result after a calculation that should succeed")
          .arg(Dotted(*inputs.address), Dotted(*inputs.mask))
          .arg(inputs.choice);
    if (!shown) {
      // A last mask octet out of range is reported but keeps the list's result.
      const OctetFields mask = f->window->SubnetMaskFields();
      const bool keepsKept = f->ENU->Text() == "Masque incorrect" && ParseOctet(mask[0]->Text(), 1, 255) &&
                             ParseOctet(mask[1]->Text()) && ParseOctet(mask[2]->Text()) &&
                             !ParseOctet(mask[3]->Text(), 0, 254);
      std::optional<QString> error;
      // An empty text is enough to mark that an error is shown; unlike the mask tab's, the wording
      // is not compared here.
      if (!keepsKept && (!f->ENU->Text().isEmpty() || !f->ENS->Text().isEmpty())) error = QString();
      const QString failure = CheckKeptAfterNoResult(
          f->window->Kept().subnetCalc.listReady, subnetKept_,
          [&] {
            return Kept{Value(f->window->Kept().subnetCalc.address), Value(f->window->Kept().subnetCalc.mask),
                        KeptRow(f->window->Kept().subnetCalc.classRow)};
          },
          error);
      return failure.isEmpty() ? QString() : "subnet tab: " + failure;
    }
    if (!model) return "subnet tab: a result beside inputs that have none";
    ++checked.subnetResults;
    const auto [row, length] = *model;
    const std::uint32_t address = *inputs.address, mask = *inputs.mask;
    const std::uint32_t subnet = address & mask, broadcast = address | ~mask, host = address & ~mask;
    const QStringList shownSubnet{f->ENA1->Text(), f->ENA2->Text(), f->ENA3->Text(), f->ENA4->Text()};
    const QStringList shownBroadcast{f->EBA1->Text(), f->EBA2->Text(), f->EBA3->Text(), f->EBA4->Text()};
    if (shownSubnet.join('.') != Dotted(subnet))
      return "subnet tab: subnet " + shownSubnet.join('.') + " for " + Dotted(address) + "/" + QString::number(length);
    if (shownBroadcast.join('.') != Dotted(broadcast)) return "subnet tab: broadcast " + shownBroadcast.join('.');
    // The prefix field pads to three characters, so a one-digit length ends in a blank: "/8 ".
    if (f->MEIMN->Text() != QStringLiteral("/%1").arg(length).leftJustified(3, ' '))
      return "subnet tab: prefix field " + f->MEIMN->Text();
    if (f->ENS->Text() != Count(std::uint64_t{1} << (length - row.netBits)))
      return "subnet tab: subnets " + f->ENS->Text();
    const std::uint64_t size = std::uint64_t{1} << (32 - length);
    if (f->ENU->Text() != Count(size - 2)) return "subnet tab: hosts " + f->ENU->Text();
    // The two ends of the subnet are shown as words instead of numbers. With /31 there are only
    // these two values, so no number appears at all.
    const QString number = host == size - 1 ? "Adr de broadcast"
                           : host == 0      ? "Adr de ss-réseau"
                                            : QString::number(host);
    if (f->EHO->Text() != number) return "subnet tab: host number " + f->EHO->Text() + " not " + number;
    const Kept kept{address, mask, row};
    if (!f->window->Kept().subnetCalc.listReady ||
        Kept{Value(f->window->Kept().subnetCalc.address), Value(f->window->Kept().subnetCalc.mask),
             KeptRow(f->window->Kept().subnetCalc.classRow)} != kept)
      return "subnet tab: the result shown is not the one kept for the list";
    subnetKept_ = {true, kept};
    return {};
  }

  QString CheckConverters() {
    MainView* f = this->f();
    if (Clean({f->MEIPC1, f->MEIPC2, f->MEIPC3, f->MEIPC4, f->EIPCH, f->EIPCB1, f->EIPCB2, f->EIPCB3, f->EIPCB4})) {
      const auto address = ParseAddress(f->window->ConverterAddressFields());
      bool ok = false;
      const std::uint32_t hex = f->EIPCH->Text().toUInt(&ok, 16);
      // Compares only complete notations; a hexadecimal field with blanks or unreadable digits is
      // passed over and not counted as a mismatch.
      if (address && ok && !f->EIPCH->Text().contains(' ')) {
        ++checked.addresses;
        if (hex != *address) return "converters: hex " + f->EIPCH->Text() + " for " + Dotted(*address);
        QString binary;
        for (const TMaskEdit* field : f->window->BinaryFields()) binary += field->Text();
        // The four binary fields together must give all 32 digits, so leading zeros are part of
        // the comparison.
        if (binary != QString::number(*address, 2).rightJustified(32, '0')) return "converters: binary " + binary;
      }
    }
    if (Clean({f->MESMC1, f->MESMC2, f->MESMC3, f->MESMC4, f->MESMCN})) {
      const auto mask = ParseAddress(f->window->ConverterMaskFields());
      const QString digits = f->MESMCN->Text().mid(1).remove(' ');
      if (mask && !digits.isEmpty()) {
        ++checked.masks;
        // The cap keeps the argument within what MaskOf can shift, since two digits may say up to
        // 99.
        if (*mask != MaskOf(std::min(digits.toInt(), 32)))
          return "converters: " + Dotted(*mask) + " shown as " + f->MESMCN->Text();
      }
    }
    return {};
  }

  // ---- the pushes of a successful calculation with propagation

  QString CheckPushes() {
    // Pushes are due only from a tab that shows a result; a calculation that was refused owes the
    // other tabs nothing.
    MainView* f = this->f();
    switch (source_) {
      case Tab::Mask:
        if (f->Emnb->Text().isEmpty()) return {};
        return CheckMaskPushes();
      case Tab::Subnet:
        if (f->ENA1->Text().isEmpty()) return {};
        return CheckSubnetPushes();
      case Tab::AddressConverter:
        if (ConverterAddressShown()) return CheckAddressConverterPushes();
        return {};
      case Tab::MaskConverter:
        if (ConverterMaskShown()) return CheckMaskConverterPushes();
        return {};
      case Tab::None:
        return {};
    }
    return {};
  }

  // Turns a condition into a failure text so that conditions can be listed side by side in First.
  QString Expect(bool holds, const QString& push) {
    if (holds) return {};
    return "push not made: " + push;
  }

  // Returns the failure listed first, so callers put causes before consequences. All arguments are
  // evaluated before the call, including those behind a failed one, so none may rely on an earlier
  // condition having held.
  QString First(std::initializer_list<QString> failures) {
    for (const QString& failure : failures)
      if (!failure.isEmpty()) return failure;
    return {};
  }

  // Both groups are listed in the same order, so equal positions mean the same choice on both
  // tabs.
  bool SameClassChoice() const {
    return CheckedIndex({f()->RBDefault, f()->RBClassA, f()->RBClassB, f()->RBClassC, f()->RBSupernet}) ==
           CheckedIndex({f()->RBD2, f()->RBA2, f()->RBB2, f()->RBC2, f()->RBS2});
  }

  // Reads the mask the calculator shows, as opposed to the masks typed in on other tabs. Nothing
  // is returned when an octet is blank.
  std::optional<std::uint32_t> ShownMask() const {
    std::uint32_t mask = 0;
    for (const TEdit* octet : f()->window->MaskResultOctets()) {
      const auto value = ParseOctet(octet->Text());
      if (!value) return std::nullopt;
      mask = mask << 8 | *value;
    }
    return mask;
  }

  // The counts the subnet tab shows, in the list the count kind names.
  QString CheckCountsPushed() {
    MainView* f = this->f();
    // With the host count deciding, CBHost receives the host count ENU and CBSubnet is emptied;
    // otherwise CBSubnet receives ENS and CBHost is emptied. One filled list keeps the deciding
    // count unambiguous.
    TComboBox* receiving = hostKind_ ? f->CBHost : f->CBSubnet;
    TComboBox* emptied = hostKind_ ? f->CBSubnet : f->CBHost;
    const QString count = (hostKind_ ? f->ENU : f->ENS)->Text();
    return First({Expect(receiving->Text() == count, receiving->objectName() + " \"" + receiving->Text() +
                                                         "\" from the subnet tab's count " + count),
                  Expect(emptied->Text().isEmpty(), emptied->objectName() + " emptied")});
  }

  // After a mask calculation the subnet tab must hold the same address, mask, class choice and
  // supernet prefix, and must have calculated; both converters must show the same address and mask
  // in their notations.
  QString CheckMaskPushes() {
    MainView* f = this->f();
    ++checked.pushes;
    const auto mask = ShownMask();
    // The travelled prefix comes first because it explains a later difference between the two
    // prefix fields.
    return First(
        {Expect(!prefixTravelled_ || (f->MESupernet->Text() == prefixBefore_ && f->MES2->Text() == prefixBefore_),
                "the prefix " + prefixBefore_ + " the subnet tab held, back in both tabs"),
         Expect(Texts(f->window->SubnetAddressFields()) == Texts(f->window->MaskAddressFields()),
                "MEIP1..4 from ME1..4"),
         Expect(ParseAddress(f->window->SubnetMaskFields()) == mask,
                "MEIM1..4 " + Texts(f->window->SubnetMaskFields()).join('.') + " from Emb1..4 " +
                    Texts({f->Emb1, f->Emb2, f->Emb3, f->Emb4}).join('.')),
         Expect(SameClassChoice(), "class choice into the subnet tab"),
         Expect(f->MES2->Text() == f->MESupernet->Text(), "MES2 from MESupernet"),
         Expect(!f->ENA1->Text().isEmpty(), "the subnet calculation"),
         Expect(Texts(f->window->ConverterAddressFields()) == Texts(f->window->MaskAddressFields()),
                "MEIPC1..4 from ME1..4"),
         Expect(ConverterAddressShown(), "the address conversion"),
         Expect(ParseAddress(f->window->ConverterMaskFields()) == mask, "MESMC1..4 from Emb1..4"),
         Expect(ConverterMaskShown(), "the mask conversion")});
  }

  // The reverse direction also brings counts into the mask tab, whose recalculated mask must come
  // out equal to the one typed here. It also fills the plan tab with the subnet address, which is
  // address and mask combined, not the address itself.
  QString CheckSubnetPushes() {
    MainView* f = this->f();
    ++checked.pushes;
    const auto mask = ParseAddress(f->window->SubnetMaskFields());
    return First({Expect(Texts(f->window->MaskAddressFields()) == Texts(f->window->SubnetAddressFields()),
                         "ME1..4 from MEIP1..4"),
                  Expect(SameClassChoice(), "class choice into the mask tab"),
                  Expect(f->MESupernet->Text() == f->MES2->Text(), "MESupernet from MES2"), CheckCountsPushed(),
                  Expect(!f->Emnb->Text().isEmpty() && ShownMask() == mask, "the mask calculation"),
                  Expect(Texts(f->window->ConverterAddressFields()) == Texts(f->window->SubnetAddressFields()),
                         "MEIPC1..4 from MEIP1..4"),
                  Expect(ConverterAddressShown(), "the address conversion"),
                  Expect(ParseAddress(f->window->ConverterMaskFields()) == mask, "MESMC1..4 from MEIM1..4"),
                  Expect(ConverterMaskShown(), "the mask conversion"),
                  Expect(mask &&
                             ParseAddress(f->window->PlanNetworkFields()) ==
                                 (*ParseAddress(f->window->SubnetAddressFields()) & *mask) &&
                             f->window->findChild<TMaskEdit*>("MEPNN")->Text() == f->MEIMN->Text(),
                         "MEPN1..4 and MEPNN from the subnet")});
  }

  // Only an address leaves this converter. The calculators combine it with their own mask, counts
  // and class choice, which may not give a result, so their calculations are demanded only where
  // the model finds one.
  QString CheckAddressConverterPushes() {
    MainView* f = this->f();
    ++checked.pushes;
    const QStringList address = Texts(f->window->ConverterAddressFields());
    return First({Expect(Texts(f->window->MaskAddressFields()) == address, "ME1..4 from MEIPC1..4"),
                  Expect(Texts(f->window->SubnetAddressFields()) == address, "MEIP1..4 from MEIPC1..4"),
                  CheckPushedCalculations(true)});
  }

  // The calculations a converter's push runs, without their checks: each
  // shows its result whenever its tab's inputs have one.
  QString CheckPushedCalculations(bool subnetFromOctets) {
    MainView* f = this->f();
    // Computed from the inputs as they stand after the push, so the model sees exactly what the
    // pushed calculation had to work with.
    const bool maskDue = ModelMask(MaskTabInputs()).result == MaskOutcome::Success;
    const bool subnetDue = subnetFromOctets && ModelSubnet(SubnetTabInputs()).has_value();
    return First({Expect(!maskDue || !f->Emnb->Text().isEmpty(), "the mask calculation"),
                  Expect(!subnetDue || !f->ENA1->Text().isEmpty(), "the subnet calculation")});
  }

  QString CheckMaskConverterPushes() {
    MainView* f = this->f();
    ++checked.pushes;
    // From the prefix, the subnet tab receives the prefix and writes its own
    // octets only when it accepts it.
    const bool fromPrefix = sourceControl_ == f->MESMCN || sourceControl_ == f->BConvertSMC2;
    // Tells whether the subnet tab ended with a result; without one there are no counts to pass
    // on.
    const bool calculated = !f->ENA1->Text().isEmpty();
    // A prefix the subnet tab accepts (8 to 31) becomes its four octets.
    const auto prefix = ParsePrefix(f->MESMCN->Text());
    // Starting from the dotted mask, the octets are always expected to arrive. Starting from a
    // prefix outside 8 to 31 they are not, and the subnet calculation is then not demanded either.
    const bool octetsDue = !fromPrefix || (prefix && *prefix >= 8 && *prefix <= 31);
    const QString failure =
        First({Expect(!fromPrefix || ParsePrefix(f->MEIMN->Text()) == prefix,
                      "MEIMN \"" + f->MEIMN->Text() + "\" from MESMCN \"" + f->MESMCN->Text() + "\""),
               Expect((fromPrefix && !calculated) ||
                          ParseAddress(f->window->SubnetMaskFields()) == ParseAddress(f->window->ConverterMaskFields()),
                      "MEIM1..4 from MESMC1..4"),
               CheckPushedCalculations(octetsDue)});
    // Without a subnet result the count lists have received nothing, so comparing them would
    // report a push that was never due.
    if (!failure.isEmpty() || !calculated) return failure;
    return CheckCountsPushed();
  }

  // The three notations of one address: the conversion ran, whichever it
  // started from.
  bool ConverterAddressShown() const {
    const auto address = ParseAddress(f()->window->ConverterAddressFields());
    bool ok = false;
    const std::uint32_t hex = f()->EIPCH->Text().toUInt(&ok, 16);
    QString binary;
    for (const TMaskEdit* field : f()->window->BinaryFields()) binary += field->Text();
    // The address comes first so that nothing is read from an unreadable one; the comparisons then
    // need all three notations to be complete and equal.
    return address && ok && hex == *address && binary == QString::number(*address, 2).rightJustified(32, '0');
  }

  bool ConverterMaskShown() const {
    const auto mask = ParseAddress(f()->window->ConverterMaskFields());
    const auto prefix = ParsePrefix(f()->MESMCN->Text());
    // A prefix over 32 is refused: the fields keep an earlier mask.
    return mask && prefix && *prefix <= 32 && *mask == MaskOf(*prefix);
  }

  // ---- the list window

  struct Listed {
    // A copy of the result at the moment the list was filled, independent of later calculations.
    Kept kept;
    QString name;
  };

  void RecordListed(bool network) {
    // Ready without a known model means that the list shows something the session cannot predict;
    // listed_ is then cleared and CheckList skips it until the next click.
    const bool ready = network ? f()->window->Kept().subnetCalc.listReady : f()->window->Kept().maskCalc.listReady;
    const KeptModel& model = network ? subnetKept_ : maskKept_;
    if (!ready) return;  // the list goes on showing what it showed
    if (model.known && model.kept)
      listed_ = Listed{*model.kept, model.kept->row.name};
    else
      listed_.reset();
  }

  void SelectAll() {
    const int rows = list()->LV->RowCount();
    // Row indexes start at 0, so index 10000 is the first row past the limit. It may have been
    // selected beforehand, and select-all must neither add nor remove it.
    const bool pastLimitSelected = rows > static_cast<int>(RowLimit) && list()->LV->IsSelected(RowLimit);
    list()->Selectall2->trigger();
    const bool message = TakeMessage(SelectLimitMessage);
    // The last row select-all must reach: index 9999 for 16384 rows, or the final row of a shorter
    // list.
    const int last = std::min(rows, static_cast<int>(RowLimit)) - 1;
    // Select-all reports its limit from exactly 10000 rows on, whereas copying reports it only
    // above that number.
    if (message != (rows >= static_cast<int>(RowLimit))) Fail("list: select-all message for " + QString::number(rows));
    if (!list()->LV->IsSelected(0) || !list()->LV->IsSelected(last)) Fail("list: select-all left rows out");
    if (rows > static_cast<int>(RowLimit) && list()->LV->IsSelected(RowLimit) != pastLimitSelected)
      Fail("list: select-all went past the limit");
  }

  // Whether the list window showed this information box; it is taken off
  // the recorded messages.
  bool TakeMessage(const QString& text) {
    // Looks first and then removes each copy of the text, so CheckMessages does not find it
    // afterwards.
    const bool shown =
        std::any_of(fx_.messages.begin(), fx_.messages.end(), [&](const RecordedMessage& m) { return m.text == text; });
    fx_.messages.removeIf([&](const RecordedMessage& m) { return m.text == text; });
    return shown;
  }

  QString CheckList() {
    // The flag is taken down even if the check ends early on the next line, so an old copy is
    // never compared with a later selection.
    const bool copied = std::exchange(copied_, false);
    if (!list()->window->isVisible() || !listed_) return {};
    const Kept& l = listed_->kept;
    const int length = std::popcount(l.mask);
    // One row for each pattern of the subnet bits: class A with /30 gives 2^22 = 4194304 rows.
    const std::uint32_t rows = std::uint32_t{1} << (length - l.row.netBits);
    ++checked.lists;
    if (static_cast<std::uint32_t>(list()->LV->RowCount()) != rows)
      return QStringLiteral("list: %1 rows, %2 due").arg(list()->LV->RowCount()).arg(rows);
    // Cut at the class part and not at the mask, because the list covers all subnets of the whole
    // class network.
    const std::uint32_t network = l.address & MaskOf(l.row.netBits);
    if (list()->window->windowTitle() != "Liste des sous-réseaux du réseau " + listed_->name + " " + Dotted(network))
      return "list: caption " + list()->window->windowTitle();
    const auto rowText = [&](std::uint32_t i) {
      const std::uint32_t subnet = network | (length == 32 ? 0 : i << (32 - length));
      const std::uint32_t broadcast = subnet | ~l.mask;
      const QString hosts = length <= 30 ? Dotted(subnet + 1) + " - " + Dotted(broadcast - 1) : " - ";
      return QStringList{QString::number(i + 1), Dotted(subnet), hosts, Dotted(broadcast)};
    };
    // A list can have millions of rows, so only the first, the last and a random one are compared.
    // That row comes from the global generator and not from the seed, so a replay may look at
    // another one.
    for (std::uint32_t i :
         {std::uint32_t{0}, rows - 1, static_cast<std::uint32_t>(QRandomGenerator::global()->bounded(rows))})
      if (list()->window->LVData(static_cast<int>(i)) != rowText(i)) return QStringLiteral("list: row %1").arg(i);
    if (copied) {
      // The first RowLimit selected rows wherever they stand; none selected
      // leaves the clipboard as it was.
      QString expected;
      std::uint64_t selected = 0;
      std::uint32_t taken = 0;
      // Ranges exclude their end. The number taken runs on across ranges, so the limit applies to
      // the whole selection, while selected counts every row to decide whether the limit message
      // is due.
      for (const auto& [first, end] : list()->LV->Selection().Ranges()) {
        for (auto i = static_cast<std::uint32_t>(first); i < static_cast<std::uint32_t>(end) && taken < RowLimit;
             ++i, ++taken)
          expected += rowText(i).mid(1).join('\t') + "\r\n";
        selected += static_cast<std::uint64_t>(end - first);
      }
      // With no row selected, copying must leave the clipboard alone, so the text saved before the
      // copy is expected.
      if (selected == 0) expected = clipboardBefore_;
      const bool pastLimit = selected > RowLimit;
      ++checked.copies;
      if (QApplication::clipboard()->text() != expected) return "list: copied text";
      if (copyLimitShown_ != pastLimit) return "list: copy limit message";
    }
    return {};
  }

  WindowFixture& fx_;
  const Action* action_ = nullptr;
  QString failure_;
  // Fields that received a key since their tab last read them. Tab checks stay silent for a tab
  // while one of its inputs is in here.
  std::set<QWidget*> dirty_;
  // The count list last given a non-empty text by the user: true for hosts, false for subnets.
  bool hostKind_ = true;
  // The results last shown by the two calculators, against which the program's kept results are
  // held.
  KeptModel maskKept_, subnetKept_;
  std::optional<Listed> listed_;
  bool copied_ = false;
  QString clipboardBefore_;
  bool copyLimitShown_ = false;

  // Handlers now running, outermost first. Empty between events; its size tells a user's event
  // from the reactions it causes.
  std::vector<Handler> stack_;
  Handler top_;
  // The tab whose calculation is running, or None outside a calculation. The tab checks are
  // stricter while it is set.
  Tab source_ = Tab::None;
  QWidget* sourceControl_ = nullptr;
  MaskInputs maskBefore_;
  SubnetInputs subnetBefore_;
  bool movedByKey_ = false;
  QString prefixBefore_;
  bool prefixTravelled_ = false;
  std::optional<std::pair<TComboBox*, QString>> edited_;
  // Present only between the end of a handler that moved the focus and the end of the same key
  // event.
  std::optional<std::map<QString, QString>> textsAfterMove_;
};

// Removes ever smaller chunks while the session still fails, within a number
// of runs and a time: a long session under the sanitizers replays slowly.
std::vector<Action> Shrink(Session& session, std::vector<Action> actions, int budget, int seconds) {
  QElapsedTimer clock;
  clock.start();
  // Both limits are checked before each run; the one in progress is finished, so the time can be
  // overrun by the length of one session.
  const auto more = [&] { return budget > 0 && clock.elapsed() < seconds * 1000LL; };
  // Chunk sizes halve down to single actions: 400 actions start with chunks of 200, then 100, and
  // so on. A list of one action is returned unchanged.
  for (std::size_t chunk = actions.size() / 2; chunk >= 1 && more(); chunk /= 2) {
    // Has no step of its own: after a successful removal the next chunk has moved to the same
    // start, so start advances only when a chunk turns out to be needed.
    for (std::size_t start = 0; start + chunk <= actions.size() && more();) {
      std::vector<Action> candidate = actions;
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                      candidate.begin() + static_cast<std::ptrdiff_t>(start + chunk));
      --budget;
      // Any failure counts, not necessarily the one first reported, so the shortest replay may end
      // in a different message.
      if (!session.Run(candidate).isEmpty())
        actions = std::move(candidate);
      else
        start += chunk;
    }
  }
  return actions;
}

}  // namespace

// The offscreen platform notes each raise() of the list window it cannot do;
// thousands of such lines would bury the report.
QtMessageHandler previousHandler = nullptr;

// Drops only texts with this beginning and passes everything else to the handler that was
// installed before, which must have been stored in previousHandler by then.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  previousHandler(type, context, message);
}

class SessionFuzzTest : public QObject {
  Q_OBJECT

 private slots:
  // Keeps the handler already in place so that other messages still reach it.
  void initTestCase() { previousHandler = qInstallMessageHandler(QuietPlatformNotes); }
  void randomSessionsKeepEveryTabConsistent_data();
  void randomSessionsKeepEveryTabConsistent();

 private:
  // Shared by all seeds and by the replays of shrinking; each run opens the window through it
  // again.
  WindowFixture fixture;
};

void SessionFuzzTest::randomSessionsKeepEveryTabConsistent_data() {
  QTest::addColumn<quint32>("seed");
  QTest::addColumn<int>("actions");
  // Gives 0 when the variable is unset or not a number, which selects the fixed seeds below.
  const int longRun = qEnvironmentVariableIntValue("VENTROLIS_FUZZ_ACTIONS");
  if (longRun > 0) {
    const quint32 seed = qEnvironmentVariableIsSet("VENTROLIS_FUZZ_SEED")
                             ? qEnvironmentVariable("VENTROLIS_FUZZ_SEED").toUInt()
                             : QRandomGenerator::system()->generate();
    // Printed before the run starts, so that a seed drawn at random is known even if the run never
    // reaches its report.
    qInfo("session fuzz: seed %u, %d actions", seed, longRun);
    QTest::newRow("long run") << seed << longRun;
    return;
  }
  // Fixed seeds make the ordinary run play the same actions each time, 400 for each seed.
  for (quint32 seed : {1u, 2u, 3u, 4u}) QTest::newRow(qPrintable(QString::number(seed))) << seed << 400;
}

void SessionFuzzTest::randomSessionsKeepEveryTabConsistent() {
  QFETCH(quint32, seed);
  QFETCH(int, actions);
  Session session(fixture);
  const std::vector<Action> generated = Generate(seed, actions);
  const QString failure = session.Run(generated);
  const auto& c = session.checked;
  // Shows whether the session really reached each kind of check; a count of zero means that kind
  // was never compared. Printed before shrinking, whose runs would add to the counters.
  qInfo(
      "seed %u: %d actions; results checked: mask %d, subnet %d, address notations %d, mask notations %d, "
      "pushes %d, list %d, copies %d",
      seed, actions, c.maskResults, c.subnetResults, c.addresses, c.masks, c.pushes, c.lists, c.copies);
  if (failure.isEmpty()) return;
  // Takes the action's index out of the failure text, which Run starts with "action" and the
  // number.
  const std::size_t failedAt = failure.section(' ', 1, 1).toULongLong();
  // Actions after the failing one were never performed, so the replay ends with it, inclusive.
  std::vector<Action> replay(generated.begin(), generated.begin() + static_cast<std::ptrdiff_t>(failedAt + 1));
  const int shrinkBudget =
      qEnvironmentVariableIsSet("VENTROLIS_FUZZ_SHRINK") ? qEnvironmentVariableIntValue("VENTROLIS_FUZZ_SHRINK") : 300;
  // Shrinking stops after the given number of runs or 120 seconds, whichever comes first. With a
  // budget of 0 the full replay up to the failure is reported.
  if (shrinkBudget > 0) replay = Shrink(session, replay, shrinkBudget, 120);
  QStringList steps;
  for (const Action& a : replay) steps << Describe(a);
  // The message names the failure of the full session, while the steps are those of the shrunk
  // one.
  QFAIL(qPrintable(QStringLiteral("seed %1: %2\nshortest replay (%3 actions):\n  %4")
                       .arg(seed)
                       .arg(failure)
                       .arg(replay.size())
                       .arg(steps.join("\n  "))));
}

QTEST_MAIN(SessionFuzzTest)
#include "session_fuzz_tests.moc"
