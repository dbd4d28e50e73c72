// The converters tab: one address in dotted, hexadecimal and binary notation,
// one mask in dotted, prefix and wildcard notation, each rewritten from the
// one edited, and what the address and mask tell: its address space and
// reverse DNS zone.
#include <QApplication>
#include <algorithm>

#include "address/Facts.h"
#include "forms/Dialogs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

void TMainForm::ConnectConvertTab() {
  // MEIPC1Exit serves MEIPC1Exit..MEIPC4Exit.
  for (TMaskEdit* field : ConverterAddressFields()) field->OnExit = {handlerContext_, [this] { MEIPC1Exit(); }};
  EIPCH->OnExit = {handlerContext_, [this] { EIPCHExit(); }};
  // EIPCB1Exit serves EIPCB1Exit..EIPCB4Exit.
  for (TMaskEdit* field : BinaryFields()) field->OnExit = {handlerContext_, [this] { EIPCB1Exit(); }};
  // MESMC1Exit serves MESMC1Exit..MESMC4Exit.
  for (TMaskEdit* field : ConverterMaskFields()) field->OnExit = {handlerContext_, [this] { MESMC1Exit(); }};
  MESMCN->OnExit = {handlerContext_, [this] { MESMCNExit(); }};
  // MEWC1Exit serves MEWC1Exit..MEWC4Exit.
  for (TMaskEdit* field : WildcardFields()) field->OnExit = {handlerContext_, [this] { MEWC1Exit(); }};
  // The hidden convert buttons: BCovertIPC1Click, BCovertIPC2Click, BCovertIPC3Click, BConvertSMC1Click and
  // BConvertSMC2Click run their conversion without the check.
  BCovertIPC1->OnClick = {handlerContext_, [this] { ConvertFromDecimal(true); }};
  BCovertIPC2->OnClick = {handlerContext_, [this] { ConvertFromHex(); }};
  BCovertIPC3->OnClick = {handlerContext_, [this] { ConvertFromBinary(); }};
  BConvertSMC1->OnClick = {handlerContext_, [this] { ConvertMaskFromDotted(true); }};
  BConvertSMC2->OnClick = {handlerContext_, [this] { ConvertMaskFromBits(true); }};
  Button4->OnClick = {handlerContext_, [this] { BExplainSubnetClick(); }};
  Button5->OnClick = {handlerContext_, [this] { Button1Click(); }};
}

void TMainForm::ClearFields(std::initializer_list<TMaskEdit*> fields) {
  for (TMaskEdit* field : fields) field->SetText({});
}

void TMainForm::WriteAddressNotations(const AddressConversion& conversion, bool decimal, bool hex, bool binary) {
  if (decimal) WriteTexts(ConverterAddressFields(), conversion.decimal);
  if (hex) EIPCH->SetText(QStr(conversion.hex));
  if (binary) WriteTexts(BinaryFields(), conversion.binary);
  converterAddress_ = conversion.address;
  ShowAddressFacts();
}

void TMainForm::ShowMaskConversion(const MaskConversion& conversion) {
  WriteTexts(ConverterMaskFields(), conversion.octets);
  WriteTexts(WildcardFields(), conversion.wildcard);
  converterLength_ = conversion.length;
  ShowAddressFacts();
}

// A refused address or mask blanks what was told of the last one.
void TMainForm::ForgetConverterAddress() {
  converterAddress_.reset();
  EASC->clear();
  EDNSC->clear();
}

void TMainForm::ForgetConverterMask() {
  converterLength_.reset();
  ClearFields({MEWC1, MEWC2, MEWC3, MEWC4});
  EDNSC->clear();
}

void TMainForm::ShowAddressFacts() {
  if (!converterAddress_) return;
  EASC->setPlainText(QStr(AddressSpace(*converterAddress_)));
  if (const auto prefix = Prefix::Make(*converterAddress_, converterLength_.value_or(-1)))
    EDNSC->setPlainText(QStr(ReverseZone(*prefix)));
}

bool TMainForm::CheckDecimalFields() {
  const FieldRepairs repairs = Check(DecimalAddressInputs{ReadTexts(ConverterAddressFields())});
  WriteRepairs(ConverterAddressFields(), repairs);
  if (!Repairs(repairs)) return true;
  ClearFields({EIPCH, EIPCB1, EIPCB2, EIPCB3, EIPCB4});
  ForgetConverterAddress();
  return false;
}

bool TMainForm::CheckHexField() {
  if (Check(HexAddressInputs{Str(EIPCH->Text())})) return true;
  ClearFields({MEIPC1, MEIPC2, MEIPC3, MEIPC4, EIPCB1, EIPCB2, EIPCB3, EIPCB4});
  ForgetConverterAddress();
  return false;
}

bool TMainForm::CheckBinaryFields() {
  if (Check(BinaryAddressInputs{ReadTexts(BinaryFields())})) return true;
  ClearFields({MEIPC1, MEIPC2, MEIPC3, MEIPC4, EIPCH});
  ForgetConverterAddress();
  return false;
}

void TMainForm::ConvertFromDecimal(bool propagate) {
  const AddressConversion conversion = Calculate(DecimalAddressInputs{ReadTexts(ConverterAddressFields())});
  if (!conversion.converted)
    return Warn(Texts::ConvertTab::AddressWarning, ConverterAddressFields()[std::size_t(conversion.badField)]);
  WriteAddressNotations(conversion, true, true, true);
  if (propagate) PropagateFromAddressConverter();
}

