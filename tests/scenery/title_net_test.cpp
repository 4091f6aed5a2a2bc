// The die net on the title: it opens flat while the pointer rests over it and folds back into
// a die when the pointer moves off; a picture of it half open on request.
#include "../ui/ui_test_support.h"

#include "engine/render/Camera.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "scenery/PivotController.h"
#include "scenery/PivotUnwrap.h"

#include <cstdlib>

namespace {

using uitest::InLevel;

// Runs the game up to its real title scene and takes the die net from there. `net` points into
// that scene, so it is good only while the title stays loaded.
struct Title : InLevel {
    scenery::PivotController* net = nullptr;

    void SetUp() override {
        InLevel::SetUp();
        // The materials are added to the resources before the game starts and the title is loaded.
        platform::gl::BuiltinMaterials::addTo(resources);
        flow::startGame(world);
        ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "Title"; }, 60));
        runner.step();
        engine::SceneObject* o = world.find("DieNet");
        ASSERT_NE(o, nullptr) << "the title shows the die net";
        net = o->get<scenery::PivotController>();
        ASSERT_NE(net, nullptr);
    }
    // The pointer over a point of the net (in its own frame), or far off it.
    void pointAt(engine::Vec3 local) {
        // The point goes from the net's frame to the world and then to pixels through the current
        // camera. The pointer then stays at that pixel, so this must be called again after a
        // change of camera or screen size.
        engine::Vec3 at = net->object().transform().transformPoint(local);
        engine::Vec3 s = world.mainCamera()->worldToScreenPoint(at);
        world.input().setPointer({s.x, s.y});
    }
    void pointAway() { world.input().setPointer({10, 10}); }
    // `at` throws on an index past the last hinge. The pivot it finds must carry a PivotUnwrap, as
    // the result is used unchecked.
    scenery::PivotUnwrap& hinge(size_t i) const {
        return *net->Pivots.at(i)->get<scenery::PivotUnwrap>();
    }
    // Asks about the whole chain of parents, so an object under a hidden parent counts as not
    // shown.
    bool cubeShown() const { return net->CubeObject->activeInHierarchy(); }
    bool selectionShown() const { return net->SelectionObject->activeInHierarchy(); }
};

TEST_F(Title, TheDieNetOpensUnderThePointerAndFoldsBackWhenItLeaves) {
    ASSERT_EQ(net->Pivots.size(), 5u);
    runner.step(10);
    EXPECT_FALSE(net->isUnwrap) << "nothing rests over it at first";
    EXPECT_TRUE(cubeShown());
    pointAt({0, 0.5f, 0});
    // A hinge takes 18 physics steps to open, or 0.36 s at 0.02 s a step. So 0.2 s catches the net
    // partly open, and the 0.6 s that follow take it to flat.
    runner.stepSeconds(0.2f);
    EXPECT_TRUE(net->isUnwrap);
    EXPECT_TRUE(cubeShown()) << "the die shows until the net lies flat";
    runner.stepSeconds(0.6f);
    for (size_t i = 0; i < net->Pivots.size(); ++i) EXPECT_EQ(hinge(i).current, 0) << i;
    EXPECT_FALSE(cubeShown());
    EXPECT_TRUE(selectionShown());
    // Flat, the net reaches further: the pointer over its lid still holds it open.
    pointAt({0, 0.1f, 2.0f});
    runner.stepSeconds(0.3f);
    EXPECT_TRUE(selectionShown());
    pointAway();
    // The die comes back as soon as folding starts, not when it ends; the hinges are checked only
    // after a further second.
    runner.stepSeconds(0.1f);
    EXPECT_FALSE(net->isUnwrap);
    EXPECT_TRUE(cubeShown());
    EXPECT_FALSE(selectionShown());
    runner.stepSeconds(1);
    for (size_t i = 0; i < net->Pivots.size(); ++i) EXPECT_EQ(hinge(i).current, hinge(i).goal) << i;
}

TEST_F(Title, PicturesOfTheDieNetClosedHalfOpenAndOpen) {
    const char* folder = std::getenv("PEBBLIX_SCENERY_SHOTS");
    if (!folder) GTEST_SKIP() << "set PEBBLIX_SCENERY_SHOTS to a folder to write the pictures";
    for (auto [w, h, shape] : {std::tuple{1280, 720, "wide"}, std::tuple{720, 1280, "phone"}}) {
        std::string error;
        auto renderer = platform::OffscreenRenderer::open(w, h, {}, &error);
        if (!renderer) GTEST_SKIP() << error;
        world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
        auto write = [&](const char* pose) {
            renderer->render(world);
            std::string err;
            EXPECT_TRUE(platform::gl::ImageFile::writePng(
                std::filesystem::path(folder) /
                    (std::string("Title-net-") + pose + "-" + shape + ".png"),
                renderer->readFrame(), &err))
                << err;
        };
        pointAway();
        runner.stepSeconds(4); // past the moment the prompt shows
        write("closed");
        pointAt({0, 0.5f, 0});
        ASSERT_TRUE(runner.stepUntil([&] { return hinge(0).current == -45; }, 120));
        write("half");
        runner.stepSeconds(1);
        write("open");
    }
}

} // namespace
