// IntroCue: tells the player how to begin while a level's intro spins the board, which waits
// for any key, click or tap. Its text object carries a DeviceText for the words that fit the
// device; the cue fades in with the spin and out the moment the board turns back.
#pragma once

#include "engine/scene/Behaviour.h"

namespace ui {

class IntroCue : public engine::Behaviour {
public:
    float delaySeconds = 0.6f; // content: the spin shows alone this long first
    float fadeSeconds = 0.4f;  // content

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

    // Whether the active level is spinning, waiting for the player.
    bool waitingLevel() const;

private:
    float spinning_ = 0; // seconds the present spin has waited
    float alpha_ = 0;
};

} // namespace ui
