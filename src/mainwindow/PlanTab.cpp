/*
 * Takes a network and a list of needs, has them carved into an address plan and shows the result
 * in a window of its own. The constructor builds the controls, restores the saved options and then
 * wires the handlers. A click on BPlan reads the network, then the needs, for the family whose
 * radio button is on; a step that fails warns, points at the field or line concerned and stops
 * there. ShowPlan takes either outcome of the carving: a refusal becomes a message, a layout goes
 * to the window and stays at hand for opening as a plan document.
 */
#include "mainwindow/PlanTab.h"

#include <QLineEdit>
#include <QShortcut>
#include <variant>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "address/plandoc/Operations.h"
#include "address/text/Chars.h"
#include "address/text/InputText.h"
#include "address/text/NumberText.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/FrenchNumbers.h"
#include "forms/Handlers.h"
#include "forms/Prompts.h"
#include "forms/Settings.h"
#include "mainwindow/FormBuilder.h"
#include "mainwindow/Help.h"
#include "mainwindow/KeyNavigation.h"
#include "mainwindow/ScreenReaderNames.h"
#include "mainwindow/Texts.h"
#include "mainwindow/WholeAddressPaste.h"
#include "planeditor/EditorTexts.h"
#include "planeditor/PlanEditor.h"
#include "resultwindow/ResultTexts.h"
#include "resultwindow/ResultWindow.h"

