// The input module's entries in the component type table.
#include "input/InputComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "input/ButtonControls.h"
#include "input/SwipeController.h"
#include "input/UIMovement.h"

namespace input {

void registerComponents() {
    auto& types = engine::ComponentTypes::instance();
    types.add<ButtonControls>("ButtonControls");
    types.add<SwipeController>("SwipeController");
    types.add<UIMovement>("UIMovement");
}

} // namespace input
