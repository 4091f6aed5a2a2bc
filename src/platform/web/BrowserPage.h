// BrowserPage: what the game asks of the page around it.
#pragma once

#include <string>

namespace platform::web {

class BrowserPage {
public:
    // Whether the page is on a touch screen (a phone or tablet), judged by its main pointer.
    static bool touchScreen();
    // Puts how the game stands into the page: `sentence` for people (a polite live region,
    // read out by screen readers), `json` for scripts (its data-state attribute).
    static void showState(const std::string& sentence, const std::string& json);
};

} // namespace platform::web
