// The window's size: asked for, remembered and fitted to the screen.
#include "app/WindowSize.h"

#include "engine/content/PrefsStore.h"

#include <gtest/gtest.h>

#include <optional>

namespace app {
namespace {

// The choice goes in order: the size asked for is taken as it is, then a valid remembered size,
// then the default 1280 x 720, with the last two made to fit the screen. On 1366 x 740 the default
// is held to nine tenths of the height, 666, and 16:9 makes the width 1184. A remembered size may
// fill the screen: on 1280 x 700 it becomes 1244 x 700, the width rounded down from 1244.4.
TEST(WindowSizeTest, ChoosesWhatWasAskedThenWhatWasUsedThenWhatFits) {
    using Size = std::optional<WindowSize>;
    const Size none;
    const struct {
        const char* what;
        Size asked, remembered, screen;
        WindowSize expected;
    } cases[] = {
        {"nothing known", none, none, none, {1280, 720}},
        {"a large screen", none, none, WindowSize{1920, 1080}, {1280, 720}},
        {"a small laptop leaves room around the window",
         none,
         none,
         WindowSize{1366, 740},
         {1184, 666}},
        {"a tall screen keeps the shape", none, none, WindowSize{800, 1280}, {720, 405}},
        {"the last size used", none, WindowSize{1000, 900}, WindowSize{1920, 1080}, {1000, 900}},
        {"the last size on a smaller screen now",
         none,
         WindowSize{1920, 1080},
         WindowSize{1280, 700},
         {1244, 700}},
        {"a damaged remembered size is passed over",
         none,
         WindowSize{0, -5},
         WindowSize{1920, 1080},
         {1280, 720}},
        {"a screen that reports nothing sensible", none, none, WindowSize{0, 0}, {1280, 720}},
        {"asked for wins, even beyond the screen",
         WindowSize{2560, 1440},
         WindowSize{1000, 900},
         WindowSize{1920, 1080},
         {2560, 1440}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowSize::choose(c.asked, c.remembered, c.screen), c.expected) << c.what;
}

// Both limits are inclusive: 200 and 16384 pass, while 199 and 16385 do not. The separator may be
// x or X, but signs, spaces and trailing text reject the whole string.
TEST(WindowSizeTest, ParsesOnlyWholeSidesWithinTheLimits) {
    EXPECT_EQ(WindowSize::parse("360x640"), (WindowSize{360, 640}));
    EXPECT_EQ(WindowSize::parse("200X16384"), (WindowSize{200, 16384}));
    for (const char* bad : {"", "x", "640", "640x", "x480", "640x480x2", "640 x480", "+640x480",
                            "199x480", "640x16385", "-640x480", "0x0", "99999999999x480"})
        EXPECT_FALSE(WindowSize::parse(bad)) << bad;
}

TEST(WindowSizeTest, IsRememberedWithTheSettings) {
    engine::PrefsStore prefs;
    EXPECT_FALSE(WindowSize::remembered(prefs));
    WindowSize::remember(prefs, {900, 600});
    EXPECT_EQ(WindowSize::remembered(prefs), (WindowSize{900, 600}));
    WindowSize::remember(prefs, {50, 600}); // a window squeezed to nothing is not kept
    EXPECT_EQ(WindowSize::remembered(prefs), (WindowSize{900, 600}));
    // 1 << 30 is far above the 16384 limit. The stored height is still 600, so one bad side is
    // enough to discard the pair.
    prefs.setInt("windowWidth", 1 << 30);
    EXPECT_FALSE(WindowSize::remembered(prefs)) << "a damaged value is not used";
}

} // namespace
} // namespace app
