#!/usr/bin/env bash
# The browser test of the test command: the web build played in headless Chromium with a phone's
# touch screen (tests/web/browser_test.mjs). The web build is brought up to date first: the first
# build (SDL2 and the game through emscripten) takes minutes, later ones only what changed, and
# none at all when nothing did. PEBBLIX_WEB_TEST=skip skips it; anything missing skips it too,
# with a message saying what and how to get it.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${PEBBLIX_WEB_BUILD_DIR:-build-web}

skip() {
    echo "browser test skipped: $*" >&2
    exit 0
}
[ "${PEBBLIX_WEB_TEST:-}" = skip ] && skip "PEBBLIX_WEB_TEST=skip"
command -v emcmake >/dev/null || skip "emscripten is not installed (bash tools/install-deps.sh installs it)"
chromium=${PEBBLIX_CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || skip "Chromium is not installed at $chromium (bash tools/install-deps.sh installs it)"
command -v node >/dev/null || skip "Node.js is not installed (bash tools/install-deps.sh installs it)"
[ -d tests/web/node_modules/playwright-core ] ||
    skip "playwright-core is not installed (npm ci --prefix tests/web, or bash tools/install-deps.sh)"

mkdir -p "$out"
[ -f "$out/pebblix.html" ] || echo "browser test: building the web version once (a few minutes)" >&2
status=0
bash tools/web.sh >"$out/last-build.log" 2>&1 || status=$?
case $status in
0) ;;
3 | 4) skip "$(tail -1 "$out/last-build.log")" ;;
*)
    tail -30 "$out/last-build.log" >&2
    echo "browser test: the web build failed (log: $out/last-build.log)" >&2
    exit 1
    ;;
esac
shots=${PEBBLIX_WEB_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"
PEBBLIX_CHROMIUM="$chromium" timeout 300 node tests/web/browser_test.mjs "$out" $shots