namespace ventrolis {

namespace {

// Where the options are kept across runs, beside the last export folder.
const QString InputOrderKey = QStringLiteral("plan/ordre-saisi");
const QString MarginKey = QStringLiteral("plan/marge");
const QString MarginPercentKey = QStringLiteral("plan/marge-pourcentage");
const QString Links31Key = QStringLiteral("plan/liaisons-31");
const QString NibblesKey = QStringLiteral("plan/quartets");
constexpr int DefaultMargin = 20;

}  // namespace

// The network starts as the subnet calculator's subnet at start-up, which it
// then follows.
TPlanTab::TPlanTab(const TabFrame& frame, std::function<void()> openAggregation) : window_(frame.window) {
  using enum ControlKind;
  namespace T = Texts::PlanTab;
  namespace B = Texts::Buttons;
  const char* group = "GBPlan";
  const ControlRow<TPlanTab> rows[] = {
      // clang-format off
      {&TPlanTab::GBPlan,          "GBPlan",          Group,       nullptr, T::Group,           {},                {8, 16, 409, 329}},
      {&TPlanTab::LabelNetwork,    "LabelNetwork",    Label,       group,   T::NetworkLabel,    {},                {9, 21, 0, 0}},
      {&TPlanTab::RBPlan4,         "RBPlan4",         Radio,       group,   T::Ipv4Radio,       T::FamilyHint,     {62, 18, 52, 20}, StartState::Checked},
      {&TPlanTab::RBPlan6,         "RBPlan6",         Radio,       group,   T::Ipv6Radio,       T::FamilyHint,     {116, 18, 54, 20}},
      {&TPlanTab::MEPN1,           "MEPN1",           OctetEntry,  group,   "192",              T::NetworkHint,    {176, 16, 33, 24}},
      {&TPlanTab::MEPN2,           "MEPN2",           OctetEntry,  group,   "168",              T::NetworkHint,    {216, 16, 33, 24}},
      {&TPlanTab::MEPN3,           "MEPN3",           OctetEntry,  group,   "10 ",              T::NetworkHint,    {256, 16, 33, 24}},
      {&TPlanTab::MEPN4,           "MEPN4",           OctetEntry,  group,   "0  ",              T::NetworkHint,    {296, 16, 33, 24}},
      {&TPlanTab::MEPNN,           "MEPNN",           PrefixEntry, group,   "/28",              T::PrefixHint,     {352, 16, 41, 24}},
      {&TPlanTab::EPN6,            "EPN6",            TextEntry,   group,   T::Network6Start,   T::Network6Hint,   {176, 16, 217, 24}},
      {&TPlanTab::LabelNeeds,      "LabelNeeds",      Label,       group,   T::NeedsLabel,      {},                {9, 52, 0, 0}},
      {&TPlanTab::MemoNeeds,       "MemoNeeds",       Box,         group,   {},                 T::NeedsHint,      {9, 72, 384, 165}},
      {&TPlanTab::CheckInputOrder, "CheckInputOrder", CheckBox,    group,   T::InputOrderCheck, T::InputOrderHint, {9, 246, 185, 20}},
      {&TPlanTab::CheckNibbles,    "CheckNibbles",    CheckBox,    group,   T::NibblesCheck,    T::NibblesHint,    {200, 246, 193, 20}},
      {&TPlanTab::CheckMargin,     "CheckMargin",     CheckBox,    group,   T::MarginCheck,     T::MarginHint,     {9, 272, 180, 20}},
      {&TPlanTab::CheckLinks31,    "CheckLinks31",    CheckBox,    group,   T::Links31Check,    T::Links31Hint,    {9, 298, 260, 20}},

      {&TPlanTab::BPlan,           "BPlan",           Button,      nullptr, T::PlanButton,      T::PlanHint,       {8, 352, 97, 25}},
      {&TPlanTab::BAggregate,      "BAggregate",      Button,      nullptr, T::AggregateButton, T::AggregateHint,  {112, 352, 97, 25}},
      {&TPlanTab::BExplainPlan,    "BExplainPlan",    Button,      nullptr, B::Help,            B::HelpHint,       {216, 352, 97, 25}},
      {&TPlanTab::Button6,         "Button6",         Button,      nullptr, B::Quit,            B::QuitHint,       {320, 352, 97, 25}},
      // The plan document's doors, last in the Tab order: the plan's own
      // course runs from the box to « Planifier ».
      {&TPlanTab::BNewPlan,        "BNewPlan",        Button,      group,   T::NewPlanButton,   T::NewPlanHint,    {281, 268, 112, 25}},
      {&TPlanTab::BOpenPlan,       "BOpenPlan",       Button,      group,   T::OpenPlanButton,  T::OpenPlanHint,   {281, 296, 112, 25}},
      // clang-format on
  };
  BuildControls(*this, frame.page, rows);
  // The order matters: the options need the check boxes that BuildControls made, ShowFamily needs
  // SpinMargin, and Connect comes after both so that restoring the saved values does not set off
  // KeepOptions half way and store a mix of old and starting values.
  BuildOptions();
  ShowFamily();
  Connect(frame, std::move(openAggregation));
  NameForScreenReaders();
}

// The percent field follows its check box in the tab order, beside it.
void TPlanTab::BuildOptions() {
  SpinMargin = new QSpinBox(CheckMargin->parentWidget());
  SpinMargin->setObjectName(QStringLiteral("SpinMargin"));
  SpinMargin->setGeometry(192, 270, 81, 24);
  // Set before RestoreOptions, because setValue clamps to the range in force: a stored percentage
  // above MaxGrowthMargin is brought down to it, where a spin box left at its default range would
  // stop at 99.
  SpinMargin->setRange(0, static_cast<int>(MaxGrowthMargin));
  SpinMargin->setSuffix(Texts::PlanTab::PercentSuffix);
  SpinMargin->setAccessibleName(Texts::PlanTab::MarginCheck);
  // The part a screen reader lands on.
  SpinMargin->findChild<QLineEdit*>()->setAccessibleName(Texts::PlanTab::MarginCheck);
  SetHint(SpinMargin, Texts::PlanTab::MarginFieldHint);
  QWidget::setTabOrder(CheckMargin, SpinMargin);
  RestoreOptions();
}

// A key that was never stored gives the second argument, so a first run starts with CheckNibbles
// on, the other boxes off and 20 in the margin field.
void TPlanTab::RestoreOptions() {
  const QSettings settings = ProgramSettings();
  CheckInputOrder->setChecked(settings.value(InputOrderKey, false).toBool());
  CheckMargin->setChecked(settings.value(MarginKey, false).toBool());
  SpinMargin->setValue(settings.value(MarginPercentKey, DefaultMargin).toInt());
  SpinMargin->setEnabled(CheckMargin->isChecked());
  CheckLinks31->setChecked(settings.value(Links31Key, false).toBool());
  CheckNibbles->setChecked(settings.value(NibblesKey, true).toBool());
}

void TPlanTab::KeepOptions() const {
  QSettings settings = ProgramSettings();
  settings.setValue(InputOrderKey, CheckInputOrder->isChecked());
  settings.setValue(MarginKey, CheckMargin->isChecked());
  settings.setValue(MarginPercentKey, SpinMargin->value());
  settings.setValue(Links31Key, CheckLinks31->isChecked());
  settings.setValue(NibblesKey, CheckNibbles->isChecked());
}

PlanOptions TPlanTab::ReadOptions() const {
  // The margin starts empty and is filled only if its box is ticked. A ticked box with 0 therefore
  // passes a margin of 0, which is distinct from no margin, and an unticked box leaves the
  // percentage out whatever the field shows.
  PlanOptions options{CheckInputOrder->isChecked(), std::nullopt, CheckLinks31->isChecked()};
  if (CheckMargin->isChecked()) options.margin = static_cast<std::uint32_t>(SpinMargin->value());
  return options;
}

PlanOptions6 TPlanTab::ReadOptions6() const { return {CheckInputOrder->isChecked(), CheckNibbles->isChecked()}; }

// The options IPv6 has none of stay as they are, out of reach; the network
// and the box's caption are the family's.
void TPlanTab::ShowFamily() {
  const bool ipv6 = RBPlan6->isChecked();
  // Both kinds of network occupy the same strip of the group: the octets and prefix run from x =
  // 176 to 352 + 41 = 393, and EPN6 from 176 to 176 + 217 = 393, so the two sets must not be
  // visible together.
  for (QWidget* field : {MEPN1, MEPN2, MEPN3, MEPN4, MEPNN}) field->setVisible(!ipv6);
  EPN6->setVisible(ipv6);
  CheckNibbles->setEnabled(ipv6);
  CheckMargin->setEnabled(!ipv6);
  // Needs both conditions: coming back to IPv4 with the margin box unticked must leave the
  // percentage disabled.
  SpinMargin->setEnabled(!ipv6 && CheckMargin->isChecked());
  CheckLinks31->setEnabled(!ipv6);
  LabelNeeds->SetCaption(ipv6 ? Texts::PlanTab::Needs6Label : Texts::PlanTab::NeedsLabel);
  LabelNeeds->adjustSize();
  MemoNeeds->setAccessibleName(LabelNeeds->text());
  SetHint(MemoNeeds, ipv6 ? Texts::PlanTab::Needs6Hint : Texts::PlanTab::NeedsHint);
}

void TPlanTab::Connect(const TabFrame& frame, std::function<void()> openAggregation) {
  BPlan->OnClick = {handlerContext_, [this] { BPlanClick(); }};
  BAggregate->OnClick = {handlerContext_, std::move(openAggregation)};
  BExplainPlan->OnClick = {handlerContext_, [] { OpenHelpPage(HelpSections::PlanTab); }};
  BNewPlan->OnClick = {handlerContext_, [this] { OpenNewPlan(window_); }};
  BOpenPlan->OnClick = {handlerContext_, [this] {
                          const QString path =
                              PromptOpenFile(window_, Texts::PlanEditor::OpenTitle, {Texts::PlanEditor::PlanFilter});
                          if (!path.isEmpty()) OpenPlanFile(path, window_);
                        }};
  Button6->OnClick = {handlerContext_, [quit = frame.quit] { quit(); }};
  // Tab leaves the box as it leaves a field; a tab between name and number
  // comes with a pasted spreadsheet selection.
  MemoNeeds->setTabChangesFocus(true);
  // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so each needs its
  // own shortcut. Either one with Ctrl runs the plan, while plain Enter stays free to start a new
  // line in the box.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), MemoNeeds);
    // Limits the shortcut to the moments when the box itself has the focus; the default context
    // would take the keys anywhere in the window.
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &handlerContext_,
                     [this] { RunHandler([this] { BPlanClick(); }); });
  }
  QObject::connect(CheckMargin, &QCheckBox::toggled, SpinMargin, &QWidget::setEnabled);
  for (TRadioButton* family : {RBPlan4, RBPlan6}) family->OnClick = {handlerContext_, [this] { ShowFamily(); }};
  for (QCheckBox* box : {CheckInputOrder, CheckNibbles, CheckMargin, CheckLinks31})
    QObject::connect(box, &QCheckBox::toggled, &handlerContext_, [this] { KeepOptions(); });
  QObject::connect(SpinMargin, &QSpinBox::valueChanged, &handlerContext_, [this] { KeepOptions(); });
  // A full stop that moves on to the next octet goes with the octet it ends,
  // as the other tabs' checks write their octets back; an octet that is no
  // number stays as typed, for « Planifier » to name.
  for (TMaskEdit* field : NetworkFields())
    field->OnExit = {handlerContext_, [field] {
                       if (const auto octet = ReadOctet(Str(field->Text())))
                         field->SetText(QStr(OctetText(static_cast<std::uint8_t>(*octet))));
                     }};
  ChainRow(handlerContext_, NetworkFields(), false);
  MoveOnKeyUp(handlerContext_, MEPN4, MEPNN, false);
  OnKeyDown(handlerContext_, MEPNN, MEPN4);
  // A dotted mask is the prefix the tab holds it as.
  TakeWholeAddresses(handlerContext_, NetworkFields(), true, [this](Address address, std::optional<PastedMask> mask) {
    FillRow(NetworkFields(), address);
    if (mask) MEPNN->SetText(QStr(PrefixText(mask->length)));
  });
  // An IPv6 network pasted on an octet is the network the user means: the
  // family follows it, and its field takes it as it is, to be checked there.
  for (TMaskEdit* field : NetworkFields())
    field->OnPasteText = field->OnPasteText.Rebound([this, takeIpv4 = field->OnPasteText](const QString& text) {
      // Text without a colon goes to the handler that TakeWholeAddresses installed, captured here
      // before it is replaced, so this loop has to follow that call.
      if (!text.contains(QLatin1Char(':'))) return takeIpv4(text);
      // Checking the button runs ShowFamily at once through its click handler, which makes EPN6
      // visible. This has to happen before FocusControl, as a hidden field cannot take the focus.
      RBPlan6->SetChecked(true);
      EPN6->setText(text.trimmed());
      FocusControl(EPN6);
      return true;
    });
}

