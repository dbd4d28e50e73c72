#include "address/aggregate/RangeUnion.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "address/aggregate/RangeSort.h"

namespace ventrolis {

namespace {

template <class R>
using List = detail::RunList<R>;

// Ranges taken in order of first address, folded into maximal runs: a range
// that starts at most one past the run goes on with it. A run that reaches the
// top address swallows every later range, so last + 1 is never taken there.
template <class R, class Emit>
class RunFolder {
 public:
  explicit RunFolder(Emit emit) : emit_(std::move(emit)) {}
  void Take(const R& range) {
    if (started_ && (run_.last.Value() == ~Value{} || range.first.Value() <= run_.last.Value() + Value(1))) {
      if (run_.last < range.last) run_.last = range.last;
      return;
    }
    if (started_) emit_(run_);
    run_ = range;
    started_ = true;
  }
  void Finish() {
    if (started_) emit_(run_);
    started_ = false;
  }

 private:
  using Value = typename RangeUnion<R>::Value;
  Emit emit_;
  R run_{};
  bool started_ = false;
};

template <class R, class Emit>
RunFolder<R, Emit> FolderOf(Emit emit) {
  return RunFolder<R, Emit>(std::move(emit));
}

// A list read from its first run; handBack(block), when given, takes each
// block once the reading has passed it.
template <class R>
class ListReader {
 public:
  explicit ListReader(const List<R>& list, std::function<void(std::size_t)> handBack = {})
      : list_(list), left_(list.size), handBack_(std::move(handBack)) {
    if (left_ > 0) StartBlock();
  }
  bool Done() const { return left_ == 0; }
  const R& Head() const { return *at_; }
  void Next() {
    --left_;
    if (++at_ != end_) return;
    if (handBack_) handBack_(block_);
    if (left_ == 0) return;
    ++block_;
    StartBlock();
  }

 private:
  void StartBlock() {
    at_ = list_.blocks[block_].get();
    end_ = at_ + std::min(List<R>::BlockRuns, left_);
  }
  const List<R>& list_;
  std::size_t left_;
  std::size_t block_ = 0;
  const R* at_ = nullptr;
  const R* end_ = nullptr;
  std::function<void(std::size_t)> handBack_;
};

// Runs appended to a list, each block taken from newBlock().
template <class R, class NewBlock>
class ListWriter {
 public:
  ListWriter(List<R>& list, NewBlock newBlock) : list_(list), newBlock_(std::move(newBlock)) {}
  void Push(const R& run) {
    if (at_ == end_) {
      list_.blocks.push_back(newBlock_());
      at_ = list_.blocks.back().get();
      end_ = at_ + List<R>::BlockRuns;
    }
    *at_++ = run;
    ++list_.size;
  }

