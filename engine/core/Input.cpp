/*
 * Collects one frame's keys, pointer events and text. Injected input waits in buffers of its own
 * until addInjected replays it through pressKey, addPointerEvent and addText, the same way in as
 * the backend's. keys_ and modifiers_ run in parallel, so whatever changes one must change the
 * other at the same index.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

// Clearing keeps the buffers' capacity, so that a frame without much input allocates nothing.
void Input::beginFrame() {
    keys_.clear();
    modifiers_.clear();
    pointer_.clear();
    text_.clear();
}

void Input::injectKey(Key key, std::uint8_t modifiers) {
    injectedKeys_.push_back(key);
    injectedModifiers_.push_back(modifiers);
}
void Input::injectText(std::string utf8) { injectedText_ += utf8; }
void Input::injectPointerEvent(const PointerEvent& event) { injectedPointer_.push_back(event); }

void Input::addInjected() {
    for (std::size_t i = 0; i < injectedKeys_.size(); ++i) pressKey(injectedKeys_[i], injectedModifiers_[i]);
    for (const PointerEvent& event : injectedPointer_) addPointerEvent(event);
    if (!injectedText_.empty()) addText(injectedText_);
    // Emptied even while the input is held: what was injected for a held frame is dropped, not
    // kept for the release.
    injectedKeys_.clear();
    injectedModifiers_.clear();
    injectedPointer_.clear();
    injectedText_.clear();
}

void Input::pressKey(Key key, std::uint8_t modifiers) {
    if (held_) return;
    keys_.push_back(key);
    modifiers_.push_back(modifiers);
}

void Input::addPointerEvent(const PointerEvent& event) {
    if (!held_) pointer_.push_back(event);
}

void Input::addText(std::string utf8) {
    if (!held_) text_ += utf8;
}

// The composition is a state, not an event: it stays until the backend changes it.
void Input::setComposition(std::string utf8) { composition_ = std::move(utf8); }

namespace {

// Works one way only: asking for Back takes Escape too, but asking for Escape does not take Back.
bool matches(Key pressed, Key asked) { return pressed == asked || (asked == Key::Back && pressed == Key::Escape); }

}  // namespace

// Closes the gaps in place and keeps the order. Consuming Back from Escape, Tab, Back leaves Tab
// alone, with its own modifiers.
void Input::consumeKey(Key key) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (matches(keys_[i], key)) continue;
        keys_[kept] = keys_[i];
        modifiers_[kept] = modifiers_[i];
        ++kept;
    }
    keys_.resize(kept);
    modifiers_.resize(kept);
}

bool Input::keyDown(Key key) const {
    return std::any_of(keys_.begin(), keys_.end(), [key](Key k) { return matches(k, key); });
}

// Looks at every press, so Tab and Shift+Tab in one frame are both found, where modifiersOf
// reports the first alone.
bool Input::keyDown(Key key, std::uint8_t modifiers) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (matches(keys_[i], key) && modifiers_[i] == modifiers) return true;
    return false;
}

std::uint8_t Input::modifiersOf(Key key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (matches(keys_[i], key)) return modifiers_[i];
    return ModNone;
}

}  // namespace engine
