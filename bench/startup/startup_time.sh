#!/usr/bin/env bash
# Start-up time of the game (to its first rendered frame of the title, then quit) and its peak
# memory against a bare SDL2 + OpenGL program, both offscreen on Mesa; the goals are at most 1.5
# times the bare one's time and at most 40 MB more memory.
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

# The median of $runs runs: wall time in ms, then peak resident memory in kB.
median_ms_kb() {
    local times=() peaks=() rss
    rss=$(mktemp)
    "$@" >/dev/null 2>&1 # warm the shader cache and the file cache
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        /usr/bin/time -f %M -o "$rss" "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(( (end - start) / 1000000 )))
        peaks+=($(tail -n 1 "$rss"))
    done
    rm -f "$rss"
    local median='{a[NR]=$1} END {print a[int((NR+1)/2)]}'
    echo "$(printf '%s\n' "${times[@]}" | sort -n | awk "$median")" \
         "$(printf '%s\n' "${peaks[@]}" | sort -n | awk "$median")"
}

read -r bare bare_kb < <(median_ms_kb "$build/bench/bare_sdl_gl")
read -r game game_kb < <(median_ms_kb "$build/src/pebblix" --headless --frames 1 --data-dir "$data")
# The game leaves without tearing itself down; the player's settings must be written first.
if [ ! -s "$data/pebblix_prefs.txt" ]; then
    echo "pebblix ended without writing its settings to $data" >&2
    exit 1
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; median of $runs runs"
echo "bare SDL2+OpenGL: ${bare} ms, peak ${bare_kb} kB; pebblix to its first frame: ${game} ms, peak ${game_kb} kB"
awk -v g="$game" -v b="$bare" 'BEGIN { printf "start-up ratio %.2f (goal: at most 1.50)\n", g / b }'
awk -v g="$game_kb" -v b="$bare_kb" \
    'BEGIN { printf "peak memory +%.1f MB (goal: at most +40)\n", (g - b) / 1024 }'
