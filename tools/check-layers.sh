#!/usr/bin/env bash
# Checks that includes point one way: the engine knows no game and no platform, the game
# reaches no platform header, and the game's words, level files and solver know no engine.
set -euo pipefail
cd "$(dirname "$0")/../src"

game='board|level|input|flow|ui|audio|scenery'
status=0
refuse() { # folder, pattern of forbidden include roots, why
    local hits
    hits=$(grep -rnE "#include \"($2)/" $1 2>/dev/null || true)
    if [[ -n $hits ]]; then
        echo "$3:" >&2
        echo "$hits" >&2
        status=1
    fi
}
refuse engine "$game|platform|app|leveldata|solver|design|daily|vocabulary" "the engine includes game or platform code"
refuse "board level input flow ui audio scenery" "platform|app" "the game includes platform code"
refuse "vocabulary leveldata solver" "engine|platform|app|$game" "level files and the solver include engine or game code"
refuse vocabulary "leveldata|solver" "the game's vocabulary includes the code that uses it"
refuse leveldata "solver|design|daily" "level files include the solver"
refuse "solver design daily" "engine|platform|app|$game" "the solver, the design checks and the daily generator include engine or game code"
refuse solver "design|daily" "the solver includes the code that uses it"
# No SDL, OpenGL or OpenAL header outside the platform backends (and the app that wires them).
hits=$(grep -rnE '#include [<"](SDL|GL/|GLES|epoxy/|AL/|al\.h|alc\.h)' \
    --exclude-dir=platform --exclude-dir=app . || true)
if [[ -n $hits ]]; then
    echo "a platform header outside src/platform:" >&2
    echo "$hits" >&2
    status=1
fi
exit $status
