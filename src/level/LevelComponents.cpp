// The level module's entries in the component type table.
#include "level/LevelComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "level/BoardCamera.h"
#include "level/LevelController.h"
#include "level/LevelHint.h"

namespace level {

void registerComponents() {
    engine::ComponentTypes::instance().add<LevelController>("LevelController");
    engine::ComponentTypes::instance().add<BoardCamera>("BoardCamera");
    engine::ComponentTypes::instance().add<LevelHint>("LevelHint");
}

} // namespace level
