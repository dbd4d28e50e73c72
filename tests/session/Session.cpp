/*
 * Plays a list of actions on freshly opened windows, checks after each one and stops at the first
 * broken rule. The shrinker replays shorter lists through the same session, so each trial starts
 * from new windows and reset checks.
 */
#include "Session.h"

#include <QElapsedTimer>

namespace session_fuzz {

QString Describe(const Failure& failure, const std::vector<Action>& actions) {
  if (!failure.actionIndex) return "at start: " + failure.message;
  const std::size_t i = *failure.actionIndex;
  return QStringLiteral("action %1 %2: %3").arg(i).arg(Describe(actions[i]), failure.message);
}

SessionResult Session::Run(const std::vector<Action>& actions) {
  fx_.Open();
  checks_.Reset();
  watch_.Install();
  checks_.CheckAtStart();
  if (!checks_.Failure().isEmpty()) return {Failure{std::nullopt, checks_.Failure()}, checks_.checked};
  for (std::size_t i = 0; i < actions.size(); ++i) {
    user_.Perform(actions[i]);
    checks_.CheckAfterAction(actions[i]);
    if (!checks_.Failure().isEmpty()) return {Failure{i, checks_.Failure()}, checks_.checked};
  }
  return {std::nullopt, checks_.checked};
}

// Eight actions are tried in chunks of 4, 2, then 1. A candidate is kept on any failure, even with
// another message than the first. After a removal `start` stays, since the next actions have slid
// into its place. A list of one is returned without a run.
std::vector<Action> Shrink(Session& session, std::vector<Action> actions, int budget, int seconds) {
  QElapsedTimer clock;
  clock.start();
  const auto more = [&] { return budget > 0 && clock.elapsed() < seconds * 1000LL; };
  for (std::size_t chunk = actions.size() / 2; chunk >= 1 && more(); chunk /= 2) {
    for (std::size_t start = 0; start + chunk <= actions.size() && more();) {
      std::vector<Action> candidate = actions;
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                      candidate.begin() + static_cast<std::ptrdiff_t>(start + chunk));
      --budget;
      if (session.Run(candidate).failure)
        actions = std::move(candidate);
      else
        start += chunk;
    }
  }
  return actions;
}

}  // namespace session_fuzz
