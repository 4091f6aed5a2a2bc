#!/usr/bin/env bash
# Builds Pebblix with warnings as errors and runs every test.
#   tools/test.sh              the everyday run (build/)
#   tools/test.sh --sanitize   the same suite built with AddressSanitizer and UndefinedBehavior-
#                              Sanitizer in its own folder (build-sanitize/); any report fails it
# PEBBLIX_JOBS caps the compile and test jobs (every core by default), for a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

sanitize=false
if [ "${1:-}" = "--sanitize" ]; then
    sanitize=true
elif [ $# -gt 0 ]; then
    echo "usage: tools/test.sh [--sanitize]" >&2
    exit 2
fi

if $sanitize; then
    build=${PEBBLIX_BUILD_DIR:-build-sanitize}
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLIX_WERROR=ON \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
else
    build=${PEBBLIX_BUILD_DIR:-build}
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLIX_WERROR=ON >/dev/null
fi
jobs=${PEBBLIX_JOBS:-$(nproc)}
export PEBBLIX_WEB_JOBS=${PEBBLIX_WEB_JOBS:-$jobs}
cmake --build "$build" -j "$jobs"

# Keep Mesa's shader cache and any per-user files out of the real home folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export MESA_SHADER_CACHE_DIR="$scratch/mesa" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"

if $sanitize; then
    # The software GL driver (and Mesa's EGL) stays loaded for the whole of each run instead of being unloaded
    # with its last context: memory it keeps is then still reachable (an unloaded module's is
    # reported as a leak from an unknown place), and what it does leak carries its name for the
    # suppressions. Only the driver is preloaded, so the shells and ctest stay uninstrumented;
    # the sanitizer runtime then need not come first in the test programs.
    preload=()
    for driver in /usr/lib/*/libEGL_mesa.so.0 /usr/lib/*/dri/swrast_dri.so; do
        [ -e "$driver" ] && preload+=("$driver")
    done
    export LD_PRELOAD="${preload[*]}"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:verify_asan_link_order=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer/lsan.supp:print_suppressions=0"
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

# Every shipped level parses, can be solved, states its proven par and passes the design checks
# (those in tools/level/design-backlog.txt are reported, awaiting their remake).
if compgen -G "content/levels/*.level" >/dev/null; then
    "$build/tools/pebblix-level" check content/levels --backlog tools/level/design-backlog.txt
fi

# Each file reader (save, level, settings) meets random input for a short, bounded time. The
# fuzz targets carry their own sanitizers; the sanitizer run does not repeat them.
if ! $sanitize; then
    bash tools/fuzz.sh 10
fi

# The game in a phone's browser: touch, swipes and progress kept across a reload (skipped, with
# the reason, when the web build or its tools are missing).
if ! $sanitize; then
    bash tests/web/run.sh
fi

if ! $sanitize; then
    # A new player's first command: the play script fills a fresh build folder with the game
    # alone and starts it (here for a few frames, without a window).
    play_build=$build/play-check
    rm -rf "$play_build"
    PEBBLIX_BUILD_DIR=$play_build PEBBLIX_JOBS=$jobs bash tools/play.sh --headless --frames 5 \
        --data-dir "$scratch/play" >"$scratch/play.log" 2>&1 ||
        { tail -30 "$scratch/play.log" >&2; echo "tools/play.sh did not build and start the game" >&2; exit 1; }
    extra=$(find "$play_build/tests" "$play_build/bench" -type f -executable 2>/dev/null | head -3)
    [ -z "$extra" ] || { echo "tools/play.sh built more than the game: $extra" >&2; exit 1; }
    echo "tools/play.sh built the game in a fresh folder and started it"

    # What a player downloads and installs, for the README's figures.
    bash tools/sizes.sh
fi
