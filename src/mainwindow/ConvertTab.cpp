// The converters tab: one address in dotted, hexadecimal and binary notation,
// one mask in dotted and prefix notation, each rewritten from the one edited.
#include "Dialogs.h"
#include "FormBuilder.h"
#include "UnitMainForm.h"

namespace {

const QString OctetHint = QStringLiteral("Valeure comprise entre 0 et 255.");
const QString MaskOctetHint = QStringLiteral("La valeure doit être 255, 254, 252, 248, 240, 224, 192, 128.");
const QString BlankOctet = QStringLiteral("0  ");

QString HexText(const ipaddr& address) {
  QString text;
  for (std::uint8_t octet : Octets(address)) text += QStringLiteral("%1").arg(octet, 2, 16, QLatin1Char('0')).toUpper();
  return text;
}

}  // namespace

void TMainForm::BuildConvertTab() {
  GBIPC = MakeGroup(TSConvert, "GBIPC", QStringLiteral("Convertisseur d'Adresse IP"), {8, 16, 409, 185});
  QWidget* box = GBIPC;
  Label22 = MakeLabel(box, "Label22", QStringLiteral("Notation décimale :"), 9, 45);
  Label25 = MakeLabel(box, "Label25", QStringLiteral("Notation hexadécimale :"), 9, 83);
  Label26 = MakeLabel(box, "Label26", QStringLiteral("Notation Binaire :"), 9, 125);
  MEIPC1 = MakeEntry(box, "MEIPC1", EditMask::Octet, "192", OctetHint, {240, 40, 33, 24});
  MEIPC2 = MakeEntry(box, "MEIPC2", EditMask::Octet, "168", OctetHint, {280, 40, 33, 24});
  MEIPC3 = MakeEntry(box, "MEIPC3", EditMask::Octet, "10 ", OctetHint, {320, 40, 33, 24});
  MEIPC4 = MakeEntry(box, "MEIPC4", EditMask::Octet, "10 ", OctetHint, {360, 40, 33, 24});
  BCovertIPC1 = MakeButton(box, "BCovertIPC1", QStringLiteral("Convert"), QString(), {384, 24, 59, 25}, false);
  EIPCH = MakeEntry(box, "EIPCH", EditMask::Hex, QString(),
                    QStringLiteral("Tous les caratères doivent être 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, A, B, C, D ou F."),
                    {240, 79, 153, 24});
  BCovertIPC2 = MakeButton(box, "BCovertIPC2", QStringLiteral("Convert"), QString(), {384, 72, 59, 25}, false);
  const QString binaryHint = QStringLiteral("Tous les caratères doivent être 0 ou 1.");
  EIPCB1 = MakeEntry(box, "EIPCB1", EditMask::Binary, QString(), binaryHint, {104, 119, 73, 24});
  EIPCB2 = MakeEntry(box, "EIPCB2", EditMask::Binary, QString(), binaryHint, {176, 119, 73, 24});
  EIPCB3 = MakeEntry(box, "EIPCB3", EditMask::Binary, QString(), binaryHint, {248, 119, 73, 24});
  EIPCB4 = MakeEntry(box, "EIPCB4", EditMask::Binary, QString(), binaryHint, {320, 119, 73, 24});
  BCovertIPC3 = MakeButton(box, "BCovertIPC3", QStringLiteral("Convert"), QString(), {384, 119, 59, 25}, false);

  GBSMC = MakeGroup(TSConvert, "GBSMC", QStringLiteral("Convertisseur de Masque de Sous-réseaux"), {8, 208, 409, 137});
  box = GBSMC;
  Label23 = MakeLabel(box, "Label23", QStringLiteral("Masque en notation décimale :"), 9, 44);
  Label24 = MakeLabel(box, "Label24", QStringLiteral("Masque en notation nombre de bits:"), 9, 78);
  MESMC1 = MakeEntry(box, "MESMC1", EditMask::Octet, "255", MaskOctetHint, {240, 40, 33, 24});
  MESMC2 = MakeEntry(box, "MESMC2", EditMask::Octet, "255", MaskOctetHint, {280, 40, 33, 24});
  MESMC3 = MakeEntry(box, "MESMC3", EditMask::Octet, "255", MaskOctetHint, {320, 40, 33, 24});
  MESMC4 = MakeEntry(box, "MESMC4", EditMask::Octet, "240",
                     QStringLiteral("La valeure doit être 254, 252, 248, 240, 224, 192, 128."), {360, 40, 33, 24});
  MESMCN = MakeEntry(box, "MESMCN", EditMask::Prefix, "/  ", QStringLiteral("Valeure comprise entre 1 et 31."),
                     {352, 72, 41, 24});
  BConvertSMC1 = MakeButton(box, "BConvertSMC1", QStringLiteral("Convert"), QString(), {392, 32, 59, 25}, false);
  BConvertSMC2 = MakeButton(box, "BConvertSMC2", QStringLiteral("Convert"), QString(), {392, 64, 59, 25}, false);

  Button4 = MakeButton(TSConvert, "Button4", QStringLiteral("&Aide"), QStringLiteral("Explications sur Ventrolis"),
                       {88, 352, 105, 25});
  Button5 = MakeButton(TSConvert, "Button5", QStringLiteral("&Quitter"), QStringLiteral("Quitter Ventrolis"),
                       {224, 352, 105, 25});

  for (TMaskEdit* field : ConverterAddressFields()) field->OnExit = [this] { MEIPC1Exit(); };
  EIPCH->OnExit = [this] { EIPCHExit(); };
  for (TMaskEdit* field : BinaryFields()) field->OnExit = [this] { EIPCB1Exit(); };
  for (TMaskEdit* field : ConverterMaskFields()) field->OnExit = [this] { MESMC1Exit(); };
  MESMCN->OnExit = [this] { MESMCNExit(); };
  BCovertIPC1->OnClick = [this] { ConvertFromDecimal(true); };
  BCovertIPC2->OnClick = [this] { ConvertFromHex(); };
  BCovertIPC3->OnClick = [this] { ConvertFromBinary(); };
  BConvertSMC1->OnClick = [this] { ConvertMaskFromDotted(true); };
  BConvertSMC2->OnClick = [this] { ConvertMaskFromBits(true); };
  Button4->OnClick = [this] { BExplainSubnetClick(); };
  Button5->OnClick = [this] { Button1Click(); };
}

