#!/usr/bin/env bash
# Runs each file reader's fuzz target for a bounded time (libFuzzer, when clang has it): the save
# file, level files (with a write and re-read of every level accepted), the settings file and
# replay files.
# Usage: tools/fuzz.sh [SECONDS_EACH] [TARGET...]   targets: save level settings replay
#        (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save level settings replay)
compiler=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$compiler" ]; then
    echo "fuzz: no clang++ here; skipping the fuzz runs" >&2
    exit 0
fi
build=${PEBBLIX_BUILD_DIR:-build}
out=$build/fuzz
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc)

sources_for() {
    case $1 in
    save) echo tests/fuzz/save_reader_fuzzer.cpp src/engine/content/NrbfIntArrayCodec.cpp ;;
    level) echo tests/fuzz/level_parser_fuzzer.cpp src/leveldata/LevelParser.cpp \
        src/leveldata/LevelWriter.cpp src/leveldata/LevelVocabulary.cpp src/leveldata/DieFaces.cpp ;;
    settings) echo tests/fuzz/settings_reader_fuzzer.cpp src/engine/content/PrefsStore.cpp \
        src/engine/content/AtomicFile.cpp ;;
    replay) echo tests/fuzz/replay_reader_fuzzer.cpp src/input/InputReplay.cpp \
        src/input/ReplayFormat.cpp src/engine/content/AtomicFile.cpp src/engine/input/InputState.cpp ;;
    *) echo "fuzz: unknown target '$1' (save, level, settings, replay)" >&2; return 1 ;;
    esac
}

# Seeds: real files of each kind, so the fuzzer starts from the shapes the readers must accept.
seed() {
    local corpus=$out/$1-corpus
    mkdir -p "$corpus"
    case $1 in
    save)
        if [ -x "$build/tools/pebblix-save" ]; then
            "$build/tools/pebblix-save" write "$corpus/seed.dat" 0,14,-1,3 >/dev/null
        fi ;;
    level) cp content/levels/*.level tests/fixtures/levels/*.level "$corpus"/ 2>/dev/null || true ;;
    settings)
        printf 'pebblix-prefs 1\nint cl = 3\nfloat musicVolume = 0.800000012\nint hideEnv = 1\n' \
            >"$corpus/seed.txt"
        printf 'pebblix-prefs 1\r\nint c\\\\l\\n = -7\r\nfloat sfxVolume = 1e-45' >"$corpus/crlf.txt" ;;
    replay)
        printf '%s\n' 'pebblix-replay 1' 'dt 0.0166666675' 'level 1' 'file pebblix_prefs.txt 41' \
            '0 screen 1280 720' '5 down Space' '7 up Space' '9 pointer 640 360' '9 press 0' \
            '10 release 0' '10 over 1' '11 repeat' '11 pad down DpadUp' '12 stick 0.25 -1' \
            '12 touches 2 0 600 300 2 -1 began 1 10 20 0 0 moved' 'end 400' >"$corpus/seed.replay" ;;
    esac
}

# The targets build side by side; each then runs for its share of time.
mkdir -p "$out"
pids=()
for target in "${targets[@]}"; do
    read -r -a sources <<<"$(sources_for "$target")"
    "$compiler" "${flags[@]}" "${sources[@]}" -o "$out/$target-fuzzer" &
    pids+=($!)
    seed "$target"
done
for pid in "${pids[@]}"; do wait "$pid"; done
status=0
for target in "${targets[@]}"; do
    log=$out/$target-fuzz.log
    if "$out/$target-fuzzer" -max_total_time="$seconds" -rss_limit_mb=1024 \
        -artifact_prefix="$out/$target-" "$out/$target-corpus" 2>"$log"; then
        echo "fuzz $target: $(grep -E "^Done" "$log" | tail -1)" >&2
    else
        echo "fuzz $target: FAILED (the input is kept under $out/$target-crash-*)" >&2
        tail -40 "$log" >&2
        status=1
    fi
done
exit $status
