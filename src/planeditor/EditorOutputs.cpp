/*
 * Turns the rows a tree view displays into clipboard data or printed pages, and a document into
 * CSV. ShownRows copies cells, depth and the free-space mark out of the view; RowsAsMimeData and
 * PrintRows then work on those copies and the captions, without the view. Printing settles line
 * height, rows a page and column widths before drawing, because the total number of pages stands
 * on each one. The CSV and the printed map read the document itself, so they do not depend on
 * which rows are open.
 */
#include "planeditor/EditorOutputs.h"

#include <QLocale>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTreeView>
#include <algorithm>

#include "address/plandoc/Rows.h"
#include "planeditor/AddressMap.h"
#include "planeditor/EditorTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::PlanEditor;

// Counts the valid ancestors: none for a root, 2 for a root's grandchild.
int LevelOf(QModelIndex index) {
  int level = 0;
  while ((index = index.parent()).isValid()) ++level;
  return level;
}

TShownRow RowOf(const QAbstractItemModel& model, const QModelIndex& index) {
  TShownRow row{LevelOf(index), false, {}};
  for (int column = 0; column < model.columnCount(index.parent()); ++column)
    row.cells << model.data(index.siblingAtColumn(column)).toString();
  // A row counts as free when the model gives its cell a background, so a background set on
  // another kind of row would mark that row free as well.
  row.free = model.data(index, Qt::BackgroundRole).isValid();
  return row;
}

// The text is escaped, so an ampersand or angle bracket in a cell stays text; the tag is written
// as given and must be a plain name.
QString HtmlCell(const char* tag, const QString& text) {
  return QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>') + text.toHtmlEscaped() + QStringLiteral("</") +
         QLatin1String(tag) + QLatin1Char('>');
}

// One page's layout: the rows that fit under the title line (and the map on
// the first page).
struct PageLayout {
  int lineHeight;
  int titleHeight;
  int mapHeight;
  int rowsFirst;
  int rowsOther;
};

// Take a page 1000 high and a font height of 15: a line is 18, the title 36, the map 75. That
// leaves 964 / 18 - 1 = 52 rows on later pages and 889 / 18 - 1 = 48 on the first, the one taken
// off being the caption line. The minimum of 1 keeps PageCount from dividing by zero on a tiny
// page.
PageLayout LayOut(const QRect& page, const QFontMetrics& metrics, bool map) {
  PageLayout layout{};
  layout.lineHeight = metrics.height() + metrics.height() / 5;
  layout.titleHeight = layout.lineHeight * 2;
  layout.mapHeight = map ? metrics.height() * 5 : 0;
  const int table = page.height() - layout.titleHeight;
  layout.rowsOther = std::max(1, table / layout.lineHeight - 1);
  layout.rowsFirst = std::max(1, (table - layout.mapHeight) / layout.lineHeight - 1);
  return layout;
}

// Rounds the rows left after the first page up to whole pages. With 48 and then 52 rows a page,
// 100 rows take 2 pages and 101 take 3; no rows still give one page, with its captions.
int PageCount(const PageLayout& layout, std::size_t rows) {
  if (rows <= static_cast<std::size_t>(layout.rowsFirst)) return 1;
  const std::size_t rest = rows - static_cast<std::size_t>(layout.rowsFirst);
  return 1 + static_cast<int>((rest + static_cast<std::size_t>(layout.rowsOther) - 1) /
                              static_cast<std::size_t>(layout.rowsOther));
}

// Column widths in proportion to the widest text of each, the network's with
// its indentation.
std::vector<int> ColumnWidths(const QFontMetrics& metrics, const QStringList& captions,
                              const std::vector<TShownRow>& rows, int width, int indent) {
  std::vector<int> widths;
  for (const QString& caption : captions) widths.push_back(metrics.horizontalAdvance(caption) + indent);
  // Measuring stops at 2000 rows to bound the cost; a wider text further down is cut with an
  // ellipsis when drawn.
  const std::size_t measured = std::min<std::size_t>(rows.size(), 2000);
  for (std::size_t r = 0; r < measured; ++r)
    for (qsizetype c = 0; c < rows[r].cells.size() && c < static_cast<qsizetype>(widths.size()); ++c) {
      int w = metrics.horizontalAdvance(rows[r].cells[c]) + indent;
      if (c == 0) w += rows[r].level * indent * 2;
      // No cell may widen its column beyond a third of the page, so one long note cannot crowd out
      // the rest; captions are not capped.
      widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], std::min(w, width / 3));
    }
  int total = 0;
  for (const int w : widths) total += w;
  // Columns are only ever shrunk, not stretched. Widths of 330, 330, 300 and 240 on a page of 1000
  // add up to 1200 and become 275, 275, 250 and 200.
  if (total > width)
    for (int& w : widths) w = w * width / total;
  return widths;
}

}  // namespace

std::vector<TShownRow> ShownRows(const QTreeView& view, bool selectedOnly) {
  std::vector<TShownRow> rows;
  const QAbstractItemModel* model = view.model();
  if (!model) return rows;
  const QItemSelectionModel* selection = view.selectionModel();
  // An empty model gives an invalid first index, so the loop ends at once with no rows.
  for (QModelIndex index = model->index(0, 0); index.isValid(); index = view.indexBelow(index))
    if (!selectedOnly || selection->isRowSelected(index.row(), index.parent())) rows.push_back(RowOf(*model, index));
  return rows;
}

