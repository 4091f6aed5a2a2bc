// Loading the game's scene files and building "MainGame" with a root for every level.
#include "flow/GameScenes.h"

#include "engine/content/ObjectCopy.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/ResourceManifest.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/World.h"
#include "flow/MainController.h"
#include "flow/TitleTune.h"
#include "level/LevelBuilder.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flow {

namespace {

// Sets up the game's content in stages: resources and level templates first, then the scene files,
// then the opening scene. Scene files are parsed against the world's resources, so
// loadGameResources has to come before registerGameScenes, and both before either start function.
// Registering keeps each file's text in memory, and the registered loader builds a fresh object
// tree from it. For the main game scene that build also puts the level copies under the "Levels"
// root, where MainController later picks one by name.
constexpr std::string_view LEVEL_TEMPLATE_PREFIX = "Levels/";

struct SceneSource {
    const char* name;
    std::filesystem::path file;
    std::string text;
};

std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Large blocks at a time: a stream-buffer copy goes a character at a time, which a phone's
    // browser takes a third of a second over for the scenes.
    std::string text;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        text.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

// Adopts every tree of a scene file; the file was checked when it was registered.
void buildScene(engine::World& world, const SceneSource& source, bool withLevels) {
    engine::SceneFileResult result =
        engine::parseSceneFile(source.text, source.file.string(), world.resources());
    if (!result.ok()) {
        world.log().error(result.error->text());
        return;
    }
    for (auto& root : result.roots) {
        // The level copies go in while the root is still detached, so the world adopts the tree
        // with its levels already in place. Only a root named exactly "Levels" is filled; the same
        // name deeper in the file is not looked for.
        if (withLevels && root->name() == "Levels") addLevelRoots(*root, world.resources());
        world.adopt(std::move(root));
    }
}

} // namespace

GameContent GameContent::inFolder(const std::filesystem::path& contentFolder) {
    return {contentFolder / "resources", contentFolder / "levels", contentFolder / "scenes"};
}

std::optional<engine::ContentError> loadGameResources(const GameContent& content,
                                                      engine::Resources& resources) {
    if (auto fault = engine::loadContentFolder(content.resourcesFolder, resources)) return fault;
    if (level::registerLevelTemplates(content.levelsFolder, resources) == 0)
        return engine::ContentError{content.levelsFolder.string(), 0, 0,
                                    "expected at least one LevelNNN.level file"};
    // Made in code only when nothing is registered at this path yet, so a clip supplied as content
    // wins.
    if (!resources.has(TitleTune::RESOURCE_PATH))
        resources.addClip(TitleTune::RESOURCE_PATH, TitleTune::make());
    return std::nullopt;
}

std::optional<engine::ContentError> registerGameScenes(engine::World& world,
                                                       const GameContent& content) {
    std::vector<SceneSource> sources{{BOOTSTRAP_SCENE, content.scenesFolder / "Bootstrap.json", {}},
                                     {TITLE_SCENE, content.scenesFolder / "Title.json", {}},
                                     {MAIN_GAME_SCENE, content.scenesFolder / "MainGame.json", {}},
                                     {LEVEL_SELECT_SCENE, content.scenesFolder / "LevelSelect.json", {}}};
    // Reading and parsing finish for the whole list before the second loop registers anything, so
    // a fault in the last file cannot leave the earlier scenes registered.
    for (SceneSource& source : sources) {
        auto text = readText(source.file);
        if (!text) return engine::ContentError{source.file.string(), 0, 0, "cannot be read"};
        // Built once now so that a fault shows at start-up, not when the player gets there.
        auto check = engine::parseSceneFile(*text, source.file.string(), world.resources());
        if (!check.ok()) return check.error;
        source.text = std::move(*text);
    }
    for (SceneSource& source : sources) {
        // Compared as text: == on two C strings would compare their addresses.
        bool withLevels = std::string_view(source.name) == MAIN_GAME_SCENE;
        // The loader can run after this function has returned, so it shares ownership of the text
        // instead of pointing into `sources`.
        auto shared = std::make_shared<const SceneSource>(std::move(source));
        world.registerScene(shared->name, [shared, withLevels](engine::World& w) {
            buildScene(w, *shared, withLevels);
        });
    }
    return std::nullopt;
}

// The result can be smaller than the number of registered paths. If Level002 gives no object while
// Level001 and Level003 do, two children are added, in that order, and 2 is returned.
int addLevelRoots(engine::SceneObject& levels, const engine::Resources& resources) {
    std::vector<std::string> paths;
    resources.forEachTemplatePath([&](const std::string& path) {
        if (path.starts_with(LEVEL_TEMPLATE_PREFIX)) paths.push_back(path);
    });
    std::sort(paths.begin(), paths.end()); // three-digit numbers sort as text
    int added = 0;
    for (const std::string& path : paths) {
        const engine::SceneObject* levelTemplate = resources.templateObject(path);
        if (!levelTemplate) continue; // a level file that did not parse; said on stderr
        auto root = engine::copyDetached(*levelTemplate);
        root->setActive(false); // the game controller activates the level being played
        levels.addChild(std::move(root));
        ++added;
    }
    return added;
}

void startGame(engine::World& world) { world.loadSceneNow(BOOTSTRAP_SCENE); }

bool startGameAtLevel(engine::World& world, int level) {
    // Checked before the bootstrap load, so a number out of range leaves the world as it was.
    if (level < 1 || level > MainController::LEVEL_COUNT) return false;
    // The bootstrap scene brings the persistent controller; its Init never gets to run.
    world.loadSceneNow(BOOTSTRAP_SCENE);
    // MainController::onCreate sets this pointer, so it is read only after the bootstrap scene is
    // loaded.
    MainController* controller = MainController::instanceRef;
    if (!controller) return false;
    // Must be set before the controller's first update in the main scene, which activates the root
    // named after currentLevel.
    controller->currentLevel = level;
    world.prefs().setInt("cl", level);
    world.loadSceneNow(MAIN_GAME_SCENE);
    return true;
}

} // namespace flow