 private:
  List<R>& list_;
  R* at_ = nullptr;
  R* end_ = nullptr;
  NewBlock newBlock_;
};

template <class R, class NewBlock>
ListWriter<R, NewBlock> WriterOf(List<R>& list, NewBlock newBlock) {
  return ListWriter<R, NewBlock>(list, std::move(newBlock));
}

// A tournament's key: a list's next first address, and whether the list is
// read whole, which sorts after the address. Compared without a branch: which
// list comes next is a coin toss for the processor's guesses.
std::uint64_t TournamentKey(std::uint32_t first, bool over) { return std::uint64_t{first} << 1 | over; }
bool Before(std::uint64_t a, std::uint64_t b) { return a < b; }
// b where mask is all ones, a where it is zero: a mask, not a choice, which a
// compiler would make a branch of.
std::uint64_t Pick(std::uint64_t mask, std::uint64_t a, std::uint64_t b) { return a ^ ((a ^ b) & mask); }
struct Key6 {
  std::uint64_t high, low, over;
};
Key6 TournamentKey(U128 first, bool over) { return {first.High(), first.Low(), over}; }
// The borrow out of the subtraction a - b of the keys as 129-bit numbers,
// word by word: only sums and comparisons, which compilers keep off branches.
bool Before(const Key6& a, const Key6& b) {
  const std::uint64_t overBorrow = a.over < b.over;
  const std::uint64_t lowBorrow = (a.low < b.low) | (a.low - b.low < overBorrow);
  return (a.high < b.high) | (a.high - b.high < lowBorrow);
}
Key6 Pick(std::uint64_t mask, const Key6& a, const Key6& b) {
  return {Pick(mask, a.high, b.high), Pick(mask, a.low, b.low), Pick(mask, a.over, b.over)};
}

// The runs of several lists in order of first address, through a tournament
// of the lists' next runs whose every match keeps its loser: the next run
// taken from a list plays only the losers on its way up, one comparison a
// level. A list read whole plays on with a key after every other.
template <class R>
class ListTournament {
 public:
  using HandBack = std::function<void(List<R>& list, std::size_t block)>;
  // handBack, when given, takes each block of a list once its runs are taken.
  ListTournament(const std::vector<List<R>*>& lists, const HandBack& handBack) {
    while (leaves_ < lists.size()) leaves_ *= 2;
    readers_.reserve(lists.size());
    for (List<R>* list : lists) {
      readers_.emplace_back(*list, handBack ? [list, handBack](std::size_t block) { handBack(*list, block); }
                                            : std::function<void(std::size_t)>());
    }
    keys_.resize(leaves_, TournamentKey(~Value{}, true));
    for (std::size_t leaf = 0; leaf < readers_.size(); ++leaf) keys_[leaf] = KeyOf(leaf);
    losers_.resize(leaves_);
    std::vector<std::size_t> winners(2 * leaves_);
    for (std::size_t leaf = 0; leaf < leaves_; ++leaf) winners[leaves_ + leaf] = leaf;
    for (std::size_t node = leaves_ - 1; node >= 1; --node) {
      std::size_t winner = winners[2 * node], loser = winners[2 * node + 1];
      if (Before(keys_[loser], keys_[winner])) std::swap(winner, loser);
      winners[node] = winner;
      losers_[node] = loser;
    }
    winner_ = winners[1];
  }
  bool Done() const { return winner_ >= readers_.size() || readers_[winner_].Done(); }
  const R& Head() const { return readers_[winner_].Head(); }
  // The winner's key goes up with it rather than being read again at each
  // match: a run's matches follow one another, and a read would lengthen
  // each of them.
  void Next() {
    std::size_t winner = winner_;
    readers_[winner].Next();
    auto key = keys_[winner] = KeyOf(winner);
    for (std::size_t node = (leaves_ + winner) / 2; node >= 1; node /= 2) {
      const std::size_t other = losers_[node];
      const auto otherKey = keys_[other];
      const std::uint64_t lost = 0 - static_cast<std::uint64_t>(Before(otherKey, key));
      losers_[node] = Pick(lost, other, winner);
      winner = Pick(lost, winner, other);
      key = Pick(lost, key, otherKey);
    }
    winner_ = winner;
  }

