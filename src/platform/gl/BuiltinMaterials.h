// BuiltinMaterials: the materials and sprites the game finds by path, made from our own pictures.
//
// Tiles ("Default/Materials/Tile-0".."Tile-19") share one atlas texture and differ in the
// "_UvRect" vector property, and dice share one face atlas and differ in colour, so a whole
// board draws in a handful of instanced batches.
#pragma once

namespace engine {
class Resources;
}

namespace platform::gl {

class BuiltinMaterials {
public:
    // Texture paths the renderer generates.
    static constexpr const char* TILE_ATLAS = "Generated/Tiles";
    static constexpr const char* DIE_FACES = "Generated/DieFaces";
    static constexpr const char* SOFT_CIRCLE = "Generated/SoftCircle";
    static constexpr const char* TOUCH_HINT = "Generated/TouchHint";

    // Adds every built-in material and sprite to `resources` (paths already present are kept).
    static void addTo(engine::Resources& resources);
};

} // namespace platform::gl
