// ObjectCopy: detached copies of object trees, for templates placed inside content files.
#pragma once

#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

// A detached copy of `source` and its subtree: names, tags, layers, activity, local placement,
// components of registered types with their content fields (private state fresh). References
// to objects inside the copied subtree (object fields, content-event targets) point to the
// copy's own objects; references outside it are kept.
std::unique_ptr<SceneObject> copyDetached(const SceneObject& source);

// The operation `action` that the component of registered type `component` on `target`
// declares with Fields::action, or an empty function when there is none.
std::function<void()> findContentAction(SceneObject& target, std::string_view component,
                                        std::string_view action);

} // namespace engine
