/*
 * Builds a 64-bit interface identifier by shifting in the MAC's bytes around a fixed `fffe`, then
 * flips one bit of that result for the modified form; also writes a MAC as text.
 */
#include "address/facts/Eui64.h"

namespace ventrolis {

std::uint64_t Eui64WithoutFlip(const MacAddress& mac) {
  std::uint64_t id = 0;
  for (int i = 0; i < 3; ++i) id = id << 8 | mac[static_cast<std::size_t>(i)];
  id = id << 16 | 0xFFFE;
  for (int i = 3; i < 6; ++i) id = id << 8 | mac[static_cast<std::size_t>(i)];
  return id;
}

std::uint64_t Eui64InterfaceId(const MacAddress& mac) {
  // The first MAC byte fills bits 56 to 63. XOR flips the bit both ways: 00 becomes 02, and 02
  // becomes 00.
  return Eui64WithoutFlip(mac) ^ (std::uint64_t{UniversalLocalBit} << 56);
}

std::string MacText(const MacAddress& mac) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < mac.size(); ++i) {
    if (i > 0) text += ':';
    text += Digits[mac[i] >> 4];
    text += Digits[mac[i] & 0xF];
  }
  return text;
}

}  // namespace ventrolis
