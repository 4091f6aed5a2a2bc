// ScoreKeeper: the player's progress — every level's name and best result, and its ideal count.
//
// Lives on "_MainGameController". Builds its table when created, reads the save file
// "pebblix_save.dat" in the per-user data folder, and writes the whole table back after every
// change. A result is -1 for a locked level, 0 for an open unsolved one, else the fewest moves.
#pragma once

#include "engine/content/DataFolder.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace flow {

class ScoreKeeper : public engine::Behaviour {
public:
    static constexpr const char* SAVE_FILE_NAME = "pebblix_save.dat";
    // Beside the save: a mark that a game cleared the progress, so that another game open on
    // the same folder does not bring the cleared results back with its next save.
    static constexpr const char* CLEARED_FILE_NAME = "pebblix_cleared.txt";
    static constexpr std::size_t MAX_CLEARED_FILE_BYTES = 256;
    // Results a name not in the table gets.
    static constexpr std::int32_t UNKNOWN_IDEAL = 999;

    std::int32_t maxSize = 132; // content: table entries; entry i is level i + 1
    std::vector<std::string> lvlName;
    std::vector<std::int32_t> score;

    // The result of the first entry of that name that is not locked; -1 otherwise.
    std::int32_t getScore(const std::string& level) const;
    // The named level's ideal move count as text; "999" for a name not in the table.
    std::string getIdeal(const std::string& level) const;
    std::int32_t getIdealAsInt(const std::string& level) const;
    // The first open unsolved level (1-based); 1 when there is none.
    std::int32_t getRecentLevel() const;

    // Records a solve in `amt` moves by the best-result rule, opening the next level.
    void SaveScore(const std::string& level, std::int32_t amt);
    // Opens the listed table entries (0-based); true when one of them was locked.
    bool UnlockLevels(std::span<const std::int32_t> levelsToUnlock);
    // Level 1 open, every other level locked.
    void ClearData();
    // Writes the table to the save file, then the same bytes to the last good copy beside it;
    // false (said on stderr) when the save could not be written. Another game may share the
    // data folder: under the folder's lock the file is read first and its results merged in,
    // best of both, so neither game's solves are lost; after another game cleared the progress,
    // only this game's changes since its last save are kept on top of the cleared table.
    bool Save();

    // Where the save file is; empty when the app gave no data folder.
    const std::filesystem::path& saveFile() const { return saveFile_; }
    // How many writes of the save file failed (or were refused) since the game started.
    int failedSaves() const { return failedSaves_; }
    // A change of progress meant for the save file is not in it: the last write failed.
    bool holdsUnsavedProgress() const { return unsaved_; }

    // Trouble with the player's files that the player must hear of: the interface shows the
    // oldest as a dialog until it is dismissed. Other parts (the settings) add theirs here.
    const std::string* pendingNotice() const { return notices_.empty() ? nullptr : &notices_[0]; }
    void dismissNotice();
    void addNotice(std::string text);

    // The better of two results for one level: a solve beats an open level, which beats a
    // locked one; of two solves, the fewer moves.
    static std::int32_t bestOf(std::int32_t a, std::int32_t b);

    void onCreate() override;
    void declareFields(engine::Fields& f) override;

    // Tests only: runs when start-up has read a save that needs rewriting, just before the
    // rewrite, so that a test can act as another game writing at that moment.
    static inline std::function<void()> beforeStartupRepair;

private:
    void buildTable();
    void Load();
    // Takes the results of a save (or of its last good copy) into the table.
    void adopt(const std::vector<std::int32_t>& values);
    bool write(bool mergeWithFile);
    // write, for a caller already holding the folder's lock.
    bool writeLocked(bool mergeWithFile);
    void mergeFile();
    // The save's results, or when the save cannot be read, its last good copy's.
    std::optional<std::vector<std::int32_t>> readForMerge();
    std::string readClearedMark() const;
    void report(const std::string& message);

    std::optional<engine::DataFolder> folder_;
    std::filesystem::path saveFile_;
    // Values of the file beyond this table (a larger table's levels): kept, and written back.
    std::vector<std::int32_t> beyond_;
    // The table as this game last read or wrote it, and the clear mark it saw then.
    std::vector<std::int32_t> lastWritten_;
    std::string clearedMark_;
    bool lastGoodTroubleTold_ = false;
    // A save file that could not be read nor moved aside must not be written over.
    bool savingBlocked_ = false;
    int failedSaves_ = 0;
    bool unsaved_ = false;
    // A failed write is told once; the next good write makes a later failure news again.
    bool writeTroubleTold_ = false;
    std::vector<std::string> notices_;
};

} // namespace flow
