// The ten worlds as a player sees them: every tile kind tells itself apart without colour in
// every theme, scenery stays within its draw budget and "Hide scenery" takes all of it away,
// and (on request) a picture of each world, wide and phone-shaped.
#include "../ui/ui_test_support.h"

#include "board/Tile.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "flow/MainController.h"
#include "level/LevelBuilder.h"
#include "leveldata/LevelFile.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "scenery/Fish.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using uitest::CONTENT;
using uitest::InLevel;

const char* const WORLDS[] = {"Meadow", "Frost", "Foundry", "Cliffs", "Canyon",
                              "Ember",  "Sky",   "Lagoon",  "Ruins",  "Summit"};

// A board with one tile of every kind, 7 x 3, and its die on a spare plain tile at the end.
pebblix::LevelData everyKind(const std::string& world) {
    pebblix::LevelData d;
    d.levelName = world + " sampler";
    d.theme = world;
    d.environment = world;
    for (int k = 0; k < 21; ++k)
        d.tiles.push_back({k % 7 - 3, 1 - k / 7, static_cast<pebblix::TYPE>(k < 20 ? k : 7)});
    pebblix::DiePlacement die;
    die.x = 3;
    die.z = -1;
    d.dice.push_back(die);
    return d;
}

struct WorldLooks : InLevel {
    void SetUp() override {
        InLevel::SetUp();
        platform::gl::BuiltinMaterials::addTo(resources);
    }
    // Level `n` becomes `data`; before the game starts, as the game copies its levels then.
    void dress(int n, const pebblix::LevelData& data) {
        std::string name = flow::MainController::levelName(n);
        resources.addTemplate("Levels/" + name, level::buildLevel(data, name, &resources));
    }
    // Into level `n` from wherever the game is, past its intro.
    void goTo(int n) {
        std::string name = flow::MainController::levelName(n);
        if (!activeLevel()) {
            enterLevel(n);
            return;
        }
        main().LoadLevel(n);
        ASSERT_TRUE(runner.stepUntil(
            [&] { return activeLevel() && activeLevel()->object().name() == name; }, 900));
        runner.step(30);
        runner.tapKey(engine::Key::Space);
        ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
        runner.stepSeconds(1.5f);
    }
    engine::SceneObject* environment() const {
        return activeLevel() ? activeLevel()->object().findChild("Environment") : nullptr;
    }
};

// The grey level of a picture's pixel.
float grey(const platform::gl::TextureImage& image, int x, int y) {
    const auto* p = image.pixels().data() + (static_cast<size_t>(y) * image.width() + x) * 4;
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

// The grey levels over a tile's top, sampled on a 9 x 9 grid of points on the board.
std::vector<float> topInGrey(const platform::gl::TextureImage& image, const engine::Camera& eye,
                             const engine::SceneObject& tile) {
    std::vector<float> samples;
    engine::Vec3 c = tile.transform().position();
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            engine::Vec3 at{c.x - 0.4f + 0.1f * i, c.y + 0.5f, c.z - 0.4f + 0.1f * j};
            engine::Vec3 s = eye.worldToScreenPoint(at);
            int x = std::clamp(static_cast<int>(s.x), 0, image.width() - 1);
            int y = std::clamp(image.height() - 1 - static_cast<int>(s.y), 0, image.height() - 1);
            samples.push_back(grey(image, x, y));
        }
    return samples;
}

float meanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

TEST_F(WorldLooks, EveryTileKindTellsItselfApartInGreyInEveryThemeAndColourBlind) {
    std::string error;
    auto renderer = platform::OffscreenRenderer::open(1280, 720, {}, &error);
    if (!renderer) GTEST_SKIP() << error;
    prefs.setInt("hideEnv", 1); // the tiles alone
    std::vector<std::string> looks(std::begin(WORLDS), std::end(WORLDS));
    looks.push_back("colour-blind");
    bool first = true;
    for (const std::string& look : looks) {
        bool colourBlind = look == "colour-blind";
        if (first) {
            dress(1, everyKind("Meadow"));
            goTo(1);
            first = false;
        } else {
            // The same board in the next theme, as the colour-blind toggle re-dresses it.
            activeLevel()->theme = colourBlind ? "Meadow" : look;
        }
        prefs.setInt("colourblind", colourBlind ? 1 : 0);
        activeLevel()->ToggleColourblind();
        runner.step(3);
        renderer->render(world);
        auto image = renderer->readFrame();
        const engine::Camera& eye = *world.mainCamera();
        std::map<int, std::vector<float>> kinds;
        const engine::SceneObject& root = activeLevel()->object();
        for (size_t i = 0; i < root.childCount(); ++i)
            if (auto* t = root.child(i).get<board::Tile>(); t && !kinds.contains(t->TileType))
                kinds[t->TileType] = topInGrey(image, eye, root.child(i));
        ASSERT_EQ(kinds.size(), 20u);
        for (auto& [a, greyA] : kinds)
            for (auto& [b, greyB] : kinds) {
                if (a >= b) continue;
                EXPECT_GT(meanDifference(greyA, greyB), 4)
                    << look << ": kinds " << a << " and " << b << " look alike in grey";
            }
    }
}

