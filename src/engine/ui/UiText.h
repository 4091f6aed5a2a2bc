// UiText: a text label drawn inside its UiRect.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class UiText : public Component {
public:
    enum class Alignment : std::int32_t { Left, Center, Right };

    std::string text;
    float fontSize = 32; // line height in interface units
    Rgba color = Rgba::black();
    Alignment alignment = Alignment::Center;
    bool enabled = true;

    void declareFields(Fields& f) override;
};

} // namespace engine
