// The base of interactive widgets: the interactable switch (off: pointer events do nothing and
// the target graphic shows the disabled tint), the hovered and pressed states (drawn by the
// renderer as a state layer over the target, see UiStyle), and taking the event system's
// selection when pressed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// What a widget looks like at the moment; only Highlighted and Pressed add anything to the
// picture, so a screen nobody points at draws as it always did.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Interactable, enabled and on an active node.
    bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    // The mouse rests over it (set by the event system; touches never hover).
    bool isHovered() const { return hovered_; }
    void setHovered(bool value);
    SelectionState state() const;

    // The graphic whose colour shows the state (normally the node's own image).
    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* graphic);
    // Multiplied onto the target graphic's colour while not interactable.
    Color disabledTint() const { return disabledTint_; }
    void setDisabledTint(Color tint);

    // Makes this the event system's selection.
    void select();

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onSelect() override {}
    void onDeselect() override {}

protected:
    void awake() override;

private:
    void applyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    Handle<Graphic> target_;
    Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
    Color baseColor_{1, 1, 1, 1};
    bool tinted_ = false;
};

}  // namespace engine::ui
