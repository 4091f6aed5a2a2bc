// pebblix-sounds: makes the game's sound effects and music from our recipes and score.
//
//   pebblix-sounds SCORE OUT_DIR MANIFEST   write every sound and the resource manifest
//   pebblix-sounds --check SCORE DIR MANIFEST  exit 1 unless the files there are what we make
// Output is mono, 22.05 kHz Ogg Vorbis: a fifth of the bytes of WAV, which matters most to a
// phone's browser, where every sound is part of the page's download.
#include "EffectLibrary.h"
#include "OggFile.h"
#include "Score.h"
#include "SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr float MUSIC_QUALITY = 0.0f;
// Short hits lose their attack at the music's rate; a little more keeps them crisp.
constexpr float EFFECT_QUALITY = 0.3f;
constexpr float MUSIC_PEAK = 0.7f;

// One finished sound: file is its name inside the sound folder, path its key in the manifest, and
// bytes the complete encoded file.
struct Output {
    std::string file;
    std::string path;
    std::string bytes;
};

// Clamping comes before the conversion, so a sample beyond full scale flattens at ±32767 instead
// of overflowing 16 bits. With scale 1, a sample of 0.5 becomes 16384.
std::vector<std::int16_t> quantise(const std::vector<float>& samples, float scale) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(samples[i] * scale, -1.0f, 1.0f) * 32767));
    return out;
}

// Gives 0 for empty or silent samples; callers test for that before dividing by it.
float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::string capitalised(std::string word) {
    if (!word.empty())
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

std::vector<Output> makeSong(const sounds::Score::Song& song) {
    // One scale per song keeps its intro and main loop equally loud.
    std::vector<std::vector<float>> parts;
    // The loudest sample over all parts has to be known before any part is quantised, hence two
    // passes. With part peaks of 1.4 and 0.7 the scale is 0.5, and they come out at 0.7 and 0.35.
    float peak = 0;
    for (const auto& part : song.parts) {
        parts.push_back(sounds::SongRenderer::render(song, part, SAMPLE_RATE));
        peak = std::max(peak, peakOf(parts.back()));
    }
    std::vector<Output> out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = song.parts[i].name;
        // The main part takes the song's bare path: song "cave" gives "Music/Cave" for "main" and
        // "Music/Cave-Intro" for "intro". File names keep the part in both cases.
        std::string path =
            "Music/" + capitalised(song.name) + (part == "main" ? "" : "-" + capitalised(part));
        auto samples = quantise(parts[i], peak > 0 ? MUSIC_PEAK / peak : 1);
        out.push_back({song.name + "-" + part + ".ogg", path,
                       sounds::OggFile::encode(samples, SAMPLE_RATE, MUSIC_QUALITY)});
    }
    return out;
}

std::vector<Output> makeEverything(const sounds::Score& score) {
    std::vector<Output> out;
    for (auto& effect : sounds::EffectLibrary::makeAll(SAMPLE_RATE)) {
        float peak = peakOf(effect.samples);
        auto samples = quantise(effect.samples, peak > 0 ? effect.peak / peak : 1);
        out.push_back({effect.file + ".ogg", effect.path,
                       sounds::OggFile::encode(samples, SAMPLE_RATE, EFFECT_QUALITY)});
    }
    // Songs are independent: each renders and encodes on its own thread, and the results are
    // gathered in score order, so the output is the same whatever the timing.
    std::vector<std::future<std::vector<Output>>> songs;
    for (const auto& song : score.songs)
        songs.push_back(std::async(std::launch::async, [&song] { return makeSong(song); }));
    for (auto& song : songs)
        for (Output& o : song.get()) out.push_back(std::move(o));
    return out;
}

// The map sorts entries by path, so the text doesn't depend on the order of outputs. If two
// outputs share a path, the later one's file is kept.
std::string manifestFor(const std::vector<Output>& outputs, const std::string& folder) {
    std::map<std::string, std::string> byPath;
    for (const Output& o : outputs) byPath[o.path] = o.file;
    std::string text = "{\n \"clips\": {\n";
    std::size_t i = 0;
    for (auto& [path, file] : byPath)
        text +=
            "  \"" + path + "\": \"" + folder + file + "\"" + (++i < byPath.size() ? ",\n" : "\n");
    return text + " }\n}\n";
}

