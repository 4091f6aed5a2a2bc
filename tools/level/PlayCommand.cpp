// pebblix-level play: scripted play of one level through the game's own behaviours.
#include "LevelTool.h"
#include "PlayScript.h"

#include "board/RollCube.h"
#include "board/Tile.h"
#include "engine/content/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/core/QuotedText.h"
#include "flow/PlayerData.h"
#include "flow/ScoreKeeper.h"
#include "level/HeadlessLevelSession.h"
#include "level/LevelController.h"
#include "level/Rating.h"
#include "leveldata/LevelFile.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace leveltool {
namespace {

// Turns the arguments into options, plays the move script against one level in a headless session
// and prints the board it ends on as a single line of JSON. The arguments and the script are
// checked before the level file is read, and the session is built only once all three are good.
// Faults up to that point end through fail with 2, while a play that fails or a result that cannot
// be saved ends with 1. The JSON is printed last, so a failed run leaves stdout empty.
struct PlayOptions {
    std::string file;
    std::string moves;
    bool movesGiven = false;
    float fixedDt = 1.0f / 60.0f;
    std::optional<std::filesystem::path> dataDir;
};

// std::stof throws on text that is no number or out of range, and the catch turns that into
// nullopt. It also stops quietly at trailing text: "0.5s" uses 3 of 4 characters and is refused by
// the length test. "inf" and "nan" do parse, hence the isfinite test. The sign is left to the
// caller.
std::optional<float> parseSeconds(const std::string& text) {
    try {
        size_t used = 0;
        float v = std::stof(text, &used);
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// Parses the arguments; nullopt after saying what is wrong.
std::optional<PlayOptions> parseArgs(const Args& args, int& exitCode) {
    // exitCode is written only on the paths that return nullopt, so the caller may read it only
    // then.
    PlayOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument, unless it is an option itself: "--data-dir --moves" makes no
        // folder named "--moves".
        auto value = [&]() -> const std::string* {
            // Taking a value moves i onto it, so the loop does not see it again as a level file.
            // Only a double dash marks an option: in "--fixed-dt -1" the "-1" is taken as the
            // value and then refused by the range test.
            return i + 1 < args.size() && !args[i + 1].starts_with("--") ? &args[++i] : nullptr;
        };
        if (a == "--moves") {
            const std::string* v = value();
            // The comma stores the exit code first and then makes nullopt the returned value.
            if (!v) return exitCode = fail("--moves needs a list of moves"), std::nullopt;
            o.moves = *v;
            // Kept apart from the text because --moves "" is a given but empty list, which an
            // empty string alone could not tell from a missing option.
            o.movesGiven = true;
        } else if (a == "--fixed-dt") {
            const std::string* v = value();
            auto seconds = v ? parseSeconds(*v) : std::nullopt;
            // An absent value and an unreadable one both arrive here as nullopt, so one message
            // covers them and the range.
            if (!seconds || *seconds <= 0 || *seconds > engine::Clock::MAX_DELTA_TIME) {
                exitCode = fail("--fixed-dt needs a frame time in seconds above 0 and at most " +
                                std::to_string(engine::Clock::MAX_DELTA_TIME));
                return std::nullopt;
            }
            o.fixedDt = *seconds;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return exitCode = fail("--data-dir needs a folder"), std::nullopt;
            o.dataDir = *v;
        } else if (a.starts_with("--")) {
            // Must come before the file branch, or a mistyped option would be taken for the level
            // file.
            return exitCode = fail("play: unknown option " + engine::quoted(a)), std::nullopt;
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            return exitCode = fail("play takes one level file"), std::nullopt;
        }
    }
    // Tested after the loop because the file and the options may come in any order.
    if (o.file.empty()) return exitCode = fail("play needs a level file"), std::nullopt;
    if (!o.movesGiven) return exitCode = fail("play needs --moves"), std::nullopt;
    return o;
}

// Positions are floats, and a plain cast would cut 1.9999 down to 1 where rounding gives 2.
int lround(float v) { return static_cast<int>(std::lround(v)); }

// The rating is given by its key ("perfect"), which stays the same whatever the panel's words.
void printState(const level::LevelController& lc, std::optional<level::Rating> rating) {
    std::printf("{\"moves\": %d, \"solved\": %s, \"rating\": ", lc.MoveCount,
                lc.didComplete ? "true" : "false");
    // The precision bounds the print by the key's own size, so the key needs no terminating zero.
    if (rating)
        std::printf("\"%.*s\"", static_cast<int>(level::ratingKey(*rating).size()),
                    level::ratingKey(*rating).data());
    else
        std::printf("null");
    // Indexed by the numeric value of diceType, so the order here has to match it. A new kind
    // needs a name here and a higher bound in the test below; until then it prints as "Normal".
    static const char* KINDS[] = {"Normal", "Stone", "Ice", "Gear", "Fire", "Air"};
    std::printf(", \"dice\": [");
    // Empty before the first entry and a comma after it, so no dice at all gives a valid "[]".
    const char* separator = "";
    for (engine::SceneObject* die : lc._dice) {
        auto* cube = die->get<board::RollCube>();
        engine::Vec3 p = die->transform().position();
        auto kind = static_cast<size_t>(cube->diceType);
        std::printf("%s{\"kind\": \"%s\", \"x\": %d, \"z\": %d, \"face\": %d}", separator,
                    kind < 6 ? KINDS[kind] : "Normal", lround(p.x), lround(p.z), cube->CurrentFace);
        separator = ", ";
    }
    std::printf("], \"tiles\": [");
    // Without this reset the tiles would start with a comma whenever a die had been printed.
    separator = "";
    const engine::SceneObject& root = lc.object();
    for (size_t i = 0; i < root.childCount(); ++i) {
        auto* tile = root.child(i).get<board::Tile>();
        // The root has children that are not tiles; skipping them before the separator is touched
        // leaves no stray comma.
        if (!tile) continue;
        // A fallen tile keeps its cell; only its height changes.
        engine::Vec3 p = root.child(i).transform().position();
        std::printf("%s{\"x\": %d, \"z\": %d, \"type\": %d, \"occupied\": %s, \"destroyed\": %s, "
                    "\"completed\": %s}",
                    separator, lround(p.x), lround(p.z), tile->TileType,
                    tile->isOccupied ? "true" : "false", tile->isDestroyed ? "true" : "false",
                    tile->didComplete ? "true" : "false");
        separator = ", ";
    }
    std::printf("]}\n");
}

} // namespace

int play(const Args& args) {
    int exitCode = 2;
    auto options = parseArgs(args, exitCode);
    if (!options) return exitCode;
    std::string scriptError;
    auto script = parsePlayScript(options->moves, &scriptError);
    if (!script) return fail(scriptError);

    auto parsed = pebblix::readLevelFile(options->file);
    if (!parsed.ok()) return fail(parsed.error);
    // The file name without folder or last extension is the key under which the session loads the
    // level and the score keeper looks it up.
    std::string name = std::filesystem::path(options->file).stem().string();

    // What a write killed mid-way left in the folder goes, as the game clears it at start.
    if (options->dataDir && std::filesystem::is_directory(*options->dataDir)) {
        // The lock lives to the end of this block, so it covers both removals and is gone before
        // the session starts on the same folder.
        auto lock = engine::FolderLock::acquire(*options->dataDir);
        const auto save = *options->dataDir / flow::ScoreKeeper::SAVE_FILE_NAME;
        engine::removeLeftoverTemporaries(save);
        engine::removeLeftoverTemporaries(flow::PlayerData::lastGoodFile(save));
    }

    level::SessionOptions sessionOptions;
    sessionOptions.contentFolder = PEBBLIX_RESOURCES_DIR;
    // Without --data-dir this stays empty and the results are kept in memory.
    sessionOptions.dataFolder = options->dataDir;
    sessionOptions.fixedDeltaTime = options->fixedDt;
    level::HeadlessLevelSession session(sessionOptions);
    if (!session.error().empty()) return fail(session.error());
    level::LevelController& lc = session.load(*parsed.level, name);
    // Results kept in memory may open the level to play it; a data folder gets the game's rule:
    // a locked level's solve is not recorded, and opens nothing.
    if (!options->dataDir)
        openForPlay(*session.scoreKeeper(), name);
    else if (session.scoreKeeper()->getScore(name) < 0)
        std::fprintf(stderr,
                     "pebblix-level: %s is locked in %s, so a solve is not recorded there (as in "
                     "the game)\n",
                     name.c_str(), options->dataDir->c_str());

    PlayResult result = runPlayScript(session, *script);
    if (!result.ok) {
        // The final state is not printed here, since the board may still be in motion.
        std::fprintf(stderr, "pebblix-level: %s: %s\n", options->file.c_str(),
                     result.error.c_str());
        return 1;
    }
    // A solve that was meant to be kept but could not be is a failure of the run.
    if (options->dataDir && session.scoreKeeper()->failedSaves() > 0) {
        // Checked before printing: even a solved level gives no JSON if its result was lost.
        std::fprintf(stderr, "pebblix-level: %s: the result could not be saved in %s\n",
                     options->file.c_str(), options->dataDir->c_str());
        return 1;
    }
    // Rated only once the level is done; otherwise the JSON says null.
    printState(lc, lc.isDone ? std::optional(level::rate(lc.MoveCount, lc.idealMoveNumber))
                             : std::nullopt);
    // An unsolved level also ends with 0, so a calling script has to read "solved" to tell.
    return 0;
}

} // namespace leveltool
