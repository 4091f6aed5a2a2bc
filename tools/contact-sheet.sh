#!/usr/bin/env bash
# Renders every world's first level (wide and phone; colour, grey and colour-blind) and the
# title's die net closed, half open and open, and refreshes the README's contact sheet of the
# ten worlds (docs/screenshots/worlds.png) from them.
#   tools/contact-sheet.sh [build dir] [folder to keep every picture in]
#   tools/contact-sheet.sh --check [build dir]   exit 1 unless the committed sheet shows what
#                                                 the game draws now (tools/compare_pictures.py)
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
if [ "${1:-}" = "--check" ]; then
    check=true
    shift
fi
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if $check; then shots=$scratch/shots; else shots=${2:-$(mktemp -d)}; fi
mkdir -p "$shots"
MESA_SHADER_CACHE_DIR="$scratch" XDG_CACHE_HOME="$scratch" PEBBLIX_SCENERY_SHOTS="$shots" \
    "$build/tests/scenery_tests" --gtest_filter='*Pictures*' >"$scratch/log" 2>&1 ||
    { cat "$scratch/log" >&2; exit 1; }
if $check; then
    python3 tools/compare_pictures.py docs/screenshots/worlds.png "$shots/worlds.png" ||
        { echo "refresh it with: tools/contact-sheet.sh" >&2; exit 1; }
    exit 0
fi
cp "$shots/worlds.png" docs/screenshots/worlds.png
echo "pictures in $shots; docs/screenshots/worlds.png refreshed"
