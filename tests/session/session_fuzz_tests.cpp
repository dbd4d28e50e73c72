// Random user sessions over every input of every tab and the list window.
//
// The session watches the window's handlers run and, each time a handler
// started by the user returns, checks every tab against a model that computes
// the tab from that tab's own inputs with 32-bit integers, never from the
// program's results or routines. When the handler ended in a successful
// calculation with propagation, it also checks that every push reached its
// target: the other tabs describe the same address, mask, class choice and
// counts, and the kept results for the list are those shown. A failing
// session is shrunk to a short replay.
//
// VENTROLIS_FUZZ_ACTIONS and VENTROLIS_FUZZ_SEED make a long run (CI runs one
// under AddressSanitizer); without them a few fixed seeds run.
// VENTROLIS_FUZZ_SHRINK sets how many runs the shrinking may take (0: none).
#include <QRandomGenerator>
#include <QTest>
#include <set>

#include "Session.h"

using namespace session_fuzz;

namespace {

// The offscreen platform notes each raise() of the list window it cannot do;
// thousands of such lines would bury the report.
QtMessageHandler previousHandler = nullptr;

void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  previousHandler(type, context, message);
}

QStringList Steps(const std::vector<Action>& actions) {
  QStringList steps;
  for (const Action& a : actions) steps << Describe(a);
  return steps;
}

// The actions until the failing one; none when the windows were wrong before
// the first.
std::vector<Action> UntilFailure(const std::vector<Action>& actions, const Failure& failure) {
  const std::size_t count = failure.actionIndex ? *failure.actionIndex + 1 : 0;
  return {actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace

class SessionFuzzTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { previousHandler = qInstallMessageHandler(QuietPlatformNotes); }
  void randomSessionsKeepEveryTabConsistent_data();
  void randomSessionsKeepEveryTabConsistent();
  void sameSeedReplaysTheSameSession();
  void sessionsOnceFoundWrongPass();

 private:
  WindowFixture fixture;
};

void SessionFuzzTest::randomSessionsKeepEveryTabConsistent_data() {
  QTest::addColumn<quint32>("seed");
  QTest::addColumn<int>("actions");
  const int longRun = qEnvironmentVariableIntValue("VENTROLIS_FUZZ_ACTIONS");
  if (longRun > 0) {
    const quint32 seed = qEnvironmentVariableIsSet("VENTROLIS_FUZZ_SEED")
                             ? qEnvironmentVariable("VENTROLIS_FUZZ_SEED").toUInt()
                             : QRandomGenerator::system()->generate();
    qInfo("session fuzz: seed %u, %d actions", seed, longRun);
    QTest::newRow("long run") << seed << longRun;
    return;
  }
  for (quint32 seed : {1u, 2u, 3u, 4u}) QTest::newRow(qPrintable(QString::number(seed))) << seed << 400;
}

void SessionFuzzTest::randomSessionsKeepEveryTabConsistent() {
  QFETCH(quint32, seed);
  QFETCH(int, actions);
  Session session(fixture);
  const std::vector<Action> generated = Generate(seed, actions);
  const SessionResult result = session.Run(generated);
  const Checked& c = result.checked;
  qInfo(
      "seed %u: %d actions; results checked: mask %d, subnet %d, address notations %d, mask notations %d, "
      "pushes %d, list %d, copies %d, finds %d, plans %d (IPv6 %d), IPv6 results %d, IPv6 refusals %d, "
      "exercises marked %d",
      seed, actions, c.maskResults, c.subnetResults, c.addresses, c.masks, c.pushes, c.lists, c.copies, c.finds,
      c.plans, c.plans6, c.ipv6Results, c.ipv6Refusals, c.trainings);
  if (!result.failure) return;
  std::vector<Action> replay = UntilFailure(generated, *result.failure);
  const int shrinkBudget =
      qEnvironmentVariableIsSet("VENTROLIS_FUZZ_SHRINK") ? qEnvironmentVariableIntValue("VENTROLIS_FUZZ_SHRINK") : 300;
  if (shrinkBudget > 0) replay = Shrink(session, replay, shrinkBudget, 120);
  QFAIL(qPrintable(QStringLiteral("seed %1: %2\nshortest replay (%3 actions):\n  %4")
                       .arg(seed)
                       .arg(Describe(*result.failure, generated))
                       .arg(replay.size())
                       .arg(Steps(replay).join("\n  "))));
}

// A failure replays only if a seed gives the same session each time: the
// same actions, and the same checks of them down to the list rows read.
void SessionFuzzTest::sameSeedReplaysTheSameSession() {
  const quint32 seed = 5;
  const std::vector<Action> actions = Generate(seed, 300);
  QCOMPARE(Steps(Generate(seed, 300)), Steps(actions));
  Session session(fixture);
  const SessionResult first = session.Run(actions);
  const SessionResult second = session.Run(actions);
  const std::vector<std::uint32_t>& rows = first.checked.listRows;
  // Rows read all over the lists: a draw the runs could disagree on.
  QVERIFY2(std::set(rows.begin(), rows.end()).size() >= 10,
           qPrintable(QStringLiteral("only %1 list checks").arg(rows.size())));
  QVERIFY(first.failure == second.failure);
  QVERIFY2(first.checked == second.checked, "the second run checked other results or read other list rows");
}

// Shrunk replays of long runs that failed, kept so that the fault, in the
// program or in the checks, stays mended.
void SessionFuzzTest::sessionsOnceFoundWrongPass() {
  const struct {
    const char* what;
    std::vector<Action> actions;
  } sessions[] = {
      {"a hidden convert button's warning moves the focus out of a prefix the user typed, which converts",
       {{Kind::Mask, 6, "0", 0, 0},
        {Kind::Paste, 0, QStringLiteral("7€1034010191"), 0, 0},
        {Kind::Hidden, 5, "", 0, 0}}},
      {"a full stop typed in the wildcard row, back there after a warning, moves on within the row",
       {{Kind::Mask, 6, "5", 2, 0}, {Kind::Paste, 0, "6", 0, 0}, {Kind::Address, 2, "0.0.0.0", 0, 0}}},
      {"the hosts of a supernet /1 (a never-visible button calculates it unchecked) wrap the mask calculator's sum",
       {{Kind::Radio, 4, "", 0, 0},
        {Kind::Mask, 2, "127.255.255.255", 2, 0},
        {Kind::Mask, 4, "1", 1, 0},
        {Kind::Hidden, 1, "", 0, 0}}},
      {"the wildcard row's warning as the plan tab shows is not the plan's",
       {{Kind::Mask, 2, "0.0.5.15", 0, 0}, {Kind::Plan, 4, "x = 6\nLAN 30", 1, 0}}},
      {"a wildcard only passed through, shown for a /32 that a never-visible button converts unchecked, warns nothing",
       {{Kind::Mask, 6, "32", 2, 0}, {Kind::Hidden, 6, "", 0, 0}, {Kind::BackspaceMove, 12, "", 0, 0}}},
  };
  Session session(fixture);
  for (const auto& [what, actions] : sessions) {
    const SessionResult result = session.Run(actions);
    QVERIFY2(!result.failure, qPrintable(QStringLiteral("%1: %2").arg(what, Describe(*result.failure, actions))));
  }
}

QTEST_MAIN(SessionFuzzTest)
#include "session_fuzz_tests.moc"
