// BESIDE: how work runs beside the main thread, given to std::async. A browser page has one
// thread, so there the same work runs on the main thread when its result is first needed.
#pragma once

#include <future>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch BESIDE = std::launch::deferred;
#else
inline constexpr std::launch BESIDE = std::launch::async;
#endif

} // namespace engine
