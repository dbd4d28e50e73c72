// The union of one family's ranges, folded as they are added: they gather in a
// chunk of bounded size, which is sorted and folded into a list of disjoint
// runs; a few such lists wait to be merged at once, and the merged lists are
// merged again as they grow, each kept more than twice as long as the next.
// The memory held follows the union's runs, not the count of entries added:
// twenty million copies of one address take the room of one run and a chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "address/value/Family.h"

namespace ventrolis {

namespace detail {

// Runs in address order, held in blocks of equal size: a merge hands its
// inputs' blocks back as it reads past them, so that the lists merged and
// their merged copy are never held whole at once. A block once written never
// changes: a union added to another lends it its blocks.
// A block's memory, 2 MB aligned so that the system may give it as one large
// page: a million IPv6 runs then fault 16 times, not 8,192.
template <class R>
using Block = std::shared_ptr<R[]>;
inline constexpr std::size_t BlockBytes = std::size_t{2} << 20;

template <class R>
struct RunList {
  static constexpr std::size_t BlockRuns = BlockBytes / sizeof(R);
  std::vector<Block<R>> blocks;  // blocks[i] holds runs i * BlockRuns onwards
  std::size_t size = 0;
};

}  // namespace detail

template <class R>
class RangeUnion {
 public:
  using Value = typename Family<decltype(R{}.first)>::Value;
  // Entries gathered before they are sorted and folded; tests make it small.
  static constexpr std::size_t DefaultChunk = (std::size_t{4} << 20) / sizeof(R);

  RangeUnion() : RangeUnion(DefaultChunk) {}
  explicit RangeUnion(std::size_t chunk);
  ~RangeUnion();
  RangeUnion(RangeUnion&&) noexcept;
  RangeUnion& operator=(RangeUnion&&) noexcept;

  void Add(const R& range) {
    // The chunk's room taken at once: grown by doubling, it would be copied.
    if (pending_.empty()) pending_.reserve(chunk_);
    pending_.push_back(range);
    ++entries_;
    if (pending_.size() >= chunk_) Fold();
  }
  // Every entry of other, counted as its own; its runs are shared, not copied.
  void Add(const RangeUnion& other);
  // The entries added, repeats and overlaps included.
  std::uint64_t Entries() const { return entries_; }
  bool Empty() const { return entries_ == 0; }
  // Sorts and folds the entries added since the last fold: ForEachRun then
  // asks for no more than a few bytes.
  void Fold();
  // Merges all that is held into one list of runs and lets the chunk's room
  // go: a union kept once read holds its runs alone.
  void Compact();
  // Hands the maximal runs of the union to visit in address order, a batch at
  // a time; no run touches the next. Folds first.
  void ForEachRun(const std::function<void(std::span<const R> runs)>& visit);

 private:
  using List = detail::RunList<R>;
  void PushFresh(List list);
  void PushMerged(List list);
  // The lists' runs folded into one; their blocks are handed back as read.
  List Merge(const std::vector<List*>& lists);
  std::vector<List*> AllLists();
  detail::Block<R> TakeBlock();
  // Kept for the next lists unless another union still reads it, or it is a
  // list's last block, cut to its length.
  void GiveBlock(detail::Block<R> block);
  void TrimLastBlock(List& list);

  std::size_t chunk_;
  std::vector<R> pending_;               // added since the last fold, in the order added
  std::vector<R> scratch_;               // the sort's room, kept between folds
  std::vector<List> fresh_;              // folded chunks, waiting to be merged together
  std::vector<List> merged_;             // each list more than twice as long as the next
  std::vector<detail::Block<R>> spare_;  // blocks handed back, one or two kept for the next lists
  std::uint64_t entries_ = 0;
};

extern template class RangeUnion<Range>;
extern template class RangeUnion<Range6>;

}  // namespace ventrolis
