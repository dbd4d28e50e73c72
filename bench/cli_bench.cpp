// The command line against the tools it sits beside, each pair started in
// turn by the same run so that a shared machine's drift falls on both: the
// exact summary against Debian's iprange, the subnet list against sipcalc,
// the facts of one network against ipcalc-ng. Also the plan's core function.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "address/plan/Plan.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Finished {
  double seconds = -1;  // negative: it could not be started or failed
};

// Starts argv with standard output into outPath, waits, and measures it.
// The previous run's output is removed first, untimed: truncating a gigabyte
// left by the last round is no work of the program measured.
Finished RunProgram(const std::vector<std::string>& argv, const std::string& outPath) {
  unlink(outPath.c_str());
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
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return {seconds};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

fs::path WorkFolder() {
  static const fs::path folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    fs::path path = fs::path(tmp != nullptr ? tmp : "/tmp") / ("ventrolis-cli-bench-" + std::to_string(getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

// The peak resident memory of argv alone, in MB. A child started from this
// process would count this process's own peak (the spawned child shares its
// memory until exec), so GNU time starts it and reports it; 0 without it.
double PeakMegabytes(const std::vector<std::string>& argv, const std::string& outPath) {
  const std::string report = WorkFolder() / "peak.txt";
  std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", report};
  timed.insert(timed.end(), argv.begin(), argv.end());
  if (RunProgram(timed, outPath).seconds < 0) return 0;
  long kilobytes = 0;
  std::ifstream(report) >> kilobytes;
  return static_cast<double>(kilobytes) / 1024;
}

// Runs ours and the peer in turn each iteration; the iteration's time is ours,
// the medians of both and their ratio are counters.
// The peer is named by its program unless told (our own IPv4 run beside our IPv6 one).
void RunPaired(benchmark::State& state, const std::vector<std::string>& ours, const std::vector<std::string>& peer,
               const std::string& ourOut, const std::string& peerOut, const std::string& peerName = "") {
  std::vector<double> ourTimes, peerTimes;
  for (auto _ : state) {
    const Finished a = RunProgram(ours, ourOut);
    const Finished b = RunProgram(peer, peerOut);
    if (a.seconds < 0 || b.seconds < 0) {
      state.SkipWithError(a.seconds < 0 ? "ventrolis failed" : (peer[0] + " is missing or failed").c_str());
      return;
    }
    state.SetIterationTime(a.seconds);
    ourTimes.push_back(a.seconds);
    peerTimes.push_back(b.seconds);
  }
  state.counters["ventrolis_ms"] = Median(ourTimes) * 1e3;
  state.counters[(peerName.empty() ? peer[0] : peerName) + "_ms"] = Median(peerTimes) * 1e3;
  state.counters["peer_over_ventrolis"] = Median(peerTimes) / Median(ourTimes);
  state.counters["ventrolis_peak_MB"] = PeakMegabytes(ours, ourOut);
  state.counters["peer_peak_MB"] = PeakMegabytes(peer, peerOut);
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// iprange writes a single address without /32.
std::vector<std::string> AsBlocks(std::vector<std::string> lines) {
  for (std::string& line : lines)
    if (line.find('/') == std::string::npos) line += "/32";
  return lines;
}

const fs::path& RandomPrefixFile() {
  static const fs::path path = [] {
    const fs::path file = WorkFolder() / "prefixes.txt";
    std::mt19937 random(20261216);
    // Line by line: the children's peak memory starts from this process's.
    std::ofstream out(file);
    for (int i = 0; i < 1'000'000; ++i) {
      const int length = 16 + static_cast<int>(random() % 9);
      const auto prefix = ventrolis::Prefix::Make(ventrolis::Address(static_cast<std::uint32_t>(random())), length);
      out << ventrolis::ToString(prefix->Masked()) << '\n';
    }
    return file;
  }();
  return path;
}

void SummaryAgainstIprange(benchmark::State& state) {
  const std::string input = RandomPrefixFile();
  const std::string ourOut = WorkFolder() / "resume-ventrolis.txt";
  const std::string peerOut = WorkFolder() / "resume-iprange.txt";
  RunPaired(state, {VENTROLIS_CLI, "--resume", input}, {"iprange", input}, ourOut, peerOut);
  const auto ours = ReadLines(ourOut);
  if (ours != AsBlocks(ReadLines(peerOut))) state.SkipWithError("ventrolis and iprange gave different blocks");
  state.counters["blocks"] = static_cast<double>(ours.size());
}
BENCHMARK(SummaryAgainstIprange)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// 1,000,000 random IPv6 networks /32 to /64, anywhere in the space.
const fs::path& RandomPrefix6File() {
  static const fs::path path = [] {
    const fs::path file = WorkFolder() / "prefixes6.txt";
    std::mt19937_64 random(20261217);
    std::ofstream out(file);
    for (int i = 0; i < 1'000'000; ++i) {
      const int length = 32 + static_cast<int>(random() % 33);
      const auto prefix = ventrolis::Prefix6::Make(ventrolis::Address6(random(), 0), length);
      out << ventrolis::ToString(prefix->Masked()) << '\n';
    }
    return file;
  }();
  return path;
}

// The same count of IPv6 networks against IPv4 ones: the peer is our own IPv4 run.
void Summary6AgainstSummary4(benchmark::State& state) {
  RunPaired(state, {VENTROLIS_CLI, "--resume", RandomPrefix6File()}, {VENTROLIS_CLI, "--resume", RandomPrefixFile()},
            WorkFolder() / "resume6-ventrolis.txt", WorkFolder() / "resume4-ventrolis.txt", "ipv4");
  state.counters["ipv6_over_ipv4"] = 1 / state.counters["peer_over_ventrolis"];
}
BENCHMARK(Summary6AgainstSummary4)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// 16,777,216 rows; ipcalc-ng writes only the networks, we write four columns.
void List6AgainstIpcalcNg(benchmark::State& state) {
  RunPaired(state, {VENTROLIS_CLI, "--liste", "2001:db8::/40", "64"}, {"ipcalc-ng", "-S", "64", "2001:db8::/40"},
            WorkFolder() / "liste6-ventrolis.csv", WorkFolder() / "liste6-ipcalc-ng.txt");
}
BENCHMARK(List6AgainstIpcalcNg)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void Info6AgainstIpcalcNg(benchmark::State& state) {
  RunPaired(state, {VENTROLIS_CLI, "--info", "2001:db8::211:22ff:fe33:4455/64"},
            {"ipcalc-ng", "--all-info", "2001:db8::211:22ff:fe33:4455/64"}, WorkFolder() / "info6-ventrolis.txt",
            WorkFolder() / "info6-ipcalc-ng.txt");
}
BENCHMARK(Info6AgainstIpcalcNg)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void ListAgainstSipcalc(benchmark::State& state) {
  RunPaired(state, {VENTROLIS_CLI, "--liste", "10.0.0.0/8", "31"}, {"sipcalc", "-s", "31", "10.0.0.0/8"},
            WorkFolder() / "liste-ventrolis.csv", WorkFolder() / "liste-sipcalc.txt");
}
BENCHMARK(ListAgainstSipcalc)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void InfoAgainstIpcalcNg(benchmark::State& state) {
  RunPaired(state, {VENTROLIS_CLI, "--info", "172.16.5.9/20"}, {"ipcalc-ng", "--all-info", "172.16.5.9/20"},
            WorkFolder() / "info-ventrolis.txt", WorkFolder() / "info-ipcalc-ng.txt");
}
BENCHMARK(InfoAgainstIpcalcNg)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// 100,000 needs of 1 to 100 hosts in a /7, names and all, with each option
// (the argument's bits: 1 in the order typed, 2 a margin of 20 %, 4 /31 links)
// and all of them.
void PlanOfAHundredThousandNeeds(benchmark::State& state) {
  std::mt19937 random(1);
  std::vector<ventrolis::Need> needs(100'000);
  for (std::size_t i = 0; i < needs.size(); ++i) {
    needs[i].hosts = 1 + random() % 100;
    if (i % 2 == 0) needs[i].name = "site-" + std::to_string(i);
  }
  ventrolis::PlanOptions options;
  options.inputOrder = (state.range(0) & 1) != 0;
  if ((state.range(0) & 2) != 0) options.margin = 20;
  options.links31 = (state.range(0) & 4) != 0;
  const auto network = *ventrolis::ParsePrefix("10.0.0.0/7");
  if (!std::holds_alternative<ventrolis::PlanLayout>(ventrolis::Plan(network, needs, options))) {
    state.SkipWithError("the plan does not fit: a refusal would be timed");
    return;
  }
  for (auto _ : state) {
    auto plan = ventrolis::Plan(network, needs, options);
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(PlanOfAHundredThousandNeeds)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(WorkFolder());
}
