// A report-style list that stores no rows: it asks for the texts of the rows
// it paints, so showing or scrolling a list of millions of rows costs the same
// as a short one. Selection is a set of row ranges.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "listwindow/RowSelection.h"

namespace ventrolis {

class TListView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  struct Column {
    QString Caption;
    int Width;
    Qt::Alignment Alignment;
  };

  explicit TListView(QWidget* parent = nullptr);

  void SetColumns(std::vector<Column> columns);
  const std::vector<Column>& Columns() const { return columns_; }
  // A new filling: no selection, the first row current and shown.
  void SetRowCount(int count);
  int RowCount() const { return rowCount_; }

  // The texts of one row, one per column.
  std::function<QStringList(int row)> OnData;
  // Rows drawn on a shaded background, set apart from the others; none when empty.
  std::function<bool(int row)> OnShaded;

  const TRowSelection& Selection() const { return selection_; }
  bool IsSelected(int row) const { return selection_.IsSelected(row); }
  void SelectRow(int row);
  void DeselectRow(int row);
  // Rows first..last, added to the selection.
  void SelectRange(int first, int last);
  // That row alone selected, made current, shown and given the focus.
  void SelectOnly(int row);
  int CurrentRow() const { return current_; }
  int TopRow() const;
  int VisibleRowCount() const;
  int RowAt(int y) const;  // -1 outside the rows
  int RowHeight() const { return rowHeight_; }
  // "# 1, Adresse du sous-réseau 192.168.10.0, ...": a row as it is read aloud.
  QString RowDescription(int row) const;
  // The text of one cell as it is drawn: cut short with "..." when its
  // column is too narrow for it.
  QString CellText(int row, int column) const;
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
  void scrollContentsBy(int dx, int dy) override;

 private:
  enum class Extend { Replace, Range, Toggle, MoveOnly };
  // What the left button held down is doing: a drag selects rows only when it
  // started on a row, and resizes a column when it started on its border.
  enum class Drag { None, Rows, ColumnWidth };
  void MoveTo(int row, Extend extend);
  void EnsureVisible(int row);
  void UpdateScrollRange();
  int ContentWidth() const;
  int BorderAt(QPoint point) const;
  int ColumnLeft(int column) const;
  void ResizeColumn(int x);
  void ShowResizeCursor(QPoint point);
  void DescribeCurrentRow();
  void PaintHeader(QPainter& painter);
  void PaintRow(QPainter& painter, int row, int y);
  QString Elided(const QString& text, std::size_t column) const;

  std::vector<Column> columns_;
  int rowCount_ = 0;
  int current_ = 0;
  int anchor_ = 0;
  int rowHeight_ = 17;
  int headerHeight_ = 20;
  TRowSelection selection_;
  Drag drag_ = Drag::None;
  int resizedColumn_ = -1;
  int resizeOffset_ = 0;  // from the pointer to the border being dragged
};

}  // namespace ventrolis
