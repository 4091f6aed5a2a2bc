// ContentEvent: an event whose handlers content binds, such as a button's "onClick".
//
// A scene file binds operations that components declare with Fields::action; the loader
// resolves each binding to a callable, so invoking the event calls them in file order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class ContentEvent {
public:
    struct Binding {
        SceneObject* target = nullptr; // the object carrying the component
        std::string component;         // its type's registered name
        std::string action;            // the Fields::action name
        std::function<void()> call;
    };

    // Calls every binding in order. A binding that a handler adds runs from the next call on.
    void invoke() const;
    // For events that carry a value (a slider's, a toggle's 0 or 1): the bindings as above,
    // then the value handlers code added. Content's actions take no argument; they read the
    // control that raised the event.
    void invoke(float value) const;
    void addValueHandler(std::function<void(float)> handler) {
        valueHandlers_.push_back(std::move(handler));
    }
    void add(Binding binding) { bindings_.push_back(std::move(binding)); }
    // Code may add its own handlers next to the content's (they have no target).
    void add(std::function<void()> call) {
        bindings_.push_back({nullptr, {}, {}, std::move(call)});
    }
    void clear() {
        bindings_.clear();
        valueHandlers_.clear();
    }
    bool empty() const { return bindings_.empty() && valueHandlers_.empty(); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    std::vector<Binding>& bindings() { return bindings_; }

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void(float)>> valueHandlers_;
};

} // namespace engine
