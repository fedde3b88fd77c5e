# The everyday commands. CMake does the building; its presets are in CMakePresets.json.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
SOURCES = $(shell find src examples tests fuzz bench -name '*.h' -o -name '*.cpp')

.PHONY: all packages run test check install-check faults fuzz fuzz-check bench build-bench format format-check lint clean
.NOTPARALLEL:

all: build-release

packages:
	@scripts/install-packages

build-%: packages
	cmake --preset $* --log-level=WARNING
	cmake --build build/$* -j $(JOBS)

run: packages
	cmake --preset release --log-level=WARNING
	cmake --build build/release -j $(JOBS) --target print-job
	build/release/bin/print-job --out out

test-%: build-%
	ctest --test-dir build/$* -j $(JOBS) --output-on-failure --no-tests=error

test: test-release

check: format-check test install-check build-bench test-asan test-tsan fuzz-check lint

install-check: build-release
	scripts/check-installed-copy

faults: build-asan
	NV_FAIL_EVERY_ALLOCATION=1 build/asan/tests/faults_tests

fuzz: build-fuzz
	scripts/run-fuzzers $(FUZZ_SECONDS) $(JOBS)

fuzz-check: build-fuzz
	scripts/run-fuzzers 5 $(JOBS) 1

build-bench: packages
	cmake --preset release --log-level=WARNING
	cmake --build build/release -j $(JOBS) --target ratios

bench: build-bench
	build/release/bin/ratios

format: packages
	@clang-format -i $(SOURCES)

format-check: packages
	@clang-format --dry-run --Werror $(SOURCES)

lint: build-asan
	@find src examples -name '*.cpp' | xargs -P $(JOBS) -n 4 clang-tidy -p build/asan --quiet \
		--extra-arg=-fno-caret-diagnostics

clean:
	rm -rf build out
