// The board's looks: a tile is a closed box whose top is its highest face, and plain colours
// from content gain the renderer's pictures (goal numbers, pips).
#include "engine/content/Resources.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/MeshGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(BoardLooks, ATilesTopIsLevelWithTheTopOfItsSides) {
    platform::gl::MeshData tile = platform::gl::MeshGenerator::tile();
    float highest = -1e9f, top = -1e9f;
    for (auto& v : tile.vertices) {
        highest = std::max(highest, v.py);
        if (v.ny > 0.99f) top = std::max(top, v.py);
    }
    EXPECT_FLOAT_EQ(top, 0.5f);
    EXPECT_FLOAT_EQ(highest, top) << "side walls stand above the tile's top";
}

TEST(BoardLooks, PlainContentMaterialsGainTheRenderersPictures) {
    engine::Resources resources;
    engine::Material plainGoal;
    plainGoal.color = {0.9f, 0.8f, 0.3f};
    resources.addMaterial("Default/Materials/Tile-1", plainGoal);
    engine::Material ownPicture;
    ownPicture.texture = "Textures/mine";
    resources.addMaterial("Default/Materials/Tile-2", ownPicture);
    engine::Material rock;
    rock.color = {0.4f, 0.4f, 0.4f};
    resources.addMaterial("_Dice/Materials/Dice-Rock", rock);

    platform::gl::BuiltinMaterials::addTo(resources);
    auto* goal = resources.material("Default/Materials/Tile-1");
    EXPECT_FALSE(goal->texture.empty());
    EXPECT_TRUE(goal->hasProperty("_UvRect"));
    EXPECT_EQ(resources.material("Default/Materials/Tile-2")->texture, "Textures/mine");
    auto* die = resources.material("_Dice/Materials/Dice-Rock");
    EXPECT_FALSE(die->texture.empty());
    EXPECT_FLOAT_EQ(die->color.r, 0.4f); // a die's content colour tints its pips' picture
    EXPECT_NE(resources.material("Default/Materials/Tile-7"), nullptr); // filled in when absent
}
