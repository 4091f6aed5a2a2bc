// Rating: how well a level was solved, as a value; the words the results panel shows for it
// and the key tools and the web page report it by live in one table beside it.
#pragma once

#include <cstdint>
#include <string_view>

namespace level {

enum class Rating { Perfect, WellDone, GoodTry };

// A solve in `moves` against the ideal count: at most the ideal is perfect, at most one and a
// half times it (unrounded) well done, more a good try.
Rating rate(std::int32_t moves, std::int32_t ideal);

// The words the player reads on the results panel ("Perfect").
std::string_view ratingText(Rating rating);

// The stable key for scripts and tools ("perfect"); it never changes with the wording.
std::string_view ratingKey(Rating rating);

} // namespace level
