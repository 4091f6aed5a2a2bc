#!/usr/bin/env bash
# Start-up time of the game (to its first rendered frame of the title, then quit) and its peak
# memory against a bare SDL2 + OpenGL program, both offscreen on Mesa; the goals are at most 1.2
# times the bare one's time and at most 32 MB more memory.
set -euo pipefail
build=${1:-build}
runs=${RUNS:-10}
export SDL_VIDEODRIVER=offscreen
export MESA_SHADER_CACHE_DIR=${MESA_SHADER_CACHE_DIR:-$(mktemp -d)}
data=$(mktemp -d)
# The game's own cache of pictures drawn in code, filled by the warm-up run like Mesa's.
cache=$(mktemp -d)
export XDG_CACHE_HOME=$cache
trap 'rm -rf "$data" "$cache"' EXIT

# One run of a program: wall time in ms, then peak resident memory in kB.
time_ms_kb() {
    local start end rss
    rss=$(mktemp)
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$rss" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$rss")"
    rm -f "$rss"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

bare_program=("$build/bench/bare_sdl_gl")
game_program=("$build/src/pebblix" --headless --frames 1 --data-dir "$data")
# Warm the shader caches and the file cache, then take turns, so that both programs meet the
# same load on a shared machine.
"${bare_program[@]}" >/dev/null 2>&1
"${game_program[@]}" >/dev/null 2>&1
bare_runs=() game_runs=()
for _ in $(seq "$runs"); do
    bare_runs+=("$(time_ms_kb "${bare_program[@]}")")
    game_runs+=("$(time_ms_kb "${game_program[@]}")")
done
column() { printf '%s\n' "${@:2}" | cut -d' ' -f"$1" | median; }
bare=$(column 1 "${bare_runs[@]}") bare_kb=$(column 2 "${bare_runs[@]}")
game=$(column 1 "${game_runs[@]}") game_kb=$(column 2 "${game_runs[@]}")
# The game leaves without tearing itself down; the player's settings must be written first.
if [ ! -s "$data/pebblix_prefs.txt" ]; then
    echo "pebblix ended without writing its settings to $data" >&2
    exit 1
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; median of $runs runs each, taking turns"
echo "bare SDL2+OpenGL: ${bare} ms, peak ${bare_kb} kB; pebblix to its first frame: ${game} ms, peak ${game_kb} kB"
awk -v g="$game" -v b="$bare" 'BEGIN { printf "start-up ratio %.2f (goal: at most 1.20)\n", g / b }'
awk -v g="$game_kb" -v b="$bare_kb" \
    'BEGIN { printf "peak memory +%.1f MB (goal: at most +32)\n", (g - b) / 1024 }'
