// A line-by-line reader of the music notation; every fault names its line.
#include "Score.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace sounds {
namespace {

[[noreturn]] void fail(int line, const std::string& what) {
    throw std::runtime_error("music.txt:" + std::to_string(line) + ": " + what);
}

// A trailing separator adds no empty item, but a doubled one does: "C4,,E4" gives "C4", "" and
// "E4", and parseNote then rejects the empty one.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, by)) out.push_back(item);
    return out;
}

} // namespace

// The longest voice sets the length; a part without voices has length 0, which parse rejects.
std::size_t Score::Part::length() const {
    std::size_t n = 0;
    for (const Voice& v : voices) n = std::max(n, v.steps.size());
    return n;
}

// Turns a note name into its MIDI number, or -1 if it is malformed. C4 is 12 * (4 + 1) + 0 = 60
// and Bb5 is 12 * 6 + 11 - 1 = 82. The lowest valid name, Cb0, gives 11, so -1 cannot be mistaken
// for a note.
int Score::parseNote(const std::string& token) {
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return -1;
    int semitone = SEMITONES[token[0] - 'A'];
    std::size_t at = 1;
    if (token[at] == '#')
        ++semitone, ++at;
    else if (token[at] == 'b')
        --semitone, ++at;
    // Exactly one octave digit must remain. The size test comes first and also stops "C#", where
    // no digit is left to read.
    if (at + 1 != token.size() || token[at] < '0' || token[at] > '8') return -1;
    return 12 * (token[at] - '0' + 1) + semitone;
}

Score Score::parse(const std::string& text) {
    Score score;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // The voice that steps are added to. It points into the score's vectors, so a new song or part
    // resets it; a '+' line therefore cannot reach back into an earlier part.
    Voice* voice = nullptr;
    // Reads the rest of a line into the current voice, which must be set beforehand. Bar lines are
    // skipped and take up no step.
    auto addSteps = [&](std::istringstream& words) {
        std::string token;
        while (words >> token) {
            if (token == "|") continue;
            Step step;
            if (token == "-")
                step.kind = Step::Kind::Hold;
            else if (token == ".")
                step.kind = Step::Kind::Rest;
            else {
                step.kind = Step::Kind::Note;
                for (const std::string& n : split(token, ',')) {
                    // 'x' is stored as 60, the same as C4. The kick, snare and hat formulas ignore
                    // pitch, so there it only marks a hit.
                    int midi = n == "x" ? 60 : parseNote(n);
                    if (midi < 0)
                        fail(line, "expected a note like C4, F#3 or Bb5, 'x', '-' or '.', "
                                   "found \"" +
                                       token + "\"");
                    step.notes.push_back(midi);
                }
            }
            // Tests the whole voice and not just this line, so a '+' line may start with '-' when
            // earlier steps exist.
            if (step.kind == Step::Kind::Hold && voice->steps.empty())
                fail(line, "a voice cannot begin by holding a note");
            voice->steps.push_back(step);
        }
    };
    while (std::getline(in, raw)) {
        ++line;
        // A comment starts with '#' at the start of a word; inside a note it is a sharp.
        for (std::size_t at = 0; at < raw.size(); ++at)
            if (raw[at] == '#' &&
                (at == 0 || std::isspace(static_cast<unsigned char>(raw[at - 1])))) {
                raw.erase(at);
                break;
            }
        std::istringstream words(raw);
        std::string word;
        // Blank and comment-only lines end here, after they have been counted, so line numbers in
        // messages stay right.
        if (!(words >> word)) continue;
        // Looked up afresh for each line, since adding a song can move the others in memory.
        Song* song = score.songs.empty() ? nullptr : &score.songs.back();
        if (word == "song") {
            Song s;
            if (!(words >> s.name)) fail(line, "expected a song name");
            score.songs.push_back(s);
            voice = nullptr;
            continue;
        }
        if (!song) fail(line, "expected \"song NAME\" first");
        if (word == "tempo") {
            if (!(words >> song->tempo) || song->tempo <= 0)
                fail(line, "expected beats per minute");
        } else if (word == "steps") {
            if (!(words >> song->stepsPerBeat) || song->stepsPerBeat <= 0)
                fail(line, "expected steps per beat");
        } else if (word == "part") {
            Part p;
            std::string kind;
            if (!(words >> p.name >> kind) || (kind != "loop" && kind != "once"))
                fail(line, "expected \"part NAME loop\" or \"part NAME once\"");
            p.loop = kind == "loop";
            song->parts.push_back(p);
            voice = nullptr;
        } else if (word == "voice") {
            if (song->parts.empty()) fail(line, "expected a part before its voices");
            Voice v;
            std::string instrument, gain;
            // The colon must touch the gain: "0.5:" passes, "0.5 :" does not.
            if (!(words >> v.name >> instrument >> gain) || gain.empty() || gain.back() != ':')
                fail(line, "expected \"voice NAME INSTRUMENT GAIN: steps\"");
            auto kind = Instrument::byName(instrument);
            if (!kind) fail(line, "unknown instrument \"" + instrument + "\"");
            v.instrument = *kind;
            gain.pop_back();
            try {
                v.gain = std::stof(gain);
            } catch (const std::exception&) {
                fail(line, "expected a gain number, found \"" + gain + "\"");
            }
            // The voice is stored before its steps are read, because addSteps writes through the
            // pointer to the stored copy.
            song->parts.back().voices.push_back(v);
            voice = &song->parts.back().voices.back();
            addSteps(words);
        } else if (word == "+") {
            if (!voice) fail(line, "'+' continues a voice, but none came before it");
            addSteps(words);
        } else {
            fail(line, "unknown statement \"" + word + "\"");
        }
    }
    // This waits until the whole text is read, as later lines may still add voices and steps. One
    // voice with steps is enough for its part to pass.
    for (const Song& s : score.songs)
        for (const Part& p : s.parts)
            if (p.length() == 0) fail(line, "part " + s.name + "-" + p.name + " has no steps");
    return score;
}

} // namespace sounds
