/*
 * Works out in plain integer arithmetic what the calculators and the planner should give for their
 * inputs, refusals and French warnings included. Octets, prefixes and counts are read through
 * ParseInteger. ChosenClass turns a class choice into a ClassRow, and ModelMask, ModelSubnet and
 * ModelSubnetRefusal judge the other inputs against that row. ListRow and its neighbours expand a
 * Kept result one row at a time. ModelPlan packs needs into aligned power-of-two blocks and hands
 * IPv6 inputs to ModelPlan6. Apart from constant texts, nothing is kept between calls.
 */
#include "Model.h"

#include <QHostAddress>
#include <algorithm>
#include <bit>
#include <numeric>

namespace session_fuzz {

std::optional<std::int32_t> ParseInteger(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    // Leaving at once keeps a long run of digits from overflowing 64 bits. 2^31 itself is let
    // through because -2147483648 is in range; without the sign, the INT32_MAX check below refuses
    // it.
    if (value > (std::int64_t{1} << 31)) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Blanks and dots are dropped wherever they stand, so `1 2.` reads as 12. An emptied field gives
// nothing rather than 0, and a sign is still accepted.
std::optional<std::uint32_t> ParseOctet(const QString& text, int lo, int hi) {
  QString digits = text;
  digits.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
  const auto value = ParseInteger(digits);
  if (!value || *value < lo || *value > hi) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint32_t> ParseAddress(const OctetFields& fields) {
  std::uint32_t address = 0;
  for (const TMaskEdit* field : fields) {
    const auto octet = ParseOctet(field->Text());
    if (!octet) return std::nullopt;
    address = address << 8 | *octet;
  }
  return address;
}

// Skips the first character and reads the next two, so `/24` gives 24 and `/8 ` gives 8. A third
// digit is not looked at.
std::optional<std::int32_t> ParsePrefix(const QString& text) { return ParseInteger(text.mid(1, 2).remove(' ')); }

// A shift by 32 is undefined on a 32-bit value, so 0 is handled apart; prefix must not exceed 32.
// MaskOf(20) is 0xFFFFF000.
std::uint32_t MaskOf(int prefix) { return prefix <= 0 ? 0 : ~std::uint32_t{0} << (32 - prefix); }

QString Dotted(std::uint32_t a) {
  return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg(a >> 16 & 255).arg(a >> 8 & 255).arg(a & 255);
}

QString Count(std::uint64_t value) { return QString::number(static_cast<std::uint32_t>(value)); }

ClassRow OwnClass(std::uint32_t address) {
  const std::uint32_t first = address >> 24;
  // First octet 127 fits none of the three ranges and ends in the reserved row with 224 and above,
  // while 0 counts as class A.
  if (first < 127) return {8, "Classe A"};
  if (first >= 128 && first <= 191) return {16, "Classe B"};
  if (first >= 192 && first <= 223) return {24, "Classe C"};
  return {0, "Réservée"};
}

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
      if (!prefix || *prefix < 0 || *prefix > 31) return std::nullopt;
      // Prefix 0 is a reserved row, not a refusal. reserved() goes by the name, so this text has
      // to match it exactly.
      if (*prefix == 0) return ClassRow{0, "Réservée"};
      return ClassRow{*prefix, QStringLiteral("Supernet /%1").arg(*prefix)};
    }
    default:
      return OwnClass(address);
  }
}

ClassRow KeptRow(int row) {
  if (row >= 1 && row <= 3) return {row * 8, QStringLiteral("Classe %1").arg(QChar('A' + row - 1))};
  // Rows 6 to 36 are /1 to /31, so row 25 is /20. Rows 4 and 5 get the reserved row, like numbers
  // out of range.
  if (row > 5 && row <= 36) return {row - 5, QStringLiteral("Supernet /%1").arg(row - 5)};
  return {0, "Réservée"};
}

namespace {

bool BlankText(QString text) { return text.remove(' ').isEmpty(); }

}  // namespace

// Stricter than ChosenClass, which also accepts /1 to /7, so a caller that skips this check can
// still reach those supernets. An unreadable prefix counts as 0.
bool SupernetPrefixAdmitted(int choice, const QString& prefixText) {
  const auto prefix = ParsePrefix(prefixText).value_or(0);
  return choice != 4 || (prefix >= 8 && prefix <= 31);
}

