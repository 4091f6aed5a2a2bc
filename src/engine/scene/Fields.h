// Fields: a component's content fields, declared once by name and type.
//
// Scene files set fields by these names, template copies copy them, and nothing else is
// copied: a copy's private state starts fresh. Enums are declared with their value names.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

struct AnimatorState;
class AudioClip;
class ContentEvent;
class Material;
class SceneObject;
class Sprite;

using FieldRef =
    std::variant<bool*, std::int32_t*, float*, std::string*, Vec2*, Vec3*, Quat*, Rgba*,
                 std::vector<std::int32_t>*, std::vector<float>*, std::vector<std::string>*,
                 std::vector<Vec3>*, SceneObject**, std::vector<SceneObject*>*, Material**,
                 AudioClip**, Sprite**, std::vector<Sprite*>*, std::vector<AudioClip*>*,
                 ContentEvent*, std::vector<AnimatorState>*, std::vector<Material*>*>;

struct Field {
    std::string_view name;
    FieldRef ref;
    // For enums: the names of the values 0, 1, 2...; content may give either.
    std::vector<std::string_view> enumNames;
};

// An operation content can bind to, such as a button's click handler.
struct Action {
    std::string_view name;
    std::function<void()> call;
};

class Fields {
public:
    template <class T> Fields& operator()(std::string_view name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            static_assert(sizeof(T) == sizeof(std::int32_t), "enum fields are 32-bit");
            fields_.push_back({name, reinterpret_cast<std::int32_t*>(&value), {}});
        } else {
            fields_.push_back({name, &value, {}});
        }
        return *this;
    }
    template <class E>
    Fields& enumeration(std::string_view name, E& value,
                        std::initializer_list<std::string_view> names) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(std::int32_t));
        fields_.push_back({name, reinterpret_cast<std::int32_t*>(&value), names});
        return *this;
    }
    // A 32-bit int field that holds enum values, for content to give by name or number.
    Fields& enumeration(std::string_view name, std::int32_t& value,
                        std::initializer_list<std::string_view> names) {
        fields_.push_back({name, &value, names});
        return *this;
    }
    // The same, with the value names from a table the game defines once.
    template <class T, std::size_t N>
    Fields& enumeration(std::string_view name, T& value,
                        const std::array<std::string_view, N>& names) {
        static_assert(sizeof(T) == sizeof(std::int32_t), "enum fields are 32-bit");
        fields_.push_back({name, reinterpret_cast<std::int32_t*>(&value),
                           std::vector<std::string_view>(names.begin(), names.end())});
        return *this;
    }
    Fields& action(std::string_view name, std::function<void()> call) {
        actions_.push_back({name, std::move(call)});
        return *this;
    }

    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<Action>& actions() const { return actions_; }
    const Field* find(std::string_view name) const;
    const Action* findAction(std::string_view name) const;

private:
    std::vector<Field> fields_;
    std::vector<Action> actions_;
};

// Copies every declared field of `from` into `to`, which must be of the same type.
void copyFields(Fields& to, const Fields& from);

} // namespace engine
