// Every subnet of a class network split by a mask, as plain 32-bit integers:
// a row is computed from its index alone, and its texts are written by hand
// into a fixed buffer, so producing a row allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "address/calc/ClassTable.h"
#include "address/value/Ip.h"

namespace ventrolis {

// The longest texts a row writes: its number, and "first - last".
inline constexpr std::size_t HostRangeMaxLength = 2 * DottedMaxLength + 3;
inline constexpr std::size_t RowNumberMaxLength = 10;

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
  // subnets of maskLength bits; 0 <= netBits <= maskLength <= 32, and at most
  // 2^31 subnets (maskLength - netBits <= 31).
  SubnetRows(std::uint32_t address, int netBits, int maskLength);
  // A calculator's kept result: its address, mask and ClassTable row.
  static SubnetRows OfResult(Address address, Address mask, int classRow);

  std::uint32_t Count() const { return count_; }
  std::uint32_t ClassNetwork() const { return network_; }
  int NetBits() const { return netBits_; }
  int MaskLength() const { return 32 - hostBits_; }
  // The subnets have at least two host addresses (mask of /30 or less).
  bool HasHostRange() const { return hostBits_ >= 2; }

  // Row i counts from 0; i < Count(). Shifted on 64 bits: the whole space
  // split into one /0 shifts by 32.
  std::uint32_t Subnet(std::uint32_t i) const {
    return network_ | static_cast<std::uint32_t>(std::uint64_t{i} << hostBits_);
  }
  std::uint32_t Broadcast(std::uint32_t i) const { return Subnet(i) | hostMask_; }
  std::uint32_t FirstHost(std::uint32_t i) const { return Subnet(i) | 1u; }
  std::uint32_t LastHost(std::uint32_t i) const { return Broadcast(i) & ~1u; }

  bool Contains(std::uint32_t address) const { return count_ != 0 && (address & classMask_) == network_; }
  // The row of the subnet holding address; Contains(address) must hold.
  std::uint32_t RowOf(std::uint32_t address) const {
    return static_cast<std::uint32_t>(std::uint64_t{address - network_} >> hostBits_);
  }

  // "#" (i + 1), subnet address, host range text, broadcast address.
  SubnetRowTexts Row(std::uint32_t i) const;

 private:
  std::uint32_t network_ = 0;
  std::uint32_t classMask_ = 0;
  std::uint32_t hostMask_ = 0;
  std::uint32_t count_ = 0;
  int netBits_ = 0;
  int hostBits_ = 0;
};

}  // namespace ventrolis
