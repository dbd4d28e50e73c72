// The CSV lines of either list, streamed in order: the command line's
// `--liste` and the window's CSV file write through this one writer. Made for
// millions of rows: the number is counted up in its text, and each row's
// fields come from the last row's rather than being made anew.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "address/rows/PrefixRows.h"
#include "address/rows/RowText.h"
#include "address/rows/SubnetRows.h"
#include "address/value/Ip6.h"

namespace ventrolis {

// The command line ends its lines with LF, the window's files with CR LF.
enum class LineEnd { Lf, CrLf };

// Rows' numbers from 1 as decimal text, each counted up from the last.
class RowNumberText {
 public:
  // The room past out holds Room bytes.
  static constexpr std::size_t Room = CountMaxLength;

  // The number of this row, then the next one made: its digits are stored now
  // and read a row later, not at once (a read of bytes just stored would wait
  // for the store).
  char* Write(char* out) {
    std::memcpy(out, End() - digits_, Room);
    out += digits_;
    CountUp();
    return out;
  }

 private:
  char* End() { return text_.data() + CountMaxLength; }

  void CountUp() {
    for (char* digit = End() - 1;; --digit) {
      if (digit < End() - digits_) {
        *digit = '1';
        ++digits_;
        return;
      }
      if (*digit != '9') {
        ++*digit;
        return;
      }
      *digit = '0';
    }
  }

  // The number ends at End(), with room before it to copy Room bytes.
  std::array<char, 2 * CountMaxLength> text_ = [] {
    std::array<char, 2 * CountMaxLength> text{};
    text[CountMaxLength - 1] = '1';
    return text;
  }();
  std::ptrdiff_t digits_ = 1;
};

// The fields each list writes after a row's number, in order from the first
// row: its columns, the room a row's fields may touch, and Next(out).
template <class Rows>
class RowCsvFields;

// ;subnet;first host;last host;broadcast, the host columns empty for subnets
// without hosts (/31, /32).
template <>
class RowCsvFields<SubnetRows> {
 public:
  static constexpr std::string_view Columns = CsvColumns;
  static constexpr std::size_t Room = 4 + 4 * DottedMaxLength;

  explicit RowCsvFields(const SubnetRows& rows)
      : first_(rows.Subnet(0)), hostMask_(rows.Broadcast(0) ^ first_), hosts_(rows.HasHostRange()) {}

  char* Next(char* out) {
    const std::uint32_t last = first_ | hostMask_;
    *out++ = ';';
    out = WriteDotted(out, first_);
    *out++ = ';';
    if (hosts_) out = WriteDotted(out, first_ | 1u);
    *out++ = ';';
    if (hosts_) out = WriteDotted(out, last & ~1u);
    *out++ = ';';
    out = WriteDotted(out, last);
    first_ = last + 1;
    return out;
  }

 private:
  std::uint32_t first_;
  std::uint32_t hostMask_;
  bool hosts_;
};

// ;block;first address;last address. Consecutive rows differ in the group
// holding the block's last bit, and beyond it only every 2^16 rows or so:
// while the other groups and the number of digits (or zero) of that group in
// both addresses stay, the fields keep their shape and only the group's
// digits are rewritten. Written anew below ::1:0:0:0, where an address may be
// one of ::ffff:0:0/96, written with its IPv4 tail.
template <>
class RowCsvFields<PrefixRows<Address6>> {
 public:
  static constexpr std::string_view Columns = PrefixRowsCsvColumns;
  // Whole chunks of the fields are copied: a copy of a known size is a few
  // moves, not a call. The room holds the last chunk's excess.
  static constexpr std::size_t CopyChunk = 32;
  static constexpr std::size_t Room = Prefix6MaxLength + 2 * Address6MaxLength + 3 + CopyChunk;

  explicit RowCsvFields(const PrefixRows<Address6>& rows)
      : rows_(rows),
        group_(rows.Length() > 0 ? (rows.Length() - 1) / 16 : 0),
        step_(rows.Length() > 0 ? 1u << (16 * (group_ + 1) - rows.Length()) : 0) {}

  char* Next(char* out) {
    if (rowsLeft_ == 0) Remake();
    for (std::ptrdiff_t at = 0; at < size_; at += CopyChunk) std::memcpy(out + at, text_.data() + at, CopyChunk);
    const std::uint32_t firstText = GroupText(static_cast<std::uint16_t>(firstGroup_));
    const std::uint32_t lastText = GroupText(static_cast<std::uint16_t>(firstGroup_ | (step_ - 1)));
    slots_[0].Put(out, firstText);
    slots_[1].Put(out, firstText);
    slots_[2].Put(out, lastText);
    firstGroup_ += step_;
    ++row_;
    --rowsLeft_;
    return out + size_;
  }

