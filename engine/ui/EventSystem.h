// Turns the frame's pointer events into UI events (Input stage): a press goes to the topmost hit
// graphic's nearest down handler; moving past a small threshold while pressed starts a drag on the
// nearest drag handler (a scroll view above a button takes the drag, and the button then does not
// click); a release over the same click handler that was pressed, without a drag, is a click.
// Also keeps the current selection (the focused input field) and feeds it the frame's typing, and
// the open dropdown list, which the back key closes before anything else sees the key.
//
// The mouse moving without a press hovers (the widget under it shows its hovered state, and a
// backend shows a hand over anything clickable). The keyboard moves the selection as a focus:
// Tab and Shift+Tab (and Down / Up) go through focusOrder(), Enter and Space activate the focused
// widget as a tap would; the focus shows as a ring from the first such key until the next press
// of a pointer. Keys used so are taken out of the frame.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Dropdown;
class InputField;
class UiSystem;

class EventSystem : public Service, public FrameSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    static EventSystem* find(Engine& engine) { return engine.findService<EventSystem>(); }

    // Input stage: every pointer event of the frame, then the selection's keyboard input.
    void runStage(FrameStage stage, Engine& engine) override;

    // Handles one pointer event now, as if it came from the backend (the driver's taps and drags).
    void processPointerEvent(const PointerEvent& event);

    // Screen pixels a pressed pointer must move before a drag starts.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The selected node (told onSelect / onDeselect through its handlers), or null.
    Node* selected() const { return selected_.get(); }
    void setSelected(Node* node);

    // The selection while the keyboard moved it (its ring shows), else null.
    Node* visibleFocus() const;
    bool focusVisible() const { return focusVisible_; }
    // Moves the focus `step` widgets on in focusOrder() (wrapping round; from nothing, forwards
    // starts at the first and backwards at the last), shows its ring and scrolls it into view.
    // False when the screen has nothing to focus.
    bool moveFocus(int step);
    // Puts the focus on `node` with its ring showing (an input field takes it for typing) and
    // scrolls it into view.
    void focus(Node& node);
    // Does to the focused widget what a tap does. False without a visible focus.
    bool activateFocus();
    // Does to `node` what a tap does (its click handlers; an input field takes the focus). False
    // when it is not active or takes no clicks.
    bool activate(Node& node);

    // A pointer is down that pressed `node` (and has not dragged away from it).
    bool isPressing(const Node& node) const;

    // What the hovered, pressed and focused looks depend on, as one value that changes with any
    // of them: the renderer draws again when it changed since its last list.
    std::uint64_t interactionSignature() const;

    // The node the mouse rests over that takes clicks, or null.
    Node* hovered() const { return hovered_.get(); }
    // The mouse rests over something that can be clicked now (a backend shows the hand).
    bool pointerOverClickable() const;

    // The input field that has the focus, or null (a backend shows its text input and IME then).
    InputField* focusedInputField() const;

    // The dropdown whose list is open (one at a time, as on a phone), or null.
    Dropdown* openDropdown() const;
    void setOpenDropdown(Dropdown* dropdown);

    // Screen pixels <-> canvas units of the first root canvas.
    float canvasScale() const;

private:
    struct PointerState {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressScreen;
        Vector2 lastCanvas;
        Vector2 pressCanvas;
        Handle<Node> hitNode;
        Handle<Node> pressNode;  // receives up (and click)
        Handle<Node> clickNode;
        Handle<Node> dragNode;
    };
    PointerState& state(int id);
    PointerEventData makeData(const PointerState& s, Vector2 screen, Vector2 canvas) const;
    void setHovered(Node* node);
    void setFocusVisible(bool visible);
    void processNavigationKeys(Input& input);

    Engine& engine_;
    std::vector<PointerState> pointers_;
    Handle<Node> selected_;
    Handle<Node> openDropdown_;
    Handle<Node> hovered_;
    bool focusVisible_ = false;
    float dragThreshold_ = 10;
};

}  // namespace engine::ui
