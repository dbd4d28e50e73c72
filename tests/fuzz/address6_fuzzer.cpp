// libFuzzer target over the IPv6 texts: any address written and read back is
// itself, the written form is canonical (reading it and writing again gives
// the same text), the parsers read what glibc's inet_pton reads, and the
// exact counts agree with one another. Nothing may crash, throw or loop.
#include <arpa/inet.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "address/facts/Facts6.h"
#include "address/value/Ip6.h"

using namespace ventrolis;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::uint64_t ReadHalf(const std::uint8_t*& data, std::size_t& size) {
  std::uint64_t half = 0;
  for (int i = 0; i < 8 && size > 0; ++i, ++data, --size) half = half << 8 | *data;
  return half;
}

std::string Written(Address6 a) {
  char buffer[Address6MaxLength];
  return std::string(buffer, WriteAddress(buffer, a));
}

// glibc writes RFC 5952's form too, but for ::/96, which it writes with a
// dotted tail (the deprecated IPv4-compatible form).
bool WrittenAsGlibc(Address6 a, const std::string& written) {
  if (a.Value().High() == 0 && a.Value().Low() >> 32 == 0 && a.Group(6) != 0) return true;
  unsigned char bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(a.Group(i / 2) >> (i % 2 == 0 ? 8 : 0));
  char text[INET6_ADDRSTRLEN];
  return written == inet_ntop(AF_INET6, bytes, text, sizeof text);
}

void CheckValue(Address6 a, int length) {
  const std::string canonical = Written(a);
  const auto parsed = ParseAddress6(canonical);
  Require(parsed && *parsed == a && Written(*parsed) == canonical);
  Require(WrittenAsGlibc(a, canonical));
  char expanded[Address6MaxLength];
  const auto fromExpanded = ParseAddress6(std::string(expanded, WriteExpanded(expanded, a)));
  Require(fromExpanded && *fromExpanded == a);

  const Prefix6 prefix = *Prefix6::Make(a, length);
  const auto readPrefix = ParsePrefix6(ToString(prefix));
  Require(readPrefix && *readPrefix == prefix);
  Require(prefix.Contains(a) && prefix.Contains(prefix.Last()) && prefix.Network() <= a && a <= prefix.Last());
  AddressFacts({prefix, {}});

  const U128 value = a.Value();
  char digits[Count128MaxLength], successor[Count128MaxLength];
  const std::string next(successor, WriteSuccessor(successor, value));
  if (value != U128::Max()) Require(next == std::string(digits, WriteDecimal(digits, value.AddOne())));
  const int k = length;
  if (k < 128) Require(PowerOfTwoText(k) == std::string(digits, WriteDecimal(digits, U128(1) << k)));
}

// Our dotted tail reads leading zeros as decimal, as the IPv4 parser does;
// glibc refuses them. That is the one form the two read differently.
bool DottedTailHasLeadingZero(const std::string& text) {
  const std::size_t colon = text.rfind(':');
  const std::string tail = colon == std::string::npos ? text : text.substr(colon + 1);
  for (std::size_t i = 0; i + 1 < tail.size(); ++i) {
    const bool starts = i == 0 || tail[i - 1] == '.';
    if (starts && tail[i] == '0' && tail[i + 1] >= '0' && tail[i + 1] <= '9') return true;
  }
  return false;
}

void CheckText(const std::string& text) {
  const auto zoned = ParseZonedPrefix6(text);
  Require(zoned.Reason().empty() == static_cast<bool>(zoned));
  if (zoned) {
    const std::string canonical = Written(zoned->prefix.Addr());
    Require(Written(*ParseAddress6(canonical)) == canonical && WrittenAsGlibc(zoned->prefix.Addr(), canonical));
    AddressFacts(*zoned);
  }
  const auto address = ParseAddress6(text);
  Require(address.Reason().empty() == static_cast<bool>(address));
  // A zone index is ours to take and ignore; glibc reads the address before it.
  const std::string bare = address ? text.substr(0, text.find('%')) : text;
  if (bare.find('\0') == std::string::npos) {
    unsigned char bytes[16];
    const bool glibc = inet_pton(AF_INET6, bare.c_str(), bytes) == 1;
    Require(glibc == static_cast<bool>(address) || (address && DottedTailHasLeadingZero(bare)));
    if (glibc) {
      std::uint64_t high = 0, low = 0;
      for (int i = 0; i < 8; ++i) {
        high = high << 8 | bytes[i];
        low = low << 8 | bytes[i + 8];
      }
      Require(*address == Address6(high, low));
    }
  }
  if (const auto range = ParseRange6(text)) Require(range->first <= range->last);
  // Every reader but the zoned one ignores the zone: the same values.
  if (const auto network = ParseNetwork6(text)) Require(zoned && *network == zoned->prefix);
  ParsePrefix6(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::uint64_t high = ReadHalf(data, size);
  const std::uint64_t low = ReadHalf(data, size);
  const int length = size > 0 ? *data % 129 : 0;
  CheckValue(Address6(high, low), length);
  CheckText(text);
  return 0;
}
