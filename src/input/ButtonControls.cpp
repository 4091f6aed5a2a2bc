// Keyboard, arrow-button and gamepad rolls of the selected die, choosing the die, and arrow
// placement.
#include "input/ButtonControls.h"

#include "board/DiceCheck.h"
#include "engine/content/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "input/RollRequest.h"
#include "input/UIMovement.h"
#include "level/LevelHint.h"
#include "ui/NoticeDialog.h"
#include "ui/UIController.h"

namespace input {

using engine::Key;
using engine::PadButton;
using engine::PadDirection;

void ButtonControls::start() {
    // Without a stored preference the default 0 keeps the on-screen arrows off; just the value 1
    // turns them on.
    showArrows = world().prefs().getInt("showArrowsForPC", 0) == 1;
    // Child order becomes the selection order, so index 0 is the first child that carries a
    // DiceCheck.
    for (size_t i = 0; i < object().childCount(); ++i)
        if (object().child(i).get<board::DiceCheck>()) _dice.push_back(&object().child(i));
    _UIInput = world().find("DirectionalCanvas");
    notice_ = world().findComponent<ui::NoticeDialog>();
    // Parked from the start, so the arrows stay off the board until setUI places them.
    if (_UIInput) _UIInput->transform().setPosition(PARKING);
}

// Gives null for a negative or too large index, which also covers an empty list, so callers must
// check the result before using it.
engine::SceneObject* ButtonControls::selectedDie() const {
    // A level without dice is a content fault; it must not take the game down with it.
    if (_selectedDice < 0 || static_cast<size_t>(_selectedDice) >= _dice.size()) return nullptr;
    return _dice[static_cast<size_t>(_selectedDice)];
}

// A level without a canvas or UIController counts as having no menu open. The level's own isPaused
// is left out here; readShortcuts adds that test for the pad buttons that need it.
bool ButtonControls::padOnBoard(const level::LevelController& level) const {
    auto* ui = level.canvas ? level.canvas->get<ui::UIController>() : nullptr;
    return !level.didComplete && !(ui && ui->isPaused) && !(notice_ && notice_->isShowing());
}

void ButtonControls::update() {
    auto* level = object().get<level::LevelController>();
    if (!level) return;
    // The pad is the board's, its intro's included, until the menu, the results or a notice
    // about the player's files are up: then it is the interface's.
    const bool pad = padOnBoard(*level);
    if (pad) {
        world().input().claimPad();
        world().input().claimKeys();
    }
    // Read before the early return below, so that Start can still close the menu while the level
    // is paused.
    readShortcuts(*level, pad);
    auto* arrows = _UIInput ? _UIInput->get<UIMovement>() : nullptr;
    if (level->isPaused || level->didComplete || level->isMoving) {
        // Flags left set here would be seen by the roll loop once the level is free again, and an
        // old arrow press would roll the die.
        if (arrows) {
            arrows->Up = arrows->Down = arrows->Left = arrows->Right = false;
            arrows->startSync = true;
        }
        if (_UIInput) _UIInput->transform().setPosition(PARKING);
        return;
    }
    // Placed anew each frame, so the arrows follow a changed selection and the directions open
    // from the die's new place.
    if (!world().isPhone()) setUI();

    const engine::InputState& in = world().input();
    struct Action {
        Key arrow, letter;
        PadDirection pad;
        bool UIMovement::*flag;
        RollDirection direction;
    };
    // Row order is the priority: the loop stops at its first match, so Up and Left pressed in one
    // frame roll Forward only.
    static constexpr Action ACTIONS[] = {
        {Key::Up, Key::W, PadDirection::Up, &UIMovement::Up, RollDirection::Forward},
        {Key::Down, Key::S, PadDirection::Down, &UIMovement::Down, RollDirection::Backward},
        {Key::Left, Key::A, PadDirection::Left, &UIMovement::Left, RollDirection::Left},
        {Key::Right, Key::D, PadDirection::Right, &UIMovement::Right, RollDirection::Right},
    };
    for (const Action& a : ACTIONS) {
        if (!in.keyDown(a.arrow) && !in.keyDown(a.letter) && !(pad && in.padDirectionDown(a.pad)) &&
            !(arrows && arrows->*a.flag))
            continue;
        // With no die selected, or one without a RollCube, the press is used up without a roll.
        engine::SceneObject* die = selectedDie();
        if (auto* cube = die ? die->get<board::RollCube>() : nullptr)
            requestRoll(*cube, a.direction, *level);
        break;
    }

    if (in.keyDown(Key::Tab) && _tabUp) {
        _tabUp = false;
        selectNext(1);
    }
    if (in.keyUp(Key::Tab)) _tabUp = true;
    if (pad && in.padButtonDown(PadButton::RightShoulder)) selectNext(1);
    if (pad && in.padButtonDown(PadButton::LeftShoulder)) selectNext(-1);
}

// Wraps at both ends. Adding count before the second remainder is needed because C++ keeps the
// sign: with 3 dice, index 0 and step -1, -1 % 3 is -1, then (-1 + 3) % 3 selects 2. The empty
// check prevents a remainder by zero.
void ButtonControls::selectNext(int step) {
    if (_dice.empty()) return;
    auto count = static_cast<std::int32_t>(_dice.size());
    _selectedDice = ((_selectedDice + step) % count + count) % count;
}

// Keyboard shortcuts do not depend on `pad`; B and Y on the pad need it and an unpaused level.
void ButtonControls::readShortcuts(level::LevelController& level, bool pad) {
    const engine::InputState& in = world().input();
    bool shift = in.key(Key::LeftShift) || in.key(Key::RightShift);
    bool inPlay = pad && !level.isPaused;
    // Shift decides which way Z goes, so one press of Z never asks for both undo and redo.
    bool undo = (in.keyDown(Key::Z) && !shift) || (inPlay && in.padButtonDown(PadButton::B));
    bool redo = in.keyDown(Key::Y) || (in.keyDown(Key::Z) && shift);
    // Through the interface's buttons, so a shortcut sounds as the button does.
    auto* ui = level.canvas ? level.canvas->get<ui::UIController>() : nullptr;
    // Start opens the menu in play (in the intro it is the key that ends it) and closes it.
    if (ui && in.padButtonDown(PadButton::Start) && !(notice_ && notice_->isShowing())) {
        // Closing must not ask for inPlay: padOnBoard is false while this menu is up, so Start
        // could never close it.
        if (ui->isPaused)
            ui->btnHideMenu();
        else if (inPlay && level.finishedIntro)
            ui->btnMenu();
    }
    if (undo && level.canUndo()) {
        if (ui)
            ui->btnUndo();
        else
            level.UndoMove();
    }
    if (in.keyDown(Key::H) || (inPlay && in.padButtonDown(PadButton::Y))) {
        if (ui)
            ui->btnHint();
        else if (auto* hint = object().get<level::LevelHint>())
            hint->Hint();
    }
    if (redo && level.canRedo()) {
        if (ui)
            ui->btnRedo();
        else
            level.RedoMove();
    }
}

void ButtonControls::setUI() {
    if (!showArrows || !_UIInput) return;
    engine::SceneObject* die = selectedDie();
    auto* cube = die ? die->get<board::RollCube>() : nullptr;
    if (!cube) return;
    engine::Vec3 p = die->transform().position();
    // The rectangle is the canvas object's own transform. The arrows lie on the tiles, so each
    // shows over the cell it rolls the die to: raised to the die's top, the camera's slant
    // would put them over the row beyond.
    _UIInput->transform().setPosition({p.x, ARROW_HEIGHT, p.z});
    auto* arrows = _UIInput->get<UIMovement>();
    if (!arrows) return;
    struct Placement {
        engine::SceneObject* button;
        engine::Vec3 direction;
        engine::Vec3 at;
    };
    const Placement rows[] = {{arrows->UpButton, DIRECTION_FORWARD, {0, FORWARD_REACH, 0}},
                              {arrows->DownButton, DIRECTION_BACKWARD, {0, -1, 0}},
                              {arrows->LeftButton, DIRECTION_LEFT, {-1, 0, 0}},
                              {arrows->RightButton, DIRECTION_RIGHT, {1, 0, 0}}};
    for (const Placement& row : rows) {
        bool open = cube->IsOpen(row.direction);
        if (row.button)
            row.button->transform().setLocalPosition(
                {row.at.x, row.at.y, open ? 0.0f : BLOCKED_DEPTH});
    }
}

// A die that is not in the list leaves the selection as it was.
void ButtonControls::clickDice(engine::SceneObject& die) {
    for (size_t i = 0; i < _dice.size(); ++i)
        if (_dice[i] == &die) _selectedDice = static_cast<std::int32_t>(i);
}

void ButtonControls::reset() {
    _selectedDice = 0;
    // Moves the arrows at once instead of waiting for the next update.
    if (!world().isPhone()) setUI();
}

} // namespace input
