#!/usr/bin/env bash
# Builds the game for the browser: build-web/pebblix.html with its .js, .wasm and .data, and the
# web app around it (its manifest, icons and the service worker that keeps it for offline play).
#
#   bash tools/web.sh          build (incremental; the first build also builds SDL2, cached)
#   bash tools/web.sh serve    build, then serve the page on http://127.0.0.1:8000/pebblix.html
#
# Exits 3 when emscripten is missing and 4 when Debian's SDL2 source cannot be fetched (no
# network on the first build), so callers can tell a missing tool from a broken build.
# Everything comes from Debian: emscripten, the header-only libraries, and SDL2 built from
# Debian's own source package, which apt fetches once into build-web/sdl2 (a private source
# list; the machine's apt set-up is left alone). Later builds need no network.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${PEBBLIX_WEB_BUILD_DIR:-build-web}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Debian's emscripten runs its JavaScript tools on the system's Node.js, whose own modules
# (acorn among them) live here.
export NODE_PATH=/usr/share/nodejs
jobs=${PEBBLIX_WEB_JOBS:-$(nproc)}

if ! command -v emcmake >/dev/null; then
    echo "web.sh: emscripten is not installed (bash tools/install-deps.sh installs it)" >&2
    exit 3
fi

# SDL2 for the web, from Debian's source package, built once.
sdl=$out/sdl2
if [ ! -f "$sdl/prefix/lib/libSDL2.a" ]; then
    mkdir -p "$sdl/apt/lists/partial" "$sdl/apt/archives/partial" "$sdl/source"
    if ! compgen -G "$sdl/source/libsdl2_*.orig.tar.*" >/dev/null; then
        echo "web.sh: fetching Debian's SDL2 source package" >&2
        codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main" \
            >"$sdl/apt/sources.list"
        apt_private=(-o "Dir::Etc::SourceList=$sdl/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                     -o "Dir::State::Lists=$sdl/apt/lists" -o "Dir::Cache=$sdl/apt"
                     -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
        if ! apt-get "${apt_private[@]}" update -qq ||
            ! (cd "$sdl/source" && apt-get "${apt_private[@]}" source --download-only -qq libsdl2); then
            echo "web.sh: Debian's SDL2 source package could not be fetched (is deb.debian.org reachable?)" >&2
            exit 4
        fi
    fi
    rm -rf "$sdl/unpacked" "$sdl/build"
    mkdir -p "$sdl/unpacked"
    tar -xf "$(compgen -G "$sdl/source/libsdl2_*.orig.tar.*" | head -1)" -C "$sdl/unpacked"
    src=$(find "$sdl/unpacked" -mindepth 1 -maxdepth 1 -type d | head -1)
    echo "web.sh: building SDL2 for the web (once)" >&2
    emcmake cmake -S "$src" -B "$sdl/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF \
        -DCMAKE_INSTALL_PREFIX="$sdl/prefix" >"$sdl/configure.log"
    cmake --build "$sdl/build" -j "$jobs" >"$sdl/build.log"
    cmake --install "$sdl/build" >"$sdl/install.log"
fi

emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DPEBBLIX_WEB_SDL2="$sdl/prefix" >"$out/configure.log"
cmake --build "$out" -j "$jobs"

size=$(stat -c %s "$out"/pebblix.{html,js,wasm,data} |
    awk '{s += $1} END {printf "%.2f MB (%.2f MiB)", s / 1e6, s / 1048576}')
# What a phone downloads from a server that compresses, as most static hosts do.
gzipped=$(for f in "$out"/pebblix.{html,js,wasm,data}; do gzip -9 -c "$f" | wc -c; done |
    awk '{s += $1} END {printf "%.2f MB", s / 1e6}')
echo "web.sh: $out/pebblix.html ready; the page downloads $size (html, js, wasm, data)," \
    "$gzipped gzip-compressed" >&2

if [ "${1:-}" = serve ]; then
    port=${PEBBLIX_WEB_PORT:-8000}
    echo "web.sh: open http://127.0.0.1:$port/pebblix.html (Ctrl+C stops)" >&2
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