// One count filled in is enough, even when it is not the one hostKind selects; ModelMask can then
// still end in CountBad.
bool MaskCheckPasses(const MaskInputs& in) {
  return in.address && SupernetPrefixAdmitted(in.choice, in.prefix) &&
         !(BlankText(in.hostCount) && BlankText(in.subnetCount));
}

int MaskLengthForHosts(std::int32_t count) {
  // The count and its two reserved addresses are added in 32 bits: from
  // 2147483646 on the sum wraps and the mask is /31.
  const auto needed = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 2u);
  // Starting at one host bit gives /31 for zero, negative and wrapped counts. For 50 hosts, needed
  // is 52, 6 bits hold 64, and the mask is /26.
  int bits = 1;
  while ((std::int64_t{1} << bits) < needed) ++bits;
  return 32 - bits;
}

// The first check that fails sets result, in the order class choice, reserved row, count text,
// count limit. Fields filled before the exit stay set, so own is known even for BadSupernet.
MaskOutcome ModelMask(const MaskInputs& in) {
  MaskOutcome out;
  if (!in.address || (in.hostCount.isEmpty() && in.subnetCount.isEmpty())) return out;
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
  const auto count = ParseInteger(in.hostKind ? in.hostCount : in.subnetCount);
  if (!count) {
    out.result = MaskOutcome::CountBad;
    return out;
  }
  const int hostBits = 32 - row->netBits;
  // Hosts lose the two reserved addresses; subnets must leave one host bit, which keeps length at
  // 31 or below. With 24 class bits the limits are 254 hosts and 128 subnets.
  const std::int64_t maximum = in.hostKind ? (std::int64_t{1} << hostBits) - 2 : std::int64_t{1} << (hostBits - 1);
  if (*count > maximum) {
    out.result = MaskOutcome::CountTooBig;
    return out;
  }
  if (in.hostKind) {
    out.length = MaskLengthForHosts(*count);
  } else {
    // The bits come on top of the class's own: 5 subnets in class C take 3 bits and give /27.
    int bits = 0;
    while ((std::int64_t{1} << bits) < *count) ++bits;
    out.length = row->netBits + bits;
  }
  out.result = MaskOutcome::Success;
  return out;
}

std::optional<std::pair<ClassRow, int>> ModelSubnet(const SubnetInputs& in) {
  if (!in.address || !in.mask) return std::nullopt;
  const auto row = ChosenClass(*in.address, in.choice, in.prefix);
  if (!row || row->reserved()) return std::nullopt;
  const int length = std::popcount(*in.mask);
  if (*in.mask != MaskOf(length) || length < row->netBits) return std::nullopt;
  return std::pair{*row, length};
}

// The class is tested before the mask, so a bad supernet outranks a bad mask in the text given.
QString ModelSubnetRefusal(const SubnetInputs& in) {
  if (!in.address) return {};
  const auto row = ChosenClass(*in.address, in.choice, in.prefix);
  if (!row) return BadSupernetText;
  if (row->reserved()) return {};
  // A middle octet that is no number is warned about; the first and the last
  // out of their ranges are reported.
  if (!in.mask) return in.badMaskOctet == 1 || in.badMaskOctet == 2 ? QString() : QStringLiteral("Masque incorrect");
  const int length = std::popcount(*in.mask);
  if (*in.mask != MaskOf(length) || length < row->netBits) return QStringLiteral("Masque invalide");
  return {};
}

// A /20 in class B has 4 bits beyond the class and gives 16 rows. The mask must be at least as
// long as the class part, which ModelSubnet checks.
std::uint32_t ListRows(const Kept& kept) { return std::uint32_t{1} << (std::popcount(kept.mask) - kept.row.netBits); }

std::uint32_t ListNetwork(const Kept& kept) { return kept.address & MaskOf(kept.row.netBits); }

