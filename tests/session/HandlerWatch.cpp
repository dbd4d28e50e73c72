#include "HandlerWatch.h"

#include <QApplication>
#include <QSet>
#include <algorithm>
#include <type_traits>

namespace session_fuzz {

namespace {

// The keys that start a calculation in the last field of a row.
bool CalculatingKey(const QString& field, HandlerKind type, int key) {
  const bool enter = key == VK_RETURN, stop = key == VK_DECIMAL || key == VK_OEM_PERIOD;
  static const QSet<QString> upAnyMoveKey{"ME4", "MEIP4", "MEIPC4", "MESMC4", "MEWC4"};
  static const QSet<QString> upEnterOnly{"EIPCH", "EIPCB4", "MESMCN"};
  static const QSet<QString> downEnter{"MESupernet", "MEIM4", "MEIMN", "MES2", "EAddress6", "MESplit6"};
  if (type == HandlerKind::KeyUp) {
    if (upAnyMoveKey.contains(field)) return enter || stop;
    if (upEnterOnly.contains(field)) return enter;
    return field == "MEIM4" && stop;
  }
  return downEnter.contains(field) && enter;
}

}  // namespace

void HandlerWatch::Install() {
  stack_.clear();
  ForEachHandler(f()->window, [this](QWidget* control, HandlerKind kind, auto& handler) {
    Wrap(handler, {control, TabOf(control), kind});
  });
}

void HandlerWatch::Wrap(ControlHandler<void()>& handler, Handler h) {
  if (!handler) return;
  handler = handler.Rebound([this, h, original = handler] {
    Enter(h, 0);
    original();
    Leave();
  });
}

template <class Result>
void HandlerWatch::Wrap(ControlHandler<Result(int)>& handler, Handler h) {
  if (!handler) return;
  handler = handler.Rebound([this, h, original = handler](int key) {
    Enter(h, key);
    if constexpr (std::is_void_v<Result>) {
      original(key);
      Leave();
    } else {
      const Result result = original(key);
      Leave();
      return result;
    }
  });
}

void HandlerWatch::Enter(const Handler& h, int key) {
  stack_.push_back(h);
  const std::size_t depth = stack_.size();
  ExpectWildcardWarning(h, key);
  if (depth == 1) {
    top_ = h;
    messagesBefore_ = fx_.messages.size();
    calculation_.source = Tab::None;
    movedByKey_ = false;
    edited_.reset();
    if (h.type == HandlerKind::Change) {
      auto* combo = static_cast<TComboBox*>(h.control);
      if (!combo->Text().isEmpty()) checks_.CountKindChosen(combo == f()->CBHost);
      edited_ = {combo, combo->Text()};
    }
    const bool isKey = h.type == HandlerKind::KeyDown || h.type == HandlerKind::KeyUp;
    if (!isKey || CalculatingKey(h.control->objectName(), h.type, key)) StartSource(h);
  } else if (depth == 2 && h.type == HandlerKind::Exit) {
    // The field a key or a warning moves the focus from converts or
    // calculates as it is left; the tabs then show that calculation.
    const bool byKey = top_.type == HandlerKind::KeyDown || top_.type == HandlerKind::KeyUp;
    const bool byWarning = fx_.messages.size() > messagesBefore_;
    if (byKey) movedByKey_ = true;
    if (byKey || byWarning) StartSource(h);
  }
}

// A wildcard row converts only a contiguous wildcard that differs from the
// mask shown, and is left only when the focus goes out of the row; moving
// between its own octets, or leaving it otherwise, pushes nothing.
bool HandlerWatch::WildcardConverts(const Handler& h) const {
  const OctetFields row = f()->WildcardFields();
  if (h.type == HandlerKind::Exit && std::ranges::find(row, QApplication::focusWidget()) != row.end()) return false;
  const auto wildcard = ParseAddress(row);
  const auto mask = ParseAddress(f()->ConverterMaskFields());
  if (!wildcard || !mask || *wildcard == ~*mask) return false;
  const std::uint32_t inverse = ~*wildcard;
  return inverse != 0 && inverse != ~0u && (inverse | (inverse - 1)) == ~0u;
}

void HandlerWatch::StartSource(const Handler& h) {
  if (h.control->objectName().startsWith("MEWC") && !WildcardConverts(h)) return;
  calculation_ = {h.tab, h.control, checks_.MaskTabInputs(), checks_.SubnetTabInputs()};
}

// The wildcard row warns when it is left or Enter converts it: the warning
// due for the octets as they were typed, or none of its warnings.
void HandlerWatch::ExpectWildcardWarning(const Handler& h, int key) {
  if (wildcardWarning_ || !h.control->objectName().startsWith("MEWC")) return;
  const OctetFields row = f()->WildcardFields();
  const bool enter = CalculatingKey(h.control->objectName(), h.type, key) && key == VK_RETURN;
  const bool left = h.type == HandlerKind::Exit && std::ranges::find(row, QApplication::focusWidget()) == row.end();
  if (!enter && !left) return;
  // Left as the mask shown writes it, the row was only passed through: even
  // the out-of-range wildcard of a /32 that a never-visible button showed
  // unchecked is put back without a word.
  const auto wildcard = ParseAddress(row);
  const auto mask = ParseAddress(f()->ConverterMaskFields());
  const bool passedThrough = left && wildcard && mask && *wildcard == ~*mask;
  wildcardWarning_ = {stack_.size(), fx_.messages.size(), Texts(row).join('.'),
                      passedThrough ? QString() : ModelWildcardWarning(Texts(row), enter)};
}

void HandlerWatch::CheckWildcardWarning() {
  if (!wildcardWarning_ || stack_.size() != wildcardWarning_->depth) return;
  const WildcardWarning expected = *wildcardWarning_;
  wildcardWarning_.reset();
  const QString shown =
      fx_.messages.size() > expected.messagesBefore ? fx_.messages[expected.messagesBefore].text : QString();
  if (expected.due.isEmpty() ? IsWildcardWarning(shown) : shown != expected.due)
    checks_.Fail("wildcard row " + expected.typed + ": warned \"" + shown + "\" where \"" + expected.due + "\" is due");
}

void HandlerWatch::Leave() {
  CheckWildcardWarning();
  stack_.pop_back();
  if (!stack_.empty()) return;
  if (calculation_.source != Tab::None) checks_.CheckAfterCalculation(calculation_);
  if (edited_ && edited_->first->Text() != edited_->second)
    checks_.Fail("count list " + edited_->first->objectName() + " rewritten while typed in: \"" + edited_->second +
                 "\" became \"" + edited_->first->Text() + "\"");
  if (movedByKey_) checks_.FocusMovedByKey();
  calculation_.source = Tab::None;
}

}  // namespace session_fuzz