bool readFile(const fs::path& file, std::string& text) {
    // Binary mode keeps line endings as they are, which the byte comparison in check relies on. An
    // empty file counts as read and gives an empty text.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write fail too, so this one test covers both.
    return static_cast<bool>(out);
}

// The manifest names sound files relative to its own folder.
std::string relativeFolder(const fs::path& soundDir, const fs::path& manifest) {
    // Both paths are made absolute first, so a bare manifest name still has a parent folder. For
    // "res/audio" and "res/sounds.json" the result is "audio/".
    auto rel = fs::proximate(fs::absolute(soundDir), fs::absolute(manifest).parent_path());
    return rel.generic_string() + "/";
}

// Counts faults rather than stopping at the first, so one run lists them all.
int check(const std::vector<Output>& outputs, const fs::path& dir, const fs::path& manifest) {
    int faults = 0;
    std::vector<std::string> expected;
    for (const Output& o : outputs) {
        expected.push_back(o.file);
        std::string have;
        if (!readFile(dir / o.file, have)) {
            std::cerr << "missing: " << (dir / o.file).string() << "\n";
            ++faults;
        } else if (have != o.bytes) {
            std::cerr << "differs from what the generator makes: " << (dir / o.file).string()
                      << "\n";
            ++faults;
        }
    }
    // The reverse test finds leftovers, such as the file of a renamed song. The manifest must
    // therefore live outside dir, or it would be reported as well.
    for (auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
            std::cerr << "not made by the generator: " << entry.path().string() << "\n";
            ++faults;
        }
    }
    std::string have;
    if (!readFile(manifest, have) || have != manifestFor(outputs, relativeFolder(dir, manifest))) {
        std::cerr << "manifest out of date: " << manifest.string() << "\n";
        ++faults;
    }
    if (faults) std::cerr << "regenerate with: pebblix-sounds SCORE OUT_DIR MANIFEST\n";
    return faults ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool checking = !args.empty() && args[0] == "--check";
    if (checking) args.erase(args.begin());
    if (args.size() != 3) {
        std::cerr << "usage: pebblix-sounds [--check] SCORE SOUND_DIR MANIFEST\n";
        return 2;
    }
    std::string text;
    if (!readFile(args[0], text)) {
        std::cerr << "pebblix-sounds: cannot read the score " << args[0] << "\n";
        return 2;
    }
    std::vector<Output> outputs;
    try {
        outputs = makeEverything(sounds::Score::parse(text));
    } catch (const std::exception& e) {
        std::cerr << "pebblix-sounds: " << e.what() << "\n";
        return 2;
    }
    const fs::path dir = args[1], manifest = args[2];
    // Returns before any folder or file is created, so checking leaves the disk as it was.
    if (checking) return check(outputs, dir, manifest);

    std::error_code ec;
    // An error here isn't reported on its own; the first write into the missing folder fails and
    // gives the message.
    fs::create_directories(dir, ec);
    std::size_t total = 0;
    for (const Output& o : outputs) {
        if (!writeFile(dir / o.file, o.bytes)) {
            std::cerr << "pebblix-sounds: cannot write " << (dir / o.file).string() << "\n";
            return 1;
        }
        total += o.bytes.size();
        std::cout << o.path << "\t" << o.file << "\t" << o.bytes.size() << " bytes\n";
    }
    // Written last, so a failed sound write leaves the previous manifest in place.
    if (!writeFile(manifest, manifestFor(outputs, relativeFolder(dir, manifest)))) {
        std::cerr << "pebblix-sounds: cannot write " << manifest.string() << "\n";
        return 1;
    }
    std::cout << outputs.size() << " sounds, " << total << " bytes\n";
    return 0;
}
