/*
 * Reads the class choice and prefix text of a calculator as one set of inputs, finds the button
 * for a choice, and marks a refused supernet prefix.
 */
#include "mainwindow/ClassChoice.h"

#include "mainwindow/Texts.h"

namespace ventrolis {

ClassInputs ClassButtons::Read() const {
  // Default holds unless another button is checked, so a group with none checked also reads as
  // Default. The prefix text goes along whatever the choice.
  ClassInputs inputs{ClassChoice::Default, Prefix->Text().toStdString()};
  if (ClassA->Checked()) inputs.choice = ClassChoice::ClassA;
  if (ClassB->Checked()) inputs.choice = ClassChoice::ClassB;
  if (ClassC->Checked()) inputs.choice = ClassChoice::ClassC;
  if (Supernet->Checked()) inputs.choice = ClassChoice::Supernet;
  return inputs;
}

TRadioButton* ClassButtons::Button(ClassChoice choice) const {
  switch (choice) {
    case ClassChoice::ClassA:
      return ClassA;
    case ClassChoice::ClassB:
      return ClassB;
    case ClassChoice::ClassC:
      return ClassC;
    case ClassChoice::Supernet:
      return Supernet;
    case ClassChoice::Default:
      break;
  }
  return Default;
}

void RejectSupernet(TEdit* field, bool& listReady) {
  field->SetText(Texts::Calculators::BadSupernet);
  SetHint(field, Texts::Calculators::BadSupernetHint);
  listReady = false;
}

}  // namespace ventrolis
