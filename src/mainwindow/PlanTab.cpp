/*
 * Reads a network, a text of needs and three options, and turns them into a subnet plan shown in a
 * separate window. BPlanClick does this in one pass through ReadNetwork, ParseNeedLines,
 * ReadOptions and Plan to ShowTable, and returns with a warning at the first step that refuses.
 * Pasting and ReceiveNetwork just fill fields; the button or Ctrl+Enter starts a plan. The options
 * live in their controls and are saved at each change, so they must be restored before Connect
 * attaches the saving.
 */
#include "mainwindow/PlanTab.h"

#include <QLineEdit>
#include <QSettings>
#include <QShortcut>
#include <variant>

#include "address/Ip.h"
#include "address/NumberText.h"
#include "address/Plan.h"
#include "aggregatewindow/AggregateWindow.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/FrenchNumbers.h"
#include "forms/Handlers.h"
#include "mainwindow/FormBuilder.h"
#include "mainwindow/Help.h"
#include "mainwindow/KeyNavigation.h"
#include "mainwindow/ScreenReaderNames.h"
#include "mainwindow/Texts.h"
#include "mainwindow/WholeAddressPaste.h"
#include "resultwindow/ResultTexts.h"
#include "resultwindow/ResultWindow.h"

namespace ventrolis {

namespace {

// Where the options are kept across runs, beside the last export folder.
const QString InputOrderKey = QStringLiteral("plan/ordre-saisi");
const QString MarginKey = QStringLiteral("plan/marge");
const QString MarginPercentKey = QStringLiteral("plan/marge-pourcentage");
const QString Links31Key = QStringLiteral("plan/liaisons-31");
// Applies while no percentage has been stored; the stored number is kept even when the margin box
// is off.
constexpr int DefaultMargin = 20;

// QSettings cannot be copied; returning the temporary directly builds it in the caller's variable.
// Each reader or writer opens its own object, whose changes are written out at the latest when it
// is destroyed.
QSettings Settings() { return QSettings(QStringLiteral("Ventrolis"), QStringLiteral("Ventrolis")); }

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
      {&TPlanTab::MEPN1,           "MEPN1",           OctetEntry,  group,   "192",              T::NetworkHint,    {176, 16, 33, 24}},
      {&TPlanTab::MEPN2,           "MEPN2",           OctetEntry,  group,   "168",              T::NetworkHint,    {216, 16, 33, 24}},
      {&TPlanTab::MEPN3,           "MEPN3",           OctetEntry,  group,   "10 ",              T::NetworkHint,    {256, 16, 33, 24}},
      {&TPlanTab::MEPN4,           "MEPN4",           OctetEntry,  group,   "0  ",              T::NetworkHint,    {296, 16, 33, 24}},
      {&TPlanTab::MEPNN,           "MEPNN",           PrefixEntry, group,   "/28",              T::PrefixHint,     {352, 16, 41, 24}},
      {&TPlanTab::LabelNeeds,      "LabelNeeds",      Label,       group,   T::NeedsLabel,      {},                {9, 52, 0, 0}},
      {&TPlanTab::MemoNeeds,       "MemoNeeds",       Box,         group,   {},                 T::NeedsHint,      {9, 72, 384, 165}},
      {&TPlanTab::CheckInputOrder, "CheckInputOrder", CheckBox,    group,   T::InputOrderCheck, T::InputOrderHint, {9, 246, 200, 20}},
      {&TPlanTab::CheckMargin,     "CheckMargin",     CheckBox,    group,   T::MarginCheck,     T::MarginHint,     {9, 272, 180, 20}},
      {&TPlanTab::CheckLinks31,    "CheckLinks31",    CheckBox,    group,   T::Links31Check,    T::Links31Hint,    {9, 298, 260, 20}},

      {&TPlanTab::BPlan,           "BPlan",           Button,      nullptr, T::PlanButton,      T::PlanHint,       {8, 352, 97, 25}},
      {&TPlanTab::BAggregate,      "BAggregate",      Button,      nullptr, T::AggregateButton, T::AggregateHint,  {112, 352, 97, 25}},
      {&TPlanTab::BExplainPlan,    "BExplainPlan",    Button,      nullptr, B::Help,            B::HelpHint,       {216, 352, 97, 25}},
      {&TPlanTab::Button6,         "Button6",         Button,      nullptr, B::Quit,            B::QuitHint,       {320, 352, 97, 25}},
      // clang-format on
  };
  BuildControls(*this, frame.page, rows);
  // BuildOptions needs CheckMargin from the table and restores the saved values. Were Connect run
  // first, restoring the first box could fire KeepOptions and overwrite the stored margin and
  // links options with the still unticked boxes.
  BuildOptions();
  Connect(frame, std::move(openAggregation));
  NameForScreenReaders();
}

