/*
 * Turns an IPv4 address, a class choice and a required count of subnets or hosts into a mask, its
 * counts and a coloured row showing the role of each of the 32 bits. The constructor builds the
 * controls from a table and binds the handlers; FinishStartup later adds key movement, pasting,
 * copying and spoken names. Field exits, class clicks and count changes meet in ME1Exit, which
 * checks the inputs without a warning and calculates only when they pass. CalculateMask clears the
 * results, shows the new ones and keeps an accepted result for the list and the other tabs. The
 * window's pushes write through the Receive methods, then calculate with propagation off so that
 * the push does not start another.
 */
#include "mainwindow/MaskCalcTab.h"

#include <QAccessible>

#include "address/text/NumberText.h"
#include "forms/Accessible.h"
#include "forms/Dialogs.h"
#include "mainwindow/FormBuilder.h"
#include "mainwindow/Help.h"
#include "mainwindow/KeyNavigation.h"
#include "mainwindow/ScreenReaderNames.h"
#include "mainwindow/Texts.h"
#include "mainwindow/WholeAddressPaste.h"

namespace ventrolis {

// BuildLayout comes first because it sets the control pointers that Connect and FillCountLists
// dereference.
TMaskCalcTab::TMaskCalcTab(const TabFrame& frame, CalculatorHooks hooks) : hooks_(std::move(hooks)) {
  BuildLayout(frame.page);
  Connect(frame);
  FillCountLists();
}

// Until this runs the tab already calculates, since Connect bound its handlers in the constructor;
// what waits here are extras that the first paint does not need.
void TMaskCalcTab::FinishStartup() {
  BuildKeyNavigation();
  BuildWholeAddressPaste();
  BuildRowCopies();
  NameControlsForScreenReaders();
}

void TMaskCalcTab::BuildLayout(QWidget* page) {
  using enum ControlKind;
  using enum StartState;
  using namespace Texts::Calculators;
  namespace T = Texts::MaskTab;
  namespace B = Texts::Buttons;
  // The group names repeat the object names of the two Group rows below, so renaming a group means
  // changing both places.
  const char* entry = "GBEntrySubnet";
  const char* result = "GBResultSubnet";
  // Each row ties a member pointer to its object name, kind, group, text, hint, rectangle and
  // start state. Rectangles inside a group count from the group's corner: Label6 has y 19 although
  // its group starts at 191. The start values must agree with the fields' initial state: CBHost
  // holds "14" and CBSubnet nothing because countKind_ starts as Hosts, and MESupernet is disabled
  // because RBDefault is the checked choice.
  const ControlRow<TMaskCalcTab> rows[] = {
      // clang-format off
      {&TMaskCalcTab::GBEntrySubnet,    "GBEntrySubnet",    Group,       nullptr, T::EntryGroup,          {},                   {8, 16, 409, 169}},
      {&TMaskCalcTab::Label1,           "Label1",           Label,       entry,   AddressLabel,           {},                   {9, 22, 0, 0}},
      {&TMaskCalcTab::ME1,              "ME1",              OctetEntry,  entry,   "192",                  AddressHint,          {240, 16, 33, 24}},
      {&TMaskCalcTab::ME2,              "ME2",              OctetEntry,  entry,   "168",                  AddressHint,          {280, 16, 33, 24}},
      {&TMaskCalcTab::ME3,              "ME3",              OctetEntry,  entry,   "10 ",                  AddressHint,          {320, 16, 33, 24}},
      {&TMaskCalcTab::ME4,              "ME4",              OctetEntry,  entry,   "10 ",                  AddressHint,          {360, 16, 33, 24}},
      {&TMaskCalcTab::Label2,           "Label2",           Label,       entry,   ForceClass,             {},                   {9, 48, 0, 0}},
      {&TMaskCalcTab::RBDefault,        "RBDefault",        Radio,       entry,   Default,                ClassHint,            {144, 48, 65, 17}, Checked},
      {&TMaskCalcTab::RBClassA,         "RBClassA",         Radio,       entry,   ClassA,                 ClassHint,            {208, 48, 65, 17}},
      {&TMaskCalcTab::RBClassB,         "RBClassB",         Radio,       entry,   ClassB,                 ClassHint,            {272, 48, 65, 17}},
      {&TMaskCalcTab::RBClassC,         "RBClassC",         Radio,       entry,   ClassC,                 ClassHint,            {336, 48, 65, 17}},
      {&TMaskCalcTab::Label28,          "Label28",          Label,       entry,   T::ChooseSupernet,      {},                   {9, 75, 0, 0}},
      {&TMaskCalcTab::RBSupernet,       "RBSupernet",       Radio,       entry,   Supernet,               SupernetHint,         {272, 72, 65, 17}},
      {&TMaskCalcTab::MESupernet,       "MESupernet",       PrefixEntry, entry,   "/24",                  SupernetFieldHint,    {352, 70, 41, 24}, Disabled},
      {&TMaskCalcTab::Label3,           "Label3",           Label,       entry,   T::SubnetsLabel,        {},                   {9, 110, 0, 0}},
      {&TMaskCalcTab::CBSubnet,         "CBSubnet",         Combo,       entry,   {},                     T::CountHint,         {288, 104, 105, 24}},
      {&TMaskCalcTab::Label5,           "Label5",           Label,       entry,   Or,                     {},                   {121, 126, 0, 0}},
      {&TMaskCalcTab::Label4,           "Label4",           Label,       entry,   T::HostsLabel,          {},                   {9, 142, 0, 0}},
      {&TMaskCalcTab::CBHost,           "CBHost",           Combo,       entry,   "14",                   T::CountHint,         {288, 136, 105, 24}},

      {&TMaskCalcTab::GBResultSubnet,   "GBResultSubnet",   Group,       nullptr, T::ResultGroup,         {},                   {8, 191, 409, 154}},
      {&TMaskCalcTab::Label6,           "Label6",           Label,       result,  T::ClassLabel,          {},                   {9, 19, 0, 0}},
      {&TMaskCalcTab::EDefaultSC,       "EDefaultSC",       Result,      result,  {},                     T::DefaultClassHint,  {144, 14, 81, 24}},
      {&TMaskCalcTab::Label10,          "Label10",          Label,       result,  T::AsLabel,             {},                   {229, 19, 0, 0}},
      {&TMaskCalcTab::ESC,              "ESC",              Result,      result,  {},                     T::ForcedClassHint,   {288, 14, 105, 24}},
      {&TMaskCalcTab::Label7,           "Label7",           Label,       result,  T::MaskLabel,           {},                   {9, 47, 0, 0}},
      {&TMaskCalcTab::Emb1,             "Emb1",             Result,      result,  {},                     {},                   {144, 42, 33, 24}},
      {&TMaskCalcTab::Emb2,             "Emb2",             Result,      result,  {},                     {},                   {184, 42, 33, 24}},
      {&TMaskCalcTab::Emb3,             "Emb3",             Result,      result,  {},                     {},                   {224, 42, 33, 24}},
      {&TMaskCalcTab::Emb4,             "Emb4",             Result,      result,  {},                     {},                   {264, 42, 33, 24}},
      {&TMaskCalcTab::Label11,          "Label11",          Label,       result,  Or,                     {},                   {315, 47, 0, 0}},
      {&TMaskCalcTab::Emnb,             "Emnb",             Result,      result,  {},                     {},                   {344, 42, 49, 24}},
      {&TMaskCalcTab::Label8,           "Label8",           Label,       result,  SubnetCountLabel,       {},                   {9, 73, 0, 0}},
      {&TMaskCalcTab::ESubnet,          "ESubnet",          Result,      result,  {},                     {},                   {144, 70, 249, 24}},
      {&TMaskCalcTab::Label9,           "Label9",           Label,       result,  T::HostsPerSubnetLabel, {},                   {9, 101, 0, 0}},
      {&TMaskCalcTab::EHost,            "EHost",            Result,      result,  {},                     {},                   {144, 98, 249, 24}},
      {&TMaskCalcTab::Bevel1,           "Bevel1",           Bevel,       result,  {},                     T::BitRoleHint,       {8, 128, 385, 18}},

      {&TMaskCalcTab::BCalculateSubnet, "BCalculateSubnet", Button,      nullptr, B::Calculate,           {},                   {368, 344, 97, 25}, Hidden},
      {&TMaskCalcTab::BListSubnet,      "BListSubnet",      Button,      nullptr, B::List,                B::ListHint,          {16, 352, 121, 25}},
      {&TMaskCalcTab::BExplainSubnet,   "BExplainSubnet",   Button,      nullptr, B::Help,                B::HelpHint,          {160, 352, 105, 25}},
      {&TMaskCalcTab::Button2,          "Button2",          Button,      nullptr, B::Quit,                B::QuitHint,          {288, 352, 121, 25}},
      // clang-format on
  };
  // The bit row comes second because it needs Bevel1, which the table creates.
  BuildControls(*this, page, rows);
  BuildBitRoleRow();
}

// Bit n of the address, the most significant first, has its label LBn, with a
// dot between the octets. The labels lie on the bevel, which a screen reader
// reads as one text.
void TMaskCalcTab::BuildBitRoleRow() {
  ReadAsOneText(Bevel1);
  // The bit positions are written in the group's coordinates, but the labels are children of the
  // bevel, so its corner is subtracted. With the bevel at 8, 128, the first label's 40, 130
  // becomes 32, 2.
  const QPoint origin = Bevel1->pos();
  const auto place = [origin](int left) { return QRect(left - origin.x(), 130 - origin.y(), 7, 14); };
  for (int n = 1; n <= 32; ++n) {
    // Bits stand 8 pixels apart, with 24 more after each full octet. Bit 8 lies at 40 + 56 = 96
    // and bit 9 at 40 + 64 + 24 = 128, which leaves room for a dot at 112.
    const int left = 40 + 8 * (n - 1) + 24 * ((n - 1) / 8);
    TLabel* label = MakeBitLabel(Bevel1, "LB" + QByteArray::number(n), QStringLiteral("m"), place(left));
    SetHint(label, Texts::MaskTab::BitRoleHint);
    // LB is indexed by bit number, so slot 0 stays null and must not be dereferenced.
    LB[static_cast<std::size_t>(n)] = label;
  }
  const auto dot = [this, &place](const char* name, int left) {
    TLabel* label = MakeBitLabel(Bevel1, name, QStringLiteral("."), place(left));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
  };
  // Each dot lies midway between its neighbours: 112 between 96 and 128, 200 between 184 and 216,
  // 288 between 272 and 304. A change to the bit spacing must move these too.
  LP1 = dot("LP1", 112);
  LP2 = dot("LP2", 200);
  LP3 = dot("LP3", 288);
}

void TMaskCalcTab::Connect(const TabFrame& frame) {
  // ME1Exit serves ME1Exit, ME2Exit, ME3Exit, ME4Exit and MESupernetExit.
  for (TMaskEdit* field : {ME1, ME2, ME3, ME4, MESupernet}) field->OnExit = {handlerContext_, [this] { ME1Exit(); }};
  // RBDefaultClick serves RBDefaultClick, RBClassAClick, RBClassBClick and RBClassCClick.
  for (TRadioButton* radio : {RBDefault, RBClassA, RBClassB, RBClassC})
    radio->OnClick = {handlerContext_, [this] { RBDefaultClick(); }};
  // This choice has its own handler because it enables MESupernet, where the four class choices
  // disable it.
  RBSupernet->OnClick = {handlerContext_, [this] { RBSupernetClick(); }};
  CBSubnet->OnChange = {handlerContext_, [this] { CBSubnetChange(); }};
  CBHost->OnChange = {handlerContext_, [this] { CBHostChange(); }};
  BCalculateSubnet->OnClick = {handlerContext_, [this] { BCalculateSubnetClick(); }};
  BListSubnet->OnClick = {handlerContext_, [this] { BListSubnetClick(); }};
  BExplainSubnet->OnClick = {handlerContext_, [] { OpenHelpPage(); }};
  // The quit function is copied into the handler, since the frame is only a reference and the
  // click may come long after the constructor has returned.
  Button2->OnClick = {handlerContext_, [quit = frame.quit] { quit(); }};
}

void TMaskCalcTab::BuildKeyNavigation() {
  // ME2KeyUp, ME3KeyUp; ME2KeyDown, ME3KeyDown, ME4KeyDown.
  ChainRow(handlerContext_, AddressFields(), false);
  // ME1KeyUp: while its whole content is selected, as when it has just been
  // entered, the first field keeps the focus.
  ME1->OnKeyUp = {handlerContext_, [this](int key) {
                    if (IsMoveKey(key, false) && ME1->SelLength() != 3) FocusControl(ME2);
                  }};
  // The keys that end a row run the same check and calculation as leaving it.
  CalculateOnKeyUp(handlerContext_, ME4, [this] { ME1Exit(); });           // ME4KeyUp
  OnKeyDown(handlerContext_, MESupernet, nullptr, [this] { ME1Exit(); });  // MESupernetKeyDown
}

// The mask calculator has no mask of the address: the address part is taken.
void TMaskCalcTab::BuildWholeAddressPaste() {
  // A mask that comes with the pasted text is ignored. All four fields are filled before ME1Exit
  // runs, so the check sees the whole new address and not a mix of old and new octets.
  TakeWholeAddresses(handlerContext_, AddressFields(), true, [this](Address address, std::optional<PastedMask>) {
    FillRow(AddressFields(), address);
    ME1Exit();
  });
}

// The mask row copies as the dotted mask, "255.255.255.240": a mask row
// takes it back in one piece.
void TMaskCalcTab::BuildRowCopies() {
  // The text is made at the time of copying from shownMask_, not from the four fields. It is empty
  // once ClearMaskCalcResults has reset that value, so a mask no longer shown cannot be copied.
  CopyRowAsOne(handlerContext_, ResultOctets(),
               [this] { return shownMask_ ? QStr(ToString(*shownMask_)) : QString(); });
}

void TMaskCalcTab::NameControlsForScreenReaders() {
  using namespace Texts::ScreenReader;
  // Address and BitRoles are also names of types, so these two texts are written with their full
  // namespace; the short names would be ambiguous under the using directive.
  NameOctets(AddressFields(), Texts::ScreenReader::Address);
  MESupernet->setAccessibleName(SupernetBits);
  for (const auto& [combo, name] : {std::pair{CBSubnet, SubnetsRequired}, std::pair{CBHost, HostsRequired}}) {
    combo->setAccessibleName(name);
    combo->lineEdit()->setAccessibleName(name);  // the part a screen reader lands on
  }
  EDefaultSC->setAccessibleName(Class);
  ESC->setAccessibleName(ForcedClass);
  NameOctets(ResultOctets(), Mask);
  Emnb->setAccessibleName(MaskBits);
  ESubnet->setAccessibleName(Subnets);
  EHost->setAccessibleName(Hosts);
  Bevel1->setAccessibleName(Texts::ScreenReader::BitRoles);
}

// The 32 roles said octet by octet, each run of one role as a count:
// "octet 1 : 8 bits réseau ; ... octet 4 : 4 bits sous-réseau, 4 bits machine".
void TMaskCalcTab::DescribeBitRoles(const BitRoles& roles) {
  QStringList octets;
  for (std::size_t octet = 0; octet < 4; ++octet) {
    QStringList runs;
    // The loop has no step of its own: the inner loop moves n on, by at least one because roles[n]
    // equals itself. It stops at the octet's end, so a run that crosses a dot is said in two
    // parts: ten host bits at the end become 2 in octet 3 and 8 in octet 4.
    for (std::size_t n = 8 * octet; n < 8 * octet + 8;) {
      const BitRole role = roles[n];
      int count = 0;
      for (; n < 8 * octet + 8 && roles[n] == role; ++n) ++count;
      runs << Texts::ScreenReader::BitRun(count, role.Letter, role.Reserved);
    }
    octets << Texts::ScreenReader::OctetRoles(octet + 1, runs.join(QStringLiteral(", ")));
  }
  const QString description = octets.join(Texts::ScreenReader::OctetSeparator);
  // An unchanged description sends no event, so recalculating the same result does not make a
  // screen reader announce it again.
  if (Bevel1->accessibleDescription() == description) return;
  Bevel1->setAccessibleDescription(description);
  // The event follows the new description, so that a reader who asks on receiving it gets the new
  // text.
  QAccessibleEvent event(Bevel1, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

// The value a doubles from 4 to 16777216 over the 23 rounds. CBHost gets each power less the
// network and broadcast addresses: 2, 6, 14 and so on to 16777214. CBSubnet gets 1, 2, 4 and so on
// to 8388608, as the limit drops the last power.
void TMaskCalcTab::FillCountLists() {
  CBSubnet->AddItem(QStringLiteral("1"));
  CBSubnet->AddItem(QStringLiteral("2"));
  qint64 a = 2;
  for (int i = 0; i < 23; ++i) {
    a *= 2;
    if (a < 10000000) CBSubnet->AddItem(QString::number(a));
    CBHost->AddItem(QString::number(a - 2));
  }
}

OctetTexts TMaskCalcTab::AddressTexts() const { return ReadTexts(AddressFields()); }

// Reads what the result fields show, so the four texts are empty after a refusal has cleared them.
OctetTexts TMaskCalcTab::MaskTexts() const {
  OctetTexts texts;
  const auto octets = ResultOctets();
  for (std::size_t i = 0; i < octets.size(); ++i) texts[i] = Str(octets[i]->Text());
  return texts;
}

QString TMaskCalcTab::SupernetPrefix() const { return MESupernet->Text(); }

bool TMaskCalcTab::ClassChosen(ClassChoice choice) const { return Classes().Button(choice)->Checked(); }

// Like the other Receive methods, this only writes the input; the results follow when
// CalculateMask is called.
void TMaskCalcTab::ReceiveAddress(const OctetTexts& texts) { WriteTexts(AddressFields(), texts); }

void TMaskCalcTab::ReceiveClassChoice(ClassChoice choice) { Classes().Button(choice)->SetChecked(true); }

void TMaskCalcTab::ReceiveSupernetPrefix(const QString& prefix) { MESupernet->SetText(prefix); }

// The row and the mask can come from different calculations: a refused count updates the chosen
// row but leaves the mask of the last accepted result.
void TMaskCalcTab::RedrawBitRoles() { ShowBitRoles(FillBitRoles(MaskCalcChosenRow, MaskLength(MaskCalcMask))); }

// A refusal does not erase the kept address, mask and class, so whoever receives this must look at
// the ready flag before using them.
ListedResult TMaskCalcTab::Kept() const { return {MaskCalcAddress, MaskCalcMask, MaskCalcClass, MaskCalcListReady}; }

void TMaskCalcTab::FocusAddress() { FocusControl(ME1); }

void TMaskCalcTab::ShowBitRoles(const BitRoles& roles) {
  // Labels count from 1 and roles from 0, hence the shift by one.
  for (std::size_t n = 1; n <= 32; ++n) {
    LB[n]->SetCaption(QString(QLatin1Char(roles[n - 1].Letter)));
    LB[n]->SetFontColor(QColor::fromRgb(roles[n - 1].Color));
  }
  DescribeBitRoles(roles);
}

// EHost and ESubnet can also carry a refusal, which is cleared along with the text. The kept
// result, the list flag and the bit row are left alone; callers decide about those.
void TMaskCalcTab::ClearMaskCalcResults() {
  for (TEdit* field : {EDefaultSC, ESC, Emb1, Emb2, Emb3, Emb4, Emnb, ESubnet, EHost}) field->SetText({});
  ClearRefusal(EHost);
  ClearRefusal(ESubnet);
  shownMask_.reset();
}

// Both Check and Calculate take their inputs from here, so they judge the same fields. countKind_
// says which of the two count texts applies.
MaskInputs TMaskCalcTab::MaskTabInputs() const {
  return {ReadTexts(AddressFields()), Classes().Read(), countKind_, Str(CBHost->Text()), Str(CBSubnet->Text())};
}

// Repaired octets are written back whether or not the check passes. A failure empties the results
// and withdraws the list; the supernet refusal is shown after that, because clearing would wipe it
// from ESubnet.
bool TMaskCalcTab::CheckMaskCalcInputs() {
  const MaskCheck check = Check(MaskTabInputs());
  WriteRepairs(AddressFields(), check.address);
  if (!check.passes) {
    ClearMaskCalcResults();
    MaskCalcListReady = false;
  }
  if (check.badSupernet) RejectSupernet(ESubnet, MaskCalcListReady);
  return check.passes;
}

// Clears first, so that each early return leaves no figures from an earlier calculation on show.
// The stops are handled in order, and each later step relies on what the earlier ones have ruled
// out.
void TMaskCalcTab::CalculateMask(bool propagate) {
  ClearMaskCalcResults();
  const MaskCalculation result = Calculate(MaskTabInputs());
  if (result.stop == MaskStop::NoCount) return Warn(Texts::MaskTab::NoCount, CBHost);
  if (result.stop == MaskStop::BadAddress)
    return Warn(Texts::Calculators::AddressWarning, AddressFields()[static_cast<std::size_t>(result.badField)]);
  WriteTexts(AddressFields(), result.address);
  if (result.stop == MaskStop::BadSupernet) return RejectSupernet(ESubnet, MaskCalcListReady);

  // Past the stops above, classRow must hold a value, as it is read unchecked. It is stored before
  // the count can be refused, so RedrawBitRoles follows the newest choice.
  MaskCalcChosenRow = *result.classRow;
  EDefaultSC->SetText(QStr(result.defaultClass));
  ESC->SetText(QStr(result.chosenClass));
  if (result.ClearsList()) MaskCalcListReady = false;
  if (result.stop == MaskStop::BadCount || result.stop == MaskStop::TooLargeCount) return ShowCountRefusal(result);
  // The three kept values and the ready flag change together, so the list is never marked ready
  // with a half-updated result. Without a kept result the bit roles are still drawn, but nothing
  // is pushed.
  if (result.kept) {
    ShowMaskResults(result);
    MaskCalcAddress = result.kept->address;
    MaskCalcMask = result.kept->mask;
    MaskCalcClass = result.kept->classRow;
    MaskCalcListReady = true;
  }
  ShowBitRoles(*result.bitRoles);
  // The push comes last because the window reads this tab's fields and kept values while it runs.
  if (result.kept && propagate) hooks_.push();
}

// The refused count's text and its explanation go into that count's result
// field; a count too large for its class names the choice that takes it.
void TMaskCalcTab::ShowCountRefusal(const MaskCalculation& result) {
  namespace T = Texts::MaskTab;
  // The requested kind selects both the field and the wording. The other count field stays empty,
  // as CalculateMask has just cleared it, while the class names written before the refusal remain.
  const bool hosts = countKind_ == RequestKind::Hosts;
  TEdit* field = hosts ? EHost : ESubnet;
  if (result.stop == MaskStop::BadCount)
    return ShowRefusal(field, hosts ? T::BadHostCount : T::BadSubnetCount,
                       hosts ? T::BadHostCountHint : T::BadSubnetCountHint);
  ShowRefusal(field, hosts ? T::TooManyHosts : T::TooManySubnets,
              WithAnswer(T::MaximumHint(QStr(result.chosenClass), result.maximum), result.answeringRow));
}

// Needs a kept result, which it reads unchecked; CalculateMask calls it only when there is one.
// Setting shownMask_ here lets the row be copied.
void TMaskCalcTab::ShowMaskResults(const MaskCalculation& result) {
  WriteTexts(ResultOctets(), result.mask);
  shownMask_ = result.kept->mask;
  Emnb->SetText(QStr(result.prefix));
  ESubnet->SetText(QStr(result.subnets));
  EHost->SetText(QStr(result.hosts));
}

// The common way in for field exits, row-ending keys, pastes, class clicks and count changes. When
// the check fails, the results are already cleared and CalculateMask, with its warnings, is not
// reached.
void TMaskCalcTab::ME1Exit() {
  if (CheckMaskCalcInputs()) CalculateMask(true);
}

// The supernet field is disabled but not emptied, so its prefix is still there when RBSupernet is
// chosen again.
void TMaskCalcTab::RBDefaultClick() {
  if (RBDefault->Checked() || RBClassA->Checked() || RBClassB->Checked() || RBClassC->Checked())
    MESupernet->setEnabled(false);
  ME1Exit();
}

// The calculation runs at once with the prefix already in the field, "/24" at the start.
void TMaskCalcTab::RBSupernetClick() {
  if (RBSupernet->Checked()) MESupernet->setEnabled(true);
  ME1Exit();
}

// The two count lists exclude each other: the one last given a value decides
// what the mask is computed from.
void TMaskCalcTab::CountChanged(TComboBox* changed, TComboBox* other, RequestKind kind) {
  // Emptying a list changes neither the other list nor the kind. Entering 30 hosts empties
  // CBSubnet and sets Hosts; deleting the 30 leaves both empty with Hosts still set. The kind must
  // be set before ME1Exit, whose inputs include it.
  if (!changed->Text().isEmpty()) {
    other->SetText({});
    countKind_ = kind;
  }
  ME1Exit();
  // With both counts empty there is nothing to compute from, so the results end up cleared
  // whatever ME1Exit did.
  if (NoCountGiven(Str(CBHost->Text()), Str(CBSubnet->Text()))) ClearMaskCalcResults();
}

void TMaskCalcTab::CBSubnetChange() { CountChanged(CBSubnet, CBHost, RequestKind::Subnets); }

void TMaskCalcTab::CBHostChange() { CountChanged(CBHost, CBSubnet, RequestKind::Hosts); }

// Calculates without the silent check, so a missing count or a bad address brings up its warning.
void TMaskCalcTab::BCalculateSubnetClick() { CalculateMask(true); }

// The list gets a copy together with its ready flag; the flag is not tested here.
void TMaskCalcTab::BListSubnetClick() { hooks_.showList(Kept()); }

// Written from code, a count starts no change handler.
void TMaskCalcTab::ReceiveCount(const QString& hosts, const QString& subnets) {
  // The kind is read but not changed, so the tab goes on computing from the count the user last
  // gave. With Hosts set, hosts "30" and subnets "8" leave "30" in CBHost and CBSubnet empty.
  const bool toHosts = countKind_ == RequestKind::Hosts;
  (toHosts ? CBSubnet : CBHost)->SetText({});
  (toHosts ? CBHost : CBSubnet)->SetText(toHosts ? hosts : subnets);
}

}  // namespace ventrolis
