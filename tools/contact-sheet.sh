#!/usr/bin/env bash
# Renders every world's first level (wide and phone; colour, grey and colour-blind) and the
# title's die net closed, half open and open, and refreshes the README's contact sheet of the
# ten worlds (docs/screenshots/worlds.png) from them.
#   tools/contact-sheet.sh [build dir] [folder to keep every picture in]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
MESA_SHADER_CACHE_DIR="$scratch" XDG_CACHE_HOME="$scratch" PEBBLIX_SCENERY_SHOTS="$shots" \
    "$build/tests/scenery_tests" --gtest_filter='*Pictures*' >/dev/null
cp "$shots/worlds.png" docs/screenshots/worlds.png
echo "pictures in $shots; docs/screenshots/worlds.png refreshed"
