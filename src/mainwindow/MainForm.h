// The main window: six tabs, each a class of its own; the four IPv4 tabs
// always describe one address, the IPv6 tab its own. The window builds them in its start-up order, holds the page
// control and the status bar, and runs the pushes between them: a tab's
// handlers run its silent check and, when it passes, its calculation with
// propagation on; such a calculation has the window push its values into the
// other tabs through their doors and run their calculations without
// propagation.
#pragma once

#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "address/calc/Calculators.h"
#include "address/value/Ip6.h"
#include "forms/Controls.h"
#include "mainwindow/ClassChoice.h"

namespace ventrolis {

class TFormList;
class TAggregateWindow;
class TTrainingWindow;
class TAboutTab;
class TPlanTab;
class TIPv6Tab;
class TMaskCalcTab;
class TSubnetCalcTab;
class TConvertTab;

// The page control: leaving a page by the tab bar or the keyboard first moves
// the focus off the field being edited, so its exit handler runs before the
// next page shows.
class TPageControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TPageControl(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The next page (step 1) or the previous one (step -1), round the ends.
  void StepPage(int step);
};

// The list window, asked for when a list is first shown: the program creates
// it then, so that it costs nothing before the main window appears.
using ListWindowSource = std::function<TFormList*()>;

class TMainForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMainForm(TFormList* formList = nullptr, QWidget* parent = nullptr);
  explicit TMainForm(ListWindowSource listWindow, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Before it appears the window builds only what its first tab shows, with
  // that tab's start-up calculation. The rest (the other tabs, their handlers
  // and the push of the first calculation into them, the licence text) comes
  // right after the first paint, or before the first user input if that comes
  // sooner. Runs once; later calls do nothing.
  void FinishStartup();

  // ---- frame
  void FormCreate();
  void FormActivate();
  void Button1Click();
  void DisplayHint();

  // The aggregation window, which the plan tab opens.
  void BAggregateClick();
  // The training window, which the converters' tab opens.
  void ShowTraining();
  bool FormHelp(quint16 command, qint32 data, bool& callHelp);

  // A copy of what each calculator keeps of its last accepted result (the
  // subnets its list shows, and whether it may show them) and of the count
  // list the mask calculator reads.
  using KeptResult = ListedResult;
  struct KeptState {
    KeptResult maskCalc, subnetCalc;
    RequestKind countKind = RequestKind::Hosts;
  };
  KeptState Kept() const;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- frame
  TPageControl* PC;
  QWidget* TSSubnet;
  QWidget* TSNetwork;
  QWidget* TSConvert;
  QWidget* TSPlan;
  QWidget* TSIPv6;
  QWidget* TSAbout;
  QStatusBar* StatusBar;
  QLabel* StatusPanel;

  // ---- the tabs: the first before the window appears, the others after
  std::unique_ptr<TMaskCalcTab> maskTab_;
  std::unique_ptr<TSubnetCalcTab> subnetTab_;
  std::unique_ptr<TConvertTab> convertTab_;
  std::unique_ptr<TPlanTab> planTab_;
  std::unique_ptr<TIPv6Tab> ipv6Tab_;
  std::unique_ptr<TAboutTab> aboutTab_;
  TAggregateWindow* aggregateWindow_ = nullptr;  // a window of its own, created when first shown
  TTrainingWindow* trainingWindow_ = nullptr;    // the same

  void BuildFrame();
  // F1 for help, Ctrl+Q to quit.
  void ConnectKeys();
  void RestorePlace();
  void KeepPlace() const;
  QString HelpSection() const;
  // The help page's section of each tab, in the tabs' order.
  QStringList pageHelpSections_;
  void LoadLicense();

  void PropagateFromMaskCalc();
  void PropagateFromSubnetCalc();
  void PropagateFromAddressConverter();
  void PropagateFromMaskConverter(MaskSource source);
  // Runs push unless another push is under way; see Propagation.cpp.
  void PushOnce(const std::function<void()>& push);
  bool pushing_ = false;

  ListWindowSource listWindow_;
  // The list window once it exists: an export can run only there.
  TFormList* shownList_ = nullptr;
  TFormList* ListWindow();
  void ShowList(const ListedResult& result);
  void ShowList6(const Prefix6& network, int length);
  // Read before the window appears, so that its absence is warned first.
  QString license_;
  bool startupQueued_ = false;
  bool startupFinished_ = false;
  // What every handler of the window is bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
