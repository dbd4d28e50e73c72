/*
 * Keeps one IPv4 address in decimal, hexadecimal and binary, and one mask in dotted, prefix and
 * wildcard form, in step with each other. Leaving a field, ending a row by key or pasting a whole
 * address leads to a Calculate call, in most cases behind a Check that can refuse the input first.
 * An accepted result rewrites the other notations, is remembered in converterAddress_ or
 * converterLength_, and is pushed to the other tabs through the hooks. ShowAddressFacts derives
 * the address space and reverse zone from those two values, so they must be set before it runs and
 * reset when an input is refused by its check.
 */
#include "mainwindow/ConvertTab.h"

#include <QApplication>
#include <algorithm>

#include "address/facts/Facts.h"
#include "address/text/NumberText.h"
#include "forms/Dialogs.h"
#include "forms/FrenchNumbers.h"
#include "mainwindow/FormBuilder.h"
#include "mainwindow/Help.h"
#include "mainwindow/KeyNavigation.h"
#include "mainwindow/ScreenReaderNames.h"
#include "mainwindow/Texts.h"
#include "mainwindow/WholeAddressPaste.h"

namespace ventrolis {

// BuildLayout must come first: the control pointers have no value until it has run, and the four
// calls after it use them. The handlers capture this, so the tab must stay where it was built for
// as long as its controls can call it.
TConvertTab::TConvertTab(const TabFrame& frame, ConverterHooks hooks) : hooks_(std::move(hooks)) {
  BuildLayout(frame.page);
  Connect(frame);
  BuildKeyNavigation();
  BuildWholeAddressPaste();
  NameControlsForScreenReaders();
}

void TConvertTab::BuildLayout(QWidget* page) {
  using enum ControlKind;
  using enum StartState;
  namespace T = Texts::ConvertTab;
  namespace B = Texts::Buttons;
  // The object names of the two group boxes, which the rows inside them give as their parent.
  // Places in those rows count from the group's corner: MESMC1 at 240, 16 in a group at 8, 244
  // stands at 248, 260 on the page.
  const char* address = "GBIPC";
  const char* mask = "GBSMC";
  // The address space takes the group's width under its label, as the reverse
  // zone does: a network wider than its block is told over three lines. For
  // that room the address group starts as high as the IPv6 tab's, the rows
  // beside the groups' titles as on the calculators' tabs, and the buttons
  // keep the row they have on every tab.
  const ControlRow<TConvertTab> rows[] = {
      // clang-format off
      {&TConvertTab::GBIPC,        "GBIPC",        Group,       nullptr, T::AddressGroup,      {},                   {8, 8, 409, 230}},
      {&TConvertTab::Label22,      "Label22",      Label,       address, T::DecimalLabel,      {},                   {9, 21, 0, 0}},
      {&TConvertTab::Label25,      "Label25",      Label,       address, T::HexLabel,          {},                   {9, 49, 0, 0}},
      {&TConvertTab::Label26,      "Label26",      Label,       address, T::BinaryLabel,       {},                   {9, 77, 0, 0}},
      {&TConvertTab::MEIPC1,       "MEIPC1",       OctetEntry,  address, "192",                T::OctetHint,         {240, 16, 33, 24}},
      {&TConvertTab::MEIPC2,       "MEIPC2",       OctetEntry,  address, "168",                T::OctetHint,         {280, 16, 33, 24}},
      {&TConvertTab::MEIPC3,       "MEIPC3",       OctetEntry,  address, "10 ",                T::OctetHint,         {320, 16, 33, 24}},
      {&TConvertTab::MEIPC4,       "MEIPC4",       OctetEntry,  address, "10 ",                T::OctetHint,         {360, 16, 33, 24}},
      {&TConvertTab::BCovertIPC1,  "BCovertIPC1",  Button,      address, B::Convert,           {},                   {384, 16, 59, 25}, Hidden},
      {&TConvertTab::EIPCH,        "EIPCH",        HexEntry,    address, {},                   T::HexHint,           {240, 44, 153, 24}},
      {&TConvertTab::BCovertIPC2,  "BCovertIPC2",  Button,      address, B::Convert,           {},                   {384, 44, 59, 25}, Hidden},
      {&TConvertTab::EIPCB1,       "EIPCB1",       BinaryEntry, address, {},                   T::BinaryHint,        {104, 72, 73, 24}},
      {&TConvertTab::EIPCB2,       "EIPCB2",       BinaryEntry, address, {},                   T::BinaryHint,        {176, 72, 73, 24}},
      {&TConvertTab::EIPCB3,       "EIPCB3",       BinaryEntry, address, {},                   T::BinaryHint,        {248, 72, 73, 24}},
      {&TConvertTab::EIPCB4,       "EIPCB4",       BinaryEntry, address, {},                   T::BinaryHint,        {320, 72, 73, 24}},
      {&TConvertTab::BCovertIPC3,  "BCovertIPC3",  Button,      address, B::Convert,           {},                   {384, 72, 59, 25}, Hidden},
      {&TConvertTab::Label30,      "Label30",      Label,       address, T::AddressSpaceLabel, {},                   {9, 100, 0, 0}},
      {&TConvertTab::EASC,         "EASC",         ResultLines, address, {},                   T::AddressSpaceHint,  {9, 115, 384, 53}},
      {&TConvertTab::Label31,      "Label31",      Label,       address, T::ReverseZoneLabel,  {},                   {9, 172, 0, 0}},
      {&TConvertTab::EDNSC,        "EDNSC",        ResultLines, address, {},                   T::ReverseZoneHint,   {9, 187, 384, 38}},

      {&TConvertTab::GBSMC,        "GBSMC",        Group,       nullptr, T::MaskGroup,         {},                   {8, 244, 409, 104}},
      {&TConvertTab::Label23,      "Label23",      Label,       mask,    T::DottedMaskLabel,   {},                   {9, 21, 0, 0}},
      {&TConvertTab::Label24,      "Label24",      Label,       mask,    T::PrefixLabel,       {},                   {9, 49, 0, 0}},
      {&TConvertTab::MESMC1,       "MESMC1",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {240, 16, 33, 24}},
      {&TConvertTab::MESMC2,       "MESMC2",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {280, 16, 33, 24}},
      {&TConvertTab::MESMC3,       "MESMC3",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {320, 16, 33, 24}},
      {&TConvertTab::MESMC4,       "MESMC4",       OctetEntry,  mask,    "240",                T::LastMaskOctetHint, {360, 16, 33, 24}},
      {&TConvertTab::MESMCN,       "MESMCN",       PrefixEntry, mask,    "/  ",                T::PrefixHint,        {352, 44, 41, 24}},
      {&TConvertTab::Label32,      "Label32",      Label,       mask,    T::WildcardLabel,     {},                   {9, 77, 0, 0}},
      {&TConvertTab::MEWC1,        "MEWC1",        OctetEntry,  mask,    {},                   T::WildcardHint,      {240, 72, 33, 24}},
      {&TConvertTab::MEWC2,        "MEWC2",        OctetEntry,  mask,    {},                   T::WildcardHint,      {280, 72, 33, 24}},
      {&TConvertTab::MEWC3,        "MEWC3",        OctetEntry,  mask,    {},                   T::WildcardHint,      {320, 72, 33, 24}},
      {&TConvertTab::MEWC4,        "MEWC4",        OctetEntry,  mask,    {},                   T::WildcardHint,      {360, 72, 33, 24}},
      {&TConvertTab::BConvertSMC1, "BConvertSMC1", Button,      mask,    B::Convert,           {},                   {392, 16, 59, 25}, Hidden},
      {&TConvertTab::BConvertSMC2, "BConvertSMC2", Button,      mask,    B::Convert,           {},                   {392, 44, 59, 25}, Hidden},

      {&TConvertTab::BTraining,    "BTraining",    Button,      nullptr, T::TrainingButton,    T::TrainingHint,      {16, 352, 121, 25}},
      {&TConvertTab::Button4,      "Button4",      Button,      nullptr, B::Help,              B::HelpHint,          {160, 352, 105, 25}},
      {&TConvertTab::Button5,      "Button5",      Button,      nullptr, B::Quit,              B::QuitHint,          {288, 352, 121, 25}},
      // clang-format on
  };
  // Sets the members through the pointers in the first column, so a control added to the class
  // needs a row here before any handler may use it.
  BuildControls(*this, page, rows);
}

void TConvertTab::Connect(const TabFrame& frame) {
  // MEIPC1Exit serves MEIPC1Exit..MEIPC4Exit.
  for (TMaskEdit* field : AddressFields()) field->OnExit = {handlerContext_, [this] { MEIPC1Exit(); }};
  EIPCH->OnExit = {handlerContext_, [this] { EIPCHExit(); }};
  // EIPCB1Exit serves EIPCB1Exit..EIPCB4Exit.
  for (TMaskEdit* field : BinaryFields()) field->OnExit = {handlerContext_, [this] { EIPCB1Exit(); }};
  // MESMC1Exit serves MESMC1Exit..MESMC4Exit.
  for (TMaskEdit* field : MaskFields()) field->OnExit = {handlerContext_, [this] { MESMC1Exit(); }};
  MESMCN->OnExit = {handlerContext_, [this] { MESMCNExit(); }};
  // MEWC1Exit serves MEWC1Exit..MEWC4Exit.
  for (TMaskEdit* field : WildcardFields()) field->OnExit = {handlerContext_, [this] { MEWC1Exit(); }};
  // The hidden convert buttons: BCovertIPC1Click, BCovertIPC2Click, BCovertIPC3Click, BConvertSMC1Click and
  // BConvertSMC2Click run their conversion without the check.
  BCovertIPC1->OnClick = {handlerContext_, [this] { ConvertFromDecimal(true); }};
  // The hexadecimal and binary conversions take no propagate argument because they push whenever
  // they succeed.
  BCovertIPC2->OnClick = {handlerContext_, [this] { ConvertFromHex(); }};
  BCovertIPC3->OnClick = {handlerContext_, [this] { ConvertFromBinary(); }};
  BConvertSMC1->OnClick = {handlerContext_, [this] { ConvertMaskFromDotted(true); }};
  BConvertSMC2->OnClick = {handlerContext_, [this] { ConvertMaskFromBits(true); }};
  BTraining->OnClick = {handlerContext_, [this] { hooks_.openTraining(); }};
  Button4->OnClick = {handlerContext_, [] { OpenHelpPage(HelpSections::ConvertTab); }};
  // The function is copied into the handler, since frame is only a reference and may be gone by
  // the time the button is clicked.
  Button5->OnClick = {handlerContext_, [quit = frame.quit] { quit(); }};
}

void TConvertTab::BuildKeyNavigation() {
  QObject& context = handlerContext_;
  // MEIPC1KeyUp, MEIPC2KeyUp, MEIPC3KeyUp; MEIPC2KeyDown, MEIPC3KeyDown, MEIPC4KeyDown.
  ChainRow(context, AddressFields(), false);
  // MESMC1KeyUp, MESMC2KeyUp, MESMC3KeyUp; MESMC2KeyDown, MESMC3KeyDown, MESMC4KeyDown.
  ChainRow(context, MaskFields(), false);
  // The wildcard row moves as the mask row does.
  ChainRow(context, WildcardFields(), false);
  // EIPCB1KeyUp, EIPCB2KeyUp, EIPCB3KeyUp; EIPCB2KeyDown, EIPCB3KeyDown, EIPCB4KeyDown.
  ChainRow(context, BinaryFields(), true);

  // The keys that end a row run the same check and calculation as leaving it.
  CalculateOnKeyUp(context, MEIPC4, [this] { MEIPC1Exit(); });  // MEIPC4KeyUp
  CalculateOnKeyUp(
      context, EIPCH, [this] { EIPCHExit(); }, true);  // EIPCHKeyUp
  CalculateOnKeyUp(
      context, EIPCB4, [this] { EIPCB1Exit(); }, true);         // EIPCB4KeyUp
  CalculateOnKeyUp(context, MESMC4, [this] { MESMC1Exit(); });  // MESMC4KeyUp
  // Goes straight to the conversion, unlike the other rows: MEWC1Exit does nothing while the focus
  // is still inside the wildcard row, as it is when a key ends the last octet.
  CalculateOnKeyUp(context, MEWC4, [this] { ConvertMaskFromWildcard(true); });
  CalculateOnKeyUp(
      context, MESMCN, [this] { MESMCNExit(); }, true);  // MESMCNKeyUp
}

void TConvertTab::BuildWholeAddressPaste() {
  // The mask that comes with the address is converted as it is written.
  TakeWholeAddresses(handlerContext_, AddressFields(), true, [this](Address address, std::optional<PastedMask> mask) {
    // The pasted values are put in the fields and then go through the same exit handlers as typed
    // ones, so they are checked, converted and pushed alike. The address goes first, so that the
    // mask's conversion finds the new address when it redraws the address space and reverse zone.
    FillRow(AddressFields(), address);
    MEIPC1Exit();
    if (!mask) return;
    // The form of the pasted mask decides which field is filled, and so which MaskSource the push
    // reports: a dotted mask goes out as Octets, a prefix length as Prefix.
    if (mask->dotted) {
      FillRow(MaskFields(), mask->Dotted());
      return MESMC1Exit();
    }
    MESMCN->SetText(QStr(PrefixText(mask->length)));
    MESMCNExit();
  });
  TakeWholeAddresses(handlerContext_, MaskFields(), false, [this](Address mask, std::optional<PastedMask>) {
    FillRow(MaskFields(), mask);
    MESMC1Exit();
  });
  TakeWholeAddresses(handlerContext_, WildcardFields(), false, [this](Address wildcard, std::optional<PastedMask>) {
    FillRow(WildcardFields(), wildcard);
    // Called directly because the focus may still be in the row after a paste, and MEWC1Exit would
    // then wait.
    ConvertMaskFromWildcard(true);
  });
}

// AddressSpace, ReverseZone and Wildcard are also functions called elsewhere in this file. The
// single using declarations make the plain names mean the screen reader texts inside this method.
void TConvertTab::NameControlsForScreenReaders() {
  using namespace Texts::ScreenReader;
  using Texts::ScreenReader::Address;
  using Texts::ScreenReader::AddressSpace;
  using Texts::ScreenReader::ReverseZone;
  using Texts::ScreenReader::Wildcard;
  NameOctets(AddressFields(), Decimal);
  EIPCH->setAccessibleName(Hex);
  NameOctets(BinaryFields(), Binary);
  NameOctets(MaskFields(), DottedMask);
  MESMCN->setAccessibleName(PrefixMask);
  NameOctets(WildcardFields(), Wildcard);
  EASC->setAccessibleName(AddressSpace);
  EDNSC->setAccessibleName(ReverseZone);
}

OctetTexts TConvertTab::AddressTexts() const { return ReadTexts(AddressFields()); }

OctetTexts TConvertTab::MaskTexts() const { return ReadTexts(MaskFields()); }

// The field's text as it stands, not a parsed length: after a refused dotted mask it carries no
// number.
QString TConvertTab::PrefixShown() const { return MESMCN->Text(); }

// Writes the four octets and nothing else. The other notations, converterAddress_ and the facts
// still describe the previous address until ConvertFromDecimal runs; with propagate false it does
// so without pushing the address out again.
void TConvertTab::ReceiveAddress(const OctetTexts& texts) { WriteTexts(AddressFields(), texts); }

// As with ReceiveAddress, only the texts change here; ConvertMaskFromDotted brings the prefix, the
// wildcard and the facts in line.
void TConvertTab::ReceiveMask(const OctetTexts& texts) { WriteTexts(MaskFields(), texts); }

void TConvertTab::ClearFields(std::initializer_list<TMaskEdit*> fields) {
  for (TMaskEdit* field : fields) field->SetText({});
}

// The flags say which notations to rewrite. The hexadecimal and binary conversions leave out their
// own, which stays as typed, while the decimal one rewrites all three, its source included. Call
// it with a converted result only, as it replaces the remembered address without looking at
// conversion.converted.
void TConvertTab::WriteAddressNotations(const AddressConversion& conversion, bool decimal, bool hex, bool binary) {
  if (decimal) WriteTexts(AddressFields(), conversion.decimal);
  if (hex) EIPCH->SetText(QStr(conversion.hex));
  if (binary) WriteTexts(BinaryFields(), conversion.binary);
  // Stored before the facts are shown, because ShowAddressFacts reads the member and not the
  // conversion.
  converterAddress_ = conversion.address;
  ShowAddressFacts();
}

void TConvertTab::ShowMaskConversion(const MaskConversion& conversion) {
  TellMaskReason(nullptr, {});
  WriteTexts(MaskFields(), conversion.octets);
  WriteTexts(WildcardFields(), conversion.wildcard);
  converterLength_ = conversion.length;
  ShowAddressFacts();
}

// A refused address or mask blanks what was told of the last one.
void TConvertTab::ForgetConverterAddress() {
  // Without an address ShowAddressFacts returns at once, so a mask converted later leaves both
  // boxes blank until an address is accepted again.
  converterAddress_.reset();
  EASC->clear();
  EDNSC->clear();
}

void TConvertTab::ForgetConverterMask() {
  converterLength_.reset();
  ClearFields({MEWC1, MEWC2, MEWC3, MEWC4});
  // Cleared here because ShowAddressFacts writes the reverse zone only when there is a prefix and
  // would otherwise leave the old one standing. The address space needs no clearing: the next call
  // rewrites it for the address alone, if there is one.
  EDNSC->clear();
  ShowAddressFacts();
}

// Without a mask, the space is the address's; with one, the network's, which
// may be larger than the address's block.
void TConvertTab::ShowAddressFacts() {
  if (!converterAddress_) return;
  // The length -1 stands for no mask: Make then gives no prefix, and the address space falls back
  // to that of the single address.
  const auto prefix = Prefix::Make(*converterAddress_, converterLength_.value_or(-1));
  EASC->setPlainText(FrenchText(prefix ? AddressSpace(*prefix) : std::string(AddressSpace(*converterAddress_))));
  if (prefix) EDNSC->setPlainText(FrenchText(ReverseZone(*prefix)));
}

// Passes only a row that needed no repair. A repaired row counts as refused even though its fields
// have just been put right: the other notations are blanked and nothing is converted until the row
// is left or ended again.
bool TConvertTab::CheckDecimalFields() {
  const FieldRepairs repairs = Check(DecimalAddressInputs{ReadTexts(AddressFields())});
  // Done before the test, since the repairs are wanted on the refusing path; when there are none
  // it changes no field.
  WriteRepairs(AddressFields(), repairs);
  if (!Repairs(repairs)) return true;
  ClearFields({EIPCH, EIPCB1, EIPCB2, EIPCB3, EIPCB4});
  ForgetConverterAddress();
  return false;
}

// Nothing is repaired here, unlike the decimal check: the refused text stays for the user to
// correct, while the notations that no longer match it are blanked.
bool TConvertTab::CheckHexField() {
  if (Check(HexAddressInputs{Str(EIPCH->Text())})) return true;
  ClearFields({MEIPC1, MEIPC2, MEIPC3, MEIPC4, EIPCB1, EIPCB2, EIPCB3, EIPCB4});
  ForgetConverterAddress();
  return false;
}

// Works as CheckHexField does, over four fields: the typed bits stay, and the decimal and
// hexadecimal notations are emptied.
bool TConvertTab::CheckBinaryFields() {
  if (Check(BinaryAddressInputs{ReadTexts(BinaryFields())})) return true;
  ClearFields({MEIPC1, MEIPC2, MEIPC3, MEIPC4, EIPCH});
  ForgetConverterAddress();
  return false;
}

// May be called without CheckDecimalFields before it, as the hidden button does, so it relies on
// Calculate to refuse bad input. A refusal warns and moves the focus to the octet at badField,
// leaving the earlier result and the remembered address as they were.
void TConvertTab::ConvertFromDecimal(bool propagate) {
  const AddressConversion conversion = Calculate(DecimalAddressInputs{ReadTexts(AddressFields())});
  if (!conversion.converted)
    return Warn(Texts::ConvertTab::AddressWarning, AddressFields()[std::size_t(conversion.badField)]);
  WriteAddressNotations(conversion, true, true, true);
  // The hook carries no value, so the fields must already hold the converted address when it runs.
  if (propagate) hooks_.pushAddress();
}

// The hexadecimal field is both source and, through the false flag, the one notation not
// rewritten. The push follows the rewrite because the other tabs take the address in decimal
// octets.
void TConvertTab::ConvertFromHex() {
  const AddressConversion conversion = Calculate(HexAddressInputs{Str(EIPCH->Text())});
  if (!conversion.converted) return Warn(Texts::ConvertTab::HexWarning, EIPCH);
  WriteAddressNotations(conversion, true, false, true);
  hooks_.pushAddress();
}

// The mirror of ConvertFromHex: decimal and hexadecimal are rewritten, and the four binary fields
// stay as typed. On refusal badField picks the group of bits that gets the focus.
void TConvertTab::ConvertFromBinary() {
  const AddressConversion conversion = Calculate(BinaryAddressInputs{ReadTexts(BinaryFields())});
  if (!conversion.converted)
    return Warn(Texts::ConvertTab::BinaryWarning, BinaryFields()[std::size_t(conversion.badField)]);
  WriteAddressNotations(conversion, true, true, false);
  hooks_.pushAddress();
}

// The mask's fields hold one reason at most, the last refusal's, on the field
// refused; none (field null) once a mask is converted.
void TConvertTab::TellMaskReason(TMaskEdit* field, const QString& reason) {
  // The refused field is passed over, so its reason is replaced in one step and not cleared first.
  for (TMaskEdit* each : {MESMC1, MESMC2, MESMC3, MESMC4, MESMCN})
    if (each != field) TellReason(each, {});
  if (field) TellReason(field, reason);
}

// A refused mask blanks the prefix, and says why.
bool TConvertTab::CheckMaskOctetFields() {
  namespace T = Texts::ConvertTab;
  const DottedMaskCheck check = Check(DottedMaskInputs{ReadTexts(MaskFields())});
  // Written back whether or not the mask passes, so the row shows the octets as the check leaves
  // them. The reasons below therefore quote check.typed and not the fields.
  WriteTexts(MaskFields(), check.octets);
  if (check.passes) return true;
  // Only the slash is left, so that no length stands beside octets it does not belong to.
  MESMCN->SetText(QStringLiteral("/"));
  ForgetConverterMask();
  const QString typed = QStr(check.typed);
  const QString reason = check.stop == MaskCheckStop::BadOctet     ? T::MaskOctetRefused(typed)
                         : check.stop == MaskCheckStop::OutOfRange ? T::MaskOutOfRange(typed)
                                                                   : T::MaskNotContiguous(typed);
  TellMaskReason(MaskFields()[static_cast<std::size_t>(check.badField)], reason);
  return false;
}

// A refused prefix blanks the octets, and says why unless it was only emptied.
bool TConvertTab::CheckMaskBitsField() {
  if (Check(PrefixMaskInputs{Str(MESMCN->Text())})) return true;
  ClearFields({MESMC1, MESMC2, MESMC3, MESMC4});
  ForgetConverterMask();
  // Read a second time to tell the two refusals apart. A field with no number gives no value, and
  // TellMaskReason with a null field then clears every reason; a number that reads but was refused
  // is told as out of range.
  const std::optional<std::int32_t> prefix = ReadPrefix(Str(MESMCN->Text()));
  TellMaskReason(prefix ? MESMCN : nullptr,
                 prefix ? Texts::ConvertTab::MaskOutOfRange(QStr(PrefixText(*prefix))) : QString());
  return false;
}

// Like ConvertFromDecimal, it can run without the check before it, so each refusal from Calculate
// has its own warning. All of them return before any field is written, which keeps the last
// accepted mask in place.
void TConvertTab::ConvertMaskFromDotted(bool propagate) {
  const OctetFields fields = MaskFields();
  const MaskConversion conversion = Calculate(DottedMaskInputs{ReadTexts(fields)});
  namespace T = Texts::ConvertTab;
  switch (conversion.stop) {
    case MaskConversionStop::BadFirstOctet:
      return Warn(T::FirstMaskOctetWarning, fields[0]);
    case MaskConversionStop::BadOctet:
      return Warn(Texts::Calculators::BadMaskOctetWarning, fields[std::size_t(conversion.badField)]);
    // The fault lies in the mask as a whole and not in one octet, so the focus goes to the start
    // of the row.
    case MaskConversionStop::NotContiguous:
      return Warn(T::NotContiguousWarning, MESMC1);
    // Everything not named above is taken as converted, so a new refusal in MaskConversionStop
    // needs a case here.
    default:
      break;
  }
  ShowMaskConversion(conversion);
  // ShowMaskConversion does not write the prefix field; without this line it would keep the length
  // of the previous mask.
  MESMCN->SetText(QStr(conversion.prefix));
  // MaskSource tells the window which notation the user wrote, so the push can pass the mask on in
  // that form.
  if (propagate) hooks_.pushMask(MaskSource::Octets);
}

void TConvertTab::ConvertMaskFromBits(bool propagate) {
  const MaskConversion conversion = Calculate(PrefixMaskInputs{Str(MESMCN->Text())});
  // A field without a length is no error: it ends quietly, with no warning, no push and the last
  // result still shown.
  if (conversion.stop == MaskConversionStop::NoPrefix) return;
  if (conversion.stop == MaskConversionStop::BadPrefix) return Warn(Texts::ConvertTab::PrefixWarning, MESMCN);
  // MESMCN is not rewritten afterwards, since it is the source here.
  ShowMaskConversion(conversion);
  if (propagate) hooks_.pushMask(MaskSource::Prefix);
}

// A wildcard pushes as the mask it flips, typed in the four octets.
void TConvertTab::ConvertMaskFromWildcard(bool propagate) {
  const OctetFields fields = WildcardFields();
  const MaskConversion conversion = Calculate(WildcardInputs{ReadTexts(fields)});
  namespace T = Texts::ConvertTab;
  switch (conversion.stop) {
    case MaskConversionStop::BadOctet:
      return Warn(T::WildcardOctetWarning, fields[std::size_t(conversion.badField)]);
    // This fault and the next concern the whole value, so both send the focus to the first octet.
    case MaskConversionStop::NotContiguous:
      return Warn(T::WildcardNotContiguousWarning, MEWC1);
    case MaskConversionStop::BadWildcard:
      return Warn(T::WildcardRangeWarning, MEWC1);
    default:
      break;
  }
  ShowMaskConversion(conversion);
  MESMCN->SetText(QStr(conversion.prefix));
  if (propagate) hooks_.pushMask(MaskSource::Octets);
}

// A failed check has already repaired the row and blanked the rest, so there is nothing more to do
// here.
void TConvertTab::MEIPC1Exit() {
  if (CheckDecimalFields()) ConvertFromDecimal(true);
}

void TConvertTab::EIPCHExit() {
  if (CheckHexField()) ConvertFromHex();
}

void TConvertTab::EIPCB1Exit() {
  if (CheckBinaryFields()) ConvertFromBinary();
}

// A refusal by the check is told on the field itself, with no warning box. The boxes of
// ConvertMaskFromDotted are left for input that passes the check or comes without it.
void TConvertTab::MESMC1Exit() {
  if (CheckMaskOctetFields()) ConvertMaskFromDotted(true);
}

void TConvertTab::MESMCNExit() {
  if (CheckMaskBitsField()) ConvertMaskFromBits(true);
}

// Moving between the wildcard's own octets waits: the warning is for the
// wildcard the user leaves, not for one half typed. Passing through the row
// converts nothing; a row left with an octet that is no number gets back the
// wildcard of the mask, as the mask row repairs its own, and says so unless
// the octet was only emptied. The focus stays where the user took it: the
// row holds a right wildcard again.
void TConvertTab::MEWC1Exit() {
  const OctetFields row = WildcardFields();
  // Looks at where the focus is now: if it is on another octet of the row, the wildcard is still
  // being typed.
  if (std::ranges::find(row, QApplication::focusWidget()) != row.end()) return;
  // Kept as a copy because the row is rewritten below, and the decision to warn still needs what
  // the user had typed.
  const OctetTexts typed = ReadTexts(row);
  const auto isOctet = [](const std::string& text) { return ReadOctet(text).has_value(); };
  // A row equal to the shown wildcard counts as passed through. Without the comparison, tabbing
  // across it would push the mask to the other tabs each time.
  if (std::ranges::all_of(typed, isOctet) && typed != ShownWildcard()) return ConvertMaskFromWildcard(true);
  WriteTexts(row, ShownWildcard());
  // An octet left empty or holding only spaces counts as emptied and is restored without a word.
  const auto isRefused = [&](const std::string& text) { return !isOctet(text) && !RemoveSpaces(text).empty(); };
  if (std::ranges::any_of(typed, isRefused))
    MessageDlg(Texts::ConvertTab::WildcardRestoredWarning, TMsgDlgType::mtWarning, mbOK);
}

OctetTexts TConvertTab::ShownWildcard() const {
  return converterLength_ ? FieldOctets(Wildcard(*converterLength_)) : OctetTexts{};
}

}  // namespace ventrolis