void TPlanTab::NameForScreenReaders() {
  NameOctets(NetworkFields(), Texts::ScreenReader::Network);
  MEPNN->setAccessibleName(Texts::ScreenReader::NetworkPrefix);
  EPN6->setAccessibleName(Texts::PlanTab::Network6Name);
  MemoNeeds->setAccessibleName(LabelNeeds->text());
}

void TPlanTab::ReceiveNetwork(Address network, const QString& prefix) {
  WriteTexts(NetworkFields(), FieldOctets(network));
  MEPNN->SetText(prefix);
  RBPlan4->SetChecked(true);
}

std::optional<Prefix> TPlanTab::ReadNetwork() {
  const OctetFields fields = NetworkFields();
  int badField = 0;
  const std::optional<Address> address = ReadAddress(ReadTexts(fields), badField);
  if (!address) {
    Warn(Texts::Calculators::AddressWarning, fields[static_cast<std::size_t>(badField)]);
    return std::nullopt;
  }
  const std::optional<std::int32_t> length = ReadPrefix(Str(MEPNN->Text()));
  // A number past MaxPrefixLength can be read but is no IPv4 length, so /33 gets the same warning
  // as text that is no prefix.
  if (!length || *length > MaxPrefixLength) {
    Warn(Texts::PlanTab::PrefixWarning, MEPNN);
    return std::nullopt;
  }
  return Prefix::Make(*address, *length);
}

