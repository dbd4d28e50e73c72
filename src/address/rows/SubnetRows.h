// The IPv4 list: a class network's blocks of one mask length, with what the
// list shows beyond each block's first and last address: the class network it
// splits and the range of host addresses. Its texts are written by hand into
// a fixed buffer, so producing a row allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "address/rows/PrefixRows.h"
#include "address/value/Ip.h"

namespace ventrolis {

// The longest texts a row writes: its number, and "first - last".
inline constexpr std::size_t HostRangeMaxLength = 2 * DottedMaxLength + 3;
inline constexpr std::size_t RowNumberMaxLength = CountMaxLength;

// Writes "first - last", or " - " alone when there is no host range.
char* WriteHostRange(char* out, bool hasHostRange, std::uint32_t first, std::uint32_t last);

// The four texts of one row, valid as long as the object lives.
class SubnetRowTexts {
 public:
  std::string_view Number() const { return Text(0); }
  std::string_view Subnet() const { return Text(1); }
  std::string_view Hosts() const { return Text(2); }
  std::string_view Broadcast() const { return Text(3); }

 private:
  friend class SubnetRows;
  std::string_view Text(int k) const {
    return {buffer_.data() + begin_[k], static_cast<std::size_t>(begin_[k + 1] - begin_[k])};
  }
  std::array<char, RowNumberMaxLength + 2 * DottedMaxLength + HostRangeMaxLength> buffer_;
  std::array<std::uint8_t, 5> begin_{};
};

class SubnetRows {
 public:
  // No rows.
  SubnetRows() = default;
  // The class network of address (its netBits leading bits) split into
  // subnets of maskLength bits; 0 <= netBits <= maskLength <= 32. The whole
  // space in /32s, 2^32 subnets, is no list: it has no rows.
  SubnetRows(std::uint32_t address, int netBits, int maskLength);
  // A calculator's kept result: its address, mask and ClassTable row.
  static SubnetRows OfResult(Address address, Address mask, int classRow);

  // The blocks, numbered from 0.
  const PrefixRows<Address>& Blocks() const { return blocks_; }
  std::uint64_t Count() const { return blocks_.Count(); }
  std::uint32_t ClassNetwork() const { return blocks_.Network().Network().Value(); }
  int NetBits() const { return blocks_.NetworkLength(); }
  int MaskLength() const { return blocks_.Length(); }
  // The subnets have at least two host addresses (mask of /30 or less).
  bool HasHostRange() const { return blocks_.HostBits() >= 2; }

  // Row i counts from 0; i < Count().
  std::uint32_t Subnet(std::uint64_t i) const { return blocks_.First(i).Value(); }
  std::uint32_t Broadcast(std::uint64_t i) const { return blocks_.Last(i).Value(); }
  std::uint32_t FirstHost(std::uint64_t i) const { return Subnet(i) | 1u; }
  std::uint32_t LastHost(std::uint64_t i) const { return Broadcast(i) & ~1u; }

  bool Contains(std::uint32_t address) const { return blocks_.Contains(Address(address)); }
  // The row of the subnet holding address; Contains(address) must hold.
  std::uint64_t RowOf(std::uint32_t address) const { return blocks_.RowOf(Address(address)); }

  // "#" (i + 1), subnet address, host range text, broadcast address.
  SubnetRowTexts Row(std::uint64_t i) const;

 private:
  PrefixRows<Address> blocks_;
};

}  // namespace ventrolis
