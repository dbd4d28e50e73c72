// The list window: the rows of the result it was asked for, its select-all
// and copy limits, and the text it copies.
#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "Checks.h"

namespace session_fuzz {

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
