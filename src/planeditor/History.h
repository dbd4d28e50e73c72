// A document and every change made to it in one session. A step is one or
// more patches (splitting several blocks at once is one step); undo applies
// a step's patches again, last first, which undoes them, and keeps the step
// for redo. Each patch weighs what its change touched, so no limit is needed.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "address/plandoc/Document.h"
#include "address/plandoc/Patch.h"

namespace ventrolis {

class TDocumentHistory {
 public:
  using Step = std::vector<plandoc::Patch>;

  explicit TDocumentHistory(plandoc::Document document = {}) : document_(std::move(document)) {}

  const plandoc::Document& Document() const { return document_; }

  // Told around each patch applied (a model takes its rows out and in).
  std::function<void(const plandoc::Patch&)> OnBeforePatch;
  std::function<void(const plandoc::Patch&)> OnAfterPatch;

  // A patch planned on the document as it is now, added to the step under
  // way; Commit makes that step one undo, Revert takes it back whole.
  void Apply(plandoc::Patch patch);
  void Commit();
  void Revert();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The step as applied: its patches now tell what they put in place.
  const Step& Undo();
  const Step& Redo();

  // The document is as it was when last saved (or opened).
  bool Modified() const { return savedAt_ != undo_.size(); }
  void MarkSaved() { savedAt_ = undo_.size(); }
  // A document never saved: modified whatever is undone.
  void MarkUnsaved() { savedAt_ = Unreachable; }

 private:
  static constexpr std::size_t Unreachable = static_cast<std::size_t>(-1);
  void Run(plandoc::Patch& patch);
  // Applies a step's patches, the last first when backwards.
  void Replay(Step& step, bool backwards);

  plandoc::Document document_;
  Step open_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  std::size_t savedAt_ = 0;
};

}  // namespace ventrolis
