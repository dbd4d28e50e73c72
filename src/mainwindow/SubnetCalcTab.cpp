// The subnet calculator tab: from an address and a mask, the subnet and
// broadcast addresses, the counts and the host's number in its subnet.
#include "forms/Dialogs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

void TMainForm::ConnectSubnetTab() {
  // MEIP1Exit serves MEIP1Exit..MEIP4Exit, MEIM1Exit..MEIM4Exit and MES2Exit.
  for (TMaskEdit* field : {MEIP1, MEIP2, MEIP3, MEIP4, MEIM1, MEIM2, MEIM3, MEIM4, MES2})
    field->OnExit = {handlerContext_, [this] { MEIP1Exit(); }};
  MEIMN->OnExit = {handlerContext_, [this] { MEIMNExit(); }};
  // RBD2Click serves RBD2Click, RBA2Click, RBB2Click and RBC2Click.
  for (TRadioButton* radio : {RBD2, RBA2, RBB2, RBC2}) radio->OnClick = {handlerContext_, [this] { RBD2Click(); }};
  RBS2->OnClick = {handlerContext_, [this] { RBS2Click(); }};
  BCalculateNetwork->OnClick = {handlerContext_, [this] { BCalculateNetworkClick(); }};
  BListNetwork->OnClick = {handlerContext_, [this] { BListNetworkClick(); }};
  BExplainNetwork->OnClick = {handlerContext_, [this] { BExplainNetworkClick(); }};
  Button3->OnClick = {handlerContext_, [this] { Button1Click(); }};
}

void TMainForm::ClearSubnetCalcResults() {
  for (TEdit* field : {ENA1, ENA2, ENA3, ENA4, EBA1, EBA2, EBA3, EBA4, EHO, ENU, ENS}) field->SetText({});
  SetHint(ENU, {});
}

SubnetInputs TMainForm::SubnetTabInputs(MaskSource source) const {
  return {ReadTexts(SubnetAddressFields()), ReadTexts(SubnetMaskFields()), Str(MEIMN->Text()),
          ReadClassChoice(SubnetTabClasses()), source};
}

bool TMainForm::CheckSubnetCalcInputs() {
  const SubnetCheck check = Check(SubnetTabInputs(MaskSource::Octets));
  WriteRepairs(SubnetAddressFields(), check.address);
  WriteRepairs(SubnetMaskFields(), check.mask);
  if (!check.passes) {
    ClearSubnetCalcResults();
    SubnetCalcListReady = false;
  }
  if (check.badSupernet) RejectSupernet(ENU, SubnetCalcListReady);
  return check.passes;
}

void TMainForm::CalculateSubnet(MaskSource source, bool propagate) {
  ClearSubnetCalcResults();
  const SubnetCalculation result = Calculate(SubnetTabInputs(source));
  const auto field = [](const OctetFields& fields, int i) { return fields[static_cast<std::size_t>(i)]; };
  if (result.stop == SubnetStop::BadAddress)
    return Warn(Texts::Calculators::AddressWarning, field(SubnetAddressFields(), result.badField));
  WriteTexts(SubnetAddressFields(), result.address);
  if (result.stop == SubnetStop::BadSupernet) return RejectSupernet(ENU, SubnetCalcListReady);
  if (result.ClearsList()) SubnetCalcListReady = false;
  if (result.stop == SubnetStop::ReservedClass) return ENS->SetText(QStr(ReservedClassName));
  if (result.mask) WriteTexts(SubnetMaskFields(), *result.mask);
  if (result.stop == SubnetStop::BadMaskOctet)
    return Warn(Texts::Calculators::BadMaskOctetWarning, field(SubnetMaskFields(), result.badField));
  if (result.stop != SubnetStop::None) return ShowMaskRefusal(result);

  MEIMN->SetText(QStr(result.prefix));
  ShowSubnetResults(result);
  SubnetCalcAddress = result.kept->address;
  SubnetCalcMask = result.kept->mask;
  SubnetCalcClass = result.kept->classRow;
  SubnetCalcListReady = true;
  SubnetCountText = ENS->Text();
  HostCountText = ENU->Text();
  if (propagate) PropagateFromSubnetCalc();
}

// A refused mask: its short text in the hosts field, the reason in its hint.
void TMainForm::ShowMaskRefusal(const SubnetCalculation& result) {
  namespace T = Texts::SubnetTab;
  const ipclass& row = ClassRow(result.classRow.value_or(0));
  switch (result.stop) {
    case SubnetStop::BadPrefix:
      ENU->SetText(T::BadMask);
      return SetHint(ENU, T::BadPrefixHint);
    case SubnetStop::BadFirstMaskOctet:
    case SubnetStop::BadLastMaskOctet:
      ENU->SetText(T::BadMask);
      return SetHint(ENU, T::FirstOctetHint);
    case SubnetStop::NotContiguous:
      ENU->SetText(T::InvalidMask);
      return SetHint(ENU, T::NotContiguousHint);
    case SubnetStop::BelowClass:
      ENU->SetText(T::InvalidMask);
      return SetHint(ENU, T::MinimumHint(QStr(row.Name), row.NetBits));
    default:
      return;  // a prefix without digits shows nothing
  }
}

void TMainForm::ShowSubnetResults(const SubnetCalculation& result) {
  WriteTexts(std::array{ENA1, ENA2, ENA3, ENA4}, result.subnet);
  WriteTexts(std::array{EBA1, EBA2, EBA3, EBA4}, result.broadcast);
  ENS->SetText(QStr(result.subnets));
  ENU->SetText(QStr(result.hosts));
  switch (result.hostPosition) {
    case HostPosition::SubnetAddress:
      return EHO->SetText(Texts::SubnetTab::SubnetAddress);
    case HostPosition::BroadcastAddress:
      return EHO->SetText(Texts::SubnetTab::BroadcastAddress);
    case HostPosition::Host:
      return EHO->SetText(QStr(result.hostNumber));
  }
}

void TMainForm::MEIP1Exit() {
  if (CheckSubnetCalcInputs()) CalculateSubnet(MaskSource::Octets, true);
}

void TMainForm::MEIMNExit() {
  if (CheckSubnetCalcInputs()) CalculateSubnet(MaskSource::Prefix, true);
}

void TMainForm::RBD2Click() {
  if (RBD2->Checked() || RBA2->Checked() || RBB2->Checked() || RBC2->Checked()) MES2->setEnabled(false);
  MEIP1Exit();
}

void TMainForm::RBS2Click() {
  if (RBS2->Checked()) MES2->setEnabled(true);
  MEIP1Exit();
}

void TMainForm::BCalculateNetworkClick() { CalculateSubnet(MaskSource::Octets, true); }

}  // namespace ventrolis
