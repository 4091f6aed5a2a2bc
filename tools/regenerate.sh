#!/usr/bin/env bash
# Runs every generator of committed files, in the order their outputs feed one another:
#   tools/regenerate.sh [build dir]           rewrites each generated file
#   tools/regenerate.sh --check [build dir]   writes nothing; exit 1 names each committed file
#                                             that differs from what its generator makes
# The test command runs the check. A generated file is changed by changing its generator (or
# the recipe it reads) and running this; an edit by hand fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
check=()
if [ "${1:-}" = "--check" ]; then
    check=(--check)
    shift
fi
build=${1:-build}
faults=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run() { # what it makes, then the generator's command; its words are shown when it fails
    local what=$1
    shift
    if "$@" >"$log" 2>&1; then
        [ ${#check[@]} -gt 0 ] || echo "made $what"
    else
        cat "$log" >&2
        echo "$what: differs from its generator, or the generator failed (${*})" >&2
        faults=$((faults + 1))
    fi
}

# The interface scenes: the pause menu's level select in MainGame.json, the level-select view.
run content/scenes/MainGame.json python3 tools/ui/level_select.py "${check[@]}"
run content/scenes/LevelSelect.json python3 tools/ui/level_select_view.py "${check[@]}"
# The ten worlds' themes and scenery.
run content/resources/worlds.json python3 tools/scenery/make_worlds.py "${check[@]}"
# The sound effects and music, from their recipes and score, with their manifest. The bytes are
# compared exactly: the synthesis and Debian's Vorbis encoder give the same file on every run.
run "content/sounds and content/resources/sounds.json" "$build/tools/pebblix-sounds" "${check[@]}" \
    tools/sounds/music.txt content/sounds content/resources/sounds.json
# The rules' table of outcomes in docs/rules.md, from the rules' own test table.
rules_doc() {
    if [ ${#check[@]} -gt 0 ]; then
        "$build/tests/board_tests" --gtest_filter='RulesDocument.*' --gtest_brief=1
    else
        PEBBLIX_WRITE_RULES_DOC=1 "$build/tests/board_tests" --gtest_filter='RulesDocument.*' \
            --gtest_brief=1
    fi
}
run docs/rules.md rules_doc
# The README's contact sheet of the worlds, drawn by the game (last: it shows all of the above).
# The software renderer varies a little between runs, so the pictures are compared as seen.
run docs/screenshots/worlds.png bash tools/contact-sheet.sh "${check[@]}" "$build"

[ $faults -eq 0 ] || { echo "$faults generated file(s) out of date: run tools/regenerate.sh" >&2; exit 1; }
[ ${#check[@]} -eq 0 ] || echo "every generated file is what its generator makes"
