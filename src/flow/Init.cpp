// Leaves the bootstrap scene for the title once the persistent objects exist.
#include "flow/Init.h"

#include "engine/scene/World.h"

namespace flow {

void Init::start() { world().loadScene("Title"); }

} // namespace flow
