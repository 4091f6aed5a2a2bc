// AtomicFile: writes a file so that readers see the old bytes or the new, never a half file.
//
// The bytes go to a temporary file in the target's folder, which is flushed to disk and then
// renamed over the target. On any failure the temporary file is removed and the old file stays.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `file` atomically. On failure returns false and, when `error` is given,
// says what failed ("cannot write /x/prefs.txt: No space left on device").
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file; nullopt when it cannot be opened or read (`error` says why).
std::optional<std::string> readWholeFile(const std::filesystem::path& file,
                                         std::string* error = nullptr);

// Sets a damaged player file aside by renaming it to "<file>.bak", or "<file>.bak.1",
// ".bak.2"... when that name is taken, so that no earlier copy is ever overwritten.
// Returns the new name, or nullopt when the rename failed (`error` says why).
std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& file,
                                                  std::string* error = nullptr);

} // namespace engine
