/*
 * Works out the subnet that an address and a mask describe, and shows its network and broadcast
 * addresses, the counts of subnets and hosts, and the host's number. Leaving a field, ending a row
 * by key, pasting an address or picking a class leads to MEIP1Exit or MEIMNExit, which check the
 * inputs and then call CalculateSubnet with the mask taken from its octets or from its prefix. A
 * success fills the result fields, keeps the values for the list and, when asked, calls
 * hooks_.push so that the other tabs can follow.
 */
#include "mainwindow/SubnetCalcTab.h"

#include "address/text/NumberText.h"
#include "forms/Dialogs.h"
#include "mainwindow/FormBuilder.h"
#include "mainwindow/Help.h"
#include "mainwindow/KeyNavigation.h"
#include "mainwindow/ScreenReaderNames.h"
#include "mainwindow/Texts.h"
#include "mainwindow/WholeAddressPaste.h"

namespace ventrolis {

TSubnetCalcTab::TSubnetCalcTab(const TabFrame& frame, CalculatorHooks hooks) : hooks_(std::move(hooks)) {
  // Has to come first, since the later steps dereference the controls it creates. The constructor
  // runs no calculation itself, so the result fields stay empty until one is started.
  BuildLayout(frame.page);
  Connect(frame);
  BuildKeyNavigation();
  BuildWholeAddressPaste();
  BuildRowCopies();
  NameControlsForScreenReaders();
}

// Children are placed relative to their group: MES2 at (352, 102) in a group at (8, 16) lands at
// (360, 118) on the page. MES2 starts disabled because RBD2 starts checked; RBS2Click enables it.
void TSubnetCalcTab::BuildLayout(QWidget* page) {
  using enum ControlKind;
  using enum StartState;
  using namespace Texts::Calculators;
  namespace T = Texts::SubnetTab;
  namespace B = Texts::Buttons;
  const char* entry = "GBEntryNetwork";
  const char* result = "GBResultNetwork";
  const ControlRow<TSubnetCalcTab> rows[] = {
      // clang-format off
      {&TSubnetCalcTab::GBEntryNetwork,    "GBEntryNetwork",    Group,       nullptr, T::EntryGroup,          {},                {8, 16, 409, 145}},
      {&TSubnetCalcTab::Label12,           "Label12",           Label,       entry,   AddressLabel,           {},                {9, 21, 0, 0}},
      {&TSubnetCalcTab::MEIP1,             "MEIP1",             OctetEntry,  entry,   "192",                  AddressHint,       {240, 16, 33, 24}},
      {&TSubnetCalcTab::MEIP2,             "MEIP2",             OctetEntry,  entry,   "168",                  AddressHint,       {280, 16, 33, 24}},
      {&TSubnetCalcTab::MEIP3,             "MEIP3",             OctetEntry,  entry,   "10 ",                  AddressHint,       {320, 16, 33, 24}},
      {&TSubnetCalcTab::MEIP4,             "MEIP4",             OctetEntry,  entry,   "10 ",                  AddressHint,       {360, 16, 33, 24}},
      {&TSubnetCalcTab::Label14,           "Label14",           Label,       entry,   T::MaskLabel,           {},                {9, 51, 0, 0}},
      {&TSubnetCalcTab::MEIM1,             "MEIM1",             OctetEntry,  entry,   "255",                  T::MaskHint,       {176, 48, 33, 24}},
      {&TSubnetCalcTab::MEIM2,             "MEIM2",             OctetEntry,  entry,   "255",                  T::MaskHint,       {216, 48, 33, 24}},
      {&TSubnetCalcTab::MEIM3,             "MEIM3",             OctetEntry,  entry,   "255",                  T::MaskHint,       {256, 48, 33, 24}},
      {&TSubnetCalcTab::MEIM4,             "MEIM4",             OctetEntry,  entry,   "240",                  T::MaskHint,       {296, 48, 33, 24}},
      {&TSubnetCalcTab::Label18,           "Label18",           Label,       entry,   Or,                     {},                {333, 53, 0, 0}},
      {&TSubnetCalcTab::MEIMN,             "MEIMN",             PrefixEntry, entry,   "/  ",                  T::PrefixHint,     {352, 48, 41, 24}},
      {&TSubnetCalcTab::Label27,           "Label27",           Label,       entry,   ForceClass,             {},                {9, 80, 0, 0}},
      {&TSubnetCalcTab::RBD2,              "RBD2",              Radio,       entry,   Default,                ClassHint,         {144, 80, 65, 17}, Checked},
      {&TSubnetCalcTab::RBA2,              "RBA2",              Radio,       entry,   ClassA,                 ClassHint,         {208, 80, 65, 17}},
      {&TSubnetCalcTab::RBB2,              "RBB2",              Radio,       entry,   ClassB,                 ClassHint,         {272, 80, 65, 17}},
      {&TSubnetCalcTab::RBC2,              "RBC2",              Radio,       entry,   ClassC,                 ClassHint,         {336, 80, 65, 17}},
      {&TSubnetCalcTab::Label29,           "Label29",           Label,       entry,   T::ChooseSupernet,      {},                {9, 107, 0, 0}},
      {&TSubnetCalcTab::RBS2,              "RBS2",              Radio,       entry,   Supernet,               SupernetHint,      {272, 106, 65, 17}},
      {&TSubnetCalcTab::MES2,              "MES2",              PrefixEntry, entry,   "/24",                  SupernetFieldHint, {352, 102, 41, 24}, Disabled},

      {&TSubnetCalcTab::GBResultNetwork,   "GBResultNetwork",   Group,       nullptr, T::ResultGroup,         {},                {8, 168, 409, 177}},
      {&TSubnetCalcTab::Label15,           "Label15",           Label,       result,  T::SubnetAddressLabel,  {},                {9, 27, 0, 0}},
      {&TSubnetCalcTab::ENA1,              "ENA1",              Result,      result,  {},                     {},                {232, 23, 33, 24}},
      {&TSubnetCalcTab::ENA2,              "ENA2",              Result,      result,  {},                     {},                {272, 23, 33, 24}},
      {&TSubnetCalcTab::ENA3,              "ENA3",              Result,      result,  {},                     {},                {312, 23, 33, 24}},
      {&TSubnetCalcTab::ENA4,              "ENA4",              Result,      result,  {},                     {},                {352, 23, 33, 24}},
      {&TSubnetCalcTab::Label17,           "Label17",           Label,       result,  T::BroadcastLabel,      {},                {9, 56, 0, 0}},
      {&TSubnetCalcTab::EBA1,              "EBA1",              Result,      result,  {},                     {},                {232, 51, 33, 24}},
      {&TSubnetCalcTab::EBA2,              "EBA2",              Result,      result,  {},                     {},                {272, 51, 33, 24}},
      {&TSubnetCalcTab::EBA3,              "EBA3",              Result,      result,  {},                     {},                {312, 51, 33, 24}},
      {&TSubnetCalcTab::EBA4,              "EBA4",              Result,      result,  {},                     {},                {352, 51, 33, 24}},
      {&TSubnetCalcTab::Label21,           "Label21",           Label,       result,  SubnetCountLabel,       {},                {9, 83, 0, 0}},
      {&TSubnetCalcTab::ENS,               "ENS",               Result,      result,  {},                     {},                {232, 79, 153, 24}},
      {&TSubnetCalcTab::Label19,           "Label19",           Label,       result,  T::HostsPerSubnetLabel, {},                {9, 111, 0, 0}},
      {&TSubnetCalcTab::ENU,               "ENU",               Result,      result,  {},                     {},                {232, 107, 153, 24}},
      {&TSubnetCalcTab::Label16,           "Label16",           Label,       result,  T::HostNumberLabel,     {},                {9, 139, 0, 0}},
      {&TSubnetCalcTab::EHO,               "EHO",               Result,      result,  {},                     {},                {232, 135, 153, 24}},

      {&TSubnetCalcTab::BCalculateNetwork, "BCalculateNetwork", Button,      nullptr, B::Calculate,           {},                {376, 344, 97, 25}, Hidden},
      {&TSubnetCalcTab::BListNetwork,      "BListNetwork",      Button,      nullptr, B::List,                B::ListHint,       {16, 352, 121, 25}},
      {&TSubnetCalcTab::BExplainNetwork,   "BExplainNetwork",   Button,      nullptr, B::Help,                B::HelpHint,       {160, 352, 105, 25}},
      {&TSubnetCalcTab::Button3,           "Button3",           Button,      nullptr, B::Quit,                B::QuitHint,       {288, 352, 121, 25}},
      // clang-format on
  };
  BuildControls(*this, page, rows);
}

void TSubnetCalcTab::Connect(const TabFrame& frame) {
  // MEIP1Exit serves MEIP1Exit..MEIP4Exit, MEIM1Exit..MEIM4Exit and MES2Exit.
  for (TMaskEdit* field : {MEIP1, MEIP2, MEIP3, MEIP4, MEIM1, MEIM2, MEIM3, MEIM4, MES2})
    field->OnExit = {handlerContext_, [this] { MEIP1Exit(); }};
  // Kept apart from the other fields because the prefix just typed, not the mask octets, must
  // drive the calculation; through MEIP1Exit it would be overwritten from the octets.
  MEIMN->OnExit = {handlerContext_, [this] { MEIMNExit(); }};
  // RBD2Click serves RBD2Click, RBA2Click, RBB2Click and RBC2Click.
  for (TRadioButton* radio : {RBD2, RBA2, RBB2, RBC2}) radio->OnClick = {handlerContext_, [this] { RBD2Click(); }};
  RBS2->OnClick = {handlerContext_, [this] { RBS2Click(); }};
  BCalculateNetwork->OnClick = {handlerContext_, [this] { BCalculateNetworkClick(); }};
  BListNetwork->OnClick = {handlerContext_, [this] { BListNetworkClick(); }};
  BExplainNetwork->OnClick = {handlerContext_, [] { OpenHelpPage(); }};
  Button3->OnClick = {handlerContext_, [quit = frame.quit] { quit(); }};
}

void TSubnetCalcTab::BuildKeyNavigation() {
  // MEIP1KeyUp, MEIP2KeyUp, MEIP3KeyUp; MEIP2KeyDown, MEIP3KeyDown, MEIP4KeyDown.
  ChainRow(handlerContext_, AddressFields(), false);
  // MEIM1KeyUp, MEIM2KeyUp, MEIM3KeyUp; MEIM2KeyDown, MEIM3KeyDown (MEIM1KeyDown and MEIM4KeyDown below).
  ChainRow(handlerContext_, MaskFields(), false);
  OnKeyDown(handlerContext_, MEIM1, MEIP4);  // MEIM1KeyDown
  // The keys that end a row run the same check and calculation as leaving it.
  CalculateOnKeyUp(handlerContext_, MEIP4, [this] { MEIP1Exit(); });  // MEIP4KeyUp
  // Enter is taken when it goes down, the full stops when they come up, so
  // that Enter calculates once.
  MEIM4->OnKeyUp = {handlerContext_, [this](int key) {  // MEIM4KeyUp
                      if (key == VK_DECIMAL || key == VK_OEM_PERIOD) MEIP1Exit();
                    }};
  OnKeyDown(handlerContext_, MEIM4, MEIM3, [this] { MEIP1Exit(); });   // MEIM4KeyDown
  OnKeyDown(handlerContext_, MEIMN, MEIM4, [this] { MEIMNExit(); });   // MEIMNKeyDown
  OnKeyDown(handlerContext_, MES2, nullptr, [this] { MEIP1Exit(); });  // MES2KeyDown
}

void TSubnetCalcTab::BuildWholeAddressPaste() {
  // The mask that comes with the address is calculated from as it is written:
  // a dotted mask from the mask's octets, a length from the prefix field.
  TakeWholeAddresses(handlerContext_, AddressFields(), true, [this](Address address, std::optional<PastedMask> mask) {
    FillRow(AddressFields(), address);
    if (mask && mask->dotted) FillRow(MaskFields(), mask->Dotted());
    if (!mask || mask->dotted) return MEIP1Exit();
    MEIMN->SetText(QStr(PrefixText(mask->length)));
    MEIMNExit();
  });
  TakeWholeAddresses(handlerContext_, MaskFields(), false, [this](Address mask, std::optional<PastedMask>) {
    FillRow(MaskFields(), mask);
    MEIP1Exit();
  });
}

// The subnet and broadcast rows copy as "192.168.10.0/28", "192.168.10.15/28".
void TSubnetCalcTab::BuildRowCopies() {
  // Makes the text source for one row. shownSubnet_ is looked up when the copy happens, not when
  // the handler is bound, so the text follows the latest calculation and is empty after
  // ClearSubnetCalcResults.
  const auto shown = [this](auto address) {
    return [this, address] {
      return shownSubnet_ ? QStr(ToString(*Prefix::Make(address(*shownSubnet_), shownSubnet_->Length()))) : QString();
    };
  };
  CopyRowAsOne(handlerContext_, {ENA1, ENA2, ENA3, ENA4}, shown([](const Prefix& subnet) { return subnet.Network(); }));
  CopyRowAsOne(handlerContext_, {EBA1, EBA2, EBA3, EBA4}, shown([](const Prefix& subnet) { return subnet.Last(); }));
}

void TSubnetCalcTab::NameControlsForScreenReaders() {
  using namespace Texts::ScreenReader;
  // Written out in full because Address alone would be ambiguous with the Address type while the
  // using directive is in force.
  NameOctets(AddressFields(), Texts::ScreenReader::Address);
  NameOctets(MaskFields(), Mask);
  MEIMN->setAccessibleName(MaskBits);
  MES2->setAccessibleName(SupernetBits);
  NameOctets(std::array{ENA1, ENA2, ENA3, ENA4}, SubnetAddress);
  NameOctets(std::array{EBA1, EBA2, EBA3, EBA4}, Broadcast);
  ENS->setAccessibleName(Subnets);
  ENU->setAccessibleName(Hosts);
  EHO->setAccessibleName(HostNumber);
}

OctetTexts TSubnetCalcTab::AddressTexts() const { return ReadTexts(AddressFields()); }

OctetTexts TSubnetCalcTab::MaskTexts() const { return ReadTexts(MaskFields()); }

QString TSubnetCalcTab::SupernetPrefix() const { return MES2->Text(); }

bool TSubnetCalcTab::ClassChosen(ClassChoice choice) const { return Classes().Button(choice)->Checked(); }

QString TSubnetCalcTab::HostsShown() const { return ENU->Text(); }

QString TSubnetCalcTab::SubnetsShown() const { return ENS->Text(); }

Address TSubnetCalcTab::SubnetShown() const {
  std::array<std::uint8_t, 4> octets{};
  const std::array<TEdit*, 4> subnet{ENA1, ENA2, ENA3, ENA4};
  for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<std::uint8_t>(subnet[i]->Text().toInt());
  return Address(octets[0], octets[1], octets[2], octets[3]);
}

QString TSubnetCalcTab::PrefixShown() const { return MEIMN->Text(); }

void TSubnetCalcTab::ReceiveAddress(const OctetTexts& texts) { WriteTexts(AddressFields(), texts); }

void TSubnetCalcTab::ReceiveMask(const OctetTexts& texts) { WriteTexts(MaskFields(), texts); }

void TSubnetCalcTab::ReceivePrefix(const QString& prefix) { MEIMN->SetText(prefix); }

// Switching the button on runs RBD2Click or RBS2Click at once, so this also recalculates the tab
// from the fields as they stand, with a push that the main form drops while its own is under way.
// A caller that goes on to send more values must calculate again afterwards.
void TSubnetCalcTab::ReceiveClassChoice(ClassChoice choice) { Classes().Button(choice)->SetChecked(true); }

void TSubnetCalcTab::ReceiveSupernetPrefix(const QString& prefix) { MES2->SetText(prefix); }

ListedResult TSubnetCalcTab::Kept() const {
  return {SubnetCalcAddress, SubnetCalcMask, SubnetCalcClass, SubnetCalcListReady};
}

// Empties what is shown but leaves SubnetCalcListReady and the kept values alone, so each caller
// decides whether the list goes too. Resetting shownSubnet_ makes the row copies empty along with
// the fields.
void TSubnetCalcTab::ClearSubnetCalcResults() {
  for (TEdit* field : {ENA1, ENA2, ENA3, ENA4, EBA1, EBA2, EBA3, EBA4, EHO, ENU, ENS}) field->SetText({});
  ClearRefusal(ENU);
  shownSubnet_.reset();
}

SubnetInputs TSubnetCalcTab::SubnetTabInputs(MaskSource source) const {
  return {ReadTexts(AddressFields()), ReadTexts(MaskFields()), Str(MEIMN->Text()), Classes().Read(), source};
}

bool TSubnetCalcTab::CheckSubnetCalcInputs() {
  // Asks for the octet form even when MEIMNExit is the caller, which leaves the prefix as a source
  // to be judged by CalculateSubnet.
  const SubnetCheck check = Check(SubnetTabInputs(MaskSource::Octets));
  // Repairs are written back before the verdict is looked at, so the calculation that follows
  // reads the corrected fields.
  WriteRepairs(AddressFields(), check.address);
  WriteRepairs(MaskFields(), check.mask);
  if (!check.passes) {
    ClearSubnetCalcResults();
    SubnetCalcListReady = false;
  }
  // Placed after the clearing, which would otherwise wipe the refusal just written to ENU.
  if (check.badSupernet) RejectSupernet(ENU, SubnetCalcListReady);
  return check.passes;
}

// Runs in stages that may each stop, and what was written before a stop stays: the address first,
// then the mask, then the results. Clearing at the top means that a stop leaves no figures from an
// earlier calculation on screen. The push is the last step, so a refused input is not pushed from
// here.
void TSubnetCalcTab::CalculateSubnet(MaskSource source, bool propagate) {
  ClearSubnetCalcResults();
  const SubnetCalculation result = Calculate(SubnetTabInputs(source));
  const auto field = [](const OctetFields& fields, int i) { return fields[static_cast<std::size_t>(i)]; };
  if (result.stop == SubnetStop::BadAddress)
    return Warn(Texts::Calculators::AddressWarning, field(AddressFields(), result.badField));
  // Written before the mask is judged, so the address shows in its calculated form even if the
  // mask is refused.
  WriteTexts(AddressFields(), result.address);
  if (result.stop == SubnetStop::BadSupernet) return RejectSupernet(ENU, SubnetCalcListReady);
  // Has to precede the stops below, which return at once; after them, a refusal would leave the
  // old list on offer.
  if (result.ClearsList()) SubnetCalcListReady = false;
  // A reserved class is treated as an answer and not as a fault: its name goes in the subnet count
  // field and no warning is raised.
  if (result.stop == SubnetStop::ReservedClass) return ENS->SetText(QStr(ReservedClassName));
  // The mask is optional in the result; when present it replaces the octets, even if the next
  // lines then refuse it. This is how the octets come to follow a prefix that was the source.
  if (result.mask) WriteTexts(MaskFields(), *result.mask);
  if (result.stop == SubnetStop::BadMaskOctet)
    return Warn(Texts::Calculators::BadMaskOctetWarning, field(MaskFields(), result.badField));
  if (result.stop != SubnetStop::None) return ShowMaskRefusal(result);

  MEIMN->SetText(QStr(result.prefix));
  ShowSubnetResults(result);
  SubnetCalcAddress = result.kept->address;
  SubnetCalcMask = result.kept->mask;
  SubnetCalcClass = result.kept->classRow;
  SubnetCalcListReady = true;
  // Copies that outlast ClearSubnetCalcResults, so the last good counts remain available when a
  // later calculation stops early.
  SubnetCountText = ENS->Text();
  HostCountText = ENU->Text();
  // Comes last, since the push reads this tab's fields through its accessors and needs them
  // complete. Callers already inside a push pass false, which keeps the tabs from setting one
  // another off in a circle.
  if (propagate) hooks_.push();
}

// A refused mask: its short text in the hosts field, the reason in its hint
// and told; a mask too short for its class names the choice that takes it.
void TSubnetCalcTab::ShowMaskRefusal(const SubnetCalculation& result) {
  namespace T = Texts::SubnetTab;
  const ipclass& row = ClassRow(result.classRow.value_or(0));
  switch (result.stop) {
    case SubnetStop::BadPrefix:
      return ShowRefusal(ENU, T::BadMask, T::BadPrefixHint);
    case SubnetStop::BadFirstMaskOctet:
    case SubnetStop::BadLastMaskOctet:
      return ShowRefusal(ENU, T::BadMask, T::FirstOctetHint);
    case SubnetStop::NotContiguous:
      return ShowRefusal(ENU, T::InvalidMask, T::NotContiguousHint);
    case SubnetStop::BelowClass:
      return ShowRefusal(ENU, T::InvalidMask,
                         WithAnswer(T::MinimumHint(QStr(row.Name), row.NetBits), result.answeringRow));
    default:
      return;  // a prefix without digits shows nothing
  }
}

void TSubnetCalcTab::ShowSubnetResults(const SubnetCalculation& result) {
  WriteTexts(std::array{ENA1, ENA2, ENA3, ENA4}, result.subnet);
  WriteTexts(std::array{EBA1, EBA2, EBA3, EBA4}, result.broadcast);
  ENS->SetText(QStr(result.subnets));
  ENU->SetText(QStr(result.hosts));
  shownSubnet_ = Prefix::Make(result.kept->address, MaskLength(result.kept->mask));
  switch (result.hostPosition) {
    case HostPosition::SubnetAddress:
      return EHO->SetText(Texts::SubnetTab::SubnetAddress);
    case HostPosition::BroadcastAddress:
      return EHO->SetText(Texts::SubnetTab::BroadcastAddress);
    case HostPosition::Host:
      return EHO->SetText(QStr(result.hostNumber));
  }
}

void TSubnetCalcTab::MEIP1Exit() {
  if (CheckSubnetCalcInputs()) CalculateSubnet(MaskSource::Octets, true);
}

void TSubnetCalcTab::MEIMNExit() {
  if (CheckSubnetCalcInputs()) CalculateSubnet(MaskSource::Prefix, true);
}

void TSubnetCalcTab::RBD2Click() {
  // The supernet length can be edited only while RBS2 is the choice, so picking any of these four
  // closes its field before the recalculation.
  if (RBD2->Checked() || RBA2->Checked() || RBB2->Checked() || RBC2->Checked()) MES2->setEnabled(false);
  MEIP1Exit();
}

void TSubnetCalcTab::RBS2Click() {
  if (RBS2->Checked()) MES2->setEnabled(true);
  MEIP1Exit();
}

// Skips CheckSubnetCalcInputs, so no repairs are written first; CalculateSubnet applies its own
// stops.
void TSubnetCalcTab::BCalculateNetworkClick() { CalculateSubnet(MaskSource::Octets, true); }

// Hands over the kept values without testing SubnetCalcListReady, which travels with them for the
// receiver to judge. After a failure the values are still those of the last success.
void TSubnetCalcTab::BListNetworkClick() { hooks_.showList(Kept()); }

}  // namespace ventrolis
