// QuitButton: a button that ends the game, shown only where a game ends itself — on a
// desktop, not on a phone or in a browser's page.
#pragma once

#include "engine/scene/Behaviour.h"

namespace ui {

class QuitButton : public engine::Behaviour {
public:
    void Quit();

    void start() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
