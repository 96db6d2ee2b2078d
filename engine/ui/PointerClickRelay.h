// Runs an action when its node is clicked, after the node's other click handlers (put it after
// them): lets a screen react to a widget's own click, such as a dropdown that has just opened
// its list. Copies of the node keep the action; a handle it captured is remapped by the copy.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class PointerClickRelay : public ComponentOf<PointerClickRelay>, public IPointerClickHandler {
public:
    std::function<void()> action;

    void onPointerClick(PointerEventData&) override {
        if (action) action();
    }
};

}  // namespace engine::ui
