#!/usr/bin/env bash
# Every test: set up and build, run ctest (format and clang-tidy first), then the same C++ tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh
# Warnings fail the test command's build.
cmake -S . -B build -DTUNEDOCK_WERROR=ON
cmake --build build

echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs" -LE browser

echo "== browser tests"
# Real browsers playing real media on a loaded machine: a suite that fails
# is run once more (its first output is printed all the same).
ctest --test-dir build --output-on-failure -j "$jobs" -L browser --repeat until-pass:2

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUNEDOCK_SANITIZE=ON -DTUNEDOCK_BUILD_BENCHMARKS=OFF \
    -DTUNEDOCK_WERROR=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE "browser|lint"

echo "== fuzz targets"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTUNEDOCK_FUZZ=ON -DTUNEDOCK_BUILD_UI=OFF -DTUNEDOCK_BUILD_TESTS=OFF -DTUNEDOCK_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
