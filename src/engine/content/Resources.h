// Resources: one registry that resolves resource paths to materials, sprites, clips and templates.
//
// Paths look like "Prefabs/Rotate", "Default/Materials/bg", "Levels/Level001", "_icons/7".
// A path that holds nothing of the asked kind gives nullptr; content faults are caught at load.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRecipe.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    Material* material(std::string_view path) const;
    Sprite* sprite(std::string_view path) const;
    AudioClip* clip(std::string_view path) const;
    // A mesh joined from shapes; the renderer builds it the first time a renderer names it.
    const MeshRecipe* mesh(std::string_view path) const;
    // A detached template tree; World::instantiate makes live copies of it.
    SceneObject* templateObject(std::string_view path) const;

    Material& addMaterial(std::string path, Material material);
    Sprite& addSprite(std::string path, Sprite sprite);
    AudioClip& addClip(std::string path, AudioClip clip);
    MeshRecipe& addMesh(std::string path, MeshRecipe recipe);
    SceneObject& addTemplate(std::string path, std::unique_ptr<SceneObject> tree);
    // Templates may also be built on first use (levels are large and loaded lazily).
    void addTemplateSource(std::string path, std::function<std::unique_ptr<SceneObject>()> build);
    // Whether anything of any kind is registered at this path.
    bool has(std::string_view path) const;
    // Forgets whatever is registered at this path (loaders undo a failed manifest with it);
    // pointers to what was there dangle, so nothing may hold them yet.
    void remove(std::string_view path);

    template <class Visit> void forEachMaterial(Visit visit) const {
        for (auto& [path, m] : materials_) visit(path, *m);
    }
    template <class Visit> void forEachTemplatePath(Visit visit) const {
        for (auto& [path, t] : templates_) visit(path);
        for (auto& [path, s] : templateSources_)
            if (!templates_.contains(path)) visit(path);
    }

private:
    std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::map<std::string, std::unique_ptr<MeshRecipe>, std::less<>> meshes_;
    mutable std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates_;
    std::map<std::string, std::function<std::unique_ptr<SceneObject>()>, std::less<>>
        templateSources_;
};

} // namespace engine
