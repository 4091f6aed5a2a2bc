// Refusing outputs that would overwrite the player's files or anything else the run uses.
#include "app/OutputGuard.h"

#include "engine/content/AtomicFile.h"
#include "flow/PlayerData.h"
#include "flow/ScoreKeeper.h"

#include <optional>
#include <system_error>
#include <utility>

namespace app {
namespace fs = std::filesystem;

// Compares each file a run would write with the files it reads or keeps, and with its other
// outputs. check collects the outputs, asks filesInUse for the rest and lets sameFile decide each
// pair, stopping at the first clash. It only inspects paths, so it has to run before an output is
// opened.
std::vector<fs::path> OutputGuard::filesInUse(const CommandLine& line,
                                              const engine::DataFolder& folder) {
    std::vector<fs::path> files;
    // A folder without a path contributes no player files; the replay and level file are still
    // added below.
    if (!folder.path().empty()) {
        const fs::path save = folder.file(flow::ScoreKeeper::SAVE_FILE_NAME);
        files = {save, flow::PlayerData::lastGoodFile(save), folder.file("pebblix_prefs.txt"),
                 folder.file(flow::ScoreKeeper::CLEARED_FILE_NAME)};
    }
    if (line.replay) files.push_back(*line.replay);
    if (line.levelFile) files.push_back(*line.levelFile);
    return files;
}

bool OutputGuard::sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // equivalent compares the files themselves, so two spellings or a hard link to the save still
    // match.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    // Not both there yet: compare where writing each would land.
    std::error_code ecA, ecB;
    // Made absolute first, because weakly_canonical can leave a path relative when none of it
    // exists. It also folds dots: "new/../a.png" and "a.png" compare equal.
    fs::path landsA = fs::weakly_canonical(fs::absolute(engine::writeTarget(a), ecA), ecA);
    fs::path landsB = fs::weakly_canonical(fs::absolute(engine::writeTarget(b), ecB), ecB);
    return !ecA && !ecB && landsA == landsB;
}

bool OutputGuard::check(const CommandLine& line, const engine::DataFolder& folder,
                        std::string* error) {
    std::vector<std::pair<const char*, fs::path>> outputs;
    if (line.record) outputs.emplace_back("--record", *line.record);
    if (line.screenshot) outputs.emplace_back("--screenshot", *line.screenshot);
    const std::vector<fs::path> inUse = filesInUse(line, folder);
    auto refuse = [&](const std::string& why) {
        if (error) *error = why + "; nothing was written";
        return false;
    };
    for (size_t i = 0; i < outputs.size(); ++i) {
        const auto& [option, path] = outputs[i];
        const std::string named = std::string(option) + " " + path.string();
        if (std::string kind = engine::unusualFileKind(path); !kind.empty())
            return refuse(named + " is " + kind + ", not a file to write");
        // When both spellings are identical the message says "a file" instead of repeating the
        // path.
        for (const fs::path& used : inUse)
            if (sameFile(path, used))
                return refuse(named + " would write over " +
                              (path == used ? std::string("a file") : used.string() + ",") +
                              " which this run uses");
        // Looking only at earlier outputs tests each pair once and never an output against itself.
        for (size_t j = 0; j < i; ++j)
            if (sameFile(path, outputs[j].second))
                return refuse(named + " is also the file of " + outputs[j].first);
    }
    return true;
}

} // namespace app
