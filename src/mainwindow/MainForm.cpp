#include "mainwindow/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QSettings>
#include <QShortcut>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

#include "aggregatewindow/AggregateWindow.h"
#include "forms/Accessible.h"
#include "forms/Controls.h"
#include "forms/DataFiles.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/HintMonitor.h"
#include "forms/Settings.h"
#include "listwindow/List.h"
#include "mainwindow/AboutTab.h"
#include "mainwindow/ConvertTab.h"
#include "mainwindow/Help.h"
#include "mainwindow/IPv6Tab.h"
#include "mainwindow/MaskCalcTab.h"
#include "mainwindow/PlanTab.h"
#include "mainwindow/SubnetCalcTab.h"
#include "mainwindow/Texts.h"
#include "planeditor/PlanEditor.h"
#include "resultwindow/ResultWindow.h"
#include "trainingwindow/TrainingWindow.h"

namespace ventrolis {

namespace {

const QString LicenseFileName = QStringLiteral("license.txt");
const QString PlaceKey = QStringLiteral("fenetre/place");
const QString TabKey = QStringLiteral("fenetre/onglet");
// More than a licence needs; a huge file would stall the start.
constexpr qint64 LicenseByteLimit = 1 << 20;

// Tab margins as tight as the original platform's, which still keep a
// caption's margin on each side; the window is as wide as the six captions
// then need on one row.
class TCompactTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 12;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// The six captions with their margins take 458 pixels at every scale.
constexpr int WindowWidth = 460;

class TTabBar : public QTabBar {
 public:
  explicit TTabBar(QWidget* parent) : QTabBar(parent) {
    auto* style = new TCompactTabStyle;
    style->setParent(this);
    setStyle(style);
  }

 protected:
  // Wheel turns over the tabs do not switch pages.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

bool IsPageSwitchKey(const QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  return ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab);
}

// A licence that is not valid UTF-8 is read as Latin-1 rather than garbled. A
// character cut by the size limit is left out, not taken for an error.
QString DecodeLicense(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

// Every tab's quit button closes the window.
TabFrame PageFrame(QWidget* page, TMainForm* window) {
  return {page, window, [window] { window->Button1Click(); }};
}

}  // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new TTabBar(this));
  // A click on a tab takes the focus, as leaving the field being edited.
  tabBar()->setFocusPolicy(Qt::StrongFocus);
  // Shortcuts rather than key handling, which a count list would keep to
  // itself; leaving the field first runs its exit handler on its own page.
  const auto pageKey = [this](QKeyCombination key, int step) {
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this, step] { StepPage(step); });
  };
  pageKey(Qt::CTRL | Qt::Key_PageDown, 1);
  pageKey(Qt::CTRL | Qt::Key_PageUp, -1);
}

void TPageControl::StepPage(int step) {
  tabBar()->setFocus(Qt::TabFocusReason);
  setCurrentIndex((currentIndex() + step + count()) % count());
}

void TPageControl::keyPressEvent(QKeyEvent* event) {
  if (IsPageSwitchKey(event)) tabBar()->setFocus(Qt::TabFocusReason);
  QTabWidget::keyPressEvent(event);
}

TMainForm::TMainForm(TFormList* formList, QWidget* parent) : TMainForm([formList] { return formList; }, parent) {
  shownList_ = formList;
}

TMainForm::TMainForm(ListWindowSource listWindow, QWidget* parent)
    : QWidget(parent), listWindow_(std::move(listWindow)) {
  ReadAsFrame(this);
  BuildFrame();
  maskTab_ = std::make_unique<TMaskCalcTab>(
      PageFrame(TSSubnet, this),
      CalculatorHooks{[this] { PropagateFromMaskCalc(); }, [this](const ListedResult& r) { ShowList(r); }});
  ConnectKeys();
  AcceptPlanDrops(this);
  FormCreate();
  // Input reaching the window first finishes the start-up (eventFilter).
  QApplication::instance()->installEventFilter(this);
  RestorePlace();
}

