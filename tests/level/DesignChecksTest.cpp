// pebblix-level's design checks, each shown failing on a small board made to break it, and
// `check` failing on a folder that breaks one (or only reporting it when asked).
#include "../support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The ice in the corner is off every way to the goal: walled off, the par stays 2.
const char* const WALL_IN_DISGUISE = "pebblix-level 1\nlevelName: Side Ice\norigin: -1 1\ngrid:\n"
                                     "  ~ o o\n  o o 1\nend\ndie Normal at -1 0\n";
// The only way to the goal slides over the ice.
const char* const ICE_NEEDED = "pebblix-level 1\nlevelName: Ice Bridge\norigin: -1 0\ngrid:\n"
                               "  o ~ 5\nend\ndie Normal at -1 0\n";
// The second die stands below the first one's path and never needs to move.
const char* const PROP_DIE = "pebblix-level 1\nlevelName: Bystander\norigin: -1 1\ngrid:\n"
                             "  o o 1\n  o . .\n  o . .\nend\ndie Normal at -1 1\n"
                             "die Normal at -1 -1\n";
// Two rooms, a die and a goal in each: one die's walk, then the other's, is the par.
const char* const TWO_ROOMS = "pebblix-level 1\nlevelName: Two Rooms\nidealMoveNumber: 4\n"
                              "origin: -1 1\ngrid:\n  o o 1\n  . . .\n  o o 1\nend\n"
                              "die Normal at -1 1\ndie Normal at -1 -1\n";
// Neither die reaches the 5 alone: each is the other's brake on the ice.
const char* const BRAKES = "pebblix-level 1\nlevelName: Brakes\norigin: -1 1\ngrid:\n  o 5 o\n"
                           "  ~ . o\n  o ~ o\nend\ndie Normal at 1 -1\n"
                           "die Normal at 1 0 up 2 forward 1\n";
// The same ring twice, mirrored, and the same name in other letters.
const char* const RING = "pebblix-level 1\nlevelName: Echo\norigin: -1 2\ngrid:\n  o o o 4\n"
                         "  o . . o\n  o . . o\n  o o o o\nend\ndie Normal at -1 -1\n";
const char* const RING_MIRRORED = "pebblix-level 1\nlevelName: echo\norigin: -1 2\ngrid:\n"
                                  "  4 o o o\n  o . . o\n  o . . o\n  o o o o\nend\n"
                                  "die Normal at 2 -1\n";
// The wind blows the die on as the intro ends.
const std::string GUSTY = "levelName: Gusty Start\norigin: -1 0\ngrid:\n  > o o 5\nend\n"
                          "die Normal at -1 0\n";

int run(const std::string& arguments, std::string& out) {
    std::string command = std::string(PEBBLIX_LEVEL_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return WEXITSTATUS(pclose(pipe));
}

TEST(DesignChecks, EachFailsOnTheBoardMadeToBreakItAndPassesItsTwin) {
    testsupport::ScratchFolder scratch;
    scratch.write("wall/Level001.level", WALL_IN_DISGUISE);
    scratch.write("wall-needed/Level001.level", ICE_NEEDED);
    scratch.write("prop/Level001.level", PROP_DIE);
    scratch.write("rooms/Level001.level", TWO_ROOMS);
    scratch.write("brakes/Level001.level", BRAKES);
    scratch.write("alike/Level001.level", RING);
    scratch.write("alike/Level002.level", RING_MIRRORED);
    scratch.write("gust/Level001.level", "pebblix-level 1\n# Asks: a plain walk.\n" + GUSTY);
    scratch.write("gust-meant/Level001.level",
                  "pebblix-level 1\n# Asks: the wind carries the die on before the first move.\n" +
                      GUSTY);
    const std::string folder = scratch.path().string() + "/";
    struct Case {
        std::string folder;
        std::string check;
        int exitCode;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        // The first level to use a kind teaches it: walled off, the kind must leave no way.
        {"wall", "wall", 1, {"FAIL Level001.level: wall: ~ walled: 2, teaching: must be none"}},
        {"wall-needed", "wall", 0, {"ok   Level001.level: wall: ~ walled: none"}},
        {"prop", "prop", 1, {"FAIL Level001.level: prop:", "die 2 Normal gone: 2; par 2"}},
        {"rooms",
         "cooperation",
         1,
         {"FAIL Level001.level: cooperation: one-die parts add up to 4, par 4; one die's solo "
          "line, "
          "then the other's, solves in par"}},
        {"brakes",
         "cooperation",
         0,
         {"ok   Level001.level: cooperation: one-die parts add up to none (a die cannot do its "
          "part alone), par 8"}},
        {"alike",
         "likeness",
         1,
         {"FAIL Level001.level: likeness: most like Level002.level (100% of cells); a near-copy; "
          "its name 'Echo' is also on Level002.level",
          "2 levels, 2 breaking a design check"}},
        {"gust",
         "still-start",
         1,
         {"FAIL Level001.level: still-start: before the first move die 1 goes from -1 0 to 0 0"}},
        {"gust-meant", "still-start", 0, {"(the note says it is the idea)"}},
        // A one-die level has nothing to prove on the dice checks.
        {"wall-needed", "prop,cooperation", 0, {"prop: one die", "cooperation: one die"}},
    };
    for (const Case& c : cases) {
        std::string out;
        const std::string arguments = "design " + folder + c.folder + " --checks " + c.check;
        EXPECT_EQ(run(arguments, out), c.exitCode) << arguments << "\n" << out;
        for (const std::string& text : c.says)
            EXPECT_NE(out.find(text), std::string::npos) << arguments << "\n" << out;
    }
}

TEST(DesignChecks, CheckFailsOnABrokenDesignUnlessOnlyReporting) {
    testsupport::ScratchFolder scratch;
    scratch.write("Level001.level", TWO_ROOMS);
    const std::string folder = scratch.path().string();
    struct Case {
        std::string options;
        int exitCode;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"", 1, {"ok   Level001.level: par 4", "FAIL Level001.level: cooperation:"}},
        {"--design report", 0, {"1 levels, 1 breaking a design check (reported, not enforced)"}},
        {"--design off", 0, {"1 levels, 0 failing, 0 gave up"}},
        {"--design sometimes", 2, {"--design: 'sometimes' is not enforce, report or off"}},
    };
    for (const Case& c : cases) {
        std::string out;
        const std::string arguments = "check " + folder + " " + c.options;
        EXPECT_EQ(run(arguments, out), c.exitCode) << arguments << "\n" << out;
        for (const std::string& text : c.says)
            EXPECT_NE(out.find(text), std::string::npos) << arguments << "\n" << out;
    }
    // A level the backlog names waits for its remake: reported, not failed.
    testsupport::ScratchFolder notes;
    notes.write("backlog.txt", "# remade next\nLevel001.level\n");
    std::string waiting;
    EXPECT_EQ(run("check " + folder + " --backlog " + (notes / "backlog.txt").string(), waiting), 0)
        << waiting;
    EXPECT_NE(waiting.find("WAIT Level001.level: cooperation:"), std::string::npos) << waiting;
    EXPECT_NE(waiting.find("1 of them in the backlog awaiting a remake"), std::string::npos)
        << waiting;
    std::string missing;
    EXPECT_EQ(run("check " + folder + " --backlog " + (notes / "none.txt").string(), missing), 2);
    EXPECT_NE(missing.find("is not a file"), std::string::npos) << missing;

    std::string out;
    EXPECT_EQ(run("design " + folder + " --checks wall,walls", out), 2) << out;
    EXPECT_NE(out.find("unknown design check 'walls'"), std::string::npos) << out;
}

} // namespace
