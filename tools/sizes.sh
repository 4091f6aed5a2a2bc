#!/usr/bin/env bash
# Measures what a player gets, so the README's figures can be checked against it: the release
# build installed by the README's own commands, and the browser page's download (when the web
# build exists). Prints one line each; the release build is brought up to date first.
#   tools/sizes.sh
# PEBBLIX_JOBS caps the compile jobs (every core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PEBBLIX_JOBS:-$(nproc)}

# "12.3 MB (12,345,678 bytes, 11.77 MiB)" for a count of bytes.
figure() {
    LC_ALL=C.UTF-8 awk -v b="$1" 'BEGIN {
        s = sprintf("%d", b); t = ""
        while (length(s) > 3) { t = "," substr(s, length(s) - 2) t; s = substr(s, 1, length(s) - 3) }
        printf "%.2f MB (%s bytes, %.2f MiB)", b / 1e6, s t, b / 1048576 }'
}
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }
bytes() { find "$@" -type f -printf '%s\n' 2>/dev/null | awk '{s += $1} END {print s + 0}'; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The README's release commands, word for word but for the prefix.
cmake --preset release >"$scratch/configure.log"
cmake --build --preset release -j "$jobs" >"$scratch/build.log" ||
    { tail -30 "$scratch/build.log" >&2; echo "sizes: the release build failed" >&2; exit 1; }
prefix=$scratch/prefix
cmake --install build-release --prefix "$prefix" >"$scratch/install.log"
share=$prefix/share
total=$(bytes "$prefix")
echo "sizes: installed release build $(figure "$total"): the program $(mb "$(bytes "$prefix/bin/pebblix")")," \
    "pebblix-save $(mb "$(bytes "$prefix/bin/pebblix-save")"), the content $(mb "$(bytes "$share/pebblix/content")")" \
    "(sounds and music $(mb "$(bytes "$share/pebblix/content/sounds")")), the font $(mb "$(bytes "$share/pebblix/fonts")")," \
    "the icons $(mb "$(bytes "$share/icons")")"

web=${PEBBLIX_WEB_BUILD_DIR:-build-web}
if [ -f "$web/pebblix.html" ]; then
    files=("$web"/pebblix.{html,js,wasm,data})
    raw=$(bytes "${files[@]}")
    packed=$(for f in "${files[@]}"; do gzip -9c "$f" | wc -c; done | awk '{s += $1} END {print s + 0}')
    echo "sizes: the web page downloads $(figure "$raw") (html, js, wasm, data), $(mb "$packed") gzip-compressed"
else
    echo "sizes: no web build in $web to measure (bash tools/web.sh makes one)"
fi