void TMainForm::FinishStartup() {
  if (startupFinished_) return;
  startupFinished_ = true;
  QApplication::instance()->removeEventFilter(this);
  subnetTab_ = std::make_unique<TSubnetCalcTab>(
      PageFrame(TSNetwork, this),
      CalculatorHooks{[this] { PropagateFromSubnetCalc(); }, [this](const ListedResult& r) { ShowList(r); }});
  convertTab_ = std::make_unique<TConvertTab>(
      PageFrame(TSConvert, this),
      ConverterHooks{[this] { PropagateFromAddressConverter(); },
                     [this](MaskSource source) { PropagateFromMaskConverter(source); }, [this] { ShowTraining(); }});
  planTab_ = std::make_unique<TPlanTab>(PageFrame(TSPlan, this), [this] { BAggregateClick(); });
  ipv6Tab_ = std::make_unique<TIPv6Tab>(PageFrame(TSIPv6, this),
                                        [this](const Prefix6& network, int length) { ShowList6(network, length); });
  aboutTab_ = std::make_unique<TAboutTab>(PageFrame(TSAbout, this));
  maskTab_->FinishStartup();
  aboutTab_->ShowLicense(std::exchange(license_, {}));
  // The program's icon, for every window: reading it looks through Qt's image
  // plugins, which the first paint need not wait for.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/ventrolis/icon.png")));
  // The push CalculateMask(true) makes when it reaches its end, as the kept
  // result says it did.
  if (maskTab_->Kept().listReady) RunHandler([this] { PropagateFromMaskCalc(); });
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildFrame() {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(Texts::Frame::Title);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(WindowWidth, 430);
  setFont(SansSerifFont());

  PC = new TPageControl(this);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setGeometry(0, 0, WindowWidth, 411);
  PC->setUsesScrollButtons(false);
  // The About tab has no section: the page's top presents the program.
  const struct {
    QWidget* TMainForm::*member;
    const char* name;
    const QString& caption;
    QString helpSection;
  } pages[] = {
      // clang-format off
      {&TMainForm::TSSubnet,  "TSSubnet",  Texts::Frame::MaskTab,    HelpSections::MaskTab},
      {&TMainForm::TSNetwork, "TSNetwork", Texts::Frame::SubnetTab,  HelpSections::SubnetTab},
      {&TMainForm::TSConvert, "TSConvert", Texts::Frame::ConvertTab, HelpSections::ConvertTab},
      {&TMainForm::TSPlan,    "TSPlan",    Texts::Frame::PlanTab,    HelpSections::PlanTab},
      {&TMainForm::TSIPv6,    "TSIPv6",    Texts::Frame::Ipv6Tab,    HelpSections::Ipv6Tab},
      {&TMainForm::TSAbout,   "TSAbout",   Texts::Frame::AboutTab,   {}},
      // clang-format on
  };
  for (const auto& [member, name, caption, helpSection] : pages) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    PC->addTab(page, caption);
    this->*member = page;
    pageHelpSections_ << helpSection;
  }
  PC->setCurrentWidget(TSSubnet);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setGeometry(0, 411, WindowWidth, 19);
  StatusBar->setSizeGripEnabled(false);
  StatusPanel = new QLabel(StatusBar);
  StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
  StatusPanel->setTextFormat(Qt::PlainText);
  StatusBar->addWidget(StatusPanel, 1);
}

// Both keys are the whole program's: pressed in any of its windows.
void TMainForm::ConnectKeys() {
  const auto programKey = [this](const QKeySequence& key, auto handler) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [handler] { RunHandler(handler); });
  };
  programKey(QKeySequence::HelpContents, [this] {
    bool callHelp = false;
    FormHelp(0, 0, callHelp);
  });
  programKey(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
}

// Where the window was when it last closed, and the tab it showed; the first
// time, or when no screen shows that place any more, the middle of the
// screen. Its size is fixed: its place is its frame's corner alone, which a
// window not yet shown is moved to as it is read (a whole geometry restored
// before the frame is known would creep by the frame's width at each run). A
// tab other than the first is built before the window appears, so that the
// window never shows it empty.
void TMainForm::RestorePlace() {
  const QSettings settings = ProgramSettings();
  const QPoint place = settings.value(PlaceKey).toPoint();
  if (settings.contains(PlaceKey) && QGuiApplication::screenAt(place + QPoint(1, 1)))
    move(place);
  else
    CenterOnScreen(this);
  const int tab = settings.value(TabKey, 0).toInt();
  if (tab <= 0 || tab >= PC->count()) return;
  FinishStartup();
  PC->setCurrentIndex(tab);
}

void TMainForm::KeepPlace() const {
  QSettings settings = ProgramSettings();
  settings.setValue(PlaceKey, pos());
  settings.setValue(TabKey, PC->currentIndex());
}

void TMainForm::FormCreate() {
  // Bound to the handlers' context: no hint reaches a window whose controls
  // are being torn down.
  connect(&THintMonitor::Instance(), &THintMonitor::CurrentHintChanged, &handlerContext_,
          [this] { RunHandler([this] { DisplayHint(); }); });
  LoadLicense();
  // The push into the other tabs waits for them (FinishStartup).
  RunHandler([this] { maskTab_->CalculateMask(false); });
}

