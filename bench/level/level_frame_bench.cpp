// The game's logic per frame, without rendering: a shipped level played by a script that keeps
// a die rolling, so rolls, landings, slides and the goal test are all in the measured frames.
#include "level/HeadlessLevelSession.h"
#include "level/LevelController.h"
#include "leveldata/LevelFile.h"

#include <benchmark/benchmark.h>

namespace {

void LevelFrame(benchmark::State& state) {
    level::SessionOptions options;
    options.contentFolder = std::string(PEBBLIX_SOURCE_DIR) + "/content/resources";
    level::HeadlessLevelSession session(options);
    auto parsed =
        pebblix::readLevelFile(std::string(PEBBLIX_SOURCE_DIR) + "/content/levels/Level012.level");
    if (!parsed.ok() || !session.error().empty()) {
        state.SkipWithError("the level could not be loaded");
        return;
    }
    session.load(*parsed.level, "Level012");
    session.endIntro(3600);
    const engine::Key keys[] = {engine::Key::Up, engine::Key::Right, engine::Key::Down,
                                engine::Key::Left, engine::Key::Tab};
    size_t next = 0;
    bool pressed = false;
    const auto frames = state.range(0);
    for (auto _ : state) {
        for (int64_t frame = 0; frame < frames; ++frame) {
            // Press a key whenever the level takes input, release it the frame after.
            session.step([&](engine::InputState& in) {
                if (pressed) {
                    in.releaseKey(keys[(next + 4) % 5]);
                    pressed = false;
                } else if (session.acceptsInput()) {
                    in.pressKey(keys[next]);
                    next = (next + 1) % 5;
                    pressed = true;
                }
            });
        }
    }
    state.counters["moves"] = session.level()->MoveCount;
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Arg 0 is the set-up alone, which the instruction count script subtracts.
BENCHMARK(LevelFrame)->Arg(0)->Arg(3000)->Iterations(1);

} // namespace
