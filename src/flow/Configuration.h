// Configuration: the player's settings — volumes, the colour-blind look, hidden scenery.
//
// Lives on "_MainGameController"; loads from the preferences store at start and stores every
// change at once.
#pragma once

#include "engine/scene/Behaviour.h"

namespace flow {

class Configuration : public engine::Behaviour {
public:
    bool showArrowsForPC = false; // content: offer the on-screen arrows on desktop
    float musicVolume = 1;
    float sfxVolume = 1;
    bool colourblind = false;
    bool hideEnv = false;

    void ChangeMusicVolume(float v);
    void ChangeSFXVolume(float v);
    void ChangeColourblind(int v);
    void ChangeHideEnv(int v);

    void start() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace flow
