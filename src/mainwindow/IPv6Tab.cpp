#include "mainwindow/IPv6Tab.h"

#include <QTextOption>
#include <initializer_list>
#include <string>
#include <utility>

#include "address/text/Chars.h"
#include "address/text/NumberText.h"
#include "address/value/Ip6.h"
#include "forms/FrenchNumbers.h"
#include "mainwindow/FieldIO.h"
#include "mainwindow/FormBuilder.h"
#include "mainwindow/Help.h"
#include "mainwindow/KeyNavigation.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

namespace {

// The longest text an address can be written with: eight groups with an IPv4
// tail (`ffff:…:255.255.255.255`), a zone of 32 characters and `/128`.
constexpr int LongestAddressText = 45 + 1 + 32 + 4;
// The results are smaller than the fields of the other tabs, so that the
// longest of each (a reverse zone of 157 characters, a count of 39 digits)
// shows whole in the tab's height.
constexpr int ResultPixels = 11;
// An IPv6 length field holds three digits.
constexpr std::size_t SplitDigits = 3;

const QString StartAddress = QStringLiteral("2001:db8::/48");

}  // namespace

TIPv6Tab::TIPv6Tab(const TabFrame& frame, ShowPrefixList showList) : showList_(std::move(showList)) {
  BuildLayout(frame.page);
  Connect(frame);
  NameControlsForScreenReaders();
  Calculate();
}

