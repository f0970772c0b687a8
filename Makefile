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

# The options the build folder is configured with.
BUILD_OPTIONS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUCKBOOK_WERROR=$(WERROR)
# The cache line of an option, "-DNAME=VALUE" kept as "NAME:TYPE=VALUE", as a pattern.
cache_line = ^$(patsubst -D%,%,$(word 1,$(subst =, ,$(1)))):[A-Z]*=$(word 2,$(subst =, ,$(1)))$$
# Non-empty when folder $(1) has to be configured with options $(2): it was never
# generated, or its cache holds another value of one of them. Anything else CMake sees
# for itself: the build runs it again when a CMakeLists.txt or cmake file has changed.
needs_configure = $(or $(if $(wildcard $(1)/build.ninja $(1)/Makefile),,new),$(strip \
	$(foreach o,$(2),$(if $(shell grep -qE '$(call cache_line,$(o))' $(1)/CMakeCache.txt 2>/dev/null && echo same),,$(o)))))

.PHONY: all deps configure configured build run test bench sanitize fuzz clean

all: build

deps:
	bash scripts/install-deps.sh

# Configures the build folder, whatever it holds.
configure: deps
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) $(BUILD_OPTIONS)

# Configures the build folder only when it needs it (a build with nothing to do then
# costs the package check and Ninja's look at the files).
configured: deps
	$(if $(call needs_configure,$(BUILD),$(BUILD_OPTIONS)),cmake -S . -B $(BUILD) $(call generator,$(BUILD)) $(BUILD_OPTIONS))

build: configured
	cmake --build $(BUILD) -j $(JOBS)

# The program and what it needs, not the tests and the benchmark: about a third of the
# CPU time of every target.
run: configured
	cmake --build $(BUILD) -j $(JOBS) --target puckbook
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

# Each fuzz target under libFuzzer for FUZZ_SECONDS, built with clang; the include check
# judges what clang followed, as the ctest include_rules does for the other builds.
fuzz:
	bash scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) $(call generator,$(FUZZ_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
		-DPUCKBOOK_LIBFUZZER=ON -DPUCKBOOK_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
	bash scripts/check-includes.sh $(FUZZ_BUILD)
	bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
