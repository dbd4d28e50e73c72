// The plan document's speed and size: opening and checking 100,000 and
// 1,000,000 blocks beside Python's json.load of the same file, the peak memory
// of `ventrolis --verifier` on them, saving 1,000,000 blocks, and `--allouer`
// of 1,000 needs into a document of 100,000 blocks, end to end. The JSON
// parsers alone (nlohmann's SAX, which the reader uses, and simdjson's) are
// timed side by side on the same text.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <simdjson.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "address/plandoc/Operations.h"
#include "address/plandoc/Reader.h"
#include "address/plandoc/Writer.h"
#include "cli/FileWrite.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace ventrolis;
using namespace ventrolis::plandoc;

fs::path WorkFolder() {
  static const fs::path folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    fs::path path = fs::path(tmp != nullptr ? tmp : "/tmp") / ("ventrolis-plandoc-bench-" + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

struct Run {
  double seconds = -1;  // negative: failed
  double peakMegabytes = 0;
  std::string out;
};

// Starts argv, its standard output into a file read back, and measures its
// time and its own peak resident memory (wait4's, the child alone).
Run Spawn(const std::vector<std::string>& argv) {
  const std::string outPath = WorkFolder() / "out.txt";
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::ifstream in(outPath);
  std::stringstream text;
  text << in.rdbuf();
  return {seconds, static_cast<double>(usage.ru_maxrss) / 1024, text.str()};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Roots of 10.0.0.0/16 onwards, each with 256 /24s named, with a gateway
// and a DHCP range, the first 4094 with a VLAN of their own.
Document Generated(std::size_t blocks) {
  Document document;
  document.title = "Banc d'essai";
  std::size_t made = 0;
  for (std::uint32_t root = 0; made < blocks; ++root) {
    Block block;
    block.net = Net{false, U128((0x0A000000u) + (root << 16)), 16};
    block.name = "Site ";
    block.name += std::to_string(root);
    ++made;
    for (std::uint32_t i = 0; i < 256 && made < blocks; ++i, ++made) {
      Block child;
      const std::uint32_t first = static_cast<std::uint32_t>(block.net.first.Low()) + (i << 8);
      child.net = Net{false, U128(first), 24};
      child.name = "LAN ";
      child.name += std::to_string(made);
      if (made <= 4094) child.vlan = static_cast<int>(made);
      child.gateway = U128(first + 1);
      child.dhcp.push_back({U128(first + 100), U128(first + 199)});
      block.children.push_back(std::move(child));
    }
    document.roots.push_back(std::move(block));
  }
  return document;
}

const fs::path& DocumentFile(std::size_t blocks) {
  static std::map<std::size_t, fs::path> files;
  auto& path = files[blocks];
  if (path.empty()) {
    path = WorkFolder() / ("plan-" + std::to_string(blocks));
    path += ".vplan";
    std::ofstream(path) << WriteDocument(Generated(blocks));
  }
  return path;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Python's json.load of the file, timed inside Python: its start is not the
// parser's work.
double PythonLoadSeconds(const fs::path& path) {
  const Run run = Spawn({"python3", "-c",
                         "import json, sys, time\n"
                         "start = time.perf_counter()\n"
                         "with open(sys.argv[1], encoding='utf-8') as f: json.load(f)\n"
                         "print(time.perf_counter() - start)",
                         path.string()});
  return run.seconds < 0 ? -1 : std::stod(run.out);
}

// Reading the file and checking it whole, in this process, beside Python.
void OpenAndCheck(benchmark::State& state) {
  const auto blocks = static_cast<std::size_t>(state.range(0));
  const fs::path& path = DocumentFile(blocks);
  std::vector<double> ours, python;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto bytes = cli::ReadWholeFile(path, MaxFileBytes);
    const ReadOutcome outcome = ReadDocument(std::get<std::string>(bytes));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.document) state.SkipWithError("the generated document has a fault");
    state.SetIterationTime(seconds);
    ours.push_back(seconds);
    python.push_back(PythonLoadSeconds(path));
  }
  state.counters["ventrolis_ms"] = Median(ours) * 1e3;
  state.counters["python_json_load_ms"] = Median(python) * 1e3;
  state.counters["python_over_ventrolis"] = Median(python) / Median(ours);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
  const Run check = Spawn({VENTROLIS_CLI, "--verifier", path.string()});
  state.counters["verifier_ms"] = check.seconds * 1e3;
  state.counters["verifier_peak_MB"] = check.peakMegabytes;
}
BENCHMARK(OpenAndCheck)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The parsers alone on the same text: what choosing one of them decides.
void ParsersAlone(benchmark::State& state) {
  const std::string text = FileText(DocumentFile(static_cast<std::size_t>(state.range(0))));
  const simdjson::padded_string padded(text);
  simdjson::dom::parser simd;
  std::vector<double> nlohmannTimes, simdTimes;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    nlohmann::detail::json_sax_acceptor<nlohmann::json> acceptor;
    const bool accepted = nlohmann::json::sax_parse(text, &acceptor);
    const double nlohmannSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    const bool parsed = simd.parse(padded).error() == simdjson::SUCCESS;
    const double simdSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!accepted || !parsed) state.SkipWithError("a parser refused the text");
    state.SetIterationTime(nlohmannSeconds);
    nlohmannTimes.push_back(nlohmannSeconds);
    simdTimes.push_back(simdSeconds);
  }
  state.counters["nlohmann_sax_ms"] = Median(nlohmannTimes) * 1e3;
  state.counters["simdjson_dom_ms"] = Median(simdTimes) * 1e3;
  state.counters["nlohmann_over_simdjson"] = Median(nlohmannTimes) / Median(simdTimes);
}
BENCHMARK(ParsersAlone)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Writing 1,000,000 blocks to their file, through the temporary file.
void Save(benchmark::State& state) {
  const auto bytes = cli::ReadWholeFile(DocumentFile(1000000), MaxFileBytes);
  const Document document = *ReadDocument(std::get<std::string>(bytes)).document;
  const std::string path = WorkFolder() / "saved.vplan";
  std::ofstream(path) << "";
  for (auto _ : state) {
    const int error = cli::WriteWholeFile(path, WriteDocument(document), cli::WriteMode::Replace);
    if (error != 0) state.SkipWithError("the save failed");
  }
  state.counters["same_bytes"] = FileText(path) == std::get<std::string>(bytes) ? 1 : 0;
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(5);

// A root of 10.0.0.0/7 with 99,999 /25s, each the first half of a /24: the
// free space is 99,999 /25s and the rest of the /7.
const fs::path& FragmentedFile() {
  static const fs::path path = [] {
    Document document;
    Block root;
    root.net = Net{false, U128(0x0A000000u), 7};
    for (std::uint32_t i = 0; i < 99999; ++i) {
      Block child;
      child.net = Net{false, U128(0x0A000000u + (i << 8)), 25};
      root.children.push_back(std::move(child));
    }
    document.roots.push_back(std::move(root));
    const fs::path file = WorkFolder() / "fragmented.vplan";
    std::ofstream(file) << WriteDocument(document);
    return file;
  }();
  return path;
}

// `ventrolis --allouer` of 1,000 needs of 10 to 100 hosts, the file read,
// checked, changed and saved; a fresh copy each run, untimed.
void AllocateThousandNeeds(benchmark::State& state) {
  const fs::path copy = WorkFolder() / "allouer.vplan";
  std::vector<std::string> argv{VENTROLIS_CLI, "--allouer", copy.string()};
  for (int i = 0; i < 1000; ++i) {
    std::string need = "B";
    need += std::to_string(i);
    need += '=';
    need += std::to_string(10 + i % 91);
    argv.push_back(std::move(need));
  }
  std::vector<double> times;
  for (auto _ : state) {
    fs::copy_file(FragmentedFile(), copy, fs::copy_options::overwrite_existing);
    const Run run = Spawn(argv);
    if (run.seconds < 0) state.SkipWithError("--allouer failed");
    state.SetIterationTime(run.seconds);
    times.push_back(run.seconds);
  }
  state.counters["allouer_ms"] = Median(times) * 1e3;
  const auto bytes = cli::ReadWholeFile(FragmentedFile(), MaxFileBytes);
  const Document document = *ReadDocument(std::get<std::string>(bytes)).document;
  Needs needs;
  for (int i = 0; i < 1000; ++i) needs.ipv4.push_back({"", static_cast<std::uint32_t>(10 + i % 91)});
  const auto start = std::chrono::steady_clock::now();
  const Outcome outcome = Allocate(document, document.roots[0].net, needs);
  state.counters["allocate_alone_ms"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3;
  if (!std::holds_alternative<Change>(outcome)) state.SkipWithError("the allocation was refused");
}
BENCHMARK(AllocateThousandNeeds)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
