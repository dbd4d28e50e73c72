/*
 * Patches one child list in either of two ways. When each splice puts in as many blocks as it
 * takes out, the blocks are swapped in place and the same splices already describe the inverse.
 * Otherwise positions shift, so the list is rebuilt and fresh splices are written with positions
 * counted in the new list.
 */
#include "address/plandoc/Patch.h"

#include <iterator>
#include <utility>

namespace ventrolis::plandoc {

namespace {

bool KeepsLength(const Patch& patch) {
  for (const Splice& splice : patch.splices)
    if (splice.removed != splice.inserted.size()) return false;
  return true;
}

// Blocks swapped where they stand: an edit among 65,536 siblings moves one.
void SwapInPlace(std::vector<Block>& list, Patch& patch) {
  for (Splice& splice : patch.splices)
    for (std::size_t i = 0; i < splice.removed; ++i) {
      Block& taken = list[splice.at + i];
      // The children cross first, so that the swap of whole blocks then carries the subtree back
      // into the list.
      if (splice.adopt) std::swap(splice.inserted[i].children, taken.children);
      std::swap(taken, splice.inserted[i]);
    }
}

// The list rebuilt in one pass, each splice's blocks moved in and the ones it
// replaces moved out into its inverse.
void Rebuild(std::vector<Block>& list, Patch& patch) {
  std::size_t length = list.size();
  for (const Splice& splice : patch.splices) length = length + splice.inserted.size() - splice.removed;
  std::vector<Block> rebuilt;
  rebuilt.reserve(length);
  std::vector<Splice> inverse;
  inverse.reserve(patch.splices.size());
  const auto from = [&list](std::size_t i) {
    return std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(i));
  };
  std::size_t next = 0;
  for (Splice& splice : patch.splices) {
    rebuilt.insert(rebuilt.end(), from(next), from(splice.at));
    // Taken before the insertion, rebuilt.size() is where the new blocks start. With 2 blocks
    // replaced by 1 at 3, a splice at 7 is undone at 6.
    Splice undo{
        rebuilt.size(), splice.inserted.size(), {from(splice.at), from(splice.at + splice.removed)}, splice.adopt};
    if (splice.adopt) std::swap(splice.inserted.front().children, undo.inserted.front().children);
    rebuilt.insert(rebuilt.end(), std::make_move_iterator(splice.inserted.begin()),
                   std::make_move_iterator(splice.inserted.end()));
    next = splice.at + splice.removed;
    inverse.push_back(std::move(undo));
  }
  rebuilt.insert(rebuilt.end(), from(next), from(list.size()));
  list = std::move(rebuilt);
  patch.splices = std::move(inverse);
}

}  // namespace

void Apply(Document& document, Patch& patch) {
  std::vector<Block>& list = ChildrenAt(document, patch.parent);
  if (KeepsLength(patch))
    SwapInPlace(list, patch);
  else
    Rebuild(list, patch);
}

}  // namespace ventrolis::plandoc
