// The subnet calculator tab: from an address and a mask, the subnet and
// broadcast addresses, the counts and the host's number in its subnet.
#pragma once

#include <QGroupBox>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "address/calc/Calculators.h"
#include "address/value/Ip.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "mainwindow/ClassChoice.h"
#include "mainwindow/FieldIO.h"
#include "mainwindow/TabFrame.h"

namespace ventrolis {

class TSubnetCalcTab {
 public:
  TSubnetCalcTab(const TabFrame& frame, CalculatorHooks hooks);

  // What the pushes between the tabs may ask of it.
  void CalculateSubnet(MaskSource source, bool propagate);
  OctetTexts AddressTexts() const;
  OctetTexts MaskTexts() const;
  QString SupernetPrefix() const;
  bool ClassChosen(ClassChoice choice) const;
  // The counts the tab shows, and those of its last accepted calculation.
  QString HostsShown() const;
  QString SubnetsShown() const;
  QString LastHostCount() const { return HostCountText; }
  QString LastSubnetCount() const { return SubnetCountText; }
  // The subnet the tab shows, with its prefix as written.
  Address SubnetShown() const;
  QString PrefixShown() const;
  void ReceiveAddress(const OctetTexts& texts);
  void ReceiveMask(const OctetTexts& texts);
  void ReceivePrefix(const QString& prefix);
  void ReceiveClassChoice(ClassChoice choice);
  void ReceiveSupernetPrefix(const QString& prefix);
  ListedResult Kept() const;

 private:
  OctetFields AddressFields() const { return {MEIP1, MEIP2, MEIP3, MEIP4}; }
  OctetFields MaskFields() const { return {MEIM1, MEIM2, MEIM3, MEIM4}; }
  ClassButtons Classes() const { return {RBD2, RBA2, RBB2, RBC2, RBS2, MES2}; }
  void BuildLayout(QWidget* page);
  void Connect(const TabFrame& frame);
  void BuildKeyNavigation();
  void BuildWholeAddressPaste();
  void BuildRowCopies();
  void NameControlsForScreenReaders();

  bool CheckSubnetCalcInputs();
  void ClearSubnetCalcResults();
  SubnetInputs SubnetTabInputs(MaskSource source) const;
  void ShowMaskRefusal(const SubnetCalculation& result);
  void ShowSubnetResults(const SubnetCalculation& result);

  void MEIP1Exit();
  void MEIMNExit();
  void RBD2Click();
  void RBS2Click();
  void BCalculateNetworkClick();
  void BListNetworkClick();

  CalculatorHooks hooks_;
  QGroupBox* GBEntryNetwork;
  TLabel *Label12, *Label14, *Label18, *Label27, *Label29;
  TMaskEdit *MEIP1, *MEIP2, *MEIP3, *MEIP4, *MEIM1, *MEIM2, *MEIM3, *MEIM4, *MEIMN, *MES2;
  TRadioButton *RBD2, *RBA2, *RBB2, *RBC2, *RBS2;
  QGroupBox* GBResultNetwork;
  TLabel *Label15, *Label17, *Label21, *Label19, *Label16;
  TEdit *ENA1, *ENA2, *ENA3, *ENA4, *EBA1, *EBA2, *EBA3, *EBA4, *ENS, *ENU, *EHO;
  TButton *BCalculateNetwork, *BListNetwork, *BExplainNetwork, *Button3;

  Address SubnetCalcAddress, SubnetCalcMask;
  int SubnetCalcClass = 0;
  bool SubnetCalcListReady = false;
  QString HostCountText, SubnetCountText;
  // The subnet the result rows show, with its length, while they show one.
  std::optional<Prefix> shownSubnet_;
  // What every handler of the tab is bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
