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
// typed (TMaskCalcTab::ReceiveCount). Every value is read from its tab when
// it is pushed, after whatever an earlier push of the same function changed.
#include "address/text/NumberText.h"
#include "mainwindow/ConvertTab.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MaskCalcTab.h"
#include "mainwindow/PlanTab.h"
#include "mainwindow/SubnetCalcTab.h"

namespace ventrolis {

namespace {

// Each button of one calculator that is on switches on its counterpart in the
// other, in the order A, B, C, own class, supernet; the radio group switches
// the others off.
template <class From, class To>
void CopyClassChoice(const From& from, To& to) {
  for (const ClassChoice choice :
       {ClassChoice::ClassA, ClassChoice::ClassB, ClassChoice::ClassC, ClassChoice::Default, ClassChoice::Supernet})
    if (from.ClassChosen(choice)) to.ReceiveClassChoice(choice);
}

// The converter's mask fields show every octet on three characters.
OctetTexts Padded(OctetTexts octets) {
  for (std::string& octet : octets) octet = PadTo3(octet);
  return octets;
}

}  // namespace

void TMainForm::PropagateFromMaskCalc() {
  subnetTab_->ReceiveAddress(maskTab_->AddressTexts());
  subnetTab_->ReceiveMask(maskTab_->MaskTexts());
  // May calculate the subnet tab with propagation, which brings back the
  // prefix MES2 held; the copy below then writes that same prefix.
  CopyClassChoice(*maskTab_, *subnetTab_);
  subnetTab_->ReceiveSupernetPrefix(maskTab_->SupernetPrefix());
  subnetTab_->CalculateSubnet(MaskSource::Octets, false);
  convertTab_->ReceiveAddress(maskTab_->AddressTexts());
  convertTab_->ConvertFromDecimal(false);
  convertTab_->ReceiveMask(Padded(maskTab_->MaskTexts()));
  convertTab_->ConvertMaskFromDotted(false);
}

void TMainForm::PropagateFromSubnetCalc() {
  maskTab_->ReceiveAddress(subnetTab_->AddressTexts());
  CopyClassChoice(*subnetTab_, *maskTab_);
  maskTab_->ReceiveSupernetPrefix(subnetTab_->SupernetPrefix());
  maskTab_->ReceiveCount(subnetTab_->HostsShown(), subnetTab_->SubnetsShown());
  maskTab_->CalculateMask(false);
  convertTab_->ReceiveAddress(subnetTab_->AddressTexts());
  convertTab_->ConvertFromDecimal(false);
  convertTab_->ReceiveMask(Padded(subnetTab_->MaskTexts()));
  convertTab_->ConvertMaskFromDotted(false);
  maskTab_->RedrawBitRoles();
  planTab_->ReceiveNetwork(subnetTab_->SubnetShown(), subnetTab_->PrefixShown());
}

void TMainForm::PropagateFromAddressConverter() {
  maskTab_->ReceiveAddress(convertTab_->AddressTexts());
  maskTab_->CalculateMask(false);
  subnetTab_->ReceiveAddress(convertTab_->AddressTexts());
  subnetTab_->CalculateSubnet(MaskSource::Octets, false);
}

// The mask goes to the subnet tab as the user wrote it (the four octets or the
// prefix); the counts that tab then shows drive the mask tab.
void TMainForm::PropagateFromMaskConverter(MaskSource source) {
  if (source == MaskSource::Prefix)
    subnetTab_->ReceivePrefix(convertTab_->PrefixShown());
  else
    subnetTab_->ReceiveMask(convertTab_->MaskTexts());
  subnetTab_->CalculateSubnet(source, false);
  maskTab_->ReceiveCount(subnetTab_->LastHostCount(), subnetTab_->LastSubnetCount());
  maskTab_->CalculateMask(false);
}

}  // namespace ventrolis
