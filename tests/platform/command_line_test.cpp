// The pebblix command line: good options, and bad ones refused with a reason.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace app {
namespace {

// Argument lists go through the parser as they would from a shell, without the program name, and
// come back as a filled CommandLine or as nothing plus a reason. Tables of cases pair bad input
// with a fragment of the message it must produce, so the rest of the wording can change freely.
// Two tests walk the parser's own option table, which brings a newly added option under the same
// rules without a new case. Whether output files have a folder to go into is a separate check,
// made on a line that has already parsed.
std::optional<CommandLine> parse(std::vector<std::string_view> args, std::string* error = nullptr) {
    return CommandLine::parse(args, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    // Mixes both spellings, "--frames=30" and "--frames 30" style, since each must fill the same
    // fields.
    auto line = parse({"--headless", "--screenshot", "out.png", "--frames=30", "--fixed-dt", "0.02",
                       "--data-dir", "/tmp/p", "--record", "s.replay"});
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->screenshot, "out.png");
    EXPECT_EQ(line->frames, 30);
    EXPECT_FLOAT_EQ(*line->fixedDeltaTime, 0.02f);
    EXPECT_EQ(line->dataDir, "/tmp/p");
    EXPECT_EQ(line->record, "s.replay");
    // A replay brings its own level and frame time, and may be recorded again.
    line = parse({"--replay=t.replay", "--record", "u.replay"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->replay, "t.replay");
    EXPECT_EQ(line->record, "u.replay");
}

TEST(CommandLineTest, NothingGivenMeansAWindowThatRunsUntilClosed) {
    auto line = parse({});
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->headless);
    // An absent optional, not a zero, stands for "no limit"; 0 frames is refused as a value.
    EXPECT_FALSE(line->frames);
    EXPECT_FALSE(line->screenshot);
}

TEST(CommandLineTest, BadOptionsSayWhy) {
    // Each pair holds the arguments and a part of the expected error. Numbers must be read to
    // their last character, so "12x" fails instead of counting as 12. "nan" needs care in a range
    // check: every ordered comparison with it is false, so asking only "too small or too large?"
    // would let it through.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "12x"}, "not \"12x\""},
        {{"--frames=-3"}, "at least 1"},
        {{"--fixed-dt", "0"}, "from 0.001 to 1"},
        {{"--fixed-dt", "nan"}, "from 0.001 to 1"},
        {{"--fixed-dt", "1e-45"}, "from 0.001 to 1"},
        {{"--fixed-dt", "5"}, "from 0.001 to 1"},
        {{"--screenshot="}, "needs a file name"},
        {{"--data-dir"}, "needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"frames"}, "unknown option"},
        {{"--level", "0"}, "from 1 to 120"},
        {{"--level", "121"}, "from 1 to 120"},
        {{"--level=one"}, "not \"one\""},
        {{"--level-file="}, "needs a file name"},
        {{"--level", "3", "--demo"}, "choose one of"},
        {{"--record="}, "--record needs a file name"},
        {{"--replay", "a.replay", "--level", "3"}, "the session's own level"},
        {{"--replay", "a.replay", "--fixed-dt", "0.02"}, "its own frame time"},
        {{"--record", "a.replay", "--demo"}, "the game's own levels"},
        {{"--version=2"}, "--version takes no value"},
        {{"--window", "800"}, "WIDTHxHEIGHT"},
        {{"--window", "800x"}, "not \"800x\""},
        {{"--window", "100x600"}, "from 200 to 16384"},
        {{"--window=800x-600"}, "not \"800x-600\""},
        {{"--verbose=1"}, "takes no value"},
    };
    for (auto& [args, message] : cases) {
        // Fresh for each case, so a message from an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << args[0];
        EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    }
}

// An option's value is never the next option: "--data-dir --headless" must not make a folder
// named "--headless". Every option that takes a value refuses one, naming what it saw.
TEST(CommandLineTest, AnOptionIsNeverTakenAsTheValueOfAnother) {
    for (const CommandLine::Option& option : CommandLine::options()) {
        // Plain switches such as --headless take no value, so they have nothing to swallow.
        if (option.value.empty()) continue;
        // One switch, one option that takes a value itself, and one short form: all three
        // spellings must be recognised as options.
        for (std::string_view next : {"--headless", "--level", "-h"}) {
            std::string error;
            EXPECT_FALSE(parse({option.flag, next}, &error)) << option.flag << " " << next;
            // For --frames followed by --level, the text is: --frames needs a value (N), not the
            // option "--level".
            EXPECT_NE(error.find(std::string(option.flag) + " needs a value (" +
                                 std::string(option.value) + "), not the option \"" +
                                 std::string(next) + "\""),
                      std::string::npos)
                << "got: " << error;
        }
    }
    // Written with "=", the value is meant as it stands; a negative number is a value too.
    auto line = parse({"--data-dir=--headless", "--screenshot", "-shot.png"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->dataDir, "--headless");
    EXPECT_FALSE(line->headless);
    // A leading dash alone does not make an option: "-shot.png" matches none, so it is taken as
    // the file name.
    EXPECT_EQ(line->screenshot, "-shot.png");
    std::string error;
    // The range message shows that "-3" was read as a number and then refused, not mistaken for an
    // option.
    EXPECT_FALSE(parse({"--frames", "-3"}, &error));
    EXPECT_NE(error.find("at least 1"), std::string::npos) << error;
}

TEST(CommandLineTest, WindowSizeAndVerbose) {
    auto line = parse({"--window", "360x640", "--verbose"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->window, (WindowSize{360, 640}));
    EXPECT_TRUE(line->verbose);
    // A capital X separates the two sizes as well as a small one.
    EXPECT_EQ(parse({"--window=1920X1080"})->window, (WindowSize{1920, 1080}));
    EXPECT_FALSE(parse({})->window);
}

// A run that would write where no folder is must be refused before it creates anything.
TEST(CommandLineTest, FilesItWritesNeedAFolderToGoInto) {
    // The temporary folder has to exist and must not contain an entry called "nowhere", or the
    // refused cases would be accepted.
    const std::filesystem::path here = testing::TempDir();
    const struct {
        // Owns its strings because the paths are built from temporaries; string_views here would
        // be left dangling.
        std::vector<std::string> args;
        const char* message; // nullptr: accepted
    } cases[] = {
        {{"--screenshot", "shot.png"}, nullptr},
        {{"--screenshot", (here / "shot.png").string()}, nullptr},
        {{"--record", (here / "nowhere" / "s.replay").string()}, "there is no folder"},
        {{"--screenshot", (here / "nowhere" / "shot.png").string()}, "there is no folder"},
        {{"--screenshot", here.string()}, "is a folder"},
    };
    for (const auto& c : cases) {
        // These views point into c.args, which outlives every use of them in this pass of the
        // loop.
        std::vector<std::string_view> args(c.args.begin(), c.args.end());
        auto line = parse(args);
        // Parsing succeeds even for the bad paths, as it does not look for their folders. Only
        // outputsHaveFolders() refuses them.
        ASSERT_TRUE(line) << c.args[1];
        std::string error;
        // A bare "shot.png" names no folder and is accepted, while a path that is itself a folder
        // is refused although it exists.
        EXPECT_EQ(line->outputsHaveFolders(&error), c.message == nullptr) << c.args[1];
        if (c.message) {
            EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        }
    }
}

TEST(CommandLineTest, HelpGivesEveryOptionOneLineThatTheParserTakes) {
    const std::string help = CommandLine::helpText();
    for (const CommandLine::Option& option : CommandLine::options()) {
        std::string flag(option.flag);
        // The spaces around the flag anchor the match to a whole entry: without the trailing one,
        // "--level" could be found inside "--level-file".
        size_t at = help.find("  " + flag + " ");
        ASSERT_NE(at, std::string::npos) << flag;
        size_t end = help.find('\n', at);
        // The search is limited to the text up to the line break, so an effect described on a
        // following line does not count.
        EXPECT_NE(help.substr(at, end - at).find(option.effect), std::string::npos) << flag;
        // The length includes the two leading spaces, because the match starts at them.
        EXPECT_LE(end - at, 100u) << flag << " takes more than one line";
        // Each documented option is accepted as shown (with a value when it names one).
        std::vector<std::string_view> args{option.flag};
        // The placeholder picks a value the option should accept: 3 lies in range both as a frame
        // count and as a level number. Other placeholders get "x", so a new option with a stricter
        // kind of value needs its own branch here.
        std::string value = option.value == "N"         ? "3"
                            : option.value == "SECONDS" ? "0.5"
                            : option.value == "WxH"     ? "640x480"
                                                        : "x";
        // Only a view of the string is stored, so value must stay alive and unchanged until parse
        // has run.
        if (!option.value.empty()) args.push_back(value);
        std::string error;
        EXPECT_TRUE(parse(args, &error)) << flag << ": " << error;
    }
    auto version = parse({"--version"});
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->version);
}

} // namespace
} // namespace app
