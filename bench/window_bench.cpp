// Speed of what a user waits for: building the main window, one complete
// user event with its propagation, and the list window on its largest list.
// Runs on the offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "Controls.h"
#include "Dialogs.h"
#include "List.h"
#include "UnitMainForm.h"

namespace {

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

ipaddr Slash31() {
  ipaddr mask;
  mask.Bits = PrefixToBits(31);
  BitsToAddress(mask);
  return mask;
}

void ShowLargestList(benchmark::State& state) {
  TFormList list;
  for (auto _ : state) {
    list.ShowSubnetList(LargestAddress(), Slash31(), 1);
    list.LV->viewport()->repaint();
    state.PauseTiming();
    list.hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(ShowLargestList)->Unit(benchmark::kMillisecond);

void JumpToLastRow(benchmark::State& state) {
  TFormList list;
  list.ShowSubnetList(LargestAddress(), Slash31(), 1);
  for (auto _ : state) {
    QTest::keyClick(list.LV, Qt::Key_End);
    list.LV->viewport()->repaint();
    state.PauseTiming();
    QTest::keyClick(list.LV, Qt::Key_Home);
    list.LV->viewport()->repaint();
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
  InstallFontSubstitutes();
  InitClassTable();
  SetMessageDlgHandler([](const QString&, TMsgDlgType, TMsgDlgButtons) { return int(mrOk); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
