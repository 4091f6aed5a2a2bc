// The three-step hint: a search from the resting position off the main thread, and its markers.
#include "level/LevelHint.h"

#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "level/LevelController.h"
#include "level/SolverPosition.h"
#include "solver/Board.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace level {

namespace {

using Clock = std::chrono::steady_clock;
using Answer = LevelHint::Answer;

constexpr const char* MARKER_MATERIAL = "Misc/Materials/HintMark";
constexpr float DIE_TOP = 0.53f; // just above a resting die's upper face

Answer solvePosition(const pebblix::LevelData& data, const pebblix::RestingState& rest,
                     const pebblix::SearchControl& control) {
    Answer answer;
    auto built = pebblix::Board::build(data);
    if (!built.board) return answer;
    auto from = pebblix::stateFromRest(*built.board, rest);
    if (!from) return answer;
    pebblix::SolveLimits limits;
    limits.maxStates = LevelHint::MAX_STATES;
    limits.maxSeconds = LevelHint::MAX_SECONDS;
    pebblix::SolveResult result = pebblix::solveFrom(*built.board, *from, limits, control);
    if (!result.error.empty()) return answer;
    if (!result.moves) {
        answer.kind = result.proven ? Answer::Kind::NoWay : Answer::Kind::GaveUp;
        return answer;
    }
    answer.kind = Answer::Kind::Found;
    answer.moves = *result.moves;
    // A refused request only clears a die's first-move flag; the hint names a real roll.
    for (const pebblix::SolverMove& step : result.steps) {
        if (step.refused) continue;
        answer.die = step.die;
        answer.direction = step.direction;
        break;
    }
    return answer;
}

engine::Vec3 stepOf(pebblix::Direction d) {
    return {static_cast<float>(pebblix::stepX(d)), 0, static_cast<float>(pebblix::stepZ(d))};
}

float yawOf(pebblix::Direction d) {
    switch (d) {
    case pebblix::Direction::RIGHT:
        return 90;
    case pebblix::Direction::BACKWARD:
        return 180;
    case pebblix::Direction::LEFT:
        return 270;
    default:
        return 0;
    }
}

} // namespace

struct LevelHint::Search {
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> progress{0};
    Clock::time_point started = Clock::now();
    pebblix::RestingState rest;
    // Last, so it goes first: an unfinished search's future waits for its thread, which reads
    // the flags above.
    std::future<Answer> result;
};

LevelHint::~LevelHint() { cancelSearch(); }

Answer LevelHint::solveNow(const engine::SceneObject& levelRoot,
                           const pebblix::SearchControl& control) {
    return solvePosition(boardData(levelRoot), restingState(levelRoot), control);
}

std::string LevelHint::usedKey(const std::string& levelName) { return "hintUsed." + levelName; }

LevelController* LevelHint::level() const { return object().get<LevelController>(); }

bool LevelHint::takesInput() const {
    const LevelController* lc = level();
    return lc && lc->finishedIntro && !lc->isPaused && !lc->isMoving && !lc->didComplete;
}

void LevelHint::onActivate() {
    // Every start of the level starts without help.
    forget();
    used_ = false;
}

void LevelHint::onDeactivate() { forget(); }

void LevelHint::onDestroy() {
    // The markers are the level root's children and go with it.
    dieMarker_ = arrowMarker_ = nullptr;
    cancelSearch();
}

void LevelHint::Hint() {
    if (!takesInput()) return;
    if (!used_) {
        used_ = true;
        world().prefs().setInt(usedKey(object().name()), 1);
    }
    if (pending_) {
        wantedStage_ = std::min(wantedStage_ + 1, 3);
        return;
    }
    if (!answer_ || !(answeredFor_ == restingState(object()))) {
        forget();
        wantedStage_ = 1;
        startSearch();
        return;
    }
    // Without a way to the goal there is nothing more to show than the first sentence.
    if (answer_->kind == Answer::Kind::Found) stage_ = std::min(stage_ + 1, 3);
    showMarkers();
}

void LevelHint::startSearch() {
    auto search = std::make_shared<Search>();
    search->rest = restingState(object());
    pebblix::LevelData data = boardData(object());
    pebblix::SearchControl control{&search->cancel, &search->progress};
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Without threads the search runs at once; the bound keeps the wait short.
    std::promise<Answer> done;
    done.set_value(solvePosition(data, search->rest, control));
    search->result = done.get_future();
#else
    // The thread works on copies and the Search's flags; whoever lets the Search go waits for
    // the thread first (the answer taken, cancelSearch, or the future's own wait).
    search->result =
        std::async(std::launch::async, [rest = search->rest, data = std::move(data), control] {
            return solvePosition(data, rest, control);
        });
#endif
    pending_ = std::move(search);
}

void LevelHint::cancelSearch() {
    if (!pending_) return;
    pending_->cancel = true;
    // The search stops within milliseconds of the flag; its answer is no longer wanted.
    pending_->result.wait();
    pending_.reset();
}

void LevelHint::forget() {
    cancelSearch();
    answer_.reset();
    stage_ = 0;
    wantedStage_ = 0;
    hideMarkers();
}

