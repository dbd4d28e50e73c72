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

#include "address/Ip.h"
#include "address/Plan.h"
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
  // prefix text it shows.
  void ReceiveNetwork(Address network, const QString& prefix);

 private:
  void BPlanClick();
  OctetFields NetworkFields() const { return {MEPN1, MEPN2, MEPN3, MEPN4}; }
  std::optional<Prefix> ReadNetwork();
  void Connect(const TabFrame& frame, std::function<void()> openAggregation);
  void NameForScreenReaders();
  // The plan's options, as the tab shows them and as the last run left them.
  PlanOptions ReadOptions() const;
  void BuildOptions();
  void RestoreOptions();
  void KeepOptions() const;

  QWidget* window_;
  QGroupBox* GBPlan;
  TLabel *LabelNetwork, *LabelNeeds;
  TMaskEdit *MEPN1, *MEPN2, *MEPN3, *MEPN4, *MEPNN;
  QPlainTextEdit* MemoNeeds;
  QCheckBox *CheckInputOrder, *CheckMargin, *CheckLinks31;
  QSpinBox* SpinMargin;
  TButton *BPlan, *BAggregate, *BExplainPlan, *Button6;
  TResultWindow* planWindow_ = nullptr;  // a window of its own, created when first shown
  // What every handler of the tab is bound to; see forms/Handlers.h.
  QObject handlerContext_;
};

}  // namespace ventrolis
