// The class choice both calculators share: the address's own class, a forced
// class, or a supernet prefix.
#include "mainwindow/Texts.h"
#include "mainwindow/UnitMainForm.h"

namespace ventrolis {

std::optional<int> TMainForm::ChooseClassRow(const ClassChoice& choice, int defaultRow) const {
  if (choice.ClassA->Checked()) return 1;
  if (choice.ClassB->Checked()) return 2;
  if (choice.ClassC->Checked()) return 3;
  if (choice.Default->Checked()) return defaultRow;
  if (choice.Supernet->Checked()) {
    // The class table has no row past the supernet /31, and a prefix field
    // without digits names none: both are refused as a bad supernet.
    const auto prefix = ReadPrefix(choice.Prefix);
    if (!prefix || *prefix < 0 || *prefix > 31) return std::nullopt;
    return *prefix + FirstSupernetRow;
  }
  return ClassIndex;
}

void TMainForm::RejectSupernet(TEdit* field, bool& listReady) {
  field->SetText(Texts::Calculators::BadSupernet);
  SetHint(field, Texts::Calculators::BadSupernetHint);
  listReady = false;
}

TMainForm::ClassChoice TMainForm::MaskTabClasses() const {
  return {RBDefault, RBClassA, RBClassB, RBClassC, RBSupernet, MESupernet};
}

TMainForm::ClassChoice TMainForm::SubnetTabClasses() const { return {RBD2, RBA2, RBB2, RBC2, RBS2, MES2}; }

}  // namespace ventrolis
