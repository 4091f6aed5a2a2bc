// InterfacePictures: the interface's small pictures drawn in code — the result badges, the
// marker for newly opened levels and the arrows of the on-screen controls and page turns.
#pragma once

#include "platform/gl/TextureImage.h"

#include <array>
#include <string_view>

namespace platform::gl {

class InterfacePictures {
public:
    static constexpr int SIZE = 96;
    // Sprite "UI/" + name lies on texture "Generated/UI/" + name.
    static constexpr std::array<std::string_view, 7> NAMES{
        "BadgeSolved", "BadgePerfect", "Flasher",   "ArrowUp",
        "ArrowDown",   "ArrowLeft",    "ArrowRight"};
    static constexpr int VERSION = 1;

    static TextureImage draw(std::string_view name);
};

} // namespace platform::gl
