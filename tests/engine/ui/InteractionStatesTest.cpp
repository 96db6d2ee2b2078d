// What a widget shows as it is hovered, pressed and focused: a state layer in the shape of its
// face, a sunk picture face, the focus ring after a key, and the keyboard's reading order that
// stays inside a dialog's backdrop.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::test {
namespace {

// Feeds pointer events and keys to a screen and checks widget states, focus and the commands drawn
// for them. Points are given in canvas units, scaled by the canvas scale and handed straight to
// the EventSystem, while keys are injected into the engine's input and need a frame to be handled.
// draw() then renders at once, and the tests find layers and rings by the colours of the style.
class InteractionStatesTest : public UiFixture {
protected:
    // A button with a rounded white face at a top-left corner (canvas units, y down).
    Button& button(Node& parent, std::string name, Rect at, int* clicks = nullptr) {
        // Anchored positions have y up, hence the minus: {100, 100, 300, 120} covers x 100 to 400
        // and y 100 to 220, with its centre at (250, 160).
        Node& n = node(parent, std::move(name), {0, 1}, {0, 1}, {at.width, at.height}, {at.x, -at.y}, {0, 1});
        auto& face = n.addComponent<Image>();
        face.setCornerRadius(20);
        auto& b = n.addComponent<Button>();
        // The listener keeps the bare pointer, so the counter has to outlive the clicks.
        if (clicks) b.onClick().addListener([clicks] { ++*clicks; });
        return b;
    }

    void pointer(PointerAction action, Vector2 canvasPoint) {
        auto* events = EventSystem::find(engine());
        const float s = events->canvasScale();
        PointerEvent e;
        e.action = action;
        e.x = canvasPoint.x * s;
        e.y = canvasPoint.y * s;
        events->processPointerEvent(e);
    }

    // Renders without running a frame, so a state is drawn just as the last event left it. The
    // reference is to the renderer's own list: finish with it before the next draw().
    const DrawList& draw() {
        auto* renderer = engine().findService<UiRenderer>();
        renderer->render();
        return renderer->drawList();
    }

    void key(Key k, std::uint8_t mods = ModNone) {
        engine().input().injectKey(k, mods);
        engine().runFrame();
    }

    const UiStyle& style() { return UiSystem::find(engine())->style(); }

    // Matches the colour exactly, so the count stands for layers or rings as long as no other
    // command has the same colour.
    static std::size_t count(const DrawList& list, Color color) {
        return static_cast<std::size_t>(std::count_if(list.commands.begin(), list.commands.end(),
                                                      [&](const DrawCommand& c) { return c.color == color; }));
    }
};

TEST_F(InteractionStatesTest, HoverAndPressLayTheirLayerOverTheFaceAndRestDrawsAsBefore) {
    Button& b = button(canvas(), "Btn", {100, 100, 300, 120});
    engine().runFrame();
    const std::size_t atRest = draw().commands.size();

    pointer(PointerAction::Move, {250, 160});
    EXPECT_EQ(b.state(), SelectionState::Highlighted);
    EXPECT_TRUE(EventSystem::find(engine())->pointerOverClickable());
    const DrawList& hovered = draw();
    ASSERT_EQ(hovered.commands.size(), atRest + 1);
    const DrawCommand& layer = hovered.commands.back();
    EXPECT_EQ(layer.color, style().hoverLayer);
    EXPECT_EQ(layer.cornerRadius, 20) << "the layer keeps the face's shape";

    pointer(PointerAction::Down, {250, 160});
    EXPECT_EQ(b.state(), SelectionState::Pressed);
    EXPECT_EQ(count(draw(), style().pressedLayer), 1u);
    pointer(PointerAction::Up, {250, 160});
    // The earlier Move put the pointer over the button, so the release falls back to the hover
    // rather than to rest.
    EXPECT_EQ(b.state(), SelectionState::Highlighted);

    pointer(PointerAction::Move, {900, 1500});
    EXPECT_EQ(b.state(), SelectionState::Normal);
    EXPECT_FALSE(EventSystem::find(engine())->pointerOverClickable());
    EXPECT_EQ(draw().commands.size(), atRest);

    // A tap alone (the driver, a finger) leaves no hover behind.
    pointer(PointerAction::Down, {250, 160});
    pointer(PointerAction::Up, {250, 160});
    // Unlike the release above, no Move onto the button came first, so there is no hover to return
    // to.
    EXPECT_EQ(b.state(), SelectionState::Normal);
    EXPECT_EQ(draw().commands.size(), atRest);
}

TEST_F(InteractionStatesTest, ADisabledButtonShowsNoHoverAndNoHand) {
    Button& b = button(canvas(), "Btn", {100, 100, 300, 120});
    b.setInteractable(false);
    pointer(PointerAction::Move, {250, 160});
    EXPECT_EQ(b.state(), SelectionState::Disabled);
    EXPECT_FALSE(EventSystem::find(engine())->pointerOverClickable());
    EXPECT_EQ(count(draw(), style().hoverLayer), 0u);
}

TEST_F(InteractionStatesTest, AFacelessButtonGetsARoundedLayer) {
    Button& b = button(canvas(), "Icon", {100, 100, 132, 132});
    // Alpha 0 takes the face away but leaves its corner radius at 20; the layer must then take its
    // radius from the style instead.
    b.targetGraphic()->setColor({1, 1, 1, 0});
    pointer(PointerAction::Move, {166, 166});
    const DrawList& list = draw();
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands.back().color, style().hoverLayer);
    EXPECT_EQ(list.commands.back().cornerRadius, style().bareRadius);
}

