// Start-up on a real X server: from process start until its window is mapped,
// Ventrolis beside a bare Qt window built with the same toolchain, with the
// resident memory of each once mapped. Needs DISPLAY (make bench runs it
// under xvfb-run).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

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
struct Connection {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  ~Connection() { xcb_disconnect(connection); }
};

Connection& SharedConnection() {
  static Connection connection;
  return connection;
}

// Starts the program and waits for the first top-level window it maps.
void MeasureStartup(benchmark::State& state, const char* binary, const char* option = nullptr) {
  Connection& x = SharedConnection();
  if (xcb_connection_has_error(x.connection)) return state.SkipWithError("no X server (DISPLAY)");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x.connection)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x.connection, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x.connection);
  std::vector<double> times;
  std::vector<long> resident;
  for (auto _ : state) {
    char* argv[] = {const_cast<char*>(binary), const_cast<char*>(option), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, binary, nullptr, nullptr, argv, environ) != 0) return state.SkipWithError("cannot start");
    for (;;) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(x.connection), &std::free);
      if (!event) return state.SkipWithError("X connection lost");
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) break;
    }
    const auto mapped = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double>(mapped - start).count());
    state.SetIterationTime(times.back());
    resident.push_back(ResidentKilobytes(pid));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  state.counters["median_ms"] = Median(times) * 1000.0;
  state.counters["median_rss_kB"] = Median(resident);
}

void VentrolisStartup(benchmark::State& state) { MeasureStartup(state, VENTROLIS_BINARY); }
void BareWindowStartup(benchmark::State& state) { MeasureStartup(state, BARE_WINDOW_BINARY); }
void BareTextWindowStartup(benchmark::State& state) { MeasureStartup(state, BARE_WINDOW_BINARY, "--label"); }

BENCHMARK(BareWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BareTextWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(VentrolisStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
