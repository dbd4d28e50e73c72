// What the editor gives out: rows on the clipboard as tab-separated text and
// as an HTML table at once, the document as the command line's CSV, and the
// table printed or written as PDF, pages numbered, the map of the first root
// on the first page.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "address/plandoc/Document.h"

class QMimeData;
class QPagedPaintDevice;
class QTreeView;

namespace ventrolis {

// A row as the table shows it.
struct TShownRow {
  int level = 0;  // 0 for a root
  bool free = false;
  QStringList cells;
};

// The rows the view shows (its expanded rows, from the top), or only the
// selected ones among them.
std::vector<TShownRow> ShownRows(const QTreeView& view, bool selectedOnly);
QStringList ColumnCaptions(const QTreeView& view);

// The header, then the rows, tab-separated lines ended by CR LF, and the
// same as an HTML table.
QMimeData* RowsAsMimeData(const QStringList& captions, const std::vector<TShownRow>& rows);

// The document's rows as `--ouvrir` writes them, LF line ends.
std::string DocumentCsv(const plandoc::Document& document);

// The title line's title: the document's own, else the file's name.
struct TPrintHeading {
  QString title;
  QDateTime when;
};
// Draws every page; false when the device takes no drawing (a file that
// cannot be written).
bool PrintRows(QPagedPaintDevice& device, const TPrintHeading& heading, const QStringList& captions,
               const std::vector<TShownRow>& rows, const plandoc::Document& document);

}  // namespace ventrolis
