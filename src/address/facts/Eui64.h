// The modified EUI-64 interface identifier a host makes from its MAC address
// (RFC 4291 appendix A), for a /64 of stateless autoconfiguration.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ventrolis {

// A MAC address, its first byte first, as it is written.
using MacAddress = std::array<std::uint8_t, 6>;

// The universal/local bit of a MAC's first byte.
inline constexpr std::uint8_t UniversalLocalBit = 0x02;

// The MAC's three first bytes, `ff:fe`, its three last, with the
// universal/local bit of the first byte flipped: 00:11:22:33:44:55 gives
// 0211:22ff:fe33:4455.
std::uint64_t Eui64InterfaceId(const MacAddress& mac);
// The same without the flip: what the identifier would be if the bit were
// kept as the MAC has it.
std::uint64_t Eui64WithoutFlip(const MacAddress& mac);

// Six pairs of lower-case hexadecimal digits joined by `:`.
std::string MacText(const MacAddress& mac);

}  // namespace ventrolis
