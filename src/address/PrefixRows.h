// Every block of one length inside a network, for either family: a row is
// computed from its number alone, so a list of 2^63 rows is written or shown
// without holding any of them.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "address/Family.h"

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
        count_(std::uint64_t{1} << (length - network.Length())) {}

  std::uint64_t Count() const { return count_; }
  int Length() const { return length_; }

  // Row i counts from 0; i < Count(). The shift of row 0 is skipped, so that
  // a whole IPv4 space split into one /0 shifts no 32-bit value by 32.
  A First(std::uint64_t i) const { return A(i == 0 ? network_ : network_ | Value(i) << hostBits_); }
  A Last(std::uint64_t i) const { return A(First(i).Value() | hostMask_); }

 private:
  Value network_;
  Value hostMask_;
  int length_;
  int hostBits_;
  std::uint64_t count_;
};

inline constexpr std::string_view PrefixRowsCsvColumns = "#;Réseau;Première adresse;Dernière adresse";
// Room one CSV line may touch, its line feed included.
template <class A>
inline constexpr std::size_t PrefixRowCsvMaxLength =
    20 + Family<A>::PrefixMaxLength + 2 * Family<A>::AddressMaxLength + 4;

// Writes the rows in order, each as number;block;first address;last address
// and a line feed. Made for streaming millions of rows: the number is counted
// up in its text and the address stepped, rather than each made anew.
template <class A>
class PrefixRowCsvWriter {
 public:
  using Value = typename Family<A>::Value;

  explicit PrefixRowCsvWriter(const PrefixRows<A>& rows)
      : first_(rows.First(0).Value()), hostMask_(rows.Last(0).Value() ^ first_), length_(rows.Length()) {}

  // The next row at out, whose room holds PrefixRowCsvMaxLength<A> bytes.
  char* Next(char* out) {
    CountUp();
    out = std::copy(number_.end() - digits_, number_.end(), out);
    *out++ = ';';
    // The block is its first address and its length: the address is written
    // once, then copied whole (a fixed size copies fastest; the room holds it).
    char* const address = out;
    char* const addressEnd = WriteAddress(address, A(first_));
    *addressEnd = '/';
    out = std::to_chars(addressEnd + 1, addressEnd + 4, length_).ptr;
    *out++ = ';';
    std::memcpy(out, address, Family<A>::AddressMaxLength);
    out += addressEnd - address;
    *out++ = ';';
    out = WriteAddress(out, A(first_ | hostMask_));
    *out++ = '\n';
    first_ = (first_ | hostMask_) + Value(1);
    return out;
  }

 private:
  void CountUp() {
    for (auto digit = number_.end() - 1;; --digit) {
      if (digit < number_.end() - digits_) {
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
  std::array<char, 20> number_{};  // the last row's number, right-aligned
  std::ptrdiff_t digits_ = 0;
};

}  // namespace ventrolis
