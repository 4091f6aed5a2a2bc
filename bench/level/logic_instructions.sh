#!/usr/bin/env bash
# Instructions the game's logic spends per frame (goal: under 100k), counted by callgrind, which
# gives the same count for the same binary whatever else the machine is doing.
set -euo pipefail
build=${1:-build}
bench="$build/bench/level_bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {
    valgrind --tool=callgrind --callgrind-out-file="$out/$1.out" "$bench" \
        --benchmark_filter="LevelFrame/$1/" >/dev/null 2>&1
    callgrind_annotate "$out/$1.out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}
# Two runs that differ only in the frames played: the difference is the frames alone.
setup=$(count 0)
played=$(count 3000)
echo "logic: $(( (played - setup) / 3000 )) instructions per frame (3000 frames of Level012)"
