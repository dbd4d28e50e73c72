// A random user session over the main window and the list window, checked
// against the model after each handler the user started and after each
// action; a failing session shrinks to a short replay.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "Actions.h"
#include "Checks.h"
#include "HandlerWatch.h"
#include "User.h"
#include "WindowFixture.h"

namespace session_fuzz {

// The first broken rule and the action that broke it (none: the windows were
// wrong before the first action).
struct Failure {
  std::optional<std::size_t> actionIndex;
  QString message;
  bool operator==(const Failure&) const = default;
};

struct SessionResult {
  std::optional<Failure> failure;
  Checked checked;
};

// "action 12 {Type ...}: what broke", or "at start: what broke".
QString Describe(const Failure& failure, const std::vector<Action>& actions);

class Session {
 public:
  explicit Session(WindowFixture& fixture)
      : fx_(fixture), checks_(fixture), watch_(fixture, checks_), user_(fixture, checks_) {}

  // Opens fresh windows and plays the actions until the first broken rule.
  SessionResult Run(const std::vector<Action>& actions);

 private:
  WindowFixture& fx_;
  Checks checks_;
  HandlerWatch watch_;
  User user_;
};

// Removes ever smaller chunks while the session still fails, within a number
// of runs and a time: a long session under the sanitizers replays slowly.
std::vector<Action> Shrink(Session& session, std::vector<Action> actions, int budget, int seconds);

}  // namespace session_fuzz
