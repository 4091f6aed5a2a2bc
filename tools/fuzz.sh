#!/usr/bin/env bash
# Runs the save-file reader's fuzz target for a bounded time (libFuzzer, when clang has it).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
compiler=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$compiler" ]; then
    echo "fuzz: no clang++ here; skipping the save-reader fuzz run" >&2
    exit 0
fi
out=${PEBBLIX_BUILD_DIR:-build}/fuzz
mkdir -p "$out/corpus"
"$compiler" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isrc \
    tests/fuzz/save_reader_fuzzer.cpp src/engine/content/NrbfIntArrayCodec.cpp \
    -o "$out/save_reader_fuzzer"
# Seed with a real save file so the fuzzer starts from the record shape it must accept.
if [ -x "${PEBBLIX_BUILD_DIR:-build}/tools/pebblix-save" ]; then
    "${PEBBLIX_BUILD_DIR:-build}/tools/pebblix-save" write "$out/corpus/seed.dat" 0,14,-1,3 >/dev/null
fi
"$out/save_reader_fuzzer" -max_total_time="$seconds" -rss_limit_mb=1024 "$out/corpus" 2>"$out/fuzz.log" ||
    { tail -40 "$out/fuzz.log" >&2; exit 1; }
grep -E "^Done|stat::number_of_executed_units" "$out/fuzz.log" | tail -1 >&2 || true
