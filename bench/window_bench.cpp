// Speed of what a user waits for: building the main window, one complete
// user event with its propagation, the list window on its largest list, and
// the export of that list beside the command-line peers. Runs on the
// offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PaintWaiter.h"
#include "WindowViews.h"
#include "address/plan/Plan.h"
#include "address/rows/ExportSize.h"
#include "address/rows/SubnetRows.h"
#include "address/value/Ip6.h"
#include "aggregatewindow/AggregateWindow.h"
#include "forms/Controls.h"
#include "forms/Dialogs.h"
#include "forms/Prompts.h"
#include "listwindow/List.h"
#include "listwindow/ListExport.h"
#include "listwindow/ListRows.h"
#include "mainwindow/MainForm.h"
#include "resultwindow/ResultWindow.h"
#include "trainingwindow/TrainingWindow.h"

using namespace ventrolis;

extern char** environ;

namespace {

void ConstructMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    TMainForm form;
    form.FinishStartup();
    benchmark::DoNotOptimize(FindControl<TEdit>(form, "EHost")->Text());
  }
}
BENCHMARK(ConstructMainWindow)->Unit(benchmark::kMillisecond);

// Leaving ME1 after an edit: check, calculation, and the push into the
// subnet tab and the converters.
void LeaveAddressFieldAfterEdit(benchmark::State& state) {
  TMainForm form;
  form.FinishStartup();
  const MainView view(form);
  int octet = 0;
  for (auto _ : state) {
    view.ME1->SetText(QString::number(octet++ % 223 + 1));
    view.ME1->OnExit();
    benchmark::DoNotOptimize(view.ENS->Text());
  }
}
BENCHMARK(LeaveAddressFieldAfterEdit)->Unit(benchmark::kMicrosecond);

