#!/usr/bin/env bash
# Builds the game (only what it needs, not the tests, benchmarks or tools) and starts it; extra
# arguments go to the game. PEBBLIX_JOBS caps the compile jobs (every core by default), and
# PEBBLIX_BUILD_DIR names the build folder (build/ by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --game

build=${PEBBLIX_BUILD_DIR:-build}
jobs=${PEBBLIX_JOBS:-$(nproc)}
# A compiler cache, when the machine has one, makes a fresh build folder quick to fill again.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target pebblix
exec "$build/src/pebblix" "$@"
