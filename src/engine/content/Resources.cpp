// The resource registry's look-ups.
#include "engine/content/Resources.h"

namespace engine {
namespace {

// Keeps an ordered map for each resource kind, which owns its objects, and hands out raw pointers
// that last until the entry is replaced or removed. Look-ups search with the string_view itself
// and give null for an absent path. Templates have a second map of build functions: templateObject
// consults the built trees first, then runs the function and keeps its tree, which is why
// templates_ changes inside a const method.
template <class Map> auto* lookUp(const Map& map, std::string_view path) {
    auto it = map.find(path);
    return it == map.end() ? nullptr : it->second.get();
}

} // namespace

Material* Resources::material(std::string_view path) const { return lookUp(materials_, path); }
Sprite* Resources::sprite(std::string_view path) const { return lookUp(sprites_, path); }
AudioClip* Resources::clip(std::string_view path) const { return lookUp(clips_, path); }
const MeshRecipe* Resources::mesh(std::string_view path) const { return lookUp(meshes_, path); }

SceneObject* Resources::templateObject(std::string_view path) const {
    if (SceneObject* t = lookUp(templates_, path)) return t;
    auto source = templateSources_.find(path);
    if (source == templateSources_.end()) return nullptr;
    // A null tree is not stored, so a later request for the path runs the build function again.
    auto built = source->second();
    if (!built) return nullptr;
    SceneObject* raw = built.get();
    templates_.emplace(std::string(path), std::move(built));
    return raw;
}

Material& Resources::addMaterial(std::string path, Material material) {
    // The name is filled in first, because the path is moved into the map key on the next line.
    // Registering a path again destroys the earlier object, so pointers to it dangle.
    if (material.name.empty()) material.name = path;
    auto& slot = materials_[std::move(path)];
    slot = std::make_unique<Material>(std::move(material));
    return *slot;
}

Sprite& Resources::addSprite(std::string path, Sprite sprite) {
    if (sprite.name.empty()) sprite.name = path;
    auto& slot = sprites_[std::move(path)];
    slot = std::make_unique<Sprite>(std::move(sprite));
    return *slot;
}

AudioClip& Resources::addClip(std::string path, AudioClip clip) {
    if (clip.name.empty()) clip.name = path;
    auto& slot = clips_[std::move(path)];
    slot = std::make_unique<AudioClip>(std::move(clip));
    return *slot;
}

MeshRecipe& Resources::addMesh(std::string path, MeshRecipe recipe) {
    auto& slot = meshes_[std::move(path)];
    slot = std::make_unique<MeshRecipe>(std::move(recipe));
    return *slot;
}

SceneObject& Resources::addTemplate(std::string path, std::unique_ptr<SceneObject> tree) {
    auto& slot = templates_[std::move(path)];
    slot = std::move(tree);
    return *slot;
}

// The function is only stored here; a tree already in templates_ for this path still wins.
void Resources::addTemplateSource(std::string path,
                                  std::function<std::unique_ptr<SceneObject>()> build) {
    templateSources_[std::move(path)] = std::move(build);
}

bool Resources::has(std::string_view path) const {
    return materials_.contains(path) || sprites_.contains(path) || clips_.contains(path) ||
           meshes_.contains(path) || templates_.contains(path) || templateSources_.contains(path);
}

void Resources::remove(std::string_view path) {
    auto erase = [&](auto& map) {
        if (auto it = map.find(path); it != map.end()) map.erase(it);
    };
    erase(materials_);
    erase(sprites_);
    erase(clips_);
    erase(meshes_);
    erase(templates_);
    erase(templateSources_);
}

} // namespace engine
