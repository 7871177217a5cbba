# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# One cache for every build folder of this checkout: the package's build takes what `make test`
# compiled with the same flags, and the arm64 tests what the arm64 package compiled.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

# Instrumented builds, each in its own folder; -O1 -g1 keeps them quick to build and to run and
# still gives file and line in every report.
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
FUZZ_DIR ?= build-fuzz
# The package's own build: installed form, hardened, no tests.
PAKET_DIR ?= build-paket
# The same for 64-bit ARM, cross-built, and the arm64 tests run under emulation.
PAKET_ARM64_DIR ?= build-paket-arm64
ARM64_DIR ?= build-arm64
ARM64 := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake
# Under emulation: the logic and the windows. Not the end-to-end and X11 tests (they start further
# arm64 programs, which only an emulator registered with the kernel would run), the serial tests
# (a box at the line's pace) nor the benchmarks.
ARM64_TESTS ?= drehen_logic_tests drehen_window_tests
QEMU := qemu-aarch64-static -L /
# The test programs of the suite, without the benchmarks.
SUITE_TESTS := drehen_logic_tests drehen_window_tests drehen_touch_tests drehen_x11_tests \
	drehen_serial_tests drehen_e2e_tests drehen_uebersetzung_tests
# What `make run` needs: the program, the substitute library and the two device simulators.
RUN_TARGETS := velmaro-drehen trelvanix selvane-sim adapter-sim
INSTRUMENTED := -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
ASAN_ENV := ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
TSAN_ENV := TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
	QT_QPA_PLATFORM=offscreen
# Fuzzing: seconds per target for the smoke run and for a long run.
FUZZ_SECONDS ?= 30
FUZZ_LONG_SECONDS ?= 600

.PHONY: setup configure build run test clean format \
	sanitize asan tsan fuzz-build fuzz-smoke fuzz package package-check package-arm64 test-arm64

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(RUN_TARGETS)
	$(BUILD_DIR)/bin/velmaro-drehen

# The box simulator notes the line's rate when it reads a request, not when it was sent: on a
# machine busy with other work it may read one late, after the program switched the rate. Such a
# test gets a second try; a fault of ours fails both.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

# Address and undefined-behaviour sanitizers over the whole suite, then the thread sanitizer
# over the serial link and the measurement cycle.
sanitize: asan tsan

# One test at a time: instrumented, the serial box's few milliseconds between wake-up byte and
# frame do not survive a second busy core. A failing test gets a second try, since Qt's worker
# threads now and then end only after the leak check (a 152-byte thread record); a leak or error
# of ours fails both tries. Every test but the benchmarks' short runs, which measure nothing here.
asan: setup
	@cmake -S . -B $(ASAN_DIR) $(INSTRUMENTED) -DDREHEN_SANITIZE=address > /dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS) --target $(SUITE_TESTS)
	cd $(ASAN_DIR) && $(ASAN_ENV) ctest --output-on-failure --repeat until-pass:2 -E benchmark

# The threads are the receive thread and the measurement cycle: the serial link's and the
# cycle's tests drive both.
tsan: setup
	@cmake -S . -B $(TSAN_DIR) $(INSTRUMENTED) -DDREHEN_SANITIZE=thread > /dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target drehen_serial_tests drehen_logic_tests
	$(TSAN_ENV) $(TSAN_DIR)/bin/drehen_serial_tests
	$(TSAN_ENV) $(TSAN_DIR)/bin/drehen_logic_tests

fuzz-build:
	@./scripts/setup.sh fuzz
	@cmake -S . -B $(FUZZ_DIR) $(INSTRUMENTED) -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DDREHEN_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_DIR) --target drehen_fuzz -j $(JOBS)

# A short run of every fuzz target, for CI.
fuzz-smoke: fuzz-build
	tests/fuzz/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# A long run of every target, one after the other, at the lowest priority.
fuzz: fuzz-build
	nice -n 19 tests/fuzz/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_LONG_SECONDS)

# The Debian package in folder $(1), with further configure options $(2). The package's build has
# no tests, so "all" is just what goes into the package.
define paket_bauen
	@cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDREHEN_PAKET=ON $(2) > /dev/null
	@cmake --build $(1) -j $(JOBS)
	cd $(1) && rm -f *.deb && cpack > /dev/null && ls -l *.deb
endef

# The Debian package, built for this machine's architecture.
package:
	@./scripts/setup.sh package
	$(call paket_bauen,$(PAKET_DIR))

# lintian, contents, hardening, manual page and AppStream; then the package is installed here and
# started as a normal user, who saves settings and a tool table (through a probe built with the
# tests).
package-check: package configure
	@./scripts/setup.sh package-check
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target drehen_paketsonde
	packaging/check_package.sh $(PAKET_DIR)/velmaro-drehen_*.deb $(BUILD_DIR)/bin/libdrehen_paketsonde.so

# The package for 64-bit ARM (Raspberry Pi 4 and 5 with a 64-bit system), cross-built with
# Debian's multiarch libraries, and checked as far as it can be here: everything but running it.
package-arm64:
	@./scripts/setup.sh arm64
	$(call paket_bauen,$(PAKET_ARM64_DIR),$(ARM64))
	packaging/check_package.sh $(PAKET_ARM64_DIR)/velmaro-drehen_*_arm64.deb

# The arm64 build of the logic and window tests, run under user-mode emulation. As in make
# test, a suite that fails gets a second run: under emulation the box simulator may read a
# request late; a fault of ours fails both.
test-arm64:
	@./scripts/setup.sh test-arm64
	@cmake -S . -B $(ARM64_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(ARM64) > /dev/null
	@cmake --build $(ARM64_DIR) -j $(JOBS) --target $(ARM64_TESTS)
	@set -e; for t in $(ARM64_TESTS); do \
		echo "== $$t (arm64, emulated)"; \
		QT_QPA_PLATFORM=offscreen $(QEMU) $(ARM64_DIR)/bin/$$t --gtest_brief=1 || { \
			echo "== $$t (arm64, emulated), second run"; \
			QT_QPA_PLATFORM=offscreen $(QEMU) $(ARM64_DIR)/bin/$$t --gtest_brief=1; }; \
	done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR) $(PAKET_DIR) $(PAKET_ARM64_DIR) \
		$(ARM64_DIR)
