// PlayerData: to and from the save file's binary object stream.
#include "flow/PlayerData.h"

#include "engine/content/AtomicFile.h"
#include "engine/content/NrbfIntArrayCodec.h"

#include <utility>

namespace flow {
namespace {

// Writing and reading share this one codec, built on first use, so both directions work with the
// same class, member and library names.
const engine::NrbfIntArrayCodec& codec() {
    static const engine::NrbfIntArrayCodec instance("PlayerData", "score",
                                                    std::string(PlayerData::LIBRARY_NAME));
    return instance;
}

} // namespace

// A negative size becomes 0 before the cast; -1 cast straight to size_t would ask for an enormous
// vector.
PlayerData::PlayerData(std::int32_t maxSize)
    : score(static_cast<std::size_t>(maxSize > 0 ? maxSize : 0), 0) {}

std::string PlayerData::toBytes() const { return codec().write(score); }

std::optional<PlayerData> PlayerData::fromBytes(std::string_view bytes, std::string* error,
                                                std::string* damagedEnd) {
    auto values = codec().read(bytes, error, damagedEnd);
    if (!values) return std::nullopt;
    PlayerData data;
    data.score = std::move(*values);
    return data;
}

std::optional<PlayerData> PlayerData::readFile(const std::filesystem::path& file,
                                               std::string* error, std::string* damagedEnd) {
    auto fail = [&](const std::string& why) -> std::optional<PlayerData> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Reasons are gathered here because `error` may be null, and the path can still be put in
    // front of them.
    std::string why;
    auto bytes = engine::readWholeFile(file, &why, MAX_FILE_BYTES);
    if (!bytes) return fail(why);
    auto data = fromBytes(*bytes, &why, damagedEnd);
    if (!data) return fail(file.string() + ": not a save file: " + why);
    // An empty `damagedEnd` must stay empty: ScoreKeeper takes any text in it as damage and puts
    // the file aside.
    if (damagedEnd && !damagedEnd->empty()) *damagedEnd = file.string() + ": " + *damagedEnd;
    return data;
}

std::filesystem::path PlayerData::lastGoodFile(const std::filesystem::path& saveFile) {
    // Only the last extension is split off, so "a.b.dat" gives "a.b.last-good.dat" in the same
    // folder.
    return saveFile.parent_path() /
           (saveFile.stem().string() + ".last-good" + saveFile.extension().string());
}

bool PlayerData::writeFile(const std::filesystem::path& file, std::string* error) const {
    return engine::writeFileAtomically(file, toBytes(), error);
}

} // namespace flow
