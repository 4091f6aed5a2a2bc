// GeneratedPictures: the renderer's pictures drawn in code, made ready before a GL context exists.
//
// Reading them from the cache (or drawing them) and making their mipmaps needs no GL, so the
// app starts it on another thread while the window opens.
#pragma once

#include "platform/gl/FontFace.h"
#include "platform/gl/TextureImage.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::gl {

class GeneratedPictures {
public:
    struct Picture {
        std::string path;                 // the texture path materials and sprites name
        std::vector<TextureImage> levels; // the picture, then each mipmap level
    };

    // Pictures come from `cacheFolder` when it holds them (empty: always drawn); text is drawn
    // with `fontFile`, read only when something has to be drawn with it. The level select's
    // pictures are drawn from the level files in `levelsFolder` (empty: empty slots).
    static GeneratedPictures make(const std::filesystem::path& cacheFolder,
                                  const std::filesystem::path& fontFile,
                                  const std::filesystem::path& levelsFolder = {});

    // A picture seen only on some screens (a level's tutorial, the level select's icons): made
    // (read from the cache, or drawn) when it is first drawn, so a start neither reads nor
    // keeps it.
    struct Deferred {
        std::string path;
        std::function<TextureImage()> make;
    };

    std::vector<Picture> pictures;
    std::vector<Deferred> deferred;
    std::optional<FontFace::Atlas> fontAtlas; // its picture is among `pictures`
};

} // namespace platform::gl
