#!/bin/sh
# Frame times of a full board on software GL: two llvmpipe threads (the target machine) and all.
# Usage: bench/platform/frame_time.sh [build dir] [extra benchmark flags...]
# The scenery rows show the busiest world; PEBBLIX_BENCH_WORLD=Frost (or any world) shows another.
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
bench="$build/bench/platform_bench"
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
export SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DIR="$cache"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for threads in 2 ""; do
    if [ -n "$threads" ]; then export LP_NUM_THREADS=$threads; else unset LP_NUM_THREADS; fi
    "$bench" --benchmark_counters_tabular=true "$@"
done