// Switching a forced class on: the mask tab's push switches the subnet tab's
// button on, which re-enters the mask tab with propagation.
void SwitchForcedClassOn(benchmark::State& state) {
  TMainForm form;
  form.FinishStartup();
  const MainView view(form);
  for (auto _ : state) {
    view.RBClassA->SetChecked(true);
    view.RBDefault->SetChecked(true);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(SwitchForcedClassOn)->Unit(benchmark::kMicrosecond);

Address LargestAddress() { return Address(10, 0, 0, 0); }

Address PrefixMask(int prefix) { return Address(MaskOfLength(prefix)); }

Address Slash31() { return PrefixMask(31); }

// Resident memory of this process, in kilobytes.
long ResidentKilobytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

void ShowLargestList(benchmark::State& state) {
  TFormList list;
  const ListWindowView view(list);
  PaintWaiter painted(view.LV->viewport());
  // The same window showing a one-row list is the baseline for memory.
  list.ShowSubnetList(LargestAddress(), PrefixMask(8), 1);
  painted.Wait();
  const long baseline = ResidentKilobytes();
  for (auto _ : state) {
    list.ShowSubnetList(LargestAddress(), Slash31(), 1);
    painted.Wait();
    state.PauseTiming();
    list.hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - baseline);
}
BENCHMARK(ShowLargestList)->Unit(benchmark::kMillisecond);

void JumpToLastRow(benchmark::State& state) {
  TFormList list;
  const ListWindowView view(list);
  PaintWaiter painted(view.LV->viewport());
  list.ShowSubnetList(LargestAddress(), Slash31(), 1);
  painted.Wait();
  for (auto _ : state) {
    QTest::keyClick(view.LV, Qt::Key_End);
    painted.Wait();
    state.PauseTiming();
    QTest::keyClick(view.LV, Qt::Key_Home);
    painted.Wait();
    state.ResumeTiming();
  }
}
BENCHMARK(JumpToLastRow)->Unit(benchmark::kMillisecond);

// Selecting rows already selected costs the same: the selection is one range.
void SelectAllRows(benchmark::State& state) {
  TFormList list;
  list.ShowSubnetList(LargestAddress(), Slash31(), 1);
  for (auto _ : state) list.SelectAllRows();
}
BENCHMARK(SelectAllRows)->Unit(benchmark::kMillisecond);

// Wherever the selected rows stand: the first 10,000 (select-all), 10,000
// far down the list, and the whole list selected (the first 10,000 copied).
void CopyTenThousandRows(benchmark::State& state) {
  TFormList list;
  const ListWindowView view(list);
  list.ShowSubnetList(LargestAddress(), Slash31(), 1);
  switch (state.range(0)) {
    case 0:
      list.SelectAllRows();
      break;
    case 1:
      view.LV->SelectRange(6000000, 6009999);
      break;
    default:
      view.LV->SelectRange(0, view.LV->RowCount() - 1);
  }
  for (auto _ : state) list.CopySelectedRows();
}
BENCHMARK(CopyTenThousandRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// IPv6 lists: 8 rows (2001:db8::/61), a /32 in /64s (2^32 rows), ::/1 in
// /64s (2^63 rows), and 32 rows (2001:db8::/59), which fill the window's page
// as the long lists do: shown until painted. The rows shown are painted; the
// count adds nothing.
Prefix6 BenchNetwork6(const char* text) { return *ParsePrefix6(text); }

void ShowPrefixList(benchmark::State& state) {
  const char* networks[] = {"2001:db8::/61", "2001:db8::/32", "::/1", "2001:db8::/59"};
  const Prefix6 network = BenchNetwork6(networks[state.range(0)]);
  TFormList list;
  const ListWindowView view(list);
  PaintWaiter painted(view.LV->viewport());
  list.ShowPrefixList(network, 64);
  painted.Wait();
  for (auto _ : state) {
    list.ShowPrefixList(network, 64);
    painted.Wait();
    state.PauseTiming();
    list.hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(view.LV->RowCount());
}
BENCHMARK(ShowPrefixList)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void JumpToLastRowOf2To63(benchmark::State& state) {
  TFormList list;
  const ListWindowView view(list);
  PaintWaiter painted(view.LV->viewport());
  list.ShowPrefixList(BenchNetwork6("::/1"), 64);
  painted.Wait();
  for (auto _ : state) {
    QTest::keyClick(view.LV, Qt::Key_End, Qt::ControlModifier);
    painted.Wait();
    state.PauseTiming();
    QTest::keyClick(view.LV, Qt::Key_Home, Qt::ControlModifier);
    painted.Wait();
    state.ResumeTiming();
  }
}
BENCHMARK(JumpToLastRowOf2To63)->Unit(benchmark::kMillisecond);

// Ctrl+F's work once the address is typed, in turn far apart in ::/1's 2^63
// rows, until the found row is painted.
void FindAddressIn2To63(benchmark::State& state) {
  TFormList list;
  const ListWindowView view(list);
  PaintWaiter painted(view.LV->viewport());
  list.ShowPrefixList(BenchNetwork6("::/1"), 64);
  painted.Wait();
  const QStringList addresses{"7fff:ffff:ffff:ffff::1", "1234:5678:9abc:def0::", "::1", "4000::/3"};
  int next = 0;
  SetInputQueryHandler([&](const QString&, const QString&, QString& value) {
    value = addresses[next++ % addresses.size()];
    return true;
  });
  for (auto _ : state) {
    list.FindAddress();
    painted.Wait();
  }
  SetInputQueryHandler({});
}
BENCHMARK(FindAddressIn2To63)->Unit(benchmark::kMillisecond);

// One row's four texts, rows taken in turn over the largest list.
void SubnetRowsRow(benchmark::State& state) {
  const SubnetRows rows(10u << 24, 8, 31);
  std::uint64_t i = 0;
  for (auto _ : state) {
    const SubnetRowTexts texts = rows.Row(i);
    benchmark::DoNotOptimize(texts);
    i = (i + 1) & (rows.Count() - 1);
  }
}
BENCHMARK(SubnetRowsRow)->Unit(benchmark::kNanosecond);

// The export as the window runs it: the windows answer between chunks, and
// the resident memory is sampled there.
struct ExportRun {
  double seconds = 0;
  long rssGrowthKilobytes = 0;
};

ExportRun ExportLargestList(const QString& path) {
  const long baseline = ResidentKilobytes();
  long peak = baseline;
  const auto start = std::chrono::steady_clock::now();
  const TExportResult result =
      ExportRows(TSubnetListRows(SubnetRows(10u << 24, 8, 31), {}), TExportFormat::Csv, path, [&peak](std::uint64_t) {
        QCoreApplication::processEvents();
        peak = std::max(peak, ResidentKilobytes());
        return true;
      });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.outcome != TExportOutcome::Written) return {-1, 0};
  return {seconds, peak - baseline};
}

// Seconds that "command > path" takes through the shell; negative on failure.
double RunPeer(const std::string& command, const QString& path) {
  const std::string line = command + " > '" + path.toStdString() + "'";
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(line.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The window ends its lines with CR LF, the command line with LF.
bool SameRows(const QString& window, const QString& cli) {
  std::ifstream a(window.toStdString()), b(cli.toStdString());
  std::string x, y;
  while (std::getline(a, x)) {
    if (!std::getline(b, y) || !x.ends_with('\r')) return false;
    x.pop_back();
    if (x != y) return false;
  }
  return !std::getline(b, y);
}

// 8,388,608 rows to CSV on the local disk (a folder in the working
// directory, not a RAM disk), and in the same rounds the command line and the
// peers writing the same split to a file; the ratios are of the medians.
void ExportLargestListSideBySide(benchmark::State& state) {
  QTemporaryDir folder(QDir::current().filePath(QStringLiteral("export-bench-XXXXXX")));
  const QString ours = folder.filePath(QStringLiteral("ventrolis.csv"));
  const QString peerFile = folder.filePath(QStringLiteral("peer.txt"));
  const QString cliFile = folder.filePath(QStringLiteral("cli.csv"));
  const std::string cli = std::string(VENTROLIS_CLI) + " --liste 10.0.0.0/8 31";
  const std::array<std::string, 2> peers{"sipcalc -s 31 10.0.0.0/8", "ipcalc-ng -S 31 10.0.0.0/8"};
  std::vector<double> ourTimes, cliTimes;
  std::array<std::vector<double>, 2> peerTimes;
  long rssGrowth = 0;
  for (auto _ : state) {
    const ExportRun run = ExportLargestList(ours);
    if (run.seconds < 0) return state.SkipWithError("the export failed");
    ourTimes.push_back(run.seconds);
    rssGrowth = std::max(rssGrowth, run.rssGrowthKilobytes);
    const double cliSeconds = RunPeer(cli, cliFile);
    if (cliSeconds < 0) return state.SkipWithError("the command line failed");
    cliTimes.push_back(cliSeconds);
    double round = run.seconds + cliSeconds;
    for (std::size_t p = 0; p < peers.size(); ++p) {
      const double seconds = RunPeer(peers[p], peerFile);
      if (seconds < 0) return state.SkipWithError("sipcalc and ipcalc-ng are needed (make bench installs them)");
      peerTimes[p].push_back(seconds);
      round += seconds;
    }
    state.SetIterationTime(round);
  }
  if (!SameRows(ours, cliFile)) return state.SkipWithError("the command line and the window wrote different files");
  const double ourMedian = Median(ourTimes);
  state.counters["ventrolis_ms"] = ourMedian * 1000.0;
  state.counters["cli_ms"] = Median(cliTimes) * 1000.0;
  state.counters["cli_vs_window"] = Median(cliTimes) / ourMedian;
  state.counters["sipcalc_ms"] = Median(peerTimes[0]) * 1000.0;
  state.counters["ipcalc_ng_ms"] = Median(peerTimes[1]) * 1000.0;
  state.counters["sipcalc_vs_ventrolis"] = Median(peerTimes[0]) / ourMedian;
  state.counters["ipcalc_ng_vs_ventrolis"] = Median(peerTimes[1]) / ourMedian;
  state.counters["rss_growth_kB"] = static_cast<double>(rssGrowth);
}
BENCHMARK(ExportLargestListSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// A plan of 100,000 needs in 10.0.0.0/8, from its table to the window painted:
// the view draws from the plan and stores no row texts.
void OpenPlanWindow(benchmark::State& state) {
  std::vector<Need> needs(100000, Need{{}, 2});
  const auto plan = std::get<PlanLayout>(Plan(*ParsePrefix("10.0.0.0/8"), needs));
  TResultWindow window(QStringLiteral("PlanWindow"), QStringLiteral("Exporter"), QStringLiteral("Exporter"));
  PaintWaiter painted(window.View()->viewport());
  for (auto _ : state) {
    window.ShowTable(QStringLiteral("Plan"), std::make_shared<const TPlanTable>(plan), QString(), QString());
    painted.Wait();
    state.PauseTiming();
    window.hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenPlanWindow)->Unit(benchmark::kMillisecond);

// One million random prefixes /16 to /24 (fixed seed) in the aggregation
// window's box; timed from the click on « Résumer » to the summary painted.
void SummarizeMillionThroughWindow(benchmark::State& state) {
  std::mt19937 random(20261216);
  std::string text;
  for (int i = 0; i < 1000000; ++i) {
    const int length = 16 + static_cast<int>(random() % 9);
    text += ToString(Prefix::Make(Address(static_cast<std::uint32_t>(random())), length)->Masked()) + '\n';
  }
  TAggregateWindow window;
  window.findChild<QPlainTextEdit*>(QStringLiteral("MemoEntries"))->setPlainText(QString::fromStdString(text));
  window.ShowWindow();
  if (!QTest::qWaitForWindowExposed(&window)) return state.SkipWithError("the aggregation window did not show");
  auto* summarize = window.findChild<QPushButton*>(QStringLiteral("BSummarize"));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(summarize, Qt::LeftButton);
    while (!window.SummaryWindow() || !window.SummaryWindow()->isVisible())
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    PaintWaiter(window.SummaryWindow()->View()->viewport()).Wait();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["blocks"] = static_cast<double>(window.SummaryWindow()->View()->RowCount());
    window.SummaryWindow()->hide();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(SummarizeMillionThroughWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The file's size an export computes on the window's thread before it starts:
// by arithmetic for the lists (the largest IPv4 list; IPv6 lists of 2^24 and
// 2^63 rows), row by row for a summary of one million blocks.
void SizeBeforeExport(benchmark::State& state) {
  const TSubnetListRows list(SubnetRows(10u << 24, 8, 31), QString());
  const PrefixRows<Address6> ipv6(*ParsePrefix6(state.range(0) == 1 ? "2001:db8::/40" : "::/1"), 64);
  std::mt19937 random(20270103);
  std::vector<Prefix> blocks;
  if (state.range(0) == 3)
    for (int i = 0; i < 1000000; ++i)
      blocks.push_back(Prefix::Make(Address(static_cast<std::uint32_t>(random())), 24)->Masked());
  const TSummaryTable summary(std::move(blocks));
  for (auto _ : state) {
    const FileSize size = state.range(0) == 0   ? ExportSize(list, TExportFormat::Csv)
                          : state.range(0) == 3 ? CsvSize(summary, TExportFormat::Csv)
                                                : ListCsvSize(ipv6, LineEnd::CrLf);
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(SizeBeforeExport)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A new exercise shown in the training window, timed from « Exercice
// suivant » to the window painted, for a series of every kind (argument 0)
// and of plans alone, up to forty fields each (1): one frame is 16 ms.
void NextTrainingExercise(benchmark::State& state) {
  TTrainingWindow window;
  if (state.range(0) == 1) {
    auto* kinds = window.findChild<QListWidget*>(QStringLiteral("ListKinds"));
    for (int i = 0; i < kinds->count(); ++i)
      kinds->item(i)->setCheckState(kinds->item(i)->data(Qt::UserRole) == QStringLiteral("vlsm") ? Qt::Checked
                                                                                                 : Qt::Unchecked);
  }
  window.findChild<QLineEdit*>(QStringLiteral("EditSeed"))->setText(QStringLiteral("4821"));
  window.findChild<QComboBox*>(QStringLiteral("ComboLevel"))->setCurrentIndex(2);
  window.findChild<QSpinBox*>(QStringLiteral("SpinCount"))->setValue(training::MaxExercises);
  window.ShowWindow();
  PaintWaiter painted(&window);
  painted.Wait();
  for (auto _ : state) {
    if (window.Current() + 1 == window.Series().size()) {
      state.PauseTiming();
      window.NewSeries();
      painted.Wait();
      state.ResumeTiming();
    }
    window.NextExercise();
    painted.Wait();
  }
}
BENCHMARK(NextTrainingExercise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  SetMessageDlgHandler([](const QString&, TMsgDlgType, TMsgDlgButtons) { return int(mrOk); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
