// The mask calculator tab: from an address, a class choice and a required
// count of subnets or hosts, the mask, its counts and the role of every bit.
#include "forms/Dialogs.h"
#include "mainwindow/Texts.h"
#include "mainwindow/UnitMainForm.h"

namespace ventrolis {

void TMainForm::ConnectMaskTab() {
  // ME1Exit serves ME1Exit, ME2Exit, ME3Exit, ME4Exit and MESupernetExit.
  for (TMaskEdit* field : {ME1, ME2, ME3, ME4, MESupernet}) field->OnExit = [this] { ME1Exit(); };
  // RBDefaultClick serves RBDefaultClick, RBClassAClick, RBClassBClick and RBClassCClick.
  for (TRadioButton* radio : {RBDefault, RBClassA, RBClassB, RBClassC}) radio->OnClick = [this] { RBDefaultClick(); };
  RBSupernet->OnClick = [this] { RBSupernetClick(); };
  CBSubnet->OnChange = [this] { CBSubnetChange(); };
  CBHost->OnChange = [this] { CBHostChange(); };
  BCalculateSubnet->OnClick = [this] { BCalculateSubnetClick(); };
  BListSubnet->OnClick = [this] { BListSubnetClick(); };
  BExplainSubnet->OnClick = [this] { BExplainSubnetClick(); };
  Button2->OnClick = [this] { Button1Click(); };
}

void TMainForm::ShowBitRoles() {
  for (std::size_t n = 1; n <= 32; ++n) {
    LB[n]->SetCaption(QStr(BitRoleLetter[n]));
    LB[n]->SetFontColor(QColor::fromRgb(BitRoleColor[n]));
  }
  DescribeBitRoles();
}

void TMainForm::ClearMaskCalcResults() {
  for (TEdit* field : {EDefaultSC, ESC, Emb1, Emb2, Emb3, Emb4, Emnb, ESubnet, EHost}) field->SetText({});
  SetHint(EHost, {});
  SetHint(ESubnet, {});
}

bool TMainForm::CheckMaskCalcInputs() {
  bool result = true;
  for (TMaskEdit* field : MaskAddressFields()) {
    if (!ReadOctet(field)) {
      field->SetText(QStringLiteral("0  "));
      result = false;
    }
  }
  const bool supernet = RBSupernet->Checked();
  const std::int32_t prefix = supernet ? ReadPrefix(MESupernet).value_or(0) : 0;
  const bool badSupernet = supernet && (prefix < 8 || prefix > 31);
  if (badSupernet) result = false;
  if (RemoveSpaces(Str(CBHost->Text())).empty() && RemoveSpaces(Str(CBSubnet->Text())).empty()) result = false;
  if (!result) {
    ClearMaskCalcResults();
    MaskCalcListReady = false;
  }
  if (badSupernet) RejectSupernet(ESubnet, MaskCalcListReady);
  return result;
}

void TMainForm::CalculateMask(bool propagate) {
  ClearMaskCalcResults();
  if (CBSubnet->Text().isEmpty() && CBHost->Text().isEmpty()) {
    Warn(Texts::MaskTab::NoCount, CBHost);
    return;
  }
  ipaddr address;
  if (!ReadAddress(MaskAddressFields(), Texts::Calculators::AddressWarning, address)) return;
  WriteOctets(MaskAddressFields(), address);

  const int defaultRow = ClassOfBits(address.Bits);
  const std::optional<int> row = ChooseClassRow(MaskTabClasses(), defaultRow);
  if (!row) return RejectSupernet(ESubnet, MaskCalcListReady);
  ClassIndex = *row;
  EDefaultSC->SetText(QStr(ClassTable[static_cast<std::size_t>(defaultRow)].Name));
  ESC->SetText(QStr(ClassTable[static_cast<std::size_t>(ClassIndex)].Name));

  if (ClassTable[static_cast<std::size_t>(ClassIndex)].Name == ReservedClassName) {
    MaskCalcListReady = false;
    FillBitRoles(ClassIndex, 1);
    ShowBitRoles();
    return;
  }
  ipaddr mask;
  if (!ComputeMaskFromCount(mask)) {
    MaskCalcListReady = false;
    return;
  }
  ShowMaskResults(mask);

  MaskCalcAddress = address;
  MaskCalcMask = mask;
  MaskCalcClass = ClassIndex;
  MaskCalcListReady = true;
  FillBitRoles(ClassIndex, MaskLength(MaskCalcMask.Bits));
  ShowBitRoles();
  if (propagate) PropagateFromMaskCalc();
}

// The mask for the count that RequestKind names; on a bad or too large count
// the error text and its explanation go into that count's result field.
bool TMainForm::ComputeMaskFromCount(ipaddr& mask) {
  const ipclass& row = ClassTable[static_cast<std::size_t>(ClassIndex)];
  const bool hosts = RequestKind == QLatin1String("host");
  TEdit* field = hosts ? EHost : ESubnet;
  const std::optional<std::int32_t> count = ReadCount(hosts ? CBHost->Text() : CBSubnet->Text());
  namespace T = Texts::MaskTab;
  if (!count) {
    field->SetText(hosts ? T::BadHostCount : T::BadSubnetCount);
    SetHint(field, hosts ? T::BadHostCountHint : T::BadSubnetCountHint);
    return false;
  }
  const std::int32_t maximum = hosts ? row.MaxHosts : row.MaxSubnets;
  if (*count > maximum) {
    field->SetText(hosts ? T::TooManyHosts : T::TooManySubnets);
    SetHint(field, T::MaximumHint(QStr(row.Name), maximum));
    return false;
  }
  mask.Bits = hosts ? MaskForHosts(*count) : MaskForSubnets(*count, ClassIndex);
  BitsToAddress(mask);
  return true;
}

void TMainForm::ShowMaskResults(const ipaddr& mask) {
  const auto octets = Octets(mask);
  const auto fields = MaskResultOctets();
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(QString::number(octets[i]));
  const std::int32_t length = MaskLength(mask.Bits);
  const std::int32_t netBits = ClassTable[static_cast<std::size_t>(ClassIndex)].NetBits;
  Emnb->SetText(QStringLiteral("/") + QString::number(length));
  ESubnet->SetText(QString::number(static_cast<std::uint32_t>(IntPower(2, length - netBits))));
  EHost->SetText(QString::number(static_cast<std::uint32_t>(IntPower(2, 32 - length)) - 2u));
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
void TMainForm::CountChanged(TComboBox* changed, TComboBox* other, const QString& kind) {
  if (!changed->Text().isEmpty()) {
    other->SetText({});
    RequestKind = kind;
  }
  CalculateForTypedCount(changed);
  if (RemoveSpaces(Str(CBHost->Text())).empty() && RemoveSpaces(Str(CBSubnet->Text())).empty()) ClearMaskCalcResults();
}

void TMainForm::CBSubnetChange() { CountChanged(CBSubnet, CBHost, QStringLiteral("subnet")); }

void TMainForm::CBHostChange() { CountChanged(CBHost, CBSubnet, QStringLiteral("host")); }

void TMainForm::BCalculateSubnetClick() { CalculateMask(true); }

}  // namespace ventrolis
