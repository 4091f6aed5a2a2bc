// Registers the board's behaviours by name, so scene files and copies can make them.
#pragma once

namespace board {

// Idempotent; the app and tests call it once before loading content.
void registerComponents();

} // namespace board
