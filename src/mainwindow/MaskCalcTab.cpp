// The mask calculator tab: from an address, a class choice and a required
// count of subnets or hosts, the mask, its counts and the role of every bit.
#include <QScopedValueRollback>

#include "Dialogs.h"
#include "FormBuilder.h"
#include "UnitMainForm.h"

namespace {

const QString AddressHint = QStringLiteral("Entrer l'adresse IP. Chaque octet doit être compris entre 0 et 255.");
const QString ClassHint = QStringLiteral("Choisir la classe IP.");
const QString SupernetHint = QStringLiteral("Choisir le Supernet.");
const QString SupernetFieldHint =
    QStringLiteral("Entrer le nombre de bits du Supernet. Valeure comprise entre 8 et 31.");
const QString CountHint = QStringLiteral("Choisir la valeure parmis la liste");
const QString BitRoleHint = QStringLiteral("r: réseau, s: sous-réseau, m: numéro de machine");
const QString ListHint = QStringLiteral("Lister tous les sous-réseaux");
const QString HelpHint = QStringLiteral("Explications sur Ventrolis");
const QString QuitHint = QStringLiteral("Quitter Ventrolis");

QString MaximumHint(const ipclass& row, std::int32_t maximum) {
  return QStringLiteral("Le nombre maximum pour ") + QStr(row.Name) + QStringLiteral(" est ") +
         QString::number(maximum);
}

}  // namespace

