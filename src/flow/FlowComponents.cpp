// The flow module's entries in the component type table.
#include "flow/FlowComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "flow/Configuration.h"
#include "flow/Init.h"
#include "flow/Intro.h"
#include "flow/MainController.h"
#include "flow/ScoreKeeper.h"
#include "flow/TitlePrompt.h"

namespace flow {

// Enters the flow behaviours in the shared type table under the names that scene files use, so
// changing one of these strings breaks the content that asks for it.
void registerComponents() {
    auto& types = engine::ComponentTypes::instance();
    types.add<MainController>("MainController");
    types.add<ScoreKeeper>("ScoreKeeper");
    types.add<Configuration>("Configuration");
    types.add<Init>("Init");
    types.add<Intro>("Intro");
    types.add<TitlePrompt>("TitlePrompt");
}

} // namespace flow
