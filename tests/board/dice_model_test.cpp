// Face reading, content face lists and die reset.
#include "Board.h"

namespace boardtest {
namespace {

// Checks which face a die shows after rolls, tilts and resets, how its face lists are read, and
// which material each kind gets. A face lookup compares the turned local directions with a given
// up vector and returns the value listed at the same index. The roll tests lay tiles, place dice,
// call play, then roll and settle before reading CurrentFace, since a roll runs over many frames.
// The start pose shows 6, and a new board per roll case keeps one result from feeding the next.
TEST(DiceModel, FaceAfterRollsFromTheStartPose) {
    struct Case {
        Vec3 direction;
        int face;
    } cases[] = {{{0, 0, 1}, 3}, {{0, 0, -1}, 4}, {{1, 0, 0}, 5}, {{-1, 0, 0}, 2}};
    for (auto& c : cases) {
        Board b;
        for (int z = -1; z <= 1; ++z) b.row(-1, 1, z, Tile::NORMAL);
        RollCube& d = b.die(0, 0);
        b.play();
        EXPECT_EQ(d.CurrentFace, 6);
        ASSERT_TRUE(b.roll(d, c.direction));
        b.settle();
        EXPECT_EQ(d.CurrentFace, c.face) << c.direction.x << "," << c.direction.z;
    }
}

// Faces 6 and 2 lie 90 degrees apart, so a tilt of t about z leaves 6 at t from up and 2 at 90 -
// t. With a limit of 30, a tilt of 45 suits neither and gives -1, while 60.1 puts 2 at 29.9.
TEST(DiceModel, ThirtyDegreeBoundIsInclusive) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    auto* check = d.object().get<board::DiceCheck>();
    struct Case {
        float tilt;
        int face;
    } cases[] = {{0, 6}, {29.9f, 6}, {30.1f, -1}, {45, -1}, {59.9f, -1}, {60.1f, 2}};
    for (auto& c : cases) {
        d.transform().setEulerAngles({0, 0, c.tilt});
        EXPECT_EQ(check->GetNumber({0, 1, 0}, 30), c.face) << c.tilt;
    }
}

TEST(DiceModel, ContentListsAreKeptAndUnequalOnesAreReported) {
    Board b;
    auto o = std::make_unique<engine::SceneObject>("Die7");
    auto& check = o->add<board::DiceCheck>();
    check.directions = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0},           {1, 0, 0},
                        {0, 0, 1}, {0, 0, -1}, {0.7071f, 0.7071f, 0}};
    // Values pair with directions by index, so 17 belongs to the diagonal entry, the seventh.
    check.sideValues = {16, 11, 15, 12, 14, 13, 17};
    auto& adopted = b.world.adopt(std::move(o));
    EXPECT_EQ(check.directions.size(), 7u);
    EXPECT_EQ(check.sideValues.size(), 7u);
    // The neighbouring faces are now 45 degrees from up, beyond the limit of 30, which leaves the
    // diagonal as the sole match.
    adopted.transform().setEulerAngles({0, 0, 45}); // local (0.707, 0.707, 0) now points up
    EXPECT_EQ(check.GetNumber({0, 1, 0}, 30), 17);
    EXPECT_FALSE(b.world.log().contains("Not consistent list sizes"));

    auto bad = std::make_unique<engine::SceneObject>("DieBad");
    auto& badCheck = bad->add<board::DiceCheck>();
    badCheck.directions = {{0, 1, 0}, {0, -1, 0}};
    badCheck.sideValues = {6};
    b.world.adopt(std::move(bad));
    // The error is expected straight after adoption, with no play call or frame step.
    ASSERT_FALSE(b.world.log().lines().empty());
    EXPECT_TRUE(b.world.log().lines().back().isError);
    EXPECT_EQ(b.world.log().lines().back().text, "Not consistent list sizes");
}

TEST(DiceModel, ResetDuringARollStopsItWithoutEndingTheMove) {
    Board b;
    b.row(0, 1, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.runner.step(30);
    d.Reset();
    // Longer than a whole roll, so one that survived Reset would have ended and cleared isMoving
    // by now.
    b.runner.step(200);
    EXPECT_TRUE(b.level->isMoving) << "the stopped roll reported the end of its move";
    EXPECT_FALSE(d.isRotating);
    EXPECT_EQ(cellOf(d.object()), Cell(0, 0));
    EXPECT_EQ(d.CurrentFace, 6);
    EXPECT_TRUE((b.at(0, 0).isOccupied));
    // The next roll works: its move test clears the stop request.
    b.level->isMoving = false;
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.settle();
    EXPECT_EQ(cellOf(d.object()), Cell(1, 0));
}

TEST(DiceModel, DiceOfEachKindTakeTheirMaterial) {
    Board b;
    b.row(0, 5, 0, Tile::NORMAL);
    Kind kinds[] = {Kind::Normal, Kind::Stone, Kind::Ice, Kind::Gear, Kind::Fire, Kind::Air};
    for (int i = 0; i < 6; ++i) b.die(i, 0, kinds[i]);
    b.play();
    EXPECT_EQ(b.dice[0]->renderer->sharedMaterial(), nullptr);
    for (int i = 1; i < 6; ++i) {
        // Without this check two null pointers would compare equal below and a missing material
        // would pass.
        ASSERT_NE(b.resources.material(RollCube::materialPath(kinds[i])), nullptr);
        EXPECT_EQ(b.dice[i]->renderer->sharedMaterial(),
                  b.resources.material(RollCube::materialPath(kinds[i])));
    }
}

} // namespace
} // namespace boardtest
