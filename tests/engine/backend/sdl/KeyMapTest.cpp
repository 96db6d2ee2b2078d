/*
 * Checks the tables that turn SDL keys into engine keys. There are two separate routes: the plain
 * one goes by scancode, the key's physical place, and the shortcut one by key code and modifiers.
 * The same F key is therefore Key::F on the first route and becomes Key::Find on the second only
 * with Ctrl. A result without a value means that the key is ignored.
 */
#include "engine/backend/sdl/KeyMap.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(KeyMap, KeysTheEngineKnows) {
    // An empty repeated column means that holding the key acts once. Deleting and the arrow keys
    // repeat; Home, End and the confirming keys do not.
    struct Case {
        SDL_Scancode scancode;
        std::optional<Key> pressed;
        std::optional<Key> repeated;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, Key::Escape, std::nullopt},
        {SDL_SCANCODE_AC_BACK, Key::Back, std::nullopt},
        {SDL_SCANCODE_RETURN, Key::Return, std::nullopt},
        {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter, std::nullopt},
        {SDL_SCANCODE_TAB, Key::Tab, std::nullopt},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace, Key::Backspace},
        {SDL_SCANCODE_DELETE, Key::Delete, Key::Delete},
        {SDL_SCANCODE_LEFT, Key::Left, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right, Key::Right},
        {SDL_SCANCODE_HOME, Key::Home, std::nullopt},
        {SDL_SCANCODE_END, Key::End, std::nullopt},
        {SDL_SCANCODE_A, std::nullopt, std::nullopt},
        {SDL_SCANCODE_SPACE, Key::Space, std::nullopt},
        {SDL_SCANCODE_F1, Key::F1, std::nullopt},
        {SDL_SCANCODE_UP, Key::Up, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down, Key::Down},
        {SDL_SCANCODE_1, Key::Digit1, std::nullopt},
        {SDL_SCANCODE_KP_4, Key::Digit4, std::nullopt},
        {SDL_SCANCODE_SLASH, Key::Slash, std::nullopt},
        {SDL_SCANCODE_F, Key::F, std::nullopt},
        {SDL_SCANCODE_Q, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(keyFromSdl(c.scancode, false), c.pressed);
        EXPECT_EQ(keyFromSdl(c.scancode, true), c.repeated);
    }
}

TEST(KeyMap, TheFindKeyFollowsTheLayoutAndTheModifiers) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<Key> pressed;
    } cases[] = {
        {SDL_SCANCODE_F, SDLK_f, KMOD_LCTRL, Key::Find},
        {SDL_SCANCODE_F, SDLK_f, KMOD_RCTRL | KMOD_SHIFT, Key::Find},
        {SDL_SCANCODE_F, SDLK_f, KMOD_NONE, std::nullopt},  // a plain f is a letter
        {SDL_SCANCODE_F, SDLK_f, KMOD_LCTRL | KMOD_LALT, std::nullopt},
        // The letter F where another layout puts it (AZERTY's F sits where QWERTY has F, Dvorak's
        // where QWERTY has Y): the key code decides.
        {SDL_SCANCODE_Y, SDLK_f, KMOD_LCTRL, Key::Find},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE, Key::Find},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LCTRL, std::nullopt},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, std::nullopt},  // the question mark: the keys list
        {SDL_SCANCODE_FIND, SDLK_FIND, KMOD_NONE, Key::Find},
        {SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        SDL_Keysym keysym{};
        keysym.scancode = c.scancode;
        keysym.sym = c.sym;
        keysym.mod = c.mod;
        // Ctrl with F finds, with or without Shift, but adding Alt cancels it. The slash works the
        // other way round and needs to be free of Ctrl and Shift.
        EXPECT_EQ(shortcutFromSdl(keysym, false), c.pressed);
        // Holding a shortcut down must not trigger it again, so a repeat gives nothing even in the
        // rows that match.
        EXPECT_EQ(shortcutFromSdl(keysym, true), std::nullopt);
    }
}

TEST(KeyMap, ModifiersOfEitherSideCount) {
    EXPECT_EQ(modifiersFromSdl(KMOD_NONE), ModNone);
    EXPECT_EQ(modifiersFromSdl(KMOD_LSHIFT), ModShift);
    // SDL has separate bits for the left and right keys; both must fold into the same engine flag.
    EXPECT_EQ(modifiersFromSdl(KMOD_RCTRL | KMOD_RSHIFT), ModCtrl | ModShift);
    EXPECT_EQ(modifiersFromSdl(KMOD_LALT | KMOD_NUM | KMOD_CAPS), ModAlt);  // lock keys are no modifiers
}

}  // namespace
}  // namespace engine::sdl
