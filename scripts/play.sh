#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEROTILE_TESTS=OFF -DVEROTILE_BENCH=OFF
cmake --build build/release --target verotile
exec build/release/app/verotile "$@"
