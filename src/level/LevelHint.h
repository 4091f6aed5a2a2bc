// LevelHint: the hint that helps without spoiling, on the level root — asked for three times,
// it tells how far the best solution is, then which die to move, then which way.
//
// The solver works it out from the resting position on a worker thread, within a bound that
// suits a phone; while it runs the Hint button shows how far it has got. A position the bound
// is too small for is said so plainly. Any change of the position forgets the hint.
#pragma once

#include "engine/scene/Behaviour.h"
#include "solver/Hint.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace level {

class LevelController;

class LevelHint : public engine::Behaviour {
public:
    ~LevelHint() override;
    // Enough for every shipped level from its start, well within a phone's memory (each state
    // stored costs under 100 bytes) and a player's patience.
    static constexpr std::size_t MAX_STATES = 3'000'000;
    static constexpr double MAX_SECONDS = 10;

    // What the solver found for one position.
    struct Answer {
        enum class Kind { Found, NoWay, GaveUp, Unreadable } kind = Kind::Unreadable;
        int moves = 0; // Found: the fewest moves from here
        int die = 0;   // Found: the die to move, in the level's dice order
        pebblix::Direction direction = pebblix::Direction::NONE;
    };

    // The answer for the level as it rests now, worked out on this thread.
    static Answer solveNow(const engine::SceneObject& levelRoot,
                           const pebblix::SearchControl& control = {});

    // The H key, the gamepad's Y and the Hint button: the next step of the hint. Ignored while
    // the level takes no input.
    void Hint();
    // 0 nothing shown, 1 the distance, 2 and the die, 3 and the direction.
    int stage() const { return stage_; }
    bool searching() const { return pending_ != nullptr; }
    // A hint was asked for since the level was last started.
    bool used() const { return used_; }
    const std::optional<Answer>& answer() const { return answer_; }
    // The Hint button's text: "Hint", or the search's progress while it runs.
    std::string buttonLabel() const;
    // The sentence the interface shows for the stage reached; empty at stage 0.
    std::string message() const;
    // The preference that remembers a level was solved with help ("hintUsed.Level010").
    static std::string usedKey(const std::string& levelName);

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;
    void update() override;

private:
    struct Search;
    LevelController* level() const;
    bool takesInput() const;
    void startSearch();
    void cancelSearch();
    void forget();
    void showMarkers();
    void hideMarkers();
    void placeMarkers();

    int stage_ = 0;
    int wantedStage_ = 0; // presses made while the search runs
    bool used_ = false;
    std::optional<Answer> answer_;
    pebblix::RestingState answeredFor_;
    std::shared_ptr<Search> pending_;
    engine::SceneObject* dieMarker_ = nullptr;
    engine::SceneObject* arrowMarker_ = nullptr;
    float pulse_ = 0;
};

} // namespace level
