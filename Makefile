# Ventrolis: `make run` and `make test` are all a fresh Debian machine needs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PACKAGES := cmake g++ make qt6-base-dev libgl-dev libjpeg-dev libgtest-dev libbenchmark-dev \
            pkgconf libxcb1-dev fonts-liberation fonts-liberation2 qt6-translations-l10n \
            desktop-file-utils appstream qt6-l10n-tools qt6-tools-dev nlohmann-json3-dev \
            shared-mime-info poppler-utils groff-base
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# The build's own progress lines are enough; make's notes on the folders it
# enters only bury them.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test test-core format format-check bench sanitize fuzz mutants package screenshots clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installation des paquets manquants :$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# Every build folder is configured by a preset of CMakePresets.json. This one
# is configured once; the build itself re-runs CMake when a CMakeLists.txt
# changes, and a change of this file or of the presets configures again.
configure: $(BUILD_DIR)/configured.stamp
$(BUILD_DIR)/configured.stamp: Makefile CMakePresets.json
	@$(MAKE) deps
	@cmake --preset release -B $(BUILD_DIR) > /dev/null
	@touch $@

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The display is checked before anything is built, and only the program is
# brought up to date: when nothing changed it starts at once.
run:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "Ventrolis : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)." >&2; exit 1; \
	fi
	@$(MAKE) -s configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ventrolis
	@./$(BUILD_DIR)/bin/ventrolis

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --timeout 300

# The Qt-free tests of the address core alone, in seconds.
test-core: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target core_tests
	@ctest --preset core

# Every C++ file as clang-format writes it (.clang-format); format-check
# changes nothing and fails on the first file that differs.
FORMATTED = $(shell git ls-files '*.cpp' '*.h')
format:
	@clang-format -i $(FORMATTED)
format-check:
	@$(MAKE) deps PACKAGES="clang-format"
	@clang-format --dry-run --Werror $(FORMATTED)

# The benchmarks in a build folder of their own, so that `make test` never
# waits for them.
BENCH_DIR := build-bench
bench: deps
	@$(MAKE) --no-print-directory deps PACKAGES="xvfb xauth sipcalc ipcalc-ng iprange time python3 libsimdjson-dev"
	@cmake --preset bench -B $(BENCH_DIR) > /dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target window_bench startup_bench cli_bench plandoc_bench editor_bench
	@./$(BENCH_DIR)/bench/window_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	@./$(BENCH_DIR)/bench/cli_bench --benchmark_counters_tabular=true
	@./$(BENCH_DIR)/bench/plandoc_bench --benchmark_counters_tabular=true
	@./$(BENCH_DIR)/bench/editor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	@xvfb-run -a ./$(BENCH_DIR)/bench/startup_bench --benchmark_counters_tabular=true

# The windows torn down with text typed in them, then a long random user
# session and one in the plan editor, on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer;
# the seed is printed so that a failure replays.
# A long session under the sanitizers outlasts Qt Test's five-minute watchdog.
SANITIZE_ENV := QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
                QTEST_FUNCTION_TIMEOUT=3600000
FUZZ_ACTIONS ?= 50000
sanitize: deps
	@cmake --preset sanitize > /dev/null
	@cmake --build build-asan -j $(JOBS) --target session_fuzz_tests main_form_tests editor_session_tests
	@$(SANITIZE_ENV) ./build-asan/tests/main_form_tests teardownRunsNoHandler
	@$(SANITIZE_ENV) VENTROLIS_FUZZ_ACTIONS=$(FUZZ_ACTIONS) ./build-asan/tests/session_fuzz_tests
	@$(SANITIZE_ENV) VENTROLIS_FUZZ_ACTIONS=$$(( $(FUZZ_ACTIONS) / 10 )) ./build-asan/tests/editor_session_tests

# Deliberate faults, one at a time, that the table tests, the window tests or
# the session fuzzer must catch; prints a table of which caught each (not part
# of `make test`: it rebuilds once per fault).
mutants: deps
	@$(MAKE) deps PACKAGES="python3"
	@python3 scripts/mutants.py

# The address arithmetic under libFuzzer, for a bounded time shared by the
# IPv4 target, the IPv6 texts' target and the plan file's reader.
FUZZ_SECONDS ?= 60
fuzz: deps
	@$(MAKE) deps PACKAGES="clang libclang-rt-14-dev"
	@cmake --preset fuzz > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target address_fuzzer address6_fuzzer plandoc_fuzzer
	@./build-fuzz/tests/fuzz/address_fuzzer -max_total_time=$$(( $(FUZZ_SECONDS) / 3 )) -print_final_stats=1
	@./build-fuzz/tests/fuzz/address6_fuzzer -max_total_time=$$(( $(FUZZ_SECONDS) / 3 )) \
	  -dict=tests/fuzz/address6.dict -print_final_stats=1
	@./build-fuzz/tests/fuzz/plandoc_fuzzer -max_total_time=$$(( $(FUZZ_SECONDS) - 2 * ($(FUZZ_SECONDS) / 3) )) \
	  -dict=tests/fuzz/plandoc.dict -max_len=4096 -print_final_stats=1

# Pictures of the real program under Xvfb, for the README; SCALE=2 for a
# high-DPI check.
screenshots: build
	@$(MAKE) deps PACKAGES="xvfb xauth xdotool imagemagick"
	@scripts/screenshots.sh $(BUILD_DIR)/bin/ventrolis doc/screenshots

# A .deb that installs the program under /usr, with its menu entry.
package: deps
	@$(MAKE) deps PACKAGES="dpkg-dev"
	@cmake --preset package > /dev/null
	@cmake --build build-package -j $(JOBS) --target ventrolis
	@cd build-package && cpack -G DEB
	@ls build-package/*.deb

clean:
	@rm -rf $(BUILD_DIR) $(BENCH_DIR) build-asan build-fuzz build-package
