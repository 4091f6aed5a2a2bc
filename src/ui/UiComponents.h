// Registers the interface behaviours by name, so scene files and copies can make them.
#pragma once

namespace ui {

// Idempotent; the app and tests call it once before loading content.
void registerComponents();

} // namespace ui