QStringList ColumnCaptions(const QTreeView& view) {
  QStringList captions;
  const QAbstractItemModel* model = view.model();
  for (int column = 0; model && column < model->columnCount(); ++column)
    captions << model->headerData(column, Qt::Horizontal).toString();
  return captions;
}

// The object has no parent: the caller owns it until handing it on, for instance to the clipboard,
// which takes ownership.
QMimeData* RowsAsMimeData(const QStringList& captions, const std::vector<TShownRow>& rows) {
  QString text = captions.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  QString html = QStringLiteral("<table>\n<tr>");
  for (const QString& caption : captions) html += HtmlCell("th", caption);
  html += QStringLiteral("</tr>\n");
  for (const TShownRow& row : rows) {
    text += row.cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    html += QStringLiteral("<tr>");
    for (const QString& cell : row.cells) html += HtmlCell("td", cell);
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n");
  auto* data = new QMimeData;
  data->setText(text);
  data->setHtml(html);
  return data;
}

std::string DocumentCsv(const plandoc::Document& document) {
  std::string text(plandoc::RowCsvHeader);
  text += '\n';
  // Rows are appended straight to the one string through the reference; the line end is added
  // here, after each row.
  plandoc::ForEachRow(document, [&text](const plandoc::Row& row) {
    plandoc::AppendRowCsv(text, row);
    text += '\n';
  });
  return text;
}

// Returns false at once if the painter cannot start. Otherwise it draws page after page, with next
// carrying the position in rows from one page to the following one.
bool PrintRows(QPagedPaintDevice& device, const TPrintHeading& heading, const QStringList& captions,
               const std::vector<TShownRow>& rows, const plandoc::Document& document) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  QFont font = painter.font();
  font.setPointSizeF(8);
  painter.setFont(font);
  // Taken from the painter once the font is set, so the sizes are in the device's own pixels and
  // not the screen's.
  const QFontMetrics metrics = painter.fontMetrics();
  const QRect page = painter.viewport();
  // A document without roots has no map, and the first page then reserves no height for one.
  const bool map = !document.roots.empty();
  const PageLayout layout = LayOut(page, metrics, map);
  const int pages = PageCount(layout, rows.size());
  const int indent = metrics.averageCharWidth();
  const std::vector<int> widths = ColumnWidths(metrics, captions, rows, page.width(), indent);
  // The locale is named so that the month is in French whatever the system's language.
  const QString date = QLocale(QLocale::French).toString(heading.when, QStringLiteral("d MMMM yyyy HH:mm"));
  std::size_t next = 0;
  for (int number = 1; number <= pages; ++number) {
    // The device already has its first page once painting begins; asking for one there would leave
    // a blank sheet.
    if (number > 1) device.newPage();
    painter.setPen(Qt::black);
    const QRect titleLine(page.left(), page.top(), page.width(), layout.lineHeight);
    painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, heading.title + QStringLiteral(" — ") + date);
    painter.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter, T::PageOf(number, pages));
    int y = page.top() + layout.titleHeight;
    if (number == 1 && map) {
      const plandoc::Block& root = document.roots.front();
      // The map is drawn half a line shorter than its reserved height, which leaves a gap above
      // the captions.
      PaintMap(painter, QRect(page.left(), y, page.width(), layout.mapHeight - layout.lineHeight / 2), root.net,
               MapSegments(root));
      y += layout.mapHeight;
    }
    // Draws one line at y and moves y below it, so the calls must come in reading order.
    const auto drawLine = [&](const QStringList& cells, int level, bool bold) {
      QFont lineFont = font;
      lineFont.setBold(bold);
      painter.setFont(lineFont);
      int x = page.left();
      for (qsizetype c = 0; c < cells.size() && c < static_cast<qsizetype>(widths.size()); ++c) {
        const int w = widths[static_cast<std::size_t>(c)];
        // The indentation is taken out of the first column's own width, so the other columns stay
        // aligned: level 2 with an indent of 6 shifts the text by 24.
        const int shift = c == 0 ? level * indent * 2 : 0;
        const QRect cell(x + shift, y, w - shift - indent / 2, layout.lineHeight);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(cells[c], Qt::ElideRight, cell.width()));
        x += w;
      }
      y += layout.lineHeight;
    };
    drawLine(captions, 0, true);
    // The same capacities gave the page count; using others here would leave rows out or end on
    // empty pages.
    const int fit = number == 1 ? layout.rowsFirst : layout.rowsOther;
    for (int i = 0; i < fit && next < rows.size(); ++i, ++next) {
      const TShownRow& row = rows[next];
      // The shading goes first, as it would cover the text, and before drawLine moves y.
      if (row.free) painter.fillRect(QRect(page.left(), y, page.width(), layout.lineHeight), QColor(0xE4, 0xE4, 0xE4));
      drawLine(row.cells, row.level, false);
    }
  }
  return painter.end();
}

}  // namespace ventrolis
