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
// Re-entrancy: switching a radio button on runs its click handler at once, as
// a user click does, so the push of a class choice starts the receiving tab's
// own check and calculation with propagation, from the values it held. Its
// push is dropped (PushOnce): pushed back, it would rewrite the tab the user
// acted on with the answer to that other question. The push under way goes on
// to write the rest and runs the receiving tab's calculation again, with the
// values it was sent. Every value is read from its tab when it is pushed,
// after whatever an earlier step of the same push changed.
#include <QScopedValueRollback>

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

void TMainForm::PushOnce(const std::function<void()>& push) {
  if (pushing_) return;
  const QScopedValueRollback<bool> pushing(pushing_, true);
  push();
}

void TMainForm::PropagateFromMaskCalc() {
  PushOnce([this] {
    subnetTab_->ReceiveAddress(maskTab_->AddressTexts());
    subnetTab_->ReceiveMask(maskTab_->MaskTexts());
    CopyClassChoice(*maskTab_, *subnetTab_);
    subnetTab_->ReceiveSupernetPrefix(maskTab_->SupernetPrefix());
    subnetTab_->CalculateSubnet(MaskSource::Octets, false);
    convertTab_->ReceiveAddress(maskTab_->AddressTexts());
    convertTab_->ConvertFromDecimal(false);
    convertTab_->ReceiveMask(Padded(maskTab_->MaskTexts()));
    convertTab_->ConvertMaskFromDotted(false);
  });
}

void TMainForm::PropagateFromSubnetCalc() {
  PushOnce([this] {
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
  });
}

void TMainForm::PropagateFromAddressConverter() {
  PushOnce([this] {
    maskTab_->ReceiveAddress(convertTab_->AddressTexts());
    maskTab_->CalculateMask(false);
    subnetTab_->ReceiveAddress(convertTab_->AddressTexts());
    subnetTab_->CalculateSubnet(MaskSource::Octets, false);
  });
}

// The mask goes to the subnet tab as the user wrote it (the four octets or the
// prefix); the counts that tab then shows drive the mask tab.
void TMainForm::PropagateFromMaskConverter(MaskSource source) {
  PushOnce([this, source] {
    if (source == MaskSource::Prefix)
      subnetTab_->ReceivePrefix(convertTab_->PrefixShown());
    else
      subnetTab_->ReceiveMask(convertTab_->MaskTexts());
    subnetTab_->CalculateSubnet(source, false);
    maskTab_->ReceiveCount(subnetTab_->LastHostCount(), subnetTab_->LastSubnetCount());
    maskTab_->CalculateMask(false);
  });
}

}  // namespace ventrolis
