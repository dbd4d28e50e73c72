// The mask calculator tab: from an address, a class choice and a required
// count of subnets or hosts, the mask, its counts and the role of every bit.
#include "forms/Dialogs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

void TMainForm::ConnectMaskTab() {
  // ME1Exit serves ME1Exit, ME2Exit, ME3Exit, ME4Exit and MESupernetExit.
  for (TMaskEdit* field : {ME1, ME2, ME3, ME4, MESupernet}) field->OnExit = {handlerContext_, [this] { ME1Exit(); }};
  // RBDefaultClick serves RBDefaultClick, RBClassAClick, RBClassBClick and RBClassCClick.
  for (TRadioButton* radio : {RBDefault, RBClassA, RBClassB, RBClassC})
    radio->OnClick = {handlerContext_, [this] { RBDefaultClick(); }};
  RBSupernet->OnClick = {handlerContext_, [this] { RBSupernetClick(); }};
  CBSubnet->OnChange = {handlerContext_, [this] { CBSubnetChange(); }};
  CBHost->OnChange = {handlerContext_, [this] { CBHostChange(); }};
  BCalculateSubnet->OnClick = {handlerContext_, [this] { BCalculateSubnetClick(); }};
  BListSubnet->OnClick = {handlerContext_, [this] { BListSubnetClick(); }};
  BExplainSubnet->OnClick = {handlerContext_, [this] { BExplainSubnetClick(); }};
  Button2->OnClick = {handlerContext_, [this] { Button1Click(); }};
}

void TMainForm::ShowBitRoles(const BitRoles& roles) {
  for (std::size_t n = 1; n <= 32; ++n) {
    LB[n]->SetCaption(QString(QLatin1Char(roles[n - 1].Letter)));
    LB[n]->SetFontColor(QColor::fromRgb(roles[n - 1].Color));
  }
  DescribeBitRoles();
}

void TMainForm::ClearMaskCalcResults() {
  for (TEdit* field : {EDefaultSC, ESC, Emb1, Emb2, Emb3, Emb4, Emnb, ESubnet, EHost}) field->SetText({});
  SetHint(EHost, {});
  SetHint(ESubnet, {});
}

MaskInputs TMainForm::MaskTabInputs() const {
  return {ReadTexts(MaskAddressFields()), ReadClassChoice(MaskTabClasses()), CountKind, Str(CBHost->Text()),
          Str(CBSubnet->Text())};
}

bool TMainForm::CheckMaskCalcInputs() {
  const MaskCheck check = Check(MaskTabInputs());
  WriteRepairs(MaskAddressFields(), check.address);
  if (!check.passes) {
    ClearMaskCalcResults();
    MaskCalcListReady = false;
  }
  if (check.badSupernet) RejectSupernet(ESubnet, MaskCalcListReady);
  return check.passes;
}

void TMainForm::CalculateMask(bool propagate) {
  ClearMaskCalcResults();
  const MaskCalculation result = Calculate(MaskTabInputs());
  if (result.stop == MaskStop::NoCount) return Warn(Texts::MaskTab::NoCount, CBHost);
  if (result.stop == MaskStop::BadAddress)
    return Warn(Texts::Calculators::AddressWarning, MaskAddressFields()[static_cast<std::size_t>(result.badField)]);
  WriteTexts(MaskAddressFields(), result.address);
  if (result.stop == MaskStop::BadSupernet) return RejectSupernet(ESubnet, MaskCalcListReady);

  MaskCalcChosenRow = *result.classRow;
  EDefaultSC->SetText(QStr(result.defaultClass));
  ESC->SetText(QStr(result.chosenClass));
  if (result.ClearsList()) MaskCalcListReady = false;
  if (result.stop == MaskStop::BadCount || result.stop == MaskStop::TooLargeCount) return ShowCountRefusal(result);
  if (result.kept) {
    ShowMaskResults(result);
    MaskCalcAddress = result.kept->address;
    MaskCalcMask = result.kept->mask;
    MaskCalcClass = result.kept->classRow;
    MaskCalcListReady = true;
  }
  ShowBitRoles(*result.bitRoles);
  if (result.kept && propagate) PropagateFromMaskCalc();
}

// The refused count's text and its explanation go into that count's result field.
void TMainForm::ShowCountRefusal(const MaskCalculation& result) {
  namespace T = Texts::MaskTab;
  const bool hosts = CountKind == RequestKind::Hosts;
  TEdit* field = hosts ? EHost : ESubnet;
  if (result.stop == MaskStop::BadCount) {
    field->SetText(hosts ? T::BadHostCount : T::BadSubnetCount);
    SetHint(field, hosts ? T::BadHostCountHint : T::BadSubnetCountHint);
  } else {
    field->SetText(hosts ? T::TooManyHosts : T::TooManySubnets);
    SetHint(field, T::MaximumHint(QStr(result.chosenClass), result.maximum));
  }
}

void TMainForm::ShowMaskResults(const MaskCalculation& result) {
  WriteTexts(MaskResultOctets(), result.mask);
  Emnb->SetText(QStr(result.prefix));
  ESubnet->SetText(QStr(result.subnets));
  EHost->SetText(QStr(result.hosts));
}

void TMainForm::ME1Exit() {
  if (CheckMaskCalcInputs()) CalculateMask(true);
}

void TMainForm::RBDefaultClick() {
  if (RBDefault->Checked() || RBClassA->Checked() || RBClassB->Checked() || RBClassC->Checked())
    MESupernet->setEnabled(false);
  ME1Exit();
}

void TMainForm::RBSupernetClick() {
  if (RBSupernet->Checked()) MESupernet->setEnabled(true);
  ME1Exit();
}

// The two count lists exclude each other: the one last given a value decides
// what the mask is computed from.
void TMainForm::CountChanged(TComboBox* changed, TComboBox* other, RequestKind kind) {
  if (!changed->Text().isEmpty()) {
    other->SetText({});
    CountKind = kind;
  }
  CalculateForTypedCount(changed);
  if (NoCountGiven(Str(CBHost->Text()), Str(CBSubnet->Text()))) ClearMaskCalcResults();
}

void TMainForm::CBSubnetChange() { CountChanged(CBSubnet, CBHost, RequestKind::Subnets); }

void TMainForm::CBHostChange() { CountChanged(CBHost, CBSubnet, RequestKind::Hosts); }

void TMainForm::BCalculateSubnetClick() { CalculateMask(true); }

}  // namespace ventrolis
