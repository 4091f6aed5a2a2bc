// Parsing the pebblix command line.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}
} // namespace

std::string CommandLine::usage() {
    return "usage: pebblix [--headless] [--screenshot PATH] [--frames N] [--fixed-dt SECONDS] "
           "[--data-dir DIR] [--level N | --level-file FILE | --demo] [--record FILE] [--replay "
           "FILE]";
}

std::optional<CommandLine> CommandLine::parse(std::span<const std::string_view> args,
                                              std::string* error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i], value;
        bool hasValue = false;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        auto needValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return fail(error, std::string(arg) + " needs a value");
            value = args[++i];
            return true;
        };
        if (arg == "--headless" && !hasValue) {
            line.headless = true;
        } else if ((arg == "--help" || arg == "-h") && !hasValue) {
            line.help = true;
        } else if (arg == "--screenshot") {
            if (!needValue()) return std::nullopt;
            if (value.empty()) return fail(error, "--screenshot needs a file name"), std::nullopt;
            line.screenshot = std::filesystem::path(value);
        } else if (arg == "--frames") {
            if (!needValue()) return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size() || n < 1)
                return fail(error, "--frames needs a whole number of at least 1, not \"" +
                                       std::string(value) + "\""),
                       std::nullopt;
            line.frames = n;
        } else if (arg == "--fixed-dt") {
            if (!needValue()) return std::nullopt;
            float dt = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), dt);
            if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(dt) ||
                dt <= 0 || dt > 1)
                return fail(error, "--fixed-dt needs seconds above 0 and at most 1, not \"" +
                                       std::string(value) + "\""),
                       std::nullopt;
            line.fixedDeltaTime = dt;
        } else if (arg == "--level") {
            if (!needValue()) return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 120)
                return fail(error, "--level needs a level number from 1 to 120, not \"" +
                                       std::string(value) + "\""),
                       std::nullopt;
            line.level = n;
        } else if (arg == "--level-file") {
            if (!needValue()) return std::nullopt;
            if (value.empty()) return fail(error, "--level-file needs a file name"), std::nullopt;
            line.levelFile = std::filesystem::path(value);
        } else if (arg == "--record" || arg == "--replay") {
            if (!needValue()) return std::nullopt;
            if (value.empty())
                return fail(error, std::string(arg) + " needs a file name"), std::nullopt;
            (arg == "--record" ? line.record : line.replay) = std::filesystem::path(value);
        } else if (arg == "--demo" && !hasValue) {
            line.demo = true;
        } else if (arg == "--data-dir") {
            if (!needValue()) return std::nullopt;
            if (value.empty()) return fail(error, "--data-dir needs a folder"), std::nullopt;
            line.dataDir = std::filesystem::path(value);
        } else {
            return fail(error, "unknown option \"" + std::string(args[i]) + "\""), std::nullopt;
        }
    }
    if ((line.level ? 1 : 0) + (line.levelFile ? 1 : 0) + (line.demo ? 1 : 0) > 1)
        return fail(error, "choose one of --level, --level-file and --demo"), std::nullopt;
    if (line.replay && (line.level || line.levelFile || line.demo || line.fixedDeltaTime))
        return fail(error, "--replay plays the session's own level at its own frame time; leave "
                           "out --level, --level-file, --demo and --fixed-dt"),
               std::nullopt;
    if (line.record && (line.levelFile || line.demo))
        return fail(error, "--record records the game's own levels; leave out --level-file and "
                           "--demo"),
               std::nullopt;
    return line;
}

} // namespace app