// WCAG's relative luminance of a pixel, in colour or as a grey picture shows it.
float luminance(const platform::gl::TextureImage& image, engine::Vec3 screen, bool grey) {
    int x = std::clamp(static_cast<int>(screen.x), 0, image.width() - 1);
    int y = std::clamp(image.height() - 1 - static_cast<int>(screen.y), 0, image.height() - 1);
    const auto* p = image.pixels().data() + (static_cast<size_t>(y) * image.width() + x) * 4;
    auto linear = [](float c) {
        c /= 255;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    if (grey) {
        float g = linear(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
        return g;
    }
    return 0.2126f * linear(p[0]) + 0.7152f * linear(p[1]) + 0.0722f * linear(p[2]);
}

float ratio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

float percentile(std::vector<float> v, float q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<float>(v.size() - 1))];
}

// How a mark (a number, pips) stands out from the face it is printed on: the face's middle
// value against the marks' far end, dark marks or light.
float markContrast(const std::vector<float>& face) {
    float body = percentile(face, 0.5f);
    return std::max(ratio(body, percentile(face, 0.03f)), ratio(body, percentile(face, 0.97f)));
}

// Points over a square face of side `size` at `centre`, lying flat, on a grid.
std::vector<engine::Vec3> flatFace(engine::Vec3 centre, float size, int n = 15) {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            points.push_back({centre.x + size * (static_cast<float>(i) / (n - 1) - 0.5f), centre.y,
                              centre.z + size * (static_cast<float>(j) / (n - 1) - 0.5f)});
    return points;
}