 private:
  using Value = typename RangeUnion<R>::Value;
  auto KeyOf(std::size_t leaf) const {
    return readers_[leaf].Done() ? TournamentKey(~Value{}, true)
                                 : TournamentKey(readers_[leaf].Head().first.Value(), false);
  }
  std::size_t leaves_ = 1;
  std::vector<ListReader<R>> readers_;
  std::vector<decltype(TournamentKey(Value{}, false))> keys_;  // each leaf's next first address
  std::vector<std::size_t> losers_;                            // the loser of each match, from 1
  std::size_t winner_ = 0;
};

// Folded chunks merged at once: a run is copied once for that many chunks.
constexpr std::size_t FreshLists = 16;

// A block at a multiple of its size, as the system gives a large page: twice
// its size mapped, and the parts before and after it given back, so that it
// takes no more address space than its own (a limit such as `ulimit -v`
// counts that).
void* MapBlock() {
  constexpr std::size_t Mapped = 2 * detail::BlockBytes;
  void* const mapped = mmap(nullptr, Mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t block = (start + detail::BlockBytes - 1) & ~(detail::BlockBytes - 1);
  if (block > start) munmap(mapped, block - start);
  if (const std::uintptr_t after = block + detail::BlockBytes; after < start + Mapped)
    munmap(reinterpret_cast<void*>(after), start + Mapped - after);
  // Only advice: refused, the block is held in small pages.
  madvise(reinterpret_cast<void*>(block), detail::BlockBytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(block);
}

// A mapped block goes back to the system with its own size.
struct UnmapBlock {
  void operator()(void* block) const { munmap(block, detail::BlockBytes); }
};

// Blocks kept for the next lists: enough for a merge's inputs and output to
// trade blocks without asking the system, few enough to be no memory of note.
constexpr std::size_t SpareBlocks = 2;

}  // namespace

template <class R>
RangeUnion<R>::RangeUnion(std::size_t chunk) : chunk_(chunk) {}

template <class R>
RangeUnion<R>::~RangeUnion() = default;

template <class R>
RangeUnion<R>::RangeUnion(RangeUnion&&) noexcept = default;

template <class R>
RangeUnion<R>& RangeUnion<R>::operator=(RangeUnion&&) noexcept = default;

template <class R>
void RangeUnion<R>::Add(const RangeUnion& other) {
  for (const R& range : other.pending_) {
    pending_.push_back(range);
    if (pending_.size() >= chunk_) Fold();
  }
  // Waiting with the folded chunks, they are read with the rest and merged
  // only with a dozen others, not copied at once into a longer list.
  for (const std::vector<List>* lists : {&other.merged_, &other.fresh_})
    for (const List& list : *lists) PushFresh(list);
  entries_ += other.entries_;
}

template <class R>
void RangeUnion<R>::Fold() {
  if (pending_.empty()) return;
  SortByFirst(pending_, scratch_);
  List list;
  auto writer = WriterOf(list, [this] { return TakeBlock(); });
  auto folder = FolderOf<R>([&](const R& run) { writer.Push(run); });
  for (const R& range : pending_) folder.Take(range);
  folder.Finish();
  TrimLastBlock(list);
  pending_.clear();
  PushFresh(std::move(list));
}

template <class R>
void RangeUnion<R>::Compact() {
  Fold();
  if (const std::vector<List*> all = AllLists(); all.size() > 1) {
    List one = Merge(all);
    fresh_.clear();
    merged_.clear();
    merged_.push_back(std::move(one));
  }
  // The union may be kept long after its reading: its room goes with it.
  std::vector<R>().swap(pending_);
  std::vector<R>().swap(scratch_);
  spare_.clear();
}

// The runs go out in batches: one call for thousands of them.
constexpr std::size_t BatchRuns = 4096;

template <class R>
void RangeUnion<R>::ForEachRun(const std::function<void(std::span<const R> runs)>& visit) {
  Fold();
  std::vector<R> batch;
  batch.reserve(BatchRuns);
  auto folder = FolderOf<R>([&](const R& run) {
    batch.push_back(run);
    if (batch.size() < BatchRuns) return;
    visit(batch);
    batch.clear();
  });
  for (ListTournament<R> runs(AllLists(), {}); !runs.Done(); runs.Next()) folder.Take(runs.Head());
  folder.Finish();
  if (!batch.empty()) visit(batch);
}

template <class R>
void RangeUnion<R>::PushFresh(List list) {
  fresh_.push_back(std::move(list));
  if (fresh_.size() < FreshLists) return;
  std::vector<List*> all;
  for (List& waiting : fresh_) all.push_back(&waiting);
  List merged = Merge(all);
  fresh_.clear();
  PushMerged(std::move(merged));
}

// Merged while a list is no more than twice as long as the next: the lists'
// lengths then halve from the first, and each run is merged again only once
// the runs merged with it have doubled.
template <class R>
void RangeUnion<R>::PushMerged(List list) {
  merged_.push_back(std::move(list));
  while (merged_.size() >= 2 && merged_[merged_.size() - 2].size <= 2 * merged_.back().size) {
    List merged = Merge({&merged_[merged_.size() - 2], &merged_.back()});
    merged_.pop_back();
    merged_.back() = std::move(merged);
  }
}

template <class R>
typename RangeUnion<R>::List RangeUnion<R>::Merge(const std::vector<List*>& lists) {
  List out;
  auto writer = WriterOf(out, [this] { return TakeBlock(); });
  auto folder = FolderOf<R>([&](const R& run) { writer.Push(run); });
  ListTournament<R> runs(lists, [this](List& list, std::size_t block) { GiveBlock(std::move(list.blocks[block])); });
  for (; !runs.Done(); runs.Next()) folder.Take(runs.Head());
  folder.Finish();
  TrimLastBlock(out);
  for (List* list : lists) *list = {};
  return out;
}

// A list's last block, filled in part, is copied into memory of its own
// length: lists never grow once made, and a chunk folded into a few runs then
// holds their room, not a large page's.
template <class R>
void RangeUnion<R>::TrimLastBlock(List& list) {
  const std::size_t used = list.size % List::BlockRuns;
  if (used == 0) return;
  detail::Block<R> trimmed(new R[used]);
  std::copy_n(list.blocks.back().get(), used, trimmed.get());
  GiveBlock(std::exchange(list.blocks.back(), std::move(trimmed)));
}

template <class R>
std::vector<typename RangeUnion<R>::List*> RangeUnion<R>::AllLists() {
  std::vector<List*> all;
  for (List& list : merged_) all.push_back(&list);
  for (List& list : fresh_) all.push_back(&list);
  return all;
}

template <class R>
detail::Block<R> RangeUnion<R>::TakeBlock() {
  if (!spare_.empty()) {
    detail::Block<R> block = std::move(spare_.back());
    spare_.pop_back();
    return block;
  }
  return detail::Block<R>(static_cast<R*>(MapBlock()), UnmapBlock());
}

template <class R>
void RangeUnion<R>::GiveBlock(detail::Block<R> block) {
  if (block.use_count() == 1 && std::get_deleter<UnmapBlock>(block) && spare_.size() < SpareBlocks)
    spare_.push_back(std::move(block));
}

template class RangeUnion<Range>;
template class RangeUnion<Range6>;

}  // namespace ventrolis
