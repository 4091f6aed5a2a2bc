// ContentEvent: calling bound handlers.
#include "engine/content/ContentEvent.h"

namespace engine {

void ContentEvent::invoke() const {
    // By count: a handler may add bindings (or a copy of this event may change).
    const size_t count = bindings_.size();
    for (size_t i = 0; i < count && i < bindings_.size(); ++i)
        if (bindings_[i].call) bindings_[i].call();
}

void ContentEvent::invoke(float value) const {
    invoke();
    const size_t count = valueHandlers_.size();
    for (size_t i = 0; i < count && i < valueHandlers_.size(); ++i)
        if (valueHandlers_[i]) valueHandlers_[i](value);
}

} // namespace engine
