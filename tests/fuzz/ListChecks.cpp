// The list window: the rows of the result it was asked for, its select-all
// and copy limits, and the text it copies.
#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "Checks.h"

namespace session_fuzz {

// Keeps a copy of the model's result for the list that was just asked for, from the subnet or the
// mask side. When the model has no known result, listed_ is emptied and CheckList has nothing to
// compare until the next list is recorded.
void Checks::RecordListed(bool network) {
  const bool ready = network ? f()->window->Kept().subnetCalc.listReady : f()->window->Kept().maskCalc.listReady;
  const KeptModel& model = network ? subnetKept_ : maskKept_;
  if (!ready) return;  // the list goes on showing what it showed
  if (model.known && model.kept)
    listed_ = *model.kept;
  else
    listed_.reset();
}

void Checks::SelectAll() {
  const int rows = list()->LV->RowCount();
  // Index RowLimit is the first row past the limit. Its state is noted before the action because
  // select-all must leave that row as it was, selected or not.
  const bool pastLimitSelected = rows > static_cast<int>(RowLimit) && list()->LV->IsSelected(RowLimit);
  list()->Selectall2->trigger();
  const bool message = TakeMessage(SelectLimitMessage);
  const int last = std::min(rows, static_cast<int>(RowLimit)) - 1;
  // The message is due from exactly RowLimit rows on, even though no row is left out at that
  // count. The copy limit differs: it is announced only when the selection is larger than the
  // limit.
  if (message != (rows >= static_cast<int>(RowLimit))) Fail("list: select-all message for " + QString::number(rows));
  if (!list()->LV->IsSelected(0) || !list()->LV->IsSelected(last)) Fail("list: select-all left rows out");
  if (rows > static_cast<int>(RowLimit) && list()->LV->IsSelected(RowLimit) != pastLimitSelected)
    Fail("list: select-all went past the limit");
}

void Checks::Copy() {
  // Read before the action runs, since a copy with nothing selected must leave this text in place.
  // The comparison itself waits for the next CheckList, which copied_ tells to do it.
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
  // Removes every box with this text, so that one shown now can't be counted for a later action.
  fx_.messages.removeIf([&](const RecordedMessage& m) { return m.text == text; });
  return shown;
}

QString Checks::CheckList(quint32 listRow) {
  // Cleared before the early return, so a copy is checked at the next call or not at all, never
  // against a later state of the list.
  const bool copied = std::exchange(copied_, false);
  if (!list()->window->isVisible() || !listed_) return {};
  const std::uint32_t rows = ListRows(*listed_);
  ++checked.lists;
  if (static_cast<std::uint32_t>(list()->LV->RowCount()) != rows)
    return QStringLiteral("list: %1 rows, %2 due").arg(list()->LV->RowCount()).arg(rows);
  if (list()->window->windowTitle() !=
      "Liste des sous-réseaux du réseau " + listed_->row.name + " " + Dotted(ListNetwork(*listed_)))
    return "list: caption " + list()->window->windowTitle();
  // Scales a full 32-bit draw to a row index from 0 to rows - 1. With 256 rows, a draw of
  // 0x80000000 gives row 128. The product needs 64 bits before the shift.
  const auto drawn = static_cast<std::uint32_t>(std::uint64_t{listRow} * rows >> 32);
  checked.listRows.push_back(drawn);
  // The first and last rows are compared each time, the drawn one in addition; rows - 1 relies on
  // a list of at least one row.
  for (std::uint32_t i : {std::uint32_t{0}, rows - 1, drawn})
    if (list()->window->LVData(static_cast<int>(i)) != ListRow(*listed_, i))
      return QStringLiteral("list: row %1").arg(i);
  return copied ? CheckCopied(*listed_) : QString();
}

// The first RowLimit selected rows wherever they stand; none selected leaves
// the clipboard as it was.
QString Checks::CheckCopied(const Kept& listed) {
  QString expected;
  std::uint64_t selected = 0;
  std::uint32_t taken = 0;
  for (const auto& [first, last] : list()->LV->Selection().Spans()) {
    // taken runs on across the spans, so the limit applies to the whole selection and may cut a
    // span short. Each row loses its first cell, has the others joined by tabs and ends in CR LF.
    for (auto i = static_cast<std::uint32_t>(first); i <= static_cast<std::uint32_t>(last) && taken < RowLimit;
         ++i, ++taken)
      expected += ListRow(listed, i).mid(1).join('\t') + "\r\n";
    // Counts the whole span even when the limit cut it: spans 0 to 4 and 10 to 12 add up to 8.
    // This total, not the rows taken, decides whether the limit message is due.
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
