// PageJump: a page-number control of the level select; a press shows that page.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace ui {

class PageJump : public engine::Behaviour {
public:
    std::int32_t page = 0; // content: the page index, from 0
    // content: a part shown only while its page is the one on screen (may be empty)
    engine::SceneObject* current = nullptr;

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    class UIController* ui_ = nullptr;
};

} // namespace ui
