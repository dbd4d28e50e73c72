// The plan editor on large documents, each measure until the table has
// painted: opening 100,000 blocks, splitting a /8 into its 65,536 /24s and
// undoing it, and on a million blocks a page of scrolling and a container of
// 3,906 blocks opened and closed, with the slowest frame. The memory an
// undone split keeps for its redo is counted too. Offscreen unless another
// platform is chosen.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <string>

#include "PaintWaiter.h"
#include "address/plandoc/Operations.h"
#include "address/plandoc/Writer.h"
#include "forms/Dialogs.h"
#include "forms/Prompts.h"
#include "planeditor/BlockModel.h"
#include "planeditor/BlockView.h"
#include "planeditor/PlanEditor.h"

using namespace ventrolis;
using plandoc::Block;
using plandoc::Net;

namespace {

Net N(const char* text) { return *plandoc::ParseNet(text); }

// 10.0.0.0/8 holding `containers` blocks of /length, each holding `leaves`
// named blocks from its start, so many that the whole has that many blocks.
plandoc::Document Nested(int containers, int length, int leaves, int leafLength) {
  plandoc::Document document;
  Block root;
  root.net = N("10.0.0.0/8");
  for (int c = 0; c < containers; ++c) {
    Block container;
    container.net =
        plandoc::MakeNet(false, U128((10u << 24) | (static_cast<std::uint32_t>(c) << (32 - length))), length);
    container.name = "Site " + std::to_string(c);
    for (int l = 0; l < leaves; ++l) {
      Block leaf;
      leaf.net = plandoc::MakeNet(
          false, container.net.first + (U128(static_cast<std::uint64_t>(l)) << (32 - leafLength)), leafLength);
      leaf.name = "LAN " + std::to_string(l);
      container.children.push_back(std::move(leaf));
    }
    root.children.push_back(std::move(container));
  }
  document.roots.push_back(std::move(root));
  return document;
}

QString WriteFile(const QTemporaryDir& folder, const plandoc::Document& document, const char* name) {
  const QString path = folder.filePath(QString::fromLatin1(name));
  std::ofstream(path.toStdString(), std::ios::binary) << plandoc::WriteDocument(document);
  return path;
}

void Close(TPlanEditor* editor) {
  editor->setAttribute(Qt::WA_DeleteOnClose);
  delete editor;
  QCoreApplication::processEvents();
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// From the file chosen to the table painted: read, checked, shown.
void OpenHundredThousandBlocks(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = WriteFile(folder, Nested(1000, 18, 99, 25), "grand.vplan");
  for (auto _ : state) {
    TPlanEditor* editor = OpenPlanFile(path, nullptr);
    PaintWaiter painted(editor->View()->viewport());
    painted.Wait();
    state.PauseTiming();
    Close(editor);
    state.ResumeTiming();
  }
  state.counters["blocks"] = 100001;
}
BENCHMARK(OpenHundredThousandBlocks)->Unit(benchmark::kMillisecond);

struct SplitEditor {
  SplitEditor() {
    const auto document = plandoc::NewDocument(std::vector{N("10.0.0.0/8")});
    editor = OpenUnsavedPlan(std::get<plandoc::Change>(document).document, nullptr);
    PaintWaiter(editor->View()->viewport()).Wait();
    SetInputQueryHandler([](const QString&, const QString&, QString& value) {
      value = QStringLiteral("/24");
      return true;
    });
  }
  ~SplitEditor() {
    SetInputQueryHandler({});
    Close(editor);
  }
  void Run(const char* action) {
    PaintWaiter painted(editor->View()->viewport());
    editor->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    painted.Wait();
  }
  TPlanEditor* editor;
};

void SplitSlash8Into65536(benchmark::State& state) {
  SplitEditor split;
  for (auto _ : state) {
    split.Run("Split");
    state.PauseTiming();
    split.Run("Undo");
    state.ResumeTiming();
  }
}
BENCHMARK(SplitSlash8Into65536)->Unit(benchmark::kMillisecond);

void UndoTheSplit(benchmark::State& state) {
  SplitEditor split;
  for (auto _ : state) {
    state.PauseTiming();
    split.Run("Split");
    state.ResumeTiming();
    split.Run("Undo");
  }
}
BENCHMARK(UndoTheSplit)->Unit(benchmark::kMillisecond);

// What a split costs in memory: the heap its 65,536 blocks and rows take
// (the patch kept for its undo holds no block: the block had no children),
// then what the undone split keeps for its redo (its blocks, moved into the
// patch, and no rows).
void MemoryOfASplitStep(benchmark::State& state) {
  std::int64_t split = 0, undone = 0;
  for (auto _ : state) {
    SplitEditor editor;
    const auto before = static_cast<std::int64_t>(HeapInUse());
    editor.Run("Split");
    split = static_cast<std::int64_t>(HeapInUse()) - before;
    editor.Run("Undo");
    undone = static_cast<std::int64_t>(HeapInUse()) - before;
  }
  state.counters["split_heap_bytes"] = static_cast<double>(split);
  state.counters["blocks_bytes"] = static_cast<double>(sizeof(Block) * plandoc::MaxSplitBlocks);
  state.counters["undone_heap_bytes"] = static_cast<double>(undone);
}
BENCHMARK(MemoryOfASplitStep)->Unit(benchmark::kMillisecond)->Iterations(1);

struct MillionEditor {
  MillionEditor() {
    editor = OpenUnsavedPlan(Nested(256, 16, 3906, 28), nullptr);
    editor->resize(1200, 800);
    PaintWaiter(editor->View()->viewport()).Wait();
  }
  ~MillionEditor() { Close(editor); }
  TPlanEditor* editor;
};

// The slowest frame of the iterations, beside benchmark's mean.
struct SlowestFrame {
  double milliseconds = 0;
  template <class F>
  void Time(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    milliseconds = std::max(
        milliseconds, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
};

void ScrollAPageOfAMillionBlocks(benchmark::State& state) {
  MillionEditor million;
  TBlockView* view = million.editor->View();
  view->expand(million.editor->Model()->IndexOf(N("10.0.0.0/16")));
  view->expand(million.editor->Model()->IndexOf(N("10.1.0.0/16")));
  QScrollBar* bar = view->verticalScrollBar();
  SlowestFrame slowest;
  for (auto _ : state) {
    slowest.Time([&] {
      PaintWaiter painted(view->viewport());
      bar->setValue(bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
      painted.Wait();
    });
  }
  state.counters["slowest_frame_ms"] = slowest.milliseconds;
  state.counters["rows_laid_out"] = bar->maximum();
}
BENCHMARK(ScrollAPageOfAMillionBlocks)->Unit(benchmark::kMillisecond);

void ExpandAndCollapseInAMillionBlocks(benchmark::State& state) {
  MillionEditor million;
  TBlockView* view = million.editor->View();
  const QModelIndex site = million.editor->Model()->IndexOf(N("10.7.0.0/16"));
  SlowestFrame slowest;
  for (auto _ : state) {
    for (const bool open : {true, false}) {
      slowest.Time([&] {
        PaintWaiter painted(view->viewport());
        view->setExpanded(site, open);
        painted.Wait();
      });
    }
  }
  state.counters["slowest_frame_ms"] = slowest.milliseconds;
}
BENCHMARK(ExpandAndCollapseInAMillionBlocks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  SetMessageDlgHandler([](const QString&, TMsgDlgType, TMsgDlgButtons) { return int(mrNo); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
