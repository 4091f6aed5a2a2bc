// A teaching level's tutorial pictures stay clear of the board: on every screen shape they
// cover neither a die nor the board's bottom row, the cells a player looks at first.
#include "board/Tile.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/TutorialHelper.h"
#include "ui_test_support.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Starts inside out, with left and bottom at the largest float and right and top at its negative,
// so the first point added sets all four edges. Left has to stay declared first, because the other
// three are initialised from it.
struct ScreenRect {
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = -left, top = -left;
    void add(engine::Vec3 p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    // Strict comparisons let rectangles that only share an edge pass: a picture ending at x = 100
    // does not overlap a die starting at 100. A rectangle with no points overlaps nothing.
    bool overlaps(const ScreenRect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// Where a box of the board shows on screen.
ScreenRect onScreen(const engine::Camera& camera, engine::Vec3 low, engine::Vec3 high) {
    // All eight corners are projected, since which of them end up outermost depends on the
    // camera's view. The result is the upright rectangle around them, so it can be somewhat larger
    // than the box's real outline.
    ScreenRect r;
    for (float x : {low.x, high.x})
        for (float y : {low.y, high.y})
            for (float z : {low.z, high.z}) r.add(camera.worldToScreenPoint({x, y, z}));
    return r;
}

struct Case {
    int level;
    uitest::ScreenShape screen;
};

// GoogleTest finds this by argument-dependent lookup when it prints a failing parameter, so it
// must stay in the same namespace as Case.
void PrintTo(const Case& c, std::ostream* out) {
    *out << "Level " << c.level << " on " << c.screen.name;
}

// InLevel is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
struct TutorialPlacement : uitest::InLevel, ::testing::WithParamInterface<Case> {};

TEST_P(TutorialPlacement, ThePicturesCoverNoDieAndNoCellOfTheBottomRow) {
    const Case c = GetParam();
    // The shape is set before the level is entered, so the level opens on the screen being tested.
    world.setScreenSize({static_cast<float>(c.screen.width), static_cast<float>(c.screen.height)});
    world.setIsPhone(c.screen.phone);
    enterLevel(c.level);
    runner.stepSeconds(1.5f); // the pictures have faded in and the camera has settled
    const engine::Camera& camera = *world.mainCamera();
    level::LevelController& level = *activeLevel();
    ASSERT_NE(level.tutorial, nullptr);
    std::vector<ScreenRect> pictures;
    for (engine::SceneObject* image : level.tutorial->get<ui::TutorialHelper>()->images) {
        auto* sprite = image->get<engine::SpriteRenderer>();
        ASSERT_TRUE(sprite && sprite->sprite);
        ASSERT_GT(sprite->color.a, 0.9f) << "the picture shows";
        // A sprite is its picture's pixels over its pixels per unit, scaled, facing the camera.
        const engine::Vec3 scale = image->transform().localScale();
        // A sprite without a positive pixels per unit counts as 100, which also avoids dividing by
        // zero. At 100 and scale 1, a 480 by 300 picture gets half sizes of 2.4 and 1.5 units.
        const float ppu = sprite->sprite->pixelsPerUnit > 0 ? sprite->sprite->pixelsPerUnit : 100;
        const float halfW = 480 / ppu * scale.x / 2, halfH = 300 / ppu * scale.y / 2;
        const engine::Transform& t = image->transform();
        // The corners are laid out along the picture's own turned axes, so a tilted picture is
        // measured as it stands.
        const engine::Vec3 right = t.rotation() * engine::Vec3::right(),
                           up = t.rotation() * engine::Vec3::up();
        ScreenRect r;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                r.add(camera.worldToScreenPoint(t.position() + right * (sx * halfW) +
                                                up * (sy * halfH)));
        pictures.push_back(r);
    }
    std::vector<std::pair<std::string, ScreenRect>> board;
    for (engine::SceneObject* die : level._dice) {
        const engine::Vec3 p = die->transform().position();
        board.push_back({"a die", onScreen(camera, p - engine::Vec3{0.5f, 0.5f, 0.5f},
                                           p + engine::Vec3{0.5f, 0.5f, 0.5f})});
    }
    // The lowest z among the tiles must be known before any tile can be picked, hence two passes
    // over the children.
    float bottomRow = std::numeric_limits<float>::max();
    for (size_t i = 0; i < level.object().childCount(); ++i)
        if (level.object().child(i).get<board::Tile>())
            bottomRow = std::min(bottomRow, level.object().child(i).transform().position().z);
    for (size_t i = 0; i < level.object().childCount(); ++i) {
        const engine::SceneObject& tile = level.object().child(i);
        const engine::Vec3 p = tile.transform().position();
        // Half a unit of slack absorbs small differences in z: with the bottom row at 0, a tile at
        // 0.01 counts and one at 1 does not. Low and high share the same y, so only the tile's top
        // face is measured.
        if (tile.get<board::Tile>() && p.z < bottomRow + 0.5f)
            board.push_back(
                {"a bottom-row tile", onScreen(camera, p + engine::Vec3{-0.5f, 0.5f, -0.5f},
                                               p + engine::Vec3{0.5f, 0.5f, 0.5f})});
    }
    // Each picture is checked against each board piece, and EXPECT keeps going after a failure, so
    // one run reports every overlap.
    for (const ScreenRect& picture : pictures)
        for (const auto& [what, rect] : board)
            EXPECT_FALSE(picture.overlaps(rect)) << "the tutorial covers " << what << " on Level "
                                                 << c.level << ", " << c.screen.name;
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (int level : {1, 4, 8})
        for (const uitest::ScreenShape& screen : uitest::SCREEN_SHAPES)
            out.push_back({level, screen});
    return out;
}

INSTANTIATE_TEST_SUITE_P(TeachingLevels, TutorialPlacement, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& shape) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so each screen shape's name must be distinct and keep
                             // to those characters.
                             return "Level" + std::to_string(shape.param.level) + "_" +
                                    shape.param.screen.name;
                         });

} // namespace
