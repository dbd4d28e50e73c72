// Every block of one length inside a network, for either family: a row is
// computed from its number alone, so a list of 2^63 rows is written or shown
// without holding any of them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "address/value/Family.h"

namespace ventrolis {

// The most rows a list holds: 2^63, numbered from 1 on 64 bits.
inline constexpr int MaxRowBits = 63;

template <class A>
class PrefixRows {
 public:
  using Value = typename Family<A>::Value;
  using Prefix = typename Family<A>::Prefix;

  // The network's blocks of `length` bits; network.Length() <= length <=
  // Family<A>::Bits and length - network.Length() <= MaxRowBits.
  PrefixRows(const Prefix& network, int length)
      : network_(network.Network().Value()),
        hostMask_(Family<A>::LastOffset(*Prefix::Make(network.Network(), length))),
        length_(length),
        hostBits_(Family<A>::Bits - length),
        netLength_(network.Length()),
        count_(std::uint64_t{1} << (length - network.Length())) {}

  std::uint64_t Count() const { return count_; }
  int Length() const { return length_; }
  int NetworkLength() const { return netLength_; }
  Prefix Network() const { return *Prefix::Make(A(network_), netLength_); }

  bool Contains(A address) const { return Network().Contains(address); }
  // The row of the block holding address, by arithmetic; Contains(address)
  // must hold. A list of one block (length 0 among them, whose shift would
  // be the family's width) is row 0.
  std::uint64_t RowOf(A address) const {
    if (count_ == 1) return 0;
    return Low64((address.Value() - network_) >> hostBits_);
  }

  // Row i counts from 0; i < Count(). The shift of row 0 is skipped, so that
  // a whole IPv4 space split into one /0 shifts no 32-bit value by 32.
  A First(std::uint64_t i) const { return A(i == 0 ? network_ : network_ | Value(i) << hostBits_); }
  A Last(std::uint64_t i) const { return A(First(i).Value() | hostMask_); }

 private:
  Value network_;
  Value hostMask_;
  int length_;
  int hostBits_;
  int netLength_;
  std::uint64_t count_;

