// Start-up on a real X server: from process start until its window is mapped,
// with the resident memory once mapped, for Ventrolis and two yardsticks built
// with the same toolchain: a bare Qt window, and the same window showing one
// line of text. Each round starts the three in turn, so the drift of a shared
// machine falls on all of them alike; the ratios are of the medians. Needs
// DISPLAY (make bench runs it under xvfb-run).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Program {
  const char* name;
  const char* binary;
  const char* option;
};

enum ProgramIndex { Bare, Text, Ventrolis };
constexpr std::array<Program, 3> Programs{{{"bare", BARE_WINDOW_BINARY, nullptr},
                                           {"text", BARE_WINDOW_BINARY, "--label"},
                                           {"ventrolis", VENTROLIS_BINARY, nullptr}}};

struct Startup {
  double seconds = 0;
  long residentKilobytes = 0;
};

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

template <class T>
double Median(std::vector<T> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// One connection for the whole run: Xvfb resets when its last client leaves,
// and a connection made during the reset is refused.
class MapWatcher {
 public:
  MapWatcher() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~MapWatcher() { xcb_disconnect(connection_); }
  bool Connected() const { return !xcb_connection_has_error(connection_); }

  // Waits for the next top-level window to be mapped; false if X is lost.
  bool WaitForMap() {
    for (;;) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(connection_), &std::free);
      if (!event) return false;
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) return true;
    }
  }

 private:
  xcb_connection_t* connection_;
};

std::optional<Startup> Start(MapWatcher& watcher, const Program& program) {
  char* argv[] = {const_cast<char*>(program.binary), const_cast<char*>(program.option), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.binary, nullptr, nullptr, argv, environ) != 0) return std::nullopt;
  const bool mapped = watcher.WaitForMap();
  const Startup startup{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                        ResidentKilobytes(pid)};
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (!mapped) return std::nullopt;
  return startup;
}

void StartupSideBySide(benchmark::State& state) {
  MapWatcher watcher;
  if (!watcher.Connected()) return state.SkipWithError("no X server (DISPLAY)");
  std::array<std::vector<double>, Programs.size()> times;
  std::array<std::vector<long>, Programs.size()> resident;
  for (auto _ : state) {
    double roundSeconds = 0;
    for (std::size_t p = 0; p < Programs.size(); ++p) {
      const std::optional<Startup> startup = Start(watcher, Programs[p]);
      if (!startup) return state.SkipWithError("a program did not start or X was lost");
      times[p].push_back(startup->seconds);
      resident[p].push_back(startup->residentKilobytes);
      roundSeconds += startup->seconds;
    }
    state.SetIterationTime(roundSeconds);
  }
  for (std::size_t p = 0; p < Programs.size(); ++p) {
    state.counters[std::string(Programs[p].name) + "_ms"] = Median(times[p]) * 1000.0;
    state.counters[std::string(Programs[p].name) + "_rss_kB"] = Median(resident[p]);
  }
  state.counters["ventrolis_vs_bare"] = Median(times[Ventrolis]) / Median(times[Bare]);
  state.counters["ventrolis_vs_text"] = Median(times[Ventrolis]) / Median(times[Text]);
  state.counters["rss_over_bare_kB"] = Median(resident[Ventrolis]) - Median(resident[Bare]);
}

BENCHMARK(StartupSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

BENCHMARK_MAIN();
