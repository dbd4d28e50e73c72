// A report-style list that stores no rows: it asks for the texts of the rows
// it paints, so showing or scrolling a list of 2^63 rows costs the same as a
// short one. Rows count from 0 on 64 bits; selection is a set of row spans.
#pragma once

#include <QAbstractScrollArea>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "listwindow/RowScroll.h"
#include "listwindow/RowSelection.h"

namespace ventrolis {

class TListView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  struct Column {
    QString Caption;
    int Width;
    Qt::Alignment Alignment;
    bool operator==(const Column& other) const {
      return Caption == other.Caption && Width == other.Width && Alignment.toInt() == other.Alignment.toInt();
    }
  };

  explicit TListView(QWidget* parent = nullptr);

  void SetColumns(std::vector<Column> columns);
  const std::vector<Column>& Columns() const { return columns_; }
  // A new filling: no selection, the first row current and shown. At most
  // 2^63 rows.
  void SetRowCount(std::uint64_t count);
  std::uint64_t RowCount() const { return static_cast<std::uint64_t>(lastRow_) + 1; }
  // RowCount() - 1, -1 for an empty list.
  std::int64_t LastRow() const { return lastRow_; }
  bool HasRow(std::int64_t row) const { return row >= 0 && row <= lastRow_; }

  // The texts of one row, one per column.
  std::function<QStringList(std::int64_t row)> OnData;
  // Rows drawn on a shaded background, set apart from the others; none when empty.
  std::function<bool(std::int64_t row)> OnShaded;

  const TRowSelection& Selection() const { return selection_; }
  bool IsSelected(std::int64_t row) const { return selection_.IsSelected(row); }
  void SelectRow(std::int64_t row);
  void DeselectRow(std::int64_t row);
  // Rows first..last, added to the selection.
  void SelectRange(std::int64_t first, std::int64_t last);
  // That row alone selected, made current, shown (in the middle of the page
  // when it was out of sight) and given the focus.
  void SelectOnly(std::int64_t row);
  std::int64_t CurrentRow() const { return current_; }
  std::int64_t TopRow() const { return top_; }
  int VisibleRowCount() const;
  std::int64_t RowAt(int y) const;  // -1 outside the rows
  int RowHeight() const { return rowHeight_; }
  // "# 1, Adresse du sous-réseau 192.168.10.0, ...": a row as it is read aloud.
  QString RowDescription(std::int64_t row) const;
  // The text of one cell as it is drawn: cut short with "..." when its
  // column is too narrow for it.
  QString CellText(std::int64_t row, int column) const;
  // The width a column needs to show text whole.
  int ColumnWidthFor(const QString& text) const;
  int HeaderHeight() const { return headerHeight_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  enum class Extend { Replace, Range, Toggle, MoveOnly };
  // What the left button held down is doing: a drag selects rows only when it
  // started on a row, and resizes a column when it started on its border.
  enum class Drag { None, Rows, ColumnWidth };
  void MoveTo(std::int64_t row, Extend extend);
  void EnsureVisible(std::int64_t row);
  // The top row set, clamped to the last page's, and the bar put where it stands.
  void ScrollTo(std::int64_t top);
  // The bar's arrows and trough move by rows, however many rows a step holds.
  void OnScrollAction(int action);
  void OnScrollValue(int value);
  void Wheel(QWheelEvent* event);
  void UpdateScrollRange();
  int ContentWidth() const;
  int BorderAt(QPoint point) const;
  int ColumnLeft(int column) const;
  void ResizeColumn(int x);
  void ShowResizeCursor(QPoint point);
  void DescribeCurrentRow();
  void PaintHeader(QPainter& painter);
  void PaintRow(QPainter& painter, std::int64_t row, int y);
  QString Elided(const QString& text, std::size_t column) const;
  // The glyphs of a text of digits and address punctuation, placed with the
  // font's kerning; none for other texts, which Qt lays out.
  struct GlyphLine {
    QList<quint32> glyphs;
    QList<QPointF> advances;
    qreal width = 0;
  };
  std::optional<GlyphLine> Glyphs(const QString& text) const;
  void DrawCell(QPainter& painter, const QRect& box, std::size_t column, const QString& text) const;
  void DrawGlyphs(QPainter& painter, const QRect& box, Qt::Alignment alignment, const GlyphLine& line) const;

  std::vector<Column> columns_;
  std::int64_t lastRow_ = -1;
  std::int64_t current_ = 0;
  std::int64_t anchor_ = 0;
  std::int64_t top_ = 0;
  TRowScroll scroll_;
  bool settingBar_ = false;  // the bar follows top_, not the other way
  int wheelRest_ = 0;        // eighths of a degree short of a row
  int rowHeight_ = 17;
  int headerHeight_ = 20;
  TRowSelection selection_;
  Drag drag_ = Drag::None;
  int resizedColumn_ = -1;
  int resizeOffset_ = 0;      // from the pointer to the border being dragged
  mutable QRawFont rawFont_;  // of rawFontOf_
  mutable QFont rawFontOf_;
};

}  // namespace ventrolis
