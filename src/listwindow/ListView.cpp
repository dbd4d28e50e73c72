#include "listwindow/ListView.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "forms/ErrorHandler.h"
#include "listwindow/ListViewAccessible.h"

namespace ventrolis {

namespace {
const QColor GridColor(0xC0, 0xC0, 0xC0);
constexpr int CellPadding = 4;
// How far from a header border, on either side, a press still takes it.
constexpr int BorderReach = 4;
// A wheel's notch turns by this many eighths of a degree.
constexpr int NotchDelta = QWheelEvent::DefaultDeltasPerStep;

// The characters of numbers and addresses, and the ellipsis of a cut text: in
// them the font's kerning gives the width a text layout would (checked by the
// tests), without the shaping Qt runs for every text it draws, which would
// make a page of rows cost many times a short list.
bool IsAddressText(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool digit = u >= '0' && u <= '9';
    const bool hex = (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    if (!digit && !hex && u != ':' && u != '.' && u != '/' && u != '-' && u != ' ' && u != '#' && u != 0x2026)
      return false;
  }
  return true;
}

// row + delta kept within 0..last, never past INT64_MAX on the way.
std::int64_t Moved(std::int64_t row, std::int64_t delta, std::int64_t last) {
  if (delta > 0) return last - row <= delta ? last : row + delta;
  return row <= -delta ? 0 : std::min(last, row + delta);
}
}  // namespace

TListView::TListView(QWidget* parent) : QAbstractScrollArea(parent) {
  InstallListViewReading();
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->installEventFilter(this);
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) { OnScrollAction(action); });
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) { OnScrollValue(value); });
  rowHeight_ = fontMetrics().height() + 4;
  headerHeight_ = fontMetrics().height() + 6;
}

void TListView::SetColumns(std::vector<Column> columns) {
  columns_ = std::move(columns);
  UpdateScrollRange();
  viewport()->update();
}

void TListView::SetRowCount(std::uint64_t count) {
  lastRow_ = static_cast<std::int64_t>(std::min(count, std::uint64_t{1} << 63) - 1);
  selection_.Clear();
  current_ = 0;
  anchor_ = 0;
  top_ = 0;
  UpdateScrollRange();
  viewport()->update();
  QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&reset);
  DescribeCurrentRow();
}

QString TListView::RowDescription(std::int64_t row) const {
  if (!HasRow(row) || !OnData) return {};
  const QStringList texts = OnData(row);
  QStringList parts;
  for (std::size_t c = 0; c < columns_.size() && static_cast<qsizetype>(c) < texts.size(); ++c)
    parts << columns_[c].Caption + QLatin1Char(' ') + texts[static_cast<qsizetype>(c)].trimmed();
  return parts.join(QStringLiteral(", "));
}

// A screen reader reads the current row as its column captions and texts.
void TListView::DescribeCurrentRow() {
  const QString description = RowDescription(current_);
  // Without this test a screen reader would be told of a change when the current row still reads
  // the same.
  if (accessibleDescription() == description) return;
  setAccessibleDescription(description);
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void TListView::SelectRow(std::int64_t row) {
  if (!HasRow(row)) return;
  selection_.Select(row);
  viewport()->update();
}

void TListView::DeselectRow(std::int64_t row) {
  selection_.Deselect(row);
  viewport()->update();
}

void TListView::SelectRange(std::int64_t first, std::int64_t last) {
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, lastRow_);
  if (first > last) return;
  selection_.SelectRange(first, last);
  viewport()->update();
}

// A row out of sight comes to the middle of the page, with rows around it
// to read it by, rather than to an edge.
void TListView::SelectOnly(std::int64_t row) {
  if (lastRow_ < 0) return;
  row = std::clamp<std::int64_t>(row, 0, lastRow_);
  const int page = VisibleRowCount();
  if (row < top_ || row - top_ >= page) ScrollTo(Moved(row, -(page - 1) / 2, lastRow_));
  MoveTo(row, Extend::Replace);
  setFocus(Qt::OtherFocusReason);
}

// Counts whole rows: 400 pixels with a 20-pixel header and 18-pixel rows give 21. At least 1, so
// that paging still moves in a tiny window.
int TListView::VisibleRowCount() const { return std::max(1, (viewport()->height() - headerHeight_) / rowHeight_); }

