// BoardSketch: small drawings of the board for pictures — tiles as the game shows them, dice
// seen from above, arrows and captions — shared by the tutorial pictures and the level icons.
#pragma once

#include "engine/math/Rgba.h"
#include "platform/gl/TextureImage.h"

#include <string_view>

namespace platform::gl {

class FontFace;

class BoardSketch {
public:
    // Draws into `image`; tiles are copied from the game's own tile atlas (`tiles`, as
    // TextureGenerator::tiles makes it), so a picture shows the very tiles the player meets.
    // Text needs `font` (may be null).
    BoardSketch(TextureImage& image, const FontFace* font, const TextureImage& tiles);

    TextureImage& image() { return image_; }

    // The tile of `kind` (0..19) filling the square at x, y (top-left) of `size` pixels.
    void tile(int kind, float x, float y, float size);
    // A die seen from above, centred at cx, cy: its kind's colour (0 plain .. 5 air) and the
    // pips of the face on top (1..6; 0 draws no pips).
    void die(int kind, int top, float cx, float cy, float size, float alpha = 1);
    // A ring around a die that marks it as the selected one.
    void selection(float cx, float cy, float size, engine::Rgba color);
    // A thick arrow from (x0, y0) to (x1, y1) with its head at the end.
    void arrow(float x0, float y0, float x1, float y1, float width, engine::Rgba color);
    // A curved arrow around cx, cy: a quarter turn and a bit, clockwise as seen from above.
    void turn(float cx, float cy, float radius, bool clockwise, float width, engine::Rgba color);
    // A keyboard key with a label or, when `arrowDx`/`arrowDy` is set, an arrow on its cap.
    void key(float x, float y, float w, float h, std::string_view label, float arrowDx = 0,
             float arrowDy = 0, bool pressed = false);
    // A fingertip pressing at cx, cy.
    void finger(float cx, float cy, float size);
    // Text with its centre line at cx and its baseline at y; the width it takes.
    float text(std::string_view line, float cx, float baseline, float pixelHeight,
               engine::Rgba color);
    float textWidth(std::string_view line, float pixelHeight) const;

    static engine::Rgba dieColor(int kind);

private:
    TextureImage& image_;
    const FontFace* font_;
    const TextureImage& tiles_;
};

} // namespace platform::gl
