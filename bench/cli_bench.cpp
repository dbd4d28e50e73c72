// The command line against the tools it sits beside, each pair started in
// turn by the same run so that a shared machine's drift falls on both: the
// exact summary and a range's blocks against Debian's iprange, the subnet list
// against sipcalc, the facts of one network against ipcalc-ng. The lists'
// writing against C loops written by hand for the same bytes. Also the plan's
// core function.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "address/plan/Plan.h"
#include "address/training/Series.h"
#include "address/training/StepWriters.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"
#include "cli/Cli.h"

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

// A range that splits into 46 blocks; iprange reads it from a file and writes
// a single address without /32.
void RangeAgainstIprange(benchmark::State& state) {
  const std::string range = "10.0.0.1-10.255.255.254";
  const std::string input = WorkFolder() / "range.txt";
  std::ofstream(input) << range << '\n';
  const std::string ourOut = WorkFolder() / "plage-ventrolis.txt";
  const std::string peerOut = WorkFolder() / "plage-iprange.txt";
  RunPaired(state, {VENTROLIS_CLI, "--plage", range}, {"iprange", input}, ourOut, peerOut);
  if (ReadLines(ourOut) != AsBlocks(ReadLines(peerOut)))
    state.SkipWithError("ventrolis and iprange gave different blocks");
}
BENCHMARK(RangeAgainstIprange)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// The lists' writing alone, in this process: the command as it runs (its
// parsing, its rows, its 256 kB writes) and a C loop written by hand for the
// same bytes, both into a sink that keeps nothing. The same bytes are
// checked once through a pipe, by a hash of each output.
class Sink {
 public:
  Sink() : fd_(open("/dev/null", O_WRONLY)) {}
  ~Sink() { close(fd_); }
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// The FNV-1a hash of everything write(fd) gives, by a thread reading a pipe.
std::uint64_t HashOfOutput(const std::function<void(int fd)>& write) {
  int ends[2];
  if (pipe(ends) != 0) return 0;
  std::uint64_t hash = 14695981039346656037u;
  std::thread reader([&hash, in = ends[0]] {
    std::vector<unsigned char> chunk(1 << 16);
    for (ssize_t n; (n = read(in, chunk.data(), chunk.size())) > 0;)
      for (ssize_t k = 0; k < n; ++k) hash = (hash ^ chunk[static_cast<std::size_t>(k)]) * 1099511628211u;
  });
  write(ends[1]);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  return hash;
}

// The block the loops write into, flushed whole as the command's is.
class Block {
 public:
  explicit Block(int fd) : fd_(fd) {}
  ~Block() { Flush(); }
  char* At() { return at_; }
  // Room for one more line, the line written up to end.
  void Done(char* end) {
    at_ = end;
    if (at_ > data_.data() + data_.size() - 128) Flush();
  }
  void Put(std::string_view text) { Done(std::copy(text.begin(), text.end(), at_)); }

 private:
  void Flush() {
    for (const char* p = data_.data(); p < at_;) {
      const ssize_t n = write(fd_, p, static_cast<std::size_t>(at_ - p));
      if (n <= 0) break;
      p += n;
    }
    at_ = data_.data();
  }
  int fd_;
  std::array<char, std::size_t{1} << 18> data_;
  char* at_ = data_.data();
};

// A row's number kept as text and counted up, as `seq` does.
class CountedNumber {
 public:
  char* Next(char* out) {
    char* digit = end_ - 1;
    while (digit >= end_ - length_ && *digit == '9') *digit-- = '0';
    if (digit < end_ - length_) {
      *digit = '1';
      ++length_;
    } else {
      ++*digit;
    }
    std::memcpy(out, end_ - length_, 20);
    return out + length_;
  }

 private:
  std::array<char, 40> text_{};
  char* end_ = text_.data() + 20;
  std::ptrdiff_t length_ = 0;
};

struct OctetText {
  char digits[4];
  int length;
};

constexpr std::array<OctetText, 256> OctetTexts = [] {
  std::array<OctetText, 256> texts{};
  for (int v = 0; v < 256; ++v) {
    OctetText& t = texts[static_cast<std::size_t>(v)];
    if (v >= 100) t.digits[t.length++] = static_cast<char>('0' + v / 100);
    if (v >= 10) t.digits[t.length++] = static_cast<char>('0' + v / 10 % 10);
    t.digits[t.length++] = static_cast<char>('0' + v % 10);
  }
  return texts;
}();

char* Dotted(char* out, std::uint32_t address) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    const OctetText& t = OctetTexts[address >> shift & 255];
    std::memcpy(out, t.digits, 4);
    out += t.length;
    *out++ = '.';
  }
  return out - 1;
}

// `--liste 10.0.0.0/8 31` by hand: a /31 has no host columns.
void BareLoopList4(int fd) {
  Block block(fd);
  block.Put("N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast\n");
  CountedNumber number;
  for (std::uint32_t subnet = 10u << 24; subnet < 11u << 24; subnet += 2) {
    char* out = number.Next(block.At());
    *out++ = ';';
    out = Dotted(out, subnet);
    std::memcpy(out, ";;;", 3);
    out = Dotted(out + 3, subnet | 1);
    *out++ = '\n';
    block.Done(out);
  }
}

