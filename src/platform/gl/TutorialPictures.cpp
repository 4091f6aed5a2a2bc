// The tutorial pictures: a few tiles and dice showing one rule, and what to do about it.
#include "platform/gl/TutorialPictures.h"

#include "platform/gl/BoardSketch.h"

#include <initializer_list>
#include <utility>

namespace platform::gl {

using engine::Rgba;

namespace {

// Tile kinds and die kinds, as the board numbers them.
enum Tile {
    GAP = -1, // no tile at all
    BLANK = 0,
    NORMAL = 7,
    ICE = 8,
    GEAR_CW = 9,
    GEAR_CCW = 10,
    WIND_RIGHT = 14,
    DESTROY = 15,
    ICE_UP = 16
};
enum Die { PLAIN = 0, STONE = 1, ICE_DIE = 2, GEAR_DIE = 3, FIRE_DIE = 4, AIR_DIE = 5 };

constexpr float W = TutorialPictures::WIDTH, H = TutorialPictures::HEIGHT;
constexpr float T = 58; // a tile's size in the pictures
// The colours carry meaning across the pictures: MOVE for a roll the player makes, SLIDE for
// travel over ice, PUSH for wind and air, STOP for crosses.
const Rgba MOVE{0.99f, 0.84f, 0.36f}, SLIDE{0.55f, 0.85f, 1}, PUSH{0.55f, 0.95f, 0.6f},
    STOP{0.95f, 0.35f, 0.3f}, TEXT{0.95f, 0.95f, 0.93f};

// A row of tiles centred across the picture; cell i's centre is at x(i), y().
struct Row {
    BoardSketch& s;
    int count;
    float top = 92;
    // Five tiles take 290 of the 480 pixels and start at x = 95; three start at 153.
    float left() const { return (W - T * static_cast<float>(count)) / 2; }
    // The index is a float so that callers can aim between cells: x(1.5f) is the border between
    // the second and third tile.
    float x(float i) const { return left() + T * (i + 0.5f); }
    float y() const { return top + T / 2; }
    void draw(std::initializer_list<int> kinds) {
        int i = 0;
        for (int kind : kinds) {
            // A gap is not drawn, yet i still advances, so the tiles after it keep their places.
            if (kind != GAP) s.tile(kind, left() + T * static_cast<float>(i), top, T);
            ++i;
        }
    }
    void die(int kind, int up, float i, float alpha = 1) {
        // The die sits 4 pixels above the tile's centre at 0.7 of its size. Drawings that place
        // dice, rings or turns by hand repeat these offsets to line up. An alpha below 1 shows
        // where a die was before its move.
        s.die(kind, up, x(i), y() - 4, T * 0.7f, alpha);
    }
    // An arc over the cells from a to b: the way a die goes.
    void move(float a, float b, Rgba c, float lift = 44) {
        // Both ends are pulled in by 8 pixels, so arrows that follow one another, such as 0 to 1
        // and then 1 to 4, do not run together. This inset assumes b lies to the right of a. The
        // default lift puts the arrow at y = 77, above the tiles' top at 92.
        s.arrow(x(a) + 8, y() - lift, x(b) - 8, y() - lift, 7, c);
    }
};

void caption(BoardSketch& s, std::string_view first, std::string_view second) {
    s.text(first, W / 2, 240, 27, TEXT);
    s.text(second, W / 2, 276, 27, TEXT);
}

// r is half the side of the square the cross spans; the stroke thickness scales with it.
void cross(BoardSketch& s, float cx, float cy, float r) {
    s.image().line(cx - r, cy - r, cx + r, cy + r, r * 0.35f, STOP);
    s.image().line(cx - r, cy + r, cx + r, cy - r, r * 0.35f, STOP);
}

void drawArrows(BoardSketch& s) {
    // The arrow keys, the right one pressed, and the die it rolls.
    const float k = 46, gx = 40, gy = 70;
    s.key(gx + k + 4, gy, k, k, "", 0, -1);
    s.key(gx, gy + k + 6, k, k, "", -1, 0);
    s.key(gx + k + 4, gy + k + 6, k, k, "", 0, 1);
    s.key(gx + 2 * (k + 4), gy + k + 6, k, k, "", 1, 0, true);
    Row r{s, 3};
    r.top = 90;
    const float shift = 80; // the board sits right of the keys
    // Row centres its cells on the picture and knows nothing of the shift, so this drawing places
    // tiles, dice and arrow itself instead of using draw, die and move.
    auto place = [&](float i) { return r.x(i) + shift; };
    for (int i = 0; i < 3; ++i)
        s.tile(NORMAL, r.left() + shift + T * static_cast<float>(i), r.top, T);
    s.die(PLAIN, 6, place(0), r.y() - 4, T * 0.7f, 0.4f);
    s.die(PLAIN, 5, place(1), r.y() - 4, T * 0.7f);
    s.arrow(place(0) + 6, r.y() - 46, place(1) - 6, r.y() - 46, 7, MOVE);
    caption(s, "Arrow keys or W A S D roll the die,", "or click an arrow beside it");
}

void drawArrowsTouch(BoardSketch& s) {
    // A finger swiping the die one cell right.
    Row r{s, 3};
    r.draw({NORMAL, NORMAL, NORMAL});
    r.die(PLAIN, 6, 0, 0.4f);
    r.die(PLAIN, 5, 1);
    r.move(0, 1, MOVE);
    // The finger comes last so that it lies over the die; later shapes cover earlier ones
    // throughout these drawings.
    s.finger(r.x(1) + 18, r.y() + 16, 30);
    caption(s, "Swipe a die the way", "you want it to roll");
}

void drawSelect(BoardSketch& s) {
    s.key(36, 96, 86, 52, "Tab", 0, 0, true);
    Row r{s, 3};
    // The Tab key ends at x = 122 and the shifted tiles begin at 213. As with the arrow keys,
    // every x taken from the row needs this shift added.
    const float shift = 60;
    for (int i = 0; i < 3; ++i)
        s.tile(NORMAL, r.left() + shift + T * static_cast<float>(i), r.top, T);
    s.die(PLAIN, 6, r.x(0) + shift, r.y() - 4, T * 0.7f);
    s.die(PLAIN, 3, r.x(2) + shift, r.y() - 4, T * 0.7f);
    // Same centre and size as the die just drawn, so the ring fits around it.
    s.selection(r.x(2) + shift, r.y() - 4, T * 0.7f, MOVE);
    s.finger(r.x(2) + shift + 16, r.y() + 14, 30);
    caption(s, "Tab picks the next die,", "or click the die you want to roll");
}

void drawSelectTouch(BoardSketch& s) {
    Row r{s, 3};
    r.draw({NORMAL, NORMAL, NORMAL});
    r.die(PLAIN, 6, 0);
    r.die(PLAIN, 3, 2);
    s.selection(r.x(2), r.y() - 4, T * 0.7f, MOVE);
    s.finger(r.x(2) + 16, r.y() + 14, 30);
    caption(s, "Tap the die you want to roll;", "the ring marks the one that moves");
}

void drawIce(BoardSketch& s) {
    Row r{s, 5};
    r.draw({NORMAL, ICE, ICE, ICE, NORMAL});
    r.die(PLAIN, 6, 0, 0.4f);
    r.die(PLAIN, 5, 4);
    r.move(0, 1, MOVE);
    // The one move is told in two arrows: the roll onto the first ice tile, then the slide over
    // the rest to the normal tile where the solid die rests.
    r.move(1, 4, SLIDE, 44);
    caption(s, "On ice a die slides on", "until something stops it");
}

void drawCrumble(BoardSketch& s) {
    Row r{s, 3};
    r.draw({NORMAL, DESTROY, NORMAL});
    // The cracked tile, sinking away once the die has left it.
    s.image().fillRect(r.left() + T, r.top, r.left() + 2 * T, r.top + T,
                       Rgba{0.03f, 0.04f, 0.07f, 0.8f});
    s.tile(DESTROY, r.left() + T + 9, r.top + 14, T - 18);
    s.image().fillRect(r.left() + T + 9, r.top + 14, r.left() + 2 * T - 9, r.top + T - 4,
                       Rgba{0.03f, 0.04f, 0.07f, 0.45f});
    r.die(PLAIN, 6, 1, 0.35f);
    r.die(PLAIN, 5, 2);
    r.move(1, 2, MOVE);
    caption(s, "A cracked tile falls away", "once a die rolls off it");
}

void drawStone(BoardSketch& s) {
    Row r{s, 4};
    r.draw({NORMAL, ICE, ICE, NORMAL});
    r.die(STONE, 6, 0, 0.4f);
    r.die(STONE, 5, 1);
    r.move(0, 1, MOVE);
    // The cross stands at arrow height over the second ice tile, where a slide arrow would
    // otherwise go on.
    cross(s, r.x(2), r.y() - 44, 12);
    caption(s, "The stone die stops on ice,", "and the wind cannot push it");
}

void drawBlank(BoardSketch& s) {
    Row r{s, 3};
    r.draw({NORMAL, GAP, NORMAL});
    r.die(PLAIN, 6, 0);
    // Drawn by hand because it ends 4 pixels short of the gap's centre, not the 8 that Row::move
    // leaves. The die is solid here, as it never leaves its tile.
    s.arrow(r.x(0) + 8, r.y() - 44, r.x(1) - 4, r.y() - 44, 7, MOVE);
    cross(s, r.x(1), r.y(), 14);
    caption(s, "A gap in the board:", "no die can roll into it");
}

void drawIceDie(BoardSketch& s) {
    Row r{s, 5};
    r.draw({NORMAL, NORMAL, NORMAL, NORMAL, NORMAL});
    r.die(ICE_DIE, 6, 0, 0.4f);
    r.die(ICE_DIE, 5, 4);
    r.move(0, 1, MOVE);
    // The same pair of arrows as for ice tiles, but over normal ones: here the die brings the
    // slide.
    r.move(1, 4, SLIDE);
    caption(s, "The ice die slides on any tile", "until something stops it");
}

void drawGears(BoardSketch& s) {
    Row r{s, 4};
    r.draw({NORMAL, GEAR_CW, NORMAL, GEAR_CCW});
    r.die(PLAIN, 6, 0, 0.4f);
    r.die(PLAIN, 5, 1);
    r.move(0, 1, MOVE);
    // Centred on the solid die, with a radius argument of 0.55 tiles against the die's half-width
    // of 0.35.
    s.turn(r.x(1), r.y() - 4, T * 0.55f, true, 4, MOVE);
    caption(s, "A gear turns the die on it", "a quarter turn, the way it points");
}

void drawGearDie(BoardSketch& s) {
    Row r{s, 3};
    r.draw({NORMAL, NORMAL, NORMAL});
    r.die(GEAR_DIE, 6, 0, 0.4f);
    r.die(GEAR_DIE, 5, 1);
    r.move(0, 1, MOVE);
    s.turn(r.x(1), r.y() - 4, T * 0.55f, true, 4, MOVE);
    caption(s, "The gear die spins a quarter turn", "wherever it stops");
}

void drawWind(BoardSketch& s) {
    Row r{s, 4};
    r.draw({NORMAL, WIND_RIGHT, NORMAL, NORMAL});
    r.die(PLAIN, 6, 0, 0.4f);
    r.die(PLAIN, 5, 2);
    r.move(0, 1, MOVE);
    // The push starts at the wind tile, where the roll ends; the solid die is shown one cell
    // further on.
    r.move(1, 2, PUSH, 44);
    caption(s, "Wind pushes a die on", "the way it blows");
}

void drawArrowIce(BoardSketch& s) {
    // An L of tiles: the die rolls right onto the arrow-ice, which sends it up.
    const float left = (W - 3 * T) / 2, top = 14;
    auto cx = [&](int c) { return left + T * (static_cast<float>(c) + 0.5f); };
    auto cy = [&](int row) { return top + T * (static_cast<float>(row) + 0.5f); };
    s.tile(NORMAL, left, top + 2 * T, T);
    s.tile(ICE_UP, left + T, top + 2 * T, T);
    s.tile(NORMAL, left + T, top + T, T);
    s.tile(NORMAL, left + T, top, T);
    s.die(PLAIN, 6, cx(0), cy(2) - 4, T * 0.7f, 0.4f);
    s.die(PLAIN, 5, cx(1), cy(0) - 4, T * 0.7f);
    // The arrows run outside the tiles: 30 below the bottom row's centre and 40 right of the
    // column's centre, where half a tile is 29.
    s.arrow(cx(0) + 6, cy(2) + 30, cx(1) - 4, cy(2) + 30, 6, MOVE);
    s.arrow(cx(1) + 40, cy(2), cx(1) + 40, cy(0), 6, SLIDE);
    caption(s, "Arrow-ice sends a die", "the way its arrow points");
}

void drawFireDie(BoardSketch& s) {
    Row r{s, 4};
    // The cracked tiles are the die's trail: the cell it is just leaving and the one before it.
    r.draw({DESTROY, DESTROY, NORMAL, NORMAL});
    r.die(FIRE_DIE, 6, 1, 0.4f);
    r.die(FIRE_DIE, 5, 2);
    r.move(1, 2, MOVE);
    caption(s, "Every tile the fire die leaves", "cracks and falls away");
}

void drawAirDie(BoardSketch& s) {
    Row r{s, 5};
    r.draw({NORMAL, NORMAL, NORMAL, NORMAL, NORMAL});
    r.die(AIR_DIE, 6, 0, 0.4f);
    r.die(AIR_DIE, 5, 1);
    r.die(PLAIN, 6, 2, 0.4f);
    r.die(PLAIN, 6, 3);
    r.move(0, 1, MOVE);
    // Two rings of inner radius 21.75 and 29, each 3 pixels thick, centred 6 pixels left of the
    // border between the air die and the place the pushed die started from.
    for (float ring : {0.75f, 1.0f})
        s.image().fillRing(r.x(1.5f) - 6, r.y() - 4, T * ring * 0.5f, T * ring * 0.5f + 3,
                           Rgba{1, 1, 1, 0.6f});
    r.move(2, 3, PUSH);
    caption(s, "The air die blows the next die", "in line one cell on");
}

} // namespace

std::string TutorialPictures::texturePath(std::string_view name) {
    return "Generated/Tutorial/" + std::string(name);
}

TextureImage TutorialPictures::draw(std::string_view name, const FontFace* font,
                                    const TextureImage& tiles) {
    // The picture starts out transparent and the rounded panel is inset by 3 pixels, so its
    // corners and margin stay see-through. The panel must be painted before the sketch, which
    // blends on top of it.
    TextureImage image(WIDTH, HEIGHT);
    image.fillRect(3, 3, W - 3, H - 3, Rgba{0.08f, 0.11f, 0.16f, 0.88f}, 26);
    BoardSketch s(image, font, tiles);
    // These names must match NAMES in the header: a name listed there but lacking a row here would
    // draw only the empty panel.
    const std::pair<std::string_view, void (*)(BoardSketch&)> drawings[] = {
        {"arrows", drawArrows},     {"arrows-touch", drawArrowsTouch},
        {"select", drawSelect},     {"select-touch", drawSelectTouch},
        {"ice", drawIce},           {"crumble", drawCrumble},
        {"stone", drawStone},       {"blank", drawBlank},
        {"icedie", drawIceDie},     {"gears", drawGears},
        {"geardie", drawGearDie},   {"wind", drawWind},
        {"arrowice", drawArrowIce}, {"firedie", drawFireDie},
        {"airdie", drawAirDie}};
    for (auto& [n, drawing] : drawings)
        if (n == name) drawing(s);
    return image;
}

} // namespace platform::gl
