// How big the interface is drawn: fitted to the screen, but on a phone never so small that its
// text cannot be read or its buttons pressed.
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CanvasScale, APhoneKeepsTheLeastScaleInCssPixels) {
    struct Case {
        const char* what;
        Vec2 screen;
        bool phone;
        float density;
        float phoneMinScale;
        float scale; // screen pixels per interface unit
    };
    const Case cases[] = {
        {"a monitor at the reference size", {1280, 720}, false, 1, 0.8f, 1},
        {"a small window stays fitted off a phone", {640, 360}, false, 1, 0.8f, 0.5f},
        {"a phone on its side", {640, 360}, true, 1, 0.8f, 0.8f},
        {"the same phone counted in device pixels", {1920, 1080}, true, 3, 0.8f, 2.4f},
        {"a phone upright", {360, 640}, true, 1, 0.8f, 0.8f},
        {"a layout that sets no least scale", {360, 640}, true, 1, 0, 0.5f},
        {"a big tablet already past the least", {2560, 1440}, true, 1, 0.8f, 2},
    };
    for (const Case& c : cases) {
        World world;
        world.setIsPhone(c.phone);
        world.setPixelDensity(c.density);
        Canvas canvas;
        canvas.referenceResolution = {1280, 720};
        canvas.phoneMinScale = c.phoneMinScale;
        EXPECT_NEAR(canvas.scaleFactor(world, c.screen), c.scale, 1e-4f) << c.what;
    }
}
