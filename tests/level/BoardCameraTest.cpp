// The camera frames the whole board of the level in play, small or large.
#include "LevelSession.h"

#include "board/Tile.h"
#include "engine/render/Camera.h"
#include "level/BoardCamera.h"

namespace {

// Builds square boards of four sizes, lets BoardCamera frame each one in a single step, and
// projects the tile corners to the screen. The extremes of those points must lie inside the screen
// and still span a fair part of it, so a camera that is too close fails as well as one too far
// away.
std::string square(int side) {
    std::string grid = "origin: 0 " + std::to_string(side - 1) + "\ngrid:\n";
    for (int row = 0; row < side; ++row) {
        grid += " ";
        for (int col = 0; col < side; ++col) grid += (row == 0 && col == 0) ? " 6" : " o";
        grid += "\n";
    }
    return grid + "end\ndie Normal at 0 0\n";
}

TEST(BoardCamera, EveryTileIsOnScreenAndTheBoardFillsAGoodShareOfIt) {
    for (int side : {2, 5, 9, 15}) {
        leveltest::LevelSession s(leveltest::levelText(square(side)));
        engine::Camera* camera = s.session.world().mainCamera();
        ASSERT_NE(camera, nullptr);
        camera->object().add<level::BoardCamera>();
        s.session.step();
        engine::Vec2 screen = s.session.world().screenSize();
        // The bounds start inside out, so the first corner replaces all four. If no tile were
        // found the spans would stay negative and the last check would fail.
        float left = screen.x, right = 0, bottom = screen.y, top = 0;
        engine::SceneObject& root = s.level->object();
        for (size_t i = 0; i < root.childCount(); ++i) {
            if (!root.child(i).get<board::Tile>()) continue;
            engine::Vec3 c = root.child(i).transform().localPosition();
            // Corners lie half a cell from the centre: a tile at x 2 is tested at 1.5 and 2.5.
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f}) {
                    engine::Vec3 p = camera->worldToScreenPoint({c.x + dx, -0.5f, c.z + dz});
                    left = std::min(left, p.x), right = std::max(right, p.x);
                    bottom = std::min(bottom, p.y), top = std::max(top, p.y);
                }
        }
        EXPECT_GE(left, 0) << side;
        EXPECT_LE(right, screen.x) << side;
        EXPECT_GE(bottom, 0) << side;
        EXPECT_LE(top, screen.y) << side;
        // The larger span counts, and both are measured against the screen's height.
        EXPECT_GT(std::max(right - left, top - bottom), 0.3f * screen.y) << side;
    }
}

} // namespace
