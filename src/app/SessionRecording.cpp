// Recording a session's input and playing it back around the frame loop.
#include "app/SessionRecording.h"

#include "engine/content/AtomicFile.h"
#include "engine/content/PrefsStore.h"
#include "engine/scene/LogicTick.h"
#include "flow/PlayerData.h"
#include "flow/ScoreKeeper.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace app {

namespace {

// Feeds a replay's stored input into the world, or writes the session's input to a recording, one
// world step at a time. prepare() must run first, because it rewrites the command line and sets
// the step length that startRecording() and stepSeconds() use. beforeStep() then serves both
// directions from the one counter frame_, and end() closes the recording with that count and
// clears a temporary folder.
constexpr const char* PREFS_FILE_NAME = "pebblix_prefs.txt";

// Returns false so that a caller can report and leave in one statement; with a null `error` the
// text is dropped.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

} // namespace

bool SessionRecording::prepare(CommandLine& line, std::string* error) {
    // A recording is of world steps, which have a fixed length whatever the display does, so
    // it needs no fixed frame time of its own.
    if (!line.replay) return true;
    std::string why;
    replay_ = input::InputReplay::read(*line.replay, &why);
    if (!replay_) return fail(error, why);
    // The replay's step length and level replace whatever the command line gave.
    line.fixedDeltaTime = replay_->dt();
    line.level = replay_->level();
    if (line.headless && !line.frames)
        line.frames = static_cast<int>(std::max<std::uint64_t>(replay_->frames(), 1)); // fits

    // The replay's folder: the one asked for if it holds none of a player's files, else one
    // made for this run.
    std::error_code ec;
    if (line.dataDir) {
        // The check comes before anything is created or written, so a refused folder stays as it
        // was.
        for (const char* name : {flow::ScoreKeeper::SAVE_FILE_NAME, PREFS_FILE_NAME})
            if (std::filesystem::exists(*line.dataDir / name, ec))
                return fail(error, "a replay plays in a folder of its own, and " +
                                       line.dataDir->string() + " already holds " + name +
                                       "; give an empty folder to --data-dir");
        std::filesystem::create_directories(*line.dataDir, ec);
        if (ec) return fail(error, "cannot make the folder " + line.dataDir->string());
    } else {
        // mkdtemp overwrites the X's in place, so the string must be writable and afterwards holds
        // the real folder name.
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "pebblix-replay-XXXXXX").string();
        if (ec || !::mkdtemp(pattern.data()))
            return fail(error, "cannot make a folder to play the replay in");
        // Set only for a folder made here, which keeps end() and the destructor from deleting one
        // given with --data-dir.
        scratchFolder_ = pattern;
        line.dataDir = scratchFolder_;
    }
    for (const input::ReplayStartFile& f : replay_->startFiles()) {
        std::string writeError;
        if (!engine::writeFileAtomically(*line.dataDir / f.name, f.bytes, &writeError))
            return fail(error, writeError);
    }
    return true;
}

bool SessionRecording::startRecording(const CommandLine& line, const engine::DataFolder& folder,
                                      std::string* error) {
    if (!line.record) return true;
    std::vector<input::ReplayStartFile> startFiles;
    struct StartFile {
        const char* name;
        std::size_t maxBytes;
    };
    if (!folder.path().empty())
        for (StartFile f :
             {StartFile{flow::ScoreKeeper::SAVE_FILE_NAME, flow::PlayerData::MAX_FILE_BYTES},
              StartFile{PREFS_FILE_NAME, engine::PrefsStore::MAX_FILE_BYTES}}) {
            const auto path = folder.file(f.name);
            std::error_code ec;
            // The link itself is examined, not its target, so a dangling link goes on to the read
            // and its failure is reported.
            if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) continue;
            std::string why;
            if (auto bytes = engine::readWholeFile(path, &why, f.maxBytes))
                startFiles.push_back({f.name, std::move(*bytes)});
            else // the game reads it next and sets it aside: the session starts without it
                std::cerr << "pebblix: the recording starts without " << f.name << ": " << why
                          << "\n";
        }
    // During a replay stepSeconds() is the replay's own, so a recording made of it keeps the same
    // step.
    recorder_ =
        input::InputRecorder::create(*line.record, stepSeconds(), line.level, startFiles, error);
    return recorder_.has_value();
}

float SessionRecording::stepSeconds() const {
    return replay_ ? replay_->dt() : engine::LogicTick::STEP_SECONDS;
}

void SessionRecording::beforeStep(engine::World& world) {
    if (replay_ && !replayOver_) {
        // With 3 frames, steps 0, 1 and 2 are fed and step 3 ends the replay, once, through
        // replayOver_.
        if (frame_ < replay_->frames()) {
            replay_->feed(frame_, world.input());
            world.setScreenSize(replay_->screen());
        } else {
            replayOver_ = true;
            world.input().releaseAll(); // the player's own keys and pointer from here
            std::cerr << "pebblix: the replay has ended at frame " << frame_ << "\n";
        }
    }
    // Captured after the feed, so recording during a replay stores the replayed input.
    if (recorder_) recorder_->capture(frame_, world.input(), world.screenSize());
    ++frame_;
}

void SessionRecording::end() {
    if (recorder_ && !recorder_->finish(frame_))
        std::cerr << "pebblix: the replay file could not be written whole\n";
    recorder_.reset();
    removeScratchFolder();
}

void SessionRecording::removeScratchFolder() {
    if (scratchFolder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder_, ignored);
    // Clearing the path makes the destructor's call after end() do nothing.
    scratchFolder_.clear();
}

} // namespace app
