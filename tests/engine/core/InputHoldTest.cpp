/*
 * Checks that a held Input discards direct and injected keys, pointer events and text instead of
 * queueing them, and accepts new events once released.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"

using namespace engine;

TEST(InputHold, WhileHeldKeysPointerEventsAndTextAreDropped) {
    Input input;
    input.setHeld(true);
    input.pressKey(Key::Back);
    input.addPointerEvent({PointerAction::Down, 0, 10, 10, 0});
    input.addText("a");
    input.injectKey(Key::Return);
    input.injectPointerEvent({PointerAction::Up, 0, 10, 10, 0});
    input.addInjected();
    EXPECT_TRUE(input.keysDown().empty());
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_TRUE(input.text().empty());
    // Released: the next events count, and nothing dropped comes back.
    input.setHeld(false);
    input.beginFrame();
    // Asked again after the release, because an injected event kept back during the hold would
    // surface here.
    input.addInjected();
    EXPECT_TRUE(input.pointerEvents().empty());
    input.pressKey(Key::Back);
    input.addPointerEvent({PointerAction::Down, 0, 10, 10, 0});
    EXPECT_TRUE(input.keyDown(Key::Back));
    EXPECT_EQ(input.pointerEvents().size(), 1u);
}
