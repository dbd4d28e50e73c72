// The plan tab: a network and its needs, carved by the core into an address
// plan that the plan window shows; the aggregation window opens from here.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"
#include "forms/Controls.h"
#include "forms/MaskEdit.h"
#include "mainwindow/FieldIO.h"
#include "mainwindow/TabFrame.h"

namespace ventrolis {

class TResultWindow;

class TPlanTab {
 public:
  // openAggregation opens the aggregation window, which is the main window's.
  TPlanTab(const TabFrame& frame, std::function<void()> openAggregation);

  // The network the plan carves: the subnet calculator's subnet, with the
  // prefix text it shows. An IPv6 plan gives way to it; its network stays
  // in its field for the IPv6 button to bring back.
  void ReceiveNetwork(Address network, const QString& prefix);

 private:
  void BPlanClick();
  OctetFields NetworkFields() const { return {MEPN1, MEPN2, MEPN3, MEPN4}; }
  std::optional<Prefix> ReadNetwork();
  std::optional<Prefix6> ReadNetwork6();
  // The needs of the box, or none after a warning that selects the bad line.
  template <class Parsed>
  auto ReadNeeds(const Parsed& parsed) -> const std::variant_alternative_t<0, Parsed>*;
  // The plan in its window, or the refusal's warning.
  template <class Layout, class Refusal>
  void ShowPlan(std::variant<Layout, Refusal> plan);
  // The family's controls shown, and enabled, for the button checked.
  void ShowFamily();
  void Connect(const TabFrame& frame, std::function<void()> openAggregation);
  void NameForScreenReaders();
  // The plan's options, as the tab shows them and as the last run left them.
  PlanOptions ReadOptions() const;
  PlanOptions6 ReadOptions6() const;
  void BuildOptions();
  void RestoreOptions();
  void KeepOptions() const;

  QWidget* window_;
  QGroupBox* GBPlan;
  TLabel *LabelNetwork, *LabelNeeds;
  TRadioButton *RBPlan4, *RBPlan6;
  TMaskEdit *MEPN1, *MEPN2, *MEPN3, *MEPN4, *MEPNN;
  TTextEntry* EPN6;
  QPlainTextEdit* MemoNeeds;
  QCheckBox *CheckInputOrder, *CheckNibbles, *CheckMargin, *CheckLinks31;
  QSpinBox* SpinMargin;
  TButton *BPlan, *BAggregate, *BExplainPlan, *Button6, *BNewPlan, *BOpenPlan;
  // The last plan shown, which « Enregistrer comme plan… » opens as a document.
  std::function<void()> openShownPlan_;
  TResultWindow* planWindow_ = nullptr;  // a window of its own, created when first shown
  // What every handler of the tab is bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
