// SceneFile: building detached object trees from JSON, with deferred reference resolution.
#include "engine/content/SceneFile.h"

#include "engine/anim/AnimatorState.h"
#include "engine/content/AtomicFile.h"
#include "engine/content/ContentChecker.h"
#include "engine/content/ContentEvent.h"
#include "engine/content/FieldValues.h"
#include "engine/content/ObjectCopy.h"
#include "engine/content/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <initializer_list>

namespace engine {
namespace {

// Turns parsed JSON into detached object trees in two passes, with parse and load functions in
// front that feed it text or a file. The first pass builds each tree depth first, copies
// templates, writes component fields directly and looks resources up at once. References to
// objects and event targets may name something built later, so they are queued as pointers into
// the JSON and the components, then resolved against the finished roots. The JSON must therefore
// outlive the build. The first fault ends the work, and the result then carries the error and no
// roots.
class SceneBuilder : public ContentChecker {
public:
    SceneBuilder(std::string_view source, const Resources& resources)
        : ContentChecker(source), resources_(resources) {}

    // A builder serves one build: the roots are moved out at the end, but the pending lists are
    // not cleared.
    SceneFileResult build(std::span<const JsonValue> objects) {
        SceneFileResult result;
        for (auto& description : objects) {
            std::unique_ptr<SceneObject> root;
            if (!buildObject(description, root)) return failed();
            roots_.push_back(std::move(root));
        }
        if (!resolveObjects() || !resolveEvents()) return failed();
        result.roots = std::move(roots_);
        return result;
    }

    // Leaves the result's roots empty; trees built so far stay in roots_ and are destroyed with
    // the builder. parseSceneFile also uses it after reporting a fault of its own.
    SceneFileResult failed() const {
        SceneFileResult result;
        result.error = error();
        return result;
    }

private:
    // Starts from a template copy or a blank object, then applies the keys that are present, so an
    // absent key keeps the template's or the default value. On failure `out` may hold a half-built
    // tree, which the caller drops.
    bool buildObject(const JsonValue& v, std::unique_ptr<SceneObject>& out) {
        if (!v.isObject())
            return fail(v, "expected an object description {\"name\": ...}, " + describeFound(v));
        if (!checkKeys(v,
                       {"name", "tag", "layer", "active", "position", "rotation", "scale",
                        "template", "components", "children"},
                       "an object"))
            return false;
        bool fromTemplate = false;
        if (const JsonValue* path = v.member("template")) {
            std::string name;
            if (!check(*path, readString(*path, name))) return false;
            const SceneObject* source = resources_.templateObject(name);
            if (!source)
                return fail(*path,
                            "expected the path of a registered template, found \"" + name + "\"");
            out = copyDetached(*source);
            fromTemplate = true;
        } else {
            out = std::make_unique<SceneObject>();
        }
        SceneObject& o = *out;
        std::string text;
        std::int32_t number = 0;
        bool flag = false;
        Vec3 vector;
        Quat rotation;
        if (auto* m = v.member("name")) {
            if (!check(*m, readString(*m, text))) return false;
            o.setName(text);
        }
        if (auto* m = v.member("tag")) {
            if (!check(*m, readString(*m, text))) return false;
            o.setTag(text);
        }
        if (auto* m = v.member("layer")) {
            if (!check(*m, readInt(*m, number))) return false;
            o.setLayer(number);
        }
        if (auto* m = v.member("active")) {
            if (!check(*m, readBool(*m, flag))) return false;
            o.setActive(flag);
        }
        if (auto* m = v.member("position")) {
            if (!check(*m, readVec3(*m, vector))) return false;
            o.transform().setLocalPosition(vector);
        }
        if (auto* m = v.member("rotation")) {
            if (!check(*m, readRotation(*m, rotation))) return false;
            o.transform().setLocalRotation(rotation);
        }
        if (auto* m = v.member("scale")) {
            if (!check(*m, readVec3(*m, vector))) return false;
            o.transform().setLocalScale(vector);
        }
        if (auto* m = v.member("components")) {
            if (!m->isArray())
                return fail(*m, "expected an array of components, " + describeFound(*m));
            for (auto& c : m->items)
                if (!buildComponent(c, o, fromTemplate)) return false;
        }
        // Listed children are added to the template's own, with no matching by name here. A
        // template with a child "Icon" and an entry named "Icon" gives two children, not one
        // edited child.
        if (auto* m = v.member("children")) {
            if (!m->isArray())
                return fail(*m, "expected an array of child objects, " + describeFound(*m));
            for (auto& c : m->items) {
                std::unique_ptr<SceneObject> child;
                if (!buildObject(c, child)) return false;
                o.addChild(std::move(child));
            }
        }
        return true;
    }

