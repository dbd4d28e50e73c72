// Where every control of the main window stands, what it says at start and
// its hint: one table per group of controls, in tab order. The handlers are
// connected by the tab files.
#include "forms/Accessible.h"
#include "mainwindow/FormBuilder.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Texts.h"

namespace ventrolis {

using enum ControlKind;
using enum StartState;

void TMainForm::BuildFrame() {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(Texts::Frame::Title);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(436, 430);
  setFont(SansSerifFont());

  PC = new TPageControl(this);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setGeometry(0, 0, 436, 411);
  PC->setUsesScrollButtons(false);
  const struct {
    QWidget* TMainForm::*member;
    const char* name;
    const QString& caption;
  } pages[] = {
      // clang-format off
      {&TMainForm::TSSubnet,  "TSSubnet",  Texts::Frame::MaskTab},
      {&TMainForm::TSNetwork, "TSNetwork", Texts::Frame::SubnetTab},
      {&TMainForm::TSConvert, "TSConvert", Texts::Frame::ConvertTab},
      {&TMainForm::TSPlan,    "TSPlan",    Texts::Frame::PlanTab},
      {&TMainForm::TSAbout,   "TSAbout",   Texts::Frame::AboutTab},
      // clang-format on
  };
  for (const auto& [member, name, caption] : pages) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    PC->addTab(page, caption);
    this->*member = page;
  }
  PC->setCurrentWidget(TSSubnet);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setGeometry(0, 411, 436, 19);
  StatusBar->setSizeGripEnabled(false);
  StatusPanel = new QLabel(StatusBar);
  StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
  StatusPanel->setTextFormat(Qt::PlainText);
  StatusBar->addWidget(StatusPanel, 1);
}

