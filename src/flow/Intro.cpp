// The title screen's guard, its press and the title music's fade-out.
#include "flow/Intro.h"

#include "audio/SceneMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/InterfaceHitTest.h"
#include "flow/MainController.h"
#include "flow/ScoreKeeper.h"

#include <algorithm>

namespace flow {

void Intro::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController")) {
        mc = controller->get<MainController>();
        scores_ = controller->get<ScoreKeeper>();
    }
}

void Intro::update() {
    timer += world().deltaTime();
    if (silenctAudio) {
        if (auto* tune = object().get<audio::SceneMusic>())
            tune->fadeOut(MUSIC_FADE_PER_FRAME);
        else if (auto* music = object().get<engine::AudioSource>())
            music->volume = std::max(0.0f, music->volume - MUSIC_FADE_PER_FRAME);
    }
    bool noticeWasUp = noticeUp_;
    noticeUp_ = scores_ && scores_->pendingNotice();
    // A later press chooses the level again and restarts the fade-out.
    // A press on one of the title's buttons (the level select) is that button's, not a start.
    const engine::InputState& in = world().input();
    const bool onButton =
        engine::pointerOverInterface(world(), in.pointerPosition(), world().screenSize());
    // A pad's A is the focused button's once the D-pad has put a focus on one.
    const bool padPress =
        (in.padButtonDown(engine::PadButton::A) && !world().interfaceFocus().active()) ||
        in.padButtonDown(engine::PadButton::Start);
    // Enter or Space, unless the arrow keys have put a focus on a button.
    const bool keyPress = in.confirmKeyDown() && !world().interfaceFocus().active();
    const bool pressed = (in.mouseButtonDown(0) && !onButton) || padPress || keyPress;
    if (pressed && acceptsPress() && !noticeUp_ && !noticeWasUp) {
        silenctAudio = true;
        if (mc) mc->loadCurrentLevel();
    }
}

} // namespace flow