void TMainForm::ClearFields(std::initializer_list<TMaskEdit*> fields) {
  for (TMaskEdit* field : fields) field->SetText({});
}

void TMainForm::WriteAddressNotations(const ipaddr& address, bool decimal, bool hex, bool binary) {
  if (decimal) WriteOctets(ConverterAddressFields(), address);
  if (hex) EIPCH->SetText(HexText(address));
  if (!binary) return;
  const OctetFields fields = BinaryFields();
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(QStr(address.Bits.substr(i * 8, 8)));
}

bool TMainForm::CheckDecimalFields() {
  bool result = true;
  for (TMaskEdit* field : ConverterAddressFields()) {
    if (ReadOctet(field)) continue;
    field->SetText(BlankOctet);
    result = false;
  }
  if (!result) ClearFields({EIPCH, EIPCB1, EIPCB2, EIPCB3, EIPCB4});
  return result;
}

bool TMainForm::CheckHexField() {
  try {
    HexToBin(Str(EIPCH->Text()));
    return true;
  } catch (const Exception&) {
    ClearFields({MEIPC1, MEIPC2, MEIPC3, MEIPC4, EIPCB1, EIPCB2, EIPCB3, EIPCB4});
    return false;
  }
}

bool TMainForm::CheckBinaryFields() {
  bool result = true;
  for (TMaskEdit* field : BinaryFields()) result = IsBinaryText(Str(field->Text())) && result;
  if (!result) ClearFields({MEIPC1, MEIPC2, MEIPC3, MEIPC4, EIPCH});
  return result;
}

void TMainForm::ConvertFromDecimal(bool propagate) {
  ipaddr address;
  if (!ReadAddress(ConverterAddressFields(),
                   QStringLiteral("Le format de l'adresse IP est incorrect.\rMerci d'enter un nombre entre 0 et 255."),
                   address))
    return;
  WriteAddressNotations(address, true, true, true);
  if (propagate) PropagateFromAddressConverter();
}

void TMainForm::ConvertFromHex() {
  ipaddr address;
  try {
    address.Bits = HexToBin(Str(EIPCH->Text()));
  } catch (const Exception&) {
    Warn(QStringLiteral("Le format hexdécimal de l'adresse IP est incorrect.\rTous les caractères doivent être 0, "
                        "1, 2, 3, 4, 5, 6, 7, 8, 9, A, B, C, D ou F."),
         EIPCH);
    return;
  }
  BitsToAddress(address);
  WriteAddressNotations(address, true, false, true);
  PropagateFromAddressConverter();
}

