// ScratchFolder: a fresh temporary folder for one test, removed with everything in it after.
#pragma once

#include "engine/content/AtomicFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// Gives a test its own folder on disk for as long as the object lives, with helpers to fill and
// inspect it by relative name. The constructor makes the folder, the helpers work below path_, and
// the destructor deletes the whole tree.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pebblix-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder under the original.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        // The marker tells an absent file from an empty one.
        return engine::readWholeFile(path_ / name).value_or("<missing>");
    }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (auto& entry : std::filesystem::directory_iterator(path_))
            found.push_back(entry.path().filename().string());
        // Directory order is unspecified.
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path path_;
};

} // namespace testsupport