// A group's hexadecimal digits without leading zeros (a zero group is "0"),
// all four made at once in one word: a nibble a byte, then '0' or 'a' added.
char* Hex(char* out, std::uint32_t group) {
  const std::uint32_t nibbles =
      (group >> 12 & 15) | (group >> 8 & 15) << 8 | (group >> 4 & 15) << 16 | (group & 15) << 24;
  const std::uint32_t letters = ((nibbles + 0x06060606u) >> 4 & 0x01010101u) * 0x27;
  const int count = group == 0 ? 1 : (std::bit_width(group) + 3) / 4;
  const std::uint32_t text = (nibbles + 0x30303030u + letters) >> (8 * (4 - count));
  std::memcpy(out, &text, 4);
  return out + count;
}

// `--liste 2001:db8::/40 64` by hand: only groups 2 and 3 vary, and the
// zeros fold into "::" as each of them is zero or not.
char* FirstAddress6(char* out, std::uint32_t g2, std::uint32_t g3) {
  std::memcpy(out, "2001:db8:", 9);
  out += 9;
  if (g2 != 0 || g3 != 0) {
    out = Hex(out, g2);
    if (g3 != 0) out = Hex(std::copy_n(":", 1, out), g3);
    *out++ = ':';
  }
  *out++ = ':';
  return out;
}

char* LastAddress6(char* out, std::uint32_t g2, std::uint32_t g3) {
  std::memcpy(out, "2001:db8:", 9);
  out += 9;
  if (g2 == 0 && g3 == 0) {
    *out++ = ':';
  } else {
    out = Hex(out, g2);
    out = Hex(std::copy_n(":", 1, out), g3);
    *out++ = ':';
  }
  std::memcpy(out, "ffff:ffff:ffff:ffff", 19);
  return out + 19;
}

void SpecialisedLoopList6(int fd) {
  Block block(fd);
  block.Put("#;Réseau;Première adresse;Dernière adresse\n");
  CountedNumber number;
  for (std::uint32_t row = 0; row < 1u << 24; ++row) {
    const std::uint32_t g2 = row >> 16, g3 = row & 0xFFFF;
    char* out = number.Next(block.At());
    *out++ = ';';
    out = FirstAddress6(out, g2, g3);
    std::memcpy(out, "/64;", 4);
    out = FirstAddress6(out + 4, g2, g3);
    *out++ = ';';
    out = LastAddress6(out, g2, g3);
    *out++ = '\n';
    block.Done(out);
  }
}

void RunList(int fd, const char* network, const char* length) {
  const std::vector<std::string_view> args{"--liste", network, length};
  ventrolis::cli::Run(args, 0, fd, 2);
}

// Ours and the loop in turn each iteration; the medians of both and their ratio.
void ListAgainstLoop(benchmark::State& state, const char* network, const char* length, void (*loop)(int)) {
  if (HashOfOutput([&](int fd) { RunList(fd, network, length); }) != HashOfOutput(loop))
    return state.SkipWithError("the command and the loop wrote different bytes");
  const Sink sink;
  std::vector<double> ours, loops;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    RunList(sink.Fd(), network, length);
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    start = std::chrono::steady_clock::now();
    loop(sink.Fd());
    loops.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.SetIterationTime(ours.back());
  }
  state.counters["ventrolis_ms"] = Median(ours) * 1e3;
  state.counters["loop_ms"] = Median(loops) * 1e3;
  state.counters["ventrolis_over_loop"] = Median(ours) / Median(loops);
}

void List4AgainstBareLoop(benchmark::State& state) { ListAgainstLoop(state, "10.0.0.0/8", "31", BareLoopList4); }
BENCHMARK(List4AgainstBareLoop)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void List6AgainstSpecialisedLoop(benchmark::State& state) {
  ListAgainstLoop(state, "2001:db8::/40", "64", SpecialisedLoopList6);
}
BENCHMARK(List6AgainstSpecialisedLoop)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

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

// A thousand exercises of every kind at level 3, their keys and solutions, in
// the core: the series made, each solution written as the command line writes it.
void ThousandExercisesWithSolutions(benchmark::State& state) {
  const ventrolis::training::SeriesSpec spec{4821, {}, 3, ventrolis::training::MaxExercises, {}};
  for (auto _ : state) {
    std::string text;
    for (const ventrolis::training::Exercise& exercise : ventrolis::training::MakeSeries(spec))
      ventrolis::training::AppendStepsText(text, exercise.solution, "  ");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(ThousandExercisesWithSolutions)->Unit(benchmark::kMillisecond);

// The same from the command line, the program's start and its writing
// included: `ventrolis --exercices --nombre 1000 --corrige`, at each level.
void ThousandExercisesCommand(benchmark::State& state) {
  const std::vector<std::string> argv{VENTROLIS_CLI, "--exercices", "--graine", "4821",
                                      "--nombre",    "1000",        "--niveau", std::to_string(state.range(0)),
                                      "--corrige"};
  const std::string out = WorkFolder() / "exercices.txt";
  std::vector<double> times;
  for (auto _ : state) {
    const Finished run = RunProgram(argv, out);
    if (run.seconds < 0) return state.SkipWithError("ventrolis failed");
    state.SetIterationTime(run.seconds);
    times.push_back(run.seconds);
  }
  state.counters["median_ms"] = Median(times) * 1e3;
}
BENCHMARK(ThousandExercisesCommand)->DenseRange(1, 3)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(WorkFolder());
}