// The percent field follows its check box in the tab order, beside it.
void TPlanTab::BuildOptions() {
  // Sharing the check box's parent puts both in the same coordinates, so 192, 270 stands beside
  // the box at 9, 272.
  SpinMargin = new QSpinBox(CheckMargin->parentWidget());
  SpinMargin->setObjectName(QStringLiteral("SpinMargin"));
  SpinMargin->setGeometry(192, 270, 81, 24);
  // The range is set before RestoreOptions sets the value, because a spin box forces a value into
  // the range it has at that moment.
  SpinMargin->setRange(0, static_cast<int>(MaxGrowthMargin));
  SpinMargin->setSuffix(Texts::PlanTab::PercentSuffix);
  SpinMargin->setAccessibleName(Texts::PlanTab::MarginCheck);
  // The part a screen reader lands on.
  SpinMargin->findChild<QLineEdit*>()->setAccessibleName(Texts::PlanTab::MarginCheck);
  SetHint(SpinMargin, Texts::PlanTab::MarginFieldHint);
  QWidget::setTabOrder(CheckMargin, SpinMargin);
  RestoreOptions();
}

void TPlanTab::RestoreOptions() {
  const QSettings settings = Settings();
  CheckInputOrder->setChecked(settings.value(InputOrderKey, false).toBool());
  CheckMargin->setChecked(settings.value(MarginKey, false).toBool());
  // The default covers a missing key; a stored text that is not a number gives 0.
  SpinMargin->setValue(settings.value(MarginPercentKey, DefaultMargin).toInt());
  // Set by hand, because the connection that links the two is not made yet, and toggled is not
  // sent for a box that keeps its state.
  SpinMargin->setEnabled(CheckMargin->isChecked());
  CheckLinks31->setChecked(settings.value(Links31Key, false).toBool());
}

void TPlanTab::KeepOptions() const {
  QSettings settings = Settings();
  settings.setValue(InputOrderKey, CheckInputOrder->isChecked());
  settings.setValue(MarginKey, CheckMargin->isChecked());
  // The number is saved even with the box off, so ticking it in a later run brings the same
  // percentage back.
  settings.setValue(MarginPercentKey, SpinMargin->value());
  settings.setValue(Links31Key, CheckLinks31->isChecked());
}

PlanOptions TPlanTab::ReadOptions() const {
  PlanOptions options{CheckInputOrder->isChecked(), std::nullopt, CheckLinks31->isChecked()};
  // An unticked box gives no margin at all, whatever the field holds, while a ticked box with 0
  // gives a margin of 0. The range starts at 0, so the cast meets no negative number.
  if (CheckMargin->isChecked()) options.margin = static_cast<std::uint32_t>(SpinMargin->value());
  return options;
}

void TPlanTab::Connect(const TabFrame& frame, std::function<void()> openAggregation) {
  BPlan->OnClick = {handlerContext_, [this] { BPlanClick(); }};
  BAggregate->OnClick = {handlerContext_, std::move(openAggregation)};
  BExplainPlan->OnClick = {handlerContext_, [] { OpenHelpPage(); }};
  Button6->OnClick = {handlerContext_, [quit = frame.quit] { quit(); }};
  // Tab leaves the box as it leaves a field; a tab between name and number
  // comes with a pasted spreadsheet selection.
  MemoNeeds->setTabChangesFocus(true);
  // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), MemoNeeds);
    // The shortcut works while the needs box itself has the focus, not elsewhere in the window.
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &handlerContext_,
                     [this] { RunHandler([this] { BPlanClick(); }); });
  }
  QObject::connect(CheckMargin, &QCheckBox::toggled, SpinMargin, &QWidget::setEnabled);
  for (QCheckBox* box : {CheckInputOrder, CheckMargin, CheckLinks31})
    QObject::connect(box, &QCheckBox::toggled, &handlerContext_, [this] { KeepOptions(); });
  // The spin box reports each valid number as it is typed, so replacing its content with 15 saves
  // 1 and then 15.
  QObject::connect(SpinMargin, &QSpinBox::valueChanged, &handlerContext_, [this] { KeepOptions(); });
  ChainRow(handlerContext_, NetworkFields(), false);
  // The prefix field is not part of the octet row, so its links with the fourth octet are made
  // separately in both directions.
  MoveOnKeyUp(handlerContext_, MEPN4, MEPNN, false);
  OnKeyDown(handlerContext_, MEPNN, MEPN4);
  TakeWholeAddresses(handlerContext_, NetworkFields(), true, [this](Address address, std::optional<int> length) {
    FillRow(NetworkFields(), address);
    // A pasted address without a prefix leaves the prefix field as it is. No plan is started here.
    if (length) MEPNN->SetText(QString::fromStdString(PrefixText(*length)));
  });
}

