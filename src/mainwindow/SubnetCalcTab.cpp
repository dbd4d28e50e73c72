// The subnet calculator tab: from an address and a mask, the subnet and
// broadcast addresses, the counts and the host's number in its subnet.
#include "forms/Dialogs.h"
#include "mainwindow/Texts.h"
#include "mainwindow/UnitMainForm.h"

namespace ventrolis {

void TMainForm::ConnectSubnetTab() {
  // MEIP1Exit serves MEIP1Exit..MEIP4Exit, MEIM1Exit..MEIM4Exit and MES2Exit.
  for (TMaskEdit* field : {MEIP1, MEIP2, MEIP3, MEIP4, MEIM1, MEIM2, MEIM3, MEIM4, MES2})
    field->OnExit = [this] { MEIP1Exit(); };
  MEIMN->OnExit = [this] { MEIMNExit(); };
  // RBD2Click serves RBD2Click, RBA2Click, RBB2Click and RBC2Click.
  for (TRadioButton* radio : {RBD2, RBA2, RBB2, RBC2}) radio->OnClick = [this] { RBD2Click(); };
  RBS2->OnClick = [this] { RBS2Click(); };
  BCalculateNetwork->OnClick = [this] { BCalculateNetworkClick(); };
  BListNetwork->OnClick = [this] { BListNetworkClick(); };
  BExplainNetwork->OnClick = [this] { BExplainNetworkClick(); };
  Button3->OnClick = [this] { Button1Click(); };
}

void TMainForm::ClearSubnetCalcResults() {
  for (TEdit* field : {ENA1, ENA2, ENA3, ENA4, EBA1, EBA2, EBA3, EBA4, EHO, ENU, ENS}) field->SetText({});
  SetHint(ENU, {});
}

bool TMainForm::CheckSubnetCalcInputs() {
  if (RemoveDots(RemoveSpaces(Str(MEIM4->Text()))).empty()) MEIM4->SetText(QStringLiteral("0  "));
  bool result = true;
  const auto repair = [&result](TMaskEdit* field, const QString& resetText) {
    if (ReadOctet(field)) return;
    field->SetText(resetText);
    result = false;
  };
  for (TMaskEdit* field : SubnetAddressFields()) repair(field, QStringLiteral("0  "));
  for (TMaskEdit* field : {MEIM1, MEIM2, MEIM3}) repair(field, QStringLiteral("255"));
  repair(MEIM4, QStringLiteral("0  "));
  const bool supernet = RBS2->Checked();
  const std::int32_t prefix = supernet ? ReadPrefix(MES2).value_or(0) : 0;
  const bool badSupernet = supernet && (prefix < 8 || prefix > 31);
  if (badSupernet) result = false;
  if (!result) {
    ClearSubnetCalcResults();
    SubnetCalcListReady = false;
  }
  if (badSupernet) RejectSupernet(ENU, SubnetCalcListReady);
  return result;
}

void TMainForm::CalculateSubnet(const QString& MaskSource, bool propagate) {
  ClearSubnetCalcResults();
  ipaddr address;
  if (!ReadAddress(SubnetAddressFields(), Texts::Calculators::AddressWarning, address)) return;
  WriteOctets(SubnetAddressFields(), address);

  const std::optional<int> row = ChooseClassRow(SubnetTabClasses(), ClassOfBits(address.Bits));
  if (!row) return RejectSupernet(ENU, SubnetCalcListReady);
  ClassIndex = *row;
  const ipclass& cls = ClassTable[static_cast<std::size_t>(ClassIndex)];
  if (cls.Name == ReservedClassName) {
    SubnetCalcListReady = false;
    ENS->SetText(QStr(ReservedClassName));
    return;
  }
  ipaddr mask;
  if (!ReadSubnetMask(MaskSource, mask)) return;
  namespace T = Texts::SubnetTab;
  if (!IsContiguousMask(mask.Bits)) {
    ENU->SetText(T::InvalidMask);
    SetHint(ENU, T::NotContiguousHint);
    SubnetCalcListReady = false;
    return;
  }
  const std::int32_t length = MaskLength(mask.Bits);
  if (length < cls.NetBits) {
    ENU->SetText(T::InvalidMask);
    SetHint(ENU, T::MinimumHint(QStr(cls.Name), cls.NetBits));
    SubnetCalcListReady = false;
    return;
  }
  MEIMN->SetText(QStringLiteral("/") + QString::number(length));
  ShowSubnetResults(address, mask, length);

  SubnetCalcAddress = address;
  SubnetCalcMask = mask;
  SubnetCalcClass = ClassIndex;
  SubnetCalcListReady = true;
  SubnetCountText = ENS->Text();
  HostCountText = ENU->Text();
  if (propagate) PropagateFromSubnetCalc();
}

// The mask from the prefix field ("mask") or the four octet fields; on a bad
// mask the explanation or the warning box, and false.
bool TMainForm::ReadSubnetMask(const QString& MaskSource, ipaddr& mask) {
  const auto rejectMask = [this](const QString& hint, bool clearsList) {
    ENU->SetText(Texts::SubnetTab::BadMask);
    SetHint(ENU, hint);
    if (clearsList) SubnetCalcListReady = false;
    return false;
  };
  if (MaskSource == QLatin1String("mask")) {
    const auto prefix = ReadPrefix(MEIMN);
    if (!prefix) return false;
    if (*prefix < 8 || *prefix > 31) return rejectMask(Texts::SubnetTab::BadPrefixHint, true);
    mask.Bits = PrefixToBits(*prefix);
    BitsToAddress(mask);
    WriteOctets(SubnetMaskFields(), mask);
    return true;
  }
  const auto first = ReadOctet(MEIM1, 1, 255);
  if (!first) return rejectMask(Texts::SubnetTab::FirstOctetHint, true);
  std::array<std::uint8_t, 4> octets{static_cast<std::uint8_t>(*first), 0, 0, 0};
  for (std::size_t i = 1; i <= 2; ++i) {
    const auto octet = ReadOctet(SubnetMaskFields()[i]);
    if (!octet) {
      Warn(Texts::Calculators::BadMaskOctetWarning, SubnetMaskFields()[i]);
      return false;
    }
    octets[i] = static_cast<std::uint8_t>(*octet);
  }
  const auto last = ReadOctet(MEIM4, 0, 254);
  if (!last) return rejectMask(Texts::SubnetTab::FirstOctetHint, false);
  octets[3] = static_cast<std::uint8_t>(*last);
  mask = AddressOfOctets(octets);
  WriteOctets(SubnetMaskFields(), mask);
  return true;
}

void TMainForm::ShowSubnetResults(const ipaddr& address, const ipaddr& mask, std::int32_t length) {
  const std::string inverse = NotBits(mask.Bits);
  ipaddr subnet;
  subnet.Bits = AndBits(address.Bits, mask.Bits);
  ipaddr broadcast;
  broadcast.Bits = OrBits(address.Bits, inverse);
  ipaddr hostPart;
  hostPart.Bits = AndBits(address.Bits, inverse);
  BitsToAddress(subnet);
  BitsToAddress(broadcast);
  BitsToAddress(hostPart);
  const std::array<TEdit*, 4> subnetFields{ENA1, ENA2, ENA3, ENA4};
  const std::array<TEdit*, 4> broadcastFields{EBA1, EBA2, EBA3, EBA4};
  for (std::size_t i = 0; i < 4; ++i) {
    subnetFields[i]->SetText(QString::number(Octets(subnet)[i]));
    broadcastFields[i]->SetText(QString::number(Octets(broadcast)[i]));
  }
  const std::int32_t netBits = ClassTable[static_cast<std::size_t>(ClassIndex)].NetBits;
  const auto hostsInSubnet = static_cast<std::uint32_t>(IntPower(2, 32 - length));
  ENS->SetText(QString::number(static_cast<std::uint32_t>(IntPower(2, length - netBits))));
  ENU->SetText(QString::number(hostsInSubnet - 2u));
  const std::int32_t host = BinToInt(hostPart.Bits);
  EHO->SetText(QString::number(host));
  if (host == 0) EHO->SetText(Texts::SubnetTab::SubnetAddress);
  if (static_cast<std::uint32_t>(host) == hostsInSubnet - 1u) EHO->SetText(Texts::SubnetTab::BroadcastAddress);
}

void TMainForm::MEIP1Exit() {
  if (CheckSubnetCalcInputs()) CalculateSubnet(QStringLiteral("bit"), true);
}

void TMainForm::MEIMNExit() {
  if (CheckSubnetCalcInputs()) CalculateSubnet(QStringLiteral("mask"), true);
}

void TMainForm::RBD2Click() {
  if (RBD2->Checked() || RBA2->Checked() || RBB2->Checked() || RBC2->Checked()) MES2->setEnabled(false);
  MEIP1Exit();
}

void TMainForm::RBS2Click() {
  if (RBS2->Checked()) MES2->setEnabled(true);
  MEIP1Exit();
}

void TMainForm::BCalculateNetworkClick() { CalculateSubnet(QStringLiteral("bit"), true); }

}  // namespace ventrolis
