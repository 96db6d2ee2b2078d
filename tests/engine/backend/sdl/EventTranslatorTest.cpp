/*
 * Feeds hand-made SDL events to the translator and checks what reaches the engine's input. Mouse,
 * finger and wheel positions pass through a letterbox, so the expected coordinates are relative to
 * the canvas viewport, not to the window. The translator remembers pressed buttons and fingers
 * between events, which makes the order of the sends part of each pointer test. Window and system
 * events come back as effect flags instead. The input is not cleared between sends, so a test
 * reads the whole sequence at the end.
 */
#include "engine/backend/sdl/EventTranslator.h"

#include <gtest/gtest.h>

#include <SDL_touch.h>

namespace engine::sdl {
namespace {

// The default device id 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL
// makes up from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels as for the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode and the repeat flag are filled in; the key code and modifiers stay zero.
SDL_Event key(SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// A 1000 x 960 window: the 540 x 960 canvas viewport starts 230 pixels in.
class EventTranslatorTest : public ::testing::Test {
protected:
    EventEffects send(const SDL_Event& e) { return translator.translate(e, box, input); }

    // Window and drawable have the same size, so a window point is one pixel and only the bar
    // offset matters.
    Letterbox box{1000, 960, 1000, 960};
    EventTranslator translator;
    Input input;
};

// Subtracting the 230 pixel bar turns x = 240 into 10; y is unchanged as there is no bar above.
// Hovering and dragging both arrive as Move, so only the Down and Up around them tell them apart.
TEST_F(EventTranslatorTest, MouseDragIsMappedThroughTheLetterbox) {
    send(mouseMotion(300, 300));  // hovering: a move without a press
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 240, 100));
    send(mouseMotion(250, 120));
    send(mouseButton(SDL_MOUSEBUTTONUP, 260, 140));
    send(mouseMotion(270, 160));  // released: hovering again
    const auto& events = input.pointerEvents();
    ASSERT_EQ(events.size(), 5u);
    struct Expect {
        PointerAction action;
        float x, y;
    } expected[] = {{PointerAction::Move, 70, 300},
                    {PointerAction::Down, 10, 100},
                    {PointerAction::Move, 20, 120},
                    {PointerAction::Up, 30, 140},
                    {PointerAction::Move, 40, 160}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].action, expected[i].action);
        EXPECT_EQ(events[i].pointerId, EventTranslator::kMousePointerId);
        EXPECT_FLOAT_EQ(events[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(events[i].y, expected[i].y);
    }
}

// The finger events already report a touch, so its mouse copy would make a second tap. The final
// left Up also shows that neither the dropped copy nor the right button left the translator
// believing that the left button was held.
TEST_F(EventTranslatorTest, MouseCopiesOfTouchesAndOtherButtonsAreDropped) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 240, 100, SDL_TOUCH_MOUSEID));
    send(mouseMotion(250, 100, SDL_TOUCH_MOUSEID));
    send(mouseButton(SDL_MOUSEBUTTONUP, 240, 100, SDL_TOUCH_MOUSEID));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 240, 100, 0, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONUP, 240, 100, 0, SDL_BUTTON_RIGHT));
    // An up without a down (pressed outside the window) is no tap either.
    send(mouseButton(SDL_MOUSEBUTTONUP, 240, 100));
    EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(EventTranslatorTest, FingersGetSmallIdsAndNormalisedPositions) {
    // Half of 1000 is 500, less the 230 bar gives 270, and a quarter of 960 is 240.
    send(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    send(finger(SDL_FINGERDOWN, 42, 0.3f, 0.5f));
    send(finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // Finger 42 still holds id 2, so the newcomer gets the lowest free one. Its x is 250 - 230 =
    // 20.
    send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.0f));     // takes the freed id 1
    send(finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f));  // never went down: ignored
    const auto& events = input.pointerEvents();
    ASSERT_EQ(events.size(), 5u);
    struct Expect {
        PointerAction action;
        int id;
        float x, y;
    } expected[] = {{PointerAction::Down, 1, 270, 240},
                    {PointerAction::Down, 2, 70, 480},
                    {PointerAction::Move, 1, 270, 480},
                    {PointerAction::Up, 1, 270, 480},
                    {PointerAction::Down, 1, 20, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].action, expected[i].action);
        EXPECT_EQ(events[i].pointerId, expected[i].id);
        EXPECT_FLOAT_EQ(events[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(events[i].y, expected[i].y);
    }
}

