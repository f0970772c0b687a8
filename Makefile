BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Warnings fail the build (WERROR=OFF for a compiler newer than the one CI uses).
WERROR ?= ON
# A new build folder is generated for Ninja: make spends as much CPU again as the
# compiler's system time on its own bookkeeping (a build with nothing to do costs half a
# CPU-minute with make, next to nothing with Ninja). A folder configured earlier keeps the
# generator it was made with.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

.PHONY: all deps configure build run test bench sanitize fuzz clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUCKBOOK_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/puckbook

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/puckbook_bench

# Every test under AddressSanitizer (leaks included) and UBSan, in a build of its own.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) $(call generator,$(SANITIZE_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUCKBOOK_SANITIZE=ON \
		-DPUCKBOOK_WERROR=$(WERROR)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Each fuzz target under libFuzzer for FUZZ_SECONDS, built with clang.
fuzz:
	bash scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) $(call generator,$(FUZZ_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
		-DPUCKBOOK_LIBFUZZER=ON -DPUCKBOOK_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
	bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
