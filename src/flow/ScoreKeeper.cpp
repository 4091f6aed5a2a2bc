// ScoreKeeper: the level table, its lookups, the best-result rule and the save file.
#include "flow/ScoreKeeper.h"

#include "engine/content/AtomicFile.h"
#include "engine/content/NrbfIntArrayCodec.h"
#include "engine/content/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/PlayerData.h"
#include "level/LevelController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>

namespace flow {
namespace {

std::string levelName(std::int32_t n) {
    const char* padding = n < 10 ? "00" : n < 100 ? "0" : "";
    return "Level" + std::string(padding) + std::to_string(n);
}

} // namespace

void ScoreKeeper::onCreate() {
    buildTable();
    Load();
}

void ScoreKeeper::declareFields(engine::Fields& f) { f("maxSize", maxSize)("score", score); }

void ScoreKeeper::buildTable() {
    // The table must hold level 1 and fit in a save file.
    const auto largest = static_cast<std::int32_t>(engine::NrbfIntArrayCodec::MAX_VALUES);
    if (maxSize < 1 || maxSize > largest) {
        std::int32_t given = maxSize;
        maxSize = std::clamp(maxSize, std::int32_t{1}, largest);
        report("maxSize " + std::to_string(given) + " is out of range; using " +
               std::to_string(maxSize));
    }
    const auto size = static_cast<std::size_t>(maxSize);
    lvlName.assign(size, {});
    score.assign(size, -1);
    for (std::int32_t n = 1; n <= maxSize; ++n)
        lvlName[static_cast<std::size_t>(n - 1)] = levelName(n);
}

void ScoreKeeper::adopt(const std::vector<std::int32_t>& values) {
    // A shorter file (an older, smaller table) fills the entries it has; the rest keep their
    // defaults. Values beyond the table are kept to be written back.
    std::size_t count = std::min(values.size(), score.size());
    for (std::size_t i = 0; i < count; ++i) score[i] = std::max(values[i], std::int32_t{-1});
    beyond_.assign(values.begin() + static_cast<std::ptrdiff_t>(count), values.end());
}

void ScoreKeeper::Load() {
    bool rewrite = false;
    const engine::DataFolder* folder = world().dataFolder();
    world().log().info(folder ? folder->path().string() : std::string());
    // An empty path would put the file at the file system's root.
    if (world().progressStaysInMemory()) {
        world().log().info("results of this run stay in memory; saved progress is left as it is");
        if (score[0] < 0) score[0] = 0;
        return;
    }
    if (!folder || folder->path().empty()) {
        report("no data folder was given; progress will not be saved");
        if (score[0] < 0) score[0] = 0;
        return;
    }
    folder_ = *folder;
    saveFile_ = folder->path().string() + "/" + SAVE_FILE_NAME;
    // Another game writing this folder finishes its write before this one reads, and none
    // writes between this read and the repair below.
    auto lock = folder_->exists() ? engine::FolderLock::acquire(folder_->path())
                                  : std::optional<engine::FolderLock>();
    std::error_code ec;
    bool present = std::filesystem::exists(std::filesystem::symlink_status(saveFile_, ec));
    if (ec && ec != std::errc::no_such_file_or_directory) {
        savingBlocked_ = true;
        report("cannot look at " + saveFile_.string() + ": " + ec.message() +
               "; progress will not be saved over it");
        addNotice("Your progress could not be read:\n" + saveFile_.string() +
                  "\nNothing will be saved over it while the game runs.");
    } else if (present) {
        std::string error, damagedEnd;
        if (auto data = PlayerData::readFile(saveFile_, &error, &damagedEnd)) {
            adopt(data->score);
            if (!damagedEnd.empty()) {
                // Every result was there; only the closing bytes were not. The file is
                // kept as it was, and a whole one goes in its place below.
                std::string copyError;
                if (auto copy = engine::copyFileAside(saveFile_, &copyError)) {
                    report(damagedEnd + "; its results were read and a copy was kept as " +
                           copy->string());
                    addNotice("Your progress file was damaged, but every result in it was "
                              "recovered.\nA copy of the damaged file was kept as:\n" +
                              copy->string());
                    rewrite = true;
                } else {
                    savingBlocked_ = true;
                    report(damagedEnd + "; its results were read, but no copy could be kept (" +
                           copyError + "), so progress will not be saved over it");
                    addNotice("Your progress file was damaged and could not be copied:\n" +
                              saveFile_.string() +
                              "\nIts results were read; nothing will be saved over it.");
                }
            }
        } else {
            std::string asideError;
            if (auto aside = engine::setFileAside(saveFile_, &asideError)) {
                const auto lastGood = PlayerData::lastGoodFile(saveFile_);
                std::string lastGoodError;
                if (auto copy = PlayerData::readFile(lastGood, &lastGoodError)) {
                    adopt(copy->score);
                    rewrite = true;
                    report(error + "; it was kept as " + aside->string() +
                           " and the progress of the last good save, " + lastGood.string() +
                           ", was taken in its place");
                    addNotice("Your progress file was damaged.\nIt was kept as:\n" +
                              aside->string() +
                              "\nYour progress as last saved whole was taken in its place.");
                } else {
                    report(error + "; it was kept as " + aside->string() +
                           " and progress starts afresh");
                    addNotice("Your progress could not be read.\nThe damaged file was kept "
                              "as:\n" +
                              aside->string() + "\nThe game starts from the first level.");
                }
            } else {
                savingBlocked_ = true;
                report(error + "; it could not be set aside (" + asideError +
                       "), so progress will not be saved over it");
                addNotice("Your progress could not be read, nor moved aside:\n" +
                          saveFile_.string() +
                          "\nNothing will be saved over it while the game runs.");
            }
        }
    }
    if (score[0] < 0) score[0] = 0;
    lastWritten_ = score;
    clearedMark_ = readClearedMark();
    if (!rewrite) return;
    if (beforeStartupRepair) beforeStartupRepair();
    writeLocked(false); // the file was just read under this lock: nothing to merge
}

std::int32_t ScoreKeeper::bestOf(std::int32_t a, std::int32_t b) {
    if (a > 0 && b > 0) return std::min(a, b);
    return std::max(a, b);
}

std::string ScoreKeeper::readClearedMark() const {
    if (!folder_) return {};
    return engine::readWholeFile(folder_->file(CLEARED_FILE_NAME), nullptr, MAX_CLEARED_FILE_BYTES)
        .value_or("");
}

std::optional<std::vector<std::int32_t>> ScoreKeeper::readForMerge() {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(saveFile_, ec))) return {};
    std::string error, damagedEnd;
    auto data = PlayerData::readFile(saveFile_, &error, &damagedEnd);
    if (data && damagedEnd.empty()) return data->score;
    // Damaged since this game read it: keep it aside, as at start-up; this write replaces it.
    std::string asideError;
    if (auto aside = engine::setFileAside(saveFile_, &asideError)) {
        report((data ? damagedEnd : error) + "; it was kept as " + aside->string());
        addNotice("Your progress file was found damaged.\nIt was kept as:\n" + aside->string() +
                  "\nThe progress of this game is saved in its place.");
    }
    if (data) return data->score;
    if (auto copy = PlayerData::readFile(PlayerData::lastGoodFile(saveFile_))) return copy->score;
    return {};
}