 private:
  // Where a group's digits go in the fields, and the bytes of the word written
  // there that are not its digits, taken from the fields as last made: the
  // copy just stored is never read back. A group of no digits (zero, or
  // folded into the `::`) writes nothing.
  struct Slot {
    std::ptrdiff_t at = 0;
    std::uint32_t kept = 0;
    std::uint32_t digits = 0;

    void Put(char* fields, std::uint32_t text) const {
      if (digits == 0) return;
      const std::uint32_t word = kept | (text & digits);
      std::memcpy(fields + at, &word, 4);
    }
  };

  // 0 for a zero group, which may fall in the `::`.
  static int Digits(std::uint32_t group) { return (std::bit_width(group) + 3) / 4; }

  // The rows from this one that keep the shape: until the first address's
  // group, stepping by a power of two, reaches the next power of 16 (a digit
  // more, or a carry into the group before it). The last address's group is
  // the first's with the bits below the step set: it reaches a power of 16
  // (a multiple of the step, or below it) on the same row.
  static std::uint64_t RowsBeforeChange(std::uint32_t group, std::uint32_t step) {
    const std::uint32_t next = Digits(group) == 0 ? 1 : 1u << (4 * Digits(group));
    return (next - group + step - 1) / step;
  }

  // The fields of this row written anew, and how many rows keep their shape.
  void Remake() {
    const Address6 first = rows_.First(row_), last = rows_.Last(row_);
    char* const start = text_.data();
    char* end = start;
    *end++ = ';';
    end = WritePrefix(end, *Prefix6::Make(first, rows_.Length()));
    *end++ = ';';
    end = WriteAddress(end, first);
    *end++ = ';';
    end = WriteAddress(end, last);
    size_ = end - start;
    firstGroup_ = first.Group(group_);
    // Below ::1:0:0:0 and for a list of one row, the next row is made anew too.
    if (first.Value().High() == 0 || step_ == 0) {
      rowsLeft_ = 1;
      slots_ = {};
      return;
    }
    rowsLeft_ = RowsBeforeChange(firstGroup_, step_);
    // The block and the first address start past the first and second `;`,
    // the last address past the third.
    const std::ptrdiff_t blockAt = 1;
    const std::ptrdiff_t firstAt = std::find(start + 1, end, ';') - start + 1;
    const std::ptrdiff_t lastAt = std::find(start + firstAt, end, ';') - start + 1;
    slots_ = {SlotOf(blockAt, GroupTextOffset(first, group_), Digits(firstGroup_)),
              SlotOf(firstAt, GroupTextOffset(first, group_), Digits(firstGroup_)),
              SlotOf(lastAt, GroupTextOffset(last, group_), Digits(last.Group(group_)))};
  }

  Slot SlotOf(std::ptrdiff_t addressAt, int groupOffset, int digits) const {
    if (digits == 0) return {};
    Slot slot{addressAt + groupOffset, 0, digits == 4 ? ~0u : (1u << (8 * digits)) - 1};
    std::memcpy(&slot.kept, text_.data() + slot.at, 4);
    slot.kept &= ~slot.digits;
    return slot;
  }

  PrefixRows<Address6> rows_;
  int group_;
  // The group's value from one row to the next: one at its block's last bit.
  std::uint32_t step_;
  std::uint64_t row_ = 0;
  std::uint64_t rowsLeft_ = 0;
  std::uint32_t firstGroup_ = 0;
  std::array<Slot, 3> slots_{};
  std::array<char, 160> text_{};
  std::ptrdiff_t size_ = 0;
};

// Writes a list's rows in order, each as its number, its fields and the line
// end; Next(out) writes the next row at out, whose room holds Room bytes.
template <class Rows>
class RowCsvWriter {
 public:
  static constexpr std::string_view Columns = RowCsvFields<Rows>::Columns;
  static constexpr std::size_t Room = RowNumberText::Room + RowCsvFields<Rows>::Room + 2;

  explicit RowCsvWriter(const Rows& rows, LineEnd lineEnd = LineEnd::Lf)
      : fields_(rows), crLf_(lineEnd == LineEnd::CrLf) {}

  char* Next(char* out) {
    out = fields_.Next(number_.Write(out));
    if (crLf_) *out++ = '\r';
    *out++ = '\n';
    return out;
  }
  // The next `rows` rows, whose room holds rows * Room bytes.
  char* Write(char* out, std::uint64_t rows) {
    for (std::uint64_t i = 0; i < rows; ++i) out = Next(out);
    return out;
  }

 private:
  RowNumberText number_;
  RowCsvFields<Rows> fields_;
  bool crLf_;
};

}  // namespace ventrolis
