// pebblix-icon: draws the game's icon for the desktop installation and for the web app.
//
//   pebblix-icon OUTPUT_DIR NAME        OUTPUT_DIR/hicolor/SIZExSIZE/apps/NAME.png for the
//                                       usual sizes and OUTPUT_DIR/hicolor/scalable/apps/NAME.svg
//   pebblix-icon --web OUTPUT_DIR NAME  OUTPUT_DIR/NAME-192.png, NAME-512.png and
//                                       NAME-maskable-512.png for the web app's manifest
#include "platform/gl/GameIcon.h"
#include "platform/gl/ImageFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::gl::GameIcon;
using platform::gl::TextureImage;

bool write(const fs::path& file, const TextureImage& picture) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (platform::gl::ImageFile::writePng(file, picture, &error)) return true;
    std::cerr << "pebblix-icon: " << error << "\n";
    return false;
}

// A phone's launcher cuts its own shape (a circle, a squircle) out of a maskable icon: the
// ground fills the whole square and the icon sits inside the middle four fifths, which every
// shape keeps.
TextureImage maskable(const GameIcon& die, int size) {
    TextureImage picture(size, size, die.shapes().front().color);
    const int inner = static_cast<int>(std::lround(size * 0.8)), at = (size - inner) / 2;
    const TextureImage icon = die.draw(inner);
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) picture.blend(at + x, at + y, icon.pixel(x, y));
    return picture;
}

int webIcons(const fs::path& folder, const std::string& name) {
    GameIcon die;
    for (int size : {192, 512})
        if (!write(folder / (name + "-" + std::to_string(size) + ".png"), die.draw(size))) return 1;
    return write(folder / (name + "-maskable-512.png"), maskable(die, 512)) ? 0 : 1;
}

int themeIcons(const fs::path& folder, const std::string& name) {
    const fs::path theme = folder / "hicolor";
    GameIcon die;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string sized = std::to_string(size) + "x" + std::to_string(size);
        if (!write(theme / sized / "apps" / (name + ".png"), die.draw(size))) return 1;
    }
    fs::path svg = theme / "scalable" / "apps" / (name + ".svg");
    std::error_code ec;
    fs::create_directories(svg.parent_path(), ec);
    std::ofstream out(svg);
    out << die.svg();
    if (!out.flush()) {
        std::cerr << "pebblix-icon: cannot write " << svg << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--web") return webIcons(argv[2], argv[3]);
    if (argc == 3) return themeIcons(argv[1], argv[2]);
    std::cerr << "usage: pebblix-icon [--web] OUTPUT_DIR NAME\n";
    return 2;
}