void ScoreKeeper::mergeFile() {
    auto onDisk = readForMerge();
    const std::string mark = readClearedMark();
    if (mark != clearedMark_) {
        // Another game cleared the progress since this one last saved: the cleared table (with
        // whatever was saved on it since) stands, and only this game's own changes since its
        // last save go on top.
        std::vector<std::int32_t> cleared(score.size(), -1);
        cleared[0] = 0;
        std::vector<std::int32_t> base = onDisk.value_or(cleared);
        std::vector<std::int32_t> next = score;
        for (std::size_t i = 0; i < next.size(); ++i) {
            std::int32_t theirs =
                i < base.size() ? std::max(base[i], std::int32_t{-1}) : cleared[i];
            bool mine = i < lastWritten_.size() && score[i] != lastWritten_[i];
            next[i] = mine ? bestOf(theirs, score[i]) : theirs;
        }
        // A level this game solved since opens the next one on the cleared table too.
        for (std::size_t i = 0; i + 1 < next.size(); ++i)
            if (i < lastWritten_.size() && score[i] != lastWritten_[i] && score[i] > 0 &&
                next[i + 1] < 0)
                next[i + 1] = 0;
        score = std::move(next);
        if (score[0] < 0) score[0] = 0;
        beyond_.assign(base.size() > score.size()
                           ? base.begin() + static_cast<std::ptrdiff_t>(score.size())
                           : base.end(),
                       base.end());
        clearedMark_ = mark;
        return;
    }
    if (!onDisk) return;
    std::size_t count = std::min(onDisk->size(), score.size());
    for (std::size_t i = 0; i < count; ++i)
        score[i] = bestOf(score[i], std::max((*onDisk)[i], std::int32_t{-1}));
    for (std::size_t i = count; i < onDisk->size(); ++i) {
        std::size_t j = i - count;
        std::int32_t theirs = std::max((*onDisk)[i], std::int32_t{-1});
        if (j < beyond_.size())
            beyond_[j] = bestOf(beyond_[j], theirs);
        else
            beyond_.push_back(theirs);
    }
}

bool ScoreKeeper::Save() { return write(true); }

bool ScoreKeeper::write(bool mergeWithFile) {
    if (!folder_ || savingBlocked_) {
        ++failedSaves_;
        unsaved_ = folder_.has_value();
        return false;
    }
    std::string error;
    if (!folder_->exists() && !folder_->create(&error)) {
        ++failedSaves_;
        unsaved_ = true;
        report("progress could not be saved: " + error);
        if (!writeTroubleTold_)
            addNotice("Your progress could not be saved:\n" + error +
                      "\nThe last saved progress is kept.");
        writeTroubleTold_ = true;
        return false;
    }
    // Two games on one folder take turns: each reads what the other saved before writing. A
    // file system without locks still gets the write; only the turn-taking is lost.
    auto lock = engine::FolderLock::acquire(folder_->path());
    return writeLocked(mergeWithFile);
}

