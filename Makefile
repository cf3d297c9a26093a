# A thin front for the presets of CMakePresets.json. Each target installs the Debian packages that
# it lacks, then configures, builds and runs.
#
#   make test    the tests
#   make check   format, lint, sanitizers, 32-bit, 32 against 64, the installed package, that the
#                benchmarks compile, brief fuzzing
#   make demo    two processes that share one state
#   make bench   the benchmarks
#   make fuzz    the fuzz targets, for MSDP_FUZZ_SECONDS each

JOBS ?= $(shell nproc)
MSDP_FUZZ_SECONDS ?= 60
export CMAKE_BUILD_PARALLEL_LEVEL = $(JOBS)
export CTEST_PARALLEL_LEVEL = $(JOBS)

NEED = scripts/need-packages g++ cmake ninja-build
GTEST = libgtest-dev libgmock-dev
CHECKS = check-format check-tidy check-asan check-i386 check-cross-width check-install \
         check-bench check-fuzz

.PHONY: test check $(CHECKS) demo bench fuzz clean
# Each step uses every core by itself, and only one can install packages at a time.
.NOTPARALLEL:

define test-preset
cmake --preset $(1)
cmake --build --preset $(1)
ctest --preset $(1)
endef

test:
	@$(NEED) $(GTEST)
	$(call test-preset,dev)

check: $(CHECKS)

check-format:
	@$(NEED) clang-format
	find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 \
	  | xargs -0 clang-format --dry-run --Werror

check-tidy:
	@$(NEED) $(GTEST) clang-tidy
	cmake --preset dev
	find $(wildcard src examples) -name '*.cpp' -print0 \
	  | xargs -0 -n 1 -P $(JOBS) clang-tidy -p build/dev --quiet --extra-arg=-fno-caret-diagnostics

check-asan:
	@$(NEED) $(GTEST)
	$(call test-preset,asan)

check-i386:
	@$(NEED) g++-multilib qemu-user googletest
	$(call test-preset,i386)

check-cross-width:
	@$(NEED) $(GTEST) g++-multilib qemu-user googletest
	for preset in asan i386; do \
	  cmake --preset $$preset && cmake --build --preset $$preset --target stream_peer || exit; \
	done
	tests/simulation/cross-width build/asan/tests/simulation/stream_peer \
	  build/i386/tests/simulation/stream_peer

# The prefix is moved before it is used: nothing installed may depend on where it was put.
check-install:
	@$(NEED)
	cmake --preset release
	cmake --build --preset release
	rm -rf build/install
	cmake --install build/release --prefix build/install/staged > /dev/null
	mv build/install/staged build/install/prefix
	cmake -S tests/install/outside -B build/install/outside -G Ninja \
	  -DCMAKE_PREFIX_PATH="$(CURDIR)/build/install/prefix"
	cmake --build build/install/outside
	ctest --test-dir build/install/outside --output-on-failure --no-tests=error

check-bench:
	@$(NEED) libbenchmark-dev
	cmake --preset bench
	cmake --build --preset bench --target msdp_bench msdp_bench_allocations

check-fuzz:
	$(MAKE) fuzz MSDP_FUZZ_SECONDS=10

demo:
	@$(NEED)
	cmake --preset release
	cmake --build --preset release --target msdp_demo
	build/release/examples/msdp_demo

bench: check-bench
	cmake --build --preset bench

fuzz:
	@$(NEED) clang libclang-rt-dev
	cmake --preset fuzz -DMSDP_FUZZ_SECONDS=$(MSDP_FUZZ_SECONDS)
	cmake --build --preset fuzz

clean:
	rm -rf build
