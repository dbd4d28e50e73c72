// The editor's two questions that one line of text cannot ask: the needs to
// allocate with the plan's options, and the values a join keeps.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <optional>
#include <vector>

#include "address/plandoc/Operations.h"

namespace ventrolis {

// « Allouer »: needs typed as on the Plan tab, one a line, with the options
// of the block's family.
class TAllocateDialog : public QDialog {
  Q_OBJECT
 public:
  TAllocateDialog(const plandoc::Net& into, QWidget* parent);
  // The needs, or none after the warning that selects the wrong line.
  std::optional<plandoc::Needs> ReadNeeds();

 private:
  bool v6_;
  QPlainTextEdit* needs_;
  QCheckBox* inputOrder_;
  QCheckBox* margin_ = nullptr;
  QSpinBox* marginPercent_ = nullptr;
  QCheckBox* links31_ = nullptr;
  QCheckBox* nibbles_ = nullptr;
};

// « Fusionner »: each differing value a choice among the blocks' values, the
// notes joined if the user wants; a fixed block's values kept by default.
class TJoinDialog : public QDialog {
  Q_OBJECT
 public:
  TJoinDialog(const plandoc::Net& cover, const std::vector<plandoc::DifferingField>& differences,
              std::optional<plandoc::Net> fixed, QWidget* parent);
  plandoc::JoinChoice Choice() const;

 private:
  struct FieldChoice {
    plandoc::Field field;
    QComboBox* box;
  };
  std::vector<FieldChoice> choices_;
  QCheckBox* joinNotes_ = nullptr;
  std::optional<plandoc::Net> fixed_;
};

}  // namespace ventrolis
