// The scenery module's entries in the component type table.
#include "scenery/SceneryComponents.h"

#include "engine/scene/ComponentTypes.h"
#include "scenery/AutomaticRotate.h"
#include "scenery/EnvironmentFit.h"
#include "scenery/Fish.h"
#include "scenery/FloatingObject.h"
#include "scenery/GodRays.h"
#include "scenery/HumanoidController.h"
#include "scenery/JointSwing.h"
#include "scenery/PivotController.h"
#include "scenery/PivotUnwrap.h"
#include "scenery/PointerProbe.h"
#include "scenery/Rotator.h"
#include "scenery/TimeOfDay.h"

namespace scenery {

// Pairs each scenery behaviour class with a string name in the one table that instance() returns.
// Nothing here guards against a second call, so repeating it is harmless only while add accepts a
// name it already holds.
void registerComponents() {
    auto& types = engine::ComponentTypes::instance();
    // The string is what scene files know the type by: a class can be renamed freely, but a
    // changed string no longer matches content saved with the old one.
    types.add<GodRays>("GodRays");
    types.add<Fish>("Fish");
    types.add<FloatingObject>("FloatingObject");
    types.add<AutomaticRotate>("AutomaticRotate");
    types.add<Rotator>("Rotator");
    types.add<HumanoidController>("HumanoidController");
    types.add<JointSwing>("JointSwing");
    types.add<PivotUnwrap>("PivotUnwrap");
    types.add<PivotController>("PivotController");
    types.add<PointerProbe>("PointerProbe");
    types.add<EnvironmentFit>("EnvironmentFit");
    types.add<TimeOfDay>("TimeOfDay");
}

} // namespace scenery
