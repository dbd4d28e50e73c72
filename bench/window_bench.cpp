// Speed of what a user waits for: building the main window, one complete
// user event with its propagation, and the list window on its largest list.
// Runs on the offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

#include "Controls.h"
#include "Dialogs.h"
#include "List.h"
#include "UnitMainForm.h"

namespace {

// Runs the event loop until the widget has painted, so that a measure covers
// what the user sees and not only the request to show it.
class PaintWaiter : public QObject {
 public:
  explicit PaintWaiter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  void Wait() {
    painted_ = false;
    while (!painted_) QCoreApplication::processEvents(QEventLoop::AllEvents);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  QWidget* widget_;
  bool painted_ = false;
};

void ConstructMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    TMainForm form;
    benchmark::DoNotOptimize(form.EHost->Text());
  }
}
BENCHMARK(ConstructMainWindow)->Unit(benchmark::kMillisecond);

// Leaving ME1 after an edit: check, calculation, and the push into the
// subnet tab and the converters.
void LeaveAddressFieldAfterEdit(benchmark::State& state) {
  TMainForm form;
  int octet = 0;
  for (auto _ : state) {
    form.ME1->SetText(QString::number(octet++ % 223 + 1));
    form.ME1Exit();
    benchmark::DoNotOptimize(form.ENS->Text());
  }
}
BENCHMARK(LeaveAddressFieldAfterEdit)->Unit(benchmark::kMicrosecond);

// Switching a forced class on: the mask tab's push switches the subnet tab's
// button on, which re-enters the mask tab with propagation.
void SwitchForcedClassOn(benchmark::State& state) {
  TMainForm form;
  for (auto _ : state) {
    form.RBClassA->SetChecked(true);
    form.RBDefault->SetChecked(true);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(SwitchForcedClassOn)->Unit(benchmark::kMicrosecond);

ipaddr LargestAddress() {
  ipaddr address;
  address.Octet1 = 10;
  OctetsToAddress(address);
  return address;
}

ipaddr PrefixMask(int prefix) {
  ipaddr mask;
  mask.Bits = PrefixToBits(prefix);
  BitsToAddress(mask);
  return mask;
}

ipaddr Slash31() { return PrefixMask(31); }

// Resident memory of this process, in kilobytes.
long ResidentKilobytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

void ShowLargestList(benchmark::State& state) {
  TFormList list;
  PaintWaiter painted(list.LV->viewport());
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
  PaintWaiter painted(list.LV->viewport());
  list.ShowSubnetList(LargestAddress(), Slash31(), 1);
  painted.Wait();
  for (auto _ : state) {
    QTest::keyClick(list.LV, Qt::Key_End);
    painted.Wait();
    state.PauseTiming();
    QTest::keyClick(list.LV, Qt::Key_Home);
    painted.Wait();
    state.ResumeTiming();
  }
}
BENCHMARK(JumpToLastRow)->Unit(benchmark::kMillisecond);

void SelectAllRows(benchmark::State& state) {
  TFormList list;
  for (auto _ : state) {
    state.PauseTiming();
    list.ShowSubnetList(LargestAddress(), Slash31(), 1);
    state.ResumeTiming();
    list.SelectAllRows();
  }
}
BENCHMARK(SelectAllRows)->Unit(benchmark::kMillisecond);

void CopyTenThousandRows(benchmark::State& state) {
  TFormList list;
  list.ShowSubnetList(LargestAddress(), Slash31(), 1);
  list.SelectAllRows();
  for (auto _ : state) list.CopySelectedRows();
}
BENCHMARK(CopyTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InitClassTable();
  SetMessageDlgHandler([](const QString&, TMsgDlgType, TMsgDlgButtons) { return int(mrOk); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
