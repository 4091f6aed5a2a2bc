// Registers the level's behaviours by name, so scene files and copies can make them.
#pragma once

namespace level {

// Idempotent; the app and tests call it once before loading content.
void registerComponents();

} // namespace level
