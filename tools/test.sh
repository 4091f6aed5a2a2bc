#!/usr/bin/env bash
# Builds Pebblix with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

build=${PEBBLIX_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLIX_WERROR=ON >/dev/null
cmake --build "$build"

# Keep Mesa's shader cache and any per-user files out of the real home folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export MESA_SHADER_CACHE_DIR="$scratch/mesa" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600

# Every shipped level parses, can be solved, and states its proven par.
if compgen -G "content/levels/*.level" >/dev/null; then
    "$build/tools/pebblix-level" check content/levels
fi

# The save-file reader meets random bytes for a short, bounded time.
bash tools/fuzz.sh 15
