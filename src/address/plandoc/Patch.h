// A change to a document told by what it replaces: within the children of one
// block (or among the roots), runs of blocks swapped for others. Applying a
// patch swaps them and leaves in the patch what it took out, so that applying
// it again gives the document back: one patch is both the change and its
// undoing, and it weighs what the change touched, not the whole document.
#pragma once

#include <cstddef>
#include <vector>

#include "address/plandoc/Document.h"

namespace ventrolis::plandoc {

struct Splice {
  std::size_t at = 0;       // in the list as it is before the patch
  std::size_t removed = 0;  // blocks taken out from at
  std::vector<Block> inserted;
  // One block for one: the block put in takes the children of the one taken
  // out, so that a value's edit moves a subtree rather than copies it.
  bool adopt = false;
};

struct Patch {
  BlockPath parent;             // the block whose children change; empty: the roots
  std::vector<Splice> splices;  // by at, none overlapping another
  std::vector<Net> made;        // what the change made, for the caller to show
};

// Applies the patch and turns it into its inverse. Linear in the length of
// the list changed, whatever the size of the document.
void Apply(Document& document, Patch& patch);

}  // namespace ventrolis::plandoc
