// A button: runs its click actions when pressed and released on it without a drag in between,
// while interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    UiEvent<>& onClick() { return onClick_; }
    const UiEvent<>& onClick() const { return onClick_; }

    // Runs the click actions as a tap would (nothing when not interactable).
    void press();

    void onPointerClick(PointerEventData& data) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine::ui
