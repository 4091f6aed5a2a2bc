// ComponentTypes: the table of component types by name, so content and copies can make them.
//
// Types are facts of the program, not state, so the table is one per process. Each module
// registers its types from an explicit function that the app and tests call once.
#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class ComponentTypes {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentTypes& instance();

    template <class T> void add(std::string name) {
        addType(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
    }
    // A fresh component of the named type, or nullptr for a name nobody registered.
    std::unique_ptr<Component> create(std::string_view name) const;
    // A fresh component of the same type as `like`, or nullptr when the type is unregistered.
    std::unique_ptr<Component> createLike(const Component& like) const;
    // The registered name of a component's type, or "" when unregistered.
    std::string_view nameOf(const Component& component) const;
    bool has(std::string_view name) const;

private:
    void addType(std::string name, std::type_index type, Factory factory);
    struct Entry {
        std::string name;
        Factory factory;
    };
    std::unordered_map<std::string, std::type_index> byName_;
    std::unordered_map<std::type_index, Entry> byType_;
};

// Registers the engine's own component types (colliders, renderers, sources...). Idempotent.
void registerEngineComponents();

} // namespace engine
