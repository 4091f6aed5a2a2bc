// Parsing the pebblix command line.
#include "app/CommandLine.h"

#include "engine/core/QuotedText.h"
#include "input/ReplayFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace app {

namespace {
// Turns the argument list into a CommandLine, stopping at the first argument it cannot accept.
// parse walks the arguments once and checks combinations of options only after the walk, so their
// order does not matter there. OPTIONS feeds the help text, the value names in error messages and
// the test for a known flag, but parse spells out the accepted flags itself, so a new option has
// to be added in both places. Refusals go through fail, which accepts a null error pointer.
// outputsHaveFolders is a separate call that looks at the disk.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Whatever starts with "--" (or is -h) is read as an option, never as another option's value.
bool isOption(std::string_view arg) { return arg.starts_with("--") || arg == "-h"; }

// Every option, one line each, in the order --help lists them.
constexpr CommandLine::Option OPTIONS[] = {
    {"--level", "N", "start level N (1 to 120) straight away, past the title"},
    {"--level-file", "FILE", "play a level file in place of level 1; results stay in memory"},
    {"--demo", "", "the engine's demo board instead of the game; writes none of your files"},
    {"--data-dir", "DIR", "keep progress and settings in DIR instead of the per-user folder"},
    {"--headless", "", "no window and no sound card (offscreen drawing, silent mixing)"},
    {"--frames", "N", "stop after N frames"},
    {"--screenshot", "PATH", "write a PNG of the last frame to PATH"},
    {"--window", "WxH", "open the window at W by H points (else the size last used)"},
    {"--fixed-dt", "SECONDS",
     "a fixed display frame time (0.001 to 1 seconds), for repeatable runs"},
    {"--record", "FILE", "write every input event of this session to FILE, a replay file"},
    {"--replay", "FILE", "play a recorded session back, in a folder of its own"},
    {"--verbose", "", "show the debug log on the terminal (so does PEBBLIX_VERBOSE=1)"},
    {"--help", "", "print this help and exit"},
    {"--version", "", "print the version and exit"},
};
// " (N)" for "--level": what the option's value is, as --help names it.
std::string valueName(std::string_view flag) {
    for (const CommandLine::Option& option : OPTIONS)
        if (option.flag == flag && !option.value.empty())
            return " (" + std::string(option.value) + ")";
    // An unknown flag and a flag that takes no value both end here; parse relies on the empty
    // result to recognise the second kind.
    return {};
}
} // namespace

// The span views a table with static storage, so callers may keep it for the whole run.
std::span<const CommandLine::Option> CommandLine::options() { return OPTIONS; }

std::string CommandLine::usage() {
    return "usage: pebblix [OPTION]... (pebblix --help lists them)";
}

std::string CommandLine::helpText() {
    std::string text = "usage: pebblix [OPTION]...\nRoll dice across the board until every goal "
                       "tile holds a die showing its number.\n\n";
    for (const Option& option : options()) {
        std::string name = "  " + std::string(option.flag);
        if (!option.value.empty()) name += " " + std::string(option.value);
        // Pads so that the effects line up in one column: "  --level N" has 11 characters and gets
        // 13 spaces, 24 in all. A name longer than 22 characters gets two spaces instead, so it
        // never runs into its effect.
        name.resize(std::max<size_t>(name.size() + 2, 24), ' ');
        text += name + std::string(option.effect) + "\n";
    }
    text += "\nContent is read from PEBBLIX_CONTENT_DIR when it is set.\n";
    return text;
}

bool CommandLine::outputsHaveFolders(std::string* error) const {
    // The pairs refer to the members rather than copying the paths. An option that writes another
    // file belongs in this list and in the one OutputGuard::check builds.
    const std::pair<const char*, const std::optional<std::filesystem::path>&> outputs[] = {
        {"--screenshot", screenshot}, {"--record", record}};
    for (const auto& [flag, file] : outputs) {
        if (!file) continue;
        std::error_code ec;
        // With an error code the test does not throw; a file that does not exist yet gives false
        // and passes on to the folder test.
        if (std::filesystem::is_directory(*file, ec))
            return fail(error, std::string(flag) + " needs a file name, and " + file->string() +
                                   " is a folder");
        // A bare name such as "shot.png" has an empty parent path, which is_directory would
        // reject, so the current folder stands in for it.
        const std::filesystem::path folder =
            file->parent_path().empty() ? "." : file->parent_path();
        if (!std::filesystem::is_directory(folder, ec))
            return fail(error, std::string(flag) + " " + file->string() + ": there is no folder " +
                                   folder.string() + " to write it into");
    }
    return true;
}

