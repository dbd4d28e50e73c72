// What the subnet list window shows, for either family: the window finds,
// copies and exports through one routine each, and asks its rows for what
// differs between the families (their texts, the address a user types).
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "address/rows/ExportSize.h"
#include "address/rows/PrefixRows.h"
#include "address/rows/RowText.h"
#include "address/rows/RowWriter.h"
#include "address/rows/SubnetRows.h"
#include "address/value/Ip6.h"
#include "forms/Dialogs.h"
#include "listwindow/ListView.h"

namespace ventrolis {

// The row of a typed address, or the message that says why there is none.
struct TFoundRow {
  std::uint64_t row = 0;
  QString message;  // empty when the row was found
  TMsgDlgType kind = TMsgDlgType::mtInformation;
};

// Writes the lines of rows first..end - 1 at out and returns one past them.
// A CSV writer is called for the rows in order, from the first.
using TLineWriter = std::function<char*(char* out, std::uint64_t first, std::uint64_t end)>;

class TListRows {
 public:
  virtual ~TListRows() = default;
  // Up to 2^63.
  virtual std::uint64_t Count() const = 0;
  virtual QString Title() const = 0;
  // The name the export's save dialog suggests, without a ':'.
  virtual QString ExportName() const = 0;
  virtual std::vector<TListView::Column> Columns(const TListView& view) const = 0;
  // The cells of row i, from 0.
  virtual QStringList Texts(std::uint64_t i) const = 0;
  // The address columns tab-separated, each line ended by CR LF: the
  // clipboard's lines and the text file's.
  virtual char* WriteTextLines(char* out, std::uint64_t first, std::uint64_t end) const = 0;
  // Bytes a line of either format may touch.
  virtual std::size_t LineRoom() const = 0;
  // The CSV file's header with its CR LF, and a writer of its lines.
  virtual std::string_view CsvHeader() const = 0;
  virtual TLineWriter CsvLines() const = 0;
  // The size of the CSV file and of the text file, before writing them.
  virtual FileSize CsvSize() const = 0;
  virtual FileSize TextSize() const = 0;
  virtual QString FindPrompt() const = 0;
  virtual TFoundRow Find(const QString& typed) const = 0;
};

// What both lists do alike, on their rows' own writers and sizes: the text
// lines, the CSV file's lines through the command line's writer with the
// file's line end, and the files' sizes.
template <class Rows>
class TListRowsOf : public TListRows {
 public:
  explicit TListRowsOf(const Rows& rows) : rows_(rows) {}

  std::uint64_t Count() const override { return rows_.Count(); }
  char* WriteTextLines(char* out, std::uint64_t first, std::uint64_t end) const override {
    for (std::uint64_t i = first; i < end; ++i) out = WriteTextLine(out, rows_, i);
    return out;
  }
  std::size_t LineRoom() const override { return std::max(RowCsvWriter<Rows>::Room, TextLineMaxLength<Rows>); }
  std::string_view CsvHeader() const override {
    static const std::string header = std::string(RowCsvWriter<Rows>::Columns) + "\r\n";
    return header;
  }
  TLineWriter CsvLines() const override {
    return
        [writer = RowCsvWriter<Rows>(rows_, LineEnd::CrLf)](char* out, std::uint64_t first, std::uint64_t end) mutable {
          for (std::uint64_t i = first; i < end; ++i) out = writer.Next(out);
          return out;
        };
  }
  FileSize CsvSize() const override { return ListCsvSize(rows_, LineEnd::CrLf); }
  FileSize TextSize() const override { return ListTextSize(rows_); }

 protected:
  Rows rows_;
};

// A calculator's kept result: its class network split by its mask.
class TSubnetListRows : public TListRowsOf<SubnetRows> {
 public:
  // networkName: "Classe C 192.168.10.0".
  TSubnetListRows(const SubnetRows& rows, const QString& networkName) : TListRowsOf(rows), networkName_(networkName) {}

  QString Title() const override;
  QString ExportName() const override;
  std::vector<TListView::Column> Columns(const TListView& view) const override;
  QStringList Texts(std::uint64_t i) const override;
  QString FindPrompt() const override;
  TFoundRow Find(const QString& typed) const override;

 private:
  QString networkName_;
};

// An IPv6 network's blocks of one length, up to 2^63 of them.
class TPrefixListRows : public TListRowsOf<PrefixRows<Address6>> {
 public:
  // network.Length() <= length <= network.Length() + 63.
  TPrefixListRows(const Prefix6& network, int length) : TListRowsOf(PrefixRows<Address6>(network, length)) {}

  QString Title() const override;
  QString ExportName() const override;
  std::vector<TListView::Column> Columns(const TListView& view) const override;
  QStringList Texts(std::uint64_t i) const override;
  QString FindPrompt() const override;
  TFoundRow Find(const QString& typed) const override;

 private:
  QString NetworkText() const;
};

}  // namespace ventrolis
