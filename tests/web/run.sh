#!/usr/bin/env bash
# The browser test of the test command: the web build played in headless Chromium on a phone's
# touch screen (tests/web/browser_test.mjs). Building the web version from nothing takes minutes
# (SDL2 and the game through emscripten), so the test command runs this only where the web build
# already exists — `bash tools/web.sh` makes it once — and then brings it up to date
# incrementally first. PEBBLIX_WEB_TEST=build builds it from nothing too; =skip skips it.
# Anything missing skips the test with a message saying what.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${PEBBLIX_WEB_BUILD_DIR:-build-web}
mode=${PEBBLIX_WEB_TEST:-auto}

skip() {
    echo "browser test skipped: $*" >&2
    exit 0
}
[ "$mode" = skip ] && skip "PEBBLIX_WEB_TEST=skip"
command -v emcmake >/dev/null || skip "emscripten is not installed (bash tools/install-deps.sh installs it)"
chromium=${PEBBLIX_CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || skip "Chromium is not installed at $chromium (bash tools/install-deps.sh installs it)"
command -v node >/dev/null || skip "Node.js is not installed"
[ -d tests/web/node_modules/playwright-core ] ||
    skip "playwright-core is not installed (npm ci --prefix tests/web, or bash tools/install-deps.sh)"
if [ ! -f "$out/pebblix.html" ] && [ "$mode" != build ]; then
    skip "no web build in $out yet (bash tools/web.sh builds it once; later test runs keep it up to date)"
fi

bash tools/web.sh >"$out/last-build.log" 2>&1 || {
    tail -30 "$out/last-build.log" >&2
    echo "browser test: the web build failed (log: $out/last-build.log)" >&2
    exit 1
}
shots=${PEBBLIX_WEB_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"
PEBBLIX_CHROMIUM="$chromium" timeout 300 node tests/web/browser_test.mjs "$out" $shots
