// pebblix-level play: scripted play of one level through the game's own behaviours.
#include "LevelTool.h"

namespace leveltool {

int play(const Args&) { return fail("play is not built yet"); }

} // namespace leveltool