std::int64_t TListView::RowAt(int y) const {
  if (y < headerHeight_) return -1;
  const int offset = (y - headerHeight_) / rowHeight_;
  return offset <= lastRow_ - top_ ? top_ + offset : -1;
}

// The bar's steps hold one row each as long as they can; past that, the
// thumb still goes from the first page to the last.
void TListView::UpdateScrollRange() {
  const int page = VisibleRowCount();
  scroll_ = TRowScroll(lastRow_ - page + 1);
  top_ = std::clamp<std::int64_t>(top_, 0, scroll_.LastTop());
  settingBar_ = true;
  verticalScrollBar()->setRange(0, scroll_.Steps());
  verticalScrollBar()->setPageStep(std::max(1, scroll_.ValueOf(page)));
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setValue(scroll_.ValueOf(top_));
  settingBar_ = false;
  horizontalScrollBar()->setRange(0, std::max(0, ContentWidth() - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
}

int TListView::ContentWidth() const {
  int width = 0;
  for (const Column& column : columns_) width += column.Width;
  return width;
}

void TListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void TListView::scrollContentsBy(int, int) { viewport()->update(); }

void TListView::ScrollTo(std::int64_t top) {
  top_ = std::clamp<std::int64_t>(top, 0, scroll_.LastTop());
  settingBar_ = true;
  verticalScrollBar()->setValue(scroll_.ValueOf(top_));
  settingBar_ = false;
  viewport()->update();
}

void TListView::OnScrollAction(int action) {
  const int page = VisibleRowCount();
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return ScrollTo(Moved(top_, 1, scroll_.LastTop()));
    case QAbstractSlider::SliderSingleStepSub:
      return ScrollTo(Moved(top_, -1, scroll_.LastTop()));
    case QAbstractSlider::SliderPageStepAdd:
      return ScrollTo(Moved(top_, page, scroll_.LastTop()));
    case QAbstractSlider::SliderPageStepSub:
      return ScrollTo(Moved(top_, -page, scroll_.LastTop()));
    default:
      return;  // a position: its row comes with the value
  }
}

// A value the bar reached by itself (a drag, a click, the first or last
// position): the top row is the value's, unless top_ already stands there.
void TListView::OnScrollValue(int value) {
  if (settingBar_ || value == scroll_.ValueOf(top_)) return;
  top_ = scroll_.TopOf(value);
  viewport()->update();
}

// A notch moves the rows the desktop asks (a page with Ctrl or Shift), the
// same on the rows and on the bar, whatever a bar step holds.
void TListView::Wheel(QWheelEvent* event) {
  const int delta = event->inverted() ? -event->angleDelta().y() : event->angleDelta().y();
  const int page = VisibleRowCount();
  const bool byPage = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
  const int rowsPerNotch = byPage ? page : QApplication::wheelScrollLines();
  const int turned = wheelRest_ + delta * rowsPerNotch;
  const int rows = turned / NotchDelta;
  wheelRest_ = turned % NotchDelta;
  ScrollTo(Moved(top_, -rows, scroll_.LastTop()));
  event->accept();
}

void TListView::wheelEvent(QWheelEvent* event) {
  if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y()))
    return QAbstractScrollArea::wheelEvent(event);
  Wheel(event);
}

