// Every shipped level's board stays inside the picture, with a margin, through its whole life:
// the intro's spin all the way round, the turn back and the drop, play, a resize in the middle
// of play, the solve and the tumble, on screens from a tall phone to a wide monitor. With
// PEBBLIX_CAMERA_SHOTS naming a folder, pictures of those moments are written there to look at.
#include "board/DiceCheck.h"
#include "board/RollCube.h"
#include "board/Tile.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "leveldata/LevelFile.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "solver/Solver.h"
#include "ui_test_support.h"

#include <cstdlib>
#include <map>

using uitest::InLevel;

namespace {

struct Screen {
    const char* name;
    int width, height;
};
// A 9:19.5 phone upright, a 16:9 monitor and a 21:9 one.
const Screen PHONE{"phone", 720, 1560}, WIDE{"wide", 1280, 720}, ULTRAWIDE{"ultrawide", 2520, 1080};
// Share of the screen's width or height that must stay clear at every edge.
constexpr float MARGIN = 0.03f;

// The game started afresh for each level and screen, as a player's start would be.
struct BoardInView : InLevel {
    const char* shots = std::getenv("PEBBLIX_CAMERA_SHOTS");
    std::map<std::pair<int, int>, std::unique_ptr<platform::OffscreenRenderer>> renderers;
    std::vector<std::string> faults;
    std::string where;

    void useScreen(const Screen& s) {
        world.setScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
    }

