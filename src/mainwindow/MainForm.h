// The main window: four tabs that always describe one address. Each tab's
// handlers run its silent check and, when it passes, its calculation with
// propagation on; a calculation with propagation pushes its values into the
// other tabs and runs their calculations without propagation.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "address/Calculators.h"
#include "address/NumberText.h"
#include "address/Plan.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "forms/Picture.h"
#include "mainwindow/ClassChoice.h"
#include "mainwindow/FieldIO.h"

namespace ventrolis {

class TFormList;
class TResultWindow;
class Prefix;
class TAggregateWindow;
class TAboutTab;
class TPlanTab;
class TMaskCalcTab;
class TSubnetCalcTab;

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

  // The rows of four fields, first octet first.
  OctetFields ConverterAddressFields() const { return {MEIPC1, MEIPC2, MEIPC3, MEIPC4}; }
  OctetFields ConverterMaskFields() const { return {MESMC1, MESMC2, MESMC3, MESMC4}; }
  OctetFields BinaryFields() const { return {EIPCB1, EIPCB2, EIPCB3, EIPCB4}; }
  OctetFields WildcardFields() const { return {MEWC1, MEWC2, MEWC3, MEWC4}; }

  // ---- frame
  void FormCreate();
  void FormActivate();
  void Button1Click();
  void DisplayHint();

  // ---- converters
  bool CheckDecimalFields();
  bool CheckHexField();
  bool CheckBinaryFields();
  void ConvertFromDecimal(bool propagate);
  void ConvertFromHex();
  void ConvertFromBinary();
  bool CheckMaskOctetFields();
  bool CheckMaskBitsField();
  void ConvertMaskFromDotted(bool propagate);
  void ConvertMaskFromBits(bool propagate);
  void ConvertMaskFromWildcard(bool propagate);
  void ShowMaskConversion(const MaskConversion& conversion);
  void ShowAddressFacts();
  void ForgetConverterAddress();
  void ForgetConverterMask();
  void MEIPC1Exit();
  void EIPCHExit();
  void EIPCB1Exit();
  void MESMC1Exit();
  void MESMCNExit();
  void MEWC1Exit();
  OctetTexts ShownWildcard() const;

  // ---- plan
  void BAggregateClick();

  // ---- help
  void BExplainSubnetClick();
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
  QWidget* TSAbout;
  QStatusBar* StatusBar;
  QLabel* StatusPanel;

  std::unique_ptr<TMaskCalcTab> maskTab_;
  std::unique_ptr<TSubnetCalcTab> subnetTab_;

  // ---- converters
  QGroupBox* GBIPC;
  TLabel *Label22, *Label25, *Label26, *Label30, *Label31;
  TMaskEdit *MEIPC1, *MEIPC2, *MEIPC3, *MEIPC4, *EIPCH, *EIPCB1, *EIPCB2, *EIPCB3, *EIPCB4;
  QPlainTextEdit *EASC, *EDNSC;
  TButton *BCovertIPC1, *BCovertIPC2, *BCovertIPC3;
  QGroupBox* GBSMC;
  TLabel *Label23, *Label24, *Label32;
  TMaskEdit *MESMC1, *MESMC2, *MESMC3, *MESMC4, *MESMCN, *MEWC1, *MEWC2, *MEWC3, *MEWC4;
  TButton *BConvertSMC1, *BConvertSMC2, *Button4, *Button5;

  // ---- plan
  std::unique_ptr<TPlanTab> planTab_;
  TAggregateWindow* aggregateWindow_ = nullptr;  // a window of its own, created when first shown

  std::unique_ptr<TAboutTab> aboutTab_;

  // The controls, from the tables of the layout.
  void BuildFrame();
  void BuildConvertTab();
  // The handlers, by the tabs they belong to.
  void ConnectHelpKey();
  void ConnectConvertTab();
  void LoadLicense();
  void BuildKeyNavigation();
  void BuildWholeAddressPaste();
  void NameControlsForScreenReaders();

  void PropagateFromMaskCalc();
  void PropagateFromSubnetCalc();
  void PropagateFromAddressConverter();
  void PropagateFromMaskConverter(MaskSource source);
  void WriteAddressNotations(const AddressConversion& conversion, bool decimal, bool hex, bool binary);
  void ClearFields(std::initializer_list<TMaskEdit*> fields);

  ListWindowSource listWindow_;
  // The list window once it exists: an export can run only there.
  TFormList* shownList_ = nullptr;
  TFormList* ListWindow();
  void ShowList(const ListedResult& result);
  // Read before the window appears, so that its absence is warned first.
  QString license_;
  bool startupQueued_ = false;
  bool startupFinished_ = false;
  // What every handler of the window is bound to; see forms/Handlers.h.
  QObject handlerContext_;
  // The converters' last converted address and mask length, which the address
  // space and the reverse zone describe.
  std::optional<Address> converterAddress_;
  std::optional<int> converterLength_;
};

// The program's windows, created once at start.
extern TMainForm* MainForm;

}  // namespace ventrolis
