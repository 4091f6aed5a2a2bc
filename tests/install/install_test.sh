#!/usr/bin/env bash
# Installs the game into a temporary prefix and plays it from there, outside the source tree, as
# a player's system would: the desktop files are in place and valid, the installed game finds its
# own content (and only it), and an override or a missing folder behaves as documented.
#
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export MESA_SHADER_CACHE_DIR="$scratch/mesa" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
prefix=$scratch/prefix
failures=0
fail() {
    echo "install test: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
app=org.pebblix.Pebblix
for file in bin/pebblix bin/pebblix-save share/pebblix/content/levels/Level001.level \
    share/pebblix/fonts/DejaVuSans.ttf share/applications/$app.desktop \
    share/metainfo/$app.metainfo.xml share/man/man6/pebblix.6 share/man/man6/pebblix-save.6 \
    share/icons/hicolor/scalable/apps/$app.svg; do
    [ -s "$prefix/$file" ] || fail "$file was not installed"
done
for size in 16 32 48 64 128 256 512; do
    [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/$app.png" ] || fail "no ${size}px icon"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "the desktop entry is not valid"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log" >&2; fail "the metainfo is not valid"; }
fi
if command -v groff >/dev/null; then
    for page in pebblix pebblix-save; do
        warnings=$(groff -man -Tutf8 -ww -z "$prefix/share/man/man6/$page.6" 2>&1)
        [ -z "$warnings" ] || fail "the manual page $page.6 has faults: $warnings"
    done
fi
# The manual page names every key the README's "Playing" names.
for key in Tab Z Y Shift+Z H Escape F11 Alt+Enter F12; do
    grep -q "^\.B .*\b$key\b" "$prefix/share/man/man6/pebblix.6" || fail "the manual page lacks the key $key"
done

# From a folder of its own, never the source tree.
cd "$scratch"
game=$prefix/bin/pebblix
"$game" --version | grep -qx "pebblix [0-9.]*" || fail "--version prints no version"
help=$("$game" --help)
# Every option --help lists is in the manual page too.
for option in $(grep -o '^  --[a-z-]*' <<<"$help"); do
    grep -q -- "${option//-/\\\\-}" "$prefix/share/man/man6/pebblix.6" || fail "the manual page lacks $option"
done
"$game" --headless --frames 20 --data-dir "$scratch/player" --screenshot "$scratch/frame.png" \
    >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log" >&2; fail "the installed game did not run"; }
[ -s "$scratch/frame.png" ] || fail "the installed game drew no frame"

# The pictures the metainfo shows are drawn by the installed game, each at the size it states.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
bash "$source_dir/tools/screenshots.sh" "$game" "$scratch/shots" >"$scratch/shots.log" 2>&1 ||
    { cat "$scratch/shots.log" >&2; fail "the screenshots were not drawn"; }
metainfo=$prefix/share/metainfo/$app.metainfo.xml
grep -q "<project_license>" "$metainfo" || fail "the metainfo names no licence"
grep -q '<url type="homepage">https://' "$metainfo" || fail "the metainfo names no home page"
grep -q "<control>gamepad</control>" "$metainfo" || fail "the metainfo does not offer the gamepad"
shots=$(grep -o '<image [^>]*>[^<]*' "$metainfo" || true)
[ -n "$shots" ] || fail "the metainfo shows no screenshots"
while read -r image; do
    [ -n "$image" ] || continue
    name=$(basename "${image##*>}")
    size=$(sed -n 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1x\2/p' <<<"$image")
    drawn=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' \
        "$scratch/shots/$name" 2>/dev/null || echo none)
    [ "$drawn" = "$size" ] || fail "the screenshot $name is $drawn, the metainfo says $size"
done <<<"$shots"

# The prefix moves as a whole: a copy still finds its content; without its content it says so,
# and never reads the source tree it was built from.
cp -r "$prefix" "$scratch/moved"
"$scratch/moved/bin/pebblix" --headless --frames 5 >/dev/null 2>&1 || fail "a moved installation did not run"
rm -rf "$scratch/moved/share/pebblix/content"
status=0
"$scratch/moved/bin/pebblix" --headless --frames 5 >"$scratch/missing.log" 2>&1 || status=$?
[ $status -eq 1 ] && grep -q "content is missing" "$scratch/missing.log" ||
    fail "missing content gave status $status and: $(cat "$scratch/missing.log")"
PEBBLIX_CONTENT_DIR=$prefix/share/pebblix/content "$scratch/moved/bin/pebblix" --headless --frames 5 \
    >/dev/null 2>&1 || fail "PEBBLIX_CONTENT_DIR did not stand in for the missing content"

[ $failures -eq 0 ] || exit 1
echo "install test: installed into a temporary prefix; the game ran from it, moved, and with its content named"