bool TListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
    Wheel(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void TListView::EnsureVisible(std::int64_t row) {
  const int page = VisibleRowCount();
  if (row < top_)
    ScrollTo(row);
  else if (row - top_ >= page)
    ScrollTo(row - page + 1);
}

void TListView::MoveTo(std::int64_t row, Extend extend) {
  if (lastRow_ < 0) return;
  row = std::clamp<std::int64_t>(row, 0, lastRow_);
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
      return MoveTo(Moved(current_, -1, lastRow_), extend);
    case Qt::Key_Down:
      return MoveTo(Moved(current_, 1, lastRow_), extend);
    case Qt::Key_PageUp:
      return MoveTo(Moved(current_, -page, lastRow_), extend);
    case Qt::Key_PageDown:
      return MoveTo(Moved(current_, page, lastRow_), extend);
    // With or without Ctrl, as the first and last rows are where both lead.
    case Qt::Key_Home:
      return MoveTo(0, shift ? Extend::Range : Extend::Replace);
    case Qt::Key_End:
      return MoveTo(lastRow_, shift ? Extend::Range : Extend::Replace);
    case Qt::Key_Space:
      return MoveTo(current_, ctrl ? Extend::Toggle : Extend::Replace);
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

// The column whose right border lies under a point of the header, or -1. The
// last one within reach wins, so that a column narrowed to nothing can be
// widened again.
int TListView::BorderAt(QPoint point) const {
  if (point.y() < 0 || point.y() >= headerHeight_) return -1;
  int found = -1;
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
    if (std::abs(point.x() - ColumnLeft(c + 1)) <= BorderReach) found = c;
  return found;
}

// The left edge of a column as the viewport shows it; one past the last
// column gives the right edge of the last.
int TListView::ColumnLeft(int column) const {
  // Scrolled by 50 with widths 60 and 130, column 1 starts at 10 and ColumnLeft(2) is 140.
  int left = -horizontalScrollBar()->value();
  for (int c = 0; c < column; ++c) left += columns_[static_cast<std::size_t>(c)].Width;
  return left;
}

void TListView::ShowResizeCursor(QPoint point) {
  if (BorderAt(point) >= 0)
    viewport()->setCursor(Qt::SplitHCursor);
  else
    viewport()->unsetCursor();
}

void TListView::ResizeColumn(int x) {
  // resizeOffset_ keeps the border at the distance from the pointer it had when pressed. Taken at
  // 187 for a border at 190, a pointer moved to 207 puts it at 210: a column starting at 60
  // becomes 150 wide.
  const int width = x + resizeOffset_ - ColumnLeft(resizedColumn_);
  columns_[static_cast<std::size_t>(resizedColumn_)].Width = std::max(0, width);
  UpdateScrollRange();
  viewport()->update();
}

void TListView::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  drag_ = Drag::None;
  if (point.y() < headerHeight_) {
    // The header only resizes its columns; it selects nothing.
    resizedColumn_ = event->button() == Qt::LeftButton ? BorderAt(point) : -1;
    if (resizedColumn_ < 0) return;
    drag_ = Drag::ColumnWidth;
    resizeOffset_ = ColumnLeft(resizedColumn_ + 1) - point.x();
    return;
  }
  const std::int64_t row = RowAt(point.y());
  if (row < 0) return;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (event->button() == Qt::RightButton) {
    // A right click on an unselected row selects it, as the menu acts on it.
    if (!selection_.IsSelected(row)) MoveTo(row, Extend::Replace);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  drag_ = Drag::Rows;
  MoveTo(row, shift ? Extend::Range : ctrl ? Extend::Toggle : Extend::Replace);
}

void TListView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (!(event->buttons() & Qt::LeftButton)) drag_ = Drag::None;
  switch (drag_) {
    case Drag::None:
      return ShowResizeCursor(point);
    case Drag::ColumnWidth:
      return ResizeColumn(point.x());
    case Drag::Rows: {
      if (event->modifiers() & Qt::ControlModifier) return;
      const std::int64_t row = RowAt(std::clamp(point.y(), headerHeight_, viewport()->height() - 1));
      if (row >= 0 && row != current_) MoveTo(row, Extend::Range);
      return;
    }
  }
}

void TListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  drag_ = Drag::None;
  ShowResizeCursor(event->position().toPoint());
}

void TListView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.translate(-horizontalScrollBar()->value(), 0);
  // The last row shown may be cut by the bottom edge.
  const std::int64_t shown = std::min<std::int64_t>(lastRow_ - top_, VisibleRowCount()) + 1;
  int y = headerHeight_;
  for (std::int64_t n = 0; n < shown; ++n, y += rowHeight_) PaintRow(painter, top_ + n, y);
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

