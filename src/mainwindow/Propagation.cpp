// How one calculation keeps the whole window describing one address: a
// calculation run with propagation writes its values into the other tabs and
// runs their calculations, always without propagation, so one user action
// pushes once. One function per source:
//
//   CalculateMask          -> subnet tab, address and mask converters
//   CalculateSubnet        -> mask tab (address, class, prefix, count),
//                             converters, bit roles, plan tab's network
//   ConvertFrom{Decimal,Hex,Binary} -> both calculators' addresses
//   ConvertMaskFrom{Dotted,Bits}    -> subnet tab's mask, mask tab's count
//
// Re-entrancy: switching a radio button on runs its click handler at once,
// as a user click does, so a push of the class choice can start a full
// calculation of the receiving tab with propagation, which pushes back before
// the pushing code goes on. The nesting ends because everything a push runs
// has propagation off. The one rule it needs: no push rewrites the count list
// whose own change started the chain, so what the user types stays what they
// typed (CalculateForTypedCount, PushCountToMaskCalc).
#include <QScopedValueRollback>

#include "mainwindow/MainForm.h"
#include "mainwindow/PlanTab.h"

namespace ventrolis {

void TMainForm::PropagateFromMaskCalc() {
  CopyTexts(MaskAddressFields(), SubnetAddressFields());
  const auto maskOctets = MaskResultOctets();
  const OctetFields subnetMask = SubnetMaskFields();
  for (std::size_t i = 0; i < maskOctets.size(); ++i) subnetMask[i]->SetText(maskOctets[i]->Text());
  // May calculate the subnet tab with propagation, which brings back the
  // prefix MES2 held; the copy below then writes that same prefix.
  CopyClassChoice(MaskTabClasses(), SubnetTabClasses());
  MES2->SetText(MESupernet->Text());
  CalculateSubnet(MaskSource::Octets, false);
  CopyTexts(MaskAddressFields(), ConverterAddressFields());
  ConvertFromDecimal(false);
  const OctetFields converterMask = ConverterMaskFields();
  for (std::size_t i = 0; i < maskOctets.size(); ++i)
    converterMask[i]->SetText(QStr(PadTo3(Str(maskOctets[i]->Text()))));
  ConvertMaskFromDotted(false);
}

void TMainForm::PropagateFromSubnetCalc() {
  CopyTexts(SubnetAddressFields(), MaskAddressFields());
  CopyClassChoice(SubnetTabClasses(), MaskTabClasses());
  MESupernet->SetText(MES2->Text());
  PushCountToMaskCalc(ENU->Text(), ENS->Text());
  CalculateMask(false);
  CopyTexts(SubnetAddressFields(), ConverterAddressFields());
  ConvertFromDecimal(false);
  const OctetFields converterMask = ConverterMaskFields();
  const OctetFields subnetMask = SubnetMaskFields();
  for (std::size_t i = 0; i < subnetMask.size(); ++i)
    converterMask[i]->SetText(QStr(PadTo3(Str(subnetMask[i]->Text()))));
  ConvertMaskFromDotted(false);
  ShowBitRoles(FillBitRoles(MaskCalcChosenRow, MaskLength(MaskCalcMask)));
  PushToPlanTab();
}

void TMainForm::PropagateFromAddressConverter() {
  CopyTexts(ConverterAddressFields(), MaskAddressFields());
  CalculateMask(false);
  CopyTexts(ConverterAddressFields(), SubnetAddressFields());
  CalculateSubnet(MaskSource::Octets, false);
}

// The mask goes to the subnet tab as the user wrote it (the four octets or the
// prefix); the counts that tab then shows drive the mask tab.
void TMainForm::PropagateFromMaskConverter(MaskSource source) {
  if (source == MaskSource::Prefix)
    MEIMN->SetText(MESMCN->Text());
  else
    CopyTexts(ConverterMaskFields(), SubnetMaskFields());
  CalculateSubnet(source, false);
  PushCountToMaskCalc(HostCountText, SubnetCountText);
  CalculateMask(false);
}

// Each calculation of the subnet calculator with propagation: its subnet is
// the network the plan carves.
void TMainForm::PushToPlanTab() {
  std::array<std::uint8_t, 4> octets{};
  const std::array<TEdit*, 4> subnet{ENA1, ENA2, ENA3, ENA4};
  for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<std::uint8_t>(subnet[i]->Text().toInt());
  planTab_->ReceiveNetwork(Address(octets[0], octets[1], octets[2], octets[3]), MEIMN->Text());
}

// Each button of one calculator that is on switches on its counterpart in the
// other, in the order A, B, C, own class, supernet; the radio group switches
// the others off.
void TMainForm::CopyClassChoice(const ClassButtons& from, const ClassButtons& to) {
  for (TRadioButton* ClassButtons::*button : {&ClassButtons::ClassA, &ClassButtons::ClassB, &ClassButtons::ClassC,
                                              &ClassButtons::Default, &ClassButtons::Supernet})
    if ((from.*button)->Checked()) (to.*button)->SetChecked(true);
}

// A change of a count list runs the mask calculator's check and calculation
// with propagation. A push that comes back into the mask tab leaves that list
// as typed; the mask tab's last calculation then used the typed count with
// what the push brought (a supernet prefix), while the subnet tab kept the
// mask pushed first. One more calculation, which finds both class choices
// alike and so nothing to come back, brings every tab to the typed count.
void TMainForm::CalculateForTypedCount(TComboBox* list) {
  const QScopedValueRollback<TComboBox*> typing(countBeingTyped_, list);
  countPushSkipped_ = false;
  ME1Exit();
  if (countPushSkipped_) ME1Exit();
}

// A count of the subnet calculator goes to the list the mask calculator reads
// (CountKind), the other list emptied; written from code, it starts no
// change handler.
void TMainForm::PushCountToMaskCalc(const QString& hosts, const QString& subnets) {
  const auto write = [this](TComboBox* list, const QString& text) {
    if (list == countBeingTyped_)
      countPushSkipped_ = countPushSkipped_ || list->Text() != text;
    else
      list->SetText(text);
  };
  const bool toHosts = CountKind == RequestKind::Hosts;
  write(toHosts ? CBSubnet : CBHost, {});
  write(toHosts ? CBHost : CBSubnet, toHosts ? hosts : subnets);
}

}  // namespace ventrolis
