// The board module's entries in the component type table.
#include "board/BoardComponents.h"

#include "board/AirExplode.h"
#include "board/AirPulse.h"
#include "board/DiceCheck.h"
#include "board/RingExpand.h"
#include "board/RollCube.h"
#include "board/RotateTile.h"
#include "board/Tile.h"
#include "engine/scene/ComponentTypes.h"

namespace board {

// Adds the board's behaviours to the shared ComponentTypes table under the names scene content
// uses for them, so changing a string here cuts off content that still has the old one.
void registerComponents() {
    auto& types = engine::ComponentTypes::instance();
    types.add<RollCube>("RollCube");
    types.add<DiceCheck>("DiceCheck");
    types.add<Tile>("Tile");
    types.add<RotateTile>("RotateTile");
    types.add<AirPulse>("AirPulse");
    types.add<AirExplode>("AirExplode");
    types.add<RingExpand>("RingExpand");
}

} // namespace board
