// Texture upload and look-up.
#include "platform/gl/GlTextureLibrary.h"

#include "platform/gl/ImageFile.h"
#include "platform/gl/TextureGenerator.h"

#include <cstring>
#include <iostream>
#include <set>
#include <vector>

namespace platform::gl {

GlTextureLibrary::GlTextureLibrary(std::filesystem::path contentRoot)
    : contentRoot_(std::move(contentRoot)) {
    // Filtered like every other picture (plain white either way): a software rasteriser
    // compiles a drawing program per sampler state, so one shared state saves some at start.
    add("", TextureGenerator::white());
}

GlTextureLibrary::~GlTextureLibrary() {
    // Missing pictures share the white texture's id, so each id is deleted once.
    std::set<GLuint> ids;
    for (auto& [path, texture] : textures_) ids.insert(texture.id);
    for (GLuint id : ids) glDeleteTextures(1, &id);
}

namespace {
// Pictures keep their top row first; GL wants the bottom row first.
void upload(const TextureImage& image, GLint level, bool intoStorage,
            std::vector<std::uint8_t>& flipped) {
    const size_t row = static_cast<size_t>(image.width()) * 4;
    flipped.resize(image.pixels().size());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                    image.pixels().data() + static_cast<size_t>(image.height() - 1 - y) * row, row);
    if (intoStorage)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.width(), image.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, flipped.data());
    else
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, flipped.data());
}

// Storage of a fixed shape, made once for every level: a driver given the levels one by one
// may keep each apart and copy them together at the first draw, holding the picture twice.
bool hasTextureStorage() {
    static const bool has =
        epoxy_is_desktop_gl()
            ? epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage")
            : epoxy_gl_version() >= 30;
    return has;
}
} // namespace

void GlTextureLibrary::add(const std::string& path, const TextureImage& image, bool smooth) {
    add(path, image.mipLevels(), smooth);
}

void GlTextureLibrary::add(const std::string& path, const std::vector<TextureImage>& levels,
                           bool smooth) {
    Texture& texture = textures_[path];
    const bool storage = hasTextureStorage();
    // A path drawn white so far shares the white texture, which must stay as it is.
    const bool sharesWhite = !path.empty() && texture.id != 0 && texture.id == textures_.at("").id;
    // Fixed storage cannot change shape: a picture given again gets a new texture.
    if (texture.id != 0 && storage && !sharesWhite) glDeleteTextures(1, &texture.id);
    if (storage || texture.id == 0 || sharesWhite) glGenTextures(1, &texture.id);
    texture.width = levels.front().width();
    texture.height = levels.front().height();
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The mipmaps are made on the CPU rather than by glGenerateMipmap: a software rasteriser
    // compiles a drawing program for that per picture shape, which costs more than the whole
    // start-up.
    if (storage)
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels.size()), GL_RGBA8, texture.width,
                       texture.height);
    std::vector<std::uint8_t> flipped;
    for (size_t n = 0; n < levels.size(); ++n)
        upload(levels[n], static_cast<GLint>(n), storage, flipped);
    // One mipmap level per lookup, not a blend of two: on a software rasteriser that is a
    // good share of a frame, and the board is seen from one distance at a time.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTextureLibrary::addLater(const std::string& path, std::function<TextureImage()> make) {
    later_[path] = std::move(make);
}

const GlTextureLibrary::Texture& GlTextureLibrary::get(std::string_view path) {
    auto it = textures_.find(std::string(path));
    if (it != textures_.end()) return it->second;
    std::string key(path);
    if (auto made = later_.find(key); made != later_.end()) {
        TextureImage image = made->second();
        later_.erase(made);
        add(key, image);
        return textures_.at(key);
    }
    std::string error;
    std::optional<TextureImage> image;
    if (!contentRoot_.empty()) {
        auto file = contentRoot_ / key;
        if (!std::filesystem::exists(file)) file += ".png";
        image = ImageFile::read(file, &error);
    }
    if (image) {
        add(key, *image);
    } else {
        std::cerr << "pebblix: no texture \"" << key << "\"" << (error.empty() ? "" : ": ") << error
                  << "; drawing it white\n";
        textures_[key] = textures_.at("");
    }
    return textures_.at(key);
}

} // namespace platform::gl
