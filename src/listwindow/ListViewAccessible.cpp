/*
 * Answers a screen reader's questions about a list view as a table, computing rows, cells,
 * positions and selection from the view at the moment they are asked for. Qt calls the installed
 * factory for a view and gets one table reading. That reading makes small cell readings on demand,
 * each knowing just its view, row and column, and keeps them by position in a bounded cache. Cells
 * find their table again through the view, so both sides share no state but the view itself.
 */
#include "listwindow/ListViewAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "listwindow/ListView.h"

namespace ventrolis {

namespace {

// The most selected rows the selection lists give: a selection can hold
// millions of rows, and a screen reader says a count, not each row.
constexpr int SelectionListLimit = 10000;
// Cell readings kept at most; past it they are all dropped and made anew.
constexpr std::size_t CellCacheLimit = 4096;
// Qt's table interface counts rows and children in ints: a longer list is
// reported as its first rows that these can number, the others still read
// by their cells (under the pointer, the current row).
constexpr std::int64_t IntLimit = std::numeric_limits<int>::max();
// The header's row -1 passes unchanged. A row past the int range becomes 2147483647, which is
// never below rowCount(), so indexOfChild cannot take it for a child.
int Capped(std::int64_t value) { return static_cast<int>(std::min(value, IntLimit)); }

class TListTableReading;

// Row -1 is the header's.
class TListCellReading : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TListCellReading(TListView* view, std::int64_t row, int column) : view_(view), row_(row), column_(column) {}

  // A cell can outlive the filling it was made for, so its place is checked against the view as it
  // is now. Row -1 passes even for an empty list, whose LastRow() is -1: the header still reads.
  bool isValid() const override {
    return view_ && row_ <= view_->LastRow() && column_ < static_cast<int>(view_->Columns().size());
  }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (!isValid() || (kind != QAccessible::Name && kind != QAccessible::Value)) return {};
    if (row_ < 0) return view_->Columns()[static_cast<std::size_t>(column_)].Caption;
    // The producer gives the whole row for one cell; value() yields an empty string when the row
    // has fewer texts than there are columns.
    return view_->OnData ? view_->OnData(row_).value(column_).trimmed() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid() || row_ < 0) return state;
    state.selectable = true;
    state.selected = view_->IsSelected(row_);
    state.focused = view_->hasFocus() && view_->CurrentRow() == row_;
    // The subtraction runs only once the row is known to be at or below the top one, so it is
    // never negative. With top row 1000 and 20 visible rows, 1000 to 1019 are visible.
    state.invisible = row_ < view_->TopRow() || row_ - view_->TopRow() >= view_->VisibleRowCount();
    return state;
  }
  // The cast matters: the result travels as void*, and the table cell base does not lie at the
  // same address as the object's first base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return isValid() && row_ >= 0 && view_->IsSelected(row_); }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return Capped(row_); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // Becomes null when the view is destroyed, which isValid() tests before anything else.
  QPointer<TListView> view_;
  // Kept on 64 bits for the view's own calls, though rowIndex() reports it capped.
  std::int64_t row_;
  int column_;
};

