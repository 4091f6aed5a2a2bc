// Rolls tip the top face towards the direction of travel; spins keep it.
#include "solver/OrientationTable.h"

#include <gtest/gtest.h>

namespace pebblix {
namespace {

const OrientationTable& table() { return OrientationTable::instance(); }

TEST(OrientationTable, ARollFromTheModelledPoseBringsUpTheFaceThatLookedBackAlongTheRoll) {
    const std::uint8_t start = table().indexOf({6, 4});
    struct Case {
        Direction direction;
        DieOrientation after;
    };
    // Forward: the back face (3) comes up and the old top (6) now looks forward.
    for (const Case& c : {Case{Direction::FORWARD, {3, 6}}, Case{Direction::BACKWARD, {4, 1}},
                          Case{Direction::RIGHT, {5, 4}}, Case{Direction::LEFT, {2, 4}}}) {
        EXPECT_EQ(table().orientation(table().rolled(start, c.direction)), c.after)
            << static_cast<int>(c.direction);
    }
}

TEST(OrientationTable, FourQuarterTurnsComeBackAndOppositeRollsUndoEachOther) {
    for (std::uint8_t i = 0; i < 24; ++i) {
        for (const Direction direction : ROLL_DIRECTIONS) {
            std::uint8_t o = i;
            for (int n = 0; n < 4; ++n) o = table().rolled(o, direction);
            EXPECT_EQ(o, i);
        }
        EXPECT_EQ(table().rolled(table().rolled(i, Direction::FORWARD), Direction::BACKWARD), i);
        EXPECT_EQ(table().rolled(table().rolled(i, Direction::LEFT), Direction::RIGHT), i);
        const std::uint8_t spun = table().spun(i, true);
        EXPECT_EQ(table().topFace(spun), table().topFace(i));
        EXPECT_NE(spun, i);
        EXPECT_EQ(table().spun(spun, false), i);
    }
    // Clockwise seen from above carries the forward face to the right: what looked left
    // (5) now looks forward.
    EXPECT_EQ(table().orientation(table().spun(table().indexOf({6, 4}), true)),
              (DieOrientation{6, 5}));
}

} // namespace
} // namespace pebblix
