#!/usr/bin/env bash
# Start-up time of the game (to its first rendered frame of the title, then quit) against a bare
# SDL2 + OpenGL program, both offscreen on Mesa; the goal is at most 1.5 times the bare one.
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

median_ms() {
    local times=()
    "$@" >/dev/null 2>&1 # warm the shader cache and the file cache
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(( (end - start) / 1000000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

bare=$(median_ms "$build/bench/bare_sdl_gl")
game=$(median_ms "$build/src/pebblix" --headless --frames 1 --data-dir "$data")
# The game leaves without tearing itself down; the player's settings must be written first.
if [ ! -s "$data/pebblix_prefs.txt" ]; then
    echo "pebblix ended without writing its settings to $data" >&2
    exit 1
fi
echo "bare SDL2+OpenGL: ${bare} ms; pebblix to its first frame: ${game} ms"
awk -v g="$game" -v b="$bare" 'BEGIN { printf "ratio %.2f (goal: at most 1.50)\n", g / b }'
