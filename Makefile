# Two commands set up everything on a fresh Debian 12 machine:
#   make run   installs what is missing, builds and starts the game
#   make test  installs what is missing, builds and runs every test
# (plus the AddressSanitizer/UBSan pass and a short run of each fuzz target)

PACKAGES := build-essential cmake ninja-build pkg-config \
	qt6-base-dev qt6-base-dev-tools libgl-dev \
	libfluidsynth-dev libsdl2-dev timgm6mb-soundfont fonts-ipafont-gothic \
	libgtest-dev libgmock-dev libbenchmark-dev \
	abcmidi sox fluidsynth clang libclang-rt-14-dev xvfb xauth x11-utils xdotool

BUILD      ?= build
JOBS       ?= $(shell nproc)
FUZZ_SECS  ?= 10
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test deps build build-asan build-fuzz fuzz bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/game && ./polkarina

build-asan: deps
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOLKA_SANITIZE=ON -DPOLKA_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)

build-fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DPOLKA_FUZZ=ON -DPOLKA_TESTS=OFF -DPOLKA_BENCH=OFF -DPOLKA_GAME=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)

# Each fuzz target runs from its seed corpus for FUZZ_SECS seconds; a crash
# or a broken property fails the run and leaves its input in $(BUILD)-fuzz/.
fuzz: build-fuzz
	@for f in $(BUILD)-fuzz/fuzz/fuzz_*; do \
	  [ -f "$$f" ] && [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); mkdir -p $(BUILD)-fuzz/corpus/$$name; \
	  seeds=tests/fuzz/seeds/$${name#fuzz_}; [ -d "$$seeds" ] || seeds=; \
	  echo "== $$name"; \
	  $$f -max_total_time=$(FUZZ_SECS) -print_final_stats=1 -artifact_prefix=$(BUILD)-fuzz/ \
	      $(BUILD)-fuzz/corpus/$$name $$seeds > $(BUILD)-fuzz/$$name.log 2>&1; \
	  status=$$?; tail -n 12 $(BUILD)-fuzz/$$name.log; \
	  if [ $$status -ne 0 ]; then echo "$$name failed (exit $$status): $(BUILD)-fuzz/$$name.log"; exit 1; fi; \
	done

test: build build-asan fuzz
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/polka_bench

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
