#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a normal build and an address and
# undefined-behaviour sanitizer build, then the browser build played in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# Both builds need about 2 GB; a full disk shows up here before it breaks a compile.
echo "disk space free here: $(df -h --output=avail . | tail -1 | tr -d ' ')"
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

# The browser build, played in Chromium; scripts/web.sh installs Emscripten, Chromium and npm
# where they are missing and exits with 3 only when one of them cannot be had at all.
web=0
scripts/web.sh --content-from build/test || web=$?
if [ "$web" -eq 3 ]; then
  echo "web tests skipped: a package they need cannot be had here (scripts/web.sh says which above)"
elif [ "$web" -ne 0 ]; then
  exit "$web"
else
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && node --test ./*.test.mjs)
fi
