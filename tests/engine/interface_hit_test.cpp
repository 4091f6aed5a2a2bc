// The pointer is over the interface only where an image that catches it is drawn.
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InterfaceHitTest, OnlyActiveImagesThatCatchThePointerCount) {
    World world;
    SceneObject& canvas = world.createObject("Canvas");
    canvas.add<Canvas>().referenceResolution = {640, 360}; // the screen is twice that
    SceneObject& button = world.createObject("Button", &canvas);
    auto& rect = button.add<UiRect>();
    rect.anchorMin = rect.anchorMax = {1, 0}; // bottom-right corner
    rect.pivot = {1, 0};
    rect.size = {100, 50};
    auto& image = button.add<UiImage>();
    SceneObject& veil = world.createObject("Fade", &canvas);
    veil.add<UiRect>().anchorMax = {1, 1};
    veil.get<UiRect>()->anchorMin = {0, 0};
    veil.add<UiImage>().raycastTarget = false;

    Vec2 screen{1280, 720};
    EXPECT_TRUE(pointerOverInterface(world, {1250, 20}, screen));
    EXPECT_FALSE(pointerOverInterface(world, {1050, 20}, screen)); // left of the button
    EXPECT_FALSE(pointerOverInterface(world, {640, 360}, screen)); // only the veil there
    image.enabled = false;
    EXPECT_FALSE(pointerOverInterface(world, {1250, 20}, screen));
    image.enabled = true;
    canvas.setActive(false);
    EXPECT_FALSE(pointerOverInterface(world, {1250, 20}, screen));
}
