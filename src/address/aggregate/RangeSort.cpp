#include "address/aggregate/RangeSort.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "address/value/Family.h"

namespace ventrolis {

namespace {

constexpr int DigitBits = 11;
constexpr std::size_t Buckets = std::size_t{1} << DigitBits;
// Digit d of a sort key, least significant first. A 128-bit key is cut into
// digits within each half, so that a half every entry shares (the zero host
// half of /64 networks) is skipped whole, and no digit straddles the halves.
constexpr int DigitsPerHalf = (64 + DigitBits - 1) / DigitBits;
constexpr int DigitCount(std::uint32_t) { return (32 + DigitBits - 1) / DigitBits; }
constexpr int DigitCount(U128) { return 2 * DigitsPerHalf; }
std::size_t Digit(std::uint32_t v, int d) { return (v >> (DigitBits * d)) & (Buckets - 1); }
std::size_t Digit(U128 v, int d) {
  return (d < DigitsPerHalf ? v.Low() >> (DigitBits * d) : v.High() >> (DigitBits * (d - DigitsPerHalf))) &
         (Buckets - 1);
}

// The bits where the values differ: a digit outside them is every entry's.
template <class R>
auto VaryingBits(std::span<const R> entries) {
  auto all = entries.front().first.Value(), any = all;
  for (const R& r : entries) {
    all = all & r.first.Value();
    any = any | r.first.Value();
  }
  return all ^ any;
}

// 11 bits a pass; a digit every entry shares costs no pass (the zero host
// bits of networks, the common top of a list) and is not even counted.
template <class R>
void RadixSortByFirst(std::span<R> entries, std::vector<R>& scratch) {
  using Value = typename Family<decltype(R{}.first)>::Value;
  constexpr int Digits = DigitCount(Value{});
  const Value varying = VaryingBits(std::span<const R>(entries));
  int digits[Digits];
  int used = 0;
  for (int d = 0; d < Digits; ++d)
    if (Digit(varying, d) != 0) digits[used++] = d;
  std::vector<std::array<std::size_t, Buckets>> counts(used);
  for (const R& r : entries) {
    const auto value = r.first.Value();
    for (int u = 0; u < used; ++u) ++counts[u][Digit(value, digits[u])];
  }
  if (scratch.size() < entries.size()) scratch.resize(entries.size());
  std::span<R> from = entries;
  std::span<R> to(scratch.data(), entries.size());
  for (int u = 0; u < used; ++u) {
    std::size_t sum = 0;
    for (auto& s : counts[u]) sum += std::exchange(s, sum);
    for (const R& r : from) to[counts[u][Digit(r.first.Value(), digits[u])]++] = r;
    std::swap(from, to);
  }
  if (from.data() != entries.data()) std::copy(from.begin(), from.end(), entries.begin());
}

template <class R>
void SortEntries(std::span<R> entries, std::vector<R>& scratch) {
  // Below this the scratch and the counting cost more than a comparison sort.
  constexpr std::size_t RadixFrom = 4096;
  if (entries.size() < RadixFrom) {
    std::stable_sort(entries.begin(), entries.end(), [](const R& a, const R& b) { return a.first < b.first; });
  } else {
    RadixSortByFirst(entries, scratch);
  }
}

}  // namespace

void SortByFirst(std::span<Range> entries, std::vector<Range>& scratch) { SortEntries(entries, scratch); }
void SortByFirst(std::span<Range6> entries, std::vector<Range6>& scratch) { SortEntries(entries, scratch); }

}  // namespace ventrolis
