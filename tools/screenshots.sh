#!/usr/bin/env bash
# Draws the pictures that software centres show (the AppStream metainfo names them): the game
# plays each replay in desktop/screenshots headless and keeps its last frame.
#   tools/screenshots.sh GAME OUT_DIR      GAME: the pebblix program; writes OUT_DIR/NAME.png
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: tools/screenshots.sh GAME OUT_DIR" >&2; exit 2; }
game=$1
out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
for replay in "$here"/desktop/screenshots/*.replay; do
    name=$(basename "$replay" .replay)
    "$game" --replay "$replay" --headless --window 1280x720 --screenshot "$out/$name.png"
done
