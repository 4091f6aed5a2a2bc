// EffectLibrary: every sound effect of the board and the interface, made from our own recipes.
#pragma once

#include <string>
#include <vector>

namespace sounds {

class EffectLibrary {
public:
    struct Effect {
        std::string file; // stem of the sound file in content/sounds
        std::string path; // resource path the game asks for
        float peak;       // loudness it is scaled to, 0 to 1
        std::vector<float> samples;
    };

    static std::vector<Effect> makeAll(int sampleRate);
};

} // namespace sounds
