// Registers the input behaviours by name, so scene files and copies can make them.
#pragma once

namespace input {

// Idempotent; the app and tests call it once before loading content.
void registerComponents();

} // namespace input
