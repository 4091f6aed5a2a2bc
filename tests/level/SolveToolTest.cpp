// pebblix-level solve and check as a level designer runs them: a proof, or a plain "gave up".
#include "../support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Between two cells the die only ever shows 6 and 3: no solution, proven at once.
const char* const NEVER = "pebblix-level 1\norigin: 0 1\ngrid:\n 1\n o\nend\ndie Normal at 0 0\n";
const char* const ONE_ROLL =
    "pebblix-level 1\nidealMoveNumber: 1\norigin: 0 1\ngrid:\n 3\n o\nend\ndie Normal at 0 0\n";
// Found only after a few hundred states.
const char* const CORNER = "pebblix-level 1\nidealMoveNumber: 8\norigin: -2 2\ngrid:\n o o o o\n"
                           " o o o o\n o o o o\n o o o 1\nend\ndie Normal at -2 2\n";
// The same board with its corner on the origin: it would swing out of view as the intro spins.
const char* const OFF_CENTRE = "pebblix-level 1\nidealMoveNumber: 8\norigin: 0 3\ngrid:\n o o o o\n"
                               " o o o o\n o o o o\n o o o 1\nend\ndie Normal at 0 3\n";

int run(const std::string& arguments, std::string& out) {
    std::string command = std::string(PEBBLIX_LEVEL_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return WEXITSTATUS(pclose(pipe));
}

TEST(SolveTool, SaysWhetherAnAnswerIsProvenAndWhichLimitStoppedIt) {
    testsupport::ScratchFolder scratch;
    scratch.write("never.level", NEVER);
    scratch.write("one.level", ONE_ROLL);
    scratch.write("corner/Level001.level", CORNER);
    scratch.write("offcentre/Level001.level", OFF_CENTRE);
    const std::string folder = scratch.path().string() + "/";
    struct Case {
        std::string arguments;
        int exitCode;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"solve " + folder + "one.level",
         0,
         {"{\"optimal\": 1, \"moves\": \"f\", \"proven\": true}"}},
        {"solve " + folder + "never.level", 0, {"{\"optimal\": null, \"proven\": true}"}},
        {"solve " + folder + "corner/Level001.level --max-states 10",
         3,
         {"{\"optimal\": null, \"proven\": false}",
          "gave up at the state limit (--max-states 10)"}},
        {"solve " + folder + "one.level --max-seconds soon", 2, {"not a limit"}},
        {"solve " + folder + "one.level --max-states 0", 2, {"not a limit"}},
        // From where moves leave the level: the rest of the way, Tab counted from the die
        // then selected.
        {"solve " + folder + "corner/Level001.level --moves \"r r r\"",
         0,
         {"\"optimal\": 7,", "\"proven\": true"}},
        {"solve " + folder + "one.level --moves \"f\"", 0, {"{\"optimal\": 0, \"moves\": \"\""}},
        {"solve " + folder + "one.level --moves \"f sideways\"", 2, {"unknown move 'sideways'"}},
        {"check " + folder + "corner", 0, {"ok   Level001.level: par 8"}},
        {"check " + folder + "offcentre",
         1,
         {"FAIL Level001.level: the board's centre is at (1.5, 1.5)", "1 levels, 1 failing"}},
        {"check " + folder + "corner --max-states 10",
         3,
         {"FAIL Level001.level: gave up at the state limit", "1 levels, 0 failing, 1 gave up"}},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(run(c.arguments, out), c.exitCode) << c.arguments << "\n" << out;
        for (const std::string& text : c.says)
            EXPECT_NE(out.find(text), std::string::npos) << c.arguments << "\n" << out;
    }
}

} // namespace
