// DeviceText: a text that speaks of the controls the player has. A touch screen has no keys to
// press and no mouse to click, and a desktop no screen to tap or swipe, so a label telling the
// player what to do gives each its own words and shows the one that fits the device.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace ui {

class DeviceText : public engine::Behaviour {
public:
    std::string desktop; // content: keys and mouse
    std::string touch;   // content: taps and swipes

    // The words for a device: a phone or a browser on a touch screen, or a desktop.
    const std::string& wordsFor(bool touchScreen) const { return touchScreen ? touch : desktop; }

    void onActivate() override;
    void start() override;
    void declareFields(engine::Fields& f) override;

private:
    void apply();
};

} // namespace ui
