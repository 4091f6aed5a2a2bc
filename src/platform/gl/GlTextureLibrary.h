// GlTextureLibrary: GPU textures by resource path — the generated ones, and pictures on disk.
#pragma once

#include "platform/gl/TextureImage.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::gl {

class GlTextureLibrary {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
    };

    // Pictures not made in code are read from `contentRoot` / path (with ".png" if missing).
    explicit GlTextureLibrary(std::filesystem::path contentRoot);
    ~GlTextureLibrary();
    GlTextureLibrary(const GlTextureLibrary&) = delete;
    GlTextureLibrary& operator=(const GlTextureLibrary&) = delete;

    void add(const std::string& path, const TextureImage& image, bool smooth = true);
    // A picture with its mipmap levels already made (see TextureImage::mipLevels).
    void add(const std::string& path, const std::vector<TextureImage>& levels, bool smooth = true);
    // A picture made by `make` the first time `path` is asked for, with its mipmaps.
    void addLater(const std::string& path, std::function<TextureImage()> make);
    // The texture at `path`; "" or an unknown path gives plain white (an unknown one says so
    // once on stderr).
    const Texture& get(std::string_view path);
    const Texture& white() { return get(""); }

private:
    std::filesystem::path contentRoot_;
    std::unordered_map<std::string, Texture> textures_;
    std::unordered_map<std::string, std::function<TextureImage()>> later_;
};

} // namespace platform::gl
