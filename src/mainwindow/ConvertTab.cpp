// The converters tab: one address in dotted, hexadecimal and binary notation,
// one mask in dotted and prefix notation, each rewritten from the one edited.
#include "forms/Dialogs.h"
#include "mainwindow/Texts.h"
#include "mainwindow/UnitMainForm.h"

namespace ventrolis {

namespace {

const QString BlankOctet = QStringLiteral("0  ");

QString HexText(const ipaddr& address) {
  QString text;
  for (std::uint8_t octet : Octets(address)) text += QStringLiteral("%1").arg(octet, 2, 16, QLatin1Char('0')).toUpper();
  return text;
}

}  // namespace

void TMainForm::ConnectConvertTab() {
  // MEIPC1Exit serves MEIPC1Exit..MEIPC4Exit.
  for (TMaskEdit* field : ConverterAddressFields()) field->OnExit = [this] { MEIPC1Exit(); };
  EIPCH->OnExit = [this] { EIPCHExit(); };
  // EIPCB1Exit serves EIPCB1Exit..EIPCB4Exit.
  for (TMaskEdit* field : BinaryFields()) field->OnExit = [this] { EIPCB1Exit(); };
  // MESMC1Exit serves MESMC1Exit..MESMC4Exit.
  for (TMaskEdit* field : ConverterMaskFields()) field->OnExit = [this] { MESMC1Exit(); };
  MESMCN->OnExit = [this] { MESMCNExit(); };
  // The hidden convert buttons: BCovertIPC1Click, BCovertIPC2Click, BCovertIPC3Click, BConvertSMC1Click and
  // BConvertSMC2Click run their conversion without the check.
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
  if (!ReadAddress(ConverterAddressFields(), Texts::ConvertTab::AddressWarning, address)) return;
  WriteAddressNotations(address, true, true, true);
  if (propagate) PropagateFromAddressConverter();
}

void TMainForm::ConvertFromHex() {
  ipaddr address;
  try {
    address.Bits = HexToBin(Str(EIPCH->Text()));
  } catch (const Exception&) {
    Warn(Texts::ConvertTab::HexWarning, EIPCH);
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
      Warn(Texts::ConvertTab::BinaryWarning, fields[i]);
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
      Warn(i == 0 ? Texts::ConvertTab::FirstMaskOctetWarning : Texts::Calculators::BadMaskOctetWarning, fields[i]);
      return;
    }
    octets[i] = static_cast<std::uint8_t>(*value);
  }
  const ipaddr mask = AddressOfOctets(octets);
  if (!IsContiguousMask(mask.Bits)) {
    Warn(Texts::ConvertTab::NotContiguousWarning, MESMC1);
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
    Warn(Texts::ConvertTab::PrefixWarning, MESMCN);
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

}  // namespace ventrolis
