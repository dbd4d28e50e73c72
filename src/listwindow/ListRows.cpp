/*
 * Gives the list window and the export one interface over two families of rows, IPv4 subnets and
 * IPv6 blocks. Nothing is stored per row: cells, text lines and CSV lines are computed from the
 * row's index when asked for. The line writers fill a caller's buffer, which must have LineRoom()
 * characters for each row, and return the end of what they wrote so that calls can be chained.
 * Find goes the other way, from typed text to an index, or to a message saying why there is none.
 */
#include "listwindow/ListRows.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "address/rows/RowText.h"
#include "address/value/Ip.h"
#include "address/value/Ip6Text.h"
#include "forms/FrenchNumbers.h"
#include "listwindow/ListTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::ListWindow;

QString Text(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString DottedText(std::uint32_t address) {
  char buffer[DottedMaxLength];
  return Text({buffer, static_cast<std::size_t>(WriteDotted(buffer, address) - buffer)});
}

// An address alone reads as its /32; one written with its prefix, as it is
// often copied, is found by its address part.
std::optional<Prefix> ParseSearchedAddress(const QString& text) {
  const std::string typed = text.trimmed().toStdString();
  if (const auto prefix = ParsePrefix(typed)) return prefix;
  std::uint32_t address = 0;
  if (ParseDotted(typed, address)) return Prefix::Make(Address(address), MaxPrefixLength);
  return std::nullopt;
}

// A network typed whole, without host bits, that spans several of the list's
// blocks: no one row is its own.
template <class P>
bool WiderThanBlocks(const P& typed, int blockLength) {
  return typed.Length() < blockLength && typed.Addr() == typed.Network();
}

bool IsIPv6Text(const QString& text) { return static_cast<bool>(ParseZonedPrefix6(text.trimmed().toStdString())); }

}  // namespace

QString TSubnetListRows::Title() const { return T::TitleOfNetwork(networkName_); }

QString TSubnetListRows::ExportName() const {
  return T::ExportFilePrefix + DottedText(rows_.ClassNetwork()) + QLatin1Char('-') +
         QString::number(rows_.MaskLength()) + QStringLiteral(".csv");
}

// Wide enough for the number of the last row of the longest list, a class A
// network cut into /31 subnets.
std::vector<TListView::Column> TSubnetListRows::Columns(const TListView& view) const {
  // A class A network has 2^24 addresses, two to each /31, so the last number is 2^23 = 8388608.
  const int numberWidth = view.ColumnWidthFor(QString::number(1 << 23));
  return {{T::NumberColumn, numberWidth, Qt::AlignLeft},
          {T::SubnetColumn, 130, Qt::AlignHCenter},
          {T::HostsColumn, 200, Qt::AlignHCenter},
          {T::BroadcastColumn, 130, Qt::AlignHCenter}};
}

QStringList TSubnetListRows::Texts(std::uint64_t i) const {
  // The narrowing loses nothing: an IPv4 list has at most 2^23 rows.
  const SubnetRowTexts row = rows_.Row(static_cast<std::uint32_t>(i));
  return {Text(row.Number()), Text(row.Subnet()), Text(row.Hosts()), Text(row.Broadcast())};
}

char* TSubnetListRows::WriteTextLines(char* out, std::uint64_t first, std::uint64_t end) const {
  for (auto i = static_cast<std::uint32_t>(first); i < end; ++i) out = WriteTextLine(out, rows_, i);
  return out;
}

// This one bound serves the text and the CSV lines alike, since ExportRows sizes its buffer from
// it for either format.
std::size_t TSubnetListRows::LineRoom() const { return LineMaxLength; }

// The namespace is spelled out because the bare name would mean this method.
std::string_view TSubnetListRows::CsvHeader() const { return ventrolis::CsvHeader; }

TLineWriter TSubnetListRows::CsvLines() const {
  // The writer owns a copy of rows_, so it does not depend on this object. It goes by the index
  // and can start at any row.
  return [rows = rows_](char* out, std::uint64_t first, std::uint64_t end) {
    for (auto i = static_cast<std::uint32_t>(first); i < end; ++i) out = WriteCsvLine(out, rows, i);
    return out;
  };
}

FileSize TSubnetListRows::CsvSize() const { return SubnetListCsvSize(rows_); }

FileSize TSubnetListRows::TextSize() const { return SubnetListTextSize(rows_); }

QString TSubnetListRows::FindPrompt() const { return T::FindPrompt; }

// The order of the tests picks the most telling message: IPv6 text is recognised before the input
// is called no address, and an address outside the network is reported before its prefix length is
// considered. On success the message stays empty, which is what the caller tests.
TFoundRow TSubnetListRows::Find(const QString& typed) const {
  const auto found = ParseSearchedAddress(typed);
  if (!found && IsIPv6Text(typed)) return {0, T::IPv6InIPv4List(Excerpt(typed)), TMsgDlgType::mtWarning};
  if (!found) return {0, T::NotAnAddress(Excerpt(typed)), TMsgDlgType::mtWarning};
  const std::uint32_t address = found->Addr().Value();
  if (!rows_.Contains(address)) return {0, T::NotInNetwork(DottedText(address), networkName_)};
  if (WiderThanBlocks(*found, rows_.MaskLength()))
    return {0, T::WiderThanBlocks(QString::fromStdString(ToString(*found)), QString::number(rows_.MaskLength()))};
  return {rows_.RowOf(address), {}};
}

QString TPrefixListRows::NetworkText() const { return QString::fromStdString(ToString(rows_.Network())); }

