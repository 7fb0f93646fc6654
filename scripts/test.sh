#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a normal build and an address and
# undefined-behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# A test that fails is run once more and its first output stays in the log: a few audio
# tests lean on SDL's real-time audio thread, which a loaded machine can starve.
retry=(--repeat until-pass:2)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test
ctest --test-dir build/test --output-on-failure "${retry[@]}" -j "$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEROTILE_SANITIZE=ON
cmake --build build/sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure "${retry[@]}" -j "$jobs"
