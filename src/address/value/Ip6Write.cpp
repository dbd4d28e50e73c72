// The IPv6 writers, by hand into the caller's buffer as the IPv4 ones are, so
// that a list of 2^63 rows can write each without allocating.
#include <algorithm>
#include <array>
#include <bit>

#include "address/value/Ip.h"
#include "address/value/Ip6Text.h"

namespace ventrolis {

// The caller's room for the longest text covers the bytes past a short group,
// which the next one overwrites.
char* WriteGroup(char* out, std::uint16_t group) {
  const std::uint32_t text = GroupText(group);
  for (int k = 0; k < 4; ++k) out[k] = static_cast<char>(text >> (8 * k));
  return out + GroupTextLength(group);
}

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

using Groups = std::array<std::uint16_t, 8>;

// The eight groups taken from the halves at once: a list writes millions.
Groups GroupsOf(Address6 address) {
  Groups groups;
  for (int i = 0; i < 4; ++i) {
    groups[i] = static_cast<std::uint16_t>(address.Value().High() >> (48 - 16 * i));
    groups[i + 4] = static_cast<std::uint16_t>(address.Value().Low() >> (48 - 16 * i));
  }
  return groups;
}

struct ZeroRun {
  int first = 0;
  int length = 0;
};

// For each set of zero groups (bit i for group i), its longest run, the first
// of equal ones; shorter than two groups it is not elided.
constexpr std::array<ZeroRun, 256> MakeZeroRuns() {
  std::array<ZeroRun, 256> runs{};
  for (unsigned zeros = 0; zeros < 256; ++zeros) {
    ZeroRun best, current;
    for (int i = 0; i < 8; ++i) {
      if ((zeros >> i & 1u) == 0) {
        current.length = 0;
        continue;
      }
      if (current.length++ == 0) current.first = i;
      if (current.length > best.length) best = current;
    }
    runs[zeros] = best.length >= 2 ? best : ZeroRun{};
  }
  return runs;
}

constexpr std::array<ZeroRun, 256> ZeroRuns = MakeZeroRuns();

ZeroRun LongestZeroRun(const Groups& groups) {
  unsigned zeros = 0;
  for (int i = 0; i < 8; ++i) zeros |= static_cast<unsigned>(groups[i] == 0) << i;
  return ZeroRuns[zeros];
}

// Groups from..to - 1 joined by `:`.
char* WriteGroups(char* out, const Groups& groups, int from, int to) {
  for (int i = from; i < to; ++i) {
    *out = ':';
    out = WriteGroup(out + (i > from ? 1 : 0), groups[i]);
  }
  return out;
}

// ::ffff:0:0/96, the only block RFC 5952 writes with its IPv4 tail.
bool IsMapped(Address6 address) { return address.Value().High() == 0 && address.Value().Low() >> 32 == 0xffff; }

// A number from 0 to 2^129 - 1 as five 32-bit limbs, most significant first,
// cut into base 10^9 chunks: the room 2^128 needs and no more.
using Limbs = std::array<std::uint64_t, 5>;

char* WriteLimbs(char* out, Limbs limbs) {
  constexpr std::uint64_t Chunk = 1'000'000'000;
  std::array<char, 45> digits;
  auto p = digits.end();
  do {
    std::uint64_t remainder = 0;
    for (std::uint64_t& limb : limbs) {
      const std::uint64_t current = remainder << 32 | limb;
      limb = current / Chunk;
      remainder = current % Chunk;
    }
    for (int i = 0; i < 9; ++i, remainder /= 10) *--p = static_cast<char>('0' + remainder % 10);
  } while (std::any_of(limbs.begin(), limbs.end(), [](std::uint64_t limb) { return limb != 0; }));
  while (p + 1 != digits.end() && *p == '0') ++p;
  return std::copy(p, digits.end(), out);
}

Limbs LimbsOf(U128 value) {
  const std::uint64_t low32 = 0xFFFF'FFFFu;
  return {0, value.High() >> 32, value.High() & low32, value.Low() >> 32, value.Low() & low32};
}

}  // namespace

char* WriteAddress(char* out, Address6 address) {
  if (IsMapped(address)) {
    out = std::copy_n("::ffff:", 7, out);
    return WriteAddress(out, Address(address.Low32()));
  }
  const Groups groups = GroupsOf(address);
  const ZeroRun run = LongestZeroRun(groups);
  if (run.length == 0) return WriteGroups(out, groups, 0, 8);
  out = std::copy_n("::", 2, WriteGroups(out, groups, 0, run.first));
  return WriteGroups(out, groups, run.first + run.length, 8);
}

int GroupTextOffset(Address6 address, int group) {
  if (IsMapped(address)) return -1;
  const Groups groups = GroupsOf(address);
  const ZeroRun run = LongestZeroRun(groups);
  char text[Address6MaxLength];
  // The group starts where the text before it ends, past its colon.
  const auto after = [&](const char* end, int from) { return static_cast<int>(end - text) + (group > from ? 1 : 0); };
  if (run.length == 0 || group < run.first) return after(WriteGroups(text, groups, 0, group), 0);
  if (group < run.first + run.length) return -1;
  char* const tail = std::copy_n("::", 2, WriteGroups(text, groups, 0, run.first));
  const int from = run.first + run.length;
  return after(WriteGroups(tail, groups, from, group), from);
}

char* WriteExpanded(char* out, Address6 address) {
  for (int i = 0; i < 8; ++i) {
    if (i > 0) *out++ = ':';
    for (int shift = 12; shift >= 0; shift -= 4) *out++ = HexDigits[address.Group(i) >> shift & 0xFu];
  }
  return out;
}

char* WritePrefix(char* out, const Prefix6& prefix) {
  out = WriteAddress(out, prefix.Addr());
  *out++ = '/';
  return WriteCount(out, static_cast<std::uint64_t>(prefix.Length()));
}

char* WriteDecimal(char* out, U128 value) { return WriteLimbs(out, LimbsOf(value)); }

char* WriteSuccessor(char* out, U128 value) {
  Limbs limbs = LimbsOf(value);
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
    *limb = (*limb + 1) & 0xFFFF'FFFFu;
    if (*limb != 0) break;
  }
  return WriteLimbs(out, limbs);
}

char* WritePowerOfTwo(char* out, int k) { return WriteSuccessor(out, ~U128::MaskOfLength(MaxPrefixLength6 - k)); }

std::string ToString(Address6 address) {
  char buffer[Address6MaxLength];
  return std::string(buffer, WriteAddress(buffer, address));
}

std::string FileNameText(Address6 address) {
  std::string text = ToString(address);
  std::ranges::replace(text, ':', '_');
  return text;
}

std::string ToString(const Prefix6& prefix) {
  char buffer[Prefix6MaxLength];
  return std::string(buffer, WritePrefix(buffer, prefix));
}

std::string GivenAddressText(const ZonedPrefix6& given) {
  std::string text = ToString(given.prefix.Addr());
  return given.zone.empty() ? text : text + '%' + given.zone;
}

std::string PowerOfTwoText(int k) {
  char buffer[Count128MaxLength];
  return std::string(buffer, WritePowerOfTwo(buffer, k));
}

std::string GroupDigits(std::string_view digits) {
  if (digits.size() <= 4) return std::string(digits);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += "\u202F";
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace ventrolis