void TMainForm::BuildMaskTab() {
  GBEntrySubnet = MakeGroup(TSSubnet, "GBEntrySubnet", QStringLiteral("Calculateur de Masque"), {8, 16, 409, 169});
  QWidget* box = GBEntrySubnet;
  Label1 = MakeLabel(box, "Label1", QStringLiteral("Entrer l'adresse IP :"), 9, 22);
  ME1 = MakeEntry(box, "ME1", EditMask::Octet, "192", AddressHint, {240, 16, 33, 24});
  ME2 = MakeEntry(box, "ME2", EditMask::Octet, "168", AddressHint, {280, 16, 33, 24});
  ME3 = MakeEntry(box, "ME3", EditMask::Octet, "10 ", AddressHint, {320, 16, 33, 24});
  ME4 = MakeEntry(box, "ME4", EditMask::Octet, "10 ", AddressHint, {360, 16, 33, 24});
  Label2 = MakeLabel(box, "Label2", QStringLiteral("Forcer la classe :"), 9, 48);
  RBDefault = MakeRadio(box, "RBDefault", QStringLiteral("Défaut"), ClassHint, {144, 48, 65, 17});
  RBClassA = MakeRadio(box, "RBClassA", QStringLiteral("Classe A"), ClassHint, {208, 48, 65, 17});
  RBClassB = MakeRadio(box, "RBClassB", QStringLiteral("Classe B"), ClassHint, {272, 48, 65, 17});
  RBClassC = MakeRadio(box, "RBClassC", QStringLiteral("Classe C"), ClassHint, {336, 48, 65, 17});
  RBDefault->setChecked(true);
  Label28 = MakeLabel(box, "Label28", QStringLiteral("Ou sélectionner un Supernet :"), 9, 75);
  RBSupernet = MakeRadio(box, "RBSupernet", QStringLiteral("Supernet"), SupernetHint, {272, 72, 65, 17});
  MESupernet = MakeEntry(box, "MESupernet", EditMask::Prefix, "/24", SupernetFieldHint, {352, 70, 41, 24});
  MESupernet->setEnabled(false);
  Label3 = MakeLabel(box, "Label3", QStringLiteral("Entrer le nombre de sous-réseaux requis :"), 9, 110);
  CBSubnet = MakeCombo(box, "CBSubnet", QString(), CountHint, {288, 104, 105, 24});
  Label5 = MakeLabel(box, "Label5", QStringLiteral("Ou"), 121, 126);
  Label4 = MakeLabel(box, "Label4", QStringLiteral("Entrer le nombre de machines requises par sous-réseaux :"), 9, 142);
  CBHost = MakeCombo(box, "CBHost", QStringLiteral("14"), CountHint, {288, 136, 105, 24});
  // The masked fields already have the entry look; the count lists take it too.
  for (TComboBox* count : {CBSubnet, CBHost}) {
    count->setFont(CourierFont(13, true));
    SetTextColor(count, Navy);
  }

  GBResultSubnet =
      MakeGroup(TSSubnet, "GBResultSubnet", QStringLiteral("Résultat du Calculateur de Masque"), {8, 191, 409, 154});
  box = GBResultSubnet;
  Label6 = MakeLabel(box, "Label6", QStringLiteral("Classe IP :"), 9, 19);
  EDefaultSC =
      MakeResult(box, "EDefaultSC", {144, 14, 81, 24}, QStringLiteral("Classe par défaut pour cette adresse IP"));
  Label10 = MakeLabel(box, "Label10", QStringLiteral("en tant que"), 229, 19);
  ESC = MakeResult(box, "ESC", {288, 14, 105, 24}, QStringLiteral("Classe forcée"));
  Label7 = MakeLabel(box, "Label7", QStringLiteral("Masque de sous-réseau :"), 9, 47);
  Emb1 = MakeResult(box, "Emb1", {144, 42, 33, 24});
  Emb2 = MakeResult(box, "Emb2", {184, 42, 33, 24});
  Emb3 = MakeResult(box, "Emb3", {224, 42, 33, 24});
  Emb4 = MakeResult(box, "Emb4", {264, 42, 33, 24});
  Label11 = MakeLabel(box, "Label11", QStringLiteral("Ou"), 315, 47);
  Emnb = MakeResult(box, "Emnb", {344, 42, 49, 24});
  Label8 = MakeLabel(box, "Label8", QStringLiteral("Nombre de sous-réseaux :"), 9, 73);
  ESubnet = MakeResult(box, "ESubnet", {144, 70, 249, 24});
  Label9 = MakeLabel(box, "Label9", QStringLiteral("Machines par sous-réseaux :"), 9, 101);
  EHost = MakeResult(box, "EHost", {144, 98, 249, 24});
  BuildBitRoleRow();

  BCalculateSubnet =
      MakeButton(TSSubnet, "BCalculateSubnet", QStringLiteral("&Calculate"), QString(), {368, 344, 97, 25}, false);
  BListSubnet =
      MakeButton(TSSubnet, "BListSubnet", QStringLiteral("&Lister les sous-réseaux"), ListHint, {16, 352, 121, 25});
  BExplainSubnet = MakeButton(TSSubnet, "BExplainSubnet", QStringLiteral("&Aide"), HelpHint, {160, 352, 105, 25});
  Button2 = MakeButton(TSSubnet, "Button2", QStringLiteral("&Quitter"), QuitHint, {288, 352, 121, 25});

  for (TMaskEdit* field : {ME1, ME2, ME3, ME4, MESupernet}) field->OnExit = [this] { ME1Exit(); };
  for (TRadioButton* radio : {RBDefault, RBClassA, RBClassB, RBClassC}) radio->OnClick = [this] { RBDefaultClick(); };
  RBSupernet->OnClick = [this] { RBSupernetClick(); };
  CBSubnet->OnChange = [this] { CBSubnetChange(); };
  CBHost->OnChange = [this] { CBHostChange(); };
  BCalculateSubnet->OnClick = [this] { BCalculateSubnetClick(); };
  BListSubnet->OnClick = [this] { BListSubnetClick(); };
  BExplainSubnet->OnClick = [this] { BExplainSubnetClick(); };
  Button2->OnClick = [this] { Button1Click(); };
}

