// TutorialStage: the cue and the place of a level's tutorial pictures. Built into every level
// with a tutorial, it asks its TutorialHelper to show them once the level's intro is over (the
// player can act), and keeps the pictures in a corner of the view, facing the camera, clear
// of the board and of the controls: lower left on wide screens, under the board on tall ones.
#pragma once

#include "engine/scene/Behaviour.h"

namespace ui {

class TutorialHelper;

class TutorialStage : public engine::Behaviour {
public:
    // content: the share of the view's width a picture takes on wide and on tall screens.
    float wideShare = 0.27f;
    float tallShare = 0.6f;

    // What the pictures take of the screen while they may show: a share of its width from
    // the left edge (the wide placement) and of its height from the bottom edge (either
    // placement), so the board can be framed clear of them. Zero once the lesson is learnt.
    struct Room {
        float left = 0, bottom = 0;
        bool tall = false; // the pictures lie under the board, not in the corner
    };
    Room room() const;

    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    void place();
    void useTouchPictures(TutorialHelper& helper);
    bool cued_ = false;
};

} // namespace ui
