#include "ListView.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>

#include "ErrorHandler.h"

namespace {
const QColor GridColor(0xC0, 0xC0, 0xC0);
constexpr int CellPadding = 4;
}  // namespace

TListView::TListView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  rowHeight_ = fontMetrics().height() + 4;
  headerHeight_ = fontMetrics().height() + 6;
}

void TListView::SetColumns(std::vector<Column> columns) {
  columns_ = std::move(columns);
  viewport()->update();
}

void TListView::SetRowCount(int count) {
  rowCount_ = std::max(0, count);
  selection_.Clear();
  current_ = 0;
  anchor_ = 0;
  UpdateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
  DescribeCurrentRow();
}

QString TListView::RowDescription(int row) const {
  if (row < 0 || row >= rowCount_ || !OnData) return {};
  const QStringList texts = OnData(row);
  QStringList parts;
  for (std::size_t c = 0; c < columns_.size() && static_cast<qsizetype>(c) < texts.size(); ++c)
    parts << columns_[c].Caption + QLatin1Char(' ') + texts[static_cast<qsizetype>(c)].trimmed();
  return parts.join(QStringLiteral(", "));
}

// A screen reader reads the current row as its column captions and texts.
void TListView::DescribeCurrentRow() {
  const QString description = RowDescription(current_);
  if (accessibleDescription() == description) return;
  setAccessibleDescription(description);
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void TListView::SelectRow(int row) {
  if (row < 0 || row >= rowCount_) return;
  selection_.Select(row);
  viewport()->update();
}

void TListView::SelectRange(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, rowCount_ - 1);
  if (first > last) return;
  selection_.SelectRange(first, last);
  viewport()->update();
}

void TListView::SelectOnly(int row) {
  MoveTo(row, Extend::Replace);
  setFocus(Qt::OtherFocusReason);
}

int TListView::TopRow() const { return verticalScrollBar()->value(); }

int TListView::VisibleRowCount() const { return std::max(1, (viewport()->height() - headerHeight_) / rowHeight_); }

int TListView::RowAt(int y) const {
  if (y < headerHeight_) return -1;
  const int row = TopRow() + (y - headerHeight_) / rowHeight_;
  return row < rowCount_ ? row : -1;
}

void TListView::UpdateScrollRange() {
  const int page = VisibleRowCount();
  verticalScrollBar()->setRange(0, std::max(0, rowCount_ - page));
  verticalScrollBar()->setPageStep(page);
  verticalScrollBar()->setSingleStep(1);
}

void TListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void TListView::scrollContentsBy(int, int) { viewport()->update(); }

void TListView::EnsureVisible(int row) {
  const int top = TopRow();
  const int page = VisibleRowCount();
  if (row < top)
    verticalScrollBar()->setValue(row);
  else if (row >= top + page)
    verticalScrollBar()->setValue(row - page + 1);
}

void TListView::MoveTo(int row, Extend extend) {
  if (rowCount_ == 0) return;
  row = std::clamp(row, 0, rowCount_ - 1);
  current_ = row;
  switch (extend) {
    case Extend::Replace:
      selection_.Clear();
      selection_.Select(row);
      anchor_ = row;
      break;
    case Extend::Range:
      selection_.Clear();
      selection_.SelectRange(anchor_, row);
      break;
    case Extend::Toggle:
      selection_.Toggle(row);
      anchor_ = row;
      break;
    case Extend::MoveOnly:
      break;
  }
  EnsureVisible(row);
  viewport()->update();
  DescribeCurrentRow();
}

void TListView::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const Extend extend = shift ? Extend::Range : ctrl ? Extend::MoveOnly : Extend::Replace;
  const int page = std::max(1, VisibleRowCount() - 1);
  switch (event->key()) {
    case Qt::Key_Up:
      return MoveTo(current_ - 1, extend);
    case Qt::Key_Down:
      return MoveTo(current_ + 1, extend);
    case Qt::Key_PageUp:
      return MoveTo(current_ - page, extend);
    case Qt::Key_PageDown:
      return MoveTo(current_ + page, extend);
    case Qt::Key_Home:
      return MoveTo(0, extend);
    case Qt::Key_End:
      return MoveTo(rowCount_ - 1, extend);
    case Qt::Key_Space:
      return MoveTo(current_, ctrl ? Extend::Toggle : Extend::Replace);
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

void TListView::mousePressEvent(QMouseEvent* event) {
  const int row = RowAt(event->position().toPoint().y());
  if (row < 0) return;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (event->button() == Qt::RightButton) {
    // A right click on an unselected row selects it, as the menu acts on it.
    if (!selection_.IsSelected(row)) MoveTo(row, Extend::Replace);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  MoveTo(row, shift ? Extend::Range : ctrl ? Extend::Toggle : Extend::Replace);
}

void TListView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || (event->modifiers() & Qt::ControlModifier)) return;
  const int y = std::clamp(event->position().toPoint().y(), headerHeight_, viewport()->height() - 1);
  const int row = RowAt(y);
  if (row >= 0 && row != current_) MoveTo(row, Extend::Range);
}

void TListView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int top = TopRow();
  const int last = std::min(rowCount_, top + VisibleRowCount() + 1);
  int y = headerHeight_;
  for (int row = top; row < last; ++row, y += rowHeight_) PaintRow(painter, row, y);
  PaintHeader(painter);
}

void TListView::PaintHeader(QPainter& painter) {
  int x = 0;
  for (const Column& column : columns_) {
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = QRect(x, 0, column.Width, headerHeight_);
    option.text = column.Caption;
    option.textAlignment = column.Alignment | Qt::AlignVCenter;
    option.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    x += column.Width;
  }
}

void TListView::PaintRow(QPainter& painter, int row, int y) {
  const bool selected = selection_.IsSelected(row);
  const QStringList texts = OnData ? OnData(row) : QStringList();
  int x = 0;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const QRect cell(x, y, columns_[c].Width, rowHeight_);
    if (selected) painter.fillRect(cell, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QString text = static_cast<qsizetype>(c) < texts.size() ? texts[static_cast<qsizetype>(c)] : QString();
    painter.drawText(cell.adjusted(CellPadding, 0, -CellPadding, 0), columns_[c].Alignment | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 2 * CellPadding));
    painter.setPen(GridColor);
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    x += columns_[c].Width;
  }
  if (row == current_ && hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(QRect(0, y, x - 1, rowHeight_ - 1));
  }
}