    // The corners of every tile, and of every die once it stands on the board, on screen.
    void checkInView(bool withDice) {
        engine::Camera* camera = world.mainCamera();
        ASSERT_NE(camera, nullptr);
        engine::Vec2 screen = world.screenSize();
        engine::SceneObject& root = activeLevel()->object();
        float left = screen.x, right = 0, bottom = screen.y, top = 0;
        auto see = [&](engine::Vec3 p) {
            engine::Vec3 s = camera->worldToScreenPoint(p);
            if (s.z <= 0) s.x = s.y = -1e6f; // behind the camera: certainly not in view
            left = std::min(left, s.x), right = std::max(right, s.x);
            bottom = std::min(bottom, s.y), top = std::max(top, s.y);
        };
        for (size_t i = 0; i < root.childCount(); ++i) {
            engine::SceneObject& child = root.child(i);
            // A crumbled tile falls away out of the picture, as it should.
            auto* tileHere = child.get<board::Tile>();
            bool tile = tileHere && !tileHere->isDestroyed;
            bool die = withDice && child.get<board::DiceCheck>() != nullptr;
            if (!tile && !die) continue;
            for (float dx : {-0.5f, 0.5f})
                for (float dy : {-0.5f, 0.5f})
                    for (float dz : {-0.5f, 0.5f}) {
                        engine::Vec3 corner{dx, dy, dz};
                        // A die's corners turn with it; a tile's with the level.
                        see(die ? child.transform().transformPoint(corner)
                                : root.transform().transformPoint(
                                      child.transform().localPosition() + corner));
                    }
        }
        checkClearOfTheTitleCard(left, right, top);
        float mx = MARGIN * screen.x, my = MARGIN * screen.y;
        if (left < mx || right > screen.x - mx || bottom < my || top > screen.y - my) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "%s: board spans x %.0f..%.0f, y %.0f..%.0f of %.0fx%.0f", where.c_str(),
                          left, right, bottom, top, screen.x, screen.y);
            if (faults.size() < 3) faults.push_back(text);
        }
    }
    // While the level's title card shows, the board stays below it (or beside it).
    void checkClearOfTheTitleCard(float left, float right, float top) {
        auto* card = at("LevelTitle/imgContainer");
        auto* image = card ? card->get<engine::UiImage>() : nullptr;
        if (!image || image->color.a <= 0.02f) return;
        auto r = drawnAt("LevelTitle/imgContainer");
        if (!r || right < r->min.x || left > r->max.x || top < r->min.y) return;
        char text[200];
        std::snprintf(text, sizeof text, "%s: board reaches y %.0f, under the title card from %.0f",
                      where.c_str(), top, r->min.y);
        if (faults.size() < 3) faults.push_back(text);
    }
    void TestBody() override {} // run by hand, once for each level and screen

    // Ready for the next key: no die rolls, slides or spins. A gear's spin starts as the roll
    // ends and marks the level moving only from its first frame, so `isMoving` alone would let
    // a key in that one frame, where the spinning die refuses it.
    bool atRest() {
        level::LevelController& lc = *activeLevel();
        if (lc.isMoving) return false;
        for (engine::SceneObject* die : lc._dice) {
            auto* cube = die->get<board::RollCube>();
            if (cube && (cube->isRotating || cube->isSpinning || cube->runningRoutineCount() > 0))
                return false;
        }
        return true;
    }

    void stepChecked(int frames, bool withDice) {
        for (int i = 0; i < frames; ++i) {
            runner.step();
            checkInView(withDice);
        }
    }
    void shoot(int level, const Screen& s, const std::string& moment) {
        if (!shots) return;
        // A quarter of the size is enough to see the framing.
        int w = s.width / 4, h = s.height / 4;
        auto& renderer = renderers[{w, h}];
        std::string error;
        if (!renderer) renderer = platform::OffscreenRenderer::open(w, h, {}, &error);
        ASSERT_TRUE(renderer) << error;
        engine::Vec2 size = world.screenSize();
        renderer->render(world); // the world takes the renderer's size for the picture
        char name[64];
        std::snprintf(name, sizeof name, "Level%03d-%s-%s.png", level, s.name, moment.c_str());
        EXPECT_TRUE(platform::gl::ImageFile::writePng(std::filesystem::path(shots) / name,
                                                      renderer->readFrame(), &error))
            << error;
        world.setScreenSize(size);
        runner.step(); // the camera takes the screen back before anything is measured
    }

    // One level's life on one screen, checked frame by frame.
    void liveThrough(int level, const pebblix::SolveResult& answer, const Screen& s,
                     const Screen& resizeTo) {
        useScreen(s);
        ASSERT_TRUE(flow::startGameAtLevel(world, level));
        runner.setDeltaTime(1.0f / 60);
        runner.step();
        ASSERT_NE(activeLevel(), nullptr);
        std::string prefix = "Level" + std::to_string(level) + " " + s.name;
        // The spin all the way round, a few degrees a frame.
        where = prefix + " spinning";
        runner.setDeltaTime(0.25f);
        for (int i = 0; i < 150; ++i) {
            runner.step();
            checkInView(false);
            if (i == 8 || i == 80) shoot(level, s, "spin" + std::to_string(i));
        }
        // Pressed with the board half way round: it turns back and the dice drop.
        runner.setDeltaTime(1.0f / 60);
        while (activeLevel()->transform().eulerAngles().y < 150) runner.step();
        runner.tapKey(engine::Key::Space);
        where = prefix + " turning back";
        stepChecked(12, false);
        shoot(level, s, "turnback");
        ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 600));
        where = prefix + " play";
        stepChecked(60, true);
        shoot(level, s, "play");
        // The window changes shape mid-level, and back.
        where = prefix + " resized";
        useScreen(resizeTo);
        stepChecked(30, true);
        useScreen(s);
        stepChecked(30, true);
        // The solve, move by move, then the tumble.
        where = prefix + " solving";
        const std::map<std::string, engine::Key> keys = {{"f", engine::Key::Up},
                                                         {"b", engine::Key::Down},
                                                         {"l", engine::Key::Left},
                                                         {"r", engine::Key::Right},
                                                         {"tab", engine::Key::Tab}};
        for (const std::string& move : answer.moveList) {
            runner.tapKey(keys.at(move));
            stepChecked(2, true);
            ASSERT_TRUE(runner.stepUntil(
                [&] { return atRest() || activeLevel()->didComplete; }, 900));
            checkInView(true);
        }
        stepChecked(2, true); // the goals are looked at in the frame after the last landing
        ASSERT_TRUE(activeLevel()->didComplete) << prefix;
        where = prefix + " tumbling";
        stepChecked(150, true);
        shoot(level, s, "tumble");
    }
};

// One test per level, so the levels are followed side by side and a slow one stands out.
class BoardInViewTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(BoardInViewTest, FromIntroToTumbleOnEveryScreenShape) {
    const std::filesystem::path& file = GetParam();
    auto parsed = pebblix::readLevelFile(file);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    int level = std::stoi(file.stem().string().substr(5));
    pebblix::SolveResult answer = pebblix::solve(*parsed.level);
    ASSERT_TRUE(answer.moves) << file;
    std::vector<std::string> faults;
    for (auto [screen, resizeTo] : {std::pair{PHONE, WIDE}, std::pair{ULTRAWIDE, PHONE}}) {
        BoardInView game;
        game.SetUp();
        game.liveThrough(level, answer, screen, resizeTo);
        if (::testing::Test::HasFatalFailure()) return;
        faults.insert(faults.end(), game.faults.begin(), game.faults.end());
    }
    for (size_t i = 0; i < faults.size() && i < 12; ++i) ADD_FAILURE() << faults[i];
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoardInViewTest,
                         ::testing::ValuesIn(pebblix::listLevelFiles(uitest::CONTENT / "levels")),
                         [](const auto& level) { return level.param.stem().string(); });

} // namespace