QStringList ListRow(const Kept& kept, std::uint32_t i) {
  const int length = std::popcount(kept.mask);
  const std::uint32_t subnet = ListNetwork(kept) | (length == 32 ? 0 : i << (32 - length));
  const std::uint32_t broadcast = subnet | ~kept.mask;
  const QString hosts = length <= 30 ? Dotted(subnet + 1) + " - " + Dotted(broadcast - 1) : " - ";
  return QStringList{QString::number(i + 1), Dotted(subnet), hosts, Dotted(broadcast)};
}

namespace {

// A need's line split at its last blank, `;` or `=`: its name and its value.
std::pair<QString, QString> SplitNeed(QString line) {
  line = line.trimmed();
  qsizetype split = -1;
  for (qsizetype i = 0; i < line.size(); ++i)
    if (line[i] == ' ' || line[i] == '\t' || line[i] == ';' || line[i] == '=') split = i;
  QString name = split < 0 ? QString() : line.left(split).trimmed();
  // In `Atelier ; 50` the split falls on the blank before 50, which leaves the `;` on the name.
  // One such mark is removed; NeedOf refuses a name that still holds a `;`.
  if (name.endsWith(';') || name.endsWith('=')) name = name.chopped(1).trimmed();
  return {name, line.mid(split + 1)};
}

// Nothing for a line that is not a need.
std::optional<std::pair<QString, std::uint32_t>> NeedOf(const QString& line) {
  const auto [name, number] = SplitNeed(line);
  bool digits = !number.isEmpty();
  for (const QChar c : number) digits = digits && c >= '0' && c <= '9';
  if (!digits || number.size() > 10 || name.contains(';') || name.contains('"')) return std::nullopt;
  const std::uint64_t hosts = number.toULongLong();
  // The upper limit plus the two reserved addresses is exactly 2^32, the whole IPv4 space.
  if (hosts < 1 || hosts > 4294967294u) return std::nullopt;
  return std::pair{name, static_cast<std::uint32_t>(hosts)};
}

// Doubles from 4 until the hosts and two reserved addresses fit: 30 takes 32, 31 takes 64. With
// links31 exactly 2 gets a pair, while 1 still gets 4. ModelPlan relies on the result being a
// power of two for alignment and length.
std::uint64_t SizeFor(std::uint64_t planned, bool links31) {
  if (links31 && planned == 2) return 2;
  std::uint64_t size = 4;
  while (size < planned + 2) size *= 2;
  return size;
}

// The fewest blocks covering offsets from to to, each on its own boundary,
// none larger than whole.
template <class T>
std::size_t BlocksBetween(T from, T to, T whole) {
  std::size_t blocks = 0;
  while (from < to) {
    // The lowest set bit of from is the largest block that may start there; 0 has none and takes
    // whole. Halving then makes it end by to: from 4 to 16 gives blocks of 4 and 8.
    T size = from == 0 ? whole : from & (~from + 1);
    while (from + size > to) size /= 2;
    from += size;
    ++blocks;
  }
  return blocks;
}
std::size_t BlocksBetween(std::uint64_t from, std::uint64_t to) {
  return BlocksBetween(from, to, std::uint64_t{1} << 32);
}

// An IPv6 need's value: its block's bits (a block of 2^bits /64s) and the
// /64s it asks; nothing for a value that is none.
struct Need6Model {
  int bits = 0;
  std::uint64_t asked = 0;
};

std::optional<std::uint64_t> Digits(const QString& text, std::uint64_t limit) {
  // Nineteen digits stay below 2^64, so the sum cannot wrap before limit is tested.
  if (text.isEmpty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (const QChar c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
  }
  if (value == 0 || value > limit) return std::nullopt;
  return value;
}

std::optional<Need6Model> Need6Of(const QString& value, bool nibbles) {
  if (value == "lien") return Need6Model{0, 1};
  if (value.startsWith('/')) {
    const auto length = Digits(value.mid(1), 64);
    if (!length) return std::nullopt;
    return Need6Model{64 - static_cast<int>(*length), std::uint64_t{1} << (64 - *length)};
  }
  const auto count = Digits(value, std::uint64_t{1} << 63);
  if (!count) return std::nullopt;
  int bits = 0;
  while ((Value128{1} << bits) < *count) ++bits;
  // Rounds up to a multiple of 4: a count of 20 needs 5 bits and gets 8, a /56. A value typed as a
  // length has returned above and keeps its bits.
  if (nibbles) bits = (bits + 3) / 4 * 4;
  return Need6Model{bits, *count};
}

// `address/n`, n at most 64: the network's first address and its length.
std::optional<std::pair<Value128, int>> Network6Of(const QString& text) {
  if (!text.contains('/')) return std::nullopt;
  const auto [address, length] = QHostAddress::parseSubnet(text.trimmed());
  if (address.protocol() != QAbstractSocket::IPv6Protocol || length < 0 || length > 64) return std::nullopt;
  Value128 value = Address6Value(address);
  const Value128 hostBits = length == 0 ? ~Value128{0} : (Value128{1} << (128 - length)) - 1;
  return std::pair{value & ~hostBits, length};
}

// Offsets and sizes are counted in /64s, so a start becomes an address by a shift of 64. One
// unreadable line is enough to return the default outcome, which is a warning without rows.
PlanOutcome ModelPlan6(const PlanInputs& in) {
  PlanOutcome outcome;
  const auto network = Network6Of(in.network6);
  if (!network) return outcome;
  struct Need {
    PlanRowModel row;
    Need6Model value;
  };
  std::vector<Need> needs;
  for (const QString& line : in.needs.split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    const auto [name, text] = SplitNeed(line);
    const auto value = Need6Of(text, in.nibbles);
    if (!value || name.contains(';') || name.contains('"')) return outcome;
    PlanRowModel row;
    row.name = name.isEmpty() ? QStringLiteral("Segment %1").arg(needs.size() + 1) : name;
    row.demand = text.startsWith('/') ? "/" + QString::number(64 - value->bits) : text;
    // A link takes a whole /64 in the plan but is shown as a /127.
    row.length = text == "lien" ? 127 : 64 - value->bits;
    row.subnets = std::uint64_t{1} << value->bits;
    needs.push_back({row, *value});
  }
  if (needs.empty()) return outcome;
  std::vector<std::size_t> order(needs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Largest block first, then the greater count asked; the stable sort leaves full ties in typed
  // order, so the expected rows are unambiguous.
  if (!in.inputOrder)
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const Need6Model &x = needs[a].value, &y = needs[b].value;
      return x.bits != y.bits ? x.bits > y.bits : x.asked > y.asked;
    });
  const Value128 whole = Value128{1} << (64 - network->second);  // in /64s
  Value128 end = 0;
  for (const std::size_t i : order) {
    const Value128 size = Value128{1} << needs[i].value.bits;
    // Rounds end up to a multiple of size. Sorted needs leave no gap, as each size divides the
    // ones before it; in typed order, 1 followed by 16 skips offsets 1 to 15, which is 4 unused
    // blocks.
    const Value128 start = (end + size - 1) / size * size;
    outcome.unusedBlocks += BlocksBetween(end, start, whole);
    PlanRowModel row = needs[i].row;
    row.address6 = network->first + (start << 64);
    outcome.rows.push_back(row);
    end = start + size;
  }
  // Room is tested once, after placement; the fresh outcome drops the rows and gaps gathered so
  // far.
  if (end > whole) return {};
  outcome.unusedBlocks += BlocksBetween(end, whole, whole);
  outcome.warned = false;
  return outcome;
}

}  // namespace

