// Configuration: the player's settings — volumes, the colour-blind look, hidden scenery.
//
// Lives on "_MainGameController"; loads from the preferences store at start and stores every
// change at once. The store's file is written soon after a change (at most twice a second while
// a slider is dragged), so a crash loses at most the last moment's changes.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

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

    // Seconds between two writes of the settings file while changes keep coming.
    static constexpr float SAVE_INTERVAL = 0.5f;

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    void tellPlayer(std::string text);
    float sinceSave_ = SAVE_INTERVAL; // the first change is written at once
    std::string toldSaveError_;
};

} // namespace flow
