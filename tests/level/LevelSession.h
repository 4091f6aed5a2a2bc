// LevelSession: a level written in the level file format, played headless through the game.
#pragma once

#include "board/RollCube.h"
#include "board/Tile.h"
#include "level/HeadlessLevelSession.h"
#include "level/LevelController.h"
#include "leveldata/LevelParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace leveltest {

using Cell = std::pair<int, int>;

// Lets a test play a level without a window: the text is parsed, loaded into a headless session
// and advanced frame by frame. A test constructs LevelSession, calls begin() to get past the
// intro, then key() for each move, which returns once the level is at rest. The lookups read the
// result, dice by index and tiles by cell.
inline level::SessionOptions sessionOptions(std::optional<std::filesystem::path> dataDir = {}) {
    level::SessionOptions o;
    o.contentFolder = std::string(PEBBLIX_SOURCE_DIR) + "/content/resources";
    o.dataFolder = std::move(dataDir);
    return o;
}

// A level file's text with its grid and dice lines; the rest takes the format's defaults.
inline std::string levelText(const std::string& body, int ideal = 2,
                             const std::string& extra = "") {
    // The extra text goes in directly before the body, so it must end with its own newline, as
    // "touchHint: true\n" does.
    return "pebblix-level 1\nidealMoveNumber: " + std::to_string(ideal) + "\n" + extra + body;
}

class LevelSession {
public:
    explicit LevelSession(const std::string& text, const std::string& name = "Level001",
                          std::optional<std::filesystem::path> dataDir = {})
        : session(sessionOptions(std::move(dataDir))) {
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor. After a failed parse the level pointer stays null.
        EXPECT_EQ(session.error(), "");
        auto parsed = pebblix::parseLevel(text, "test.level");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        if (parsed.ok()) level = &session.load(*parsed.level, name);
    }

    explicit LevelSession(const pebblix::LevelData& data, const std::string& name = "Level001")
        : session(sessionOptions()) {
        EXPECT_EQ(session.error(), "");
        level = &session.load(data, name);
    }

    // Sixty simulated seconds in frames, about 3600 at 1/60, so a level that never settles fails
    // the wait and does not hang.
    int limit() const { return static_cast<int>(60 / session.deltaTime()); }
    // Ends the intro the player's way and waits for the dice to land.
    void begin() { ASSERT_TRUE(session.endIntro(limit())); }
    // A completed level counts as ready even when it takes no input, so a winning move does not
    // run into the limit.
    bool ready() const {
        return session.atRest() && (session.acceptsInput() || level->didComplete);
    }
    // A key tapped, then the level left to settle.
    void key(engine::Key k) {
        session.tapKey(k);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(session.stepUntil([&] { return ready(); }, limit()));
    }
    void settle() {
        ASSERT_TRUE(session.stepUntil([&] { return ready(); }, limit()));
    }

    engine::SceneObject& dieObject(size_t i) const { return *level->_dice.at(i); }
    board::RollCube& die(size_t i) const { return *dieObject(i).get<board::RollCube>(); }
    static Cell cellOf(const engine::SceneObject& o) {
        engine::Vec3 p = o.transform().position();
        // Rounds because a rolled die may rest a hair off its cell: 0.9999 must give 1, where a
        // plain cast gives 0.
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
    }
    Cell cell(size_t i) const { return cellOf(dieObject(i)); }
    // Matches the tile's original position, so a tile that has since moved is still found by its
    // first cell.
    board::Tile& tile(int x, int z) const {
        for (size_t i = 0; i < level->object().childCount(); ++i) {
            engine::SceneObject& child = level->object().child(i);
            if (auto* t = child.get<board::Tile>();
                t && t->originalPosition.x == float(x) && t->originalPosition.z == float(z))
                return *t;
        }
        ADD_FAILURE() << "no tile at " << x << "," << z;
        return *level->object().child(0).get<board::Tile>();
    }
    float yaw() const { return level->transform().eulerAngles().y; }

    // Holds the loaded level that the pointer below refers to, so that pointer is good only as
    // long as this object.
    level::HeadlessLevelSession session;
    level::LevelController* level = nullptr;
};

} // namespace leveltest
