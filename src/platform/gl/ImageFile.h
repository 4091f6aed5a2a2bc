// ImageFile: reading pictures (PNG and the like) and writing PNG screenshots.
#pragma once

#include "platform/gl/TextureImage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform::gl {

class ImageFile {
public:
    // Writes top-row-first RGBA pixels as a PNG; false with `error` set on failure. Writes a
    // temporary file beside the target and renames it, so a failed write leaves no half file.
    static bool writePng(const std::filesystem::path& file, const TextureImage& image,
                         std::string* error);
    static std::optional<TextureImage> read(const std::filesystem::path& file, std::string* error);
};

} // namespace platform::gl
