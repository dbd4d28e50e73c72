// Free space, never stored: what a block's children leave of it, as the fewest
// CIDR blocks in address order; and the index of free blocks that allocation
// takes from, by size then address, so that a need costs no scan.
#pragma once

#include <cstddef>
#include <optional>
#include <queue>
#include <span>
#include <vector>

#include "address/plandoc/Document.h"

namespace ventrolis::plandoc {

// The free blocks of block (all of it when it has no child), maximal, in
// address order.
std::vector<Net> FreeBlocks(const Block& block);

// The fewest blocks covering first..last of one family, in address order.
std::vector<Net> RangeBlocks(bool v6, U128 first, U128 last);

// The free blocks of block that lie in net.
std::vector<Net> FreeBlocksIn(const Block& block, const Net& net);

// Whether net lies wholly in the free space of block (and is not the block).
bool IsFree(const Block& block, const Net& net);

// The free space counted in blocks of one length: blocks shorter than it are
// cut into blocks of that length, longer ones are left out.
struct FreeCount {
  U128 count;              // exact below 2^128
  bool whole = false;      // 2^128: the whole IPv6 space free at /128
  std::vector<Net> first;  // the first `limit` of them, in address order
};
FreeCount CountFree(std::span<const Net> free, int length, std::size_t limit);

// Free blocks by host bits, each size's lowest address first. Taking a block
// of 2^h addresses takes the smallest free block that holds it, at its lowest
// address, and gives the rest back as the blocks it splits into.
class FreeIndex {
 public:
  FreeIndex(bool v6, std::span<const Net> free);
  // The block placed, or empty when no free block is large enough.
  std::optional<Net> Take(int hostBits);
  // The host bits of the largest free block, -1 when none is left.
  int LargestHostBits() const;

 private:
  using Heap = std::priority_queue<U128, std::vector<U128>, std::greater<U128>>;
  void Add(U128 first, int hostBits) { bySize_[static_cast<std::size_t>(hostBits)].push(first); }
  bool v6_;
  std::vector<Heap> bySize_;
};

}  // namespace ventrolis::plandoc
