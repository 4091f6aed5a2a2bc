// SceneFile: JSON content files that build detached scene object trees.
//
// A file is {"objects": [object...]}; an object is
//   {"name": "Canvas", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "template": "Prefabs/Rotate",      // start from a copy of a registered template
//    "components": [{"type": "RollCube", "Speed": 2, "diceType": "Ice"}, ...],
//    "children": [object...]}
// every key optional. Fields are set by their declared names; object references are paths
// of names from the file's top ("Canvas/Panel/Button"), resolved once the tree is built;
// resources are resource paths; content events bind {"target", "component", "action"}.
// In a template copy, a component whose type the copy already has sets that component's
// fields instead of adding another. Any fault fails the whole load: no partial scene.
#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/Json.h"
#include "engine/scene/SceneObject.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

struct SceneFileResult {
    std::vector<std::unique_ptr<SceneObject>> roots; // detached; World::adopt takes them
    std::optional<ContentError> error;
    bool ok() const { return !error; }
};

// Reads and builds the file; error messages name `file` as given.
SceneFileResult loadSceneFile(const std::filesystem::path& file, const Resources& resources);
// Builds from text; `sourceName` is the path that messages name.
SceneFileResult parseSceneFile(std::string_view text, std::string_view sourceName,
                               const Resources& resources);
// Builds trees from object descriptions already read (a manifest's templates use this);
// references resolve among these trees only.
SceneFileResult buildSceneObjects(std::span<const JsonValue> objects, std::string_view sourceName,
                                  const Resources& resources);

} // namespace engine
