/*
 * Computes the free space of a block as the gaps between its children, each gap cut into aligned
 * CIDR blocks. ForEachGap walks the children once, so it needs them sorted by address and
 * disjoint, and AppendGap turns a gap into blocks. CountFree and FreeIndex work on such a list,
 * not on the tree: one counts and lists pieces of a given length, the other hands out blocks and
 * keeps the remainders.
 */
#include "address/plandoc/FreeSpace.h"

#include <algorithm>

#include "address/aggregate/Aggregate.h"

namespace ventrolis::plandoc {

namespace {

// The fewest blocks covering first..last of one family.
void AppendGap(bool v6, U128 first, U128 last, std::vector<Net>& out) {
  if (v6) {
    std::vector<Prefix6> blocks;
    AppendRangePrefixes(Range6{Address6(first), Address6(last)}, blocks);
    for (const Prefix6& p : blocks) out.push_back(NetOf(p));
    return;
  }
  std::vector<Prefix> blocks;
  AppendRangePrefixes(
      Range{Address(static_cast<std::uint32_t>(first.Low())), Address(static_cast<std::uint32_t>(last.Low()))}, blocks);
  for (const Prefix& p : blocks) out.push_back(NetOf(p));
}

// The gaps of block between its children, from..to included at most.
template <class OnGap>
void ForEachGap(const Block& block, U128 from, U128 to, OnGap gap) {
  U128 at = from;
  bool done = false;
  for (const Block& child : block.children) {
    if (child.net.Last() < from) continue;
    if (child.net.first > to) break;
    if (at < child.net.first) gap(at, child.net.first.SubOne());
    // Stops before at moves past this child: after a child ending at the last IPv6 address, AddOne
    // would wrap to 0 and the closing gap would be wrong.
    if (child.net.Last() >= to) {
      done = true;
      break;
    }
    at = child.net.Last().AddOne();
  }
  if (!done) gap(at, to);
}

}  // namespace

std::vector<Net> RangeBlocks(bool v6, U128 first, U128 last) {
  std::vector<Net> blocks;
  AppendGap(v6, first, last, blocks);
  return blocks;
}

std::vector<Net> FreeBlocks(const Block& block) { return FreeBlocksIn(block, block.net); }

std::vector<Net> FreeBlocksIn(const Block& block, const Net& net) {
  std::vector<Net> free;
  if (!block.net.Holds(net)) return free;
  ForEachGap(block, net.first, net.Last(), [&](U128 first, U128 last) { AppendGap(net.v6, first, last, free); });
  return free;
}

bool IsFree(const Block& block, const Net& net) {
  if (!block.net.Holds(net) || block.net == net) return false;
  const auto free = FreeBlocksIn(block, net);
  // With nothing of net taken, its one gap is net itself, which comes back as a single block.
  return free.size() == 1 && free.front() == net;
}

FreeCount CountFree(std::span<const Net> free, int length, std::size_t limit) {
  FreeCount result;
  for (const Net& block : free) {
    if (block.length > length) continue;
    const int bits = length - block.length;
    if (bits >= 128) {
      result.whole = true;
    } else {
      const U128 before = result.count;
      result.count = result.count + (U128(1) << bits);
      // A sum that wraps past 2^128 comes out smaller: two free /1 counted at /128 add 2^127 twice
      // and give 0.
      if (result.count < before) result.whole = true;
    }
    const Net piece = MakeNet(block.v6, block.first, length);
    const U128 step = piece.LastOffset().AddOne();
    const U128 lastPiece = block.Last() - piece.LastOffset();
    for (U128 at = block.first; result.first.size() < limit; at = at + step) {
      result.first.push_back(Net{block.v6, at, length});
      // Tested before the step, which could wrap to address 0 after the last piece.
      if (at == lastPiece) break;
    }
  }
  return result;
}

FreeIndex::FreeIndex(bool v6, std::span<const Net> free) : v6_(v6), bySize_(MaxPrefixLength6 + 1) {
  for (const Net& block : free) Add(block.first, block.HostBits());
}

std::optional<Net> FreeIndex::Take(int hostBits) {
  const int bits = v6_ ? MaxPrefixLength6 : MaxPrefixLength;
  for (int size = hostBits; size <= bits; ++size) {
    Heap& heap = bySize_[static_cast<std::size_t>(size)];
    if (heap.empty()) continue;
    const U128 first = heap.top();
    heap.pop();
    for (int rest = hostBits; rest < size; ++rest) Add(first + (U128(1) << rest), rest);
    return Net{v6_, first, bits - hostBits};
  }
  return std::nullopt;
}

int FreeIndex::LargestHostBits() const {
  for (int size = MaxPrefixLength6; size >= 0; --size)
    if (!bySize_[static_cast<std::size_t>(size)].empty()) return size;
  return -1;
}

}  // namespace ventrolis::plandoc
