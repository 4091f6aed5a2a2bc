// TutorialPictures: the pictures a teaching level shows beside the board, one idea each,
// drawn in code from the game's own tiles and dice with a short caption.
#pragma once

#include "platform/gl/TextureImage.h"

#include <array>
#include <string>
#include <string_view>

namespace platform::gl {

class FontFace;

class TutorialPictures {
public:
    static constexpr int WIDTH = 480, HEIGHT = 300;
    // The sprite names level files give under "tutorial.images:" ("Tutorial/" + name). A
    // picture that speaks of keys and clicks has a twin for touch screens, named with TOUCH
    // after it, which a phone shows instead.
    static constexpr std::array<std::string_view, 15> NAMES{
        "arrows",  "arrows-touch", "select",   "select-touch", "ice",
        "crumble", "stone",        "blank",    "icedie",       "gears",
        "geardie", "wind",         "arrowice", "firedie",      "airdie"};
    static constexpr std::string_view TOUCH = "-touch";
    // Changes whenever a drawing does, so pictures kept from before are drawn again.
    static constexpr int VERSION = 2;

    // The picture called `name` (one of NAMES); an unknown name gives a blank panel. `tiles` is
    // the game's tile atlas (TextureGenerator::tiles), drawn once for all of them.
    static TextureImage draw(std::string_view name, const FontFace* font,
                             const TextureImage& tiles);
    // The texture path the renderer keeps it under.
    static std::string texturePath(std::string_view name);
};

} // namespace platform::gl
