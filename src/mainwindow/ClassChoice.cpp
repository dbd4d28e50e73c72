/*
 * Translates between the class radio buttons and a ClassChoice value, and shows in a field why an
 * entry was refused. A refusal sets the field's text, its hint and the reason told together;
 * clearing it removes the last two and leaves the text.
 */
#include "mainwindow/ClassChoice.h"

#include "address/calc/ClassTable.h"
#include "mainwindow/FieldIO.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

ClassInputs ClassButtons::Read() const {
  // Default stands when none of the four buttons below is checked; the prefix text is passed on
  // whatever the choice.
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
  // Default leaves the switch by its break, so every path returns a button.
  return Default;
}

void ShowRefusal(TEdit* field, const QString& text, const QString& reason) {
  field->SetText(text);
  SetHint(field, reason);
  TellReason(field, reason);
}

void ClearRefusal(TEdit* field) {
  SetHint(field, {});
  TellReason(field, {});
}

QString WithAnswer(const QString& reason, std::optional<int> answeringRow) {
  if (!answeringRow) return reason;
  namespace T = Texts::Calculators;
  const ipclass& row = ClassRow(*answeringRow);
  // Rows after FirstSupernetRow are described by their NetBits, the others by their class name.
  return reason + (*answeringRow > FirstSupernetRow ? T::SupernetAnswer(row.NetBits) : T::ClassAnswer(QStr(row.Name)));
}

void RejectSupernet(TEdit* field, bool& listReady) {
  ShowRefusal(field, Texts::Calculators::BadSupernet, Texts::Calculators::BadSupernetHint);
  // Clears the caller's own flag, passed by reference.
  listReady = false;
}

}  // namespace ventrolis