void TMainForm::BuildBitRoleRow() {
  Bevel1 = new QFrame(GBResultSubnet);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(8, 128, 385, 18);
  SetHint(Bevel1, BitRoleHint);
  const QFont font = CourierFont(11, true);
  for (int n = 1; n <= 32; ++n) {
    const QByteArray name = "LB" + QByteArray::number(n);
    TLabel* label = MakeLabel(GBResultSubnet, name.constData(), QStringLiteral("m"), 0, 0);
    label->setGeometry(40 + 8 * (n - 1) + 24 * ((n - 1) / 8), 130, 7, 14);
    label->setFont(font);
    SetHint(label, BitRoleHint);
    LB[static_cast<std::size_t>(n)] = label;
  }
  const auto dot = [&](const char* name, int left) {
    TLabel* label = MakeLabel(GBResultSubnet, name, QStringLiteral("."), 0, 0);
    label->setGeometry(left, 130, 7, 14);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
  };
  LP1 = dot("LP1", 112);
  LP2 = dot("LP2", 200);
  LP3 = dot("LP3", 288);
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
    Warn(QStringLiteral("Sélectionner un nombre de machines ou de sous-réseaux."), CBHost);
    return;
  }
  ipaddr address;
  if (!ReadAddress(MaskAddressFields(), AddressWarning, address)) return;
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
  if (!count) {
    field->SetText(hosts ? QStringLiteral("Nombre de machines incorrect")
                         : QStringLiteral("Nb de ss-réseaux incorrect"));
    SetHint(field, hosts ? QStringLiteral("Nombre de machines incorrect.\rSélectionner à partir de la liste ou "
                                          "entrer un nombre entier valide.")
                         : QStringLiteral("Nombre de sous-réseaux incorrect.\rSélectionner à partir de la liste ou "
                                          "entrer un nombre entier valide."));
    return false;
  }
  const std::int32_t maximum = hosts ? row.MaxHosts : row.MaxSubnets;
  if (*count > maximum) {
    field->SetText(hosts ? QStringLiteral("Nombre de machines trop grand")
                         : QStringLiteral("Nb de réseaux trop grand"));
    SetHint(field, MaximumHint(row, maximum));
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

void TMainForm::PropagateFromMaskCalc() {
  CopyTexts(MaskAddressFields(), SubnetAddressFields());
  const auto maskOctets = MaskResultOctets();
  const OctetFields subnetMask = SubnetMaskFields();
  for (std::size_t i = 0; i < maskOctets.size(); ++i) subnetMask[i]->SetText(maskOctets[i]->Text());
  // Switching a button on runs its click handler, which may calculate the
  // subnet tab with propagation before the next pair is looked at.
  const std::pair<TRadioButton*, TRadioButton*> pairs[] = {
      {RBClassA, RBA2}, {RBClassB, RBB2}, {RBClassC, RBC2}, {RBDefault, RBD2}, {RBSupernet, RBS2}};
  for (const auto& [mine, theirs] : pairs)
    if (mine->Checked()) theirs->SetChecked(true);
  MES2->SetText(MESupernet->Text());
  CalculateSubnet(QStringLiteral("bit"), false);
  CopyTexts(MaskAddressFields(), ConverterAddressFields());
  ConvertFromDecimal(false);
  const OctetFields converterMask = ConverterMaskFields();
  for (std::size_t i = 0; i < maskOctets.size(); ++i)
    converterMask[i]->SetText(QStr(PadTo3(Str(maskOctets[i]->Text()))));
  ConvertMaskFromDotted(false);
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
  const QScopedValueRollback<TComboBox*> typing(countBeingTyped_, changed);
  if (!changed->Text().isEmpty()) {
    other->SetText({});
    RequestKind = kind;
  }
  ME1Exit();
  if (RemoveSpaces(Str(CBHost->Text())).empty() && RemoveSpaces(Str(CBSubnet->Text())).empty()) ClearMaskCalcResults();
}

void TMainForm::CBSubnetChange() { CountChanged(CBSubnet, CBHost, QStringLiteral("subnet")); }

void TMainForm::CBHostChange() { CountChanged(CBHost, CBSubnet, QStringLiteral("host")); }

void TMainForm::BCalculateSubnetClick() { CalculateMask(true); }