Value128 Address6Value(const QHostAddress& address) {
  const Q_IPV6ADDR bytes = address.toIPv6Address();
  Value128 value = 0;
  for (const quint8 byte : bytes.c) value = value << 8 | byte;
  return value;
}

PlanOutcome ModelPlan(const PlanInputs& in) {
  if (in.ipv6) return ModelPlan6(in);
  PlanOutcome outcome;
  if (!in.address || !in.prefix || *in.prefix < 0 || *in.prefix > 32) return outcome;
  std::vector<PlanRowModel> needs;
  for (const QString& line : in.needs.split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    const auto need = NeedOf(line);
    if (!need) return outcome;
    // The margin is a percentage and the next line rounds up: 50 hosts with 15 give 5750, then 58.
    // Widening to 64 bits first keeps the product from wrapping.
    const std::uint64_t wanted = std::uint64_t{need->second} * (100 + in.margin.value_or(0));
    const std::uint64_t planned = in.margin ? (wanted + 99) / 100 : need->second;
    const QString name = need->first.isEmpty() ? QStringLiteral("Segment %1").arg(needs.size() + 1) : need->first;
    needs.push_back({name, need->second, planned, 0, 0, {}, 0, 0});
  }
  if (needs.empty()) return outcome;
  std::vector<std::size_t> order(needs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (!in.inputOrder)
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const std::uint64_t sizeA = SizeFor(needs[a].planned, in.links31), sizeB = SizeFor(needs[b].planned, in.links31);
      return sizeA != sizeB ? sizeA > sizeB : needs[a].hosts > needs[b].hosts;
    });
  const std::uint64_t networkSize = std::uint64_t{1} << (32 - *in.prefix);
  const std::uint32_t base = *in.address & MaskOf(*in.prefix);
  std::uint64_t end = 0;
  for (const std::size_t i : order) {
    const std::uint64_t size = SizeFor(needs[i].planned, in.links31);
    const std::uint64_t start = (end + size - 1) / size * size;
    outcome.unusedBlocks += BlocksBetween(end, start);
    PlanRowModel row = needs[i];
    // start passes 32 bits only when the plan does not fit, and the check after the loop then
    // drops these rows.
    row.address = base + static_cast<std::uint32_t>(start);
    // The trailing zeros of a power of two are its host bits: size 64 gives 6, hence /26.
    row.length = 32 - std::countr_zero(size);
    outcome.rows.push_back(row);
    end = start + size;
  }
  if (end > networkSize) return {};
  outcome.unusedBlocks += BlocksBetween(end, networkSize);
  outcome.warned = false;
  return outcome;
}

