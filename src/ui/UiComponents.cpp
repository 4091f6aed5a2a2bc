// The interface module's entries in the component type table.
#include "ui/UiComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "ui/AdjustCam.h"
#include "ui/AdjustUI.h"
#include "ui/AnimatorPanel.h"
#include "ui/ArrowButton.h"
#include "ui/CoolGaussianBlur.h"
#include "ui/DeviceText.h"
#include "ui/FitWidth.h"
#include "ui/IntroCue.h"
#include "ui/LerpIntoPlace.h"
#include "ui/LevelChoice.h"
#include "ui/LevelPad.h"
#include "ui/LevelPadCursor.h"
#include "ui/LevelSelect.h"
#include "ui/LevelSelectDemo.h"
#include "ui/LevelSelectUI.h"
#include "ui/NoticeDialog.h"
#include "ui/PageJump.h"
#include "ui/QuitButton.h"
#include "ui/SceneButton.h"
#include "ui/Scroller.h"
#include "ui/TutorialHelper.h"
#include "ui/TutorialStage.h"
#include "ui/UIController.h"
#include "ui/WorldTitle.h"

namespace ui {

// Binds each interface behaviour class to the name that content uses for it, in the one type table
// that the whole program shares. A name is a plain string here, so renaming a class leaves its
// name as it was, and changing a string cuts off content that still uses the old one. A new
// behaviour needs both its header and its own entry below. The function keeps no flag for an
// earlier run, so a repeated call goes through the same entries again and relies on the table to
// accept them.
void registerComponents() {
    auto& types = engine::ComponentTypes::instance();
    types.add<UIController>("UIController");
    types.add<TutorialHelper>("TutorialHelper");
    types.add<TutorialStage>("TutorialStage");
    types.add<LerpIntoPlace>("LerpIntoPlace");
    types.add<AnimatorPanel>("AnimatorPanel");
    types.add<LevelSelect>("LevelSelect");
    types.add<LevelPad>("LevelPad");
    types.add<LevelSelectUI>("LevelSelectUI");
    types.add<LevelSelectDemo>("LevelSelectDemo");
    types.add<LevelChoice>("LevelChoice");
    types.add<Scroller>("Scroller");
    types.add<LevelPadCursor>("LevelPadCursor");
    types.add<FitWidth>("FitWidth");
    types.add<WorldTitle>("WorldTitle");
    types.add<SceneButton>("SceneButton");
    types.add<QuitButton>("QuitButton");
    types.add<AdjustUI>("AdjustUI");
    types.add<DeviceText>("DeviceText");
    types.add<IntroCue>("IntroCue");
    types.add<ArrowButton>("ArrowButton");
    types.add<AdjustCam>("AdjustCam");
    types.add<CoolGaussianBlur>("CoolGaussianBlur");
    types.add<PageJump>("PageJump");
    types.add<NoticeDialog>("NoticeDialog");
}

} // namespace ui
