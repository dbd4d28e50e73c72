// The independent model of the session fuzzer: what each tab must show for
// its own inputs, computed with 32-bit integers, never from the program's
// results or routines.
#pragma once

#include <QHostAddress>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "WindowFixture.h"

namespace session_fuzz {

// A decimal integer the way the program converts text: leading blanks, an
// optional sign, digits and nothing after them, in the signed 32-bit range.
std::optional<std::int32_t> ParseInteger(const QString& text);
std::optional<std::uint32_t> ParseOctet(const QString& text, int lo = 0, int hi = 255);
std::optional<std::uint32_t> ParseAddress(const OctetFields& fields);
std::optional<std::int32_t> ParsePrefix(const QString& text);

std::uint32_t MaskOf(int prefix);
QString Dotted(std::uint32_t a);
QString Count(std::uint64_t value);

// A class choice: the address's own class (0 bits when reserved), a forced
// class, or a supernet of the given prefix.
struct ClassRow {
  int netBits = 0;
  QString name;
  bool reserved() const { return name == QStringLiteral("Réservée"); }
  bool operator==(const ClassRow&) const = default;
};

ClassRow OwnClass(std::uint32_t address);
// Which of the five class buttons is on: 0 own class, 1..3 A..C, 4 supernet.
std::optional<ClassRow> ChosenClass(std::uint32_t address, int choice, const QString& prefixText);
// The class row the program keeps for the list, by its number.
ClassRow KeptRow(int row);

// What the mask calculator shows for its inputs.
struct MaskOutcome {
  enum Result { NoResult, BadSupernet, Reserved, CountBad, CountTooBig, Success } result = NoResult;
  bool hosts = true;
  QString own;
  ClassRow row;
  int length = 0;
};

struct MaskInputs {
  std::optional<std::uint32_t> address;
  int choice = 0;
  QString prefix, hostCount, subnetCount;
  bool hostKind = true;
  bool operator==(const MaskInputs&) const = default;
};

bool SupernetPrefixAdmitted(int choice, const QString& prefixText);
// Whether the mask tab's silent check lets its calculation run.
bool MaskCheckPasses(const MaskInputs& in);
// The calculation itself, which other tabs also start without the check.
// The mask the calculator gives for a host count.
int MaskLengthForHosts(std::int32_t count);
MaskOutcome ModelMask(const MaskInputs& in);

struct SubnetInputs {
  std::optional<std::uint32_t> address;
  std::optional<std::uint32_t> mask;  // read as the calculator reads a dotted mask
  int badMaskOctet = -1;              // without a mask, the first octet it refuses
  int choice = 0;
  QString prefix;
  bool operator==(const SubnetInputs&) const = default;
};

// The class row and prefix length the subnet calculator shows results for, or
// nothing when its check or calculation refuses the inputs.
std::optional<std::pair<ClassRow, int>> ModelSubnet(const SubnetInputs& in);
// What the subnet calculator writes in its hosts field when its calculation
// (without the check) refuses the inputs: empty when it warns or names the
// reserved class instead.
QString ModelSubnetRefusal(const SubnetInputs& in);
inline const QString BadSupernetText = QStringLiteral("Supernet invalide");

// A result kept for the list: address, mask and class row.
struct Kept {
  std::uint32_t address = 0, mask = 0;
  ClassRow row;
  bool operator==(const Kept&) const = default;
};

// What the model knows of a calculator's result kept for the list: nothing
// while the tab's inputs are being typed, since its results are not checked
// then.
struct KeptModel {
  bool known = true;
  std::optional<Kept> kept;
};

// The list of a kept result: its number of rows, its network and row i as
// the list shows it (number, subnet, hosts, broadcast).
std::uint32_t ListRows(const Kept& kept);
std::uint32_t ListNetwork(const Kept& kept);
QStringList ListRow(const Kept& kept, std::uint32_t i);

// The plan tab's inputs: its network, its box of needs and its options.
struct PlanInputs {
  std::optional<std::uint32_t> address;
  std::optional<std::int32_t> prefix;
  QString needs;
  bool inputOrder = false;
  std::optional<int> margin;
  bool links31 = false;
  // The IPv6 family: the network's text and the nibble alignment.
  bool ipv6 = false;
  QString network6;
  bool nibbles = true;
};

using Value128 = unsigned __int128;

struct PlanRowModel {
  QString name;
  std::uint32_t hosts = 0;
  std::uint64_t planned = 0;
  std::uint32_t address = 0;
  int length = 0;
  // An IPv6 row: the need as typed (`N`, `/L`, `lien`), its first address
  // and the /64s its block holds.
  QString demand;
  Value128 address6 = 0;
  std::uint64_t subnets = 0;
};

// What « Planifier » gives: a warning (the network, a line, no room), or the
// needs' rows in address order and the number of unused blocks after them.
struct PlanOutcome {
  bool warned = true;
  std::vector<PlanRowModel> rows;
  std::size_t unusedBlocks = 0;
};
PlanOutcome ModelPlan(const PlanInputs& in);
// An IPv6 address as one number, most significant byte first, as Qt's own
// parser reads it.
Value128 Address6Value(const QHostAddress& address);

// The warning the wildcard row gives for its octets' texts: when it converts
// them (Enter, or leaving the row with four numbers), or when it is left with
// an octet that is no number and puts the mask's wildcard back. Empty when
// none is due.
QString ModelWildcardWarning(const QStringList& octets, bool enter);
bool IsWildcardWarning(const QString& text);

const QSet<QString>& ProgramMessages();
inline const QString SelectLimitMessage = QStringLiteral("Trop d'élements. Ne peut sélectionner plus de 10000 lignes.");
inline const QString CopyLimitMessage = QStringLiteral("Trop d'éléments. Ne peut copier plus de 10000 lignes.");
constexpr std::uint32_t RowLimit = 10000;

}  // namespace session_fuzz
