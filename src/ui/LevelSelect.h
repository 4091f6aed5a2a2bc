// LevelSelect: one button of the level select — the level's picture, its best result against
// the ideal count, a badge once solved; greyed out and refusing presses while locked.
//
// A level the game does not ship (yet) counts as locked whatever the save file says, so a
// press can never lead to an empty board.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/scene/Behaviour.h"

#include "engine/math/Rgba.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class UiButton;
struct Sprite;
} // namespace engine

namespace ui {

class LevelSelect : public engine::Behaviour {
public:
    std::int32_t level = 1;                   // content: 1..120
    engine::SceneObject* txtMoves = nullptr;  // content: a text label, "best/ideal"
    engine::SceneObject* txtNumber = nullptr; // content: a text label, the level's number
    engine::SceneObject* icon = nullptr;      // content: an image, the level's picture
    engine::SceneObject* badge = nullptr;     // content: an image
    std::vector<engine::Sprite*> imgBadges;   // content: [0] above the ideal, [1] at or below

    // "Level" and the number in at least three digits: Level007.
    static std::string levelName(std::int32_t level);
    // Whether the game ships that level and the player has opened it (level 1 always is).
    static bool isOpen(const engine::World& world, std::int32_t level);
    // What a press on a locked level says.
    static std::string lockedMessage(std::int32_t level);
    // A level button's own tints. A locked level's button still takes a press, to say why it
    // leads nowhere, but wears the dimmed tint of a button that starts nothing, under the
    // pointer too.
    struct Tints {
        engine::Rgba normal, highlighted, pressed;
        static Tints of(const engine::UiButton& button);
        void apply(engine::UiButton& button, bool open) const;
    };

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    std::optional<engine::Rgba> numberColour_; // the content's, for an open level
    Tints tints_;
};

} // namespace ui
