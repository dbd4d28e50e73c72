// The mask calculator tab: from an address, a class choice and a required
// count of subnets or hosts, the mask, its counts and the role of every bit.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "address/calc/Calculators.h"
#include "address/calc/ClassTable.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "mainwindow/ClassChoice.h"
#include "mainwindow/FieldIO.h"
#include "mainwindow/TabFrame.h"

namespace ventrolis {

class TMaskCalcTab {
 public:
  // Built before the window first appears, with its count lists filled.
  TMaskCalcTab(const TabFrame& frame, CalculatorHooks hooks);
  // What waits until the window has painted once: the keys that move between
  // the fields, whole addresses pasted, the mask row copied whole, the names a
  // screen reader speaks.
  void FinishStartup();

  // What the pushes between the tabs may ask of it.
  void CalculateMask(bool propagate);
  OctetTexts AddressTexts() const;
  OctetTexts MaskTexts() const;
  QString SupernetPrefix() const;
  bool ClassChosen(ClassChoice choice) const;
  void ReceiveAddress(const OctetTexts& texts);
  void ReceiveClassChoice(ClassChoice choice);
  void ReceiveSupernetPrefix(const QString& prefix);
  // The subnet calculator's counts, into the list the tab reads (the other
  // emptied).
  void ReceiveCount(const QString& hosts, const QString& subnets);
  // The bit roles of the class row chosen last and the mask kept last.
  void RedrawBitRoles();
  ListedResult Kept() const;
  RequestKind CountKind() const { return countKind_; }
  // The window's focus rule when it is activated on this tab's page.
  void FocusAddress();

 private:
  OctetFields AddressFields() const { return {ME1, ME2, ME3, ME4}; }
  std::array<TEdit*, 4> ResultOctets() const { return {Emb1, Emb2, Emb3, Emb4}; }
  ClassButtons Classes() const { return {RBDefault, RBClassA, RBClassB, RBClassC, RBSupernet, MESupernet}; }
  void BuildLayout(QWidget* page);
  void BuildBitRoleRow();
  void Connect(const TabFrame& frame);
  void BuildKeyNavigation();
  void BuildWholeAddressPaste();
  void BuildRowCopies();
  void NameControlsForScreenReaders();
  void FillCountLists();

  bool CheckMaskCalcInputs();
  void ClearMaskCalcResults();
  void ShowBitRoles(const BitRoles& roles);
  void DescribeBitRoles(const BitRoles& roles);
  MaskInputs MaskTabInputs() const;
  void ShowCountRefusal(const MaskCalculation& result);
  void ShowMaskResults(const MaskCalculation& result);
  void CountChanged(TComboBox* changed, TComboBox* other, RequestKind kind);

  void ME1Exit();
  void RBDefaultClick();
  void RBSupernetClick();
  void CBSubnetChange();
  void CBHostChange();
  void BCalculateSubnetClick();
  void BListSubnetClick();

  CalculatorHooks hooks_;
  QGroupBox* GBEntrySubnet;
  TLabel *Label1, *Label2, *Label28, *Label3, *Label5, *Label4;
  TMaskEdit *ME1, *ME2, *ME3, *ME4, *MESupernet;
  TRadioButton *RBDefault, *RBClassA, *RBClassB, *RBClassC, *RBSupernet;
  TComboBox *CBSubnet, *CBHost;
  QGroupBox* GBResultSubnet;
  TLabel *Label6, *Label10, *Label7, *Label11, *Label8, *Label9;
  TEdit *EDefaultSC, *ESC, *Emb1, *Emb2, *Emb3, *Emb4, *Emnb, *ESubnet, *EHost;
  QFrame* Bevel1;
  std::array<TLabel*, 33> LB{};  // LB[1]..LB[32], bit 1 the most significant
  TLabel *LP1, *LP2, *LP3;
  TButton *BCalculateSubnet, *BListSubnet, *BExplainSubnet, *Button2;

  RequestKind countKind_ = RequestKind::Hosts;
  Address MaskCalcAddress, MaskCalcMask;
  int MaskCalcClass = 0;
  bool MaskCalcListReady = false;
  // The class row the calculation chose last, kept or not: the subnet
  // calculator's push redraws the bit roles with it.
  int MaskCalcChosenRow = 0;
  // The mask the result row shows, while it shows one.
  std::optional<Address> shownMask_;
  // What every handler of the tab is bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
