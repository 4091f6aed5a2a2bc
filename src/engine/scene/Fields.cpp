// Look-up and copying of declared content fields.
#include "engine/scene/Fields.h"

#include "engine/anim/AnimatorState.h"
#include "engine/content/ContentEvent.h"

#include <cassert>

namespace engine {

// Searches declared fields and actions in order, so the first of two equal names wins, and copies
// values between two declarations. Results point into the vectors and last only until another
// entry is declared.
const Field* Fields::find(std::string_view name) const {
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const Action* Fields::findAction(std::string_view name) const {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

void copyFields(Fields& to, const Fields& from) {
    assert(to.fields().size() == from.fields().size() && "copying fields between unlike types");
    // Fields pair up by position, not by name, so both sides must declare them in the same order.
    for (size_t i = 0; i < to.fields().size() && i < from.fields().size(); ++i) {
        std::visit(
            [&](auto* target) {
                using Ptr = decltype(target);
                // A pair whose types differ is skipped. For a SceneObject* field the pointer is
                // copied, so both components refer to the same object.
                if (auto* source = std::get_if<Ptr>(&from.fields()[i].ref)) *target = **source;
            },
            to.fields()[i].ref);
    }
}

} // namespace engine
