// SessionRecording: the --record and --replay options at work around the frame loop.
//
// A recording keeps the player's files as they were at the start, then every world step's input. A
// replay starts from those files in a folder of its own, never the player's, so watching a
// session changes none of their progress; with --data-dir the folder is kept to look at after.
#pragma once

#include "app/CommandLine.h"
#include "engine/content/DataFolder.h"
#include "engine/scene/World.h"
#include "input/InputRecorder.h"
#include "input/InputReplay.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

class SessionRecording {
public:
    SessionRecording() = default;
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;
    // A run that stops early (content missing, a level that does not ship) leaves no folder.
    ~SessionRecording() { removeScratchFolder(); }

    // Before anything starts: reads a replay whole and sets the run up as the session was (its
    // frame time, level and folder, with the files it started from). False with `*error`, and
    // nothing of the player's touched, for a damaged replay or a folder already in use.
    bool prepare(CommandLine& line, std::string* error);
    // Once the player's folder is known and before the game reads it: starts a recording.
    bool startRecording(const CommandLine& line, const engine::DataFolder& folder,
                        std::string* error);
    // The length of a world step: a replay's own, else the game's fixed step.
    float stepSeconds() const;
    // Just before each step: the replay's input goes in, or the player's is written down.
    void beforeStep(engine::World& world);
    // The end of the run: the recording's last line, and a replay's own folder cleared away.
    void end();

private:
    void removeScratchFolder();

    std::optional<input::InputRecorder> recorder_;
    std::optional<input::InputReplay> replay_;
    std::filesystem::path scratchFolder_; // a replay's folder made for this run only
    std::uint64_t frame_ = 0;
    bool replayOver_ = false;
};

} // namespace app