  // Below 2^63 once shifted: the low half holds it whole.
  static std::uint64_t Low64(std::uint32_t value) { return value; }
  static std::uint64_t Low64(U128 value) { return value.Low(); }
};

// Row i's block, first and last address joined by tabs, then CR LF: the
// line the list window copies and writes to a text file.
template <class A>
inline constexpr std::size_t PrefixRowTextMaxLength = Family<A>::PrefixMaxLength + 2 * Family<A>::AddressMaxLength + 4;
template <class A>
char* WritePrefixRowTextLine(char* out, const PrefixRows<A>& rows, std::uint64_t i) {
  out = WritePrefix(out, *Family<A>::Prefix::Make(rows.First(i), rows.Length()));
  *out++ = '\t';
  out = WriteAddress(out, rows.First(i));
  *out++ = '\t';
  out = WriteAddress(out, rows.Last(i));
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

inline constexpr std::string_view PrefixRowsCsvColumns = "#;Réseau;Première adresse;Dernière adresse";
// The text of IPv6 rows after their number. Consecutive rows differ in the
// group holding the block's last bit, and beyond it only every 2^16 rows or
// so: while the other groups and the number of digits (or zero) of that group
// in both addresses stay, the row's text keeps its shape and only the group's
// digits are rewritten. Off below ::ffff:0:0/96's half of the space, where
// an address may be written with its IPv4 tail.
class Row6Texts {
 public:
  Row6Texts(U128 first, int length)
      : group_(length > 0 ? (length - 1) / 16 : 0),
        groupMask_(U128(0xFFFF) << (112 - 16 * group_)),
        on_(length > 0 && first.High() != 0) {}

  // write(out) writes the text anew; first and last are the row's addresses.
  template <class Write>
  char* Next(char* out, Address6 first, Address6 last, Write write) {
    if (!on_) return write(out);
    const std::uint16_t firstGroup = first.Group(group_), lastGroup = last.Group(group_);
    if ((first.Value() & ~groupMask_) != others_ || Digits(firstGroup) != firstDigits_ ||
        Digits(lastGroup) != lastDigits_)
      Remake(first, last, write);
    // Whole chunks: a copy of a known size is a few moves, not a call; the
    // room holds the last chunk's excess.
    for (std::ptrdiff_t at = 0; at < size_; at += CopyChunk) std::memcpy(out + at, text_.data() + at, CopyChunk);
    // The digits go over the copy, not the model: a copy read just after a
    // write into it would wait for the write.
    const std::uint32_t firstText = GroupText(firstGroup);
    Put(out, firstSlots_[0], firstText, firstDigits_);
    Put(out, firstSlots_[1], firstText, firstDigits_);
    Put(out, lastSlot_, lastGroup == firstGroup ? firstText : GroupText(lastGroup), lastDigits_);
    return out + size_;
  }

  // Bytes a row's room holds past its text.
  static constexpr std::size_t CopyChunk = 32;

 private:
  // 0 for a zero group, which may fall in the `::`.
  static int Digits(std::uint16_t group) { return (std::bit_width(unsigned{group}) + 3) / 4; }

  template <class Write>
  void Remake(Address6 first, Address6 last, Write write) {
    size_ = write(text_.data()) - text_.data();
    others_ = first.Value() & ~groupMask_;
    firstDigits_ = Digits(first.Group(group_));
    lastDigits_ = Digits(last.Group(group_));
    // ;block;first;last: the addresses start past the first three `;`.
    std::array<std::ptrdiff_t, 3> starts{};
    for (std::ptrdiff_t at = 0, found = 0; found < 3; ++at)
      if (text_[static_cast<std::size_t>(at)] == ';') starts[static_cast<std::size_t>(found++)] = at + 1;
    const int firstAt = GroupTextOffset(first, group_), lastAt = GroupTextOffset(last, group_);
    firstSlots_ = {firstAt < 0 ? -1 : starts[0] + firstAt, firstAt < 0 ? -1 : starts[1] + firstAt};
    lastSlot_ = lastAt < 0 ? -1 : starts[2] + lastAt;
  }

  // The group's digits over the old ones, the bytes after them kept.
  static void Put(char* row, std::ptrdiff_t slot, std::uint32_t text, int digits) {
    if (slot < 0 || digits == 0) return;
    const std::uint32_t mask = digits == 4 ? ~0u : (1u << (8 * digits)) - 1;
    std::uint32_t word;
    char* const at = row + slot;
    std::memcpy(&word, at, 4);
    word = (word & ~mask) | (text & mask);
    std::memcpy(at, &word, 4);
  }

  int group_;
  U128 groupMask_;
  bool on_;
  U128 others_ = U128::Max();  // no row's: the first one makes the text
  int firstDigits_ = -1, lastDigits_ = -1;
  std::array<std::ptrdiff_t, 2> firstSlots_{};
  std::ptrdiff_t lastSlot_ = -1;
  std::array<char, 160> text_{};
  std::ptrdiff_t size_ = 0;
};

// Room one CSV line may touch, its line end included.
template <class A>
inline constexpr std::size_t PrefixRowCsvMaxLength =
    20 + Family<A>::PrefixMaxLength + 2 * Family<A>::AddressMaxLength + 5 + Row6Texts::CopyChunk;

// The command line ends its lines with LF, the window's files with CR LF.
enum class LineEnd { Lf, CrLf };

// Writes the rows in order, each as number;block;first address;last address
// and the line end. Made for streaming millions of rows: the number is counted
// up in its text and the address stepped, rather than each made anew.
template <class A>
class PrefixRowCsvWriter {
 public:
  using Value = typename Family<A>::Value;

  explicit PrefixRowCsvWriter(const PrefixRows<A>& rows, LineEnd lineEnd = LineEnd::Lf)
      : first_(rows.First(0).Value()),
        hostMask_(rows.Last(0).Value() ^ first_),
        length_(rows.Length()),
        crLf_(lineEnd == LineEnd::CrLf),
        texts_(first_, length_) {}

  // The next row at out, whose room holds PrefixRowCsvMaxLength<A> bytes.
  char* Next(char* out) {
    CountUp();
    // Twenty bytes whatever the digits: the room holds them, the next text
    // overwrites the excess.
    std::memcpy(out, NumberEnd() - digits_, 20);
    out += digits_;
    const auto write = [this](char* at) { return WriteTexts(at); };
    if constexpr (std::is_same_v<A, Address6>)
      out = texts_.Next(out, A(first_), A(first_ | hostMask_), write);
    else
      out = write(out);
    first_ = (first_ | hostMask_) + Value(1);
    return out;
  }

 private:
  // ;block;first address;last address and the line end.
  char* WriteTexts(char* out) const {
    *out++ = ';';
    // The block is its first address and its length: the address is written
    // once, then copied whole (a fixed size copies fastest; the room holds it).
    // A short address ends inside the bytes copied: the two overlap.
    char* const address = out;
    char* const addressEnd = WriteAddress(address, A(first_));
    *addressEnd = '/';
    out = std::to_chars(addressEnd + 1, addressEnd + 4, length_).ptr;
    *out++ = ';';
    std::memmove(out, address, Family<A>::AddressMaxLength);
    out += addressEnd - address;
    *out++ = ';';
    out = WriteAddress(out, A(first_ | hostMask_));
    if (crLf_) *out++ = '\r';
    *out++ = '\n';
    return out;
  }

  char* NumberEnd() { return number_.data() + 20; }

  void CountUp() {
    for (char* digit = NumberEnd() - 1;; --digit) {
      if (digit < NumberEnd() - digits_) {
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

  Value first_;
  Value hostMask_;
  int length_;
  bool crLf_;
  struct None {
    None(Value, int) {}
  };
  [[no_unique_address]] std::conditional_t<std::is_same_v<A, Address6>, Row6Texts, None> texts_;
  // The last row's number, ending at NumberEnd(), with room to copy 20 bytes.
  std::array<char, 40> number_{};
  std::ptrdiff_t digits_ = 0;
};

}  // namespace ventrolis
