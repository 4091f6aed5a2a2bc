// Settings loaded from and stored to the preferences store.
#include "flow/Configuration.h"

#include "engine/content/PrefsStore.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/ScoreKeeper.h"

#include <algorithm>
#include <cmath>

namespace flow {
namespace {

// A volume from the settings file, which a person may have edited: the sliders' range, and the
// default for what is no number at all.
// An out-of-range value is stored mended, so the file recovers instead of carrying it on.
float storedVolume(engine::PrefsStore& prefs, const std::string& key) {
    const float v = prefs.getFloat(key, 1);
    const float checked = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    if (prefs.hasKey(key) && checked != v) prefs.setFloat(key, checked);
    return checked;
}

} // namespace

void Configuration::start() {
    engine::PrefsStore& prefs = world().prefs();
    // The input behaviours read only the store, so the content's choice goes there first.
    prefs.setInt("showArrowsForPC", showArrowsForPC ? 1 : 0);
    musicVolume = storedVolume(prefs, "musicVolume");
    sfxVolume = storedVolume(prefs, "sfxVolume");
    colourblind = prefs.getInt("colourblind", 0) == 1;
    hideEnv = prefs.getInt("hideEnv", 0) == 1;
    if (!prefs.loadError().empty() && !prefs.isReadOnly()) {
        if (prefs.setAsideFile())
            tellPlayer("Your settings could not be read.\nThe damaged file was kept as:\n" +
                       prefs.setAsideFile()->string() +
                       "\nThe game starts with the usual settings.");
        else
            tellPlayer("Your settings could not be read, nor moved aside:\n" +
                       prefs.file().string() + "\nThey will not be saved over it.");
    }
}

void Configuration::update() {
    engine::PrefsStore& prefs = world().prefs();
    sinceSave_ += world().deltaTime();
    if (!prefs.isDirty() || sinceSave_ < SAVE_INTERVAL) return;
    sinceSave_ = 0;
    if (prefs.save()) {
        toldSaveError_.clear();
    } else if (prefs.saveError() != toldSaveError_) {
        toldSaveError_ = prefs.saveError();
        tellPlayer("Your settings could not be saved:\n" + prefs.saveError());
    }
}

void Configuration::tellPlayer(std::string text) {
    if (auto* scores = object().get<ScoreKeeper>()) scores->addNotice(std::move(text));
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