TEST_F(WorldLooks, BoardGoalsAndPipsStandOutInEveryWorldInColourGreyAndColourBlind) {
    // WCAG's least contrast for graphical objects a player must make out.
    const float LEAST = 3;
    std::string error;
    auto renderer = platform::OffscreenRenderer::open(1280, 720, {}, &error);
    if (!renderer) GTEST_SKIP() << error;
    // A board of plain tiles with the six goals, and a die of every kind.
    auto board = [](const std::string& worldName) {
        pebblix::LevelData d;
        d.levelName = worldName + " contrast";
        d.theme = worldName;
        d.environment = worldName;
        for (int z = -1; z <= 2; ++z)
            for (int x = -3; x <= 2; ++x)
                d.tiles.push_back(
                    {x, z, z == 2 ? static_cast<pebblix::TYPE>(x + 4) : pebblix::TYPE::NORMAL});
        for (int k = 0; k < 6; ++k) {
            pebblix::DiePlacement die;
            die.kind = static_cast<pebblix::DiceType>(k);
            die.x = k - 3;
            die.z = k % 2 == 0 ? 0 : -1;
            d.dice.push_back(die);
        }
        return d;
    };
    for (int n = 1; n <= 10; ++n) dress(n, board(WORLDS[n - 1]));
    for (int n = 1; n <= 10; ++n) {
        const std::string name = WORLDS[n - 1];
        goTo(n);
        for (bool colourBlind : {false, true}) {
            prefs.setInt("colourblind", colourBlind ? 1 : 0);
            activeLevel()->ToggleColourblind();
            runner.step(3);
            renderer->render(world);
            auto image = renderer->readFrame();
            const engine::Camera& eye = *world.mainCamera();
            const engine::SceneObject& root = activeLevel()->object();
            float groundY = world.find("Background")->transform().position().y;
            for (bool grey : {false, true}) {
                std::string look = name + (colourBlind ? " colour-blind" : "") +
                                   (grey ? " in grey" : " in colour");
                auto sample = [&](const std::vector<engine::Vec3>& points) {
                    std::vector<float> out;
                    for (engine::Vec3 p : points)
                        out.push_back(luminance(image, eye.worldToScreenPoint(p), grey));
                    return out;
                };
                std::vector<float> plain, ground;
                for (size_t i = 0; i < root.childCount(); ++i) {
                    const engine::SceneObject& child = root.child(i);
                    engine::Vec3 c = child.transform().position();
                    if (auto* tile = child.get<board::Tile>()) {
                        auto top = sample(flatFace({c.x, c.y + 0.5f, c.z}, 0.7f));
                        if (tile->TileType >= 1 && tile->TileType <= 6)
                            EXPECT_GE(markContrast(top), LEAST)
                                << look << ": the number of goal " << tile->TileType;
                        else if (std::abs(c.z - 1) < 0.1f) // the row without dice
                            plain.insert(plain.end(), top.begin(), top.end());
                    }
                }
                for (size_t i = 0; i < root.childCount(); ++i) {
                    const engine::SceneObject& child = root.child(i);
                    if (child.get<board::Tile>() || !child.get<engine::Renderer>()) continue;
                    engine::Vec3 c = child.transform().position();
                    if (c.y < -0.2f) continue; // a die rests with its centre at 0
                    EXPECT_GE(markContrast(sample(flatFace({c.x, c.y + 0.5f, c.z}, 0.8f))), LEAST)
                        << look << ": the pips of the die at " << c.x << ", " << c.z;
                }
                // The ground in a ring two cells out from the board's edge, all round it.
                for (int k = 0; k < 48; ++k) {
                    float a = 6.2831853f * static_cast<float>(k) / 48;
                    float x = std::clamp(5.5f * std::cos(a), -5.5f, 4.5f) - 0.5f;
                    float z = std::clamp(4.5f * std::sin(a), -3.5f, 4.5f) + 0.5f;
                    ground.push_back(sample({{x, groundY, z}}).front());
                }
                float tiles = percentile(plain, 0.5f), around = percentile(ground, 0.5f);
                EXPECT_GE(ratio(tiles, around), LEAST)
                    << look << ": the board (luminance " << tiles
                    << ") against the ground round it (" << around << ")";
            }
        }
        prefs.setInt("colourblind", 0);
        activeLevel()->ToggleColourblind();
    }
}

TEST_F(WorldLooks, SceneryCostsAtMostEightDrawsAndHidingItTakesAllOfItAway) {
    // The land, water, light shafts, moving props near and far and the near ones' shadow, the
    // shade under the board, and tiles their shadows fall on drawn apart from the rest. (The
    // whole scene's budget, 16 draws, is the frame benchmark's to show.)
    const int SCENERY = 8;
    std::string error;
    auto renderer = platform::OffscreenRenderer::open(1280, 720, {}, &error);
    if (!renderer) GTEST_SKIP() << error;
    for (int n = 1; n <= 10; ++n) dress(n, everyKind(WORLDS[n - 1]));
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(WORLDS[n - 1]);
        goTo(n);
        ASSERT_NE(environment(), nullptr);
        EXPECT_GT(environment()->childCount(), 2u) << "a world has scenery";
        config().ChangeHideEnv(0);
        runner.step(2);
        renderer->render(world);
        int shown = renderer->renderer().stats().drawCalls;
        int shownInstances = renderer->renderer().stats().instances;
        config().ChangeHideEnv(1);
        runner.step(2);
        renderer->render(world);
        int hidden = renderer->renderer().stats().drawCalls;
        EXPECT_FALSE(environment()->activeInHierarchy());
        EXPECT_GT(shown, hidden) << "the scenery is drawn when shown";
        EXPECT_LE(shown - hidden, SCENERY);
        EXPECT_LT(renderer->renderer().stats().instances, shownInstances);
    }
}

