#!/usr/bin/env bash
# CPU the game uses at rest in a real window (Xvfb, software GL, no display refresh to wait for):
# on the title, and in level 1 after its intro, waiting for a move. Each is measured from
# /proc/PID/stat (user + system time) over 10 s once start-up has settled; the goal is under a
# quarter of one core. Needs Xvfb and xdotool.
# Usage: bench/platform/cpu_at_rest.sh [build dir]
set -euo pipefail
build=${1:-build}
game="$build/src/pebblix"
settle=${SETTLE:-6}
span=${SPAN:-10}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "cpu_at_rest: $tool is needed" >&2; exit 2; }
done
work=$(mktemp -d)
export MESA_SHADER_CACHE_DIR=$work/mesa XDG_CACHE_HOME=$work/cache
unset SDL_VIDEODRIVER
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Prints the share of one core the game used over `span` seconds.
measure() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(ticks "$pid")
    sleep "$span"
    after=$(ticks "$pid")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$span" 'BEGIN { printf "%.3f", t / hz / s }'
}

# Starts the game with its own data folder and waits until its window is up.
start_game() {
    "$game" --data-dir "$work/data" "$@" >"$work/log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "${window:-}" ] || { echo "cpu_at_rest: no window appeared" >&2; cat "$work/log" >&2; exit 1; }
}

stop_game() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
start_game
sleep "$settle"
title=$(measure)
stop_game

start_game --level 1
sleep 2
# Any key ends the intro; the level then waits for the first move.
xdotool key --window "$window" space
sleep "$settle"
level=$(measure)
stop_game

awk -v t="$title" -v l="$level" 'BEGIN {
    printf "CPU at rest, share of one core: title %.2f, level waiting for input %.2f (goal: under 0.25 each)\n", t, l
    exit (t < 0.25 && l < 0.25) ? 0 : 1
}'