void TMainForm::BuildMaskTab() {
  using namespace Texts::Calculators;
  namespace T = Texts::MaskTab;
  namespace B = Texts::Buttons;
  const char* entry = "GBEntrySubnet";
  const char* result = "GBResultSubnet";
  const ControlRow<TMainForm> rows[] = {
      // clang-format off
      {&TMainForm::GBEntrySubnet,    "GBEntrySubnet",    Group,       nullptr, T::EntryGroup,          {},                   {8, 16, 409, 169}},
      {&TMainForm::Label1,           "Label1",           Label,       entry,   AddressLabel,           {},                   {9, 22, 0, 0}},
      {&TMainForm::ME1,              "ME1",              OctetEntry,  entry,   "192",                  AddressHint,          {240, 16, 33, 24}},
      {&TMainForm::ME2,              "ME2",              OctetEntry,  entry,   "168",                  AddressHint,          {280, 16, 33, 24}},
      {&TMainForm::ME3,              "ME3",              OctetEntry,  entry,   "10 ",                  AddressHint,          {320, 16, 33, 24}},
      {&TMainForm::ME4,              "ME4",              OctetEntry,  entry,   "10 ",                  AddressHint,          {360, 16, 33, 24}},
      {&TMainForm::Label2,           "Label2",           Label,       entry,   ForceClass,             {},                   {9, 48, 0, 0}},
      {&TMainForm::RBDefault,        "RBDefault",        Radio,       entry,   Default,                ClassHint,            {144, 48, 65, 17}, Checked},
      {&TMainForm::RBClassA,         "RBClassA",         Radio,       entry,   ClassA,                 ClassHint,            {208, 48, 65, 17}},
      {&TMainForm::RBClassB,         "RBClassB",         Radio,       entry,   ClassB,                 ClassHint,            {272, 48, 65, 17}},
      {&TMainForm::RBClassC,         "RBClassC",         Radio,       entry,   ClassC,                 ClassHint,            {336, 48, 65, 17}},
      {&TMainForm::Label28,          "Label28",          Label,       entry,   T::ChooseSupernet,      {},                   {9, 75, 0, 0}},
      {&TMainForm::RBSupernet,       "RBSupernet",       Radio,       entry,   Supernet,               SupernetHint,         {272, 72, 65, 17}},
      {&TMainForm::MESupernet,       "MESupernet",       PrefixEntry, entry,   "/24",                  SupernetFieldHint,    {352, 70, 41, 24}, Disabled},
      {&TMainForm::Label3,           "Label3",           Label,       entry,   T::SubnetsLabel,        {},                   {9, 110, 0, 0}},
      {&TMainForm::CBSubnet,         "CBSubnet",         Combo,       entry,   {},                     T::CountHint,         {288, 104, 105, 24}},
      {&TMainForm::Label5,           "Label5",           Label,       entry,   Or,                     {},                   {121, 126, 0, 0}},
      {&TMainForm::Label4,           "Label4",           Label,       entry,   T::HostsLabel,          {},                   {9, 142, 0, 0}},
      {&TMainForm::CBHost,           "CBHost",           Combo,       entry,   "14",                   T::CountHint,         {288, 136, 105, 24}},

      {&TMainForm::GBResultSubnet,   "GBResultSubnet",   Group,       nullptr, T::ResultGroup,         {},                   {8, 191, 409, 154}},
      {&TMainForm::Label6,           "Label6",           Label,       result,  T::ClassLabel,          {},                   {9, 19, 0, 0}},
      {&TMainForm::EDefaultSC,       "EDefaultSC",       Result,      result,  {},                     T::DefaultClassHint,  {144, 14, 81, 24}},
      {&TMainForm::Label10,          "Label10",          Label,       result,  T::AsLabel,             {},                   {229, 19, 0, 0}},
      {&TMainForm::ESC,              "ESC",              Result,      result,  {},                     T::ForcedClassHint,   {288, 14, 105, 24}},
      {&TMainForm::Label7,           "Label7",           Label,       result,  T::MaskLabel,           {},                   {9, 47, 0, 0}},
      {&TMainForm::Emb1,             "Emb1",             Result,      result,  {},                     {},                   {144, 42, 33, 24}},
      {&TMainForm::Emb2,             "Emb2",             Result,      result,  {},                     {},                   {184, 42, 33, 24}},
      {&TMainForm::Emb3,             "Emb3",             Result,      result,  {},                     {},                   {224, 42, 33, 24}},
      {&TMainForm::Emb4,             "Emb4",             Result,      result,  {},                     {},                   {264, 42, 33, 24}},
      {&TMainForm::Label11,          "Label11",          Label,       result,  Or,                     {},                   {315, 47, 0, 0}},
      {&TMainForm::Emnb,             "Emnb",             Result,      result,  {},                     {},                   {344, 42, 49, 24}},
      {&TMainForm::Label8,           "Label8",           Label,       result,  SubnetCountLabel,       {},                   {9, 73, 0, 0}},
      {&TMainForm::ESubnet,          "ESubnet",          Result,      result,  {},                     {},                   {144, 70, 249, 24}},
      {&TMainForm::Label9,           "Label9",           Label,       result,  T::HostsPerSubnetLabel, {},                   {9, 101, 0, 0}},
      {&TMainForm::EHost,            "EHost",            Result,      result,  {},                     {},                   {144, 98, 249, 24}},
      {&TMainForm::Bevel1,           "Bevel1",           Bevel,       result,  {},                     T::BitRoleHint,       {8, 128, 385, 18}},

      {&TMainForm::BCalculateSubnet, "BCalculateSubnet", Button,      nullptr, B::Calculate,           {},                   {368, 344, 97, 25}, Hidden},
      {&TMainForm::BListSubnet,      "BListSubnet",      Button,      nullptr, B::List,                B::ListHint,          {16, 352, 121, 25}},
      {&TMainForm::BExplainSubnet,   "BExplainSubnet",   Button,      nullptr, B::Help,                B::HelpHint,          {160, 352, 105, 25}},
      {&TMainForm::Button2,          "Button2",          Button,      nullptr, B::Quit,                B::QuitHint,          {288, 352, 121, 25}},
      // clang-format on
  };
  BuildControls(*this, TSSubnet, rows);
  BuildBitRoleRow();
}

// Bit n of the address, the most significant first, has its label LBn, with a
// dot between the octets. The labels lie on the bevel, which a screen reader
// reads as one text.
void TMainForm::BuildBitRoleRow() {
  ReadAsOneText(Bevel1);
  const QPoint origin = Bevel1->pos();
  const auto place = [origin](int left) { return QRect(left - origin.x(), 130 - origin.y(), 7, 14); };
  for (int n = 1; n <= 32; ++n) {
    const int left = 40 + 8 * (n - 1) + 24 * ((n - 1) / 8);
    TLabel* label = MakeBitLabel(Bevel1, "LB" + QByteArray::number(n), QStringLiteral("m"), place(left));
    SetHint(label, Texts::MaskTab::BitRoleHint);
    LB[static_cast<std::size_t>(n)] = label;
  }
  const auto dot = [this, &place](const char* name, int left) {
    TLabel* label = MakeBitLabel(Bevel1, name, QStringLiteral("."), place(left));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
  };
  LP1 = dot("LP1", 112);
  LP2 = dot("LP2", 200);
  LP3 = dot("LP3", 288);
}

