// The rating of a solve against the level's ideal move count, and the words and keys it is
// shown and reported by.
#include "level/Rating.h"

#include <gtest/gtest.h>

namespace {

using level::Rating;

struct RatingCase {
    int moves, ideal;
    Rating rating;
};

class Rate : public testing::TestWithParam<RatingCase> {};

TEST_P(Rate, ComparesAgainstOneAndAHalfTimesTheIdealUnrounded) {
    const RatingCase& c = GetParam();
    EXPECT_EQ(level::rate(c.moves, c.ideal), c.rating) << c.moves << " moves, ideal " << c.ideal;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rate,
    testing::Values(RatingCase{7, 7, Rating::Perfect}, RatingCase{6, 7, Rating::Perfect},
                    RatingCase{8, 7, Rating::WellDone},
                    RatingCase{10, 7, Rating::WellDone}, // 10.5 >= 10
                    RatingCase{11, 7, Rating::GoodTry}, RatingCase{0, 0, Rating::Perfect},
                    RatingCase{1, 0, Rating::GoodTry}, RatingCase{1, 1, Rating::Perfect},
                    RatingCase{2, 1, Rating::GoodTry}, // 1.5 < 2
                    RatingCase{3, 2, Rating::WellDone}));

// The one place the player's words are written down outside their table: changing a word is
// meant to fail here and nowhere else, and a key never changes.
TEST(RatingWords, EachRatingHasItsPanelWordsAndAStableKey) {
    struct Words {
        Rating rating;
        const char *text, *key;
    };
    for (const Words& w : {Words{Rating::Perfect, "Perfect", "perfect"},
                           Words{Rating::WellDone, "Well done", "well-done"},
                           Words{Rating::GoodTry, "Good try...", "good-try"}}) {
        EXPECT_EQ(level::ratingText(w.rating), w.text);
        EXPECT_EQ(level::ratingKey(w.rating), w.key);
    }
}

} // namespace