TEST_F(InteractionStatesTest, TabWalksInReadingOrderAndEnterPressesWithTheRingShowing) {
    // Indexed in reading order: 0 left, 1 right, 2 below.
    int clicks[3] = {};
    // Laid out out of order: the second row first, the right one of the top row before the left.
    Button& below = button(canvas(), "Below", {100, 600, 300, 120}, &clicks[2]);
    Button& right = button(canvas(), "Right", {600, 110, 300, 100}, &clicks[1]);
    Button& left = button(canvas(), "Left", {100, 100, 300, 120}, &clicks[0]);
    std::vector<Node*> order = focusOrder(engine());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &left.node());
    // Right starts 10 lower than Left, but their heights overlap (110 to 210 against 100 to 220),
    // so they count as one row read from the left.
    EXPECT_EQ(order[1], &right.node());
    EXPECT_EQ(order[2], &below.node());

    engine().runFrame();
    const std::size_t atRest = draw().commands.size();
    EXPECT_EQ(count(draw(), style().focusRing), 0u) << "no ring before a key";
    key(Key::Tab);
    auto* events = EventSystem::find(engine());
    EXPECT_EQ(events->visibleFocus(), &left.node());
    // One ring is drawn as four commands.
    EXPECT_EQ(count(draw(), style().focusRing), 4u);
    key(Key::Tab);
    // The second Tab moved on to Right, so Return has to click that one.
    key(Key::Return);
    EXPECT_EQ(clicks[1], 1);
    key(Key::Tab, ModShift);
    EXPECT_EQ(events->visibleFocus(), &left.node());
    key(Key::Tab, ModShift);
    EXPECT_EQ(events->visibleFocus(), &below.node()) << "backwards wraps round";
    key(Key::Space);
    EXPECT_EQ(clicks[2], 1);
    EXPECT_FALSE(engine().input().keyDown(Key::Space)) << "the key is used up";

    // A press of the pointer hides the ring again.
    pointer(PointerAction::Down, {950, 1800});
    pointer(PointerAction::Up, {950, 1800});
    EXPECT_EQ(events->visibleFocus(), nullptr);
    EXPECT_EQ(draw().commands.size(), atRest);
}

TEST_F(InteractionStatesTest, AnOpenDialogKeepsTheFocusInside) {
    button(canvas(), "Behind", {100, 100, 300, 120});
    Node& backdrop = node(canvas(), "Backdrop", {0, 0}, {1, 1}, {0, 0});
    backdrop.addComponent<Image>().setColor({0, 0, 0, 0.5f});
    Button& ok = button(backdrop, "Ok", {600, 900, 300, 120});
    Button& cancel = button(backdrop, "Cancel", {100, 900, 300, 120});
    Node& toggle = node(backdrop, "Check", {0, 1}, {0, 1}, {100, 100}, {100, -700}, {0, 1});
    toggle.addComponent<Image>();
    auto& check = toggle.addComponent<Toggle>();
    Button& off = button(backdrop, "Off", {100, 1200, 300, 120});
    off.setInteractable(false);
    // Behind is covered by the full-size backdrop and Off is not interactable, which leaves three.
    // Check is at y = 700, above the row at 900, where Cancel at x = 100 comes before Ok at x =
    // 600.
    std::vector<Node*> order = focusOrder(engine());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &toggle);
    EXPECT_EQ(order[1], &cancel.node());
    EXPECT_EQ(order[2], &ok.node());

    // With nothing focused yet, Down goes to the first in order, the toggle.
    key(Key::Down);
    key(Key::Space);
    EXPECT_TRUE(check.isOn()) << "Space flips a toggle as a tap does";
    backdrop.setActive(false);
    // With the backdrop gone, Behind can be reached again.
    ASSERT_EQ(focusOrder(engine()).size(), 1u);
}

TEST_F(InteractionStatesTest, TabIntoAFieldFocusesItForTypingAndSpaceTypes) {
    Node& n = node(canvas(), "Field", {0, 1}, {0, 1}, {600, 120}, {100, -100}, {0, 1});
    n.addComponent<Image>();
    auto& field = n.addComponent<InputField>();
    button(canvas(), "After", {100, 400, 300, 120});
    key(Key::Tab);
    EXPECT_TRUE(field.isFocused());
    engine().input().injectKey(Key::Space);
    // A typed space arrives both as a key and as text, so both are injected before the same frame.
    engine().input().injectText(" ");
    engine().runFrame();
    EXPECT_TRUE(field.isFocused()) << "Space is a character while typing";
    key(Key::Tab);
    EXPECT_FALSE(field.isFocused());
}

}  // namespace
}  // namespace engine::ui::test
