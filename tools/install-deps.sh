#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pebblix need, and what the
# browser test needs when it can (emscripten, Chromium, Node.js and playwright-core from npm):
# without those the browser test is skipped, so failing to get them only warns.
# A quick no-op when everything is present; uses sudo when not run as root.
#   tools/install-deps.sh          everything
#   tools/install-deps.sh --game   only what building and playing the game needs (tools/play.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
game_only=false
[ "${1:-}" = "--game" ] && game_only=true

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libegl1 libgles2
    libgl-dev libegl-dev libgles-dev xvfb xauth
    libstb-dev libopenal-dev libvorbis-dev fonts-dejavu-core
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    appstream desktop-file-utils
)
web_packages=(emscripten chromium dpkg-dev python3-fonttools)
# Node.js and npm may come from elsewhere than Debian; Debian's are taken only when there are none.
command -v node >/dev/null || web_packages+=(nodejs)
command -v npm >/dev/null || web_packages+=(npm)

missing_of() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            echo "$package"
    done
}
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
install() {
    "${as_root[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}" >&2
    install "${missing[@]}"
fi

$game_only && exit 0

mapfile -t missing < <(missing_of "${web_packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing the browser test's Debian packages: ${missing[*]}" >&2
    install "${missing[@]}" ||
        echo "install-deps.sh: could not install ${missing[*]}; the browser test will be skipped" >&2
fi
if command -v npm >/dev/null && [ ! -d tests/web/node_modules/playwright-core ]; then
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >&2 ||
        echo "install-deps.sh: could not install playwright-core; the browser test will be skipped" >&2
fi
