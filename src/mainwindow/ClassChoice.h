// What the two calculator tabs share: the class choice (the address's own
// class, a forced class, or a supernet prefix), what each keeps of its last
// accepted result for the subnet list, and what the window does for them.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "address/calc/Calculators.h"
#include "address/value/Ip.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"

namespace ventrolis {

// A calculation's subnets as the list shows them, and whether it may.
struct ListedResult {
  Address address, mask;
  int classRow = 0;
  bool listReady = false;
};

// The window's part in a calculator's work: the push of a calculation run
// with propagation into the other tabs, and the list window.
struct CalculatorHooks {
  std::function<void()> push;
  std::function<void(const ListedResult&)> showList;
};

// The five class choices of one calculator and its supernet prefix field.
struct ClassButtons {
  TRadioButton* Default;
  TRadioButton* ClassA;
  TRadioButton* ClassB;
  TRadioButton* ClassC;
  TRadioButton* Supernet;
  TMaskEdit* Prefix;

  ClassInputs Read() const;
  TRadioButton* Button(ClassChoice choice) const;
};

// A refusal in a result field: its short text, and its reason as the field's
// hint and as told to the status bar and a screen reader (TellReason).
void ShowRefusal(TEdit* field, const QString& text, const QString& reason);
// No refusal in the field: no hint, no reason told.
void ClearRefusal(TEdit* field);
// A refusal's reason, then what choosing the row that answers would do.
QString WithAnswer(const QString& reason, std::optional<int> answeringRow);

// A refused supernet prefix: the short text in field, the reason in its hint,
// and no list.
void RejectSupernet(TEdit* field, bool& listReady);

}  // namespace ventrolis
