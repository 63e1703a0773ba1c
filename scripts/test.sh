#!/usr/bin/env bash
# Installs what the module needs, checks the layers and the layout, builds
# it with warnings as errors, runs clang-tidy's checks and the whole test
# suite; then runs it again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (./build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-layers.sh --self-test
bash scripts/check-layers.sh
bash scripts/lint.sh format
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

bash scripts/build.sh build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
bash scripts/lint.sh tidy build
ctest --test-dir build --output-on-failure --timeout 900 -j"$jobs"

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
bash scripts/build.sh build-asan -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=0"
# The leak check searches no thread's own storage (use_tls=0): LeakSanitizer's
# tracer crashes (signal 11, reading a stale dynamic-TLS entry of the
# database engine's threads) at the end of some tests after they pass. The
# few system blocks only that storage points to are in the suppressions.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure --timeout 900 -j"$jobs"
