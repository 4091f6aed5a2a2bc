// The rating's one table of words and keys.
#include "level/Rating.h"

namespace level {
namespace {

struct RatingWords {
    Rating rating;
    std::string_view key, text;
};

constexpr RatingWords RATINGS[] = {
    {Rating::Perfect, "perfect", "Perfect"},
    {Rating::WellDone, "well-done", "Well done"},
    {Rating::GoodTry, "good-try", "Good try..."},
};

// The enum value is the row index, so a new rating needs its row at the same place in the table.
const RatingWords& words(Rating rating) { return RATINGS[static_cast<int>(rating)]; }

static_assert(RATINGS[static_cast<int>(Rating::Perfect)].rating == Rating::Perfect &&
                  RATINGS[static_cast<int>(Rating::WellDone)].rating == Rating::WellDone &&
                  RATINGS[static_cast<int>(Rating::GoodTry)].rating == Rating::GoodTry,
              "the table lists the ratings in their order");

} // namespace

// The checks run from strictest to loosest, and a solve in fewer moves than the ideal is still
// Perfect. With an ideal of 5, 5 moves are Perfect, 7 are WellDone as 7.5 >= 7, and 8 are GoodTry.
// With an ideal of 0, a single move is already GoodTry.
Rating rate(std::int32_t moves, std::int32_t ideal) {
    if (moves <= ideal) return Rating::Perfect;
    if (static_cast<double>(ideal) * 1.5 >= static_cast<double>(moves)) return Rating::WellDone;
    return Rating::GoodTry;
}

std::string_view ratingText(Rating rating) { return words(rating).text; }

std::string_view ratingKey(Rating rating) { return words(rating).key; }

} // namespace level
