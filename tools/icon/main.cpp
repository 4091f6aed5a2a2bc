// pebblix-icon: draws the game's icon into a freedesktop icon theme folder.
//
//   pebblix-icon OUTPUT_DIR NAME
//
// writes OUTPUT_DIR/hicolor/SIZExSIZE/apps/NAME.png for the usual sizes and
// OUTPUT_DIR/hicolor/scalable/apps/NAME.svg.
#include "platform/gl/GameIcon.h"
#include "platform/gl/ImageFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

// Renders each PNG size from one GameIcon, then streams the same object's SVG text, and stops at
// the first file that cannot be written; files written before that stay in place. The exit status
// is 2 for a wrong argument count, 1 for a failed write and 0 once the eight PNGs and the SVG are
// out.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pebblix-icon OUTPUT_DIR NAME\n";
        return 2;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    const std::string name = argv[2];
    platform::gl::GameIcon die;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path file = theme / folder / "apps" / (name + ".png");
        // The error code overload keeps a failed mkdir from throwing. Its result goes unread, so a
        // folder that could not be made shows up only when the write below fails.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        if (!platform::gl::ImageFile::writePng(file, die.draw(size), &error)) {
            std::cerr << "pebblix-icon: " << error << "\n";
            return 1;
        }
    }
    std::filesystem::path svg = theme / "scalable" / "apps" / (name + ".svg");
    std::error_code ec;
    std::filesystem::create_directories(svg.parent_path(), ec);
    std::ofstream out(svg);
    out << die.svg();
    // Stream failure is sticky, so this one test after the flush covers a failed open as well as a
    // failed write.
    if (!out.flush()) {
        std::cerr << "pebblix-icon: cannot write " << svg << "\n";
        return 1;
    }
    return 0;
}
