// Setting up a world to run the game from its content folder.
#include "flow/GameLaunch.h"

#include "audio/AudioComponents.h"
#include "board/BoardComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Beside.h"
#include "engine/content/Resources.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "flow/FlowComponents.h"
#include "flow/GameScenes.h"
#include "flow/MainController.h"
#include "flow/TitleTune.h"
#include "input/InputComponents.h"
#include "level/LevelBuilder.h"
#include "level/LevelComponents.h"
#include "leveldata/LevelFile.h"
#include "scenery/SceneryComponents.h"
#include "ui/UiComponents.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <string_view>

namespace flow {

void registerGameComponents() {
    engine::registerEngineComponents();
    flow::registerComponents();
    audio::registerComponents();
    board::registerComponents();
    level::registerComponents();
    input::registerComponents();
    ui::registerComponents();
    scenery::registerComponents();
}

namespace {

// "levels 1 to 12 can be played", from the level templates the content registered.
std::string playableLevels(const engine::Resources& resources) {
    int highest = 0;
    resources.forEachTemplatePath([&](const std::string& path) {
        constexpr std::string_view prefix = "Levels/Level";
        if (!path.starts_with(prefix)) return;
        int number = 0;
        auto digits = std::string_view(path).substr(prefix.size());
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (ec == std::errc() && end == digits.data() + digits.size())
            highest = std::max(highest, number);
    });
    return "levels 1 to " + std::to_string(highest) + " can be played";
}

} // namespace

bool launchGame(engine::World& world, engine::Resources& resources,
                const GameLaunchOptions& options, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    // Checked before anything loads, so a bad flag never reaches the save file.
    if (options.level && (*options.level < 1 || *options.level > MainController::LEVEL_COUNT))
        return fail("--level must be between 1 and " + std::to_string(MainController::LEVEL_COUNT) +
                    ", not " + std::to_string(*options.level));
    registerGameComponents();
    GameContent content = GameContent::inFolder(options.contentFolder);
    if (auto fault = loadGameResources(content, resources)) return fail(fault->text());
    if (options.addPlatformLooks) options.addPlatformLooks(resources);
    if (options.levelFile) {
        auto parsed = pebblix::readLevelFile(*options.levelFile);
        if (!parsed.ok()) return fail(parsed.error);
        resources.addTemplateSource("Levels/Level001", [&resources, data = *parsed.level] {
            return level::buildLevel(data, "Level001", &resources);
        });
    }
    // The levels that ship decide which numbers can be played, not a count in the code.
    if (options.level &&
        !resources.templateObject("Levels/" + MainController::levelName(*options.level)))
        return fail("--level " + std::to_string(*options.level) + ": there is no such level; " +
                    playableLevels(resources));
    std::optional<int> level = options.levelFile ? 1 : options.level;
    // The title's tune plays from the first frame: decoded now, while the window opens and
    // beside the scenes being read, which never play it, not by that frame.
    engine::AudioClip* tune = level ? nullptr : resources.clip(TitleTune::RESOURCE_PATH);
    std::future<void> decoding = std::async(engine::BESIDE, [tune] {
        if (tune) tune->ensureDecoded();
    });
    if (auto fault = registerGameScenes(world, content)) return fail(fault->text());
    decoding.get();
    if (!level) {
        startGame(world);
        return true;
    }
    if (!startGameAtLevel(world, *level))
        return fail("the bootstrap scene brought no game controller");
    return true;
}

} // namespace flow
