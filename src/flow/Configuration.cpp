// Settings loaded from and stored to the preferences store.
#include "flow/Configuration.h"

#include "engine/content/PrefsStore.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace flow {

void Configuration::start() {
    engine::PrefsStore& prefs = world().prefs();
    // The input behaviours read only the store, so the content's choice goes there first.
    prefs.setInt("showArrowsForPC", showArrowsForPC ? 1 : 0);
    musicVolume = prefs.getFloat("musicVolume", 1);
    sfxVolume = prefs.getFloat("sfxVolume", 1);
    colourblind = prefs.getInt("colourblind", 0) == 1;
    hideEnv = prefs.getInt("hideEnv", 0) == 1;
}

void Configuration::ChangeMusicVolume(float v) {
    musicVolume = v;
    world().prefs().setFloat("musicVolume", v);
}

void Configuration::ChangeSFXVolume(float v) {
    sfxVolume = v;
    world().prefs().setFloat("sfxVolume", v);
}

void Configuration::ChangeColourblind(int v) {
    colourblind = v == 1;
    world().prefs().setInt("colourblind", v);
}

void Configuration::ChangeHideEnv(int v) {
    hideEnv = v == 1;
    world().prefs().setInt("hideEnv", v);
}

void Configuration::declareFields(engine::Fields& f) {
    f("showArrowsForPC", showArrowsForPC)("musicVolume", musicVolume)("sfxVolume", sfxVolume)(
        "colourblind", colourblind)("hideEnv", hideEnv);
}

} // namespace flow
