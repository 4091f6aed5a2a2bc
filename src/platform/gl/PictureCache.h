// PictureCache: pictures the game draws in code, kept in the per-user cache folder between runs.
//
// Each file holds one picture (or font atlas) with the key it was made for and a hash of its
// bytes. A file that is short, damaged or made for another key is never used: the picture is
// drawn again and the file rewritten atomically.
#pragma once

#include "platform/gl/FontFace.h"
#include "platform/gl/TextureImage.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::gl {

class PictureCache {
public:
    // The folder pictures are kept in; empty keeps nothing and draws every time.
    explicit PictureCache(std::filesystem::path folder = {});

    // The per-user cache folder: $XDG_CACHE_HOME/pebblix, else $HOME/.cache/pebblix; empty
    // when neither is set to an absolute path.
    static std::filesystem::path defaultFolder();
    // A hash of some bytes, for keys and for checking a file is whole.
    static std::uint64_t hash(std::string_view bytes, std::uint64_t seed = 0);
    // Tells a font file's contents apart cheaply: its path, size and time of change.
    static std::uint64_t fileKey(const std::filesystem::path& file);

    // The picture stored as `name` for `key`, or `make()`'s, which is then stored.
    TextureImage picture(const std::string& name, std::uint64_t key,
                         const std::function<TextureImage()>& make) const;
    // The same for a baked font atlas; `make` may give nothing (no font), which is not stored.
    std::optional<FontFace::Atlas>
    atlas(const std::string& name, std::uint64_t key,
          const std::function<std::optional<FontFace::Atlas>()>& make) const;

    // The bytes stored as `name` when the file is whole and was made for `key`.
    std::optional<std::string> read(const std::string& name, std::uint64_t key) const;
    // Stores bytes as `name`; a folder that cannot be written only costs the next start time.
    void write(const std::string& name, std::uint64_t key, std::string_view bytes) const;
    std::filesystem::path file(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

} // namespace platform::gl