void TPlanTab::NameForScreenReaders() {
  NameOctets(NetworkFields(), Texts::ScreenReader::Network);
  MEPNN->setAccessibleName(Texts::ScreenReader::NetworkPrefix);
  MemoNeeds->setAccessibleName(LabelNeeds->text());
}

// Overwrites what was typed in the network fields; a plan already shown stays as it is until the
// next BPlanClick.
void TPlanTab::ReceiveNetwork(Address network, const QString& prefix) {
  WriteTexts(NetworkFields(), FieldOctets(network));
  MEPNN->SetText(prefix);
}

// An empty return means the user has already been warned with the faulty field named, so the
// caller just stops. badField counts the octets from 0.
std::optional<Prefix> TPlanTab::ReadNetwork() {
  const OctetFields fields = NetworkFields();
  int badField = 0;
  const std::optional<Address> address = ReadAddress(ReadTexts(fields), badField);
  if (!address) {
    Warn(Texts::Calculators::AddressWarning, fields[static_cast<std::size_t>(badField)]);
    return std::nullopt;
  }
  const std::optional<std::int32_t> length = ReadPrefix(Str(MEPNN->Text()));
  // An unreadable prefix and one that is too long get the same warning; the first test also guards
  // the second from reading an empty value.
  if (!length || *length > MaxPrefixLength) {
    Warn(Texts::PlanTab::PrefixWarning, MEPNN);
    return std::nullopt;
  }
  return Prefix::Make(*address, *length);
}

// Errors leave every window as it was: a bad line is selected in the box.
void TPlanTab::BPlanClick() {
  const std::optional<Prefix> network = ReadNetwork();
  if (!network) return;
  const auto needs = ParseNeedLines(MemoNeeds->toPlainText().toStdString());
  if (const auto* error = std::get_if<NeedLineError>(&needs)) {
    MessageDlg(FrenchText(error->Message()), TMsgDlgType::mtWarning, mbOK);
    if (error->line > 0)
      SelectLineOf(MemoNeeds, error->line);
    else
      FocusControl(MemoNeeds);
    return;
  }
  const PlanOptions options = ReadOptions();
  // Not const, because the layout is moved out of it below once a refusal has been ruled out.
  auto plan = Plan(*network, std::get<std::vector<Need>>(needs), options);
  if (const auto* refusal = std::get_if<PlanRefusal>(&plan)) {
    MessageDlg(FrenchText(refusal->Message()), TMsgDlgType::mtWarning, mbOK);
    return;
  }
  namespace T = Texts::ResultWindow;
  // Created at the first successful plan and reused afterwards, so a new plan replaces the table
  // in the same window.
  if (!planWindow_) {
    planWindow_ = new TResultWindow(QStringLiteral("PlanWindow"), T::PlanExportItem, T::PlanExportTitle, window_);
    // A widget with a parent would be drawn inside it; this flag makes it a window of its own
    // while the main window still owns it.
    planWindow_->setWindowFlag(Qt::Window);
  }
  auto table = std::make_shared<const TPlanTable>(std::get<PlanLayout>(std::move(plan)));
  // A reference into the table, which is handed over in the last call; the name, summary and file
  // name are therefore all built before it.
  const PlanLayout& layout = table->Plan();
  const QString name = QString::fromStdString(ToString(layout.network));
  QString summary = T::PlanSummary(layout.assigned, layout.network.Size(), layout.unused.size());
  // The extra line appears when at least one option differs from the defaults, so a plain plan has
  // a summary without it.
  if (options != PlanOptions{}) summary += QLatin1Char('\n') + T::PlanOptionsLine(options);
  // "plan-192.168.0.0-24.csv": a file name holds no slash.
  const QString file = T::PlanFilePrefix + QString::fromStdString(ToString(layout.network.Addr())) + QLatin1Char('-') +
                       QString::number(layout.network.Length()) + QStringLiteral(".csv");
  planWindow_->ShowTable(T::PlanTitle(name), std::move(table), summary, file);
}

}  // namespace ventrolis
