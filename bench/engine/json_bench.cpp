// Reading the game's largest content files, which the loading thread parses at start-up.
#include "engine/content/Json.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// An unopenable file is not reported here: it gives an empty string, and the caller's parse check
// has to catch it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ParseContentJson(benchmark::State& state, const char* relativePath) {
    std::string text = readFile(std::string(PEBBLIX_SOURCE_DIR) + "/" + relativePath);
    // One untimed parse up front, so a bad file stops the benchmark with a message before any
    // timing.
    if (!engine::parseJson(text)) {
        state.SkipWithError("content file missing or not valid JSON");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::parseJson(text));
    // Bytes over all iterations, for a throughput figure: 10 passes over 2,000 bytes count as
    // 20,000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(ParseContentJson, Worlds, "content/resources/worlds.json");
BENCHMARK_CAPTURE(ParseContentJson, MainGame, "content/scenes/MainGame.json");
BENCHMARK_CAPTURE(ParseContentJson, LevelSelect, "content/scenes/LevelSelect.json");

} // namespace
