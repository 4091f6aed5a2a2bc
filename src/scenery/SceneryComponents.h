// Registers the scenery behaviours by name, so scene files and copies can make them.
#pragma once

namespace scenery {

// Idempotent; the app and tests call it once before loading content.
void registerComponents();

} // namespace scenery
