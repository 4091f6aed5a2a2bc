// ObjectCopy: copying trees with their declared fields and re-pointing inner references.
#include "engine/content/ObjectCopy.h"

#include "engine/content/ContentEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Fields.h"

#include <cassert>
#include <unordered_map>

namespace engine {
namespace {

using CopyMap = std::unordered_map<const SceneObject*, SceneObject*>;

// Builds the copy depth first and notes each source object with its counterpart in `copies`.
// References copied along with the fields may still name objects of the source tree; repoint()
// corrects them afterwards.
std::unique_ptr<SceneObject> copyTree(const SceneObject& source, CopyMap& copies) {
    auto made = std::make_unique<SceneObject>(source.name());
    copies[&source] = made.get();
    made->setTag(source.tag());
    made->setLayer(source.layer());
    made->setActive(source.activeSelf());
    made->transform().setLocalPosition(source.transform().localPosition());
    made->transform().setLocalRotation(source.transform().localRotation());
    made->transform().setLocalScale(source.transform().localScale());
    for (auto& component : source.components()) {
        std::unique_ptr<Component> fresh = ComponentTypes::instance().createLike(*component);
        assert(fresh && "copying a component whose type was never registered");
        if (!fresh) continue;
        // Both components list their fields, and copyFields carries the values from one list to
        // the other. State that a component does not declare is therefore not copied.
        Fields to, from;
        fresh->declareFields(to);
        component->declareFields(from);
        copyFields(to, from);
        // The enabled flag is set separately from the declared fields, and only behaviours have
        // one here. The static cast relies on createLike making the same type as the original.
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get()))
            static_cast<Behaviour&>(*fresh).setEnabled(behaviour->enabled());
        made->attach(std::move(fresh));
    }
    for (auto& child : source.children()) made->addChild(copyTree(*child, copies));
    return made;
}

// Needs the finished map: an object may refer to one that is copied later, such as a sibling
// further down.
void repoint(SceneObject& root, const CopyMap& copies) {
    // Null and objects outside the copied tree are not in the map and come back unchanged.
    auto mapped = [&](SceneObject* o) {
        auto it = copies.find(o);
        return it == copies.end() ? o : it->second;
    };
    root.forEachInSubtree([&](SceneObject& o) {
        for (auto& component : o.components()) {
            Fields fields;
            component->declareFields(fields);
            for (auto& field : fields.fields()) {
                if (auto* one = std::get_if<SceneObject**>(&field.ref)) {
                    **one = mapped(**one);
                } else if (auto* many = std::get_if<std::vector<SceneObject*>*>(&field.ref)) {
                    for (SceneObject*& p : **many) p = mapped(p);
                } else if (auto* event = std::get_if<ContentEvent*>(&field.ref)) {
                    for (auto& binding : (*event)->bindings()) {
                        SceneObject* target = mapped(binding.target);
                        // An outside target keeps its call as it is. For an inside one the call is
                        // looked up again on the copy, so that it acts on the copy's component; it
                        // becomes empty if no component there declares the action.
                        if (target == binding.target) continue;
                        binding.target = target;
                        binding.call =
                            findContentAction(*target, binding.component, binding.action);
                    }
                }
            }
        }
    });
}

} // namespace

// Two passes share one map: the first creates every object, the second redirects references. If a
// lever refers to a door in the same tree, the copied lever ends up with the copied door.
std::unique_ptr<SceneObject> copyDetached(const SceneObject& source) {
    CopyMap copies;
    auto made = copyTree(source, copies);
    repoint(*made, copies);
    return made;
}

std::function<void()> findContentAction(SceneObject& target, std::string_view component,
                                        std::string_view action) {
    // A component of the right type that lacks the action does not end the search, so a second one
    // of that type may still supply it. The first match wins.
    for (auto& c : target.components()) {
        if (ComponentTypes::instance().nameOf(*c) != component) continue;
        Fields fields;
        c->declareFields(fields);
        if (const Action* found = fields.findAction(action)) return found->call;
    }
    return {};
}

} // namespace engine
