# make run   — install what is missing, build, start the program
# make test  — install what is missing, build, run every test (also under the sanitizers)
# make screenshots — PNG pictures of the windows into build/screenshots/
# make bench — the benchmarks, then the whole kestro-cli process on regular frames

PACKAGES := g++ cmake make pkg-config qt6-base-dev libsqlite3-dev libsqlitecpp-dev libcli11-dev \
            nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core \
            qt6-svg-dev libdxflib-dev sqlite3 libeigen3-dev zlib1g-dev
JOBS := $(shell nproc 2>/dev/null || echo 2)
# CI builds with warnings as errors: make test KESTRO_WERROR=ON
KESTRO_WERROR ?= OFF
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test test-release test-sanitize test-thread screenshots bench clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRO_WERROR=$(KESTRO_WERROR) > /dev/null

build: configure
	cmake --build build -j $(JOBS)

# The display is looked for first: building for a start that cannot happen helps nobody.
run:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "kestro is a desktop program and needs a desktop session (DISPLAY is not set); on a server: make build, then xvfb-run ./build/kestro"; \
	  exit 1; \
	fi
	$(MAKE) configure
	cmake --build build -j $(JOBS) --target kestro
	./build/kestro

test-release: build
	cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKESTRO_SANITIZE=ON -DKESTRO_BENCH=OFF \
	  -DKESTRO_WERROR=$(KESTRO_WERROR) > /dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-qt.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The code that starts threads (the factor's two subtrees, the early factor and
# the deferred exact check, the drawing JSON writer) under ThreadSanitizer: those
# tests only, so the run stays short.
THREAD_TESTS := ^(StiffnessFactor|ExactRun|DrawingJson|ResultsJsonDeferredExactCheck)\.
test-thread: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DKESTRO_THREAD_SANITIZE=ON -DKESTRO_GUI=OFF -DKESTRO_BENCH=OFF \
	  -DKESTRO_WERROR=$(KESTRO_WERROR) > /dev/null
	cmake --build build-tsan -j $(JOBS) --target analysis_tests drawing_tests report_tests
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --output-on-failure -j $(JOBS) -R '$(THREAD_TESTS)'

test: test-release test-sanitize test-thread

screenshots: build
	mkdir -p build/screenshots
	QT_QPA_PLATFORM=offscreen ./build/kestro-screenshots build/screenshots

# The whole kestro-cli process after the benchmarks: the calculation (beside
# its exact run) and every other command, on this program's stores and on
# stores without its indexes. Quick tables:
# make bench PROCESS_BENCH_ARGS="--sizes 1000,3000 --repeat 1"
PROCESS_BENCH_ARGS ?=
bench: build
	./build/bench/kestro_bench
	QT_QPA_PLATFORM=offscreen ./build/bench/kestro_drawing_bench
	./build/bench/kestro_process_bench --exact $(PROCESS_BENCH_ARGS)
	./build/bench/kestro_process_bench --foreign $(PROCESS_BENCH_ARGS)
	./build/bench/kestro_commands_bench $(PROCESS_BENCH_ARGS)
	./build/bench/kestro_commands_bench --foreign $(PROCESS_BENCH_ARGS)

clean:
	rm -rf build build-asan build-tsan