    bool buildComponent(const JsonValue& v, SceneObject& o, bool fromTemplate) {
        if (!v.isObject())
            return fail(v, "expected a component {\"type\": ...}, " + describeFound(v));
        const JsonValue* typeValue = v.member("type");
        if (!typeValue) return fail(v, "expected a component with a \"type\"");
        std::string type;
        if (!check(*typeValue, readString(*typeValue, type))) return false;
        auto& types = ComponentTypes::instance();
        if (!types.has(type))
            return fail(*typeValue, "expected a registered component type, found \"" + type + "\"");
        Component* component = nullptr;
        // In a template copy an entry edits the first component of its type instead of adding
        // another. Two entries of one type thus reach the same component here, while in an object
        // without a template they create two.
        if (fromTemplate)
            for (auto& existing : o.components())
                if (types.nameOf(*existing) == type) {
                    component = existing.get();
                    break;
                }
        if (!component) {
            auto made = types.create(type);
            component = made.get();
            o.attach(std::move(made));
        }
        Fields fields;
        component->declareFields(fields);
        for (auto& [key, value] : v.members) {
            if (key == "type") continue;
            // Declared fields are tried first, so a component that declares its own "enabled"
            // field gets that one and not the Behaviour switch.
            if (const Field* field = fields.find(key)) {
                if (!setField(*field, value)) return false;
            } else if (auto* behaviour = dynamic_cast<Behaviour*>(component);
                       behaviour && key == "enabled") {
                bool enabled = true;
                if (!check(value, readBool(value, enabled))) return false;
                behaviour->setEnabled(enabled);
            } else {
                std::vector<std::string_view> names;
                for (auto& f : fields.fields()) names.push_back(f.name);
                return fail(value,
                            "expected a field of " + type + " (" +
                                (names.empty() ? std::string("it has none") : joinNames(names)) +
                                "), found \"" + key + "\"");
            }
        }
        return true;
    }

    // Returns an empty string on success, else the message. JSON null is a valid value and clears
    // the pointer, which lets a scene drop a resource its template had set. The look-up happens
    // now and not in the second pass, so the resource must already be registered.
    template <class T, class LookUp>
    std::string readResource(const JsonValue& v, T*& out, LookUp lookUp, std::string_view kind) {
        if (v.isNull()) {
            out = nullptr;
            return {};
        }
        if (!v.isString())
            return "expected the path of a " + std::string(kind) + " or null, " + describeFound(v);
        out = lookUp(v.string);
        if (!out)
            return "expected the path of a registered " + std::string(kind) + ", found \"" +
                   v.string + "\"";
        return {};
    }

