// What the subnet list window shows, for either family: the window finds,
// copies and exports through one routine each, and asks its rows for what
// differs between the families (their texts, the address a user types).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "address/rows/ExportSize.h"
#include "address/rows/PrefixRows.h"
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

// A calculator's kept result: its class network split by its mask.
class TSubnetListRows : public TListRows {
 public:
  // networkName: "Classe C 192.168.10.0".
  TSubnetListRows(const SubnetRows& rows, const QString& networkName) : rows_(rows), networkName_(networkName) {}
  const SubnetRows& Rows() const { return rows_; }

  std::uint64_t Count() const override { return rows_.Count(); }
  QString Title() const override;
  QString ExportName() const override;
  std::vector<TListView::Column> Columns(const TListView& view) const override;
  QStringList Texts(std::uint64_t i) const override;
  char* WriteTextLines(char* out, std::uint64_t first, std::uint64_t end) const override;
  std::size_t LineRoom() const override;
  std::string_view CsvHeader() const override;
  TLineWriter CsvLines() const override;
  FileSize CsvSize() const override;
  FileSize TextSize() const override;
  QString FindPrompt() const override;
  TFoundRow Find(const QString& typed) const override;

 private:
  SubnetRows rows_;
  QString networkName_;
};

// An IPv6 network's blocks of one length, up to 2^63 of them.
class TPrefixListRows : public TListRows {
 public:
  // network.Length() <= length <= network.Length() + 63.
  TPrefixListRows(const Prefix6& network, int length) : rows_(network, length) {}
  const PrefixRows<Address6>& Rows() const { return rows_; }

  std::uint64_t Count() const override { return rows_.Count(); }
  QString Title() const override;
  QString ExportName() const override;
  std::vector<TListView::Column> Columns(const TListView& view) const override;
  QStringList Texts(std::uint64_t i) const override;
  char* WriteTextLines(char* out, std::uint64_t first, std::uint64_t end) const override;
  std::size_t LineRoom() const override;
  std::string_view CsvHeader() const override;
  TLineWriter CsvLines() const override;
  FileSize CsvSize() const override;
  FileSize TextSize() const override;
  QString FindPrompt() const override;
  TFoundRow Find(const QString& typed) const override;

 private:
  QString NetworkText() const;
  PrefixRows<Address6> rows_;
};

}  // namespace ventrolis
