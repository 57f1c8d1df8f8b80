# The two set-up commands of the README are `make run` and `make test`; the
# other targets are for developers.
BUILD ?= build
JOBS  ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Warnings in our own code fail the build; `make WERROR=OFF ...` lets them pass.
WERROR ?= ON

.PHONY: run test build deps bench test-asan fuzz package

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENZAR_WERROR=$(WERROR) >$(BUILD).configure.log 2>&1 || { cat $(BUILD).configure.log; exit 1; }
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@scripts/run-game $(BUILD)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	@scripts/run-benchmarks $(BUILD)

# Every test again under ASan, UBSan and LSan, in build-asan.
test-asan: deps
	@scripts/test-asan build-asan

# Each libFuzzer harness for FUZZ_SECONDS, built with clang in build-fuzz.
fuzz: deps
	@scripts/run-fuzzers $(FUZZ_SECONDS) build-fuzz

package: build
	@cd $(BUILD) && cpack -G DEB

# Soak test: the host and nine bots (one misbehaving) for SOAK_GAMES games
# (default 50) under ASan and UBSan, in build-asan-soak. Not part of `make
# test`: it takes many minutes.
.PHONY: soak
soak: deps
	@scripts/soak
