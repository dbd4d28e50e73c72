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

// Builds the window's fixed parts by hand: the page control with its five empty pages, and the
// status bar. It has to run before any tab is built, because the tabs take these pages as their
// parents; the constructor calls it ahead of creating maskTab_.
void TMainForm::BuildFrame() {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(Texts::Frame::Title);
  // These flags replace the window's earlier ones. There is no maximize button among them, in
  // keeping with the fixed size set next.
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The height is the sum of the two parts placed below: 411 for the page control and 19 for the
  // status bar make 430. No layout manager is used, so a change to one of these numbers has to be
  // carried into the others.
  setFixedSize(436, 430);
  // Set before the tabs are filled: children inherit this font, and MakeLabel sizes a label to its
  // caption in the font it has at that moment.
  setFont(SansSerifFont());

  PC = new TPageControl(this);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setGeometry(0, 0, 436, 411);
  // Without scroll buttons the five captions have to fit into the 436 pixels; TTabBar's narrow tab
  // margins help with that.
  PC->setUsesScrollButtons(false);
  // The order here is the order of the tabs and of StepPage. From the last page, index 4, a step
  // of 1 gives (4 + 1 + 5) % 5 = 0, the first page.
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
    // The page is created without a parent; addTab puts it under the page control, which then owns
    // it. The member only points to it.
    PC->addTab(page, caption);
    this->*member = page;
  }
  // The window opens on the page whose calculator the constructor builds at once. The other tabs'
  // objects are made later, in FinishStartup.
  PC->setCurrentWidget(TSSubnet);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  // Starts at 411, right where the page control ends. The form is a plain QWidget, not a
  // QMainWindow, so the bar has to be placed by hand.
  StatusBar->setGeometry(0, 411, 436, 19);
  StatusBar->setSizeGripEnabled(false);
  StatusPanel = new QLabel(StatusBar);
  StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
  // Hints are shown literally; by default QLabel would render text that looks like markup as rich
  // text.
  StatusPanel->setTextFormat(Qt::PlainText);
  // The stretch of 1 gives the label the free width of the bar. DisplayHint writes the current
  // hint into it.
  StatusBar->addWidget(StatusPanel, 1);
}

