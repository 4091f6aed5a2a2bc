// The rating of a solve against the level's ideal move count.
#include "level/LevelController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the rating text for pairs of moves made and ideal moves, one test per pair. The pairs sit
// on both sides of each limit: for an ideal of 2 the limit is 3, and 3 moves still earn "Well
// done". With an ideal of 0 the limit is 0 too, so one move already falls to the lowest rating.
struct RatingCase {
    int moves, ideal;
    std::string rating;
};

class Rating : public testing::TestWithParam<RatingCase> {};

TEST_P(Rating, ComparesAgainstOneAndAHalfTimesTheIdealUnrounded) {
    const RatingCase& c = GetParam();
    EXPECT_EQ(level::LevelController::rating(c.moves, c.ideal), c.rating)
        << c.moves << " moves, ideal " << c.ideal;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rating,
    testing::Values(RatingCase{7, 7, "Perfect"}, RatingCase{6, 7, "Perfect"},
                    RatingCase{8, 7, "Well done"}, RatingCase{10, 7, "Well done"}, // 10.5 >= 10
                    RatingCase{11, 7, "Good try..."}, RatingCase{0, 0, "Perfect"},
                    RatingCase{1, 0, "Good try..."}, RatingCase{1, 1, "Perfect"},
                    RatingCase{2, 1, "Good try..."}, // 1.5 < 2
                    RatingCase{3, 2, "Well done"}));

} // namespace