TEST_F(WorldLooks, FishSwimWithTheirNosesLevel) {
    // Fish that pitch steeply stand on their heads and poke through the water or the ice.
    const float STEEPEST = 20; // degrees
    for (int n = 1; n <= 10; ++n) dress(n, everyKind(WORLDS[n - 1]));
    int schools = 0;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(WORLDS[n - 1]);
        goTo(n);
        std::vector<engine::SceneObject*> fish;
        world.forEachActive([&](engine::SceneObject& o) {
            if (o.get<scenery::Fish>()) fish.push_back(&o);
        });
        schools += fish.empty() ? 0 : 1;
        float steepest = 0;
        for (int sample = 0; sample < 100; ++sample) {
            runner.stepSeconds(0.2f);
            for (engine::SceneObject* f : fish) {
                engine::Vec3 nose = f->transform().rotation() * engine::Vec3::forward();
                float pitch = std::asin(std::clamp(nose.y, -1.0f, 1.0f)) * 57.29578f;
                steepest = std::max(steepest, std::abs(pitch));
            }
        }
        EXPECT_LE(steepest, STEEPEST) << "a fish pitches " << steepest << " degrees";
    }
    EXPECT_GE(schools, 2) << "Frost and Lagoon have fish";
}

TEST_F(WorldLooks, PicturesOfEveryWorldWideAndPhone) {
    const char* folder = std::getenv("PEBBLIX_SCENERY_SHOTS");
    if (!folder) GTEST_SKIP() << "set PEBBLIX_SCENERY_SHOTS to a folder to write the pictures";
    for (int n = 1; n <= 10; ++n) {
        const char* name = WORLDS[n - 1];
        // The world's first level when it is shipped, else the board of every tile kind.
        auto file =
            CONTENT / "levels" / (flow::MainController::levelName(12 * (n - 1) + 1) + ".level");
        auto parsed = std::filesystem::exists(file) ? pebblix::readLevelFile(file)
                                                    : pebblix::LevelParseResult{};
        pebblix::LevelData data = parsed.ok() ? *parsed.level : everyKind(name);
        data.theme = name;
        data.environment = name;
        data.tutorial.reset(); // the scenery, not the lesson
        dress(n, data);
    }
    auto write = [&](const platform::gl::TextureImage& image, const std::string& file) {
        std::string err;
        EXPECT_TRUE(
            platform::gl::ImageFile::writePng(std::filesystem::path(folder) / file, image, &err))
            << err;
    };
    // The wide pictures in colour, a quarter size, two to a row: the worlds at a glance.
    const int CELL_W = 320, CELL_H = 180, GAP = 4;
    platform::gl::TextureImage sheet(2 * CELL_W + 3 * GAP, 5 * CELL_H + 6 * GAP,
                                     engine::Rgba{0.08f, 0.1f, 0.14f, 1});
    for (int n = 1; n <= 10; ++n) {
        const char* name = WORLDS[n - 1];
        goTo(n);
        runner.stepSeconds(2);
        for (auto [w, h, shape] : {std::tuple{1280, 720, "wide"}, std::tuple{720, 1280, "phone"}}) {
            std::string error;
            auto renderer = platform::OffscreenRenderer::open(w, h, {}, &error);
            if (!renderer) GTEST_SKIP() << error;
            world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
            runner.step(2); // the camera frames the board for this screen
            renderer->render(world);
            auto colour = renderer->readFrame();
            std::string base = std::string(name) + "-" + shape;
            write(colour, base + ".png");
            auto grey = colour;
            for (size_t i = 0; i + 3 < grey.pixels().size(); i += 4) {
                auto* p = grey.pixels().data() + i;
                auto g = static_cast<std::uint8_t>(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]);
                p[0] = p[1] = p[2] = g;
            }
            write(grey, base + "-grey.png");
            prefs.setInt("colourblind", 1);
            activeLevel()->ToggleColourblind();
            runner.step(2);
            renderer->render(world);
            write(renderer->readFrame(), base + "-colourblind.png");
            prefs.setInt("colourblind", 0);
            activeLevel()->ToggleColourblind();
            runner.step(2);
            if (w < h) continue;
            auto small = colour.halved().halved();
            int x0 = GAP + ((n - 1) % 2) * (CELL_W + GAP),
                y0 = GAP + ((n - 1) / 2) * (CELL_H + GAP);
            for (int y = 0; y < CELL_H; ++y)
                std::copy_n(small.pixels().data() + static_cast<size_t>(y) * CELL_W * 4, CELL_W * 4,
                            sheet.pixels().data() +
                                (static_cast<size_t>(y0 + y) * sheet.width() + x0) * 4);
        }
    }
    write(sheet, "worlds.png");
}

} // namespace