void TMainForm::ConvertFromHex() {
  const AddressConversion conversion = Calculate(HexAddressInputs{Str(EIPCH->Text())});
  if (!conversion.converted) return Warn(Texts::ConvertTab::HexWarning, EIPCH);
  WriteAddressNotations(conversion, true, false, true);
  PropagateFromAddressConverter();
}

void TMainForm::ConvertFromBinary() {
  const AddressConversion conversion = Calculate(BinaryAddressInputs{ReadTexts(BinaryFields())});
  if (!conversion.converted)
    return Warn(Texts::ConvertTab::BinaryWarning, BinaryFields()[std::size_t(conversion.badField)]);
  WriteAddressNotations(conversion, true, true, false);
  PropagateFromAddressConverter();
}

bool TMainForm::CheckMaskOctetFields() {
  const DottedMaskCheck check = Check(DottedMaskInputs{ReadTexts(ConverterMaskFields())});
  WriteTexts(ConverterMaskFields(), check.octets);
  if (!check.passes) {
    MESMCN->SetText(QStringLiteral("/"));
    ForgetConverterMask();
  }
  return check.passes;
}

bool TMainForm::CheckMaskBitsField() {
  const bool result = Check(PrefixMaskInputs{Str(MESMCN->Text())});
  if (!result) {
    ClearFields({MESMC1, MESMC2, MESMC3, MESMC4});
    ForgetConverterMask();
  }
  return result;
}

void TMainForm::ConvertMaskFromDotted(bool propagate) {
  const OctetFields fields = ConverterMaskFields();
  const MaskConversion conversion = Calculate(DottedMaskInputs{ReadTexts(fields)});
  namespace T = Texts::ConvertTab;
  switch (conversion.stop) {
    case MaskConversionStop::BadFirstOctet:
      return Warn(T::FirstMaskOctetWarning, fields[0]);
    case MaskConversionStop::BadOctet:
      return Warn(Texts::Calculators::BadMaskOctetWarning, fields[std::size_t(conversion.badField)]);
    case MaskConversionStop::NotContiguous:
      return Warn(T::NotContiguousWarning, MESMC1);
    default:
      break;
  }
  ShowMaskConversion(conversion);
  MESMCN->SetText(QStr(conversion.prefix));
  if (propagate) PropagateFromMaskConverter(MaskSource::Octets);
}

void TMainForm::ConvertMaskFromBits(bool propagate) {
  const MaskConversion conversion = Calculate(PrefixMaskInputs{Str(MESMCN->Text())});
  if (conversion.stop == MaskConversionStop::NoPrefix) return;
  if (conversion.stop == MaskConversionStop::BadPrefix) return Warn(Texts::ConvertTab::PrefixWarning, MESMCN);
  ShowMaskConversion(conversion);
  if (propagate) PropagateFromMaskConverter(MaskSource::Prefix);
}

// A wildcard pushes as the mask it flips, typed in the four octets.
void TMainForm::ConvertMaskFromWildcard(bool propagate) {
  const OctetFields fields = WildcardFields();
  const MaskConversion conversion = Calculate(WildcardInputs{ReadTexts(fields)});
  namespace T = Texts::ConvertTab;
  switch (conversion.stop) {
    case MaskConversionStop::BadOctet:
      return Warn(T::WildcardOctetWarning, fields[std::size_t(conversion.badField)]);
    case MaskConversionStop::NotContiguous:
      return Warn(T::WildcardNotContiguousWarning, MEWC1);
    case MaskConversionStop::BadWildcard:
      return Warn(T::WildcardRangeWarning, MEWC1);
    default:
      break;
  }
  ShowMaskConversion(conversion);
  MESMCN->SetText(QStr(conversion.prefix));
  if (propagate) PropagateFromMaskConverter(MaskSource::Octets);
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

// Moving between the wildcard's own octets waits: the warning is for the
// wildcard the user leaves, not for one half typed. Passing through the row
// converts nothing; a row left with an octet that is no number gets back the
// wildcard of the mask, as the mask row repairs its own, and says so unless
// the octet was only emptied. The focus stays where the user took it: the
// row holds a right wildcard again.
void TMainForm::MEWC1Exit() {
  const OctetFields row = WildcardFields();
  if (std::ranges::find(row, QApplication::focusWidget()) != row.end()) return;
  const OctetTexts typed = ReadTexts(row);
  const auto isOctet = [](const std::string& text) { return ReadOctet(text).has_value(); };
  if (std::ranges::all_of(typed, isOctet) && typed != ShownWildcard()) return ConvertMaskFromWildcard(true);
  WriteTexts(row, ShownWildcard());
  const auto isRefused = [&](const std::string& text) { return !isOctet(text) && !RemoveSpaces(text).empty(); };
  if (std::ranges::any_of(typed, isRefused))
    MessageDlg(Texts::ConvertTab::WildcardRestoredWarning, TMsgDlgType::mtWarning, mbOK);
}

OctetTexts TMainForm::ShownWildcard() const {
  return converterLength_ ? FieldOctets(Wildcard(*converterLength_)) : OctetTexts{};
}

}  // namespace ventrolis
