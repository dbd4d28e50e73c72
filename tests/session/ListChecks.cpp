// The list window: the rows of the result it was asked for, its select-all
// and copy limits, and the text it copies.
#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <algorithm>
#include <bit>

#include "Checks.h"

namespace session_fuzz {

namespace {

// What a find types and what it must do: select the row, or show the message
// (the whole text, or where the reason is the parser's, how it starts).
struct Sought {
  QString typed;
  std::optional<std::uint64_t> row;
  QString message;
  TMsgDlgType kind = TMsgDlgType::mtInformation;
  bool wholeMessage = true;
};

Sought AtRow(const QString& typed, std::uint64_t row) {
  Sought sought;
  sought.typed = typed;
  sought.row = row;
  return sought;
}

// The network as the caption names it, in the middle of a sentence.
QString NotInNetwork(const QString& address, const QString& network) {
  return "L'adresse " + address + " n'appartient pas au réseau " + network.left(1).toLower() + network.mid(1) + '.';
}

Sought NoAddress(const Action& a, const QString& family) {
  const QString typed = QString::fromLatin1(FindNoAddressTexts[a.key % std::size(FindNoAddressTexts)]);
  return {typed, {}, "«\u00A0" + typed + "\u00A0» n'est pas une adresse " + family, TMsgDlgType::mtWarning, false};
}

// An address of row `row` as users type it: now and then with blanks around,
// or a length (typedLength, -1 for none). The find ignores the length, unless
// it is shorter than the list's blocks and the address is on its boundary:
// that names a network wider than a row, which the find refuses. `canonical`
// is the address as the program writes it.
Sought InsideOrWider(QString typed, const QString& canonical, int typedLength, bool onBoundary, int blockLength,
                     std::uint64_t row, QRandomGenerator& random) {
  if (typedLength >= 0) typed += QStringLiteral("/%1").arg(typedLength);
  if (random.bounded(8) == 0) typed = ' ' + typed + ' ';
  if (typedLength < 0 || typedLength >= blockLength || !onBoundary) return AtRow(typed, row);
  return {typed,
          {},
          QStringLiteral("Le réseau %1/%2 est plus large que les sous-réseaux /%3 de la liste.")
              .arg(canonical)
              .arg(typedLength)
              .arg(blockLength),
          TMsgDlgType::mtInformation,
          true};
}

// The first address of the drawn row, with a length; or any of its
// addresses, a length now and then.
int TypedLength(const Action& a, QRandomGenerator& random, int longest) {
  return a.target == FindInsideToo || random.bounded(4) == 0 ? random.bounded(longest + 1) : -1;
}

Sought SoughtIn(const Kept& kept, const Action& a) {
  QRandomGenerator random(static_cast<quint32>(a.key));
  const std::uint32_t network = ListNetwork(kept), mask = MaskOf(kept.row.netBits);
  const std::uint32_t last = network | ~mask;
  if (a.target == FindNoAddress) return NoAddress(a, QStringLiteral("IP"));
  if (a.target == FindOutside && (network > 0 || last < ~std::uint32_t{0})) {
    const std::uint32_t outside = network > 0 ? network - 1 : last + 1;
    return {Dotted(outside),
            {},
            NotInNetwork(Dotted(outside), kept.row.name + ' ' + Dotted(network)),
            TMsgDlgType::mtInformation,
            true};
  }
  const std::uint32_t row = static_cast<std::uint32_t>(std::uint64_t{a.listRow} * ListRows(kept) >> 32);
  const int length = std::popcount(kept.mask);
  const std::uint32_t subnet = network | (length == 32 ? 0 : row << (32 - length));
  const std::uint32_t address = subnet | (a.target == FindInsideToo ? 0 : random.generate() & ~kept.mask);
  const int typedLength = TypedLength(a, random, 32);
  const bool onBoundary = (address & ~MaskOf(typedLength)) == 0;
  return InsideOrWider(Dotted(address), Dotted(address), typedLength, onBoundary, length, row, random);
}

Sought SoughtIn6(const List6& listed, const Action& a) {
  QRandomGenerator random(static_cast<quint32>(a.key));
  if (a.target == FindNoAddress) return NoAddress(a, QStringLiteral("IPv6\u00A0: "));
  if (a.target == FindOutside && (listed.network > 0 || listed.Last() < ~U128{0})) {
    const U128 outside = listed.network > 0 ? listed.network - 1 : listed.Last() + 1;
    return {Canonical6(outside),
            {},
            NotInNetwork(Canonical6(outside), listed.networkText),
            TMsgDlgType::mtInformation,
            true};
  }
  const auto row = static_cast<std::uint64_t>(static_cast<U128>(a.listRow) * listed.Count() >> 32);
  const U128 bits = static_cast<U128>(random.generate64()) << 64 | random.generate64();
  const U128 address = listed.First(row) | (a.target == FindInsideToo ? 0 : bits & HostMask6(listed.length));
  QString typed = Canonical6(address);
  if (random.bounded(4) == 0) typed = typed.toUpper();
  if (random.bounded(8) == 0) typed += QStringLiteral("%eth0");
  const int typedLength = TypedLength(a, random, 128);
  const bool onBoundary = typedLength >= 0 && (address & HostMask6(typedLength)) == 0;
  return InsideOrWider(typed, Canonical6(address), typedLength, onBoundary, listed.length, row, random);
}

}  // namespace

void Checks::RecordListed(bool network) {
  const bool ready = network ? f()->window->Kept().subnetCalc.listReady : f()->window->Kept().maskCalc.listReady;
  const KeptModel& model = network ? subnetKept_ : maskKept_;
  if (!ready) return;  // the list goes on showing what it showed
  listed6_.reset();
  if (model.known && model.kept)
    listed_ = *model.kept;
  else
    listed_.reset();
}

// A shown network whose text and split the tab lists replaces the list;
// otherwise the tab warns and the list goes on showing what it showed.
void Checks::RecordListed6() {
  if (std::optional<List6> model = ModelList6(f()->EAddress6->Text(), f()->MESplit6->Text())) {
    listed6_ = std::move(model);
    listed_.reset();
  }
}

void Checks::SelectAll() {
  const std::uint64_t rows = list()->LV->RowCount();
  const bool pastLimitSelected = rows > RowLimit && list()->LV->IsSelected(RowLimit);
  list()->Selectall2->trigger();
  const bool message = TakeMessage(SelectLimitMessage);
  const auto last = static_cast<std::int64_t>(std::min<std::uint64_t>(rows, RowLimit)) - 1;
  if (message != (rows >= RowLimit)) Fail("list: select-all message for " + QString::number(rows));
  if (!list()->LV->IsSelected(0) || !list()->LV->IsSelected(last)) Fail("list: select-all left rows out");
  if (rows > RowLimit && list()->LV->IsSelected(RowLimit) != pastLimitSelected)
    Fail("list: select-all went past the limit");
}

void Checks::Copy() {
  clipboardBefore_ = QApplication::clipboard()->text();
  list()->Copyselect->trigger();
  copied_ = true;
  copyLimitShown_ = TakeMessage(CopyLimitMessage);
}

void Checks::Find(const Action& action) {
  if (!listed_ && !listed6_) return;  // what the list shows is not known
  const Sought sought = listed6_ ? SoughtIn6(*listed6_, action) : SoughtIn(*listed_, action);
  TListView* lv = list()->LV;
  const auto spans = lv->Selection().Spans();
  const std::int64_t current = lv->CurrentRow(), top = lv->TopRow();
  const qsizetype before = fx_.messages.size();
  fx_.inputAnswers = {sought.typed};
  list()->Findaddress1->trigger();
  ++checked.finds;
  const QString what = "list: the find of \"" + sought.typed + "\" ";
  if (sought.row) {
    const auto row = static_cast<std::int64_t>(*sought.row);
    if (fx_.messages.size() != before) return Fail(what + "said " + fx_.messages.last().text);
    if (lv->Selection().Count() != 1 || !lv->IsSelected(row) || lv->CurrentRow() != row)
      return Fail(what + QStringLiteral("left row %1 current, row %2 due").arg(lv->CurrentRow()).arg(row));
    if (row < lv->TopRow() || row >= lv->TopRow() + lv->VisibleRowCount()) return Fail(what + "left its row unseen");
    return;
  }
  if (fx_.messages.size() != before + 1)
    return Fail(what + QStringLiteral("showed %1 messages, one due").arg(fx_.messages.size() - before));
  const RecordedMessage shown = fx_.messages.takeAt(before);
  if (shown.kind != sought.kind ||
      (sought.wholeMessage ? shown.text != sought.message : !shown.text.startsWith(sought.message)))
    return Fail(what + "said " + shown.text + " where " + sought.message + " is due");
  if (lv->Selection().Spans() != spans || lv->CurrentRow() != current || lv->TopRow() != top)
    Fail(what + "moved the selection");
}

// Whether the list window showed this information box; it is taken off
// the recorded messages.
bool Checks::TakeMessage(const QString& text) {
  const bool shown =
      std::any_of(fx_.messages.begin(), fx_.messages.end(), [&](const RecordedMessage& m) { return m.text == text; });
  fx_.messages.removeIf([&](const RecordedMessage& m) { return m.text == text; });
  return shown;
}

QString Checks::CheckList(quint32 listRow) {
  const bool copied = std::exchange(copied_, false);
  if (list()->window->isVisible() && listed6_) return CheckList6(listRow, copied);
  if (!list()->window->isVisible() || !listed_) return {};
  const std::uint32_t rows = ListRows(*listed_);
  ++checked.lists;
  if (static_cast<std::uint32_t>(list()->LV->RowCount()) != rows)
    return QStringLiteral("list: %1 rows, %2 due").arg(list()->LV->RowCount()).arg(rows);
  if (list()->window->windowTitle() !=
      "Liste des sous-réseaux du réseau " + listed_->row.name + " " + Dotted(ListNetwork(*listed_)))
    return "list: caption " + list()->window->windowTitle();
  const auto drawn = static_cast<std::uint32_t>(std::uint64_t{listRow} * rows >> 32);
  checked.listRows.push_back(drawn);
  for (std::uint32_t i : {std::uint32_t{0}, rows - 1, drawn})
    if (list()->window->LVData(static_cast<int>(i)) != ListRow(*listed_, i))
      return QStringLiteral("list: row %1").arg(i);
  return copied ? CheckCopied([&](std::uint64_t i) { return ListRow(*listed_, static_cast<std::uint32_t>(i)); })
                : QString();
}

// The first, the last and a drawn row against 128-bit arithmetic, up to 2^63
// rows.
QString Checks::CheckList6(quint32 listRow, bool copied) {
  const List6& listed = *listed6_;
  ++checked.lists;
  if (list()->LV->RowCount() != listed.Count())
    return QStringLiteral("IPv6 list: %1 rows, %2 due").arg(list()->LV->RowCount()).arg(listed.Count());
  const QString title =
      QStringLiteral("Liste des sous-réseaux /%1 du réseau %2").arg(listed.length).arg(listed.networkText);
  if (list()->window->windowTitle() != title) return "IPv6 list: caption " + list()->window->windowTitle();
  const auto drawn = static_cast<std::uint64_t>(static_cast<unsigned __int128>(listRow) * listed.Count() >> 32);
  checked.listRows.push_back(static_cast<std::uint32_t>(drawn));
  for (std::uint64_t i : {std::uint64_t{0}, listed.Count() - 1, drawn})
    if (list()->window->LVData(static_cast<std::int64_t>(i)) != listed.Row(i))
      return QStringLiteral("IPv6 list: row %1").arg(i);
  return copied ? CheckCopied([&](std::uint64_t i) { return listed.Row(i); }) : QString();
}

// The first RowLimit selected rows wherever they stand; none selected leaves
// the clipboard as it was.
QString Checks::CheckCopied(const std::function<QStringList(std::uint64_t)>& row) {
  QString expected;
  std::uint64_t selected = 0;
  std::uint32_t taken = 0;
  for (const auto& [first, last] : list()->LV->Selection().Spans()) {
    for (auto i = static_cast<std::uint64_t>(first); i <= static_cast<std::uint64_t>(last) && taken < RowLimit;
         ++i, ++taken)
      expected += row(i).mid(1).join('\t') + "\r\n";
    selected += static_cast<std::uint64_t>(last - first) + 1;
  }
  if (selected == 0) expected = clipboardBefore_;
  const bool pastLimit = selected > RowLimit;
  ++checked.copies;
  if (QApplication::clipboard()->text() != expected) return "list: copied text";
  if (copyLimitShown_ != pastLimit) return "list: copy limit message";
  return {};
}

}  // namespace session_fuzz
