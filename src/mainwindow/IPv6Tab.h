// The IPv6 tab: one address, with its zone and prefix, and what it tells (the
// lines of `ventrolis --info`, from the same core description), and the list
// of its network's subnets at a length the user chooses, which the main
// window shows. It takes part in no push between the tabs.
#pragma once

#include <QGroupBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <optional>

#include "address/facts/Facts6.h"
#include "address/value/Ip6.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "mainwindow/TabFrame.h"

namespace ventrolis {

// Shows the subnets of `length` bits of network, in the list window.
using ShowPrefixList = std::function<void(const Prefix6& network, int length)>;

class TIPv6Tab {
 public:
  TIPv6Tab(const TabFrame& frame, ShowPrefixList showList);

 private:
  void BuildLayout(QWidget* page);
  void Connect(const TabFrame& frame);
  void NameControlsForScreenReaders();

  void Calculate();
  void Refuse(const QString& reason);
  void ShowAddressState(const QString& hint, const QString& description);
  void ShowFacts(const AddressFactTexts& facts);
  std::optional<int> ReadSplitLength();
  void BList6Click();

  ShowPrefixList showList_;
  QGroupBox* GBIPv6;
  TLabel *LabelAddress6, *LabelExpanded6, *LabelNetwork6, *LabelFirst6, *LabelLast6, *LabelAddresses6, *LabelSubnets64,
      *LabelInterfaceId6, *LabelEmbeddedIpv4, *LabelSpace6, *LabelZone6, *LabelSplit6;
  TTextEntry* EAddress6;
  TEdit *EExpanded6, *ENetwork6, *EFirst6, *ELast6, *ESubnets64, *EEmbeddedIpv4;
  QPlainTextEdit *EAddresses6, *EInterfaceId6, *ESpace6, *EZone6;
  TMaskEdit* MESplit6;
  TButton *BList6, *BExplain6, *Button7;
  // The text the results describe, and its network: none after a refusal.
  QString shownFor_;
  std::optional<Prefix6> network_;
  // What every handler of the tab is bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
