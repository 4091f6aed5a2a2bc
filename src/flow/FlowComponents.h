// Registers the game-flow behaviours by name, so scene files and copies can make them.
#pragma once

namespace flow {

// Idempotent; the app and tests call it once before loading content.
void registerComponents();

} // namespace flow
