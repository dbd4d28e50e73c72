// The session fuzzer's checks: every tab against the model after each handler
// the user started and after each action, the pushes of a successful
// calculation, the results kept for the list and the list window.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "Actions.h"
#include "Model.h"
#include "Model6.h"
#include "WindowFixture.h"
#include "resultwindow/ResultWindow.h"

namespace ventrolis {
class TTrainingWindow;
}

namespace session_fuzz {

enum class Tab { None, Mask, Subnet, AddressConverter, MaskConverter, Ipv6 };

// The tab whose calculation a control starts.
Tab TabOf(const QWidget* control);

// A calculation the user started, and its tab's inputs when it started.
struct Calculation {
  Tab source = Tab::None;
  QWidget* control = nullptr;
  MaskInputs maskBefore;
  SubnetInputs subnetBefore;
};

// How many times each kind of shown result was checked, and which list rows
// were read besides the first and the last.
struct Checked {
  int maskResults = 0, subnetResults = 0, addresses = 0, masks = 0, pushes = 0, lists = 0, copies = 0, plans = 0,
      ipv6Results = 0, ipv6Refusals = 0, plans6 = 0, finds = 0, trainings = 0;
  std::vector<std::uint32_t> listRows;
  bool operator==(const Checked&) const = default;
};

class Checks {
 public:
  explicit Checks(WindowFixture& fixture) : fx_(fixture) {}

  Checked checked;

  void Reset();
  // Keeps the first broken rule.
  void Fail(const QString& failure);
  const QString& Failure() const { return failure_; }

  // What the user did, as far as the checks must know.
  void Typed(QWidget* target);
  // A key changed the text of the field.
  void Changed(QWidget* target);
  void CountKindChosen(bool hosts) { hostKind_ = hosts; }
  void FocusMovedByKey() { textsAfterMove_ = AllTexts(); }
  // A key that moved the focus acts on no field after the move.
  void CheckNothingTypedAfterMove();
  void RecordListed(bool network);
  // The IPv6 tab's « Lister les sous-réseaux », just clicked.
  void RecordListed6();
  // The list's menu commands, run with the checks of what they did.
  void SelectAll();
  void Copy();
  // The list's find of what the action types (FindTarget), where the model
  // knows what the list shows: the row selected, or the message and nothing
  // else changed.
  void Find(const Action& action);

  MaskInputs MaskTabInputs() const;
  SubnetInputs SubnetTabInputs() const;
  PlanInputs PlanTabInputs() const;
  // After « Planifier »: the plan window against the model of the tab's
  // inputs, or the one warning that refused them, among the messages shown
  // since the first `before` (earlier ones came from leaving a field).
  void CheckPlan(qsizetype before) { Fail(CheckPlanWindow(before)); }

  // After « Corriger » in the training window: each field's mark and
  // diagnosis, the note and the scores are the core's marking of the texts
  // typed (TrainingChecks.cpp). A new series starts its score anew.
  void TrainingSeriesMade() { trainingScores_.clear(); }
  void CheckTraining(const ventrolis::TTrainingWindow& window, const std::vector<std::string>& typed);

  void CheckAtStart() { Fail(CheckTabs({})); }
  void CheckAfterCalculation(const Calculation& calculation);
  void CheckAfterAction(const Action& action);

 private:
  MainView* f() const { return fx_.form(); }
  ListWindowView* list() const { return fx_.list(); }

  // Which button of a class choice is on.
  static int CheckedIndex(std::initializer_list<const TRadioButton*> group);

  // Dirty fields: typed into since their tab last read them.
  void ClearDirty(Tab tab);
  bool Clean(std::initializer_list<QWidget*> fields) const;
  std::map<QString, QString> AllTexts() const;

  QString CheckMessages();
  QString CheckTabs(const Calculation& calculation);
  QString CheckMaskTab(const Calculation& calculation);
  std::optional<QString> ErrorShown(const MaskOutcome& model, const QString& subject);
  template <class ReadKept>
  QString CheckKeptAfterNoResult(bool ready, KeptModel& model, ReadKept readKept, const std::optional<QString>& error);
  QString CheckSubnetTab(const Calculation& calculation);
  QString SubnetRefusalShown(const SubnetInputs& inputs) const;
  QString CheckConverters();
  QString CheckIpv6Tab(const Calculation& calculation);
  QString CheckPlanWindow(qsizetype before);
  QString CheckPlan6Rows(const ventrolis::TResultWindow& window, const PlanOutcome& model) const;

  QString CheckPushes(const Calculation& calculation);
  bool SameClassChoice() const;
  std::optional<std::uint32_t> ShownMask() const;
  std::optional<std::uint32_t> MaskForPushedCount(std::optional<std::uint32_t> subnetMask) const;
  QString CheckCountsPushed();
  // The tab the user acted on still holds the question it answered.
  QString CheckOwnInputsKept(const Calculation& calculation);
  QString CheckMaskPushes(const Calculation& calculation);
  QString CheckSubnetPushes();
  QString CheckAddressConverterPushes();
  QString CheckPushedCalculations(bool subnetFromOctets);
  QString CheckMaskConverterPushes(const Calculation& calculation);
  bool ConverterAddressShown() const;
  bool ConverterMaskShown() const;

  bool TakeMessage(const QString& text);
  QString CheckList(quint32 listRow);
  QString CheckList6(quint32 listRow, bool copied);
  // The rows' texts, "#" first.
  QString CheckCopied(const std::function<QStringList(std::uint64_t)>& row);

  WindowFixture& fx_;
  QString failure_;
  std::set<QWidget*> dirty_;
  bool hostKind_ = true;
  KeptModel maskKept_, subnetKept_;
  // What the list window shows: a calculator's result or an IPv6 network's
  // blocks.
  std::optional<Kept> listed_;
  std::optional<List6> listed6_;
  bool copied_ = false;
  QString clipboardBefore_;
  bool copyLimitShown_ = false;
  std::optional<std::map<QString, QString>> textsAfterMove_;
  // The IPv6 warnings among the messages of the handler just checked.
  int ipv6Warnings_ = 0;
  // The address typed into since its last warning: a refusal of it is due
  // one.
  bool ipv6Edited_ = false;
  // The right answers of each exercise marked in the series shown.
  std::map<std::size_t, int> trainingScores_;
};

}  // namespace session_fuzz