void TIPv6Tab::BuildLayout(QWidget* page) {
  using enum ControlKind;
  namespace T = Texts::Ipv6Tab;
  namespace B = Texts::Buttons;
  const QString& spaceHint = Texts::ConvertTab::AddressSpaceHint;
  const QString& zoneHint = Texts::ConvertTab::ReverseZoneHint;
  const char* group = "GBIPv6";
  // Labels beside the first line of their field; the fields that may need
  // more than a line wrap over the lines their place holds. The results stand
  // a pixel apart: so the group holds the address space's three lines (a
  // network wider than its block) above the zone's four.
  const ControlRow<TIPv6Tab> rows[] = {
      // clang-format off
      {&TIPv6Tab::GBIPv6,            "GBIPv6",            Group,        nullptr, T::Group,                       {},                 {8, 8, 441, 340}},
      {&TIPv6Tab::LabelAddress6,     "LabelAddress6",     Label,        group,   T::Caption(T::Address),         {},                 {9, 22, 0, 0}},
      {&TIPv6Tab::EAddress6,         "EAddress6",         TextEntry,    group,   StartAddress,                   T::AddressHint,     {109, 17, 325, 24}},
      {&TIPv6Tab::LabelExpanded6,    "LabelExpanded6",    Label,        group,   T::Caption(T::Expanded),        {},                 {9, 45, 0, 0}},
      {&TIPv6Tab::EExpanded6,        "EExpanded6",        Result,       group,   {},                             T::ExpandedHint,    {109, 43, 325, 19}},
      {&TIPv6Tab::LabelNetwork6,     "LabelNetwork6",     Label,        group,   T::Caption(T::Network),         {},                 {9, 65, 0, 0}},
      {&TIPv6Tab::ENetwork6,         "ENetwork6",         Result,       group,   {},                             T::NetworkHint,     {109, 63, 325, 19}},
      {&TIPv6Tab::LabelFirst6,       "LabelFirst6",       Label,        group,   T::Caption(T::First),           {},                 {9, 85, 0, 0}},
      {&TIPv6Tab::EFirst6,           "EFirst6",           Result,       group,   {},                             T::FirstHint,       {109, 83, 325, 19}},
      {&TIPv6Tab::LabelLast6,        "LabelLast6",        Label,        group,   T::Caption(T::Last),            {},                 {9, 105, 0, 0}},
      {&TIPv6Tab::ELast6,            "ELast6",            Result,       group,   {},                             T::LastHint,        {109, 103, 325, 19}},
      {&TIPv6Tab::LabelAddresses6,   "LabelAddresses6",   Label,        group,   T::Caption(T::Addresses),       {},                 {9, 126, 0, 0}},
      {&TIPv6Tab::EAddresses6,       "EAddresses6",       ResultLines,  group,   {},                             T::AddressesHint,   {109, 123, 325, 33}},
      {&TIPv6Tab::LabelSubnets64,    "LabelSubnets64",    Label,        group,   T::Caption(T::Subnets64),       {},                 {9, 159, 0, 0}},
      {&TIPv6Tab::ESubnets64,        "ESubnets64",        Result,       group,   {},                             T::Subnets64Hint,   {109, 157, 325, 19}},
      {&TIPv6Tab::LabelInterfaceId6, "LabelInterfaceId6", Label,        group,   T::Caption(T::InterfaceId),     {},                 {9, 180, 0, 0}},
      {&TIPv6Tab::EInterfaceId6,     "EInterfaceId6",     ResultLines,  group,   {},                             T::InterfaceIdHint, {109, 177, 325, 33}},
      {&TIPv6Tab::LabelEmbeddedIpv4, "LabelEmbeddedIpv4", Label,        group,   T::Caption(T::EmbeddedIpv4),    {},                 {9, 213, 0, 0}},
      {&TIPv6Tab::EEmbeddedIpv4,     "EEmbeddedIpv4",     Result,       group,   {},                             T::EmbeddedIpv4Hint,{109, 211, 325, 19}},
      {&TIPv6Tab::LabelSpace6,       "LabelSpace6",       Label,        group,   T::Caption(T::AddressSpace),    {},                 {9, 234, 0, 0}},
      {&TIPv6Tab::ESpace6,           "ESpace6",           ResultLines,  group,   {},                             spaceHint,          {109, 231, 325, 47}},
      {&TIPv6Tab::LabelZone6,        "LabelZone6",        Label,        group,   T::Caption(T::ReverseZone),     {},                 {9, 282, 0, 0}},
      {&TIPv6Tab::EZone6,            "EZone6",            ResultLines,  group,   {},                             zoneHint,           {109, 279, 325, 58}},

      {&TIPv6Tab::LabelSplit6,       "LabelSplit6",       Label,        nullptr, T::Caption(T::Split),           {},                 {8, 357, 0, 0}},
      {&TIPv6Tab::MESplit6,          "MESplit6",          Prefix6Entry, nullptr, {},                             T::SplitHint,       {74, 352, 49, 24}},
      {&TIPv6Tab::BList6,            "BList6",            Button,       nullptr, B::List,                        T::ListHint,        {130, 352, 135, 25}},
      {&TIPv6Tab::BExplain6,         "BExplain6",         Button,       nullptr, B::Help,                        B::HelpHint,        {272, 352, 80, 25}},
      {&TIPv6Tab::Button7,           "Button7",           Button,       nullptr, B::Quit,                        B::QuitHint,        {360, 352, 81, 25}},
      // clang-format on
  };
  BuildControls(*this, page, rows);
  EAddress6->setMaxLength(LongestAddressText);
  const QFont resultFont = CourierFont(ResultPixels, true);
  for (QWidget* field : std::initializer_list<QWidget*>{EExpanded6, ENetwork6, EFirst6, ELast6, EAddresses6, ESubnets64,
                                                        EInterfaceId6, EEmbeddedIpv4, ESpace6, EZone6})
    field->setFont(resultFont);
  // A zone's name is nibbles and dots, where the line breaker finds a break
  // only after its first digit: filling every line is what lets two names and
  // their count fit the field's four lines.
  EZone6->setWordWrapMode(QTextOption::WrapAnywhere);
}

void TIPv6Tab::Connect(const TabFrame& frame) {
  EAddress6->OnExit = {handlerContext_, [this] { Calculate(); }};
  EAddress6->OnKeyDown = {handlerContext_, [this](int key) {
                            if (key != VK_RETURN) return false;
                            Calculate();
                            return true;
                          }};
  OnKeyDown(handlerContext_, MESplit6, nullptr, [this] { BList6Click(); });
  BList6->OnClick = {handlerContext_, [this] { BList6Click(); }};
  BExplain6->OnClick = {handlerContext_, [] { OpenHelpPage(HelpSections::Ipv6Tab); }};
  Button7->OnClick = {handlerContext_, [quit = frame.quit] { quit(); }};
}

