// ButtonControls: the selected die, the keyboard, on-screen arrows and gamepad that roll it,
// and Tab or the pad's shoulder buttons that choose it.
//
// While the level is in play the pad is the board's: the D-pad and the left stick roll, the
// shoulders choose the previous or next die, B undoes, Y asks for a hint and Start opens the
// menu (and closes it again). In the menu and on the results panel the pad moves the
// interface's focus instead (see engine::InterfaceFocus).
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace level {
class LevelController;
}
namespace ui {
class NoticeDialog;
}

namespace input {

class ButtonControls : public engine::Behaviour {
public:
    // Where the arrow canvas waits while it is not in use.
    static constexpr engine::Vec3 PARKING{999, 999, 999};
    // Depth that takes an arrow out of reach when its direction is blocked.
    static constexpr float BLOCKED_DEPTH = 256;
    // The arrows' height: just above the tops of the tiles.
    static constexpr float ARROW_HEIGHT = -0.46f;
    // How far ahead the forward arrow lies. The camera looks over the die towards the cell
    // ahead, whose near part the die hides: the arrow sits in the part that shows.
    static constexpr float FORWARD_REACH = 1.3f;

    std::int32_t _selectedDice = 0;          // index into _dice
    bool _tabUp = true;                      // Tab was released since it last changed the selection
    engine::SceneObject* _UIInput = nullptr; // the arrow canvas "DirectionalCanvas"
    static constexpr engine::Vec3 DIRECTION_FORWARD{0, 0, 1};
    static constexpr engine::Vec3 DIRECTION_BACKWARD{0, 0, -1};
    static constexpr engine::Vec3 DIRECTION_RIGHT{1, 0, 0};
    static constexpr engine::Vec3 DIRECTION_LEFT{-1, 0, 0};
    std::vector<engine::SceneObject*> _dice; // gathered once, before the first frame
    bool showArrows = false;

    // Places the arrow canvas at the selected die, each arrow out of reach where it is blocked.
    void setUI();
    // Selects `die` when it is one of the level's dice.
    void clickDice(engine::SceneObject& die);
    // Selects the first die again.
    void reset();

    void start() override;
    void update() override;

private:
    ui::NoticeDialog* notice_ = nullptr; // a message about the player's files takes the pad
    engine::SceneObject* selectedDie() const;
    // Whether the pad's directions and buttons are the board's this frame.
    bool padOnBoard(const level::LevelController& level) const;
    // Z takes a move back; Y or Shift+Z plays it again; H asks for a hint; and, with `pad`, the
    // pad's own.
    void readShortcuts(level::LevelController& level, bool pad);
    void selectNext(int step);
};

} // namespace input
