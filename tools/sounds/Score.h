// Score: the game's music as written in tools/sounds/music.txt — songs, their parts and voices.
//
// The notation, one statement a line ('#' starts a comment):
//   song NAME            a new song; its parts become files NAME-PART
//   tempo BPM            beats per minute
//   steps N              steps per beat (2: each step is an eighth note)
//   part NAME loop|once  a section; a loop's note tails wrap round to its start
//   voice NAME INSTRUMENT GAIN: STEPS...   one line of the part; '+ STEPS...' continues it
// A step is a note (C4, F#3, Bb5), a chord (C4,E4,G4), 'x' (a drum hit), '-' (hold the last
// note) or '.' (rest); '|' marks bars for the reader. A part is as long as its longest voice;
// shorter voices repeat to fill it.
#pragma once

#include "Instrument.h"

#include <string>
#include <vector>

namespace sounds {

class Score {
public:
    struct Step {
        enum class Kind { Note, Hold, Rest } kind = Kind::Rest;
        std::vector<int> notes; // MIDI note numbers; a drum hit is 60
    };
    struct Voice {
        std::string name;
        Instrument::Kind instrument = Instrument::Kind::Pluck;
        float gain = 1;
        std::vector<Step> steps;
    };
    struct Part {
        std::string name;
        bool loop = true;
        std::vector<Voice> voices;
        std::size_t length() const;
    };
    struct Song {
        std::string name;
        float tempo = 100;
        int stepsPerBeat = 2;
        std::vector<Part> parts;
        float stepSeconds() const { return 60 / tempo / static_cast<float>(stepsPerBeat); }
    };

    // Throws std::runtime_error naming the line and what was expected.
    static Score parse(const std::string& text);
    static int parseNote(const std::string& token); // -1 when it is no note

    std::vector<Song> songs;
};

} // namespace sounds