bool ScoreKeeper::writeLocked(bool mergeWithFile) {
    if (!folder_ || savingBlocked_) {
        ++failedSaves_;
        unsaved_ = folder_.has_value();
        return false;
    }
    std::string error;
    auto failed = [&](const std::string& message) {
        ++failedSaves_;
        unsaved_ = true;
        report("progress could not be saved: " + message);
        if (!writeTroubleTold_)
            addNotice("Your progress could not be saved:\n" + error +
                      "\nThe last saved progress is kept.");
        writeTroubleTold_ = true;
        return false;
    };
    if (mergeWithFile) mergeFile();
    PlayerData data(static_cast<std::int32_t>(score.size()));
    std::copy(score.begin(), score.end(), data.score.begin());
    data.score.insert(data.score.end(), beyond_.begin(), beyond_.end());
    if (!data.score.empty() && data.score[0] < 0) data.score[0] = 0;
    if (!data.writeFile(saveFile_, &error))
        return failed(error + "; the earlier save file is kept");
    writeTroubleTold_ = false;
    unsaved_ = false;
    lastWritten_ = score;
    // The save is whole on disk now; the copy beside it follows.
    std::string copyError;
    if (!data.writeFile(PlayerData::lastGoodFile(saveFile_), &copyError)) {
        if (!lastGoodTroubleTold_) report("the last good copy could not be kept: " + copyError);
        lastGoodTroubleTold_ = true;
    } else {
        lastGoodTroubleTold_ = false;
    }
    return true;
}

void ScoreKeeper::dismissNotice() {
    if (!notices_.empty()) notices_.erase(notices_.begin());
}

void ScoreKeeper::addNotice(std::string text) { notices_.push_back(std::move(text)); }

std::int32_t ScoreKeeper::getScore(const std::string& level) const {
    for (std::size_t i = 0; i < lvlName.size() && i < score.size(); ++i)
        if (lvlName[i] == level && score[i] >= 0) return score[i];
    return -1;
}

std::string ScoreKeeper::getIdeal(const std::string& level) const {
    return std::to_string(getIdealAsInt(level));
}

std::int32_t ScoreKeeper::getIdealAsInt(const std::string& level) const {
    if (std::find(lvlName.begin(), lvlName.end(), level) == lvlName.end()) return UNKNOWN_IDEAL;
    // Read from the level when first asked: building all of them at start costs memory and time.
    engine::SceneObject* levelTemplate = world().resources().templateObject("Levels/" + level);
    auto* controller = levelTemplate ? levelTemplate->get<level::LevelController>() : nullptr;
    return controller ? controller->idealMoveNumber : 0;
}

std::int32_t ScoreKeeper::getRecentLevel() const {
    for (std::size_t i = 0; i < score.size(); ++i)
        if (score[i] == 0) return static_cast<std::int32_t>(i + 1);
    return 1;
}

void ScoreKeeper::SaveScore(const std::string& level, std::int32_t amt) {
    for (std::size_t i = 0; i < lvlName.size() && i < score.size(); ++i) {
        if (lvlName[i] != level) continue;
        // Only an open level or a better result counts; a locked level stays locked.
        if (score[i] > amt || score[i] == 0) {
            score[i] = amt;
            if (i + 1 < score.size() && score[i + 1] < 0) score[i + 1] = 0;
        }
    }
    Save();
}

bool ScoreKeeper::UnlockLevels(std::span<const std::int32_t> levelsToUnlock) {
    bool opened = false;
    for (std::int32_t k : levelsToUnlock) {
        if (k < 0 || static_cast<std::size_t>(k) >= score.size()) {
            world().log().error("UnlockLevels: no table entry " + std::to_string(k));
            continue;
        }
        auto i = static_cast<std::size_t>(k);
        if (score[i] < 0) {
            score[i] = 0;
            opened = true;
        }
    }
    Save();
    return opened;
}

void ScoreKeeper::ClearData() {
    for (std::size_t i = 0; i < score.size(); ++i) score[i] = i == 0 ? 0 : -1;
    beyond_.assign(beyond_.size(), -1);
    if (!folder_ || savingBlocked_) {
        ++failedSaves_;
        unsaved_ = folder_.has_value();
        return;
    }
    std::string error;
    if (!folder_->exists() && !folder_->create(&error)) {
        write(false); // says why
        return;
    }
    // The player asked to forget: the file's results are not merged back, and a new mark
    // tells every other game on this folder that what it holds from before is cleared too.
    auto lock = engine::FolderLock::acquire(folder_->path());
    std::random_device random;
    std::string mark = "pebblix-cleared " + std::to_string(random()) + "-" +
                       std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) +
                       "\n";
    if (engine::writeFileAtomically(folder_->file(CLEARED_FILE_NAME), mark, &error))
        clearedMark_ = mark;
    else
        report("other open games may bring the cleared progress back: " + error);
    writeLocked(false);
}

void ScoreKeeper::report(const std::string& message) {
    world().log().error(message); // errors are shown on stderr as well
}

} // namespace flow