// Only a regular file is read: a pipe or a device of that name would block the
// start. The warning also goes to the terminal the program may have been
// started from, since it comes before the window.
void TMainForm::LoadLicense() {
  QFile file(FindDataFile(LicenseFileName));
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
    const QString message = Texts::Frame::MissingFile(LicenseFileName, SearchedPlaces(LicenseFileName));
    std::fprintf(stderr, "Ventrolis : %s\n", qUtf8Printable(QString(message).replace(QLatin1Char('\r'), '\n')));
    MessageDlg(message, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  license_ = DecodeLicense(file.read(LicenseByteLimit));
}

void TMainForm::DisplayHint() {
  // The panel is one line: a line break of a hint shows as a space.
  QString hint = THintMonitor::Instance().Hint();
  StatusPanel->setText(hint.replace(QLatin1Char('\r'), QLatin1Char(' ')));
}

void TMainForm::FormActivate() {
  const QWidget* focused = focusWidget();
  if (PC->currentWidget() == TSSubnet && (focused == nullptr || focused == TSSubnet)) maskTab_->FocusAddress();
}

void TMainForm::Button1Click() { close(); }

bool TMainForm::FormHelp(quint16, qint32, bool&) {
  OpenHelpPage(HelpSection());
  return true;
}

// The help key is the whole program's: it opens the section of the window it
// was pressed in, and in this one the section of the tab shown.
QString TMainForm::HelpSection() const {
  const QWidget* active = QApplication::activeWindow();
  if (!active || active == this) return pageHelpSections_.value(PC->currentIndex());
  const struct {
    const char* window;
    const QString& section;
  } windows[] = {
      {"FormList", HelpSections::ListWindow},         {"PlanWindow", HelpSections::PlanTab},
      {"AggregateWindow", HelpSections::Aggregation}, {"SummaryWindow", HelpSections::Aggregation},
      {"PlanEditor", HelpSections::PlanEditor},       {"TrainingWindow", HelpSections::Training},
  };
  for (const auto& [window, section] : windows)
    if (active->objectName() == QLatin1String(window)) return section;
  return {};
}

// Every way of closing the main window ends the program: an export under way
// is abandoned only if the user says so.
void TMainForm::closeEvent(QCloseEvent* event) {
  if (shownList_ && !shownList_->ConfirmQuit()) return event->ignore();
  // A plan's changes are saved, or dropped, only as the user says.
  if (!ConfirmQuitEditors()) return event->ignore();
  // The plan and the summary are exported from windows of this one.
  for (TResultWindow* window : findChildren<TResultWindow*>())
    if (!window->ConfirmQuit()) return event->ignore();
  // An abandoned export ends when its windows go, and its disk may be stalled:
  // no window stays on the screen, frozen, meanwhile.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this) window->hide();
  KeepPlace();
  QWidget::closeEvent(event);
}

bool TMainForm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate) RunHandler([this] { FormActivate(); });
  if (event->type() == QEvent::Paint && !std::exchange(startupQueued_, true))
    QTimer::singleShot(0, this, &TMainForm::FinishStartup);
  return handled;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      FinishStartup();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TMainForm::ShowList(const ListedResult& result) {
  if (TFormList* list = result.listReady ? ListWindow() : nullptr)
    list->ShowSubnetList(result.address, result.mask, result.classRow);
}

// The tab has checked the length against the network: at most 2^63 rows.
void TMainForm::ShowList6(const Prefix6& network, int length) {
  if (TFormList* list = ListWindow()) list->ShowPrefixList(network, length);
}

void TMainForm::BAggregateClick() {
  if (!aggregateWindow_) {
    aggregateWindow_ = new TAggregateWindow(this);
    aggregateWindow_->setWindowFlag(Qt::Window);
  }
  aggregateWindow_->ShowWindow();
}

void TMainForm::ShowTraining() {
  if (!trainingWindow_) {
    trainingWindow_ = new TTrainingWindow(this);
    trainingWindow_->setWindowFlag(Qt::Window);
  }
  trainingWindow_->ShowWindow();
}

TMainForm::KeptState TMainForm::Kept() const {
  return {maskTab_->Kept(), subnetTab_ ? subnetTab_->Kept() : ListedResult{}, maskTab_->CountKind()};
}

TFormList* TMainForm::ListWindow() {
  shownList_ = listWindow_();
  if (shownList_) shownList_->SetOpener(this);
  return shownList_;
}

}  // namespace ventrolis