void TMainForm::BuildSubnetTab() {
  using namespace Texts::Calculators;
  namespace T = Texts::SubnetTab;
  namespace B = Texts::Buttons;
  const char* entry = "GBEntryNetwork";
  const char* result = "GBResultNetwork";
  const ControlRow<TMainForm> rows[] = {
      // clang-format off
      {&TMainForm::GBEntryNetwork,    "GBEntryNetwork",    Group,       nullptr, T::EntryGroup,          {},                {8, 16, 409, 145}},
      {&TMainForm::Label12,           "Label12",           Label,       entry,   AddressLabel,           {},                {9, 21, 0, 0}},
      {&TMainForm::MEIP1,             "MEIP1",             OctetEntry,  entry,   "192",                  AddressHint,       {240, 16, 33, 24}},
      {&TMainForm::MEIP2,             "MEIP2",             OctetEntry,  entry,   "168",                  AddressHint,       {280, 16, 33, 24}},
      {&TMainForm::MEIP3,             "MEIP3",             OctetEntry,  entry,   "10 ",                  AddressHint,       {320, 16, 33, 24}},
      {&TMainForm::MEIP4,             "MEIP4",             OctetEntry,  entry,   "10 ",                  AddressHint,       {360, 16, 33, 24}},
      {&TMainForm::Label14,           "Label14",           Label,       entry,   T::MaskLabel,           {},                {9, 51, 0, 0}},
      {&TMainForm::MEIM1,             "MEIM1",             OctetEntry,  entry,   "255",                  T::MaskHint,       {176, 48, 33, 24}},
      {&TMainForm::MEIM2,             "MEIM2",             OctetEntry,  entry,   "255",                  T::MaskHint,       {216, 48, 33, 24}},
      {&TMainForm::MEIM3,             "MEIM3",             OctetEntry,  entry,   "255",                  T::MaskHint,       {256, 48, 33, 24}},
      {&TMainForm::MEIM4,             "MEIM4",             OctetEntry,  entry,   "240",                  T::MaskHint,       {296, 48, 33, 24}},
      {&TMainForm::Label18,           "Label18",           Label,       entry,   Or,                     {},                {333, 53, 0, 0}},
      {&TMainForm::MEIMN,             "MEIMN",             PrefixEntry, entry,   "/  ",                  T::PrefixHint,     {352, 48, 41, 24}},
      {&TMainForm::Label27,           "Label27",           Label,       entry,   ForceClass,             {},                {9, 80, 0, 0}},
      {&TMainForm::RBD2,              "RBD2",              Radio,       entry,   Default,                ClassHint,         {144, 80, 65, 17}, Checked},
      {&TMainForm::RBA2,              "RBA2",              Radio,       entry,   ClassA,                 ClassHint,         {208, 80, 65, 17}},
      {&TMainForm::RBB2,              "RBB2",              Radio,       entry,   ClassB,                 ClassHint,         {272, 80, 65, 17}},
      {&TMainForm::RBC2,              "RBC2",              Radio,       entry,   ClassC,                 ClassHint,         {336, 80, 65, 17}},
      {&TMainForm::Label29,           "Label29",           Label,       entry,   T::ChooseSupernet,      {},                {9, 107, 0, 0}},
      {&TMainForm::RBS2,              "RBS2",              Radio,       entry,   Supernet,               SupernetHint,      {272, 106, 65, 17}},
      {&TMainForm::MES2,              "MES2",              PrefixEntry, entry,   "/24",                  SupernetFieldHint, {352, 102, 41, 24}, Disabled},

      {&TMainForm::GBResultNetwork,   "GBResultNetwork",   Group,       nullptr, T::ResultGroup,         {},                {8, 168, 409, 177}},
      {&TMainForm::Label15,           "Label15",           Label,       result,  T::SubnetAddressLabel,  {},                {9, 27, 0, 0}},
      {&TMainForm::ENA1,              "ENA1",              Result,      result,  {},                     {},                {232, 23, 33, 24}},
      {&TMainForm::ENA2,              "ENA2",              Result,      result,  {},                     {},                {272, 23, 33, 24}},
      {&TMainForm::ENA3,              "ENA3",              Result,      result,  {},                     {},                {312, 23, 33, 24}},
      {&TMainForm::ENA4,              "ENA4",              Result,      result,  {},                     {},                {352, 23, 33, 24}},
      {&TMainForm::Label17,           "Label17",           Label,       result,  T::BroadcastLabel,      {},                {9, 56, 0, 0}},
      {&TMainForm::EBA1,              "EBA1",              Result,      result,  {},                     {},                {232, 51, 33, 24}},
      {&TMainForm::EBA2,              "EBA2",              Result,      result,  {},                     {},                {272, 51, 33, 24}},
      {&TMainForm::EBA3,              "EBA3",              Result,      result,  {},                     {},                {312, 51, 33, 24}},
      {&TMainForm::EBA4,              "EBA4",              Result,      result,  {},                     {},                {352, 51, 33, 24}},
      {&TMainForm::Label21,           "Label21",           Label,       result,  SubnetCountLabel,       {},                {9, 83, 0, 0}},
      {&TMainForm::ENS,               "ENS",               Result,      result,  {},                     {},                {232, 79, 153, 24}},
      {&TMainForm::Label19,           "Label19",           Label,       result,  T::HostsPerSubnetLabel, {},                {9, 111, 0, 0}},
      {&TMainForm::ENU,               "ENU",               Result,      result,  {},                     {},                {232, 107, 153, 24}},
      {&TMainForm::Label16,           "Label16",           Label,       result,  T::HostNumberLabel,     {},                {9, 139, 0, 0}},
      {&TMainForm::EHO,               "EHO",               Result,      result,  {},                     {},                {232, 135, 153, 24}},

      {&TMainForm::BCalculateNetwork, "BCalculateNetwork", Button,      nullptr, B::Calculate,           {},                {376, 344, 97, 25}, Hidden},
      {&TMainForm::BListNetwork,      "BListNetwork",      Button,      nullptr, B::List,                B::ListHint,       {16, 352, 121, 25}},
      {&TMainForm::BExplainNetwork,   "BExplainNetwork",   Button,      nullptr, B::Help,                B::HelpHint,       {160, 352, 105, 25}},
      {&TMainForm::Button3,           "Button3",           Button,      nullptr, B::Quit,                B::QuitHint,       {288, 352, 121, 25}},
      // clang-format on
  };
  BuildControls(*this, TSNetwork, rows);
}