void TMainForm::ConvertFromBinary() {
  std::array<std::uint8_t, 4> octets{};
  const OctetFields fields = BinaryFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    try {
      octets[i] = static_cast<std::uint8_t>(BinToInt(Str(fields[i]->Text())));
    } catch (const Exception&) {
      Warn(QStringLiteral("Valeure binaire invalide.\rTous les caractères doivent être 0 ou 1."), fields[i]);
      return;
    }
  }
  const ipaddr address = AddressOfOctets(octets);
  WriteAddressNotations(address, true, true, false);
  PropagateFromAddressConverter();
}

bool TMainForm::CheckMaskOctetFields() {
  const OctetFields fields = ConverterMaskFields();
  for (TMaskEdit* field : fields) field->SetText(QStr(PadTo3(RemoveDots(RemoveSpaces(Str(field->Text()))))));
  struct Rule {
    std::int32_t lo, hi;
    QString reset;
  };
  const Rule rules[] = {{1, 255, QStringLiteral("255")},
                        {0, 255, QStringLiteral("255")},
                        {0, 255, QStringLiteral("255")},
                        {0, 254, BlankOctet}};
  bool result = true;
  std::array<std::uint8_t, 4> octets{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto value = ReadOctet(fields[i], rules[i].lo, rules[i].hi);
    if (value) {
      octets[i] = static_cast<std::uint8_t>(*value);
      continue;
    }
    fields[i]->SetText(rules[i].reset);
    result = false;
  }
  if (result) {
    result = IsContiguousMask(AddressOfOctets(octets).Bits);
  }
  if (!result) MESMCN->SetText(QStringLiteral("/"));
  return result;
}

bool TMainForm::CheckMaskBitsField() {
  const auto prefix = ReadPrefix(MESMCN);
  const bool result = prefix && *prefix >= 1 && *prefix <= 31;
  if (!result) ClearFields({MESMC1, MESMC2, MESMC3, MESMC4});
  return result;
}

void TMainForm::ConvertMaskFromDotted(bool propagate) {
  const OctetFields fields = ConverterMaskFields();
  std::array<std::uint8_t, 4> octets{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto value = ReadOctet(fields[i], i == 0 ? 1 : 0, 255);
    if (!value) {
      Warn(i == 0
               ? QStringLiteral("Le format du masque est incorrect.\rEntrer 128, 192, 224, 240, 248, 252 ou 255.")
               : QStringLiteral("Le format du masque est incorrect.\rEntrer 0, 128, 192, 224, 240, 248, 252 ou 255."),
           fields[i]);
      return;
    }
    octets[i] = static_cast<std::uint8_t>(*value);
  }
  const ipaddr mask = AddressOfOctets(octets);
  if (!IsContiguousMask(mask.Bits)) {
    Warn(QStringLiteral("Le masque n'est pas contigüe.\rEnter un masque contigüe."), MESMC1);
    return;
  }
  WriteOctets(fields, mask);
  MESMCN->SetText(QStringLiteral("/") + QString::number(MaskLength(mask.Bits)));
  if (propagate) PropagateFromMaskConverter(QStringLiteral("bit"));
}

void TMainForm::ConvertMaskFromBits(bool propagate) {
  if (MESMCN->Text() == QLatin1String("/  ")) return;
  const auto prefix = ReadPrefix(MESMCN);
  if (!prefix) return;
  if (*prefix < 1 || *prefix > 32) {
    Warn(QStringLiteral("Le format du masque est incorrect.\rEntrer un nombre entre 1 et 32."), MESMCN);
    return;
  }
  ipaddr mask;
  mask.Bits = PrefixToBits(*prefix);
  BitsToAddress(mask);
  WriteOctets(ConverterMaskFields(), mask);
  if (propagate) PropagateFromMaskConverter(QStringLiteral("mask"));
}

void TMainForm::MEIPC1Exit() {
  if (CheckDecimalFields()) ConvertFromDecimal(true);
}

void TMainForm::EIPCHExit() {
  if (CheckHexField()) ConvertFromHex();
}

void TMainForm::EIPCB1Exit() {
  if (CheckBinaryFields()) ConvertFromBinary();
}

void TMainForm::MESMC1Exit() {
  if (CheckMaskOctetFields()) ConvertMaskFromDotted(true);
}

void TMainForm::MESMCNExit() {
  if (CheckMaskBitsField()) ConvertMaskFromBits(true);
}
