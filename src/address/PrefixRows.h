// Every block of one length inside a network, for either family: a row is
// computed from its number alone, so a list of 2^63 rows is written or shown
// without holding any of them.
#pragma once

#include <charconv>
#include <cstdint>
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

// Number (i + 1);block;first address;last address, then a line feed.
template <class A>
char* WritePrefixRowCsv(char* out, const PrefixRows<A>& rows, std::uint64_t i) {
  out = std::to_chars(out, out + 20, i + 1).ptr;
  *out++ = ';';
  const A first = rows.First(i);
  out = WritePrefix(out, *Family<A>::Prefix::Make(first, rows.Length()));
  *out++ = ';';
  out = WriteAddress(out, first);
  *out++ = ';';
  out = WriteAddress(out, rows.Last(i));
  *out++ = '\n';
  return out;
}

}  // namespace ventrolis
