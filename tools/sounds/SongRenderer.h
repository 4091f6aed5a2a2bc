// SongRenderer: turns a part of the score into samples.
#pragma once

#include "Score.h"

#include <vector>

namespace sounds {

class SongRenderer {
public:
    // A loop is exactly its steps long (tails wrap round); a part played once keeps its tails.
    static std::vector<float> render(const Score::Song& song, const Score::Part& part,
                                     int sampleRate);
};

} // namespace sounds
