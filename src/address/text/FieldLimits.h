// The values each input field accepts, in one place: the checks, the
// calculations and the tests read them here. Bounds are inclusive.
#pragma once

#include <cstdint>
#include <limits>

namespace ventrolis {

struct Limits {
  std::int32_t Low;
  std::int32_t High;
  constexpr bool Contains(std::int64_t value) const { return value >= Low && value <= High; }
  constexpr bool operator==(const Limits&) const = default;
};

struct FieldLimitTable {
  // Every octet of an address; the middle octets of a mask.
  Limits Octet;
  // A mask's first octet, which may not be 0.
  Limits FirstMaskOctet;
  // The subnet calculator's last mask octet and the mask converter's check of
  // it: 255 there would leave no host.
  Limits LastMaskOctet;
  // The supernet prefix the calculators' checks accept.
  Limits SupernetPrefix;
  // A supernet prefix that names a row of the class table (/0 names the
  // second reserved row); the calculations refuse any other.
  Limits ClassRowPrefix;
  // The subnet calculator's mask given as a prefix.
  Limits SubnetPrefix;
  // The mask converter's prefix: its check stops short of /32, while its
  // conversion takes /32.
  Limits MaskConverterPrefixCheck;
  Limits MaskConverterPrefix;
  // A required count as typed: any 32-bit integer; the class row caps it.
  Limits Count;
};

inline constexpr FieldLimitTable FieldLimits{
    .Octet = {0, 255},
    .FirstMaskOctet = {1, 255},
    .LastMaskOctet = {0, 254},
    .SupernetPrefix = {8, 31},
    .ClassRowPrefix = {0, 31},
    .SubnetPrefix = {8, 31},
    .MaskConverterPrefixCheck = {1, 31},
    .MaskConverterPrefix = {1, 32},
    .Count = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
};

}  // namespace ventrolis