class TListTableReading : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TListTableReading(TListView* view) : QAccessibleWidget(view, QAccessible::Table) {}
  ~TListTableReading() override { ForgetCells(); }

  TListView* View() const { return static_cast<TListView*>(widget()); }
  QAccessibleInterface* HeaderCell(int column) const { return Cell(-1, column); }
  int Columns() const { return static_cast<int>(View()->Columns().size()); }

  // Children: the rows' cells, row by row. A reader's bridge takes child i
  // for the cell at row i / columns, column i % columns, and asks the table
  // for that cell: the header's cells are not children, but each cell's
  // column header and the table's.
  int childCount() const override { return rowCount() * Columns(); }
  QAccessibleInterface* child(int index) const override {
    // With 3 columns, child 7 is row 2, column 1. Without columns childCount() is 0, so this test
    // also keeps the divisions below from dividing by zero.
    if (index < 0 || index >= childCount()) return nullptr;
    return Cell(index / Columns(), index % Columns());
  }
  // From the point, not by visiting millions of children.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = View()->viewport()->mapFromGlobal(QPoint(x, y));
    // Columns start left of the viewport once scrolled: at a scroll of 50, a first column 80 wide
    // covers x from -50 to 29.
    int left = -View()->horizontalScrollBar()->value();
    for (int column = 0; column < Columns(); ++column) {
      const int width = View()->Columns()[static_cast<std::size_t>(column)].Width;
      if (point.x() >= left && point.x() < left + width) {
        // The header occupies the top of the viewport, so it is tested before RowAt, which answers
        // -1 outside the rows.
        if (point.y() >= 0 && point.y() < View()->HeaderHeight()) return Cell(-1, column);
        const std::int64_t row = View()->RowAt(point.y());
        return row >= 0 ? Cell(row, column) : nullptr;
      }
      left += width;
    }
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    // Header cells, and rows too far down to be numbered as children, get -1 though they belong to
    // this table. The index is computed only below rowCount(), where it fits an int.
    if (!cell || child->parent() != this || cell->rowIndex() < 0 || cell->rowIndex() >= rowCount()) return -1;
    return cell->rowIndex() * Columns() + cell->columnIndex();
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return Cell(row, column);
  }
  int selectedCellCount() const override { return selectedRowCount() * Columns(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (const int row : selectedRows())
      for (int column = 0; column < Columns(); ++column) cells << Cell(row, column);
    return cells;
  }
  QString columnDescription(int column) const override {
    return column >= 0 && column < Columns() ? View()->Columns()[static_cast<std::size_t>(column)].Caption : QString();
  }
  QString rowDescription(int row) const override { return View()->RowDescription(row); }
  // The view's selection is made of whole rows, so every question about selected columns is
  // answered with none, and requests to change them are refused.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override {
    // The minimum is taken on 64 unsigned bits, before narrowing, as a selection may count 2^63
    // rows. This is the full count, while selectedRows() stops at SelectionListLimit.
    return static_cast<int>(std::min<std::uint64_t>(View()->Selection().Count(), IntLimit));
  }
  int columnCount() const override { return Columns(); }
  // So many rows that every cell still has a child index.
  int rowCount() const override {
    // The 1 is added after the minimum, so a last row of 2^63 - 1 does not overflow, and an empty
    // list gives -1 + 1 = 0. With 5 columns the cap is 2147483647 / 5 = 429496729 rows, whose
    // 2147483645 cells still fit an int.
    return static_cast<int>(std::min(View()->LastRow(), IntLimit / std::max(1, Columns()) - 1) + 1);
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> rows;
    // The bound on rowCount() also ends a span reaching INT64_MAX before the counter could step
    // past it. Spans come in row order, so the rows listed are the lowest ones.
    for (const auto& [first, last] : View()->Selection().Spans())
      for (std::int64_t row = first; row <= last && row < rowCount() && rows.size() < SelectionListLimit; ++row)
        rows << static_cast<int>(row);
    return rows;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override { return View()->IsSelected(row); }
  // The answer is read back from the view rather than assumed.
  bool selectRow(int row) override {
    View()->SelectRow(row);
    return View()->IsSelected(row);
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override {
    View()->DeselectRow(row);
    return !View()->IsSelected(row);
  }
  bool unselectColumn(int) override { return false; }
  // Cells are cached by position, and a change of the model may put other rows there.
  void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetCells(); }

 private:
  QAccessibleInterface* Cell(std::int64_t row, int column) const {
    const std::pair key(row, column);
    // The cache holds Qt's ids, not pointers, so a known cell is looked up in Qt's register.
    if (const auto found = cells_.find(key); found != cells_.end())
      return QAccessible::accessibleInterface(found->second);
    // Emptied before the new cell is made, so that the one returned is not among those deleted.
    if (cells_.size() >= CellCacheLimit) ForgetCells();
    auto* cell = new TListCellReading(View(), row, column);
    // Registering hands the object to Qt. As object() is null, no QObject's end removes it:
    // ForgetCells has to, by this id.
    cells_[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }
  void ForgetCells() const {
    for (const auto& [key, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  // Mutable because Qt's questions are const methods, yet answering them makes cells.
  mutable std::map<std::pair<std::int64_t, int>, QAccessible::Id> cells_;
};

QRect TListCellReading::rect() const {
  // Leaving here for rows out of sight keeps the row difference below small enough for its cast to
  // int. The header is never marked invisible.
  if (!isValid() || state().invisible) return {};
  int left = -view_->horizontalScrollBar()->value();
  for (int c = 0; c < column_; ++c) left += view_->Columns()[static_cast<std::size_t>(c)].Width;
  // With top row 1000, a header of 20 and rows of 17, row 1005 starts at 20 + 5 * 17 = 105.
  const int top = row_ < 0 ? 0 : view_->HeaderHeight() + static_cast<int>(row_ - view_->TopRow()) * view_->RowHeight();
  const int height = row_ < 0 ? view_->HeaderHeight() : view_->RowHeight();
  const QRect local(left, top, view_->Columns()[static_cast<std::size_t>(column_)].Width, height);
  return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QList<QAccessibleInterface*> TListCellReading::columnHeaderCells() const {
  if (!isValid()) return {};
  // The cast relies on Reading being what answers for this view, since table() asks Qt for the
  // view's interface.
  return {static_cast<TListTableReading*>(table())->HeaderCell(column_)};
}

QAccessibleInterface* Reading(const QString& className, QObject* object) {
  // The name must match the class with its namespace: renaming either without this string would
  // leave the list without its table. Null lets Qt try other factories.
  if (className != QLatin1String("ventrolis::TListView")) return nullptr;
  return new TListTableReading(static_cast<TListView*>(object));
}

}  // namespace

void InstallListViewReading() {
  // The static's initialiser runs once, so later calls do not install the factory again.
  static const bool installed = (QAccessible::installFactory(Reading), true);
  (void)installed;
}

}  // namespace ventrolis
