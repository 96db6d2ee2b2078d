// Makes the toggles that name it mutually exclusive: at most one is on (exactly one unless
// allowSwitchOff).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    // The toggle that is on, or null.
    Toggle* activeToggle() const;
    bool anyTogglesOn() const { return activeToggle() != nullptr; }
    void setAllTogglesOff();

private:
    friend class Toggle;
    // `toggle` was turned on: turn the others off.
    void notifyToggleOn(Toggle& toggle);

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