// Blanks around the text are the user's slip, not a fault of the network; a
// zone index names a link, and changes no network.
std::optional<Prefix6> TPlanTab::ReadNetwork6() {
  // Kept in a named string because text, just below, is a view into it and is still used when the
  // warning is built.
  const std::string typed = Str(EPN6->text());
  const std::string_view text = TrimBlanks(typed);
  const Parsed<Prefix6> network = ParseNetwork6(text);
  // One string carries both kinds of fault: text that does not parse, and a network that parses
  // but that Plan6NetworkFault turns down. Empty means neither applies, so network is known to
  // hold a value at the return.
  const std::string fault = network
                                ? Plan6NetworkFault(*network)
                                : Str(Texts::PlanTab::Network6Warning(QStr(QuotedInput(text)), QStr(network.Reason())));
  if (fault.empty()) return *network;
  Warn(FrenchText(fault), EPN6);
  return std::nullopt;
}

// Works on the variants of both parsers, whose first alternative is the needs and whose second is
// the error. The pointer returned aims inside parsed, so the caller must keep that variant in a
// named variable while it uses the needs; null means the warning has been given.
template <class Parsed>
auto TPlanTab::ReadNeeds(const Parsed& parsed) -> const std::variant_alternative_t<0, Parsed>* {
  const auto* error = std::get_if<1>(&parsed);
  if (!error) return &std::get<0>(parsed);
  MessageDlg(FrenchText(error->Message()), TMsgDlgType::mtWarning, mbOK);
  // An error without a positive line number has no line to select, so only the focus moves to the
  // box.
  if (error->line > 0)
    SelectLineOf(MemoNeeds, error->line);
  else
    FocusControl(MemoNeeds);
  return nullptr;
}