std::optional<TListView::GlyphLine> TListView::Glyphs(const QString& text) const {
  if (!IsAddressText(text)) return std::nullopt;
  if (rawFontOf_ != font() || !rawFont_.isValid()) {
    rawFont_ = QRawFont::fromFont(font());
    rawFontOf_ = font();
  }
  GlyphLine line;
  line.glyphs = rawFont_.glyphIndexesForString(text);
  if (line.glyphs.contains(0u)) return std::nullopt;  // a character the font lacks
  line.advances = rawFont_.advancesForGlyphIndexes(line.glyphs, QRawFont::KernedAdvances);
  for (const QPointF& advance : line.advances) line.width += advance.x();
  return line;
}

// Cut with "…" where the column is too narrow: the longest start that fits
// with it.
QString TListView::Elided(const QString& text, std::size_t column) const {
  const int room = columns_[column].Width - 2 * CellPadding;
  const std::optional<GlyphLine> line = Glyphs(text);
  if (!line) return fontMetrics().elidedText(text, Qt::ElideRight, room);
  if (line->width <= room) return text;
  const QString ellipsis(QChar(0x2026));
  const std::optional<GlyphLine> mark = Glyphs(ellipsis);
  if (!mark) return fontMetrics().elidedText(text, Qt::ElideRight, room);
  qreal width = mark->width;
  qsizetype kept = 0;
  while (kept < line->advances.size() && width + line->advances[kept].x() <= room) width += line->advances[kept++].x();
  return kept == 0 && mark->width > room ? QString() : text.left(kept) + ellipsis;
}

// A text that fits its column (nearly every one) is laid out once: the
// glyphs that measured it are the ones drawn.
void TListView::DrawCell(QPainter& painter, const QRect& box, std::size_t column, const QString& text) const {
  const Qt::Alignment alignment = columns_[column].Alignment;
  const std::optional<GlyphLine> line = Glyphs(text);
  if (line && line->width <= box.width()) return DrawGlyphs(painter, box, alignment, *line);
  const QString elided = Elided(text, column);
  if (const std::optional<GlyphLine> cut = Glyphs(elided)) return DrawGlyphs(painter, box, alignment, *cut);
  painter.drawText(box, alignment | Qt::AlignVCenter, elided);
}

void TListView::DrawGlyphs(QPainter& painter, const QRect& box, Qt::Alignment alignment, const GlyphLine& line) const {
  qreal x = box.left();
  if (alignment & Qt::AlignHCenter) x += (box.width() - line.width) / 2;
  if (alignment & Qt::AlignRight) x = box.right() + 1 - line.width;
  const QFontMetricsF metrics(font());
  const qreal baseline = box.top() + (box.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
  QList<QPointF> positions;
  positions.reserve(line.advances.size());
  QPointF at;
  for (const QPointF& advance : line.advances) {
    positions << at;
    at += advance;
  }
  QGlyphRun run;
  run.setRawFont(rawFont_);
  run.setGlyphIndexes(line.glyphs);
  run.setPositions(positions);
  painter.drawGlyphRun(QPointF(x, baseline), run);
}

// Rounded up: a narrow face's digits have fractional advances, and the text
// must not be elided by a rounding.
int TListView::ColumnWidthFor(const QString& text) const {
  return static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) + 2 * CellPadding;
}

QString TListView::CellText(std::int64_t row, int column) const {
  if (!HasRow(row) || column < 0 || static_cast<std::size_t>(column) >= columns_.size() || !OnData) return {};
  const QStringList texts = OnData(row);
  return column < texts.size() ? Elided(texts[column], static_cast<std::size_t>(column)) : QString();
}

void TListView::PaintRow(QPainter& painter, std::int64_t row, int y) {
  const bool selected = selection_.IsSelected(row);
  const QStringList texts = OnData ? OnData(row) : QStringList();
  const bool shaded = !selected && OnShaded && OnShaded(row);
  int x = 0;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const QRect cell(x, y, columns_[c].Width, rowHeight_);
    if (selected) painter.fillRect(cell, palette().color(QPalette::Highlight));
    if (shaded) painter.fillRect(cell, palette().color(QPalette::AlternateBase).darker(108));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QString text = static_cast<qsizetype>(c) < texts.size() ? texts[static_cast<qsizetype>(c)] : QString();
    DrawCell(painter, cell.adjusted(CellPadding, 0, -CellPadding, 0), c, text);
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

}  // namespace ventrolis
