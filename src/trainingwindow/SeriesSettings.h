// The settings a series is made from, as the training window shows them:
// the kinds, the level, the count, the seed and the teacher's conventions,
// kept in the program's settings from one run to the next.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QSpinBox>
#include <optional>

#include "address/training/Kinds.h"
#include "forms/Controls.h"

namespace ventrolis {

class TSeriesSettings {
 public:
  // Builds its controls in the group; onChange runs after each change the
  // user makes, once it is kept.
  explicit TSeriesSettings(QGroupBox* group);

  // The spec the controls give, the seed drawn when none is typed; empty
  // after a warning that focuses the control at fault.
  std::optional<training::SeriesSpec> Read() const;
  QWidget* FirstControl() const { return Kinds; }

  QListWidget* Kinds;
  QComboBox* Level;
  QSpinBox* Count;
  QLineEdit* Seed;
  QCheckBox *NoSubnetZero, *Links31, *InputOrder;
  TButton* NewSeries;

 private:
  void Restore();
  void Keep() const;
  QObject handlerContext_;
};

}  // namespace ventrolis