void TMainForm::BuildConvertTab() {
  namespace T = Texts::ConvertTab;
  namespace B = Texts::Buttons;
  const char* address = "GBIPC";
  const char* mask = "GBSMC";
  const ControlRow<TMainForm> rows[] = {
      // clang-format off
      {&TMainForm::GBIPC,        "GBIPC",        Group,       nullptr, T::AddressGroup,      {},                   {8, 16, 409, 185}},
      {&TMainForm::Label22,      "Label22",      Label,       address, T::DecimalLabel,      {},                   {9, 29, 0, 0}},
      {&TMainForm::Label25,      "Label25",      Label,       address, T::HexLabel,          {},                   {9, 59, 0, 0}},
      {&TMainForm::Label26,      "Label26",      Label,       address, T::BinaryLabel,       {},                   {9, 89, 0, 0}},
      {&TMainForm::MEIPC1,       "MEIPC1",       OctetEntry,  address, "192",                T::OctetHint,         {240, 24, 33, 24}},
      {&TMainForm::MEIPC2,       "MEIPC2",       OctetEntry,  address, "168",                T::OctetHint,         {280, 24, 33, 24}},
      {&TMainForm::MEIPC3,       "MEIPC3",       OctetEntry,  address, "10 ",                T::OctetHint,         {320, 24, 33, 24}},
      {&TMainForm::MEIPC4,       "MEIPC4",       OctetEntry,  address, "10 ",                T::OctetHint,         {360, 24, 33, 24}},
      {&TMainForm::BCovertIPC1,  "BCovertIPC1",  Button,      address, B::Convert,           {},                   {384, 24, 59, 25}, Hidden},
      {&TMainForm::EIPCH,        "EIPCH",        HexEntry,    address, {},                   T::HexHint,           {240, 54, 153, 24}},
      {&TMainForm::BCovertIPC2,  "BCovertIPC2",  Button,      address, B::Convert,           {},                   {384, 54, 59, 25}, Hidden},
      {&TMainForm::EIPCB1,       "EIPCB1",       BinaryEntry, address, {},                   T::BinaryHint,        {104, 84, 73, 24}},
      {&TMainForm::EIPCB2,       "EIPCB2",       BinaryEntry, address, {},                   T::BinaryHint,        {176, 84, 73, 24}},
      {&TMainForm::EIPCB3,       "EIPCB3",       BinaryEntry, address, {},                   T::BinaryHint,        {248, 84, 73, 24}},
      {&TMainForm::EIPCB4,       "EIPCB4",       BinaryEntry, address, {},                   T::BinaryHint,        {320, 84, 73, 24}},
      {&TMainForm::BCovertIPC3,  "BCovertIPC3",  Button,      address, B::Convert,           {},                   {384, 84, 59, 25}, Hidden},
      {&TMainForm::Label30,      "Label30",      Label,       address, T::AddressSpaceLabel, {},                   {9, 119, 0, 0}},
      {&TMainForm::EASC,         "EASC",         Result,      address, {},                   T::AddressSpaceHint,  {144, 114, 249, 24}},
      {&TMainForm::Label31,      "Label31",      Label,       address, T::ReverseZoneLabel,  {},                   {9, 149, 0, 0}},
      {&TMainForm::EDNSC,        "EDNSC",        Result,      address, {},                   T::ReverseZoneHint,   {144, 144, 249, 24}},

      {&TMainForm::GBSMC,        "GBSMC",        Group,       nullptr, T::MaskGroup,         {},                   {8, 208, 409, 137}},
      {&TMainForm::Label23,      "Label23",      Label,       mask,    T::DottedMaskLabel,   {},                   {9, 44, 0, 0}},
      {&TMainForm::Label24,      "Label24",      Label,       mask,    T::PrefixLabel,       {},                   {9, 78, 0, 0}},
      {&TMainForm::MESMC1,       "MESMC1",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {240, 40, 33, 24}},
      {&TMainForm::MESMC2,       "MESMC2",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {280, 40, 33, 24}},
      {&TMainForm::MESMC3,       "MESMC3",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {320, 40, 33, 24}},
      {&TMainForm::MESMC4,       "MESMC4",       OctetEntry,  mask,    "240",                T::LastMaskOctetHint, {360, 40, 33, 24}},
      {&TMainForm::MESMCN,       "MESMCN",       PrefixEntry, mask,    "/  ",                T::PrefixHint,        {352, 72, 41, 24}},
      {&TMainForm::Label32,      "Label32",      Label,       mask,    T::WildcardLabel,     {},                   {9, 109, 0, 0}},
      {&TMainForm::MEWC1,        "MEWC1",        OctetEntry,  mask,    {},                   T::WildcardHint,      {240, 104, 33, 24}},
      {&TMainForm::MEWC2,        "MEWC2",        OctetEntry,  mask,    {},                   T::WildcardHint,      {280, 104, 33, 24}},
      {&TMainForm::MEWC3,        "MEWC3",        OctetEntry,  mask,    {},                   T::WildcardHint,      {320, 104, 33, 24}},
      {&TMainForm::MEWC4,        "MEWC4",        OctetEntry,  mask,    {},                   T::WildcardHint,      {360, 104, 33, 24}},
      {&TMainForm::BConvertSMC1, "BConvertSMC1", Button,      mask,    B::Convert,           {},                   {392, 32, 59, 25}, Hidden},
      {&TMainForm::BConvertSMC2, "BConvertSMC2", Button,      mask,    B::Convert,           {},                   {392, 64, 59, 25}, Hidden},

      {&TMainForm::Button4,      "Button4",      Button,      nullptr, B::Help,              B::HelpHint,          {88, 352, 105, 25}},
      {&TMainForm::Button5,      "Button5",      Button,      nullptr, B::Quit,              B::QuitHint,          {224, 352, 105, 25}},
      // clang-format on
  };
  BuildControls(*this, TSConvert, rows);
}

}  // namespace ventrolis