namespace {

const QString WildcardOctetWarning =
    QStringLiteral("Le format du masque inverse est incorrect.\rEntrer un nombre entre 0 et 255.");
const QString WildcardRestored = QStringLiteral(
    "Le format du masque inverse est incorrect\u00A0: chaque octet est un nombre entre 0 et 255.\r"
    "Le masque inverse du masque affiché est rétabli.");
const QString WildcardNotContiguous = QStringLiteral(
    "Le masque inverse n'est pas contigu.\rSes bits à 1 suivent tous ses bits à 0, comme dans 0.0.15.255.");
const QString WildcardRange = QStringLiteral(
    "Le masque inverse est hors limites.\rIl va de 0.0.0.1 (/31) à 127.255.255.255 (/1), comme le masque.");

}  // namespace

QString ModelWildcardWarning(const QStringList& octets, bool enter) {
  std::uint32_t wildcard = 0;
  bool numbers = true, typed = false;
  for (const QString& text : octets) {
    const auto octet = ParseOctet(text);
    numbers = numbers && octet;
    // Tells unreadable text from a blank octet: on leaving the row, blanks alone give no warning,
    // while 300 gives WildcardRestored.
    typed = typed || (!octet && !BlankText(text));
    wildcard = wildcard << 8 | octet.value_or(0);
  }
  if (!numbers) return enter ? WildcardOctetWarning : typed ? WildcardRestored : QString();
  const std::uint32_t mask = ~wildcard;
  if ((mask | (mask - 1)) != ~0u && mask != 0) return WildcardNotContiguous;
  if (mask == 0 || mask == ~0u) return WildcardRange;
  return {};
}

bool IsWildcardWarning(const QString& text) {
  return text == WildcardOctetWarning || text == WildcardRestored || text == WildcardNotContiguous ||
         text == WildcardRange;
}

const QSet<QString>& ProgramMessages() {
  // Built on the first call, then returned by reference. Lookups match whole strings, so each \r
  // and letter counts. The two limit messages and the IPv6 warnings are not in it.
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
      "Le format du masque est incorrect.\rEntrer un nombre entre 1 et 32.",
      WildcardOctetWarning,
      WildcardRestored,
      WildcardNotContiguous,
      WildcardRange};
  return texts;
}

}  // namespace session_fuzz
