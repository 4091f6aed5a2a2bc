// CommandLine: the pebblix program's options, parsed strictly.
#pragma once

#include "app/WindowSize.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct CommandLine {
    bool headless = false;                           // no window, no sound card
    std::optional<std::filesystem::path> screenshot; // PNG of the last frame, then exit
    std::optional<int> frames;                       // stop after this many frames
    std::optional<float> fixedDeltaTime;             // seconds per frame, for reproducible runs
    std::optional<std::filesystem::path> dataDir;    // the per-user folder, instead of the default
    std::optional<int> level;                        // straight into this level, past the title
    std::optional<std::filesystem::path> levelFile;  // play this level file in place of level 1
    bool demo = false;                               // the engine's demo board instead of the game
    std::optional<std::filesystem::path> record;     // write every input event to this file
    std::optional<std::filesystem::path> replay;     // play a recorded session back
    std::optional<WindowSize> window;                // the window's size for this run
    bool verbose = false;                            // the debug log on the terminal too
    bool help = false;                               // print the options and exit
    bool version = false;                            // print the version and exit

    // One option as --help shows it: "--level N   start level N ...".
    struct Option {
        std::string_view flag, value, effect;
    };
    static std::span<const Option> options();

    // Parses the arguments after the program name; nullopt with `error` set for a bad one.
    static std::optional<CommandLine> parse(std::span<const std::string_view> args,
                                            std::string* error);
    // Before the run creates anything: every file the options write (--screenshot, --record)
    // has a folder to go into, so that a run is not refused after it made the data folder or
    // played to its end for nothing. False with `error` naming the option and the folder.
    bool outputsHaveFolders(std::string* error) const;
    // One line pointing at --help, for a refused command line.
    static std::string usage();
    // The whole help: a usage line, then every option with one line each.
    static std::string helpText();
};

} // namespace app
