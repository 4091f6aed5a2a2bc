// The interface's hold on the level: counters, sliding controls, menu, settings, results,
// dialogs and credits.
#include "ui/UIController.h"

#include "audio/MusicController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "flow/Configuration.h"
#include "flow/MainController.h"
#include "flow/ScoreKeeper.h"
#include "level/LevelController.h"
#include "level/LevelHint.h"
#include "ui/CoolGaussianBlur.h"
#include "ui/LerpIntoPlace.h"
#include "ui/LevelSelect.h"
#include "ui/Scroller.h"

#include <algorithm>

namespace ui {

namespace {
// One scene object under this name carries the settings, the level flow, the scores and the music.
// It is found by name, not by the "GameController" tag that findLevel() searches for level roots.
constexpr const char* GAME_CONTROLLER = "_MainGameController";
// Stored as 1 once solving the last level has led to the credits, and set back to 0 by
// clearData(). Opening the credits in any other way leaves it alone.
constexpr const char* DID_SEE_CREDITS = "didSeeCredits";
} // namespace

std::int32_t UIController::pageOfLevel(std::int32_t level) {
    // Levels count from 1 and pages from 0, hence the subtraction: level 12 gives 11 / 12 = 0,
    // level 13 gives 12 / 12 = 1 and level 120 gives 119 / 12 = 9. Level 121 fails the test and
    // also gets 9. The 9 is LEVEL_COUNT / LEVELS_PER_PAGE - 1 written out, so it must change along
    // with those constants.
    return level - 1 < LEVEL_COUNT ? (level - 1) / LEVELS_PER_PAGE : 9;
}

// --- start-up and frame ---------------------------------------------------------------------

void UIController::start() {
    engine::SceneObject* gameController = world().find(GAME_CONTROLLER);
    if (gameController) config = gameController->get<flow::Configuration>();
    // The controls show the stored settings without calling their handlers, so start-up
    // neither plays clicks nor writes the settings back.
    if (config) {
        if (auto* s = slider(music)) s->setValueWithoutNotify(config->musicVolume);
        if (auto* s = slider(sfx)) s->setValueWithoutNotify(config->sfxVolume);
        if (auto* t = toggle(env)) t->setIsOnWithoutNotify(config->hideEnv);
        if (auto* t = toggle(colour)) t->setIsOnWithoutNotify(config->colourblind);
    }
    if (flow::MainController* main = mainController())
        currentPage = pageOfLevel(main->currentLevel);
    for (size_t i = 0; i < pages.size(); ++i)
        if (static_cast<std::int32_t>(i) != currentPage) setActive(pages[i], false);
    diceMaterials.clear();
    diceLooks_.clear();
    for (const std::string& path : diceMaterialPaths) {
        engine::Material* m = world().resources().material(path);
        diceMaterials.push_back(m);
        if (m) diceLooks_.push_back({m, m->color, m->transparent});
    }
}

void UIController::onDestroy() {
    // The looks belong to the resources, which outlive this scene: the next one starts from
    // the dice as the content made them.
    transparencyOn = false;
    applyDiceLooks();
}

void UIController::update() {
    if (lockedNoteTimer_ > 0) {
        lockedNoteTimer_ -= world().deltaTime();
        if (lockedNoteTimer_ <= 0) setText(lockedNote, "");
        animating();
    }
    if (!_controller || !_controller->activeSelf() || _controller->isDestroyed()) {
        _controller = nullptr;
        findLevel();
        setControlsShown(true);
        updatePageArrows();
        return;
    }
    level::LevelController* lc = level();
    if (!lc) {
        updatePageArrows();
        return;
    }
    setText(moveCounter, std::to_string(lc->getMoveCount()));
    setText(idealMoves, std::to_string(lc->idealMoveNumber));
    if (bestMoves) setText(bestMoves, playersBest());
    if (auto* hint = _controller->get<level::LevelHint>()) {
        setText(hintLabel, hint->buttonLabel());
        setText(hintMessage, hint->message());
    }
    setControlsShown(!isPaused);
    // A solved level keeps its controls where they stood, disabled: re-activated above, each
    // sliding control stops on its next step without moving.
    if (lc->didComplete) setControlsShown(false);
    if (isShowingCredits) {
        creditsTimer += world().deltaTime();
        animating();
        scrollCredits();
    }
    updatePageArrows();
}

std::string UIController::playersBest() const {
    engine::SceneObject* gameController = world().find(GAME_CONTROLLER);
    auto* keeper = gameController ? gameController->get<flow::ScoreKeeper>() : nullptr;
    const std::int32_t best = keeper ? keeper->getScore(_controller->name()) : 0;
    return best > 0 ? std::to_string(best) : "-";
}

// Leaves _controller untouched when nothing matches, so the caller has to clear a stale root
// first, as update() does.
void UIController::findLevel() {
    // No early exit: with several active level roots, the last one the query gives wins.
    for (engine::SceneObject* o : world().findWithTag("GameController"))
        if (o->activeSelf() && o->get<level::LevelController>()) _controller = o;
}

void UIController::setControlsShown(bool shown) {
    // Only the children of this object are visited. update() gets here every frame, so a value
    // written to one of these buttons' interactable elsewhere lasts until the next update at most.
    for (auto& child : object().children()) {
        if (auto* lerp = child->get<LerpIntoPlace>()) {
            if (shown)
                lerp->Activate();
            else
                lerp->Hide();
        }
        // Tested apart from the sliding part: a child with a button but no LerpIntoPlace is still
        // enabled and disabled.
        if (auto* button = child->get<engine::UiButton>()) button->interactable = shown;
    }
}

void UIController::updatePageArrows() {
    // The signed count matters when there are no pages: n - 1 is then -1, not a huge unsigned
    // value, and page 0 matches neither branch for the next arrow, which keeps its state. With ten
    // pages, page 9 hides next and shows previous.
    const auto n = static_cast<std::int32_t>(pages.size());
    if (currentPage < n - 1)
        setActive(nextBtn, true);
    else if (currentPage == n - 1)
        setActive(nextBtn, false);
    if (currentPage >= 1)
        setActive(prevBtn, true);
    else if (currentPage == 0)
        setActive(prevBtn, false);
}

// --- sound and settings ---------------------------------------------------------------------

void UIController::PlaySound(engine::AudioClip* clip) {
    auto* source = sfxSource ? sfxSource->get<engine::AudioSource>() : nullptr;
    if (!source || !clip) return;
    // The stored volume is applied at each play, so a change in the settings is heard from the
    // next sound on. Without settings the source keeps its own volume.
    if (config) source->volume = config->sfxVolume;
    source->playOneShot(clip);
}

// Plays the click at whatever volume the source has now, where PlaySound() would first set the
// stored one. The two settings toggles use it.
void UIController::playClickAsIs() {
    auto* source = sfxSource ? sfxSource->get<engine::AudioSource>() : nullptr;
    if (source && sfxClick) source->playOneShot(sfxClick);
}

void UIController::ChangeMusicVolume() {
    // The slider only passes its value on; Configuration does the rest. Nothing happens unless
    // both exist.
    if (auto* s = slider(music); s && config) config->ChangeMusicVolume(s->value);
}

void UIController::ChangeSFXVolume() {
    if (auto* s = slider(sfx); s && config) config->ChangeSFXVolume(s->value);
}

void UIController::ChangeEnvBool() {
    playClickAsIs();
    if (auto* t = toggle(env); t && config) config->ChangeHideEnv(t->isOn ? 1 : 0);
}

void UIController::ChangeCBBool() {
    playClickAsIs();
    if (auto* t = toggle(colour); t && config) config->ChangeColourblind(t->isOn ? 1 : 0);
    // After the store: the level reads the stored setting back.
    if (level::LevelController* lc = level()) lc->ToggleColourblind();
}

void UIController::ToggleTransparency() {
    PlaySound(sfxClick);
    transparencyOn = !transparencyOn;
    applyDiceLooks();
}

void UIController::applyDiceLooks() {
    for (const DiceLook& look : diceLooks_) {
        look.material->transparent = transparencyOn || look.transparent;
        look.material->color = look.colour;
        if (transparencyOn) look.material->color.a = look.colour.a * SEE_THROUGH_ALPHA;
    }
}

// --- results --------------------------------------------------------------------------------

void UIController::showResults(level::Rating rating, bool willOpenLevelSelect) {
    setBlur(true);
    willOpenMenu = willOpenLevelSelect;
    setText(resultsMoveCounter, textOf(moveCounter));
    setText(resultsIdealMoves, textOf(idealMoves));
    setText(resultsRating, std::string(level::ratingText(rating)));
    auto* hint = _controller ? _controller->get<level::LevelHint>() : nullptr;
    setText(resultsHint, hint && hint->used() ? "Solved with a hint" : "");
    setActive(worldComplete, willOpenLevelSelect);
    showResultsPanel(true);
}

void UIController::btnNext() {
    PlaySound(sfxClick);
    setBlur(false);
    showResultsPanel(false);
    flow::MainController* main = mainController();
    // Inside a world the next level loads at once, and nothing below runs.
    if (!willOpenMenu) {
        isPaused = false;
        if (main) main->loadNextLevel();
        return;
    }
    const std::int32_t L = main ? main->currentLevel : 1;
    const std::int32_t seenCredits = world().prefs().getInt(DID_SEE_CREDITS, 0);
    // Only the last level, with the credits not yet recorded as seen, goes this way: level 120
    // with a stored 0 qualifies, level 108 does not.
    if (L == LEVEL_COUNT && seenCredits != 1) {
        // The order matters: btnMenu() activates the menu and pauses, then showCredits()
        // deactivates the menu object again. The other way round, the menu would be active over
        // the credits. hideCredits() brings it back.
        btnMenu();
        showCredits();
        restoreDefaultPanels();
        world().prefs().setInt(DID_SEE_CREDITS, 1);
        setPlayButtonInteractable(false);
        return;
    }
    // Must come before btnMenu() below, which activates just the page at currentPage. This is the
    // page of the level just solved: 24 gives page 1.
    currentPage = pageOfLevel(L);
    // The player picks the next level from the level select.
    setPlayButtonInteractable(false);
    restoreDefaultPanels();
    if (!worldsScene.empty() && main) {
        // The worlds' view, turned to the world that was just opened.
        isPaused = false;
        // The level after the solved one picks the world, held at the last level: 24 asks for the
        // world of 25, while 120 asks for its own.
        Scroller::startAtWorldOf(world().prefs(), std::min(L + 1, LEVEL_COUNT));
        main->fadeToScene(worldsScene);
        return;
    }
    btnMenu();
}

void UIController::showResultsPanel(bool show) {
    // The flag and the animator change together here, so code that reads only the flag agrees with
    // the panel. Setting "Show" elsewhere would part them.
    isShowingResults = show;
    setAnimatorBool(results, "Show", show);
}

// --- level buttons --------------------------------------------------------------------------

void UIController::btnReset() {
    PlaySound(sfxClick);
    setBlur(false);
    isPaused = false;
    showResultsPanel(false);
    // Restart pressed in the pause menu also closes it: the level starts again in plain view.
    setAnimatorBool(menu, "isActive", false);
    setAnimatorBool(menu, "didReset", false);
    restoreDefaultPanels();
    setControlsShown(true);
    // The level is being played again, so the menu's Play has a level to go back to.
    setPlayButtonInteractable(true);
    // Restart keeps the position it takes away for Undo, and waits while a solve's results
    // are still to come.
    if (level::LevelController* lc = level()) lc->Restart();
}

void UIController::btnUndo() {
    PlaySound(sfxClick);
    setBlur(false);
    if (level::LevelController* lc = level()) lc->UndoMove();
}

void UIController::btnHint() {
    PlaySound(sfxClick);
    // Only starts the hint. Its new label and message reach the screen through the next update().
    if (auto* hint = _controller ? _controller->get<level::LevelHint>() : nullptr) hint->Hint();
}

void UIController::btnWatch() {
    PlaySound(sfxClick);
    level::LevelController* lc = level();
    // Refused, the results stay up: the player is never left on a board that takes no move.
    if (!lc || !lc->canWatchSolution()) return;
    setBlur(false);
    showResultsPanel(false);
    setControlsShown(true);
    lc->WatchSolution();
}

void UIController::btnRedo() {
    PlaySound(sfxClick);
    setBlur(false);
    if (level::LevelController* lc = level()) lc->RedoMove();
}

// --- the pause menu -------------------------------------------------------------------------

void UIController::btnMenu() {
    PlaySound(sfxOpen);
    setBlur(true);
    // The menu opens on the world being played, whatever page was looked at last.
    if (flow::MainController* main = mainController())
        currentPage = pageOfLevel(main->currentLevel);
    for (size_t i = 0; i < pages.size(); ++i)
        setActive(pages[i], static_cast<std::int32_t>(i) == currentPage);
    isPaused = true;
    setActive(menu, true);
    setAnimatorBool(menu, "isActive", true);
    if (level::LevelController* lc = level()) lc->isPaused = true;
}

void UIController::btnHideMenu() {
    PlaySound(sfxOpen);
    setBlur(false);
    isPaused = false;
    // Only the animator parameter closes the menu; the object stays active.
    setAnimatorBool(menu, "isActive", false);
    setAnimatorBool(menu, "didReset", false);
    if (level::LevelController* lc = level()) lc->isPaused = false;
    restoreDefaultPanels();
}

void UIController::resetMenu() {
    setAnimatorBool(menu, "isActive", false);
    setAnimatorBool(menu, "isExpanded", false);
    setAnimatorBool(menu, "didReset", true);
}

void UIController::btnShowLevelSelect() {
    PlaySound(sfxClick);
    // The settings button opens the settings; the levels button, standing in for it while
    // they show, goes back to the level select.
    showMenuPanel(configMenu && configMenu->activeSelf() ? lvlSelect : configMenu);
}

void UIController::btnToggleLevelSelect() {
    PlaySound(sfxClick);
    // Help opens the help, from whichever panel shows; pressed again it goes back to the levels.
    showMenuPanel(defaultMenu && defaultMenu->activeSelf() ? lvlSelect : defaultMenu);
}

void UIController::showMenuPanel(engine::SceneObject* panel) {
    setActive(defaultMenu, panel == defaultMenu);
    setActive(configMenu, panel == configMenu);
    setActive(lvlSelect, panel == lvlSelect);
    setActive(configBtn, panel != configMenu);
    setActive(lvlBtn, panel == configMenu);
}

void UIController::restoreDefaultPanels() { showMenuPanel(lvlSelect); }

// --- the level select -----------------------------------------------------------------------

void UIController::btnGoToLevel(std::int32_t lvl) {
    // The button refuses a locked level already; a press that gets here some other way must
    // not lead to a level the player has not opened or the game does not have.
    if (!LevelSelect::isOpen(world(), lvl)) {
        // A locked level says so, and what opens it.
        if (lvl >= 1 && lvl <= LEVEL_COUNT) {
            PlaySound(sfxClick);
            setText(lockedNote, LevelSelect::lockedMessage(lvl));
            lockedNoteTimer_ = LOCKED_NOTE_SECONDS;
        }
        return;
    }
    // A level file that does not read has no root to go to.
    if (!world().resources().templateObject("Levels/" + LevelSelect::levelName(lvl))) return;
    setActive(flasher, false);
    PlaySound(sfxLevelSelect);
    setBlur(false);
    isPaused = false;
    setPlayButtonInteractable(true);
    btnHideMenu();
    resetMenu();
    if (flow::MainController* main = mainController()) main->LoadLevel(lvl);
}

void UIController::showPage(std::int32_t page) {
    // The old page is checked against the list, the new one is not: callers must pass 0 to
    // pages.size() - 1. Switching the old one off first also keeps a page active when it is chosen
    // again.
    if (currentPage >= 0 && currentPage < static_cast<std::int32_t>(pages.size()))
        setActive(pages[static_cast<size_t>(currentPage)], false);
    currentPage = page;
    setActive(pages[static_cast<size_t>(page)], true);
}

void UIController::btnNextPage() {
    const auto n = static_cast<std::int32_t>(pages.size());
    // On the last page, or with no pages at all, the press is dropped before any sound.
    if (currentPage >= n - 1) return;
    setActive(flasher, false);
    PlaySound(sfxClick);
    showPage(currentPage + 1);
    if (currentPage == n - 1) setActive(nextBtn, false);
    if (currentPage >= 1) setActive(prevBtn, true);
}

void UIController::btnPrevPage() {
    const auto n = static_cast<std::int32_t>(pages.size());
    // Also refuses a currentPage beyond the list, so the page stepped to is always a valid index.
    if (currentPage < 1 || currentPage > n - 1) return;
    setActive(flasher, false);
    PlaySound(sfxClick);
    showPage(currentPage - 1);
    if (currentPage == 0) setActive(prevBtn, false);
    if (currentPage < n) setActive(nextBtn, true);
}

void UIController::btnJumpToPage(std::int32_t page) {
    const auto n = static_cast<std::int32_t>(pages.size());
    // Checked here because showPage() indexes the list directly. Unlike the two arrows, a jump
    // leaves the flasher as it is.
    if (page < 0 || page >= n) return;
    PlaySound(sfxClick);
    showPage(page);
    if (currentPage == 0) setActive(prevBtn, false);
    if (currentPage < n) setActive(nextBtn, true);
}

// --- dialogs, quitting, clearing progress ---------------------------------------------------

void UIController::openQuitDialog() {
    PlaySound(sfxClick);
    // Both dialogs sit behind the one dialogBox switch, so opening either also turns the other
    // off; otherwise the two could show together.
    setActive(quitDialog, true);
    setActive(clearDialog, false);
    setActive(dialogBox, true);
}

void UIController::openClearDialog() {
    PlaySound(sfxClick);
    setActive(quitDialog, false);
    setActive(clearDialog, true);
    setActive(dialogBox, true);
}

void UIController::closeDialog() {
    PlaySound(sfxClick);
    setActive(quitDialog, false);
    setActive(clearDialog, false);
    setActive(dialogBox, false);
}

void UIController::btnQuit() {
    PlaySound(sfxClick);
    setBlur(false);
    isPaused = false;
    world().quit();
}

void UIController::clearData() {
    PlaySound(sfxClick);
    // Lets the credits come up again the next time the last level is solved.
    world().prefs().setInt(DID_SEE_CREDITS, 0);
    engine::SceneObject* gameController = world().find(GAME_CONTROLLER);
    if (auto* keeper = gameController ? gameController->get<flow::ScoreKeeper>() : nullptr)
        keeper->ClearData();
    // Set before the scene loads, because start() derives its level-select page from this number:
    // 1 gives page 0.
    if (flow::MainController* main = mainController()) main->currentLevel = 1;
    world().loadScene(0);
}

// --- credits --------------------------------------------------------------------------------

void UIController::showCredits() {
    PlaySound(sfxClick);
    setActive(mainCam, false);
    setActive(creditsObject, true);
    setActive(creditsCanvas, true);
    setActive(menu, false);
    isShowingCredits = true;
    if (audio::MusicController* m = musicController()) m->SwapToCredits();
    creditsTimer = 0;
    if (auto* text = creditsScroller ? creditsScroller->get<engine::UiText>() : nullptr) {
        if (!creditsText) creditsText = text->text; // the content's lines, kept once
        text->text = *creditsText + "\n\n" + (everyLevelSolved() ? thanksEveryLevel : thanks);
    }
    scrollCredits();
}

bool UIController::everyLevelSolved() const {
    engine::SceneObject* gameController = world().find(GAME_CONTROLLER);
    auto* keeper = gameController ? gameController->get<flow::ScoreKeeper>() : nullptr;
    if (!keeper) return false;
    for (std::int32_t level = 1; level <= LEVEL_COUNT; ++level)
        if (keeper->getScore(LevelSelect::levelName(level)) < 1) return false;
    return true;
}

void UIController::scrollCredits() {
    auto* rect = creditsScroller ? creditsScroller->get<engine::UiRect>() : nullptr;
    auto* text = creditsScroller ? creditsScroller->get<engine::UiText>() : nullptr;
    auto* canvas = object().get<engine::Canvas>();
    if (!rect || !text || !canvas) return;
    // The block's lines are centred on the scroller; the first one starts just inside the
    // bottom of the screen, so the credits begin at once, and once the last one has left the
    // top they come round again.
    const float lines =
        static_cast<float>(std::count(text->text.begin(), text->text.end(), '\n') + 1);
    const float halfBlock = lines * text->fontSize / 2;
    const float halfScreen = world().screenSize().y / canvas->scaleFactor(world(), world().screenSize()) / 2;
    const float start = -halfScreen - halfBlock + text->fontSize * 1.5f;
    const float travel = 2 * (halfScreen + halfBlock);
    const float lap = travel / CREDITS_SPEED;
    if (creditsTimer >= lap) creditsTimer -= lap;
    rect->anchoredPosition = {rect->anchoredPosition.x, start + creditsTimer * CREDITS_SPEED};
}

void UIController::hideCredits() {
    PlaySound(sfxClick);
    if (audio::MusicController* m = musicController()) m->SwapToNormal();
    setActive(mainCam, true);
    setActive(creditsObject, false);
    setActive(creditsCanvas, false);
    setActive(menu, true);
    creditsTimer = 0;
    isShowingCredits = false;
    // Returns to an open, paused and blurred menu whichever way the credits were reached, with the
    // page at currentPage showing.
    btnMenu();
}

// --- helpers --------------------------------------------------------------------------------

level::LevelController* UIController::level() const {
    // Null while no level root is held, so every caller tests the result.
    return _controller ? _controller->get<level::LevelController>() : nullptr;
}

flow::MainController* UIController::mainController() const {
    // Looked up afresh on each call rather than kept, so no pointer can go stale. Null when the
    // object or the component is absent.
    engine::SceneObject* gameController = world().find(GAME_CONTROLLER);
    return gameController ? gameController->get<flow::MainController>() : nullptr;
}

audio::MusicController* UIController::musicController() const {
    engine::SceneObject* gameController = world().find(GAME_CONTROLLER);
    return gameController ? gameController->get<audio::MusicController>() : nullptr;
}

void UIController::setBlur(bool on) {
    engine::SceneObject* camera = world().find("MainCamera");
    if (!camera) return;
    // The Gaussian blur is preferred; the general image effect is switched only when the camera
    // has no such component.
    if (auto* blur = camera->get<CoolGaussianBlur>())
        blur->setEnabled(on);
    else if (auto* effect = camera->get<engine::ImageEffect>())
        effect->enabled = on;
}

void UIController::setAnimatorBool(engine::SceneObject* holder, const char* parameter, bool value) {
    if (auto* animator = holder ? holder->get<engine::Animator>() : nullptr)
        animator->setBool(parameter, value);
}

void UIController::setPlayButtonInteractable(bool interactable) {
    if (auto* button = playBtn ? playBtn->get<engine::UiButton>() : nullptr)
        button->interactable = interactable;
}

engine::UiSlider* UIController::slider(engine::SceneObject* holder) const {
    return holder ? holder->get<engine::UiSlider>() : nullptr;
}

engine::UiToggle* UIController::toggle(engine::SceneObject* holder) const {
    return holder ? holder->get<engine::UiToggle>() : nullptr;
}

void UIController::setActive(engine::SceneObject* o, bool active) {
    // Acts only on a change. updatePageArrows() comes here every frame, and this keeps it from
    // activating an object that is already active.
    if (o && o->activeSelf() != active) o->setActive(active);
}

void UIController::flipActive(engine::SceneObject* o) {
    if (o) o->setActive(!o->activeSelf());
}

void UIController::setText(engine::SceneObject* label, const std::string& text) {
    if (auto* t = label ? label->get<engine::UiText>() : nullptr) t->text = text;
}

std::string UIController::textOf(const engine::SceneObject* label) {
    auto* t = label ? label->get<engine::UiText>() : nullptr;
    // A missing label reads as an empty string, which showResults() then writes into its own
    // label.
    return t ? t->text : std::string();
}

void UIController::declareFields(engine::Fields& f) {
    f("_controller", _controller)("menu", menu)("lvlSelect", lvlSelect)("configMenu", configMenu)(
        "defaultMenu", defaultMenu)("results", results)("pages", pages)("prevBtn", prevBtn)(
        "nextBtn", nextBtn)("playBtn", playBtn)("lvlBtn", lvlBtn)("configBtn", configBtn)(
        "worldComplete", worldComplete)("dialogBox", dialogBox)("quitDialog", quitDialog)(
        "clearDialog", clearDialog)("mainCam", mainCam)("creditsObject", creditsObject)(
        "creditsCanvas", creditsCanvas)("creditsScroller", creditsScroller)("flasher", flasher)(
        "sfxLevelSelect", sfxLevelSelect)("sfxClick", sfxClick)("sfxOpen", sfxOpen)("music", music)(
        "sfx", sfx)("env", env)("colour", colour)("moveCounter", moveCounter)(
        "idealMoves", idealMoves)("bestMoves", bestMoves)("resultsMoveCounter", resultsMoveCounter)(
        "resultsIdealMoves", resultsIdealMoves)("resultsRating", resultsRating)(
        "resultsHint", resultsHint)("hintLabel", hintLabel)("hintMessage", hintMessage)(
        "lockedNote", lockedNote)("thanks", thanks)("thanksEveryLevel",
                                                    thanksEveryLevel)("currentPage", currentPage)(
        "diceMaterials", diceMaterialPaths)("sfxSource", sfxSource)("worldsScene", worldsScene);
    f.action("btnNext", [this] { btnNext(); })
        .action("btnReset", [this] { btnReset(); })
        .action("btnUndo", [this] { btnUndo(); })
        .action("btnRedo", [this] { btnRedo(); })
        .action("btnHint", [this] { btnHint(); })
        .action("btnWatch", [this] { btnWatch(); })
        .action("btnMenu", [this] { btnMenu(); })
        .action("btnHideMenu", [this] { btnHideMenu(); })
        .action("resetMenu", [this] { resetMenu(); })
        .action("btnShowLevelSelect", [this] { btnShowLevelSelect(); })
        .action("btnToggleLevelSelect", [this] { btnToggleLevelSelect(); })
        .action("openQuitDialog", [this] { openQuitDialog(); })
        .action("openClearDialog", [this] { openClearDialog(); })
        .action("closeDialog", [this] { closeDialog(); })
        .action("btnQuit", [this] { btnQuit(); })
        .action("clearData", [this] { clearData(); })
        .action("showCredits", [this] { showCredits(); })
        .action("hideCredits", [this] { hideCredits(); })
        .action("btnNextPage", [this] { btnNextPage(); })
        .action("btnPrevPage", [this] { btnPrevPage(); })
        .action("ChangeMusicVolume", [this] { ChangeMusicVolume(); })
        .action("ChangeSFXVolume", [this] { ChangeSFXVolume(); })
        .action("ChangeEnvBool", [this] { ChangeEnvBool(); })
        .action("ChangeCBBool", [this] { ChangeCBBool(); })
        .action("ToggleTransparency", [this] { ToggleTransparency(); });
}

} // namespace ui
