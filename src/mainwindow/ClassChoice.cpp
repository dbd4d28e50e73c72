// The class choice both calculators share: the address's own class, a forced
// class, or a supernet prefix.
#include "mainwindow/MainForm.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

ClassInputs TMainForm::ReadClassChoice(const ClassButtons& choice) {
  ClassInputs inputs{ClassChoice::Default, Str(choice.Prefix->Text())};
  if (choice.ClassA->Checked()) inputs.choice = ClassChoice::ClassA;
  if (choice.ClassB->Checked()) inputs.choice = ClassChoice::ClassB;
  if (choice.ClassC->Checked()) inputs.choice = ClassChoice::ClassC;
  if (choice.Supernet->Checked()) inputs.choice = ClassChoice::Supernet;
  return inputs;
}

void TMainForm::RejectSupernet(TEdit* field, bool& listReady) {
  field->SetText(Texts::Calculators::BadSupernet);
  SetHint(field, Texts::Calculators::BadSupernetHint);
  listReady = false;
}

TMainForm::ClassButtons TMainForm::MaskTabClasses() const {
  return {RBDefault, RBClassA, RBClassB, RBClassC, RBSupernet, MESupernet};
}

TMainForm::ClassButtons TMainForm::SubnetTabClasses() const { return {RBD2, RBA2, RBB2, RBC2, RBS2, MES2}; }

}  // namespace ventrolis
