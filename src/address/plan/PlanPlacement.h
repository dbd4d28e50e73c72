// The placement both plans share, over block sizes written as bit counts: a
// block of b bits holds 2^b units (addresses for IPv4, /64 subnets for IPv6).
// Offsets count units from the network's start; their type holds the largest
// network's size (2^32 addresses, 2^64 subnets) and any sum of blocks, so
// nothing wraps before the fit is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

namespace ventrolis::placement {

// Sorts order by key, stably, in one counting pass: key(i) < buckets.
template <class Key>
void CountingPass(std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& scratch, std::size_t buckets,
                  Key key) {
  std::vector<std::size_t> start(buckets + 1);
  for (const std::uint32_t i : order) ++start[key(i) + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  for (const std::uint32_t i : order) scratch[start[key(i)]++] = i;
  order.swap(scratch);
}

// The needs in placing order: as given, or by block bits, most first, then by
// what each asked, most first, then as given. Stable radix passes, the bytes of
// asked that are not all zero then the block's bits, keep it linear.
template <class Asked>
std::vector<std::uint32_t> PlacingOrder(std::span<const Asked> asked, std::span<const std::uint8_t> bits, int maxBits,
                                        bool inputOrder) {
  std::vector<std::uint32_t> order(asked.size());
  std::iota(order.begin(), order.end(), 0u);
  if (inputOrder || asked.empty()) return order;
  std::vector<std::uint32_t> scratch(asked.size());
  Asked most = 0;
  for (const Asked a : asked) most |= a;
  for (int shift = 0; shift < 8 * int(sizeof(Asked)) && (most >> shift) != 0; shift += 8)
    CountingPass(order, scratch, 256, [&](std::uint32_t i) { return 255 - ((asked[i] >> shift) & 255); });
  const auto top = static_cast<std::size_t>(maxBits);
  CountingPass(order, scratch, top + 1, [&](std::uint32_t i) { return top - bits[i]; });
  return order;
}

// The first offset from at on a boundary of size, a power of two.
template <class Offset>
Offset AlignUp(Offset at, Offset size) {
  const Offset low = size - Offset(1);
  return (at + low) & ~low;
}

// The units from the network's start to the last block's end, gaps included:
// the sum of the blocks when they are sorted.
template <class Offset>
Offset Span(std::span<const std::uint32_t> order, std::span<const std::uint8_t> bits) {
  Offset span(0);
  for (const std::uint32_t i : order) span = AlignUp(span, Offset(1) << bits[i]) + (Offset(1) << bits[i]);
  return span;
}

// Each block at the first offset on its own boundary after the previous one:
// place(i, start) in order, and gap(from, to) for the units skipped before a
// block and those left after the last, to size. The blocks fit (Span <= size).
template <class Offset, class Need, class OnBlock, class OnGap>
void PlaceBlocks(std::span<const Need> needs, std::span<const std::uint32_t> order, std::span<const std::uint8_t> bits,
                 Offset size, OnBlock place, OnGap gap) {
  // Sorted, the needs are read out of order: asking for the ones a little
  // ahead hides most of the wait for memory.
  constexpr std::size_t PrefetchDistance = 16;
  Offset at(0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k + PrefetchDistance < order.size()) __builtin_prefetch(&needs[order[k + PrefetchDistance]]);
    const std::uint32_t i = order[k];
    const Offset blockSize = Offset(1) << bits[i];
    const Offset start = AlignUp(at, blockSize);
    if (at < start) gap(at, start);
    place(i, start);
    at = start + blockSize;
  }
  if (at < size) gap(at, size);
}

}  // namespace ventrolis::placement
