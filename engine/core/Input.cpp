#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

// Clearing keeps the buffers' capacity, so that a frame without much input allocates nothing.
void Input::beginFrame() {
    keys_.clear();
    pointer_.clear();
    text_.clear();
}

void Input::injectKey(Key key) { injectedKeys_.push_back(key); }
void Input::injectText(std::string utf8) { injectedText_ += utf8; }
void Input::injectPointerEvent(const PointerEvent& event) { injectedPointer_.push_back(event); }

void Input::addInjected() {
    for (Key key : injectedKeys_) pressKey(key);
    for (const PointerEvent& event : injectedPointer_) addPointerEvent(event);
    if (!injectedText_.empty()) addText(injectedText_);
    injectedKeys_.clear();
    injectedPointer_.clear();
    injectedText_.clear();
}

void Input::pressKey(Key key) {
    if (!held_) keys_.push_back(key);
}

void Input::addPointerEvent(const PointerEvent& event) {
    if (!held_) pointer_.push_back(event);
}

void Input::addText(std::string utf8) {
    if (!held_) text_ += utf8;
}

// The composition is a state, not an event: it stays until the backend changes it.
void Input::setComposition(std::string utf8) { composition_ = std::move(utf8); }

void Input::consumeKey(Key key) { std::erase(keys_, key); }

bool Input::keyDown(Key key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

}  // namespace engine
