// The subnet calculator tab: from an address and a mask, the subnet and
// broadcast addresses, the counts and the host's number in its subnet.
#include "Dialogs.h"
#include "FormBuilder.h"
#include "UnitMainForm.h"

namespace {

const QString AddressHint = QStringLiteral("Entrer l'adresse IP. Chaque octet doit être compris entre 0 et 255.");
const QString ClassHint = QStringLiteral("Choisir la classe IP.");
const QString FirstOctetHint = QStringLiteral(
    "Le format du masque est incorrect. Le premier octet doit être 128, 192, 224, 240, 248, 252 ou 255.");

}  // namespace

void TMainForm::BuildSubnetTab() {
  GBEntryNetwork =
      MakeGroup(TSNetwork, "GBEntryNetwork", QStringLiteral("Calculateur de Sous-réseaux"), {8, 16, 409, 145});
  QWidget* box = GBEntryNetwork;
  Label12 = MakeLabel(box, "Label12", QStringLiteral("Entrer l'adresse IP :"), 9, 21);
  MEIP1 = MakeEntry(box, "MEIP1", EditMask::Octet, "192", AddressHint, {240, 16, 33, 24});
  MEIP2 = MakeEntry(box, "MEIP2", EditMask::Octet, "168", AddressHint, {280, 16, 33, 24});
  MEIP3 = MakeEntry(box, "MEIP3", EditMask::Octet, "10 ", AddressHint, {320, 16, 33, 24});
  MEIP4 = MakeEntry(box, "MEIP4", EditMask::Octet, "10 ", AddressHint, {360, 16, 33, 24});
  Label14 = MakeLabel(box, "Label14", QStringLiteral("Entrer le masque de sous-réseau :"), 9, 51);
  const QString maskHint = QStringLiteral("Entrer un masque de sous-réseau.");
  MEIM1 = MakeEntry(box, "MEIM1", EditMask::Octet, "255", maskHint, {176, 48, 33, 24});
  MEIM2 = MakeEntry(box, "MEIM2", EditMask::Octet, "255", maskHint, {216, 48, 33, 24});
  MEIM3 = MakeEntry(box, "MEIM3", EditMask::Octet, "255", maskHint, {256, 48, 33, 24});
  MEIM4 = MakeEntry(box, "MEIM4", EditMask::Octet, "240", maskHint, {296, 48, 33, 24});
  Label18 = MakeLabel(box, "Label18", QStringLiteral("Ou"), 333, 53);
  MEIMN = MakeEntry(box, "MEIMN", EditMask::Prefix, "/  ",
                    QStringLiteral("Entrer le nombre de bits. Valeure comprise entre 8 et 31."), {352, 48, 41, 24});
  Label27 = MakeLabel(box, "Label27", QStringLiteral("Forcer la classe :"), 9, 80);
  RBD2 = MakeRadio(box, "RBD2", QStringLiteral("Défaut"), ClassHint, {144, 80, 65, 17});
  RBA2 = MakeRadio(box, "RBA2", QStringLiteral("Classe A"), ClassHint, {208, 80, 65, 17});
  RBB2 = MakeRadio(box, "RBB2", QStringLiteral("Classe B"), ClassHint, {272, 80, 65, 17});
  RBC2 = MakeRadio(box, "RBC2", QStringLiteral("Classe C"), ClassHint, {336, 80, 65, 17});
  RBD2->setChecked(true);
  Label29 = MakeLabel(box, "Label29", QStringLiteral("Ou sélectionner le Supernet :"), 9, 107);
  RBS2 = MakeRadio(box, "RBS2", QStringLiteral("Supernet"), QStringLiteral("Choisir le Supernet."), {272, 106, 65, 17});
  MES2 = MakeEntry(box, "MES2", EditMask::Prefix, "/24",
                   QStringLiteral("Entrer le nombre de bits du Supernet. Valeure comprise entre 8 et 31."),
                   {352, 102, 41, 24});
  MES2->setEnabled(false);

  GBResultNetwork = MakeGroup(TSNetwork, "GBResultNetwork", QStringLiteral("Résultat du Calculateur de Sous-réseaux"),
                              {8, 168, 409, 177});
  box = GBResultNetwork;
  Label15 = MakeLabel(box, "Label15", QStringLiteral("Adresse du sous-réseau :"), 9, 27);
  ENA1 = MakeResult(box, "ENA1", {232, 23, 33, 24});
  ENA2 = MakeResult(box, "ENA2", {272, 23, 33, 24});
  ENA3 = MakeResult(box, "ENA3", {312, 23, 33, 24});
  ENA4 = MakeResult(box, "ENA4", {352, 23, 33, 24});
  Label17 = MakeLabel(box, "Label17", QStringLiteral("Adresse de broadcast :"), 9, 56);
  EBA1 = MakeResult(box, "EBA1", {232, 51, 33, 24});
  EBA2 = MakeResult(box, "EBA2", {272, 51, 33, 24});
  EBA3 = MakeResult(box, "EBA3", {312, 51, 33, 24});
  EBA4 = MakeResult(box, "EBA4", {352, 51, 33, 24});
  Label21 = MakeLabel(box, "Label21", QStringLiteral("Nombre de sous-réseaux :"), 9, 83);
  ENS = MakeResult(box, "ENS", {232, 79, 153, 24});
  Label19 = MakeLabel(box, "Label19", QStringLiteral("Machines par sous-réseau :"), 9, 111);
  ENU = MakeResult(box, "ENU", {232, 107, 153, 24});
  Label16 = MakeLabel(box, "Label16", QStringLiteral("Numéro de machine dans ce sous-réseau :"), 9, 139);
  EHO = MakeResult(box, "EHO", {232, 135, 153, 24});

  BCalculateNetwork =
      MakeButton(TSNetwork, "BCalculateNetwork", QStringLiteral("&Calculate"), QString(), {376, 344, 97, 25}, false);
  BListNetwork = MakeButton(TSNetwork, "BListNetwork", QStringLiteral("&Lister les sous-réseaux"),
                            QStringLiteral("Lister tous les sous-réseaux"), {16, 352, 121, 25});
  BExplainNetwork = MakeButton(TSNetwork, "BExplainNetwork", QStringLiteral("&Aide"),
                               QStringLiteral("Explications sur Ventrolis"), {160, 352, 105, 25});
  Button3 = MakeButton(TSNetwork, "Button3", QStringLiteral("&Quitter"), QStringLiteral("Quitter Ventrolis"),
                       {288, 352, 121, 25});

  for (TMaskEdit* field : {MEIP1, MEIP2, MEIP3, MEIP4, MEIM1, MEIM2, MEIM3, MEIM4, MES2})
    field->OnExit = [this] { MEIP1Exit(); };
  MEIMN->OnExit = [this] { MEIMNExit(); };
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
  if (!ReadAddress(SubnetAddressFields(), AddressWarning, address)) return;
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
  if (!IsContiguousMask(mask.Bits)) {
    ENU->SetText(QStringLiteral("Masque invalide"));
    SetHint(ENU, QStringLiteral("Le masque n'est pas contigüe"));
    SubnetCalcListReady = false;
    return;
  }
  const std::int32_t length = MaskLength(mask.Bits);
  if (length < cls.NetBits) {
    ENU->SetText(QStringLiteral("Masque invalide"));
    SetHint(ENU, QStringLiteral("Le nombre minimum pour ") + QStr(cls.Name) + QStringLiteral(" est /") +
                     QString::number(cls.NetBits));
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
    ENU->SetText(QStringLiteral("Masque incorrect"));
    SetHint(ENU, hint);
    if (clearsList) SubnetCalcListReady = false;
    return false;
  };
  if (MaskSource == QLatin1String("mask")) {
    const auto prefix = ReadPrefix(MEIMN);
    if (!prefix) return false;
    if (*prefix < 8 || *prefix > 31)
      return rejectMask(QStringLiteral("Le format du masque est incorrect. Il doit être entre 8 et 31."), true);
    mask.Bits = PrefixToBits(*prefix);
    BitsToAddress(mask);
    WriteOctets(SubnetMaskFields(), mask);
    return true;
  }
  const auto first = ReadOctet(MEIM1, 1, 255);
  if (!first) return rejectMask(FirstOctetHint, true);
  std::array<std::uint8_t, 4> octets{static_cast<std::uint8_t>(*first), 0, 0, 0};
  for (std::size_t i = 1; i <= 2; ++i) {
    const auto octet = ReadOctet(SubnetMaskFields()[i]);
    if (!octet) {
      Warn(QStringLiteral("Le format du masque est incorrect.\rEntrer 0, 128, 192, 224, 240, 248, 252 ou 255."),
           SubnetMaskFields()[i]);
      return false;
    }
    octets[i] = static_cast<std::uint8_t>(*octet);
  }
  const auto last = ReadOctet(MEIM4, 0, 254);
  if (!last) return rejectMask(FirstOctetHint, false);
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
  if (host == 0) EHO->SetText(QStringLiteral("Adr de ss-réseau"));
  if (static_cast<std::uint32_t>(host) == hostsInSubnet - 1u) EHO->SetText(QStringLiteral("Adr de broadcast"));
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