    // Picks the reader from the pointer type held in the field's variant. Most branches leave
    // their message in `error`, and one check at the end reports it at the position in `at`.
    bool setField(const Field& field, const JsonValue& v) {
        const JsonValue* at = &v;
        std::string error;
        bool deferred = true; // content events report their own faults
        auto material = [&](const std::string& p) { return resources_.material(p); };
        auto clip = [&](const std::string& p) { return resources_.clip(p); };
        auto sprite = [&](const std::string& p) { return resources_.sprite(p); };
        std::visit(
            [&](auto* target) {
                using T = std::remove_pointer_t<decltype(target)>;
                // A type added to the field variant without a branch here stops compilation at the
                // static_assert: its condition depends on T, so it counts only when no earlier
                // branch matches. Integers, alone or in lists, also pass the field's enumNames to
                // readInt.
                if constexpr (std::is_same_v<T, bool>)
                    error = readBool(v, *target);
                else if constexpr (std::is_same_v<T, std::int32_t>)
                    error = readInt(v, *target, field.enumNames);
                else if constexpr (std::is_same_v<T, float>)
                    error = readFloat(v, *target);
                else if constexpr (std::is_same_v<T, std::string>)
                    error = readString(v, *target);
                else if constexpr (std::is_same_v<T, Vec2>)
                    error = readVec2(v, *target);
                else if constexpr (std::is_same_v<T, Vec3>)
                    error = readVec3(v, *target);
                else if constexpr (std::is_same_v<T, Quat>)
                    error = readRotation(v, *target);
                else if constexpr (std::is_same_v<T, Rgba>)
                    error = readColour(v, *target);
                else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
                    error = readList(
                        v, *target,
                        [&](auto& i, auto& o) { return readInt(i, o, field.enumNames); }, &at);
                else if constexpr (std::is_same_v<T, std::vector<float>>)
                    error = readList(
                        v, *target, [](auto& i, auto& o) { return readFloat(i, o); }, &at);
                else if constexpr (std::is_same_v<T, std::vector<std::string>>)
                    error = readList(
                        v, *target, [](auto& i, auto& o) { return readString(i, o); }, &at);
                else if constexpr (std::is_same_v<T, std::vector<Vec3>>)
                    error = readList(
                        v, *target, [](auto& i, auto& o) { return readVec3(i, o); }, &at);
                else if constexpr (std::is_same_v<T, Material*>)
                    error = readResource(v, *target, material, "material");
                else if constexpr (std::is_same_v<T, AudioClip*>)
                    error = readResource(v, *target, clip, "sound clip");
                else if constexpr (std::is_same_v<T, Sprite*>)
                    error = readResource(v, *target, sprite, "sprite");
                else if constexpr (std::is_same_v<T, std::vector<Sprite*>>)
                    error = readList(
                        v, *target,
                        [&](auto& i, auto& o) { return readResource(i, o, sprite, "sprite"); },
                        &at);
                else if constexpr (std::is_same_v<T, std::vector<Material*>>)
                    error = readList(
                        v, *target,
                        [&](auto& i, auto& o) { return readResource(i, o, material, "material"); },
                        &at);
                else if constexpr (std::is_same_v<T, std::vector<AudioClip*>>)
                    error = readList(
                        v, *target,
                        [&](auto& i, auto& o) { return readResource(i, o, clip, "sound clip"); },
                        &at);
                else if constexpr (std::is_same_v<T, SceneObject*>)
                    error = deferObject(v, *target);
                else if constexpr (std::is_same_v<T, std::vector<SceneObject*>>) {
                    if (!v.isArray()) {
                        error = "expected an array of object paths, " + describeFound(v);
                        return;
                    }
                    // The list gets its full size before any element's address is queued. Growing
                    // it one by one could move the storage and leave earlier pending slots
                    // dangling.
                    target->assign(v.items.size(), nullptr);
                    // Stops at the first bad element, with `at` left on it. For ["A", 5, "B"] the
                    // first is queued, the 5 sets the error, and "B" is not looked at.
                    for (size_t i = 0; i < v.items.size() && error.empty(); ++i) {
                        error = deferObject(v.items[i], (*target)[i]);
                        at = &v.items[i];
                    }
                } else if constexpr (std::is_same_v<T, ContentEvent>)
                    deferred = deferEvent(v, *target);
                else if constexpr (std::is_same_v<T, std::vector<AnimatorState>>)
                    error = readAnimatorStates(v, *target, &at);
                else
                    static_assert(sizeof(T) == 0, "a field type the scene file cannot set");
            },
            field.ref);
        // A failed event has already reported its fault, so the short circuit skips check. In the
        // other branches `deferred` stays true and `error` decides.
        return deferred && check(*at, error);
    }

    // --- references, resolved once every tree is built ---------------------------------------
    std::string deferObject(const JsonValue& v, SceneObject*& slot) {
        // Clearing comes first, so JSON null removes a reference the slot already had, and a
        // queued slot holds null until resolveObjects fills it.
        slot = nullptr;
        if (v.isNull()) return {};
        if (!v.isString())
            return "expected an object path like \"Canvas/Panel/Button\" or null, " +
                   describeFound(v);
        pendingObjects_.push_back({&v, &slot});
        return {};
    }

    // Replaces whatever bindings the event had, then queues one entry per new binding. It reports
    // a fault itself and returns false, unlike the readers that return a message.
    bool deferEvent(const JsonValue& v, ContentEvent& event) {
        event.clear();
        // One binding may stand without the array brackets; it is viewed as a span of length one.
        // An empty array is accepted and leaves the event without bindings.
        std::span<const JsonValue> bindings =
            v.isArray() ? std::span<const JsonValue>(v.items) : std::span<const JsonValue>(&v, 1);
        for (auto& b : bindings) {
            if (!checkKeys(b, {"target", "component", "action"}, "a binding")) return false;
            const JsonValue* target = b.member("target");
            const JsonValue* component = b.member("component");
            const JsonValue* action = b.member("action");
            if (!target || !component || !action)
                return fail(b, "expected a binding {\"target\": path, \"component\": type, "
                               "\"action\": name}");
            for (const JsonValue* part : {target, component, action})
                if (!part->isString())
                    return fail(*part, "expected a string, " + describeFound(*part));
            event.add(ContentEvent::Binding{nullptr, component->string, action->string, {}});
            // An index is kept instead of the binding's address, because later adds may move the
            // bindings. The third binding is queued with 3 - 1 = 2.
            pendingEvents_.push_back(
                {&event, event.bindings().size() - 1, target, component, action});
        }
        return true;
    }