void TIPv6Tab::NameControlsForScreenReaders() {
  namespace T = Texts::Ipv6Tab;
  const std::pair<QWidget*, const QString&> names[] = {
      {EAddress6, T::Address},
      {EExpanded6, T::Expanded},
      {ENetwork6, T::Network},
      {EFirst6, T::First},
      {ELast6, T::Last},
      {EAddresses6, T::Addresses},
      {ESubnets64, T::Subnets64},
      {EInterfaceId6, T::InterfaceId},
      {EEmbeddedIpv4, T::EmbeddedIpv4},
      {ESpace6, T::AddressSpace},
      {EZone6, T::ReverseZone},
      {MESplit6, T::Split},
  };
  for (const auto& [field, name] : names) field->setAccessibleName(name);
}

// Outer blanks are what a copy often brings along; inside, they are a fault
// the parser names. A refused text stays as typed, beside no result.
void TIPv6Tab::Calculate() {
  const QString text = EAddress6->Text();
  shownFor_ = text;
  const std::string typed = Str(text);
  const auto given = ParseZonedPrefix6(TrimBlanks(typed));
  if (!given) return Refuse(FrenchText(given.Reason()));
  ShowAddressState(Texts::Ipv6Tab::AddressHint, {});
  ShowFacts(DescribeAddress(*given, CountDigits::Grouped));
  const Prefix6 network = given->prefix.Masked();
  if (network != network_) MESplit6->SetText(QStringLiteral("/") + QString::number(SuggestedSplitLength(network)));
  network_ = network;
}

// The box comes once for each edit of the text: the focus it gives back to
// the field would otherwise bring it again when the user leaves, and the
// field could never be left. What is wrong stays in the field's hint and in
// what a screen reader says of it.
void TIPv6Tab::Refuse(const QString& reason) {
  namespace T = Texts::Ipv6Tab;
  network_.reset();
  ShowFacts({});
  ShowAddressState(T::AddressRefusal(reason), T::AddressRefusal(reason));
  if (!EAddress6->isModified()) return;
  EAddress6->setModified(false);
  Warn(T::AddressWarning(reason), EAddress6);
}

void TIPv6Tab::ShowAddressState(const QString& hint, const QString& description) {
  SetHint(EAddress6, hint);
  EAddress6->setAccessibleDescription(description);
}

void TIPv6Tab::ShowFacts(const AddressFactTexts& facts) {
  EExpanded6->SetText(QStr(facts.expanded));
  ENetwork6->SetText(QStr(facts.network));
  EFirst6->SetText(QStr(facts.first));
  ELast6->SetText(QStr(facts.last));
  EAddresses6->setPlainText(QStr(facts.addresses));
  ESubnets64->SetText(QStr(facts.subnets64));
  EInterfaceId6->setPlainText(QStr(facts.interfaceIdentifier.value_or(std::string())));
  EEmbeddedIpv4->SetText(FrenchText(facts.embeddedIpv4.value_or(std::string())));
  ESpace6->setPlainText(FrenchText(facts.addressSpace));
  EZone6->setPlainText(FrenchText(facts.reverseZone));
}

std::optional<int> TIPv6Tab::ReadSplitLength() {
  namespace T = Texts::Ipv6Tab;
  const QString network = QStr(ToString(*network_));
  const int first = network_->Length(), last = LongestSplitLength(*network_);
  const std::optional<std::int32_t> length = ReadPrefix(Str(MESplit6->Text()), SplitDigits);
  QString warning;
  if (!length) {
    warning = T::SplitMissing(network, first, last);
  } else {
    switch (SplitLengthFault(*network_, *length)) {
      case SplitFault::None:
        return length;
      case SplitFault::Shorter:
        warning = T::SplitTooShort(*length, network, first, last);
        break;
      case SplitFault::TooManyBlocks:
        warning = T::SplitTooLong(*length, network, first, last);
        break;
      case SplitFault::BeyondFamily:
        warning = T::SplitBeyond128(*length, network, first, last);
        break;
    }
  }
  Warn(warning, MESplit6);
  return std::nullopt;
}

// A text typed but not yet calculated (the button's shortcut leaves the field
// without an exit) is calculated first; a refused one lists nothing, its
// warning said why.
void TIPv6Tab::BList6Click() {
  if (EAddress6->Text() != shownFor_) Calculate();
  if (!network_) return;
  if (const std::optional<int> length = ReadSplitLength()) showList_(*network_, *length);
}

}  // namespace ventrolis
