# The everyday commands. CMake does the building; its presets are in CMakePresets.json.

JOBS ?= $(shell nproc)
SOURCES = $(shell find $(wildcard src examples tests fuzz bench) -name '*.h' -o -name '*.cpp')

.PHONY: all packages run test check format format-check lint clean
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

check: format-check test test-asan test-tsan lint

format: packages
	@clang-format -i $(SOURCES)

format-check: packages
	@clang-format --dry-run --Werror $(SOURCES)

lint: build-asan
	@find $(wildcard src examples) -name '*.cpp' | xargs -P $(JOBS) -n 4 clang-tidy -p build/asan --quiet \
		--extra-arg=-fno-caret-diagnostics

clean:
	rm -rf build out
