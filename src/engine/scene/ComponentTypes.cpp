// The process-wide table of component types.
#include "engine/scene/ComponentTypes.h"

namespace engine {

// Keeps two maps in step, one from name to type and one from type to name and factory, so a
// component can be made from a name or from an existing instance.
ComponentTypes& ComponentTypes::instance() {
    static ComponentTypes types;
    return types;
}

void ComponentTypes::addType(std::string name, std::type_index type, Factory factory) {
    // The name is copied here because the next line moves it into the entry.
    byName_.insert_or_assign(name, type);
    byType_.insert_or_assign(type, Entry{std::move(name), std::move(factory)});
}

std::unique_ptr<Component> ComponentTypes::create(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    // The at() finds its entry because addType fills both maps and nothing removes from them.
    return byType_.at(it->second).factory();
}

std::unique_ptr<Component> ComponentTypes::createLike(const Component& like) const {
    // typeid on a reference to a polymorphic class gives the object's real type, not Component.
    auto it = byType_.find(typeid(like));
    return it == byType_.end() ? nullptr : it->second.factory();
}

std::string_view ComponentTypes::nameOf(const Component& component) const {
    auto it = byType_.find(typeid(component));
    return it == byType_.end() ? std::string_view{} : std::string_view{it->second.name};
}

bool ComponentTypes::has(std::string_view name) const {
    return byName_.contains(std::string(name));
}

} // namespace engine
