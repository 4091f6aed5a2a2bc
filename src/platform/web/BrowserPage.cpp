// The page's side of the game, through library.js.
#include "platform/web/BrowserPage.h"

extern "C" int pebblix_coarse_pointer();
extern "C" void pebblix_show_state(const char* sentence, const char* json);

namespace platform::web {

bool BrowserPage::touchScreen() { return pebblix_coarse_pointer() != 0; }

void BrowserPage::showState(const std::string& sentence, const std::string& json) {
    pebblix_show_state(sentence.c_str(), json.c_str());
}

} // namespace platform::web
