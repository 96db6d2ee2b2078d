/*
 * Keeps the member list and turns the other members off when one goes on. This goes back through
 * Toggle::setIsOn(), so their graphics and listeners follow. While it runs, allowSwitchOff_ is
 * raised, since the toggle that is on in a strict group would otherwise refuse, and the earlier
 * setting is put back afterwards.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

// Enabling and joining can both register the same toggle, so a repeat is ignored.
void ToggleGroup::registerToggle(Toggle& toggle) {
    for (const auto& h : toggles_)
        if (h.get() == &toggle) return;
    toggles_.push_back(toggle.handle<Toggle>());
}

// Also drops handles whose toggle is gone.
void ToggleGroup::unregisterToggle(Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Handle<Toggle>& h) { return !h || h.get() == &toggle; }),
                   toggles_.end());
}

Toggle* ToggleGroup::activeToggle() const {
    for (const auto& h : toggles_)
        if (h && h->isOn()) return h.get();
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    // Indexed, with the size read anew on each pass: listeners run by setIsOn() may change
    // `toggles_`, which would invalidate iterators.
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].get()) t->setIsOn(false);
    allowSwitchOff_ = allow;
}

void ToggleGroup::notifyToggleOn(Toggle& toggle) {
    bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;  // the others go off even in a strict group
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (t && t != &toggle && t->isOn()) t->setIsOn(false);
    }
    allowSwitchOff_ = allow;
}

}  // namespace engine::ui
