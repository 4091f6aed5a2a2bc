// The real GL renderer, offscreen: what a player would see of a small board.
#include "OffscreenBoard.h"

#include "platform/gl/ImageFile.h"
#include "platform/gl/MeshGenerator.h"
#include "platform/headless/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace platform {
namespace {

using engine::Quat;
using engine::Rgba;
using engine::Vec3;
using testing::OffscreenBoard;

constexpr int W = 480, H = 240;

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::useTemporaryShaderCache();
        std::string error;
        gl::GlRenderer::Settings settings;
        settings.msaaSamples = 0;
        renderer_ = OffscreenRenderer::open(W, H, settings, &error).release();
        ASSERT_NE(renderer_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    // The colour on screen at a world point, as the board's camera sees it.
    static Rgba colorAt(OffscreenBoard& board, const gl::TextureImage& frame, Vec3 world) {
        Vec3 p = board.camera->worldToScreenPoint(world);
        int x = static_cast<int>(p.x), y = H - 1 - static_cast<int>(p.y);
        return frame.pixel(std::clamp(x, 0, W - 1), std::clamp(y, 0, H - 1));
    }
    static gl::TextureImage draw(OffscreenBoard& board) {
        renderer_->render(board.world);
        gl::TextureImage frame = renderer_->readFrame();
        if (const char* dir = std::getenv("PEBBLIX_TEST_IMAGES")) {
            static int count = 0;
            gl::ImageFile::writePng(
                std::string(dir) + "/render-" + std::to_string(count++) + ".png", frame, nullptr);
        }
        return frame;
    }
    static float difference(Rgba a, Rgba b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    static float luminance(Rgba c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
    static OffscreenRenderer* renderer_;
};

OffscreenRenderer* RenderTest::renderer_ = nullptr;

TEST_F(RenderTest, TheDieSitsOnItsCell) {
    for (int cell : {0, 2}) {
        SCOPED_TRACE(cell);
        OffscreenBoard board({7, 7, 7}, cell);
        gl::TextureImage frame = draw(board);
        // A plain tile seen from above (off the die) and the die's face between its pips.
        Rgba tile = colorAt(board, frame, {1, -0.5f, 0.42f});
        Rgba onDie = colorAt(board, frame, {static_cast<float>(cell) + 0.125f, 0.5f, 0});
        Rgba otherCell = colorAt(board, frame, {static_cast<float>(2 - cell) + 0.125f, -0.5f, 0});
        EXPECT_GT(difference(onDie, otherCell), 0.15f) << "the die should stand out of its cell";
        EXPECT_LT(difference(tile, otherCell), 0.12f) << "a free cell shows a plain tile";
    }
}

TEST_F(RenderTest, TileKindsLookDifferent) {
    // Plain, ice, clockwise gear, wind up, crumbling, goal 1, goal 4.
    const std::vector<int> kinds{7, 8, 9, 11, 15, 1, 4};
    OffscreenBoard board(kinds, 100); // the die far away, off screen
    board.camera->orthographicSize = 1.0f;
    std::vector<Rgba> seen;
    for (size_t i = 0; i < kinds.size(); ++i) {
        board.camera->transform().setPosition({static_cast<float>(i), 10, 0});
        gl::TextureImage frame = draw(board);
        // The average over the tile's face, so a kind's pattern counts, not one pixel.
        Rgba sum{0, 0, 0, 0};
        int n = 0;
        for (float dx = -0.4f; dx <= 0.4f; dx += 0.1f)
            for (float dz = -0.4f; dz <= 0.4f; dz += 0.1f) {
                Rgba c = colorAt(board, frame, {static_cast<float>(i) + dx, -0.5f, dz});
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                ++n;
            }
        seen.push_back({sum.r / static_cast<float>(n), sum.g / static_cast<float>(n),
                        sum.b / static_cast<float>(n), 1});
    }
    for (size_t a = 0; a < kinds.size(); ++a)
        for (size_t b = a + 1; b < kinds.size(); ++b)
            EXPECT_GT(difference(seen[a], seen[b]), 0.06f)
                << "kinds " << kinds[a] << " and " << kinds[b] << " look alike";
}

struct TopFace {
    int number;
    Quat rotation;
};

class TopFaceTest : public RenderTest, public ::testing::WithParamInterface<TopFace> {};

TEST_P(TopFaceTest, ShowsItsNumberOfPips) {
    OffscreenBoard board({7}, 0);
    board.camera->orthographicSize = 0.6f;
    board.die->transform().setRotation(GetParam().rotation);
    gl::TextureImage frame = draw(board);
    // Pips sit on a 3 x 3 grid a quarter of the face apart; count the dark places.
    // Dark means well below the bare face between the pips.
    float face = luminance(colorAt(board, frame, {0.125f, 0.5f, 0.125f}));
    int dark = 0;
    for (int gx = -1; gx <= 1; ++gx)
        for (int gz = -1; gz <= 1; ++gz)
            if (luminance(colorAt(board, frame, {gx * 0.25f, 0.5f, gz * 0.25f})) < face * 0.6f)
                ++dark;
    EXPECT_EQ(dark, GetParam().number);
    // And the game's reading of that rotation agrees with what is drawn.
    Vec3 localUp = GetParam().rotation.inverse() * Vec3::up();
    EXPECT_EQ(gl::MeshGenerator::dieFaceNumber(localUp), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(EveryFace, TopFaceTest,
                         ::testing::Values(TopFace{6, Quat::identity()},
                                           TopFace{1, Quat::angleAxis(180, Vec3::right())},
                                           TopFace{5, Quat::angleAxis(-90, Vec3::forward())},
                                           TopFace{2, Quat::angleAxis(90, Vec3::forward())},
                                           TopFace{4, Quat::angleAxis(-90, Vec3::right())},
                                           TopFace{3, Quat::angleAxis(90, Vec3::right())}));

TEST_F(RenderTest, AFullBoardDrawsInAHandfulOfCalls) {
    std::vector<int> kinds;
    for (int k = 1; k <= 19; ++k) kinds.push_back(k);
    OffscreenBoard board(kinds, 3);
    draw(board);
    const gl::FrameStats& stats = renderer_->renderer().stats();
    EXPECT_EQ(stats.instances, 20);
    EXPECT_LE(stats.drawCalls, 12);
}

TEST_F(RenderTest, ADiesShadowFallsOnTheBoard) {
    OffscreenBoard board({7, 7, 7, 7, 7}, 2);
    board.camera->orthographicSize = 2.5f;
    // Light from low in the +X direction throws the shadow towards -X... so compare both sides.
    auto* sun = board.world.find("Sun");
    sun->transform().setRotation(Quat::euler(45, 90, 0));
    gl::TextureImage lit = draw(board);
    float downwind = luminance(colorAt(board, lit, {3.2f, -0.5f, 0}));
    float upwind = luminance(colorAt(board, lit, {0.8f, -0.5f, 0}));
    EXPECT_LT(downwind, upwind - 0.05f);
}

TEST_F(RenderTest, TheGroundHidesWhatSinksBelowIt) {
    OffscreenBoard board({7}, 0);
    // Seen from the front and above, a red block half sunk into the ground.
    auto& block = board.world.createObject("Block");
    block.transform().setPosition({2, -3, 2});
    auto& blockLook = block.add<engine::Renderer>();
    blockLook.mesh = "cube";
    engine::Material red;
    red.color = {0.9f, 0.1f, 0.1f};
    blockLook.setMaterial(&red);
    board.camera->orthographic = false;
    board.camera->fieldOfView = 45;
    Vec3 eye{2, 2, -6}, at{2, -3, 2};
    board.camera->transform().setPosition(eye);
    board.camera->transform().setRotation(Quat::lookRotation(at - eye));
    draw(board);
    const int withoutGround = renderer_->renderer().stats().drawCalls;

    auto& ground = board.world.createObject("Background");
    ground.transform().setPosition({0, -3, 0});
    ground.transform().setLocalScale({200, 1, 200});
    auto& groundLook = ground.add<engine::Renderer>();
    groundLook.mesh = "plane";
    groundLook.castShadows = false;
    groundLook.setMaterial(board.resources.material("Default/Materials/bg"));
    gl::TextureImage frame = draw(board);
    const Rgba groundColour = board.resources.material("Default/Materials/bg")->color;
    EXPECT_LT(difference(colorAt(board, frame, {2, -3.3f, 1.5f}), groundColour), 0.02f)
        << "the block's sunk half stays out of sight";
    Rgba above = colorAt(board, frame, {2, -2.7f, 1.5f});
    EXPECT_GT(above.r, above.g + 0.1f) << "its upper half shows";
    EXPECT_LT(difference(colorAt(board, frame, {5, -3, 6}), groundColour), 0.02f);
    // A software rasteriser gives the ground by the clear colour, without a pass of its own.
    EXPECT_EQ(renderer_->renderer().stats().drawCalls, withoutGround);
}

} // namespace
} // namespace platform
