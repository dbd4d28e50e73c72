// The plan tab: a network and its needs, carved by the core into an address
// plan that the plan window shows; the aggregation window opens from here.
#include <QLineEdit>
#include <QSettings>
#include <QShortcut>
#include <variant>

#include "address/Ip.h"
#include "address/Plan.h"
#include "aggregatewindow/AggregateWindow.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/FrenchNumbers.h"
#include "forms/Handlers.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Texts.h"
#include "resultwindow/ResultTexts.h"
#include "resultwindow/ResultWindow.h"

namespace ventrolis {

namespace {

// Where the options are kept across runs, beside the last export folder.
const QString InputOrderKey = QStringLiteral("plan/ordre-saisi");
const QString MarginKey = QStringLiteral("plan/marge");
const QString MarginPercentKey = QStringLiteral("plan/marge-pourcentage");
const QString Links31Key = QStringLiteral("plan/liaisons-31");
constexpr int DefaultMargin = 20;

QSettings Settings() { return QSettings(QStringLiteral("Ventrolis"), QStringLiteral("Ventrolis")); }

}  // namespace

// The percent field follows its check box in the tab order, beside it.
void TMainForm::BuildPlanOptions() {
  SpinMargin = new QSpinBox(CheckMargin->parentWidget());
  SpinMargin->setObjectName(QStringLiteral("SpinMargin"));
  SpinMargin->setGeometry(192, 270, 81, 24);
  SpinMargin->setRange(0, static_cast<int>(MaxGrowthMargin));
  SpinMargin->setSuffix(Texts::PlanTab::PercentSuffix);
  SpinMargin->setAccessibleName(Texts::PlanTab::MarginCheck);
  // The part a screen reader lands on.
  SpinMargin->findChild<QLineEdit*>()->setAccessibleName(Texts::PlanTab::MarginCheck);
  SetHint(SpinMargin, Texts::PlanTab::MarginFieldHint);
  setTabOrder(CheckMargin, SpinMargin);
  RestorePlanOptions();
}

void TMainForm::RestorePlanOptions() {
  const QSettings settings = Settings();
  CheckInputOrder->setChecked(settings.value(InputOrderKey, false).toBool());
  CheckMargin->setChecked(settings.value(MarginKey, false).toBool());
  SpinMargin->setValue(settings.value(MarginPercentKey, DefaultMargin).toInt());
  SpinMargin->setEnabled(CheckMargin->isChecked());
  CheckLinks31->setChecked(settings.value(Links31Key, false).toBool());
}

void TMainForm::KeepPlanOptions() const {
  QSettings settings = Settings();
  settings.setValue(InputOrderKey, CheckInputOrder->isChecked());
  settings.setValue(MarginKey, CheckMargin->isChecked());
  settings.setValue(MarginPercentKey, SpinMargin->value());
  settings.setValue(Links31Key, CheckLinks31->isChecked());
}

PlanOptions TMainForm::ReadPlanOptions() const {
  PlanOptions options{CheckInputOrder->isChecked(), std::nullopt, CheckLinks31->isChecked()};
  if (CheckMargin->isChecked()) options.margin = static_cast<std::uint32_t>(SpinMargin->value());
  return options;
}

void TMainForm::ConnectPlanTab() {
  BPlan->OnClick = {handlerContext_, [this] { BPlanClick(); }};
  BAggregate->OnClick = {handlerContext_, [this] { BAggregateClick(); }};
  BExplainPlan->OnClick = {handlerContext_, [this] { BExplainSubnetClick(); }};
  Button6->OnClick = {handlerContext_, [this] { Button1Click(); }};
  // Tab leaves the box as it leaves a field; a tab between name and number
  // comes with a pasted spreadsheet selection.
  MemoNeeds->setTabChangesFocus(true);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), MemoNeeds);
    shortcut->setContext(Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { RunHandler([this] { BPlanClick(); }); });
  }
  connect(CheckMargin, &QCheckBox::toggled, SpinMargin, &QWidget::setEnabled);
  for (QCheckBox* box : {CheckInputOrder, CheckMargin, CheckLinks31})
    connect(box, &QCheckBox::toggled, this, [this] { KeepPlanOptions(); });
  connect(SpinMargin, &QSpinBox::valueChanged, this, [this] { KeepPlanOptions(); });
}

// Each calculation of the subnet calculator with propagation: its subnet is
// the network the plan carves.
void TMainForm::PushToPlanTab() {
  std::array<std::uint8_t, 4> octets{};
  const std::array<TEdit*, 4> subnet{ENA1, ENA2, ENA3, ENA4};
  for (std::size_t i = 0; i < octets.size(); ++i) octets[i] = static_cast<std::uint8_t>(subnet[i]->Text().toInt());
  WriteTexts(PlanNetworkFields(), FieldOctets(Address(octets[0], octets[1], octets[2], octets[3])));
  MEPNN->SetText(MEIMN->Text());
}

std::optional<Prefix> TMainForm::ReadPlanNetwork() {
  const OctetFields fields = PlanNetworkFields();
  int badField = 0;
  const std::optional<Address> address = ReadAddress(ReadTexts(fields), badField);
  if (!address) {
    Warn(Texts::Calculators::AddressWarning, fields[static_cast<std::size_t>(badField)]);
    return std::nullopt;
  }
  const std::optional<std::int32_t> length = ReadPrefix(Str(MEPNN->Text()));
  if (!length || *length > MaxPrefixLength) {
    Warn(Texts::PlanTab::PrefixWarning, MEPNN);
    return std::nullopt;
  }
  return Prefix::Make(*address, *length);
}

// Errors leave every window as it was: a bad line is selected in the box.
void TMainForm::BPlanClick() {
  const std::optional<Prefix> network = ReadPlanNetwork();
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
  const PlanOptions options = ReadPlanOptions();
  auto plan = Plan(*network, std::get<std::vector<Need>>(needs), options);
  if (const auto* refusal = std::get_if<PlanRefusal>(&plan)) {
    MessageDlg(FrenchText(refusal->Message()), TMsgDlgType::mtWarning, mbOK);
    return;
  }
  namespace T = Texts::ResultWindow;
  if (!planWindow_) {
    planWindow_ = new TResultWindow(QStringLiteral("PlanWindow"), T::PlanExportItem, T::PlanExportTitle, this);
    planWindow_->setWindowFlag(Qt::Window);
  }
  auto table = std::make_shared<const TPlanTable>(std::get<PlanLayout>(std::move(plan)));
  const PlanLayout& layout = table->Plan();
  const QString name = QString::fromStdString(ToString(layout.network));
  QString summary = T::PlanSummary(layout.assigned, layout.network.Size(), layout.unused.size());
  if (options != PlanOptions{}) summary += QLatin1Char('\n') + T::PlanOptionsLine(options);
  // "plan-192.168.0.0-24.csv": a file name holds no slash.
  const QString file = T::PlanFilePrefix + QString::fromStdString(ToString(layout.network.Addr())) + QLatin1Char('-') +
                       QString::number(layout.network.Length()) + QStringLiteral(".csv");
  planWindow_->ShowTable(T::PlanTitle(name), std::move(table), summary, file);
}

void TMainForm::BAggregateClick() {
  if (!aggregateWindow_) {
    aggregateWindow_ = new TAggregateWindow(this);
    aggregateWindow_->setWindowFlag(Qt::Window);
  }
  aggregateWindow_->ShowWindow();
}

}  // namespace ventrolis
