/*
 * Compares what the window shows after an action or a calculation with what the model functions
 * give for the same inputs, read back from the fields. The check methods return an empty string
 * when they agree, and Fail keeps the first text that is not empty. Fields typed into but not yet
 * calculated sit in dirty_, and a tab or converter with such a field is skipped until a
 * calculation cleans it. maskKept_ and subnetKept_ carry the last result seen from one check to
 * the next, so that a tab showing nothing can still be judged. CheckMessages has to run before
 * CheckTabs, which needs its count of IPv6 warnings.
 */
#include "Checks.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>

#include "Model6.h"
#include "resultwindow/ResultWindow.h"

namespace session_fuzz {

namespace {

std::uint32_t Value(Address a) { return a.Value(); }

}  // namespace

// The tab is told from the object name by prefixes that overlap, so the tests run from the
// narrowest to the widest and their order matters. MEIPC1 also starts with MEIP, and nearly every
// field name starts with ME. A name that matches nothing gives None.
Tab TabOf(const QWidget* control) {
  const QString name = control->objectName();
  // The plan tab's network and family calculate nothing: they only receive.
  if (name.startsWith("MEPN") || name.startsWith("RBPlan") || name == "EPN6") return Tab::None;
  // MESplit6 has to be caught here, or the ME test at the end would give it to the mask tab.
  if (name == "EAddress6" || name == "MESplit6" || name == "BList6") return Tab::Ipv6;
  if (name.startsWith("MEIPC") || name.startsWith("EIPC") || name.startsWith("BCovertIPC"))
    return Tab::AddressConverter;
  if (name.startsWith("MESMC") || name.startsWith("MEWC") || name.startsWith("BConvertSMC")) return Tab::MaskConverter;
  // MES2 is compared whole because MESupernet shares its first letters and belongs to the mask
  // tab. A radio button ending in 2 is this tab's twin of one on the mask tab, and the RB test
  // below would take it too.
  if (name.startsWith("MEIP") || name.startsWith("MEIM") || name == "MES2" ||
      (name.startsWith("RB") && name.endsWith('2')) || name == "BCalculateNetwork")
    return Tab::Subnet;
  if (name.startsWith("ME") || name.startsWith("RB") || name.startsWith("CB") || name == "BCalculateSubnet")
    return Tab::Mask;
  return Tab::None;
}

// Gives the position of the checked button in the list passed, so the callers' order defines the
// class choice number: with RBClassB checked in the mask tab's group the answer is 2. It is -1
// when none is checked.
int Checks::CheckedIndex(std::initializer_list<const TRadioButton*> group) {
  int i = 0;
  for (const TRadioButton* radio : group) {
    if (radio->Checked()) return i;
    ++i;
  }
  return -1;
}

// Forgets everything learnt from an earlier session. A value left over, such as a kept result or a
// dirty field, would make the next session's checks compare against a window state that no longer
// exists.
void Checks::Reset() {
  checked = {};
  failure_.clear();
  dirty_.clear();
  hostKind_ = true;
  maskKept_ = {};
  subnetKept_ = {};
  listed_.reset();
  listed6_.reset();
  copied_ = false;
  textsAfterMove_.reset();
  ipv6Edited_ = false;
}

// The first failure wins, since later ones are often its consequences. An empty text means success
// and is ignored, so callers can pass a check's return value straight in.
void Checks::Fail(const QString& failure) {
  if (failure_.isEmpty() && !failure.isEmpty()) failure_ = failure;
}

// Only the two text field types can hold input that no calculation has read yet; other widgets are
// left out of dirty_.
void Checks::Typed(QWidget* target) {
  if (qobject_cast<TMaskEdit*>(target) || qobject_cast<TTextEntry*>(target)) dirty_.insert(target);
}

// Arms one warning for the IPv6 address. CheckIpv6Tab disarms it once a warning has been seen.
void Checks::Changed(QWidget* target) {
  if (target == f()->EAddress6) ipv6Edited_ = true;
}

void Checks::ClearDirty(Tab tab) {
  // erase returns the iterator after the removed element, so the loop must not advance again in
  // that case.
  for (auto it = dirty_.begin(); it != dirty_.end();) it = TabOf(*it) == tab ? dirty_.erase(it) : std::next(it);
}

bool Checks::Clean(std::initializer_list<QWidget*> fields) const {
  return std::none_of(fields.begin(), fields.end(), [this](QWidget* w) { return dirty_.count(w) > 0; });
}

std::map<QString, QString> Checks::AllTexts() const {
  std::map<QString, QString> texts;
  for (const TMaskEdit* field : f()->window->findChildren<TMaskEdit*>()) texts[field->objectName()] = field->Text();
  return texts;
}

// Compares against a snapshot of the field texts and then drops it, so one snapshot serves one
// check. Without a snapshot there is nothing to compare.
void Checks::CheckNothingTypedAfterMove() {
  if (!textsAfterMove_) return;
  const auto after = AllTexts();
  for (const auto& [name, text] : *textsAfterMove_)
    if (after.at(name) != text)
      Fail(QStringLiteral("%1 changed from \"%2\" to \"%3\" by the key that moved the focus")
               .arg(name, text, after.at(name)));
  textsAfterMove_.reset();
}

void Checks::CheckAfterCalculation(const Calculation& calculation) {
  // The calculators read or repair every input of their tab; a converter
  // reads only the notation it converts from.
  if (calculation.source == Tab::Mask || calculation.source == Tab::Subnet) {
    // Every field of the tab becomes clean, not just the one that started the calculation, and its
    // texts can be compared with the model again.
    ClearDirty(calculation.source);
  } else if (calculation.source == Tab::Ipv6) {
    // Whichever of its controls ran, the tab then describes the address typed.
    dirty_.erase(f()->EAddress6);
  } else if (calculation.control->objectName().startsWith("MEWC")) {
    // The wildcard converts from its four octets at once.
    for (QWidget* octet : f()->WildcardFields()) dirty_.erase(octet);
  } else {
    dirty_.erase(calculation.control);
  }
  // The messages go first: this call counts the IPv6 warnings that CheckTabs compares and empties
  // the log. As Fail keeps the first failure, an escaped exception is reported rather than the
  // wrong fields it may have left behind.
  Fail(CheckMessages());
  Fail(CheckTabs(calculation));
  Fail(CheckPushes(calculation));
}

void Checks::CheckAfterAction(const Action& action) {
  Fail(CheckMessages());
  Fail(CheckTabs({}));
  Fail(CheckList(action.listRow));
}

// The argument is the number of messages recorded before the plan ran, so whatever lies beyond
// that index came from the plan.
QString Checks::CheckPlanWindow(qsizetype before) {
  const PlanInputs in = PlanTabInputs();
  const PlanOutcome model = ModelPlan(in);
  const qsizetype shown = fx_.messages.size() - before;
  if (model.warned) {
    if (shown != 1) return QStringLiteral("plan: %1 messages where one warning belongs").arg(shown);
    // The expected warning is taken out here, so that CheckMessages does not judge it a second
    // time.
    fx_.messages.removeAt(before);
    return {};
  }
  ++checked.plans;
  if (shown != 0) return "plan: unexpected message " + fx_.messages[before].text;
  auto* window = f()->window->findChild<TResultWindow*>("PlanWindow");
  if (!window || !window->isVisible()) return QStringLiteral("plan: no plan window");
  // Blocks left unused have rows of their own after the needs. They count towards the total, but
  // the loop below compares the needs' rows alone.
  const std::size_t rows = model.rows.size() + model.unusedBlocks;
  if (static_cast<std::size_t>(window->View()->RowCount()) != rows)
    return QStringLiteral("plan: %1 rows, the model has %2").arg(window->View()->RowCount()).arg(rows);
  if (in.ipv6) {
    ++checked.plans6;
    return CheckPlan6Rows(*window, model);
  }
  for (std::size_t i = 0; i < model.rows.size(); ++i) {
    const PlanRowModel& row = model.rows[i];
    QStringList expected{row.name, Count(row.hosts)};
    // The margin is an optional, so a margin of 0 still counts as set and still adds its column.
    // Four texts are expected without a margin and five with one.
    if (in.margin) expected << Count(row.planned);
    expected << Dotted(row.address) << QStringLiteral("/%1").arg(row.length);
    const QStringList shown = window->RowTexts(static_cast<int>(i));
    if (shown.mid(0, expected.size()) != expected)
      return "plan: row " + shown.join(';') + " where the model has " + expected.join(';');
    // The broadcast is the last column but one. The columns after the length are not part of the
    // comparison above, so a link's empty broadcast is tested on its own.
    if (row.length == 31 && !shown.value(shown.size() - 2).isEmpty()) return "plan: a /31 link with a broadcast";
  }
  // The summary has a second line exactly when some option is on, so a line break stands for the
  // options line.
  const bool anyOption = in.inputOrder || in.margin || in.links31;
  if (window->SummaryText().contains('\n') != anyOption)
    return "plan: the summary names the options wrongly: " + window->SummaryText();
  return {};
}

// The needs' rows: name, need, the block's first address (read back by Qt's
// own parser), its length (a link's /127) and its /64s; then the options line.
QString Checks::CheckPlan6Rows(const TResultWindow& window, const PlanOutcome& model) const {
  for (std::size_t i = 0; i < model.rows.size(); ++i) {
    const PlanRowModel& row = model.rows[i];
    const QStringList shown = window.RowTexts(static_cast<int>(i));
    const QHostAddress first(shown.value(2));
    // The size is tested first because the later terms index the row directly. The address is
    // compared as a number, so its spelling does not matter, and the narrow no-break spaces that
    // group digits are removed from the /64 count before it is compared.
    const bool same = shown.size() == 7 && shown[0] == row.name && shown[1] == row.demand &&
                      first.protocol() == QAbstractSocket::IPv6Protocol && Address6Value(first) == row.address6 &&
                      shown[3] == QStringLiteral("/%1").arg(row.length) && shown[4] == shown[2] &&
                      QString(shown[6]).remove(QChar(0x202F)) == QString::number(row.subnets);
    if (!same)
      return QStringLiteral("plan: IPv6 row %1 where the model has %2;%3;/%4;%5 /64s")
          .arg(shown.join(';'), row.name, row.demand)
          .arg(row.length)
          .arg(row.subnets);
  }
  const PlanInputs in = PlanTabInputs();
  // Nibble alignment is the normal state here, so it is switching it off that adds the options
  // line.
  if (window.SummaryText().contains('\n') != (in.inputOrder || !in.nibbles))
    return "plan: the summary names the options wrongly: " + window.SummaryText();
  return {};
}

// ---- the model's inputs, read from each tab

MaskInputs Checks::MaskTabInputs() const {
  // Both counts are read whatever the user chose; hostKind_ says which of the two applies. The
  // order of the buttons fixes the choice numbers, from 0 for the default to 4 for the supernet.
  return {ParseAddress(f()->MaskAddressFields()),
          CheckedIndex({f()->RBDefault, f()->RBClassA, f()->RBClassB, f()->RBClassC, f()->RBSupernet}),
          f()->MESupernet->Text(),
          f()->CBHost->Text(),
          f()->CBSubnet->Text(),
          hostKind_};
}

SubnetInputs Checks::SubnetTabInputs() const {
  std::optional<std::uint32_t> mask = 0;
  int badMaskOctet = -1;
  const OctetFields fields = f()->SubnetMaskFields();
  const int lo[] = {1, 0, 0, 0}, hi[] = {255, 255, 255, 254};
  // The loop ends as soon as the mask is lost, so badMaskOctet names the first bad octet and stays
  // -1 for a good mask.
  for (std::size_t i = 0; i < 4 && mask; ++i) {
    const auto octet = ParseOctet(fields[i]->Text(), lo[i], hi[i]);
    mask = octet ? std::optional(*mask << 8 | *octet) : std::nullopt;
    if (!octet) badMaskOctet = static_cast<int>(i);
  }
  return {ParseAddress(f()->SubnetAddressFields()), mask, badMaskOctet,
          CheckedIndex({f()->RBD2, f()->RBA2, f()->RBB2, f()->RBC2, f()->RBS2}), f()->MES2->Text()};
}

PlanInputs Checks::PlanTabInputs() const {
  const auto box = [this](const char* name) { return f()->window->findChild<QCheckBox*>(name)->isChecked(); };
  // The values are given by position and must follow the order of the members of PlanInputs. The
  // controls are looked up by object name and used at once, so renaming one in the window breaks
  // this method.
  PlanInputs in{ParseAddress(f()->PlanNetworkFields()),
                ParsePrefix(f()->window->findChild<TMaskEdit*>("MEPNN")->Text()),
                f()->window->findChild<QPlainTextEdit*>("MemoNeeds")->toPlainText(),
                box("CheckInputOrder"),
                std::nullopt,
                box("CheckLinks31"),
                f()->RBPlan6->isChecked(),
                f()->EPN6->text(),
                f()->CheckNibbles->isChecked()};
  // The margin is read only when its box is checked, which keeps "no margin" apart from a margin
  // of 0.
  if (box("CheckMargin")) in.margin = f()->window->findChild<QSpinBox*>("SpinMargin")->value();
  return in;
}

// ---- each tab against the model

QString Checks::CheckMessages() {
  QString failure;
  // Counted afresh on each call, so the number covers just the messages recorded since the log was
  // last emptied.
  ipv6Warnings_ = 0;
  for (const RecordedMessage& message : fx_.messages) {
    if (IsIpv6Warning(message.text)) ++ipv6Warnings_;
    if (message.kind == TMsgDlgType::mtError)
      failure = "an exception escaped: " + message.text;
    else if (!ProgramMessages().contains(message.text) && !IsIpv6Warning(message.text) && !IsSplitWarning(message.text))
      failure = "unexpected message: " + message.text;
    if (!failure.isEmpty()) break;
  }
  // The log is emptied after a failure too, so the next check judges new messages only.
  fx_.messages.clear();
  return failure;
}

QString Checks::CheckTabs(const Calculation& calculation) {
  // The list is built before the loop starts, so all four checks run even when the first one
  // fails, and both tabs' kept state stays up to date. The first failure in this order is the one
  // returned.
  for (const QString& failure :
       {CheckMaskTab(calculation), CheckSubnetTab(calculation), CheckConverters(), CheckIpv6Tab(calculation)})
    if (!failure.isEmpty()) return failure;
  return {};
}

QString Checks::CheckMaskTab(const Calculation& calculation) {
  MainView* f = this->f();
  if (!Clean({f->ME1, f->ME2, f->ME3, f->ME4, f->MESupernet})) {
    // While typing is pending the inputs no longer describe the last result, so what the list
    // keeps cannot be judged until a later check sees the tab clean.
    maskKept_.known = false;
    return {};
  }
  const MaskInputs inputs = MaskTabInputs();
  const MaskOutcome model = ModelMask(inputs);
  // The prefix field stands for the whole result: the tab counts as showing one when this field
  // has text.
  const bool shown = !f->Emnb->Text().isEmpty();
  const QString subject =
      QStringLiteral("mask tab (%1, class choice %2, %3 \"%4\"): ")
          .arg(inputs.address ? Dotted(*inputs.address) : "bad address")
          .arg(inputs.choice)
          .arg(inputs.hostKind ? "hosts" : "subnets", inputs.hostKind ? inputs.hostCount : inputs.subnetCount);
  // A calculation started from another control than the button must also pass the tab's own check
  // before a result can be demanded.
  const bool checkPasses = calculation.control == f->BCalculateSubnet || MaskCheckPasses(inputs);
  // A missing result is a failure only if the inputs are still those from before the calculation.
  // If the calculation repaired a field, they now read differently and prove nothing about what
  // was calculated.
  if (calculation.source == Tab::Mask && checkPasses && model.result == MaskOutcome::Success && !shown &&
      inputs == calculation.maskBefore)
    return subject + "no result after a calculation that should succeed";
  if (shown) {
    ++checked.maskResults;
    if (model.result != MaskOutcome::Success) return subject + "a result shown where none is due";
    // With a class C row of 24 network bits and a length of 26, the code below expects 4 subnets,
    // 62 hosts, and the bits 1 to 24 marked r, 25 and 26 marked s, 27 to 32 marked m.
    const int length = model.length, netBits = model.row.netBits;
    if (f->EDefaultSC->Text() != model.own || f->ESC->Text() != model.row.name)
      return subject + "class " + f->EDefaultSC->Text() + " as " + f->ESC->Text();
    const QStringList octets{f->Emb1->Text(), f->Emb2->Text(), f->Emb3->Text(), f->Emb4->Text()};
    if (octets.join('.') != Dotted(MaskOf(length)) || f->Emnb->Text() != QStringLiteral("/%1").arg(length))
      return subject + "mask " + octets.join('.') + " " + f->Emnb->Text() + QStringLiteral(", /%1 due").arg(length);
    if (f->ESubnet->Text() != Count(std::uint64_t{1} << (length - netBits)))
      return subject + "subnets " + f->ESubnet->Text();
    if (f->EHost->Text() != Count((std::uint64_t{1} << (32 - length)) - 2))
      return subject + "hosts " + f->EHost->Text();
    for (int n = 1; n <= 32; ++n) {
      const QString expected = n <= netBits ? "r" : n <= length ? "s" : "m";
      if (f->LB[static_cast<std::size_t>(n)]->Caption() != expected) return subject + QStringLiteral("bit %1").arg(n);
    }
    if (!f->window->Kept().maskCalc.listReady) return subject + "result shown but not kept for the list";
    // The list works from the address, mask and class row kept by the window, so these must match
    // the result on screen. They are remembered in maskKept_ only once everything has agreed.
    const Kept kept{*inputs.address, MaskOf(length), model.row};
    if (Kept{Value(f->window->Kept().maskCalc.address), Value(f->window->Kept().maskCalc.mask),
             KeptRow(f->window->Kept().maskCalc.classRow)} != kept)
      return subject + "kept result differs from the one shown";
    maskKept_ = {true, kept};
    return {};
  }
  // The kept result is passed as a function so that it is read only when there is a known earlier
  // result to compare it with.
  return CheckKeptAfterNoResult(
      f->window->Kept().maskCalc.listReady, maskKept_,
      [&] {
        return Kept{Value(f->window->Kept().maskCalc.address), Value(f->window->Kept().maskCalc.mask),
                    KeptRow(f->window->Kept().maskCalc.classRow)};
      },
      ErrorShown(model, subject));
}

// An error text the mask tab shows for its inputs: the reason its result is
// not kept. Empty when no error is shown (or one is wrongly shown: then
// the failure).
std::optional<QString> Checks::ErrorShown(const MaskOutcome& model, const QString& subject) {
  MainView* f = this->f();
  const QString hosts = f->EHost->Text(), subnets = f->ESubnet->Text();
  // Stays empty when the model expects no error text, so that any text shown then is a mismatch.
  // The return value has three states: nothing when no error is shown, an empty string for a
  // rightful error, and a text for a failure.
  QString due;
  switch (model.result) {
    case MaskOutcome::CountBad:
      due = model.hosts ? "Nombre de machines incorrect" : "Nb de ss-réseaux incorrect";
      break;
    case MaskOutcome::CountTooBig:
      due = model.hosts ? "Nombre de machines trop grand" : "Nb de réseaux trop grand";
      break;
    case MaskOutcome::BadSupernet:
      due = "Supernet invalide";
      break;
    default:
      break;
  }
  // An error may stand in either field, and the hosts field is looked at first.
  const QString shown = hosts.isEmpty() ? subnets : hosts;
  if (shown.isEmpty()) {
    // With both fields blank, class names may remain only for a reserved address. That counts as
    // an error shown, so the list must not keep a result.
    if (f->ESC->Text().isEmpty()) return std::nullopt;
    if (model.result != MaskOutcome::Reserved) return subject + "class names shown without a result";
    return QString();
  }
  // The tab's check can refuse the supernet before the calculation gets to the error the model
  // names, so this text is also accepted when the prefix is not admitted for the class choice.
  const bool checkRefusesSupernet =
      shown == "Supernet invalide" &&
      !SupernetPrefixAdmitted(CheckedIndex({f->RBDefault, f->RBClassA, f->RBClassB, f->RBClassC, f->RBSupernet}),
                              f->MESupernet->Text());
  if (shown != due && !checkRefusesSupernet) return subject + "shows \"" + shown + "\" where \"" + due + "\" is due";
  return QString();
}

// With no result shown the list may only offer the last result shown, and
// nothing once an error was shown.
template <class ReadKept>
QString Checks::CheckKeptAfterNoResult(bool ready, KeptModel& model, ReadKept readKept,
                                       const std::optional<QString>& error) {
  if (error && !error->isEmpty()) return *error;
  if (error && ready) return "an error is shown but the result is still kept for the list";
  if (!ready) {
    // The list is now known to offer nothing. If it becomes ready later without a result having
    // been shown, the comparison below reports it.
    model = {true, std::nullopt};
    return {};
  }
  // When the earlier state is unknown, after pending typing for instance, whatever the list keeps
  // is accepted.
  if (model.known && (!model.kept || readKept() != *model.kept)) return "the list keeps a result that was never shown";
  return {};
}

QString Checks::CheckSubnetTab(const Calculation& calculation) {
  MainView* f = this->f();
  if (!Clean({f->MEIP1, f->MEIP2, f->MEIP3, f->MEIP4, f->MEIM1, f->MEIM2, f->MEIM3, f->MEIM4, f->MEIMN, f->MES2})) {
    subnetKept_.known = false;
    return {};
  }
  const SubnetInputs inputs = SubnetTabInputs();
  const auto model = ModelSubnet(inputs);
  const bool shown = !f->ENA1->Text().isEmpty();
  const bool checkPasses =
      calculation.control == f->BCalculateNetwork || SupernetPrefixAdmitted(inputs.choice, inputs.prefix);
  // A calculation started from the prefix field MEIMN is not required to give a result. For the
  // others the inputs must be unchanged, as on the mask tab.
  if (calculation.source == Tab::Subnet && calculation.control != f->MEIMN && checkPasses && model && !shown &&
      inputs == calculation.subnetBefore)
    return QStringLiteral("subnet tab (%1/%2, class choice %3): no result after a calculation that should succeed")
        .arg(Dotted(*inputs.address), Dotted(*inputs.mask))
        .arg(inputs.choice);
  if (!shown) {
    if (const QString refusal = SubnetRefusalShown(inputs); !refusal.isEmpty()) return refusal;
    // A last mask octet out of range is reported but keeps the list's result.
    const OctetFields mask = f->SubnetMaskFields();
    const bool keepsKept = f->ENU->Text() == "Masque incorrect" && ParseOctet(mask[0]->Text(), 1, 255) &&
                           ParseOctet(mask[1]->Text()) && ParseOctet(mask[2]->Text()) &&
                           !ParseOctet(mask[3]->Text(), 0, 254);
    std::optional<QString> error;
    // An empty string here means that an error is shown and its text was already accepted by
    // SubnetRefusalShown, so the list must have dropped its result.
    if (!keepsKept && (!f->ENU->Text().isEmpty() || !f->ENS->Text().isEmpty())) error = QString();
    const QString failure = CheckKeptAfterNoResult(
        f->window->Kept().subnetCalc.listReady, subnetKept_,
        [&] {
          return Kept{Value(f->window->Kept().subnetCalc.address), Value(f->window->Kept().subnetCalc.mask),
                      KeptRow(f->window->Kept().subnetCalc.classRow)};
        },
        error);
    return failure.isEmpty() ? QString() : "subnet tab: " + failure;
  }
  if (!model) return "subnet tab: a result beside inputs that have none";
  ++checked.subnetResults;
  const auto [row, length] = *model;
  const std::uint32_t address = *inputs.address, mask = *inputs.mask;
  const std::uint32_t subnet = address & mask, broadcast = address | ~mask, host = address & ~mask;
  const QStringList shownSubnet{f->ENA1->Text(), f->ENA2->Text(), f->ENA3->Text(), f->ENA4->Text()};
  const QStringList shownBroadcast{f->EBA1->Text(), f->EBA2->Text(), f->EBA3->Text(), f->EBA4->Text()};
  if (shownSubnet.join('.') != Dotted(subnet))
    return "subnet tab: subnet " + shownSubnet.join('.') + " for " + Dotted(address) + "/" + QString::number(length);
  if (shownBroadcast.join('.') != Dotted(broadcast)) return "subnet tab: broadcast " + shownBroadcast.join('.');
  // The field pads a short length to three characters, so /8 is expected with a blank after it.
  if (f->MEIMN->Text() != QStringLiteral("/%1").arg(length).leftJustified(3, ' '))
    return "subnet tab: prefix field " + f->MEIMN->Text();
  if (f->ENS->Text() != Count(std::uint64_t{1} << (length - row.netBits)))
    return "subnet tab: subnets " + f->ENS->Text();
  const std::uint64_t size = std::uint64_t{1} << (32 - length);
  if (f->ENU->Text() != Count(size - 2)) return "subnet tab: hosts " + f->ENU->Text();
  // The two ends of the block are named instead of numbered: in a /26, host number 0 is the subnet
  // address and 63 the broadcast.
  const QString number = host == size - 1 ? "Adr de broadcast" : host == 0 ? "Adr de ss-réseau" : QString::number(host);
  if (f->EHO->Text() != number) return "subnet tab: host number " + f->EHO->Text() + " not " + number;
  const Kept kept{address, mask, row};
  if (!f->window->Kept().subnetCalc.listReady ||
      Kept{Value(f->window->Kept().subnetCalc.address), Value(f->window->Kept().subnetCalc.mask),
           KeptRow(f->window->Kept().subnetCalc.classRow)} != kept)
    return "subnet tab: the result shown is not the one kept for the list";
  subnetKept_ = {true, kept};
  return {};
}

// The refusal the subnet tab shows beside no result against the one its
// inputs call for. Its check refuses a supernet the calculation alone would
// take (/1 to /7), and a prefix typed in MEIMN is refused without the octets
// being rewritten; an empty field is always right, since a check that
// repaired a field empties the results before the inputs read back right.
QString Checks::SubnetRefusalShown(const SubnetInputs& inputs) const {
  MainView* f = this->f();
  const QString shown = f->ENU->Text();
  const QString due = ModelSubnetRefusal(inputs);
  const auto prefix = ParsePrefix(f->MEIMN->Text());
  const bool checkRefused = shown == BadSupernetText && !SupernetPrefixAdmitted(inputs.choice, inputs.prefix);
  // A prefix outside 8 to 31 explains the mask error even when the octets still spell a good mask.
  const bool prefixRefused = shown == QStringLiteral("Masque incorrect") && prefix && (*prefix < 8 || *prefix > 31);
  if (!shown.isEmpty() && shown != due && !checkRefused && !prefixRefused)
    return QStringLiteral("subnet tab (%1, class choice %2, supernet \"%3\"): shows \"%4\" where \"%5\" is due")
        .arg(inputs.address ? Dotted(*inputs.address) : "bad address")
        .arg(inputs.choice)
        .arg(inputs.prefix, shown, due);
  // The subnets field may hold text beside no result only when the chosen class is reserved.
  // Without a valid address or class there is no row, and any text there is a failure.
  const auto row = inputs.address ? ChosenClass(*inputs.address, inputs.choice, inputs.prefix) : std::nullopt;
  if (!f->ENS->Text().isEmpty() && (f->ENS->Text() != QStringLiteral("Réservée") || !row || !row->reserved()))
    return "subnet tab: subnets field shows \"" + f->ENS->Text() + "\" without a result";
  return {};
}

QString Checks::CheckConverters() {
  MainView* f = this->f();
  if (Clean({f->MEIPC1, f->MEIPC2, f->MEIPC3, f->MEIPC4, f->EIPCH, f->EIPCB1, f->EIPCB2, f->EIPCB3, f->EIPCB4})) {
    const auto address = ParseAddress(f->ConverterAddressFields());
    bool ok = false;
    const std::uint32_t hex = f->EIPCH->Text().toUInt(&ok, 16);
    // The notations are compared only when both can be read. A hex text with a blank in it is left
    // unjudged.
    if (address && ok && !f->EIPCH->Text().contains(' ')) {
      ++checked.addresses;
      if (hex != *address) return "converters: hex " + f->EIPCH->Text() + " for " + Dotted(*address);
      QString binary;
      for (const TMaskEdit* field : f->BinaryFields()) binary += field->Text();
      if (binary != QString::number(*address, 2).rightJustified(32, '0')) return "converters: binary " + binary;
    }
  }
  if (Clean({f->MESMC1, f->MESMC2, f->MESMC3, f->MESMC4, f->MESMCN})) {
    const auto mask = ParseAddress(f->ConverterMaskFields());
    // Drops the leading slash and the padding blanks, so that "/8 " becomes "8". A field without
    // digits is not compared.
    const QString digits = f->MESMCN->Text().mid(1).remove(' ');
    if (mask && !digits.isEmpty()) {
      ++checked.masks;
      // The cap keeps a typed length above 32 from reaching MaskOf.
      if (*mask != MaskOf(std::min(digits.toInt(), 32)))
        return "converters: " + Dotted(*mask) + " shown as " + f->MESMCN->Text();
      const OctetFields wildcard = f->WildcardFields();
      if (Clean({wildcard[0], wildcard[1], wildcard[2], wildcard[3]}) && ParseAddress(wildcard) != ~*mask)
        return "converters: wildcard " + Texts(wildcard).join('.') + " beside the mask " + Dotted(*mask);
    }
  }
  return {};
}

// The ten results against the model of the text the tab last read: a text
// that is no address is warned where it is calculated (Enter, or the field
// left), once for each edit, beside empty results.
QString Checks::CheckIpv6Tab(const Calculation& calculation) {
  MainView* f = this->f();
  if (!Clean({f->EAddress6})) return {};
  const QString typed = f->EAddress6->Text();
  const std::optional<QStringList> model = ModelIpv6(typed);
  const QStringList shown = f->Ipv6Results();
  // The length field and the list button belong to this tab too, but the number of warnings is
  // judged only when the address field itself was calculated.
  const bool calculated = calculation.source == Tab::Ipv6 && calculation.control == f->EAddress6;
  const bool warningDue = calculated && !model && ipv6Edited_;
  if (calculated && ipv6Warnings_ != (warningDue ? 1 : 0))
    return QStringLiteral("IPv6 tab \"%1\": %2 warnings, %3 due").arg(typed).arg(ipv6Warnings_).arg(warningDue);
  // One warning uses up the edit: after Enter has warned, leaving the field with the same text
  // must not warn again.
  if (ipv6Warnings_ > 0) ipv6Edited_ = false;
  if (!model) {
    ++checked.ipv6Refusals;
    // A refused text must leave exactly ten empty results, so a value remaining from an earlier
    // address is caught.
    if (shown != QStringList(10, QString())) return "IPv6 tab \"" + typed + "\": results beside no address";
    return {};
  }
  ++checked.ipv6Results;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (shown[i] != (*model)[i])
      return QStringLiteral("IPv6 tab \"%1\": result %2 \"%3\" where \"%4\" is due")
          .arg(typed)
          .arg(i)
          .arg(shown[i], (*model)[i]);
  return {};
}

}  // namespace session_fuzz
