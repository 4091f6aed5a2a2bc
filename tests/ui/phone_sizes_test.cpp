// Text a player can read and buttons a finger can press on a small phone, upright and on its
// side: every shipped panel is opened and each of its texts and buttons measured in CSS pixels.
#include "../support/ScratchFolder.h"
#include "engine/content/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "ui_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

using uitest::InLevel;

namespace {

constexpr float LEAST_TEXT = 12;   // CSS px: the line height of the smallest readable text
constexpr float LEAST_BUTTON = 44; // CSS px: the common guidance for a touch target's side

struct Phone {
    const char* name;
    float width, height; // CSS px
    float density;       // screen pixels per CSS px
};

struct Game : InLevel {
    testsupport::ScratchFolder scratch;
    engine::DataFolder folder{scratch.path()};
    void TestBody() override {}

    void openTitle() {
        flow::startGame(world);
        runner.step();
        runner.stepSeconds(3.5f);
    }
    void openWorldsView() {
        openTitle();
        press("Canvas/btnLevels");
        runner.stepUntil([&] { return world.activeSceneName() == "LevelSelect"; }, 120);
        runner.stepSeconds(2);
    }
    void openMenu() {
        enterLevel(1);
        ui().btnMenu();
        runner.stepSeconds(0.5f);
    }
};

struct Panel {
    const char* name;
    std::function<void(Game&)> open;
};

// The panels laid out for phones.
const Panel PANELS[] = {
    {"title", [](Game& g) { g.openTitle(); }},
    {"notice",
     [](Game& g) {
         g.scratch.write("pebblix_save.dat", "scribbled over");
         g.world.setDataFolder(&g.folder);
         flow::startGame(g.world);
         g.runner.step(3);
     }},
    {"title card",
     [](Game& g) {
         flow::startGameAtLevel(g.world, 7);
         g.runner.step();
         g.runner.stepSeconds(2);
     }},
    {"hud", [](Game& g) { g.enterLevel(1); }},
    {"results",
     [](Game& g) {
         g.enterLevel(1);
         g.ui().showResults(level::Rating::WellDone, false);
         g.runner.step(2);
     }},
    {"help",
     [](Game& g) {
         g.openMenu();
         g.ui().btnToggleLevelSelect();
         g.runner.step(2);
     }},
    {"credits",
     [](Game& g) {
         g.enterLevel(1);
         g.ui().showCredits();
         g.runner.stepSeconds(19);
     }},
    {"worlds' view", [](Game& g) { g.openWorldsView(); }},
    {"worlds' view preview",
     [](Game& g) {
         g.openWorldsView();
         engine::SceneObject* pad = g.at("Stops/Pad1");
         engine::Vec3 p = g.world.mainCamera()->worldToScreenPoint(pad->transform().position());
         g.runner.tapMouse({p.x, p.y});
         // Long enough for the preview to slide into view.
         g.runner.stepSeconds(1);
     }},
    {"settings",
     [](Game& g) {
         g.openMenu();
         g.ui().btnShowLevelSelect();
         g.runner.step(2);
     }},
};

// Still drawn at the desktop scale on a phone: too small upright, and their layouts do not
// yet re-flow into the narrower space a phone's least scale leaves. Run with
// --gtest_also_run_disabled_tests to see what each still lacks.
const Panel NOT_YET_ON_PHONES[] = {
    {"pause menu and level grid", [](Game& g) { g.openMenu(); }},
    {"quit dialog",
     [](Game& g) {
         g.openMenu();
         g.ui().openQuitDialog();
         g.runner.step(2);
     }},
    {"clear dialog",
     [](Game& g) {
         g.openMenu();
         g.ui().openClearDialog();
         g.runner.step(2);
     }},
    {"all-levels chooser",
     [](Game& g) {
         g.openWorldsView();
         g.press("Canvas/btnQuick");
     }},
};

const engine::Canvas* canvasOf(engine::SceneObject& o) {
    const engine::Canvas* found = nullptr;
    for (engine::SceneObject* p = &o; p; p = p->parent())
        if (auto* c = p->get<engine::Canvas>()) found = c;
    return found;
}

// With PEBBLIX_UI_SHOTS naming a folder, the panel as the phone shows it, for a person to look
// over.
void picture(engine::World& world, const std::string& name) {
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    if (!folder) return;
    const engine::Vec2 screen = world.screenSize();
    std::string error;
    platform::gl::GlRenderer::Settings settings;
    settings.levelsFolder = uitest::CONTENT / "levels";
    auto renderer = platform::OffscreenRenderer::open(
        static_cast<int>(screen.x), static_cast<int>(screen.y), std::move(settings), &error);
    ASSERT_TRUE(renderer) << error;
    renderer->render(world);
    EXPECT_TRUE(platform::gl::ImageFile::writePng(std::filesystem::path(folder) / (name + ".png"),
                                                  renderer->readFrame(), &error))
        << error;
}

// Every text drawn smaller than LEAST_TEXT, and every button smaller than LEAST_BUTTON or
// reaching past the screen's edge, one per line. What lies wholly off the screen (a panel slid
// away) is not seen and not judged.
std::string faults(const engine::World& world, float density) {
    std::ostringstream out;
    const engine::Vec2 screen = world.screenSize();
    engine::forEachInterfaceElement(
        world, screen, [&](engine::SceneObject& o, const engine::ScreenRect& r) {
            const engine::Canvas* canvas = canvasOf(o);
            if (!canvas || r.max.x <= 0 || r.max.y <= 0 || r.min.x >= screen.x ||
                r.min.y >= screen.y)
                return;
            const float cssPerUnit = canvas->scaleFactor(world, screen) / density;
            if (auto* text = o.get<engine::UiText>();
                text && text->enabled && !text->text.empty() && text->color.a > 0) {
                const float height = text->fontSize * cssPerUnit;
                if (height < LEAST_TEXT) out << o.name() << ": text " << height << " px\n";
            }
            if (o.get<engine::UiButton>()) {
                const engine::Vec2 size = r.size() / density;
                if (std::min(size.x, size.y) < LEAST_BUTTON)
                    out << o.name() << ": button " << size.x << " x " << size.y << " px\n";
                if (r.min.x < -0.5f || r.min.y < -0.5f || r.max.x > screen.x + 0.5f ||
                    r.max.y > screen.y + 0.5f)
                    out << o.name() << ": button past the screen's edge\n";
            }
        });
    return out.str();
}

class PhoneSizes : public ::testing::TestWithParam<std::tuple<Phone, Panel>> {};

TEST_P(PhoneSizes, EveryTextIsReadableAndEveryButtonPressable) {
    const auto& [phone, panel] = GetParam();
    Game game;
    game.SetUp();
    game.world.setScreenSize({phone.width * phone.density, phone.height * phone.density});
    game.world.setPixelDensity(phone.density);
    game.world.setIsPhone(true);
    panel.open(game);
    std::string name = std::string(panel.name) + "-" + phone.name;
    std::replace(name.begin(), name.end(), ' ', '-');
    picture(game.world, name);
    EXPECT_EQ(faults(game.world, phone.density), "") << panel.name << " on " << phone.name;
}

const auto PHONES =
    ::testing::Values(Phone{"upright", 360, 640, 1}, Phone{"on its side", 640, 360, 3});

std::string rowName(const ::testing::TestParamInfo<std::tuple<Phone, Panel>>& row) {
    std::string name = std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneSizes,
                         ::testing::Combine(PHONES, ::testing::ValuesIn(PANELS)), rowName);
INSTANTIATE_TEST_SUITE_P(DISABLED_NotYetOnPhones, PhoneSizes,
                         ::testing::Combine(PHONES, ::testing::ValuesIn(NOT_YET_ON_PHONES)),
                         rowName);

} // namespace
