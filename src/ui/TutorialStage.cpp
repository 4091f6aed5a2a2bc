// Showing the tutorial when play begins, and holding its pictures in view.
#include "ui/TutorialStage.h"

#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "level/LevelController.h"
#include "ui/PhoneLayout.h"
#include "ui/TutorialHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {
// How far in front of the camera the pictures hang: nearer than any board.
constexpr float DISTANCE = 3;
constexpr float MARGIN = 0.04f;                         // of the view's height, from its edges
constexpr float PICTURE_WIDE = 480, PICTURE_HIGH = 300; // the tutorial pictures' shape
// On tall screens the pictures stand on this line, above the touch hint along the bottom
// edge (1 is the top of the view, -1 the bottom).
constexpr float TALL_BOTTOM = -0.82f;
// A picture that speaks of keys has a twin for touch screens named with this after it.
constexpr const char* TOUCH = "-touch";
} // namespace

void TutorialStage::update() {
    auto* helper = object().get<TutorialHelper>();
    engine::SceneObject* root = object().parent();
    auto* level = root ? root->get<level::LevelController>() : nullptr;
    if (!helper || !level) return;
    // Once per activation: a restart hides it for good (the level's own rule), so cueing again
    // changes nothing then.
    if (!level->finishedIntro) {
        cued_ = false;
    } else if (!cued_ && !level->didComplete) {
        cued_ = true;
        if (world().isPhone()) useTouchPictures(*helper);
        helper->show();
    }
    if (helper->alpha > 0) place();
}

TutorialStage::Room TutorialStage::room() const {
    auto* helper = object().get<TutorialHelper>();
    engine::Camera* camera = world().mainCamera();
    if (!helper || !helper->willShow || !camera) return {};
    int count = 0;
    for (engine::SceneObject* image : helper->images) {
        auto* sprite = image ? image->get<engine::SpriteRenderer>() : nullptr;
        if (sprite && sprite->sprite) ++count;
    }
    if (count == 0) return {};
    const engine::Vec2 screen = world().screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
    const bool tall = usePhoneLayout(world());
    // As place() lays them out, in the view's -1..1 across and up.
    const float share = tall ? tallShare : wideShare; // of the width
    const float pictureHeight = 2 * share * aspect * (PICTURE_HIGH / PICTURE_WIDE);
    const float edge = tall ? TALL_BOTTOM : -(1 - MARGIN * 2);
    const float top = edge + pictureHeight * (1.05f * static_cast<float>(count) - 0.05f);
    Room room;
    room.tall = tall;
    room.bottom = (top + 1) / 2 + MARGIN;
    room.left = tall ? 0 : (MARGIN * 2) / aspect + share + MARGIN / aspect;
    return room;
}

void TutorialStage::useTouchPictures(TutorialHelper& helper) {
    for (engine::SceneObject* image : helper.images) {
        auto* picture = image ? image->get<engine::SpriteRenderer>() : nullptr;
        // The picture object carries the sprite's path as its name.
        engine::Sprite* touch = world().resources().sprite(image ? image->name() + TOUCH : "");
        if (picture && touch) picture->sprite = touch;
    }
}

void TutorialStage::place() {
    engine::Camera* camera = world().mainCamera();
    if (!camera) return;
    const engine::Transform& eye = camera->object().transform();
    const engine::Quat turn = eye.rotation();
    const engine::Vec3 right = turn * engine::Vec3::right(), up = turn * engine::Vec3::up(),
                       forward = turn * engine::Vec3::forward();
    const engine::Vec2 screen = world().screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
    const float halfHeight =
        DISTANCE * std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const float halfWidth = halfHeight * aspect;
    const bool tall = usePhoneLayout(world());
    // Wide screens: the lower left corner. Tall ones: under the board, above the touch hint.
    const float edge = halfHeight * (tall ? TALL_BOTTOM : -(1 - MARGIN * 2));
    float stacked = 0; // several pictures line up, away from the edge
    for (engine::SceneObject* image : object().get<TutorialHelper>()->images) {
        auto* sprite = image ? image->get<engine::SpriteRenderer>() : nullptr;
        if (!sprite || !sprite->sprite) continue;
        // The picture's own size at scale 1 comes from its pixels; scale it to its share.
        const float ppu = sprite->sprite->pixelsPerUnit > 0 ? sprite->sprite->pixelsPerUnit : 100;
        const float pixelsWide = PICTURE_WIDE, pixelsHigh = PICTURE_HIGH;
        const float width = 2 * halfWidth * (tall ? tallShare : wideShare);
        const float scale = width / (pixelsWide / ppu);
        const float height = pixelsHigh / ppu * scale;
        const float x = tall ? 0 : -halfWidth + halfHeight * MARGIN * 2 + width / 2;
        const float y = edge + stacked + height / 2;
        image->transform().setPosition(eye.position() + forward * DISTANCE + right * x + up * y);
        image->transform().setRotation(turn);
        image->transform().setLocalScale({scale, scale, scale});
        stacked += height * 1.05f;
    }
}

void TutorialStage::declareFields(engine::Fields& f) {
    f("wideShare", wideShare)("tallShare", tallShare);
}

} // namespace ui
