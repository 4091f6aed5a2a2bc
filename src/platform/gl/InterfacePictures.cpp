// Badges, the new-levels marker and arrows, drawn at one size for the interface to scale.
#include "platform/gl/InterfacePictures.h"

#include <cmath>
#include <numbers>

namespace platform::gl {

using engine::Rgba;

namespace {

constexpr float S = InterfacePictures::SIZE;
constexpr float PI = std::numbers::pi_v<float>;

void star(TextureImage& image, float cx, float cy, float outer, float inner, Rgba color) {
    for (int i = 0; i < 5; ++i) {
        const float a = -PI / 2 + 2 * PI * static_cast<float>(i) / 5;
        const float l = a - PI / 5, r = a + PI / 5;
        const float tx = cx + std::cos(a) * outer, ty = cy + std::sin(a) * outer;
        const float lx = cx + std::cos(l) * inner, ly = cy + std::sin(l) * inner;
        const float rx = cx + std::cos(r) * inner, ry = cy + std::sin(r) * inner;
        image.fillTriangle(tx, ty, lx, ly, rx, ry, color);
        image.fillTriangle(cx, cy, lx, ly, rx, ry, color);
    }
}

void check(TextureImage& image, Rgba color) {
    image.line(S * 0.3f, S * 0.52f, S * 0.45f, S * 0.67f, S * 0.07f, color);
    image.line(S * 0.45f, S * 0.67f, S * 0.72f, S * 0.36f, S * 0.07f, color);
}

// A round button with a bold arrow along (dx, dy), picture y downwards.
void arrowButton(TextureImage& image, float dx, float dy) {
    image.fillCircle(S / 2, S / 2 + 3, S * 0.46f, Rgba{0, 0, 0, 0.35f});
    image.fillCircle(S / 2, S / 2, S * 0.46f, Rgba{0.96f, 0.97f, 0.99f, 0.92f});
    image.fillRing(S / 2, S / 2, S * 0.4f, S * 0.46f, Rgba{0.23f, 0.43f, 0.65f, 1});
    const Rgba ink{0.23f, 0.43f, 0.65f, 1};
    const float nx = -dy, ny = dx, c = S / 2;
    image.line(c - dx * S * 0.22f, c - dy * S * 0.22f, c + dx * S * 0.05f, c + dy * S * 0.05f,
               S * 0.1f, ink);
    image.fillTriangle(c + dx * S * 0.26f, c + dy * S * 0.26f, c + nx * S * 0.2f - dx * S * 0.02f,
                       c + ny * S * 0.2f - dy * S * 0.02f, c - nx * S * 0.2f - dx * S * 0.02f,
                       c - ny * S * 0.2f - dy * S * 0.02f, ink);
}

} // namespace

TextureImage InterfacePictures::draw(std::string_view name) {
    TextureImage image(SIZE, SIZE);
    if (name == "BadgeSolved") {
        // Solved, in more moves than the ideal: a silver medal with a tick.
        image.fillCircle(S / 2, S / 2, S * 0.46f, Rgba{0.45f, 0.5f, 0.56f, 1});
        image.fillCircle(S / 2, S / 2, S * 0.38f, Rgba{0.8f, 0.84f, 0.88f, 1});
        check(image, Rgba{0.25f, 0.3f, 0.36f, 1});
    } else if (name == "BadgePerfect") {
        // Solved in the ideal count: a gold medal with a star.
        image.fillCircle(S / 2, S / 2, S * 0.46f, Rgba{0.75f, 0.5f, 0.08f, 1});
        image.fillCircle(S / 2, S / 2, S * 0.38f, Rgba{1, 0.8f, 0.25f, 1});
        star(image, S / 2, S * 0.53f, S * 0.3f, S * 0.13f, Rgba{1, 0.97f, 0.8f, 1});
    } else if (name == "Flasher") {
        // New levels are open: a bright burst with an exclamation mark.
        star(image, S / 2, S / 2 + 3, S * 0.5f, S * 0.3f, Rgba{1, 0.55f, 0.2f, 1});
        image.fillCircle(S / 2, S / 2, S * 0.3f, Rgba{1, 0.78f, 0.25f, 1});
        image.line(S / 2, S * 0.33f, S / 2, S * 0.52f, S * 0.07f, Rgba{0.35f, 0.15f, 0.05f, 1});
        image.fillCircle(S / 2, S * 0.64f, S * 0.05f, Rgba{0.35f, 0.15f, 0.05f, 1});
    } else if (name == "ArrowUp") {
        arrowButton(image, 0, -1);
    } else if (name == "ArrowDown") {
        arrowButton(image, 0, 1);
    } else if (name == "ArrowLeft") {
        arrowButton(image, -1, 0);
    } else if (name == "ArrowRight") {
        arrowButton(image, 1, 0);
    }
    return image;
}

} // namespace platform::gl