std::string LevelHint::buttonLabel() const {
    if (!pending_) return "Hint";
    double states = static_cast<double>(pending_->progress.load()) / double(MAX_STATES);
    double seconds =
        std::chrono::duration<double>(Clock::now() - pending_->started).count() / MAX_SECONDS;
    int percent = static_cast<int>(std::clamp(std::max(states, seconds), 0.0, 0.99) * 100);
    return "Hint " + std::to_string(percent) + "%";
}

std::string LevelHint::message() const {
    if (pending_) return "Working out the best way from here...";
    if (!answer_ || stage_ == 0) return {};
    switch (answer_->kind) {
    case Answer::Kind::NoWay:
        return "No way to the goal from here \xE2\x80\x94 undo or restart";
    case Answer::Kind::GaveUp:
        return "This position is too tangled to work out quickly here \xE2\x80\x94 "
               "undo a move or two and ask again";
    case Answer::Kind::Unreadable:
        return "No hint for this position";
    case Answer::Kind::Found:
        break;
    }
    std::string distance = "You are " + std::to_string(answer_->moves) +
                           (answer_->moves == 1 ? " move" : " moves") + " from the best solution";
    if (stage_ == 1) return distance + ".";
    if (stage_ == 2) return distance + ".\nMove the marked die.";
    // The arrow lies on the die's top, which the camera always sees; beside the die, the way
    // forward would be hidden behind it.
    return distance + ".\nRoll the marked die the way its arrow points.";
}

void LevelHint::update() {
    if (pending_) {
        world().reportMotion(engine::Motion::Active); // the button counts up
        if (pending_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        answer_ = pending_->result.get();
        answeredFor_ = pending_->rest;
        pending_.reset();
        stage_ = answer_->kind == Answer::Kind::Found ? wantedStage_ : 1;
        wantedStage_ = 0;
        showMarkers();
    }
    if (stage_ == 0) return;
    // A move, an undo, a restart or the menu: the hint belongs to the position it was for.
    const LevelController* lc = level();
    if (!lc || lc->isMoving || lc->didComplete || !lc->finishedIntro ||
        !(answeredFor_ == restingState(object()))) {
        forget();
        return;
    }
    placeMarkers();
}

void LevelHint::showMarkers() {
    if (!answer_ || answer_->kind != Answer::Kind::Found) return;
    auto marker = [&](const char* name, const char* mesh, engine::SceneObject* parent) {
        engine::SceneObject& o = world().createObject(name, parent);
        auto& r = o.add<engine::Renderer>();
        r.mesh = mesh;
        r.castShadows = false;
        r.setMaterial(world().resources().material(MARKER_MATERIAL));
        return &o;
    };
    // Children of the level root, so they leave with the level; the root stands at the origin
    // while a level is played, so their places are the board's.
    if (stage_ >= 2 && !dieMarker_) dieMarker_ = marker("HintDie", "ring", &object());
    if (stage_ >= 3 && !arrowMarker_) {
        arrowMarker_ = &world().createObject("HintArrow", &object());
        struct Bar {
            engine::Vec3 at, scale;
            float yaw;
        };
        // A shaft and two barbs meeting at the tip, pointing along the arrow's own +Z.
        const Bar bars[] = {{{0, 0, -0.05f}, {0.12f, 0.05f, 0.55f}, 0},
                            {{-0.11f, 0, 0.12f}, {0.1f, 0.05f, 0.34f}, 45},
                            {{0.11f, 0, 0.12f}, {0.1f, 0.05f, 0.34f}, -45}};
        for (const Bar& bar : bars) {
            engine::SceneObject* o = marker("bar", "cube", arrowMarker_);
            o->transform().setLocalPosition(bar.at);
            o->transform().setLocalScale(bar.scale);
            o->transform().setLocalEulerAngles({0, bar.yaw, 0});
        }
    }
    placeMarkers();
}

void LevelHint::placeMarkers() {
    if (!answer_ || answer_->kind != Answer::Kind::Found) return;
    const LevelController* lc = level();
    if (!lc || answer_->die < 0 || static_cast<size_t>(answer_->die) >= lc->_dice.size()) return;
    engine::Vec3 p = lc->_dice[static_cast<size_t>(answer_->die)]->transform().position();
    pulse_ += world().deltaTime();
    float beat = 0.5f + 0.5f * std::sin(pulse_ * 5);
    if (dieMarker_) {
        dieMarker_->transform().setPosition({p.x, -0.47f, p.z});
        float s = 1.35f + 0.15f * beat;
        dieMarker_->transform().setLocalScale({s, 1, s});
    }
    if (arrowMarker_) {
        engine::Vec3 along = stepOf(answer_->direction);
        engine::Vec3 at = p + along * (0.04f + 0.08f * beat);
        arrowMarker_->transform().setPosition({at.x, DIE_TOP, at.z});
        arrowMarker_->transform().setEulerAngles({0, yawOf(answer_->direction), 0});
    }
    world().reportMotion(engine::Motion::Active);
}

void LevelHint::hideMarkers() {
    for (engine::SceneObject** marker : {&dieMarker_, &arrowMarker_}) {
        if (*marker) world().destroy(**marker);
        *marker = nullptr;
    }
}

} // namespace level