// Each option overwrites what an earlier one stored, so "--level 3 --level 5" gives level 5. On
// success `error` is left untouched.
std::optional<CommandLine> CommandLine::parse(std::span<const std::string_view> args,
                                              std::string* error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i], value;
        bool hasValue = false;
        // Only the first "=" splits, so "--record=a=b" gives the value "a=b". An argument without
        // a leading "--" stays whole.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // A value comes after "=" or as the next argument; the next argument is never taken
        // when it is itself an option, so "--data-dir --headless" creates no "--headless".
        auto needValue = [&]() -> bool {
            if (hasValue) return true;
            // A single dash does not make an option here, so "--frames -5" takes "-5" as its value
            // and the range check refuses it. The hint about "=" is given only when an option
            // follows and is short enough to quote.
            if (i + 1 >= args.size() || isOption(args[i + 1]))
                return fail(
                    error, std::string(arg) + " needs a value" + valueName(arg) +
                               (i + 1 < args.size() && args[i + 1].size() <= engine::QUOTED_TEXT_MAX
                                    ? ", not the option " + engine::quoted(args[i + 1]) +
                                          " (write " + std::string(arg) + "=" +
                                          std::string(args[i + 1]) + " if you mean it)"
                                    : ""));
            // Advancing the loop's own index consumes the value, so the next pass does not read it
            // as an option. It must therefore be called at most once per option.
            value = args[++i];
            return true;
        };
        // Switches match only without "="; "--headless=1" falls through to the "takes no value"
        // branch near the end.
        if (arg == "--headless" && !hasValue) {
            line.headless = true;
        } else if ((arg == "--help" || arg == "-h") && !hasValue) {
            line.help = true;
        } else if (arg == "--version" && !hasValue) {
            line.version = true;
        } else if (arg == "--screenshot") {
            if (!needValue()) return std::nullopt;
            // An empty value can come from "--screenshot=" or from an empty argument. The comma
            // discards fail's false, and nullopt is what gets returned.
            if (value.empty()) return fail(error, "--screenshot needs a file name"), std::nullopt;
            line.screenshot = std::filesystem::path(value);
        } else if (arg == "--frames") {
            if (!needValue()) return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first character it cannot use, so "12x" reads 12 and is
            // caught by the end test. A number too large for int sets ec.
            if (ec != std::errc() || end != value.data() + value.size() || n < 1)
                return fail(error, "--frames needs a whole number of at least 1, not " +
                                       engine::quoted(value)),
                       std::nullopt;
            line.frames = n;
        } else if (arg == "--fixed-dt") {
            if (!needValue()) return std::nullopt;
            float dt = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), dt);
            // from_chars also reads "nan" and "inf". A NaN compares false against both bounds, so
            // isfinite has to refuse it.
            if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(dt) ||
                dt < input::MIN_FRAME_SECONDS || dt > input::MAX_FRAME_SECONDS)
                return fail(error, "--fixed-dt needs seconds from 0.001 to 1, not " +
                                       engine::quoted(value)),
                       std::nullopt;
            line.fixedDeltaTime = dt;
        } else if (arg == "--level") {
            if (!needValue()) return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // "120" passes and "121" is refused here, before any level is looked up.
            if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 120)
                return fail(error, "--level needs a level number from 1 to 120, not " +
                                       engine::quoted(value)),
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
        } else if (arg == "--window") {
            if (!needValue()) return std::nullopt;
            line.window = WindowSize::parse(value);
            // The optional is stored first and then tested; a refused size discards the whole
            // line, so no half-set window gets out.
            if (!line.window)
                return fail(error, "--window needs a size WIDTHxHEIGHT, each side from " +
                                       std::to_string(WindowSize::MIN_SIDE) + " to " +
                                       std::to_string(WindowSize::MAX_SIDE) + ", not " +
                                       engine::quoted(value)),
                       std::nullopt;
        } else if (arg == "--verbose" && !hasValue) {
            line.verbose = true;
        } else if (arg == "--demo" && !hasValue) {
            line.demo = true;
        } else if (arg == "--data-dir") {
            if (!needValue()) return std::nullopt;
            if (value.empty()) return fail(error, "--data-dir needs a folder"), std::nullopt;
            line.dataDir = std::filesystem::path(value);
        } else if (hasValue && valueName(arg).empty() &&
                   std::any_of(std::begin(OPTIONS), std::end(OPTIONS),
                               [&](const Option& option) { return option.flag == arg; })) {
            // Reached by a known switch written with a value, such as "--demo=1"; saying so is
            // more helpful than calling the option unknown.
            return fail(error, std::string(arg) + " takes no value"), std::nullopt;
        } else {
            // Quotes the argument as typed, including any "=value" cut off above. The index still
            // points at it, because needValue has not run on this path.
            return fail(error, "unknown option " + engine::quoted(args[i])), std::nullopt;
        }
    }
    // Counts which kinds were given, not how often: "--level 3 --demo" adds up to 2 and is
    // refused, while a repeated --level counts once.
    if ((line.level ? 1 : 0) + (line.levelFile ? 1 : 0) + (line.demo ? 1 : 0) > 1)
        return fail(error, "choose one of --level, --level-file and --demo"), std::nullopt;
    // Tests the optionals for presence, not for their values. --record is not in the list, so a
    // replay may be recorded.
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