QString TPrefixListRows::Title() const { return T::TitleOfPrefixList(NetworkText(), QString::number(rows_.Length())); }

// "sous-reseaux-2001_db8__-32-64.csv", named as the plan's files are.
QString TPrefixListRows::ExportName() const {
  const QString address = QString::fromStdString(FileNameText(rows_.Network().Network()));
  return T::ExportFilePrefix + address + QLatin1Char('-') + QString::number(rows_.NetworkLength()) + QLatin1Char('-') +
         QString::number(rows_.Length()) + QStringLiteral(".csv");
}

// Wide enough for every row, measured on one text per column: the last row's
// (the longest number, the most groups written, the fewest zeros folded into
// "::"), each of its digits as wide as the widest the font has.
std::vector<TListView::Column> TPrefixListRows::Columns(const TListView& view) const {
  std::vector<TListView::Column> columns{{T::NumberColumn, 0, Qt::AlignLeft},
                                         {T::NetworkColumn, 0, Qt::AlignHCenter},
                                         {T::FirstAddressColumn, 0, Qt::AlignHCenter},
                                         {T::LastAddressColumn, 0, Qt::AlignHCenter}};
  const QString digits = QStringLiteral("0123456789abcdef");
  // The widest is found by measuring, because digits and letters may differ in width in a
  // proportional font. If "d" is the widest, a cell 2001:db8:: is measured as dddd:ddd::, its
  // colons kept.
  const QChar widest = *std::max_element(digits.begin(), digits.end(), [&view](QChar a, QChar b) {
    return view.ColumnWidthFor(QString(a)) < view.ColumnWidthFor(QString(b));
  });
  // The list has at least one row, even when the blocks are as long as the network, so the
  // subtraction cannot wrap.
  const QStringList cells = Texts(rows_.Count() - 1);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    QString bound = cells[static_cast<qsizetype>(c)];
    for (QChar& character : bound)
      if (digits.contains(character)) character = widest;
    columns[c].Width = std::max(view.ColumnWidthFor(columns[c].Caption), view.ColumnWidthFor(bound));
  }
  return columns;
}

// The line written has no row number, so it is put in front of the cells that the tabs separate.
// The results must match the four columns in number and order, because Columns indexes them by
// column.
QStringList TPrefixListRows::Texts(std::uint64_t i) const {
  // The largest number is 2^63, which has 19 digits, so to_chars cannot run out of room.
  char number[20];
  char line[PrefixRowTextMaxLength<Address6>];
  const char* lineEnd = WritePrefixRowTextLine(line, rows_, i) - 2;  // without its CR LF
  return QStringList{Text({number, static_cast<std::size_t>(std::to_chars(number, number + 20, i + 1).ptr - number)})} +
         Text({line, static_cast<std::size_t>(lineEnd - line)}).split(QLatin1Char('\t'));
}

char* TPrefixListRows::WriteTextLines(char* out, std::uint64_t first, std::uint64_t end) const {
  for (std::uint64_t i = first; i < end; ++i) out = WritePrefixRowTextLine(out, rows_, i);
  return out;
}

std::size_t TPrefixListRows::LineRoom() const {
  // Callers do not say which format they will write, so the longer of the two lines is the bound.
  return std::max(PrefixRowCsvMaxLength<Address6>, PrefixRowTextMaxLength<Address6>);
}

std::string_view TPrefixListRows::CsvHeader() const {
  // The view returned points into this string, which therefore has to outlive the call; it is
  // built once.
  static const std::string header = std::string(PrefixRowsCsvColumns) + "\r\n";
  return header;
}

// The command line's writer, with the file's line end.
TLineWriter TPrefixListRows::CsvLines() const {
  // The writer keeps its position between calls, hence mutable. Here first and end give only the
  // number of rows, so the calls must cover consecutive ranges from row 0, as ExportRows does; a
  // repeated or skipped range would put the wrong rows in the file. Each call of CsvLines gives a
  // fresh writer.
  return [writer = PrefixRowCsvWriter<Address6>(rows_, LineEnd::CrLf)](char* out, std::uint64_t first,
                                                                       std::uint64_t end) mutable {
    for (std::uint64_t i = first; i < end; ++i) out = writer.Next(out);
    return out;
  };
}

FileSize TPrefixListRows::CsvSize() const { return PrefixListCsvSize(rows_, "\r\n"); }

FileSize TPrefixListRows::TextSize() const { return PrefixListTextSize(rows_); }

QString TPrefixListRows::FindPrompt() const { return T::FindPrompt6; }

TFoundRow TPrefixListRows::Find(const QString& typed) const {
  const Parsed<ZonedPrefix6> parsed = ParseZonedPrefix6(typed.trimmed().toStdString());
  if (!parsed) return {0, T::NotAnAddress6(Excerpt(typed), FrenchText(parsed.Reason())), TMsgDlgType::mtWarning};
  // Only the prefix part is used from here on; a zone typed with the address has no effect on the
  // search.
  const Address6 address = parsed->prefix.Addr();
  if (!rows_.Contains(address)) return {0, T::NotInNetwork(QString::fromStdString(ToString(address)), NetworkText())};
  // In a list of /64 blocks, 2001:db8::/32 covers many rows and gets the message, while
  // 2001:db8::1/32 has host bits and leads to the row that holds 2001:db8::1.
  if (WiderThanBlocks(parsed->prefix, rows_.Length()))
    return {0, T::WiderThanBlocks(QString::fromStdString(ToString(parsed->prefix)), QString::number(rows_.Length()))};
  return {rows_.RowOf(address), {}};
}

}  // namespace ventrolis