// Fills TSConvert from one table: the address group, the mask group, then two buttons directly on
// the page. Places are relative to the parent, so both groups can use the same columns. The fields
// in them end at x = 393: 360 + 33 for the last octet, 240 + 153 for the hex field, 320 + 73 for
// the last binary field. Binary fields are 73 wide but 72 apart, so neighbours overlap by one
// pixel.
void TMainForm::BuildConvertTab() {
  namespace T = Texts::ConvertTab;
  namespace B = Texts::Buttons;
  // These two must match the name column of the group rows exactly, since BuildControls finds a
  // parent by comparing names. A group's row also has to come before the rows that name it, or the
  // program stops with qFatal.
  const char* address = "GBIPC";
  const char* mask = "GBSMC";
  const ControlRow<TMainForm> rows[] = {
      // clang-format off
      {&TMainForm::GBIPC,        "GBIPC",        Group,       nullptr, T::AddressGroup,      {},                   {8, 16, 409, 210}},
      {&TMainForm::Label22,      "Label22",      Label,       address, T::DecimalLabel,      {},                   {9, 27, 0, 0}},
      {&TMainForm::Label25,      "Label25",      Label,       address, T::HexLabel,          {},                   {9, 55, 0, 0}},
      {&TMainForm::Label26,      "Label26",      Label,       address, T::BinaryLabel,       {},                   {9, 83, 0, 0}},
      {&TMainForm::MEIPC1,       "MEIPC1",       OctetEntry,  address, "192",                T::OctetHint,         {240, 22, 33, 24}},
      {&TMainForm::MEIPC2,       "MEIPC2",       OctetEntry,  address, "168",                T::OctetHint,         {280, 22, 33, 24}},
      {&TMainForm::MEIPC3,       "MEIPC3",       OctetEntry,  address, "10 ",                T::OctetHint,         {320, 22, 33, 24}},
      {&TMainForm::MEIPC4,       "MEIPC4",       OctetEntry,  address, "10 ",                T::OctetHint,         {360, 22, 33, 24}},
      {&TMainForm::BCovertIPC1,  "BCovertIPC1",  Button,      address, B::Convert,           {},                   {384, 22, 59, 25}, Hidden},
      {&TMainForm::EIPCH,        "EIPCH",        HexEntry,    address, {},                   T::HexHint,           {240, 50, 153, 24}},
      {&TMainForm::BCovertIPC2,  "BCovertIPC2",  Button,      address, B::Convert,           {},                   {384, 50, 59, 25}, Hidden},
      {&TMainForm::EIPCB1,       "EIPCB1",       BinaryEntry, address, {},                   T::BinaryHint,        {104, 78, 73, 24}},
      {&TMainForm::EIPCB2,       "EIPCB2",       BinaryEntry, address, {},                   T::BinaryHint,        {176, 78, 73, 24}},
      {&TMainForm::EIPCB3,       "EIPCB3",       BinaryEntry, address, {},                   T::BinaryHint,        {248, 78, 73, 24}},
      {&TMainForm::EIPCB4,       "EIPCB4",       BinaryEntry, address, {},                   T::BinaryHint,        {320, 78, 73, 24}},
      {&TMainForm::BCovertIPC3,  "BCovertIPC3",  Button,      address, B::Convert,           {},                   {384, 78, 59, 25}, Hidden},
      {&TMainForm::Label30,      "Label30",      Label,       address, T::AddressSpaceLabel, {},                   {9, 111, 0, 0}},
      {&TMainForm::EASC,         "EASC",         ResultLines, address, {},                   T::AddressSpaceHint,  {106, 106, 287, 38}},
      {&TMainForm::Label31,      "Label31",      Label,       address, T::ReverseZoneLabel,  {},                   {9, 151, 0, 0}},
      {&TMainForm::EDNSC,        "EDNSC",        ResultLines, address, {},                   T::ReverseZoneHint,   {9, 166, 384, 38}},

      {&TMainForm::GBSMC,        "GBSMC",        Group,       nullptr, T::MaskGroup,         {},                   {8, 232, 409, 113}},
      {&TMainForm::Label23,      "Label23",      Label,       mask,    T::DottedMaskLabel,   {},                   {9, 27, 0, 0}},
      {&TMainForm::Label24,      "Label24",      Label,       mask,    T::PrefixLabel,       {},                   {9, 55, 0, 0}},
      {&TMainForm::MESMC1,       "MESMC1",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {240, 22, 33, 24}},
      {&TMainForm::MESMC2,       "MESMC2",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {280, 22, 33, 24}},
      {&TMainForm::MESMC3,       "MESMC3",       OctetEntry,  mask,    "255",                T::MaskOctetHint,     {320, 22, 33, 24}},
      {&TMainForm::MESMC4,       "MESMC4",       OctetEntry,  mask,    "240",                T::LastMaskOctetHint, {360, 22, 33, 24}},
      {&TMainForm::MESMCN,       "MESMCN",       PrefixEntry, mask,    "/  ",                T::PrefixHint,        {352, 50, 41, 24}},
      {&TMainForm::Label32,      "Label32",      Label,       mask,    T::WildcardLabel,     {},                   {9, 83, 0, 0}},
      {&TMainForm::MEWC1,        "MEWC1",        OctetEntry,  mask,    {},                   T::WildcardHint,      {240, 78, 33, 24}},
      {&TMainForm::MEWC2,        "MEWC2",        OctetEntry,  mask,    {},                   T::WildcardHint,      {280, 78, 33, 24}},
      {&TMainForm::MEWC3,        "MEWC3",        OctetEntry,  mask,    {},                   T::WildcardHint,      {320, 78, 33, 24}},
      {&TMainForm::MEWC4,        "MEWC4",        OctetEntry,  mask,    {},                   T::WildcardHint,      {360, 78, 33, 24}},
      {&TMainForm::BConvertSMC1, "BConvertSMC1", Button,      mask,    B::Convert,           {},                   {392, 22, 59, 25}, Hidden},
      {&TMainForm::BConvertSMC2, "BConvertSMC2", Button,      mask,    B::Convert,           {},                   {392, 50, 59, 25}, Hidden},

      {&TMainForm::Button4,      "Button4",      Button,      nullptr, B::Help,              B::HelpHint,          {88, 352, 105, 25}},
      {&TMainForm::Button5,      "Button5",      Button,      nullptr, B::Quit,              B::QuitHint,          {224, 352, 105, 25}},
      // clang-format on
  };
  // The table is needed only during this call: BuildControls stores the finished controls in the
  // form's members, and its own list of names and controls ends with it. TSConvert is the parent
  // of the rows whose parent is null.
  BuildControls(*this, TSConvert, rows);
}

}  // namespace ventrolis