    // The first name is sought among the roots, each later one through findChild of the object
    // found so far. "Canvas/Panel" has 12 characters: the slash at 6 ends "Canvas", start becomes
    // 7, no slash follows, so end is 12 and gives "Panel"; start becomes 13 and the loop ends.
    // Among roots of equal name the first wins, and the search does not go back to try another.
    SceneObject* findPath(const std::string& path) const {
        SceneObject* found = nullptr;
        size_t start = 0;
        // `<=` lets a path that ends in a slash reach one more, empty name and fail. With `<`,
        // "Canvas/" would resolve to Canvas.
        while (start <= path.size()) {
            size_t end = std::min(path.find('/', start), path.size());
            std::string_view name(path.data() + start, end - start);
            if (name.empty()) return nullptr;
            if (!found) {
                for (auto& root : roots_)
                    if (root->name() == name) {
                        found = root.get();
                        break;
                    }
            } else {
                found = found->findChild(name);
            }
            if (!found) return nullptr;
            start = end + 1;
        }
        return found;
    }

    bool resolveObjects() {
        for (auto& pending : pendingObjects_) {
            *pending.slot = findPath(pending.path->string);
            if (!*pending.slot)
                return fail(*pending.path, "expected the path of an object in this file, found \"" +
                                               pending.path->string + "\"");
        }
        return true;
    }

    // Checks target, component and action in that order, so the message points at the first part
    // that does not hold. A binding is filled only when all three do.
    bool resolveEvents() {
        for (auto& pending : pendingEvents_) {
            SceneObject* target = findPath(pending.target->string);
            if (!target)
                return fail(*pending.target,
                            "expected the path of an object in this file, found \"" +
                                pending.target->string + "\"");
            const std::string& component = pending.component->string;
            // Tested separately from the action, so that a component the target lacks gets its own
            // message instead of being reported as an unknown action.
            bool carries =
                std::any_of(target->components().begin(), target->components().end(), [&](auto& c) {
                    return ComponentTypes::instance().nameOf(*c) == component;
                });
            if (!carries)
                return fail(*pending.component, "expected a component that \"" +
                                                    pending.target->string +
                                                    "\" carries, found \"" + component + "\"");
            auto call = findContentAction(*target, component, pending.action->string);
            if (!call)
                return fail(*pending.action, "expected an action of " + component + ", found \"" +
                                                 pending.action->string + "\"");
            auto& binding = pending.event->bindings()[pending.index];
            binding.target = target;
            binding.call = std::move(call);
        }
        return true;
    }

    // Owns nothing: `path` points into the caller's JSON, and `slot` at the object pointer to
    // fill, in a single field or a list.
    struct PendingObject {
        const JsonValue* path;
        SceneObject** slot;
    };
    // `index` is the binding's place within the event. The three JSON values are known to be
    // strings, because deferEvent checks this before queueing; resolveEvents reads them without
    // testing again.
    struct PendingEvent {
        ContentEvent* event;
        size_t index;
        const JsonValue *target, *component, *action;
    };

    const Resources& resources_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<PendingObject> pendingObjects_;
    std::vector<PendingEvent> pendingEvents_;
};

} // namespace

// The builder lives for this one call, so `objects` need only last until it returns. Object paths
// resolve within this set of objects alone.
SceneFileResult buildSceneObjects(std::span<const JsonValue> objects, std::string_view sourceName,
                                  const Resources& resources) {
    return SceneBuilder(sourceName, resources).build(objects);
}

// The parsed document stays alive in this function until build returns, as the queued references
// point into it.
SceneFileResult parseSceneFile(std::string_view text, std::string_view sourceName,
                               const Resources& resources) {
    SceneFileResult result;
    JsonError jsonError;
    auto document = parseJson(text, &jsonError);
    if (!document) {
        result.error = ContentError{std::string(sourceName), jsonError.line, jsonError.column,
                                    jsonError.message};
        return result;
    }
    SceneBuilder builder(sourceName, resources);
    const JsonValue* objects = document->member("objects");
    if (!document->isObject()) {
        builder.fail(*document,
                     "expected a scene {\"objects\": [...]}, " + describeFound(*document));
        return builder.failed();
    }
    // Stray keys are rejected before "objects" is required. A file with {"object": []} is
    // therefore told which key was found, not merely that "objects" is missing.
    for (auto& [key, value] : document->members)
        if (key != "objects") {
            builder.fail(value,
                         "expected only the key \"objects\" at the top, found \"" + key + "\"");
            return builder.failed();
        }
    // A missing array is reported at the document, a value of the wrong type at that value. An
    // empty array passes and gives a result with no roots and no error.
    if (!objects || !objects->isArray()) {
        builder.fail(objects ? *objects : *document, "expected \"objects\": an array of objects");
        return builder.failed();
    }
    return builder.build(objects->items);
}

SceneFileResult loadSceneFile(const std::filesystem::path& file, const Resources& resources) {
    std::string why;
    auto text = readWholeFile(file, &why);
    if (!text) {
        SceneFileResult result;
        // A file that cannot be read has no position to point at, so line and column are 0 and
        // `why` is the message.
        result.error = ContentError{file.string(), 0, 0, why};
        return result;
    }
    return parseSceneFile(*text, file.string(), resources);
}

} // namespace engine
