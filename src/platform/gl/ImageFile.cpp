// PNG writing and image reading through stb.
#include "platform/gl/ImageFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <system_error>

namespace platform::gl {

// Moves pictures between TextureImage and disk as four bytes per pixel, through stb. Writing goes
// to a ".tmp" file beside the target, then a rename puts it in place; both failure paths remove
// the temporary file. Reading copies stb's buffer into an image of its own.
bool ImageFile::writePng(const std::filesystem::path& file, const TextureImage& image,
                         std::string* error) {
    auto temporary = file;
    temporary += ".tmp";
    if (!stbi_write_png(temporary.c_str(), image.width(), image.height(), 4, image.pixels().data(),
                        image.width() * 4)) {
        if (error) *error = "cannot write " + file.string();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        if (error) *error = "cannot write " + file.string() + ": " + ec.message();
        // The message is built before this call, which overwrites ec.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<TextureImage> ImageFile::read(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any picture to RGBA, so the channel count found in the file is
    // not needed.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = file.string() + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    TextureImage image(w, h);
    std::memcpy(image.pixels().data(), data, static_cast<size_t>(w * h * 4));
    stbi_image_free(data);
    return image;
}

} // namespace platform::gl
