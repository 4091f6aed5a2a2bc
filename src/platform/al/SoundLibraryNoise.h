// SoundLibraryNoise: keeps the sound libraries' own chatter (OpenAL's and ALSA's messages about
// a missing sound card) off the player's terminal; the game says once that it plays silently.
#pragma once

namespace platform::al {

class SoundLibraryNoise {
public:
    // Call on the main thread before any other thread starts and before OpenAL is first used:
    // it sets the environment OpenAL reads. A level the player set for OpenAL is kept.
    static void silence();
};

} // namespace platform::al
