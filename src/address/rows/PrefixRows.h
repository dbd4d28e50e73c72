// Every block of one length inside a network, for either family: a row is
// computed from its number alone, so a list of 2^63 rows is written or shown
// without holding any of them.
#pragma once

#include <cstdint>

#include "address/value/Family.h"

namespace ventrolis {

// The most rows a list holds: 2^63, numbered from 1 on 64 bits.
inline constexpr int MaxRowBits = 63;

template <class A>
class PrefixRows {
 public:
  using Value = typename Family<A>::Value;
  using Prefix = typename Family<A>::Prefix;

  // No rows, as if of blocks of the family's width.
  PrefixRows() = default;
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
  // Bits of an address below the row's number: the block's size is 2^HostBits().
  int HostBits() const { return hostBits_; }

  bool Contains(A address) const { return count_ != 0 && Network().Contains(address); }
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
  Value network_{};
  Value hostMask_{};
  int length_ = Family<A>::Bits;
  int hostBits_ = 0;
  int netLength_ = 0;
  std::uint64_t count_ = 0;

  // Below 2^63 once shifted: the low half holds it whole.
  static std::uint64_t Low64(std::uint32_t value) { return value; }
  static std::uint64_t Low64(U128 value) { return value.Low(); }
};

}  // namespace ventrolis
