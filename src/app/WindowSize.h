// WindowSize: the size the game's window opens at, in points — asked for, remembered or fitted.
#pragma once

#include <optional>
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace app {

struct WindowSize {
    int width = 0, height = 0;

    // Sides outside these are no window a player can use (or a damaged setting).
    static constexpr int MIN_SIDE = 200, MAX_SIDE = 16384;
    static constexpr WindowSize standard() { return {1280, 720}; }

    bool operator==(const WindowSize&) const = default;
    bool usable() const;

    // "1280x720" (or "1280X720"); nullopt unless both sides are whole numbers within the limits.
    static std::optional<WindowSize> parse(std::string_view text);

    // The size to open at: the one asked for on the command line as it stands; else the last
    // one used, shrunk to fit the screen's usable area when it no longer does; else the
    // standard size, shrunk to leave a margin of the screen free around it.
    static WindowSize choose(std::optional<WindowSize> asked, std::optional<WindowSize> remembered,
                             std::optional<WindowSize> screen);

    // The last size the player gave the window, kept with the settings.
    static std::optional<WindowSize> remembered(const engine::PrefsStore& prefs);
    static void remember(engine::PrefsStore& prefs, WindowSize size);

    // This size made smaller, keeping its shape, until it fits inside `bounds`.
    WindowSize fittedInto(WindowSize bounds) const;
};

} // namespace app
