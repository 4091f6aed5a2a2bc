// Choosing, reading and remembering the window's size.
#include "app/WindowSize.h"

#include "engine/content/PrefsStore.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {
// Settles the window's size from the command line, the saved settings and the screen. parse() and
// remembered() turn outside values into sizes and give nullopt for those usable() rejects;
// choose() then ranks the results and shrinks them through fittedInto().
constexpr const char* WIDTH_KEY = "windowWidth";
constexpr const char* HEIGHT_KEY = "windowHeight";
// A window opened at the standard size leaves this share of the screen around it for the
// desktop's own bars and the window's frame.
constexpr double FREE_MARGIN = 0.9;

// The number must fill the whole text: "", "72a" and a value too large for int all give nullopt.
std::optional<int> side(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}
} // namespace

bool WindowSize::usable() const {
    return width >= MIN_SIDE && width <= MAX_SIDE && height >= MIN_SIDE && height <= MAX_SIDE;
}

std::optional<WindowSize> WindowSize::parse(std::string_view text) {
    // Splits at the first x, so "1280x720x2" leaves "720x2", which side() rejects.
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    WindowSize size{*w, *h};
    if (!size.usable()) return std::nullopt;
    return size;
}

WindowSize WindowSize::fittedInto(WindowSize bounds) const {
    if (width <= bounds.width && height <= bounds.height) return *this;
    // The tighter side sets the scale: 1280x720 into 1000x700 takes 0.78125 and gives 1000x562. A
    // side that would drop below MIN_SIDE is held there, at the cost of the shape.
    double scale = std::min(static_cast<double>(bounds.width) / width,
                            static_cast<double>(bounds.height) / height);
    return {std::max(MIN_SIDE, static_cast<int>(width * scale)),
            std::max(MIN_SIDE, static_cast<int>(height * scale))};
}

WindowSize WindowSize::choose(std::optional<WindowSize> asked, std::optional<WindowSize> remembered,
                              std::optional<WindowSize> screen) {
    if (asked) return *asked;
    if (screen && !screen->usable()) screen.reset(); // a display that reports nothing sensible
    if (remembered && remembered->usable())
        return screen ? remembered->fittedInto(*screen) : *remembered;
    if (!screen) return standard();
    // A 1200x800 screen gives bounds of 1080x720, so the window opens at 1080x607.
    return standard().fittedInto({static_cast<int>(screen->width * FREE_MARGIN),
                                  static_cast<int>(screen->height * FREE_MARGIN)});
}

std::optional<WindowSize> WindowSize::remembered(const engine::PrefsStore& prefs) {
    // The fallback of 0 is below MIN_SIDE, so usable() turns it into nullopt.
    WindowSize size{prefs.getInt(WIDTH_KEY, 0), prefs.getInt(HEIGHT_KEY, 0)};
    if (!size.usable()) return std::nullopt;
    return size;
}

void WindowSize::remember(engine::PrefsStore& prefs, WindowSize size) {
    if (!size.usable() || remembered(prefs) == size) return;
    prefs.setInt(WIDTH_KEY, size.width);
    prefs.setInt(HEIGHT_KEY, size.height);
}

} // namespace app
