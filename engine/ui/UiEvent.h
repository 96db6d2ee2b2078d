// A list of actions a widget runs when something happens (a click, a new value). Actions run in
// the order they were added; an action added while the event runs waits for the next time.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Guarded.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Action = std::function<void(Args...)>;

    void addListener(Action action) { actions_.push_back(std::move(action)); }
    void removeAllListeners() { actions_.clear(); }
    std::size_t listenerCount() const { return actions_.size(); }

    void invoke(Args... args) const {
        // A copy: an action may add or remove listeners, or destroy the widget that owns this.
        // Each action is app code: a failing one is logged and the others still run.
        std::vector<Action> actions = actions_;
        for (const auto& a : actions)
            if (a) guarded("a UI listener", [&] { a(args...); });
    }

private:
    std::vector<Action> actions_;
};

}  // namespace engine::ui