// Errors leave every window as it was: a bad line is selected in the box.
void TPlanTab::BPlanClick() {
  const std::string box = MemoNeeds->toPlainText().toStdString();
  if (RBPlan6->isChecked()) {
    const std::optional<Prefix6> network = ReadNetwork6();
    // The network is checked before the needs, so when both are wrong the user gets one message
    // per click, the network's first.
    if (!network) return;
    const auto needs = ParseNeed6Lines(box);
    if (const auto* read = ReadNeeds(needs)) ShowPlan(Plan6(*network, *read, ReadOptions6()));
    return;
  }
  const std::optional<Prefix> network = ReadNetwork();
  if (!network) return;
  const auto needs = ParseNeedLines(box);
  if (const auto* read = ReadNeeds(needs)) ShowPlan(Plan(*network, *read, ReadOptions()));
}

namespace {

namespace R = Texts::ResultWindow;

QString PlanSummaryOf(const PlanLayout& plan) {
  return R::PlanSummary(plan.assigned, plan.network.Size(), plan.unused.size());
}
QString PlanSummaryOf(const PlanLayout6& plan) {
  // The capacity is counted in subnets of length SubnetLength6: a network 16 bits shorter holds 1
  // << 16 = 65,536 of them. The shift is done on U128 since a plain int would overflow once the
  // difference reaches 31.
  return R::PlanSummary6(plan.assigned, U128(1) << (SubnetLength6 - plan.network.Length()), plan.unused.size());
}

// "plan-192.168.0.0-24.csv", "plan-2001_db8__-48.csv": a file name holds no
// slash, nor a colon.
template <class P>
QString PlanFileName(const P& network) {
  const QString address = QString::fromStdString(FileNameText(network.Addr()));
  return R::PlanFilePrefix + address + QLatin1Char('-') + QString::number(network.Length()) + QStringLiteral(".csv");
}

}  // namespace

// Instantiated for each family by the variant that Plan or Plan6 returns. A refusal returns before
// anything is touched, so a plan window already open keeps showing the previous plan, and its menu
// item keeps opening that one.
template <class Layout, class Refusal>
void TPlanTab::ShowPlan(std::variant<Layout, Refusal> plan) {
  if (const auto* refusal = std::get_if<Refusal>(&plan)) {
    MessageDlg(FrenchText(refusal->Message()), TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (!planWindow_) {
    planWindow_ = new TResultWindow(QStringLiteral("PlanWindow"), R::PlanExportItem, R::PlanExportTitle, window_);
    planWindow_->setWindowFlag(Qt::Window);
    // The item is added once and calls through openShownPlan_, so reassigning that function below
    // is enough to make it open the newest plan.
    planWindow_->AddMenuItem("SaveAsPlan", Texts::PlanTab::SaveAsPlanItem, [this] { openShownPlan_(); });
  }
  // Shared between the window and openShownPlan_. The layout is moved out of plan, which must not
  // be read after this line.
  auto table = std::make_shared<const TPlanTableOf<Layout>>(std::get<Layout>(std::move(plan)));
  // Still valid in the ShowTable call, where table is moved away, because openShownPlan_ holds its
  // own share of the table.
  const Layout& layout = table->Plan();
  openShownPlan_ = [this, table] {
    // The document is built when the menu item is chosen, not when the plan is shown, and this
    // conversion can refuse in its own right.
    auto document = plandoc::PlanDocument(table->Plan());
    if (const auto* refusal = std::get_if<plandoc::Refusal>(&document))
      return void(MessageDlg(FrenchText(refusal->reason), TMsgDlgType::mtWarning, mbOK));
    OpenUnsavedPlan(std::get<plandoc::Document>(std::move(document)), planWindow_);
  };
  QString summary = PlanSummaryOf(layout);
  if (layout.options != decltype(layout.options){}) summary += QLatin1Char('\n') + R::PlanOptionsLine(layout.options);
  const QString title = R::PlanTitle(QString::fromStdString(ToString(layout.network)));
  planWindow_->ShowTable(title, std::move(table), summary, PlanFileName(layout.network));
}

}  // namespace ventrolis
