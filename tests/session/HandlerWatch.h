// Watches the window's handlers run (it wraps them): when a handler the user
// started returns, the checks learn which calculation it ran, if any.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "Checks.h"
#include "WatchHandlers.h"
#include "WindowFixture.h"

namespace session_fuzz {

class HandlerWatch {
 public:
  HandlerWatch(WindowFixture& fixture, Checks& checks) : fx_(fixture), checks_(checks) {}

  // Wraps every handler of the window just opened.
  void Install();

 private:
  struct Handler {
    QWidget* control = nullptr;
    Tab tab = Tab::None;
    HandlerKind type = HandlerKind::Exit;
  };

  MainView* f() const { return fx_.form(); }

  void Wrap(ControlHandler<void()>& handler, Handler h);
  template <class Result>
  void Wrap(ControlHandler<Result(int)>& handler, Handler h);
  void Enter(const Handler& h, int key);
  void Leave();
  bool WildcardConverts(const Handler& h) const;
  void ExpectWildcardWarning(const Handler& h, int key);
  void CheckWildcardWarning();
  void StartSource(const Handler& h);

  WindowFixture& fx_;
  Checks& checks_;
  std::vector<Handler> stack_;
  Handler top_;
  Calculation calculation_;
  // The messages shown before the handler the user started.
  qsizetype messagesBefore_ = 0;
  bool movedByKey_ = false;
  std::optional<std::pair<TComboBox*, QString>> edited_;
  // The wildcard row's handler running, the messages before it and the
  // warning it owes.
  struct WildcardWarning {
    std::size_t depth;
    qsizetype messagesBefore;
    QString typed, due;
  };
  std::optional<WildcardWarning> wildcardWarning_;
};

}  // namespace session_fuzz
