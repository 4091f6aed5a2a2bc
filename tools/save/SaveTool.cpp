// pebblix-save: shows a save file's level results as JSON, or writes a save file from a list.
//
//   pebblix-save show FILE               prints {"score": [0, 14, -1]}
//   pebblix-save write FILE 0,14,-1      writes FILE atomically (level 1 first)
// A file that cannot be read, or a bad number, gets a message on stderr and a non-zero exit;
// nothing is written then.
#include "engine/content/AtomicFile.h"
#include "engine/content/NrbfIntArrayCodec.h"
#include "engine/core/QuotedText.h"
#include "flow/PlayerData.h"
#include "flow/ScoreKeeper.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int EXIT_BAD_FILE = 1;
constexpr int EXIT_USAGE = 2;

int usage() {
    std::fputs("usage: pebblix-save show FILE\n"
               "       pebblix-save write FILE V1,V2,...   (-1 locked, 0 open, N best moves)\n",
               stderr);
    return EXIT_USAGE;
}

int show(const std::string& file) {
    std::string error;
    auto data = flow::PlayerData::readFile(file, &error);
    if (!data) {
        std::fprintf(stderr, "pebblix-save: %s\n", error.c_str());
        return EXIT_BAD_FILE;
    }
    std::string json = "{\"score\": [";
    for (std::size_t i = 0; i < data->score.size(); ++i)
        json += (i ? ", " : "") + std::to_string(data->score[i]);
    json += "]}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}

// "0,14,-1" as values, each -1 or more; nullopt with `error` naming the bad item.
std::optional<std::vector<std::int32_t>> parseValues(std::string_view text, std::string& error) {
    std::vector<std::int32_t> values;
    for (std::size_t item = 1;; ++item) {
        std::size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        std::int32_t value = 0;
        auto [end, code] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || code != std::errc{} || end != piece.data() + piece.size()) {
            error = "value " + std::to_string(item) + " (" + engine::quoted(piece) +
                    ") is not a 32-bit whole number";
            return std::nullopt;
        }
        if (value < -1) {
            error = "value " + std::to_string(item) + " is " + std::to_string(value) +
                    "; a result is -1 (locked), 0 (open) or a move count";
            return std::nullopt;
        }
        values.push_back(value);
        if (values.size() > engine::NrbfIntArrayCodec::MAX_VALUES) {
            error =
                "more than " + std::to_string(engine::NrbfIntArrayCodec::MAX_VALUES) + " values";
            return std::nullopt;
        }
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

int write(const std::string& file, std::string_view list) {
    std::string error;
    auto values = parseValues(list, error);
    if (!values) {
        std::fprintf(stderr, "pebblix-save: %s; %s was not written\n", error.c_str(), file.c_str());
        return EXIT_USAGE;
    }
    flow::PlayerData data;
    data.score = std::move(*values);
    // Taking turns with a game on the same folder, and clearing what a killed write left.
    const std::filesystem::path path(file);
    auto lock = engine::FolderLock::acquire(path.parent_path().empty() ? "." : path.parent_path());
    engine::removeLeftoverTemporaries(path);
    const bool playersSave = path.filename() == flow::ScoreKeeper::SAVE_FILE_NAME;
    if (playersSave) engine::removeLeftoverTemporaries(flow::PlayerData::lastGoodFile(path));
    if (!data.writeFile(path, &error)) {
        std::fprintf(stderr, "pebblix-save: %s\n", error.c_str());
        return EXIT_BAD_FILE;
    }
    // A player's save keeps its last good copy beside it, as the game does.
    if (playersSave && !data.writeFile(flow::PlayerData::lastGoodFile(path), &error))
        std::fprintf(stderr, "pebblix-save: the last good copy could not be kept: %s\n",
                     error.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "show") return show(std::string(args[1]));
    if (args.size() == 3 && args[0] == "write") return write(std::string(args[1]), args[2]);
    return usage();
}