TEST_F(EventTranslatorTest, WheelBecomesAWheelEventAtTheMousePosition) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Only the precise amount is set, so the fraction 1.5 can arrive only if the translator reads
    // this field and not the whole-step one.
    e.wheel.preciseY = 1.5f;
    e.wheel.mouseX = 500;
    e.wheel.mouseY = 300;
    send(e);
    // A flipped direction means that SDL reports the amount with the opposite sign, so the same
    // 1.5 must come out as -1.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(e);
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    const PointerEvent& up = input.pointerEvents()[0];
    EXPECT_EQ(up.action, PointerAction::Wheel);
    EXPECT_FLOAT_EQ(up.x, 270);
    EXPECT_FLOAT_EQ(up.y, 300);
    EXPECT_FLOAT_EQ(up.wheelY, 1.5f);
    EXPECT_FLOAT_EQ(input.pointerEvents()[1].wheelY, -1.5f);
}

TEST_F(EventTranslatorTest, KeysAndRepeats) {
    send(key(SDL_SCANCODE_ESCAPE));
    send(key(SDL_SCANCODE_ESCAPE, true));  // held Escape must not walk back twice
    send(key(SDL_SCANCODE_BACKSPACE));
    // Unlike Escape, a held Backspace has to go on deleting, so its repeat counts as another
    // press.
    send(key(SDL_SCANCODE_BACKSPACE, true));
    send(key(SDL_SCANCODE_KP_ENTER));
    send(key(SDL_SCANCODE_Q));
    // Comparing the whole list checks the order too, and that the Q, which has no engine key,
    // added nothing.
    EXPECT_EQ(input.keysDown(), (std::vector<Key>{Key::Escape, Key::Backspace, Key::Backspace, Key::KeypadEnter}));
}

TEST_F(EventTranslatorTest, TypedTextAndImeComposition) {
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    SDL_strlcpy(edit.edit.text, "ㅎ", sizeof(edit.edit.text));
    EXPECT_TRUE(send(edit).input);
    EXPECT_EQ(input.composition(), "ㅎ");

    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    SDL_strlcpy(commit.text.text, "한", sizeof(commit.text.text));
    // Committed text collects apart from the composition, so the edit sent next replaces the
    // composition and leaves the text alone.
    send(commit);
    // This event carries a pointer instead of the fixed 32-byte array of the plain one; the string
    // below needs 60 bytes in UTF-8. The translator takes over the memory, so it must come from
    // SDL's allocator and the event may be sent only once.
    SDL_Event longEdit{};
    longEdit.type = SDL_TEXTEDITING_EXT;
    longEdit.editExt.text = SDL_strdup("국어를 배우는 중입니다 아주 긴 조합 문자열");  // freed by the translator
    send(longEdit);
    EXPECT_EQ(input.text(), "한");
    EXPECT_EQ(input.composition(), "국어를 배우는 중입니다 아주 긴 조합 문자열");
}

TEST_F(EventTranslatorTest, WindowEventsAreReportedNotTurnedIntoInput) {
    struct Case {
        const char* name;
        SDL_Event event;
        // A pointer to member lets each row name the flag it expects, read below with
        // effects.*c.flag.
        bool EventEffects::*flag;
    };
    auto window = [](Uint8 id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    Case cases[] = {
        {"quit", quit, &EventEffects::quit},
        {"close", window(SDL_WINDOWEVENT_CLOSE), &EventEffects::quit},
        {"resize", window(SDL_WINDOWEVENT_SIZE_CHANGED), &EventEffects::resized},
        {"exposed", window(SDL_WINDOWEVENT_EXPOSED), &EventEffects::redraw},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), &EventEffects::focusGained},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), &EventEffects::focusLost},
        {"device reset", reset, &EventEffects::texturesLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventEffects effects = send(c.event);
        EXPECT_TRUE(effects.*c.flag);
        // None of these events may claim to have brought input, even when its own flag is set.
        EXPECT_FALSE(effects.input);
    }
    // All the cases went through the same input, so one check after the loop covers them together.
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_TRUE(input.keysDown().empty());
}

}  // namespace
}  // namespace engine::sdl
