/*
 * Plays patches on the document and moves whole steps between the undo and redo lists. Apply adds
 * to the open step, Commit closes it, Revert plays it backwards. Running a patch turns it into its
 * own reverse, so it is run where it is stored, never on a copy.
 */
#include "planeditor/History.h"

namespace ventrolis {

void TDocumentHistory::Run(plandoc::Patch& patch) {
  if (OnBeforePatch) OnBeforePatch(patch);
  plandoc::Apply(document_, patch);
  if (OnAfterPatch) OnAfterPatch(patch);
}

void TDocumentHistory::Replay(Step& step, bool backwards) {
  if (backwards)
    for (auto patch = step.rbegin(); patch != step.rend(); ++patch) Run(*patch);
  else
    for (plandoc::Patch& patch : step) Run(patch);
}

void TDocumentHistory::Apply(plandoc::Patch patch) {
  open_.push_back(std::move(patch));
  Run(open_.back());
}

void TDocumentHistory::Commit() {
  if (open_.empty()) return;
  // The saved state was among the undone ones: no undo reaches it now.
  if (savedAt_ != Unreachable && savedAt_ > undo_.size()) savedAt_ = Unreachable;
  redo_.clear();
  undo_.push_back(std::move(open_));
  open_.clear();
}

void TDocumentHistory::Revert() {
  Replay(open_, true);
  open_.clear();
}

// CanUndo must hold first, since back() of an empty list is undefined; Redo needs CanRedo
// likewise.
const TDocumentHistory::Step& TDocumentHistory::Undo() {
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  Replay(redo_.back(), true);
  return redo_.back();
}

const TDocumentHistory::Step& TDocumentHistory::Redo() {
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  Replay(undo_.back(), false);
  return undo_.back();
}

}  // namespace ventrolis
